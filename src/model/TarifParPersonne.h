#pragma once
// Person levels of the accommodation tariffs: a level is a count of persons
// (for one, two or four persons, say); each unit has one dated tariff per
// level and season, and a night is priced at the level that fits its
// persons (TTableTarifCompose::TarifParPersonnes).

#include <cstdint>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/NomPris.h"

class TTarifParPersonne : public TKOVAArticle {
public:
  explicit TTarifParPersonne(TComposant* AOwner = nullptr);

  static constexpr int TailleEnregistrement = 12;       // from 4.9.8.0
  static constexpr int TailleEnregistrementAncien = 8;  // before 4.9.8.0

  TJour Date = 0;  // creation day (today by default); nothing reads it (not priced)

  // The priced field (private: every writer moves the pricing stamp).
  int32_t Personnes() const { return FPersonnes; }  // unique in the table
  // Written as it is given and re-keyed in the table's indexes; False (the
  // old count kept) when another level has it. The table's SetPersonnes
  // also refuses a count of 0 or less.
  bool SetPersonnes(int32_t N);

  // Id, persons, date; files older than 4.9.8.0 have no date (the base's
  // first day is given).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(FPersonnes);
    if (!v.EstVersionAnterieure(4, 9, 8, 0))
      v.Int32(Date);
    else if constexpr (V::Lecture)
      DaterDuPremierJour();
  }

private:
  int32_t FPersonnes = 1;

  void DaterDuPremierJour();
};

// The refusal of a count that would price a night of a validated invoice
// with another level.
inline constexpr const char* MessageNiveauFacture =
    "Création impossible.\r\nCe nombre de personnes change le tarif d'une facture validée.";
// The refusal of a new level's count of 0 or less, or that a level has.
inline constexpr const char* MessageNiveauPris = TexteNomPris(TRefusNom::Creation);
// The refusal to delete a level whose going would price a night of a
// validated invoice with another level.
inline constexpr const char* MessageNiveauSurFactureValidee =
    "Suppression impossible. \r\nCe niveau est utilisé sur une facture validée.";

// Index 0: persons ascending; index 1: persons descending. Both refuse
// equal keys.
class TTableTarifParPersonne : public TTableArticle {
public:
  explicit TTableTarifParPersonne(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // Position 0 is the smallest level.
  TTarifParPersonne* NiveauSelonIndex(int I) const { return static_cast<TTarifParPersonne*>(Article(I, 0, false)); }
  // Position 0 is the largest level.
  TTarifParPersonne* NiveauSelonIndexDecroissant(int I) const {
    return static_cast<TTarifParPersonne*>(Article(I, 1, false));
  }
  TTarifParPersonne* NiveauPosition(int I) const { return static_cast<TTarifParPersonne*>(ArticleParPosition(I)); }
  TTarifParPersonne* NiveauParId(int32_t Id) const { return static_cast<TTarifParPersonne*>(ArticleParId(Id)); }
  TTarifParPersonne* NiveauSelectionne(int I) const { return static_cast<TTarifParPersonne*>(ArticleSelectionne(I)); }

  TTarifParPersonne* NiveauDePersonnes(int32_t N) const;
  // The level of the most persons not above N; the smallest when all are
  // above; nullptr for an empty table.
  TTarifParPersonne* NiveauPourPersonnes(int32_t N) const;
  // The next level in persons order, nullptr after the largest.
  TTarifParPersonne* NiveauSuivant(const TTarifParPersonne* Niveau) const;
  // False (the old count kept) when another level has N persons or N <= 0,
  // or when the count would price a night of a validated invoice otherwise:
  // then said in one box (MessageNiveauFacture), nothing written.
  bool SetPersonnes(TTarifParPersonne* Niveau, int32_t N);
  // The level of N persons typed in the persons-count dialog, made dated
  // Date with its accommodation tariffs for every unit and season, when it
  // is taken: they copy, evolutions included, the tariffs the climb of the
  // levels gives N persons (TTableTarifCompose::CopiesNiveau), so that the
  // level opens at the prices its persons pay; below the smallest level or
  // above the largest they are inactive until an evolution of its own is
  // made active from a day (nothing is priced otherwise until then, extra
  // beds included). Refused in one box, nullptr, and nothing written (no record,
  // no Id given) when N is 0 or less or another level has it
  // (MessageNiveauPris), or when the level would price a night of a
  // validated invoice otherwise (MessageNiveauFacture: the level chosen
  // for a night climbs through the levels).
  TTarifParPersonne* CreerNiveauSaisi(int32_t N, TJour Date);
  // True when a night of a stay whose invoice is not validated has as many
  // adults and children as the level (the screens warn before a change).
  bool NiveauUtilise(const TTarifParPersonne* Niveau) const;
  // True when taking the level away would price a night of a validated
  // invoice otherwise: the level chosen for a night climbs through the
  // levels in persons order, so nights of other persons may move as well.
  // The level is taken out and put back in place to see (kept in the
  // selection when it was).
  bool NiveauSurFactureValidee(TTarifParPersonne* Niveau);
  // A level of N persons dated the base's first day; nullptr when N <= 0
  // or taken.
  TTarifParPersonne* CreerNiveau(int32_t N);
  // CreerNiveau, then its accommodation tariffs for every unit and season.
  TTarifParPersonne* AjouterNiveau(int32_t N);
  // The smallest count from 1 up that no level has.
  int32_t PersonnesLibres() const;
  // The level goes, then its accommodation tariffs with their components,
  // all in one operation (TTableTarifCompose::SupprimerTarifsIdNiveau);
  // False, nothing changed, when the table keeps the level, or when its
  // going would price a night of a validated invoice otherwise
  // (NiveauSurFactureValidee), said in one box
  // (MessageNiveauSurFactureValidee).
  bool SupprimerNiveau(TTarifParPersonne*& Niveau);
  // A level of 2 persons.
  void CreerNiveauDefaut();

private:
  // The fewest persons of the validated stays' nights whose level a change
  // of the level may move (0: every night): while every accommodation
  // tariff is active and another level comes first, a night of fewer
  // persons than its count never reaches it in the climb of the levels.
  int32_t SeuilNiveau(const TTarifParPersonne* Niveau) const;
  // The level and its accommodation tariffs with their components out.
  void RetirerNiveau(TTarifParPersonne*& Niveau);
};
