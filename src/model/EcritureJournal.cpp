// The journal listings: one filler per kind of journal. Each entry of a
// sale or an expense keeps its own balance; only the movements' pieces get
// running balances. A pair whose account is missing on one side or both is
// listed whole, so that the journal's debit and credit still agree.
#include <algorithm>
#include <optional>

#include "LibKOVA/core/Patience.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Ecriture.h"
#include "model/EcritureGeneree.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/PrixFacture.h"
#include "model/TVA.h"
#include "model/Vente.h"

namespace {

// Gathers what the callback walk visits into a list, so that the fillers can use plain loops.
std::vector<TVente*> VentesExercice(TKOVABase& B) {
  return ListeParcourue<TVente>(
      [&](void* P, TFonctionParcours F) { return B.TableVente->PourChaqueExerciceCourant(P, F); });
}

std::vector<TDepense*> DepensesExercice(TKOVABase& B) {
  return ListeParcourue<TDepense>(
      [&](void* P, TFonctionParcours F) { return B.TableDepense->ParcourirExercice(P, F, nullptr); });
}

std::vector<TPaiement*> Paiements(const TVente& V) {
  return ListeParcourue<TPaiement>([&](void* P, TFonctionParcours F) { return V.PourChaquePaiement(P, F); });
}

// A progress maximum from a 64-bit sum: a negative one gives 0, and 2,000,000,000 + 1,000,000,000
// gives 2,147,483,647 instead of overflowing. Callers widen the first count so that the addition
// itself is made in 64 bits.
int Maximum(int64_t N) { return static_cast<int>(std::clamp<int64_t>(N, 0, INT32_MAX)); }

// Does nothing when no waiting form is there, so the methods that add one document do not depend
// on it.
void Avancer() {
  if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
}

// An expense claim whose repayment date is still 0: no money has been paid back yet.
bool NonRemboursee(const TDepense& D) { return D.NoteDeFrais && D.DateRemboursement == 0; }

}  // namespace

// --- purchases ---

void TTableEcritureJournal::RemplirJournalAchats(TJournal* Journal) {
  // The reset comes before the test of the base, so that leaving early does not keep the lines of
  // the journal shown before.
  Reinitialiser(false);
  TKOVABase* b = BaseDesEcritures();
  if (!b) return;
  TPatienceGuard patience("Traitement en cours", Maximum(int64_t{b->TableMouvementCompte->CompterParJournal(Journal)} +
                                                         b->TableDepense->CompterParExercice()));
  for (TDepense* d : DepensesExercice(*b)) AjouterDepenseAchats(*d);
  AjouterMouvementsJournal(Journal);
}

// Posts one expense: its net amounts and its VAT are debited, its total with VAT is credited to
// the expense's account. With 100 net and 20 VAT, debits of 100 and 20 face a credit of 120.
void TTableEcritureJournal::AjouterDepenseAchats(TDepense& D) {
  // Counted before the test below: a skipped expense is part of the announced maximum too.
  Avancer();
  if (NonRemboursee(D)) return;
  TKOVABase* b = BaseDesEcritures();
  // The lines go to the base's own purchase journal; the filler's Journal parameter serves to
  // count and pick the movements.
  TJournal* j = b->TableJournaux->JournalAchats();
  AjouterEnteteDepense(D);
  TTableGroupeCompte comptes(b);
  D.AjouterAuxGroupesCompte(comptes);
  // One debit per account group, not per component of the expense.
  for (int i = 0; i < comptes.Nombre(); ++i)
    DebiterDepense(D, j, nullptr, comptes.Groupe(i)->MontantHT(), D.NumeroPiece, comptes.Groupe(i)->Compte());
  TTableGroupeTVA groupes(b);
  D.AjouterAuxGroupesTVA(groupes);
  for (int i = 0; i < groupes.Nombre(); ++i)
    if (TTVA* t = groupes.Groupe(i)->TVA())
      DebiterDepense(D, j, t, groupes.Groupe(i)->MontantTVA(), D.NumeroPiece, t->Compte());
  CrediterDepense(D, j, nullptr, D.MontantTTC(), D.NumeroPiece, D.Compte());
  TerminerDepense(D);
}

// --- sales ---

void TTableEcritureJournal::RemplirJournalVentes(TJournal* Journal) {
  Reinitialiser(false);
  TKOVABase* b = BaseDesEcritures();
  if (!b) return;
  TPatienceGuard patience("Traitement en cours", Maximum(int64_t{b->TableMouvementCompte->CompterParJournal(Journal)} +
                                                         b->TableVente->CompterExerciceCourant()));
  // The lines are appended, then sorted once (a piece's lines are found
  // through the table of pieces meanwhile).
  DebutChargement();
  for (TVente* v : VentesExercice(*b)) AjouterVenteVentes(*v);
  AjouterMouvementsJournal(Journal);
  // Closed after the movements, which are appended in the same way. The early return stands before
  // DebutChargement, so the two calls stay paired.
  FinChargement();
}

// Posts one sale: the invoice's accounts and VAT are credited, the guest's account and, where
// there is one, the partner's are debited with what each owes.
void TTableEcritureJournal::AjouterVenteVentes(TVente& V) {
  Avancer();
  TKOVABase* b = BaseDesEcritures();
  TJournal* j = b->TableJournaux->JournalVentes();
  const std::string numero = V.NumeroTexte();
  AjouterEnteteVente(V);
  // The invoice's account and VAT groups as it keeps them (the partner's
  // VAT merged rate by rate into the guest's).
  const TFacture* f = V.Facture();
  if (f) {
    for (const TGroupeCompteFacture& g : f->GroupesCompte())
      CrediterVente(V, j, nullptr, g.MontantHT(*b), numero, g.Compte(*b));
    // The groups hold amounts that include the VAT, so the tax is extracted from them at the
    // group's rate rather than added on top.
    for (const TGroupeTVAFacture& g : f->GroupesTVA())
      if (TTVA* t = g.TVA(*b)) CrediterVente(V, j, nullptr, TVAContenue(g.MontantNet(), t->Taux()), numero, t->Compte());
  }
  // A sale without an invoice has no prices: its debits are still made, with 0.
  const TPrixFacture* prix = f ? &f->Prix() : nullptr;
  DebiterVente(V, j, nullptr, prix ? prix->TotalDu : 0, numero, V.Compte());
  if (const auto* r = static_cast<const TRelationVentePartenaire*>(V.RelationPartenaire())) {
    const TPartenaire* p = r->Partenaire();
    // A relation without a partner passes a null account instead of dropping the line, so the
    // amount stays in the listing.
    DebiterVente(V, j, nullptr, prix ? prix->TotalNetPartenaire : 0, numero, p ? p->ComptePartenaire() : nullptr);
  }
  TerminerVente(V);
}

// --- miscellaneous operations ---

void TTableEcritureJournal::RemplirJournalOperationsDiverses(TJournal* Journal) {
  Reinitialiser(false);
  TKOVABase* b = BaseDesEcritures();
  if (!b || !Journal) return;
  for (TVente* v : VentesExercice(*b)) AjouterVenteOperationsDiverses(*v);
  for (TDepense* d : DepensesExercice(*b)) AjouterDepenseOperationsDiverses(*d);
  AjouterMouvementsJournal(Journal);
}

// Adds the pairs that belong to neither a sale's income nor its payments: VAT when the base's
// ReleveTVA option is on, tourist tax when that is in use. Both sides of a pair take the same
// amount, so each pair balances by itself.
void TTableEcritureJournal::AjouterVenteOperationsDiverses(TVente& V) {
  TKOVABase* b = BaseDesEcritures();
  TJournal* j = b->TableJournaux->JournalOperationsDiverses();
  if (b->ReleveTVA) {
    const TFacture* f = V.Facture();
    // Stands in for the groups of a missing invoice, so that both references have a list to bind
    // to and the loop needs no null test.
    static const std::vector<TGroupeTVAFacture> vide;
    const std::vector<TGroupeTVAFacture>& client = f ? f->GroupesTVAClient() : vide;
    const std::vector<TGroupeTVAFacture>& partenaire = f ? f->GroupesTVAPartenaire() : vide;
    // The guest's and the partner's groups are taken apart here, unlike in the sales journal: a
    // rate present in both gives two pairs.
    for (const std::vector<TGroupeTVAFacture>* t : {&client, &partenaire})
      for (const TGroupeTVAFacture& g : *t) {
        TTVA* tva = g.TVA(*b);
        if (!tva) continue;
        // Computed once for both sides, so that rounding cannot make them differ.
        const int32_t montant = TVAContenue(g.MontantNet(), tva->Taux());
        AjouterEnteteVente(V);
        DebiterVente(V, j, tva, montant, "", tva->CompteGeneral());
        CrediterVente(V, j, nullptr, montant, "", tva->Compte());
      }
  }
  if (b->AvecTaxeSejour()) {
    TTableGroupeTaxe taxes(b);
    V.AjouterGroupesTaxe(taxes);
    for (int i = 0; i < taxes.Nombre(); ++i) {
      const TGroupeTaxe* g = taxes.Groupe(i);
      AjouterEnteteVente(V);
      DebiterVente(V, j, nullptr, g->Montant, "", g->CompteAReverser());
      CrediterVente(V, j, nullptr, g->Montant, "", g->CompteCollecte());
    }
  }
  TerminerVente(V);
}

// For an expense the VAT pair has its sides the other way round from a sale: the VAT's own account
// is debited and its general account credited.
void TTableEcritureJournal::AjouterDepenseOperationsDiverses(TDepense& D) {
  TKOVABase* b = BaseDesEcritures();
  if (b->ReleveTVA) {
    TJournal* j = b->TableJournaux->JournalOperationsDiverses();
    TTableGroupeTVA groupes(b);
    D.AjouterAuxGroupesTVA(groupes);
    for (int i = 0; i < groupes.Nombre(); ++i)
      if (TTVA* t = groupes.Groupe(i)->TVA()) {
        AjouterEnteteDepense(D);
        DebiterDepense(D, j, t, groupes.Groupe(i)->MontantTVA(), D.NumeroPiece, t->Compte());
        CrediterDepense(D, j, nullptr, groupes.Groupe(i)->MontantTVA(), D.NumeroPiece, t->CompteGeneral());
      }
  }
  TerminerDepense(D);
}

// --- cash ---

void TTableEcritureJournal::RemplirJournalCaisse() {
  // Takes no journal: both the lines and the movements use the base's cash journal.
  Reinitialiser(false);
  TKOVABase* b = BaseDesEcritures();
  if (!b) return;
  TJournal* j = b->TableJournaux->JournalCaisse();
  TCompte* caisse = b->TableCompte->CompteCaisse();
  for (TVente* v : VentesExercice(*b))
    for (TPaiement* p : Paiements(*v)) {
      // The null test must come first: with no cash account, a payment that has no treasury
      // account either would compare equal to it. The movements are listed even then.
      if (!caisse || p->CompteTresorerie() != caisse) continue;
      // Each cash payment is closed on its own.
      AjouterEnteteVente(*v);
      CrediterVente(*v, j, nullptr, p->Montant(), p->Reference, v->Compte());
      DebiterVente(*v, j, nullptr, p->Montant(), p->Reference, caisse);
      TerminerVente(*v);
    }
  for (TDepense* d : DepensesExercice(*b)) {
    // The same test as for the payments, on the account that settled the expense.
    if (!caisse || d->CompteReglement() != caisse) continue;
    AjouterEnteteDepense(*d);
    DebiterDepense(*d, j, nullptr, d->MontantTTC(), d->NumeroPiece, d->Compte());
    CrediterDepense(*d, j, nullptr, d->MontantTTC(), d->NumeroPiece, caisse);
    TerminerDepense(*d);
  }
  AjouterMouvementsJournal(j);
}

// --- bank ---

void TTableEcritureJournal::RemplirJournalBanque(TJournal* Journal) {
  Reinitialiser(false);
  TKOVABase* b = BaseDesEcritures();
  if (!b || !Journal) return;
  const TCompteBancaire* cb = b->TableCompteBancaire->ChercherParJournal(Journal);
  // A journal that belongs to no bank account leaves the table reset, without even its movements.
  if (!cb) return;
  for (TVente* v : VentesExercice(*b)) AjouterVenteBanque(*v, *cb);
  for (TDepense* d : DepensesExercice(*b)) {
    // An expense claim not yet repaid has not left the bank, so it is held back until it has a
    // repayment date.
    if (d->CompteBancaire() != cb || NonRemboursee(*d)) continue;
    AjouterEnteteDepense(*d);
    DebiterDepense(*d, Journal, nullptr, d->MontantTTC(), d->NumeroPiece, d->Compte());
    CrediterDepense(*d, Journal, nullptr, d->MontantTTC(), d->NumeroPiece, d->CompteReglement());
    TerminerDepense(*d);
  }
  AjouterMouvementsJournal(Journal);
}

// Lists what one sale brought to this bank account, from three sources in turn: the guest's
// payments, the partner's settlement and the reimbursed vouchers. TerminerVente closes them
// together at the end.
void TTableEcritureJournal::AjouterVenteBanque(TVente& V, const TCompteBancaire& CompteBancaire) {
  TKOVABase* b = BaseDesEcritures();
  TJournal* j = CompteBancaire.Journal();
  for (TPaiement* p : Paiements(V)) {
    const TNaturePaiement* n = p->NaturePaiement();
    // Both conditions count: a payment tied to this bank account but of a nature that is not a
    // bank one is left out. Accounts are compared by address, as the same object of the base.
    if (!n || !n->EstBancaire() || p->CompteBancaire() != &CompteBancaire) continue;
    AjouterEnteteVente(V);
    DebiterVente(V, j, nullptr, p->Montant(), p->Reference, p->CompteTresorerie());
    CrediterVente(V, j, nullptr, p->Montant(), p->Reference, V.Compte());
  }
  const auto* r = static_cast<const TRelationVentePartenaire*>(V.RelationPartenaire());
  if (r && r->CompteBancaire() == &CompteBancaire) {
    AjouterEnteteVente(V);
    // Until the partner has settled, nothing is posted to the bank for its share.
    if (r->EstRegle()) {
      DebiterVente(V, j, nullptr, V.TotalNetPartenaire(), r->Reference, r->CompteBanque());
      CrediterVente(V, j, nullptr, V.TotalNetPartenaire(), r->Reference, r->ComptePartenaire());
    }
  }
  // A reimbursed voucher belongs to the bank account of its partner: the
  // bank receives its net value, the partner keeps its commission, and the
  // guest's account is settled by its gross value (the money comes in, as
  // on the bank statement).
  TJournal* ventes = b->TableJournaux->JournalVentes();
  TJournal* od = b->TableJournaux->JournalOperationsDiverses();
  for (const TRelationFactureCoffret* c : DocumentsCoffrets(V)) {
    if (!c->Rembourse || c->CompteBancaire() != &CompteBancaire) continue;
    AjouterEnteteVente(V);
    // With a gross value of 100 and a commission of 15, the guest is credited 100, the partner
    // debited 15 and the bank 85. The three lines balance as long as the net value is the gross
    // less the commission.
    CrediterVente(V, od, nullptr, c->ValeurBruteCoffret(), "", V.Compte());
    DebiterVente(V, ventes, nullptr, c->CommissionCoffret(), c->Reference, c->ComptePartenaire());
    DebiterVente(V, ventes, nullptr, c->ValeurCoffret(), c->Reference, c->CompteBanque());
  }
  TerminerVente(V);
}

// --- movements only ---

void TTableEcritureJournal::RemplirJournalMouvements(TJournal* Journal) {
  Reinitialiser(false);
  TKOVABase* b = BaseDesEcritures();
  if (!b || !Journal) return;
  // A single count, not a sum, so it is passed without Maximum.
  TPatienceGuard patience("Traitement en cours", b->TableMouvementCompte->CompterParJournal(Journal));
  AjouterMouvementsJournal(Journal);
}
