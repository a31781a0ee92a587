#pragma once
// The display table of the default accounts page of the options: the five
// accounts the program books to by default, one row per role, in the order
// of the roles. Plain C++ (no widget), filled from the open base, never
// saved, rows owned by their table. Texts are Windows-1252, as stored.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"

class TCompte;
class TKOVABase;

class TAffCompteDefaut : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  // The roles, in the order of the page.
  static constexpr uint8_t RoleCaisse = 0;
  static constexpr uint8_t RoleBanque = 1;
  static constexpr uint8_t RoleClients = 2;
  static constexpr uint8_t RoleFournisseurs = 3;
  static constexpr uint8_t RoleFacturesAEtablir = 4;

  int32_t IdCompte = 0;     // the account holding the role, 0 = none
  std::string Designation;  // the role's name, Windows-1252
  uint8_t Genre = 0;        // the role

  // The account of that Id in the open base, nullptr when none.
  TCompte* Compte() const;
  // Its number (10) and label (120); empty without account.
  std::string GetCode() const;
  std::string GetLibelle() const;
};

// One sort index by row Id: the rows stay in the order they were added.
class TTableAffCompteDefaut : public TTableArticle {
public:
  explicit TTableAffCompteDefaut(TComposant* AOwner = nullptr);

  // Empties the table and adds, with new Ids, "Compte de caisse", "Compte
  // de banque", "Compte client", "Compte fournisseur" and "Compte facture à
  // établir" with the chart's account of each role. Nothing without base.
  void Remplir();
  TAffCompteDefaut* Ligne(int I) const { return static_cast<TAffCompteDefaut*>(Article(I, 0, false)); }
  TAffCompteDefaut* Selection(int I) const { return static_cast<TAffCompteDefaut*>(ArticleSelectionne(I)); }
};
