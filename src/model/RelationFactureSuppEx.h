#pragma once
// Links between invoices and the extra supplements (SupplementEx.h) they
// bill: one record per (invoice, extra supplement), an invoice billing an
// extra supplement at most once.

#include <cstdint>

#include "LibKOVA/core/Article.h"
#include "model/FluxTable.h"

class TRelationFactureSuppEx : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 12;

  // --- the priced fields (private: every writer moves the invoice's stamp) ---
  int32_t IdFacture() const { return FIdFacture; }
  int32_t IdSupplementEx() const { return FIdSupplementEx; }

  // These write the field as it is given and move the invoice's stamp (both
  // invoices' for SetIdFacture). On a link its table holds, the invoice and
  // extra supplement are re-keyed in the indexes: False (nothing changed)
  // when the table links the new pair already.
  bool SetIdFacture(int32_t Id);
  bool SetIdSupplementEx(int32_t Id);

  // Id, invoice, extra supplement (12 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(FIdFacture);
    v.Int32(FIdSupplementEx);
  }

private:
  friend class TTableRelationFactureSuppEx;  // makes and looks the links up

  int32_t FIdFacture = 0;
  int32_t FIdSupplementEx = 0;
};

// Index 0: invoice, extra supplement; index 1: extra supplement, invoice;
// both refuse equal keys.
class TTableRelationFactureSuppEx : public TTableArticle {
public:
  static constexpr int IndexFacture = 0;
  static constexpr int IndexSupplement = 1;

  explicit TTableRelationFactureSuppEx(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // A new link; nullptr when the pair is linked already.
  TRelationFactureSuppEx* AjouterLien(int32_t IdFacture, int32_t IdSupplementEx);
  TRelationFactureSuppEx* ChercherLien(int32_t IdFacture, int32_t IdSupplementEx) const;
  TRelationFactureSuppEx* LienPosition(int I) const {
    return static_cast<TRelationFactureSuppEx*>(ArticleParPosition(I));
  }
  void SupprimerLien(TRelationFactureSuppEx*& Lien);
  void SupprimerLienFactureSupplement(int32_t IdFacture, int32_t IdSupplementEx);
  void SupprimerLiensFacture(int32_t IdFacture);
  void SupprimerLiensSupplement(int32_t IdSupplementEx);

  // Walks until the callback answers True: the links of an invoice (in
  // extra-supplement order) or of an extra supplement (in invoice order);
  // the extra supplements of an invoice; the invoices of an extra
  // supplement (records that are gone skipped).
  bool PourChaqueLienFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction,
                             void* Contexte = nullptr) const;
  bool PourChaqueLienSupplement(int32_t IdSupplementEx, void* Param, TFonctionParcours Fonction,
                                void* Contexte = nullptr) const;
  bool PourChaqueSupplementFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction,
                                   void* Contexte = nullptr) const;
  bool PourChaqueFactureSupplement(int32_t IdSupplementEx, void* Param, TFonctionParcours Fonction,
                                   void* Contexte = nullptr) const;
  // True when some invoice bills the extra supplement.
  bool SupplementUtilise(int32_t IdSupplementEx) const;

private:
  // The links of index N whose first key is Cle (a copy).
  std::vector<TKOVAArticle*> Liens(int N, int32_t Cle) const;
};
