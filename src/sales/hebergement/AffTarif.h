#pragma once
// The rows of the rates page of the accommodation editor: for one unit, the
// accommodation tariff valid on a day for every person level and season
// (the base's first day: the tariffs each unit receives when it is made),
// and the unit's extra-bed tariff of that day. Built from the tariff
// tables, never saved; the rows keep Ids.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TKOVABase;
class TTarifCompose;
class TTableAffTarif;

// One accommodation tariff; the season's name in Windows-1252.
class TAffTarif : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdTarif = 0;
  uint8_t Actif = 0;
  int32_t NbPersonnes = 0;  // persons of its level, 0 without level
  int32_t Montant = 0;      // hundredths, the sum of its components
  std::string Saison;       // empty without season

  // The stored tariff (nullptr when it is gone).
  TTarifCompose* Tarif() const;

private:
  const TTableAffTarif* TableAff() const;
};

class TTableAffTarif : public TTableArticle {
public:
  TTableAffTarif();

  static constexpr int IndexPersonnes = 0;

  TJour Jour = 0;
  int32_t Hebergement = 0;  // the unit's Id, 0 for none
  TKOVABase* BaseTarifs = nullptr;  // the unit's base (not owned)
  // The unit's extra-bed tariff valid at the day: its active flag and price
  // (0 and 0 without one).
  uint8_t LitSuppActif = 0;
  int32_t PrixLitSupp = 0;

  // Each refills when the value changed.
  void SetHebergement(TKOVABase* ABase, int32_t IdHebergement);
  void SetJour(TJour AJour);
  // Empties the table; with a day above 0 and a unit, one row per person
  // level (persons order) and season (name order) that has a tariff for
  // the unit at the day, selected when its tariff is selected; then the
  // extra-bed values (LireLitSupp).
  void Remplir();
  void LireLitSupp();
  // The unit's extra-bed tariff valid at the day (nullptr when none).
  TTarifCompose* TarifLitSupp() const;

  TAffTarif* Ligne(int Position) const { return static_cast<TAffTarif*>(Article(Position, IndexPersonnes, false)); }
  TAffTarif* LigneSelectionnee(int I) const { return static_cast<TAffTarif*>(ArticleSelectionne(I)); }
  // True when the row at that position opens its group of persons (the
  // first row, or one whose persons differ from the row above): the
  // persons are written once per group.
  bool DebutGroupePersonnes(int Position) const;

  // "1 personne", "2 personnes" (and "0 personne").
  static std::string TextePersonnes(int32_t N);
  // The title of the tariff dialog of a row: "Tarif 1 personne : ",
  // "Tarif 2 personnes : ".
  static std::string TitreTarif(int32_t N);
};
