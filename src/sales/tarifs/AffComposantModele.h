#pragma once
// The rows of the accounts picker's account list: one per account of the
// accounting model shown, never saved.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"

class TCompte;
class TComposantModele;
class TModeleComptable;
class TTableComposantModele;
class TTVA;

// One account row of a model; texts in Windows-1252, except the VAT code
// "Sans TVA" (a text of the program, UTF-8).
class TAffComposantModele : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdComposant = 0;  // the model row; 0: none

  // The model row (nullptr for an Id of 0 or less, or when it is gone).
  TComposantModele* Composant() const;
  TCompte* Compte() const;
  TTVA* TVA() const;
  std::string NumeroCompte() const;
  std::string LibelleCompte() const;
  // The VAT rate's code, "Sans TVA" without one.
  std::string CodeTVA() const;
  // The rate's text ("20,00"), empty without VAT.
  std::string TexteTauxTVA() const;

private:
  TTableComposantModele* TableLignes() const;
};

class TTableAffComposantModele : public TTableArticle {
public:
  TTableAffComposantModele();

  TModeleComptable* Modele = nullptr;  // not owned

  // Empties the table, keeps the model and fills again.
  void SetModele(TModeleComptable* AModele);
  // Empties the table and, with a model, adds a row per account of it.
  void Remplir();

  TAffComposantModele* Ligne(int Position) const {
    return static_cast<TAffComposantModele*>(Article(Position, 0, false));
  }
  TAffComposantModele* LigneSelectionnee(int I) const {
    return static_cast<TAffComposantModele*>(ArticleSelectionne(I));
  }
};
