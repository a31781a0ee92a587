#pragma once
// Periods: dated ranges of days, each tied to a season, that together cover
// every day of the base's span (1 January of the creation year to 31
// December 39 years later) without gap and without overlap. Two neighbours
// may share a season; they are merged only where an operation says so.

#include <cstdint>
#include <functional>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TSaison;

class TPeriode : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 16;

  // --- the priced fields (private: every writer moves the pricing stamp) ---
  int32_t IdSaison() const { return FIdSaison; }
  TJour Debut() const { return FDebut; }  // first day, included
  TJour Fin() const { return FFin; }      // last day, included

  // Written as they are given (no neighbour follows: the table's
  // SetPremierJour, SetDernierJour and SetSaison keep the span covered) and
  // re-keyed in the table's indexes; each moves the base's pricing stamp.
  // False (the old values kept) when another period has the same keys.
  bool SetIdSaison(int32_t Id);
  bool SetJours(TJour Debut, TJour Fin);

  // Id, season, first day, last day (16 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(FIdSaison);
    v.Int32(FDebut);
    v.Int32(FFin);
  }

  // The season in the base that owns the period.
  TSaison* Saison() const;
  bool Contient(TJour Jour) const { return FDebut <= Jour && Jour <= FFin; }

private:
  friend class TTablePeriode;
  int32_t FIdSaison = 0;
  TJour FDebut = 0;
  TJour FFin = 0;
};

// Index 0 (dates): first day, last day. Index 1 (seasons): season, first
// day, last day. Both refuse equal keys.
class TTablePeriode : public TTableArticle {
public:
  explicit TTablePeriode(TComposant* AOwner, bool Possede = true);

  static constexpr int IndexDates = 0;
  static constexpr int IndexSaisons = 1;

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TPeriode* PeriodeParId(int32_t Id) const { return static_cast<TPeriode*>(ArticleParId(Id)); }
  TPeriode* PeriodePosition(int I) const { return static_cast<TPeriode*>(ArticleParPosition(I)); }
  TPeriode* PeriodeSelonIndex(int I) const { return static_cast<TPeriode*>(Article(I, IndexDates, false)); }
  TPeriode* PeriodeSelectionnee(int I) const { return static_cast<TPeriode*>(ArticleSelectionne(I)); }
  // The next or previous period in date order.
  TPeriode* Suivante(const TPeriode* Periode) const;
  TPeriode* Precedente(const TPeriode* Periode) const;

  // The period holding the day; nullptr outside the base's span. Jusqua,
  // when given, is lowered to the last day that has the same answer.
  TPeriode* PeriodeDuJour(TJour Jour, TJour* Jusqua = nullptr) const;

  // Gives the days Du..Au (held to the base's span) to the season: the
  // periods they cover are cut or deleted, never merged; answers whether
  // the new period was added. False for Du after Au or a nullptr season.
  bool InsererPeriode(TJour Du, TJour Au, const TSaison* Saison);
  // Move one end of a period. Shrinking gives the days to the neighbour on
  // that side (False when there is none); growing takes them from the
  // periods on that side and merges with the period beyond when it has the
  // same season. The period itself always stays (a merged neighbour goes).
  // False for a day that would leave the period empty or the base's span.
  bool SetPremierJour(TPeriode* Periode, TJour Jour);
  bool SetDernierJour(TPeriode* Periode, TJour Jour);
  bool SetSaison(TPeriode* Periode, const TSaison* Saison);
  // Takes the days Du..Au from the periods holding them: a period that
  // starts before Du ends on Du - 1, one that ends after Au starts on
  // Au + 1, the others are deleted. The caller gives the days to a period.
  void LibererJours(TJour Du, TJour Au);
  // Deletes a period, its days going to the previous one (merged with the
  // next one when that has the same season), or to the next one for the
  // first period. False for the only period.
  bool RetirerPeriode(TPeriode*& Periode);

  bool PourChaquePeriodeSaison(int32_t IdSaison, void* Param, TFonctionParcours Fonction, void* Sender) const;
  bool PourChaquePeriodeAnnee(int Annee, void* Param, TFonctionParcours Fonction, void* Sender) const;
  // Liste (a table that does not own its articles) receives the periods of
  // the season that meet the year.
  void ListerPeriodesSaisonAnnee(int Annee, int32_t IdSaison, TTableArticle& Liste) const;

  // The periods' days and seasons in date order: what a change of the
  // periods is compared with to find the days whose season it changed.
  struct TJoursSaison {
    int32_t IdSaison = 0;
    TJour Debut = 0, Fin = 0;
    bool operator==(const TJoursSaison&) const = default;
  };
  std::vector<TJoursSaison> Partage() const;
  // The table as it stands (each period with its Id, the selection, the
  // last Id given), and the same put back whatever was changed meanwhile:
  // what a change of the periods that a validated invoice refuses is
  // undone with. A period still in the table keeps its record; one that
  // went comes back with its Id; one made meanwhile goes.
  struct TEtat {
    struct TPeriodeGardee {
      int32_t Id = 0, IdSaison = 0;
      TJour Debut = 0, Fin = 0;
      uint8_t Visible = 1, MasquageDurable = 0;
    };
    std::vector<TPeriodeGardee> Periodes;  // in Id order
    std::vector<int32_t> Selection;
    int32_t DernierId = 0;
  };
  TEtat Etat() const;
  void Remettre(const TEtat& Etat);

  // One period over the base's whole span, of the first season in Id order.
  void CreerPeriodeDefaut();
  // The check: periods held to the span; a period without season or empty
  // is deleted.
  void Verifier();

private:
  TJour PremierJourBase() const;
  TJour DernierJourBase() const;
  // The period's days changed and re-placed; False, nothing changed, when
  // another period has exactly those days (a damaged file's).
  bool Changer(TPeriode* Periode, TJour Debut, TJour Fin);
  // A new period of those days; nullptr when one has them already.
  TPeriode* NouvellePeriode(int32_t IdSaison, TJour Debut, TJour Fin);
  void SupprimerPeriode(TPeriode* Periode);
};

// A change of the periods made, then undone when it would price a night of
// a validated invoice otherwise (the nights' seasons choose their
// tariffs): False then, the table as it was (records, Ids, selection,
// last Id given), said in one box (MessagePeriodeFacturee).
inline constexpr const char* MessagePeriodeFacturee =
    "Modification impossible.\r\nCette période est utilisée sur une facture validée.";
bool ChangerPeriodes(class TKOVABase& B, const std::function<void()>& Changement);
