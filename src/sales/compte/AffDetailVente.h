#pragma once
// The detail of a sale's current invoice, as the guest account shows it
// under its list: one row per stay, meal, supplement, tourist-tax line and
// service, with a label, a date (stays only) and an amount. Sorted by kind
// (stays, services, meals and supplements, tourist tax) then by label with
// regard to case. Rebuilt from the model and never saved; texts are
// Windows-1252.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"

class TVente;

class TAffDetailVente : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  enum TGenreDetail : uint8_t { DetailSejour = 0, DetailPrestation = 1, DetailRepasSupplement = 4, DetailTaxe = 5 };

  uint8_t Genre = DetailSejour;
  std::string Libelle;
  std::string Montant;  // FormaterMontant
  std::string Date;     // a stay's first night, else empty
  int32_t IdRepas = 0;
  int32_t IdSejour = 0;
  int32_t IdSupplement = 0;
  int32_t IdTaxe = 0;
  int32_t IdLignePrestation = 0;
};

class TTableAffDetailVente : public TTableArticle {
public:
  explicit TTableAffDetailVente(TComposant* AOwner = nullptr);

  // The sale shown (none at creation): a sale of another Id rebuilds the
  // rows.
  void SetVente(const TVente* AVente);
  const TVente* Vente() const { return FVente; }
  // Emptied, then the rows of the sale's current invoice (none without
  // sale).
  void Remplir();

  TAffDetailVente* Ligne(int Position) const { return static_cast<TAffDetailVente*>(Article(Position, 0, false)); }

private:
  const TVente* FVente = nullptr;
  int32_t FIdVente = 0;
  TAffDetailVente* Ajouter(uint8_t Genre, std::string Libelle, int32_t Montant);
};
