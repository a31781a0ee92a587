#pragma once
// The rows of the sale editor's meals page, day by day over the nights of
// the sale's current invoice and the days that hold a meal of it:
//   - the default meals: the adult meal (Id 1), the child meal (Id 2), the
//     offered meal (Id 0, "Repas offert") and the day's status row "+/-";
//   - the other meals (Id above 2), by name without regard to case.
// Each quantity is the quantity of the row's meal booked on that day.
//
// Plain C++: tested without a display.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/TableInt.h"

class TVente;

class TLigneSupplementRepas : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdRepas = 0;  // 0 for the offered meal and the status row
  bool Statut = false;  // the status row
  std::string Nom;      // Windows-1252, 50 at most
  std::vector<int32_t> Quantites;
};

// What the status cell of a day shows.
enum class TEtatRepasJour : uint8_t {
  HorsSejour,  // no stay covers the day: "hors séjour"
  Complet,     // meals 1, 2 and 0 as the day's default: "+"
  Aucun,       // none of them: "-"
  Partiel,     // anything else: "+/-"
};

class TTableLigneSupplementRepas : public TTableArticle {
public:
  explicit TTableLigneSupplementRepas(TComposant* AOwner = nullptr);

  TVente* Vente = nullptr;
  TTableInt Jours{false, ComparerEntiers};

  virtual void Actualiser() = 0;
  TLigneSupplementRepas* Ligne(int I) const {
    return static_cast<TLigneSupplementRepas*>(Article(I, IndexCourant, false));
  }

protected:
  // Empties the table and makes the day list; False without sale.
  bool Preparer();
  TLigneSupplementRepas* AjouterLigne(int32_t IdRepas, const std::string& Nom, bool Statut);
};

class TTableLigneSupplementRepasDefaut : public TTableLigneSupplementRepas {
public:
  using TTableLigneSupplementRepas::TTableLigneSupplementRepas;
  void Actualiser() override;
};

class TTableLigneSupplementAutreRepas : public TTableLigneSupplementRepas {
public:
  explicit TTableLigneSupplementAutreRepas(TComposant* AOwner = nullptr);
  void Actualiser() override;
};

// The status of a day of the sale's current invoice.
TEtatRepasJour EtatRepasJour(const TVente& Vente, int32_t Jour);
