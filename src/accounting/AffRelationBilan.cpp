#include "accounting/AffRelationBilan.h"

#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/AccesShell.h"
#include "model/CalculRubriques.h"
#include "model/Compte.h"
#include "model/DataBilan.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/Rubrique.h"

int32_t TAffRelationBilan::Valeur() const {
  const TRelationCompteBilan* l = Lien();
  const bool passif = l && l->CoteRubrique() == 1;
  return BornerMontant(passif ? int64_t{Credit} - Debit : int64_t{Debit} - Credit);
}

int32_t TAffRelationBilan::Net() const { return BornerMontant(int64_t{Valeur()} - Amortissement); }

TRelationCompteBilan* TAffRelationBilan::Lien() const {
  const TKOVABase* b = BaseCourante();
  return b ? b->TableRelationCompteBilan->ChercherParId(IdLien) : nullptr;
}

TCompte* TAffRelationBilan::Compte() const {
  const TRelationCompteBilan* l = Lien();
  return l ? l->Compte() : nullptr;
}

void TAffRelationBilan::Vider() { IdLien = Amortissement = Debit = Credit = 0; }

void TAffRelationBilan::SetLien(const TRelationCompteBilan* ALien) {
  Vider();
  if (!ALien) return;
  IdLien = ALien->Id;
  const TCompte* c = ALien->Compte();
  TKOVABase* b = BaseCourante();
  if (!c || !b || !(c->EstCompteBilan() || c->EstCompteSpecial())) return;
  const TExercice* e = b->ExerciceCourant();
  if (!e) return;
  const auto* t = dynamic_cast<const TTableAffRelationBilan*>(TableProprietaire());
  const TTableBilanCompte* comptes = t ? t->Comptes : nullptr;
  int64_t debit = 0, credit = 0;
  if (comptes)
    for (const TCompte* s : CompteEtSousComptes(*b->TableCompte, c))
      if (const TBilanCompte* r = comptes->Chercher(s->Id, e->Id)) {
        debit += r->Debit;
        credit += r->Credit;
      }
  Debit = BornerMontant(debit);
  Credit = BornerMontant(credit);
  Amortissement = ALien->Amortissement(e->Id);
}

void TAffRelationBilan::SetAmortissement(int32_t Montant) {
  if (Montant == Amortissement) return;
  Amortissement = Montant;
  TKOVABase* b = BaseCourante();
  const TExercice* e = b ? b->ExerciceCourant() : nullptr;
  if (TRelationCompteBilan* l = Lien(); l && e) l->SetAmortissement(e->Id, Montant);
}

TTableAffRelationBilan::TTableAffRelationBilan() : TTableArticle(nullptr, true) {
  // By account number, rows whose account is gone first.
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 const TCompte* a = static_cast<const TAffRelationBilan*>(A)->Compte();
                 const TCompte* b = static_cast<const TAffRelationBilan*>(B)->Compte();
                 if (!a || !b) return (a != nullptr) == (b != nullptr) ? 0 : a ? 1 : -1;
                 const int c = a->Numero.compare(b->Numero);
                 return c < 0 ? -1 : c > 0 ? 1 : 0;
               }});
}

void TTableAffRelationBilan::SetRubrique(TRubriqueBilan* ARubrique) {
  Rubrique = ARubrique;
  Remplir();
}

void TTableAffRelationBilan::Remplir() {
  ViderSelection();
  Vider();
  TotalValeur = TotalNet = TotalAmortissement = 0;
  TKOVABase* b = BaseCourante();
  if (!Rubrique || !b) return;
  std::vector<TKOVAArticle*> liens;
  b->TableRelationCompteBilan->ParcourirRubrique(Rubrique->Id, &liens, AjouterArticleListe, nullptr);
  for (TKOVAArticle* l : liens) AjouterLigne(*static_cast<TRelationCompteBilan*>(l));
}

TAffRelationBilan* TTableAffRelationBilan::AjouterLigne(const TRelationCompteBilan& Lien) {
  auto l = std::make_unique<TAffRelationBilan>(this);
  // The row belongs to the table before it reads the statement's sums.
  TAffRelationBilan* r = TTableArticle::Ajouter(true, std::move(l));
  if (!r) return nullptr;
  r->SetLien(&Lien);
  Replacer(r);
  TotalValeur = BornerMontant(int64_t{TotalValeur} + r->Valeur());
  TotalAmortissement = BornerMontant(int64_t{TotalAmortissement} + r->Amortissement);
  TotalNet = BornerMontant(int64_t{TotalNet} + r->Net());
  return r;
}

bool TTableAffRelationBilan::SupprimerLien(TAffRelationBilan* Ligne) {
  if (!Ligne) return false;
  TKOVABase* b = BaseCourante();
  TRelationCompteBilan* l = Ligne->Lien();
  if (!b || !l) return false;
  TotalValeur = BornerMontant(int64_t{TotalValeur} - Ligne->Valeur());
  TotalAmortissement = BornerMontant(int64_t{TotalAmortissement} - Ligne->Amortissement);
  TotalNet = BornerMontant(int64_t{TotalNet} - Ligne->Net());
  const bool r = b->TableRelationCompteBilan->SupprimerLien(l);
  TKOVAArticle* a = Ligne;
  Supprimer(a);
  return r;
}

std::string TexteColonneRelationBilan(const TAffRelationBilan& Ligne, int Colonne) {
  switch (Colonne) {
    case 0: return TexteUnites(Ligne.Valeur());
    case 1: return TexteUnites(Ligne.Amortissement);
    default: return TexteUnites(Ligne.Net());
  }
}

std::string TexteTotalRelationBilan(const TTableAffRelationBilan& Table, int Colonne) {
  switch (Colonne) {
    case 0: return TexteUnites(Table.TotalValeur);
    case 1: return TexteUnites(Table.TotalAmortissement);
    default: return TexteUnites(Table.TotalNet);
  }
}
