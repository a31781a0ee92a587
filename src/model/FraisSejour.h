#pragma once
// The fees applied to one sale: a fee kind of the catalogue (FraisGeneraux.h)
// with a quantity. The sale owns the table and stores it inside its own
// record, before its follow-up notes. The amounts of the fees are
// operations of the sale (TVente::MontantFrais, TVente::TotalFrais).

#include <cstdint>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TFraisGeneraux;

class TFraisSejour : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 16;

  int32_t IdFraisGeneraux = 0;  // the fee kind
  int32_t Quantite = 1;
  int32_t Ordre = 0;  // the number of fees the sale held when it was added

  // Id, fee kind, quantity, order (16 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdFraisGeneraux);
    v.Int32(Quantite);
    v.Int32(Ordre);
  }

  // The fee's kind in the base's catalogue; nullptr when the kind's Id is 0
  // or less, or the fee has no base.
  TFraisGeneraux* FraisGeneral() const;
};

// Index 0: fee kind, then Id; equal keys refused.
class TTableFraisSejour : public TTableArticle {
public:
  explicit TTableFraisSejour(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TFraisSejour* Frais(int Position) const { return static_cast<TFraisSejour*>(ArticleParPosition(Position)); }
  TFraisSejour* FraisParId(int32_t Id) const { return static_cast<TFraisSejour*>(ArticleParId(Id)); }
  TFraisSejour* FraisSelonIndex(int Position, int NumeroIndex) const {
    return static_cast<TFraisSejour*>(Article(Position, NumeroIndex, false));
  }
  TFraisSejour* FraisSelectionne(int I) const { return static_cast<TFraisSejour*>(ArticleSelectionne(I)); }
  // The fee of that kind, nullptr when none.
  TFraisSejour* FraisDeGeneral(const TFraisGeneraux* FraisGeneral) const;
  bool AvecFraisGeneral(int32_t IdFraisGeneral) const;

  // The kind once more: a fee the sale already has rises by 1 only when the
  // kind has an amount above 0 at the day (the answer says whether it
  // rose); else a new fee of quantity 1 (the answer says whether the table
  // took it).
  bool AjouterFrais(TJour Jour, const TFraisGeneraux* FraisGeneral);
  // The kind once less: a fee of quantity below 2 is deleted, else its
  // quantity falls by 1; nothing when the sale has no fee of that kind.
  void RetirerFrais(const TFraisGeneraux* FraisGeneral);
  // False when no fee has that Id.
  bool SupprimerFrais(int32_t Id);
};
