/*
 * Presents the rows of an accounting model as a list. Each line keeps only the Id of its model row
 * and finds it through its table, the model shown and the base owning that model, so account and
 * VAT rate are read afresh at each call. SetModele chooses the model and fills the table, which
 * stays empty without one.
 */
#include "sales/tarifs/AffComposantModele.h"

#include <memory>

#include "model/Compte.h"
#include "model/KOVABase.h"
#include "model/ModeleComptable.h"
#include "model/TVA.h"

// Any missing link, be it the owner, the model or the base, gives nullptr, which the accessors
// turn into an empty text or "Sans TVA".
TTableComposantModele* TAffComposantModele::TableLignes() const {
  const auto* t = dynamic_cast<const TTableAffComposantModele*>(Owner);
  TKOVABase* b = t && t->Modele ? KOVABaseProprietaire(t->Modele) : nullptr;
  return b ? b->TableComposantModele.get() : nullptr;
}

TComposantModele* TAffComposantModele::Composant() const {
  if (IdComposant <= 0) return nullptr;
  TTableComposantModele* t = TableLignes();
  return t ? t->ChercherParId(IdComposant) : nullptr;
}

TCompte* TAffComposantModele::Compte() const {
  const TComposantModele* c = Composant();
  return c ? c->Compte() : nullptr;
}

TTVA* TAffComposantModele::TVA() const {
  const TComposantModele* c = Composant();
  return c ? c->TVA() : nullptr;
}

std::string TAffComposantModele::NumeroCompte() const {
  const TCompte* c = Compte();
  return c ? c->Numero : std::string();
}

std::string TAffComposantModele::LibelleCompte() const {
  const TCompte* c = Compte();
  return c ? c->Libelle : std::string();
}

std::string TAffComposantModele::CodeTVA() const {
  const TTVA* t = TVA();
  return t ? t->Code : std::string("Sans TVA");
}

std::string TAffComposantModele::TexteTauxTVA() const {
  const TTVA* t = TVA();
  if (!t) return std::string();
  std::string s;
  t->TexteTaux(s);
  return s;
}

TTableAffComposantModele::TTableAffComposantModele() : TTableArticle(nullptr, true) {
  AjouterIndex(false, {ComparerId});
}

void TTableAffComposantModele::SetModele(TModeleComptable* AModele) {
  // Emptied before the model changes, because existing rows would otherwise look up their Ids
  // through the new one.
  Vider();
  Modele = AModele;
  Remplir();
}

// Empties the table itself, so calling it again after a change of the model does not double the
// rows.
void TTableAffComposantModele::Remplir() {
  Vider();
  if (!Modele) return;
  Modele->ParcourirComposants(
      this,
      [](void*, TKOVAArticle* Ligne, void* Param) {
        auto* t = static_cast<TTableAffComposantModele*>(Param);
        auto l = std::make_unique<TAffComposantModele>(t);
        l->IdComposant = Ligne->Id;
        t->Ajouter(true, std::move(l));
        return false;
      },
      nullptr);
}
