#pragma once
// The dated settings of one tourist tax as the rate history lists them: one
// row per setting, in start-day order. Plain C++: tested without a display.
// Texts are Windows-1252.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TTableTarifTaxeSejour;
class TTarifTaxeSejour;

class TAffTarifTaxe : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdTarif = 0;
  TJour Debut = 0;
  int32_t Taux = 0;     // percentage setting, hundredths of a percent
  int32_t Plafond = 0;  // percentage setting, hundredths per night
  int32_t Montant = 0;  // flat-rate setting, hundredths per person and night
  uint8_t Active = 0;
  std::string TexteDate;
  std::string TexteCompteCollecte;   // "number-label", empty when none
  std::string TexteCompteReversion;  // "number-label", empty when none

  // Copies the setting into the row.
  void Remplir(const TTarifTaxeSejour& Tarif);
  // The setting again, by IdTarif in the rate table of the row's table;
  // nullptr without table, rate table or Id.
  TTarifTaxeSejour* Tarif() const;
  // The amount, the rate and the ceiling in money form.
  std::string TexteMontant() const;
  std::string TexteTaux() const;
  std::string TextePlafond() const;
};

// Visible rows first, then start day, then setting Id.
class TTableAffTarifTaxe : public TTableArticle {
public:
  explicit TTableAffTarifTaxe(TComposant* AOwner = nullptr);

  int32_t IdTaxe = 0;
  TTableTarifTaxeSejour* TableTarifs = nullptr;  // not owned

  // Each refills when the value changes.
  void SetTaxe(int32_t Valeur);
  void SetTableTarifs(TTableTarifTaxeSejour* Valeur);
  // Empties the table, then one row per setting of the tax; a row is
  // selected when its setting is selected in the rate table.
  void Remplir();
  TAffTarifTaxe* Ligne(int Position) const { return static_cast<TAffTarifTaxe*>(Article(Position, 0, false)); }
  TAffTarifTaxe* LigneSelectionnee(int I) const { return static_cast<TAffTarifTaxe*>(ArticleSelectionne(I)); }
};
