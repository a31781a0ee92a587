#include "accounting/AffRelationResultat.h"

#include <memory>

#include "LibKOVA/core/AccesShell.h"
#include "model/CalculRubriques.h"
#include "model/Compte.h"
#include "model/DataResultat.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/Rubrique.h"

TRelationCompteResultat* TAffRelationResultat::Lien() const {
  const TKOVABase* b = BaseCourante();
  return b ? b->TableRelationCompteResultat->ChercherParId(IdLien) : nullptr;
}

TCompte* TAffRelationResultat::Compte() const {
  const TRelationCompteResultat* l = Lien();
  return l ? l->Compte() : nullptr;
}

void TAffRelationResultat::SetLien(const TRelationCompteResultat& ALien) {
  IdLien = ALien.Id;
  Montant = 0;
  const TCompte* c = ALien.Compte();
  TKOVABase* b = BaseCourante();
  if (!c || !b || !(c->EstCompteCharge() || c->EstCompteProduit() || c->EstCompteSpecial())) return;
  const auto* t = dynamic_cast<const TTableAffRelationResultat*>(TableProprietaire());
  const TTableResultatCompte* comptes = t ? t->Comptes : nullptr;
  const TExercice* e = b->ExerciceCourant();
  if (!comptes || !e) return;
  int64_t somme = 0;
  for (const TCompte* s : CompteEtSousComptes(*b->TableCompte, c))
    if (const TResultatCompte* r = comptes->Chercher(s->Id, e->Id)) somme += r->Montant();
  Montant = BornerMontant(somme);
}

TTableAffRelationResultat::TTableAffRelationResultat() : TTableArticle(nullptr, true) {
  // By account number, rows whose account is gone first.
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 const TCompte* a = static_cast<const TAffRelationResultat*>(A)->Compte();
                 const TCompte* b = static_cast<const TAffRelationResultat*>(B)->Compte();
                 if (!a || !b) return (a != nullptr) == (b != nullptr) ? 0 : a ? 1 : -1;
                 const int c = a->Numero.compare(b->Numero);
                 return c < 0 ? -1 : c > 0 ? 1 : 0;
               }});
}

void TTableAffRelationResultat::SetRubrique(TRubriqueResultat* ARubrique) {
  Rubrique = ARubrique;
  Remplir();
}

void TTableAffRelationResultat::Remplir() {
  ViderSelection();
  Vider();
  Total = 0;
  TKOVABase* b = BaseCourante();
  if (!Rubrique || !b) return;
  std::vector<TKOVAArticle*> liens;
  b->TableRelationCompteResultat->ParcourirRubrique(Rubrique->Id, &liens, AjouterArticleListe, nullptr);
  for (TKOVAArticle* l : liens) AjouterLigne(*static_cast<TRelationCompteResultat*>(l));
}

TAffRelationResultat* TTableAffRelationResultat::AjouterLigne(const TRelationCompteResultat& Lien) {
  auto l = std::make_unique<TAffRelationResultat>(this);
  // The row belongs to the table before it reads the statement's totals.
  TAffRelationResultat* r = TTableArticle::Ajouter(true, std::move(l));
  if (!r) return nullptr;
  r->SetLien(Lien);
  Replacer(r);
  Total = BornerMontant(int64_t{Total} + r->Montant);
  return r;
}

bool TTableAffRelationResultat::SupprimerLien(TAffRelationResultat* Ligne) {
  if (!Ligne) return false;
  TKOVABase* b = BaseCourante();
  TRelationCompteResultat* l = Ligne->Lien();
  if (!b || !l) return false;
  const bool r = b->TableRelationCompteResultat->SupprimerLien(l);
  Total = BornerMontant(int64_t{Total} - Ligne->Montant);
  TKOVAArticle* a = Ligne;
  Supprimer(a);
  return r;
}
