#pragma once
// The accounts linked to one heading of a two-sided statement, as its
// editor lists them, the part the balance sheet and the income statement
// share: one row per link, in account-number order, read again from the
// heading's links and kept in step with the statement's totals when a
// link is deleted. Each statement says what a row carries. Plain C++.
#include <cstdint>
#include <memory>

#include "LibKOVA/core/Article.h"
#include "model/Rubrique.h"

class TCompte;
class TKOVABase;

class TAffRelationEtat : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdLien = 0;

  // The stored link and its account; nullptr when gone.
  virtual TRelationCompteRubrique* LienRubrique() const = 0;
  TCompte* Compte() const;
};

class TTableAffRelationEtat : public TTableArticle {
public:
  // The rows of the heading shown (none without heading).
  void Remplir();

protected:
  // By account number, rows whose account is gone first.
  TTableAffRelationEtat();

  // The heading shown; the statement's links in the base.
  virtual const TRubrique* RubriqueEtat() const = 0;
  virtual TTableRelationCompteRubrique& TableLiens(const TKOVABase& Base) const = 0;
  // An empty row of the statement's kind, and what it reads of its link.
  virtual std::unique_ptr<TAffRelationEtat> NouvelleLigne() = 0;
  virtual void LireLien(TAffRelationEtat& Ligne, const TRelationCompteRubrique& Lien) = 0;
  // The totals back to 0; a row added to (Signe 1) or taken from (-1)
  // the totals.
  virtual void RemettreTotaux() = 0;
  virtual void Compter(const TAffRelationEtat& Ligne, int Signe) = 0;

  // A row for the link, added to the totals.
  TAffRelationEtat* AjouterLigneEtat(const TRelationCompteRubrique& Lien);
  // The row taken from the totals, its link deleted from the base, then
  // the row; False when the link is gone.
  bool SupprimerLienEtat(TAffRelationEtat* Ligne);
};

// The table of one statement's rows of type TLigne, for a heading of type
// TRubriqueDe.
template <class TLigne, class TRubriqueDe>
class TTableAffRelationDe : public TTableAffRelationEtat {
public:
  TRubriqueDe* Rubrique = nullptr;  // not owned

  // The heading's rows (none for nullptr).
  void SetRubrique(TRubriqueDe* ARubrique) {
    Rubrique = ARubrique;
    Remplir();
  }
  TLigne* Ligne(int I) const { return static_cast<TLigne*>(Article(I, 0, false)); }
  TLigne* LigneSelectionnee(int I) const { return static_cast<TLigne*>(ArticleSelectionne(I)); }
  // Deletes the row's link from the base (the statement's own deletion),
  // then the row; False when the link is gone.
  bool SupprimerLien(TLigne* Ligne) { return SupprimerLienEtat(Ligne); }

protected:
  const TRubrique* RubriqueEtat() const override { return Rubrique; }
  std::unique_ptr<TAffRelationEtat> NouvelleLigne() override { return std::make_unique<TLigne>(this); }
};
