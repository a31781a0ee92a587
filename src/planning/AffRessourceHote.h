#pragma once
// The display rows of the guest origins and companies: one row per stored
// item, with the number of guests that name it. An item no guest names is
// shown in red and can be purged. Plain data, filled from the open base and
// never saved; the rows are owned by their table.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"

class TKOVABase;
class THote;
class TTableRessource;

class TAffRessourceHote : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurNom = 50;

  int32_t IdRessource = 0;  // the stored item's Id
  std::string Nom;
  int32_t NombreHotes = 0;  // guests that name it

  bool EstUtilise() const { return NombreHotes > 0; }
};

class TAffProvenance : public TAffRessourceHote {
public:
  using TAffRessourceHote::TAffRessourceHote;
};

class TAffSociete : public TAffRessourceHote {
public:
  using TAffRessourceHote::TAffRessourceHote;
};

// One sort index: the name upper-cased (A-Z). A row's own Id is its stored
// item's, so that a guest finds its row at once.
class TTableAffRessourceHote : public TTableArticle {
public:
  explicit TTableAffRessourceHote(TComposant* AOwner);

  // The row at a position of the name order; nullptr outside.
  TAffRessourceHote* Ligne(int Position) const { return static_cast<TAffRessourceHote*>(Article(Position, 0, false)); }
  // The row of a stored item; nullptr when none.
  TAffRessourceHote* LigneDe(int32_t IdRessource) const {
    return static_cast<TAffRessourceHote*>(ArticleParId(IdRessource));
  }
  TAffRessourceHote* LigneSelectionnee(int I) const { return static_cast<TAffRessourceHote*>(ArticleSelectionne(I)); }
  // The stored items no guest names, in name order.
  std::vector<int32_t> RessourcesInutilisees() const;

protected:
  // Empties the table, adds one row per item of Stockee in Id order, then
  // counts for each guest of the base the row that Lien names. With
  // CopierSelection a row is selected when its item is.
  template <class TLigne>
  void RemplirDepuis(const TTableRessource* Stockee, int32_t THote::*Lien, bool CopierSelection);
  TKOVABase* BaseOuverte() const;
};

class TTableAffProvenance : public TTableAffRessourceHote {
public:
  using TTableAffRessourceHote::TTableAffRessourceHote;
  // Every origin of the base and its guests; a row is selected when its
  // origin is.
  void Remplir();
  TAffProvenance* Provenance(int Position) const { return static_cast<TAffProvenance*>(Ligne(Position)); }
};

class TTableAffSociete : public TTableAffRessourceHote {
public:
  using TTableAffRessourceHote::TTableAffRessourceHote;
  // Every company of the base and its guests.
  void Remplir();
  TAffSociete* Societe(int Position) const { return static_cast<TAffSociete*>(Ligne(Position)); }
};
