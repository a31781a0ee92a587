#pragma once
// The tourist taxes of one accommodation unit at a day, as the tax screens
// list them: the percentage taxes, sorted by the start day of their rate,
// and the flat-rate taxes, one row per guest status and start day. A row
// switches its tax on or off from a day. Plain C++: tested without a
// display. Texts are Windows-1252.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class THebergement;
class TTaxeSejour;

class TAffTaxeHebergement : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  TTaxeSejour* Taxe = nullptr;
  TJour DebutTarif = 0;  // start day of the tax's rate in force at the table's day
  uint8_t Appliquee = 0;
  std::string TexteCompteCollecte;
  std::string TexteCompteAReverser;

  // Switches the tax on or off from the day (its rate in force then keeps
  // the flag from that day on, and the lines of the following nights
  // follow). False when the tax or its rate at the day is missing, or when
  // a night from that day is billed on a validated invoice.
  virtual bool Activer(TJour Jour, bool Actif);
};

class TAffTaxePourcent : public TAffTaxeHebergement {
public:
  using TAffTaxeHebergement::TAffTaxeHebergement;

  int32_t Plafond = 0;  // hundredths per night
  int32_t Taux = 0;     // hundredths of a percent
  std::string PlafondTexte, TauxTexte;
};

class TAffTaxeForfaitaire : public TAffTaxeHebergement {
public:
  using TAffTaxeHebergement::TAffTaxeHebergement;

  int32_t Montant = 0;  // hundredths per person and night, 0 when no rate is in force
  std::string NomStatut;
  std::string MontantTexte;
};

class TAffTableTaxe : public TTableArticle {
public:
  explicit TAffTableTaxe(TComposant* AOwner = nullptr);

  THebergement* Hebergement = nullptr;
  TJour Jour = 0;  // today at creation

  // Adds the row of a tax at the table's day (nothing here).
  virtual void AjouterTaxe(TTaxeSejour* Taxe);
  // Empties the table (the kinds add their taxes).
  virtual void Remplir();
  void SetHebergement(THebergement* Valeur);
  void SetJour(TJour Valeur);
  TAffTaxeHebergement* Ligne(int Position) const {
    return static_cast<TAffTaxeHebergement*>(Article(Position, 0, false));
  }
  TAffTaxeHebergement* LigneSelectionnee(int I) const {
    return static_cast<TAffTaxeHebergement*>(ArticleSelectionne(I));
  }

protected:
  // The common values of a row; selected when its tax is.
  void Completer(TAffTaxeHebergement& L, TTaxeSejour& Taxe) const;
  void Placer(std::unique_ptr<TAffTaxeHebergement> L, const TTaxeSejour& Taxe);
  void RemplirDe(class TTableTaxeSejour* Taxes);
};

// Sorted by start day, equal days allowed.
class TAffTableTaxePourcent : public TAffTableTaxe {
public:
  explicit TAffTableTaxePourcent(TComposant* AOwner = nullptr);
  void AjouterTaxe(TTaxeSejour* Taxe) override;
  void Remplir() override;
};

// Sorted by status name without regard to case, then start day; a second
// tax of the same status and start day gives no row.
class TAffTableTaxeForfaitaire : public TAffTableTaxe {
public:
  explicit TAffTableTaxeForfaitaire(TComposant* AOwner = nullptr);
  void AjouterTaxe(TTaxeSejour* Taxe) override;
  void Remplir() override;
};
