/*
 * Turns the chart's default accounts into display rows, one per role even when no account holds
 * it. A row keeps the account's Id, not its pointer, and looks it up in the open base at each
 * read. Code and label thus follow the base, and become empty once the account is gone.
 */
#include "accounting/AffCompteDefaut.h"

#include <memory>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/Compte.h"
#include "model/KOVABase.h"

TCompte* TAffCompteDefaut::Compte() const {
  TKOVABase* b = BaseCourante();
  return b && IdCompte > 0 ? b->TableCompte->ChercherParId(IdCompte) : nullptr;
}

std::string TAffCompteDefaut::GetCode() const {
  const TCompte* c = Compte();
  return c ? c->Numero.substr(0, 10) : std::string();
}

std::string TAffCompteDefaut::GetLibelle() const {
  const TCompte* c = Compte();
  return c ? c->Libelle.substr(0, 120) : std::string();
}

TTableAffCompteDefaut::TTableAffCompteDefaut(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(false, {ComparerId});
}

void TTableAffCompteDefaut::Remplir() {
  Vider();
  TKOVABase* b = BaseCourante();
  if (!b) return;
  const TTableCompte& t = *b->TableCompte;
  const struct {
    const char* Designation;
    const TCompte* Compte;
  } Roles[] = {{"Compte de caisse", t.CompteCaisse()},
               {"Compte de banque", t.CompteBanque()},
               {"Compte client", t.CompteClients()},
               {"Compte fournisseur", t.CompteFournisseurs()},
               {"Compte facture à établir", t.CompteFacturesAEtablir()}};
  // Counts along Roles, so that array must keep the order of the Role constants: its fourth entry,
  // the supplier, gets 3, which is RoleFournisseurs.
  uint8_t Genre = 0;
  for (const auto& R : Roles) {
    auto l = std::make_unique<TAffCompteDefaut>(this);
    l->Designation = CP(R.Designation);
    l->IdCompte = R.Compte ? R.Compte->Id : 0;
    l->Genre = Genre++;
    Ajouter(true, std::move(l));
  }
}
