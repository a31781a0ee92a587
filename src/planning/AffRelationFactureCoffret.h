#pragma once
// The rows of the partners page of the sale editor, plain C++ (tested
// without a display):
//   - the gift-box vouchers of one invoice, with their reference and
//     reimbursement, sorted by gift-box name without regard to case;
//   - every partner product of the base, sorted by partner then product
//     name, both without regard to case.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TFacture;
class TProduitPartenaire;
class TRelationFactureCoffret;

class TAffRelationFactureCoffret : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdRelation = 0;  // the voucher
  std::string Reference;   // string[16]
  std::string NomCoffret;  // string[255]
  uint8_t Rembourse = 0;
  TJour DateRemboursement = 0;
};

// Made with the open base as owner; owns its rows.
class TTableAffRelationFactureCoffret : public TTableArticle {
public:
  explicit TTableAffRelationFactureCoffret(TComposant* AOwner, bool PossedeArticles = true);

  // The invoice the rows are read from (nullptr: none).
  void SetFacture(const TFacture* AFacture);
  const TFacture* Facture() const { return FFacture; }
  // Empties the table and adds a row per voucher of the invoice, selected
  // when its voucher is.
  void Remplir();

  TAffRelationFactureCoffret* LigneTriee(int I) const {
    return static_cast<TAffRelationFactureCoffret*>(Article(I, 0, false));
  }
  TAffRelationFactureCoffret* LigneSelectionnee(int I) const {
    return static_cast<TAffRelationFactureCoffret*>(ArticleSelectionne(I));
  }
  // The stored voucher of a row; nullptr when it is gone.
  TRelationFactureCoffret* Relation(const TAffRelationFactureCoffret* Ligne) const;

private:
  const TFacture* FFacture = nullptr;
};

class TSelectionProduit : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdProduit = 0;
  std::string NomPartenaire;  // string[255]
  std::string NomProduit;     // string[255]
  std::string Taux;           // the default rate with "%" appended
};

// Made with the open base as owner; owns its rows.
class TTableSelectionProduit : public TTableArticle {
public:
  explicit TTableSelectionProduit(TComposant* AOwner, bool PossedeArticles = true);

  // Empties the table and adds a row per partner product of the base,
  // selected when its product is.
  void Remplir();

  TSelectionProduit* LigneTriee(int I) const { return static_cast<TSelectionProduit*>(Article(I, 0, false)); }
  // The stored product of the first selected row; nullptr when none.
  TProduitPartenaire* ProduitSelectionne() const;
};
