#pragma once
// The rows of the partners' screens: the products of one selling partner
// with their five discount rates, and the gift boxes of one gift-box
// partner with their value and commission. Plain C++ (no widget), filled
// from the open base, never saved; texts are Windows-1252, amounts int32
// hundredths, rates hundredths of a percent.

#include <cstdint>
#include <memory>
#include <string>

#include "LibKOVA/core/Article.h"
#include "model/CoffretCadeau.h"

class TCoffretCadeau;
class TKOVABase;
class TPartenaire;
class TProduitPartenaire;
class TTableArticlePartenaire;

// The text of a product's discount rate on one kind: "30,00%" above 0,
// empty (the grid draws the red cross) for 0 or no discount.
std::string TexteTauxProduit(int32_t Taux);
// A default rate as the new-product dialog stores it: TexteVersCentimes of
// the text, at most 10000 (100 %).
int32_t TauxDefautSaisi(const std::string& Texte);

// A gift box's commission rate (TauxCommissionCoffret, model/CoffretCadeau.h)
// as units, a comma and two truncated decimals ("25,00").
std::string TexteTauxCommission(int32_t Valeur, int32_t Commission);
// A rate typed in the gift-box dialog read as hundredths of a percent:
// digits before the comma are units, after it decimals ("12,5" is 1250, a
// missing part 0); False when the text holds no digit or is too large.
bool LireTauxCommission(const std::string& Texte, int32_t& Taux);

// --- what the two lists share ------------------------------------------------------------------------

// A row: one of the partner's articles (a product, a gift box).
class TAffArticlePartenaire : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  std::string Nom;  // string[50]
};

// The rows of the partner's articles, one index: the names upper-cased,
// equal keys refused. Each list names the stored table and makes a row.
class TTableAffArticlesPartenaire : public TTableArticle {
public:
  const TKOVABase* Base = nullptr;
  int32_t Partenaire = 0;  // the partner's Id, 0 none

  // Refills when the partner changes.
  void SetPartenaire(const TPartenaire* APartenaire);
  // One row per article of the partner, selected when its article is
  // selected in the stored table; empty without partner.
  void Remplir();

protected:
  explicit TTableAffArticlesPartenaire(TComposant* AOwner);
  // The stored table of the base; nullptr when it has none.
  virtual const TTableArticlePartenaire* TableStockee(const TKOVABase& B) const = 0;
  // The row of a stored article, its name given.
  virtual std::unique_ptr<TAffArticlePartenaire> NouvelleLigne(const TKOVAArticle& Article) const = 0;
};

// --- products of a partner ------------------------------------------------------------------------

class TAffProduitPartenaire : public TAffArticlePartenaire {
public:
  using TAffArticlePartenaire::TAffArticlePartenaire;
  int32_t IdProduit = 0;
  const TKOVABase* Base = nullptr;

  TProduitPartenaire* Produit() const;
  // The rate of a kind (0 nights .. 4 others), -1 when the product is gone.
  int32_t Taux(int Genre) const;
  std::string TexteTaux(int Genre) const { return TexteTauxProduit(Taux(Genre)); }
};

class TTableAffProduitPartenaire : public TTableAffArticlesPartenaire {
public:
  explicit TTableAffProduitPartenaire(TComposant* AOwner = nullptr) : TTableAffArticlesPartenaire(AOwner) {}

  TAffProduitPartenaire* Ligne(int Position) const {
    return static_cast<TAffProduitPartenaire*>(Article(Position, 0, false));
  }
  TAffProduitPartenaire* LigneSelectionnee(int I) const {
    return static_cast<TAffProduitPartenaire*>(ArticleSelectionne(I));
  }

protected:
  const TTableArticlePartenaire* TableStockee(const TKOVABase& B) const override;
  std::unique_ptr<TAffArticlePartenaire> NouvelleLigne(const TKOVAArticle& Article) const override;
};

// --- gift boxes of a partner ------------------------------------------------------------------------

class TAffCoffretCadeau : public TAffArticlePartenaire {
public:
  using TAffArticlePartenaire::TAffArticlePartenaire;
  int32_t IdCoffret = 0;
  int32_t Montant = 0;
  int32_t Commission = 0;
  std::string TexteMontant, TexteCommission, TexteTaux;
};

class TTableAffCoffretCadeau : public TTableAffArticlesPartenaire {
public:
  explicit TTableAffCoffretCadeau(TComposant* AOwner = nullptr) : TTableAffArticlesPartenaire(AOwner) {}

  TAffCoffretCadeau* Ligne(int Position) const { return static_cast<TAffCoffretCadeau*>(Article(Position, 0, false)); }
  TAffCoffretCadeau* LigneSelectionnee(int I) const { return static_cast<TAffCoffretCadeau*>(ArticleSelectionne(I)); }

protected:
  const TTableArticlePartenaire* TableStockee(const TKOVABase& B) const override;
  std::unique_ptr<TAffArticlePartenaire> NouvelleLigne(const TKOVAArticle& Article) const override;
};
