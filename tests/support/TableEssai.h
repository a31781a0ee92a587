#pragma once
// A small table of named, valued articles for the tests of the lists:
// index 0 by name, index 1 by value (visible articles first in both).
#include <memory>
#include <string>

#include "LibKOVA/core/Article.h"

struct TEnr : TKOVAArticle {
  using TKOVAArticle::TKOVAArticle;
  std::string Nom;
  int Valeur = 0;
};

inline int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto& a = static_cast<const TEnr*>(A)->Nom;
  const auto& b = static_cast<const TEnr*>(B)->Nom;
  return a < b ? -1 : (a > b ? 1 : 0);
}

inline int ComparerValeur(const TKOVAArticle* A, const TKOVAArticle* B) {
  const int a = static_cast<const TEnr*>(A)->Valeur, b = static_cast<const TEnr*>(B)->Valeur;
  return a < b ? -1 : (a > b ? 1 : 0);
}

struct TTableEnr : TTableArticle {
  TTableEnr() : TTableArticle(nullptr, true) {
    AjouterIndex(true, {ComparerVisibilite, ComparerNom});
    AjouterIndex(true, {ComparerVisibilite, ComparerValeur});
  }
  TEnr* Ajout(const std::string& Nom, int Valeur = 0) {
    auto e = std::make_unique<TEnr>(this);
    e->Nom = Nom;
    e->Valeur = Valeur;
    return Ajouter(true, std::move(e));
  }
};
