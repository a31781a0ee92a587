#pragma once
// The follow-up of a sale: its contact log, one note per letter printed, mail
// sent or phone call made to the guest, and one per contact received from
// the guest. The sale owns the table and stores it inside its own record,
// after its fees; there is no table of notes at the level of the base.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/ListeCombo.h"
#include "model/ChaineFixe.h"
#include "model/FluxTable.h"

// Kinds of a contact made.
enum : uint8_t { gsMailEnvoye = 0, gsAppel = 1, gsCourrierImprime = 2 };

class TSuiviSejour : public TKOVAArticle {
public:
  // The date is the current date and time.
  explicit TSuiviSejour(TComposant* AOwner = nullptr);

  static constexpr int TailleFixe = 77;  // without the text
  static constexpr size_t LongueurMotif = 50;

  TDateHeure Date = 0;
  uint8_t Recu = 0;   // 0 a contact made, 1 a contact received
  uint8_t Genre = 0;  // made: gsMailEnvoye, gsAppel, gsCourrierImprime; received: the screen's kind
  std::string Motif;  // reason of a received contact
  // The letter used: a letter model (Id 1 or more), else a letter of the
  // base's letters folder; 0 when none.
  int32_t IdCourrierModele = 0;
  int32_t IdCourrierBase = 0;
  // Free lines, stored as the bytes of the text (each line followed by
  // CR LF).
  std::string Texte;
  TOctetsLus OctetsLus;  // the reason's bytes as read

  // Id, date, received, reason, kind, letter model, base letter, the text's
  // length and bytes (77 bytes + the text).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Double(Date);
    v.Octet(Recu);
    OctetsLus.Chaine(v, 0, Motif, LongueurMotif);
    v.Octet(Genre);
    v.Int32(IdCourrierModele);
    v.Int32(IdCourrierBase);
    v.Variable(TTexteLong{Texte});
  }

  void AjouterLigne(const std::string& Ligne);
  std::vector<std::string> Lignes() const;
};

class TCourrier;
// True when a note of a sale of the letter's base refers to the letter as
// its model: what keeps a letter model from being deleted.
bool CourrierReferenceParSuivi(const TCourrier& Courrier);

// Index 0: date (two dates less than a millisecond apart are equal), then
// kind. Index 1: received contacts first, then date. Both allow equal keys.
class TTableSuiviSejour : public TTableArticle {
public:
  explicit TTableSuiviSejour(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TSuiviSejour* Suivi(int Position) const { return static_cast<TSuiviSejour*>(ArticleParPosition(Position)); }
  TSuiviSejour* SuiviParId(int32_t Id) const { return static_cast<TSuiviSejour*>(ArticleParId(Id)); }
  TSuiviSejour* SuiviSelonIndex(int I) const { return static_cast<TSuiviSejour*>(Article(I, 0, false)); }
  TSuiviSejour* SuiviSelonType(int I) const { return static_cast<TSuiviSejour*>(Article(I, 1, false)); }
  TSuiviSejour* SuiviSelectionne(int I) const { return static_cast<TSuiviSejour*>(ArticleSelectionne(I)); }

  // A contact made: the letter's Id goes to the base-letter field when
  // CourrierBase is set, to the letter-model field otherwise; the lines (when
  // given) make its text. The note kept, nullptr when refused.
  TSuiviSejour* AjouterSuivi(uint8_t Genre, bool CourrierBase, const std::vector<std::string>* Lignes,
                             int32_t IdCourrier, TDateHeure Date);
  // A contact received; whether it was added. A reason over 50 characters
  // is refused in the box, nothing added.
  bool AjouterReception(uint8_t Genre, const std::string& Motif, TDateHeure Date);
  // True when a note refers to that letter model.
  bool AvecCourrier(int32_t IdCourrierModele) const;

  // Four blank items (the box draws the kinds as pictures), none chosen.
  static void PreparerGenres(TListeCombo& Combo);
  // The reasons of the received contacts of every sale of the base (sales
  // by guest, then their notes received first), each once without regard to
  // case, in the order found.
  void ListerMotifs(TListeCombo& Combo) const;
};
