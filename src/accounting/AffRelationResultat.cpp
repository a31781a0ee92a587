/*
 * Gives each income statement row one amount, summed over the linked account and its sub-accounts
 * for the current fiscal year, and keeps the table's total from those amounts. A row reaches the
 * per-account results through its owning table, so Comptes has to be set before the rows are
 * filled.
 */
#include "accounting/AffRelationResultat.h"

#include <memory>

#include "LibKOVA/core/AccesShell.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/Rubrique.h"
#include "model/livres/CalculRubriques.h"
#include "model/livres/DataResultat.h"

TRelationCompteResultat* TAffRelationResultat::Lien() const {
  const TKOVABase* b = BaseCourante();
  return b ? b->TableRelationCompteResultat->ChercherParId(IdLien) : nullptr;
}

TRelationCompteRubrique* TAffRelationResultat::LienRubrique() const { return Lien(); }

void TAffRelationResultat::SetLien(const TRelationCompteResultat& ALien) {
  IdLien = ALien.Id;
  // Reset before the checks, so a link without account, or with one of another kind, shows 0 and
  // not an amount read earlier.
  Montant = 0;
  const TCompte* c = ALien.Compte();
  TKOVABase* b = BaseCourante();
  if (!c || !b || !(c->EstCompteCharge() || c->EstCompteProduit() || c->EstCompteSpecial())) return;
  const auto* t = dynamic_cast<const TTableAffRelationResultat*>(TableProprietaire());
  const TTableResultatCompte* comptes = t ? t->Comptes : nullptr;
  const TExercice* e = b->ExerciceCourant();
  if (!comptes || !e) return;
  int64_t somme = 0;
  // An account with no result for the year adds nothing: 500 and 200 from two accounts and none
  // from a third give 700.
  for (const TCompte* s : CompteEtSousComptes(*b->TableCompte, c))
    if (const TResultatCompte* r = comptes->Chercher(s->Id, e->Id)) somme += r->Montant();
  Montant = somme;
}

TTableRelationCompteRubrique& TTableAffRelationResultat::TableLiens(const TKOVABase& Base) const {
  return *Base.TableRelationCompteResultat;
}

void TTableAffRelationResultat::LireLien(TAffRelationEtat& Ligne, const TRelationCompteRubrique& Lien) {
  static_cast<TAffRelationResultat&>(Ligne).SetLien(static_cast<const TRelationCompteResultat&>(Lien));
}

void TTableAffRelationResultat::RemettreTotaux() { Total = 0; }

void TTableAffRelationResultat::Compter(const TAffRelationEtat& Ligne, int Signe) {
  // Counts the amount held in the row, so taking a row out removes what adding it put in as long
  // as Montant has not changed in between.
  Total += Signe * static_cast<const TAffRelationResultat&>(Ligne).Montant;
}

TAffRelationResultat* TTableAffRelationResultat::AjouterLigne(const TRelationCompteResultat& Lien) {
  return static_cast<TAffRelationResultat*>(AjouterLigneEtat(Lien));
}
