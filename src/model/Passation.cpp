/*
 * Turns a year's sales, payments, partner settlements, gift vouchers and expenses into debit and
 * credit entries, handed one by one to a receiver that says which journals it wants.
 * PasserExercice walks a whole year and PasserToutesPieces the pieces of a single sale; both first
 * set the window FDebut to FFin, which PasserCoffret tests. Each piece is opened on the receiver,
 * sends its entries through Passer or PasserPaire, and is then closed, so an entry sent outside
 * that frame would have no piece to belong to. With VAT management, VAT is first posted to a
 * general account and moved to the rate's own account by a later step.
 */
#include "model/Passation.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/ReleveBancaire.h"
#include "model/Depense.h"
#include "model/EcritureGeneree.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/PrixFacture.h"
#include "model/SoldesExercice.h"
#include "model/TVA.h"
#include "model/Vente.h"

// The three Ouvrir methods each set one of the three piece pointers and clear the other two, so
// that an entry can't be tied to two pieces. The day is a parameter here because payments,
// settlements and vouchers open the same sale on days of their own.
void TRecepteurPiece::OuvrirVente(TVente& Vente, TJour Date) {
  FVente = &Vente;
  FDepense = nullptr;
  FReouverture = nullptr;
  FDate = Date;
}

void TRecepteurPiece::OuvrirDepense(TDepense& Depense) {
  FVente = nullptr;
  FDepense = &Depense;
  FReouverture = nullptr;
  FDate = Depense.Date;
}

void TRecepteurPiece::OuvrirReouverture(const TExercice& Exercice) {
  FVente = nullptr;
  FDepense = nullptr;
  FReouverture = &Exercice;
  FDate = Exercice.Debut;
}

// FDate keeps the last piece's day; only the pointers tell that no piece is open.
void TRecepteurPiece::Fermer() {
  FVente = nullptr;
  FDepense = nullptr;
  FReouverture = nullptr;
}

// The label carries the last day of the year just before this one in index 0. When no year
// precedes it, the day before its own start is used: a first year starting on 1 January gives 31
// December.
std::string LibelleReouverture(const TExercice& Exercice, const TKOVABase& Base) {
  const TTableExercice& t = *Base.TableExercice;
  const int p = t.Position(&Exercice, 0, false);
  const TExercice* e = p > 0 ? t.ExerciceTrie(p - 1) : nullptr;
  return CP("Réouverture : soldes au ") + DateCourte(e ? e->Fin : Exercice.Debut - 1);
}

// Does nothing when no progress window is open, so a pass can also run without one.
void TRecepteurPiece::Avancer() {
  if (auto* p = FichePatience()) p->Avancer(1);
}

// The VAT that one payment releases. A part payment takes its prorata: 6000 paid of 12000 due,
// with 2000 of VAT, releases 1000. A payment equal to or above the total releases the VAT whole,
// so an overpayment can't release more than the sale holds.
int32_t PartTVAReglement(int32_t TotalDu, int32_t Regle, int32_t TVA) {
  return Regle < TotalDu ? CalculerProrata(TotalDu, Regle, TVA) : TVA;
}

// The journals and the tax setting are read once here; a later change to them in the base isn't
// seen by this object.
TPassationExercice::TPassationExercice(TKOVABase& Base, TRecepteurPassation& Recepteur)
    : B(Base),
      R(Recepteur),
      Ventes(Base.TableJournaux->JournalVentes()),
      Achats(Base.TableJournaux->JournalAchats()),
      OperationsDiverses(Base.TableJournaux->JournalOperationsDiverses()),
      Caisse(Base.TableJournaux->JournalCaisse()),
      Reouverture(Base.TableJournaux->ChercherParGenre(TJournal::GenreReouverture)),
      FAvecTaxe(Base.AvecTaxeSejour()) {}

// The single gate to the receiver: a zero amount or an unwanted journal is dropped here, which is
// why callers pass amounts without testing them. A negative amount goes through with its sign and
// side unchanged; PasserPaire is the one that turns it round.
void TPassationExercice::Passer(TJournal* Journal, TCompte* Compte, int32_t Montant, bool AuCredit, TTVA* TVA,
                                std::string_view NumeroPiece, std::string_view CodeTVA) {
  if (Montant == 0 || !R.Veut(Journal)) return;
  TPassation p;
  p.Journal = Journal;
  p.Compte = Compte;
  p.Montant = Montant;
  p.AuCredit = AuCredit;
  p.TVA = TVA;
  p.NumeroPiece = NumeroPiece;
  p.CodeTVA = CodeTVA;
  R.Passer(p);
}

// Posts one amount on two accounts. A negative amount swaps them: -500 with debit A and credit B
// becomes 500 with debit B and credit A. The sign is removed before the amount is bounded, and
// both legs use the same bounded value, so the pair stays balanced.
void TPassationExercice::PasserPaire(TJournal* Journal, TCompte* Debit, TCompte* Credit, int64_t Montant,
                                     std::string_view NumeroPiece) {
  if (Montant < 0) {
    std::swap(Debit, Credit);
    Montant = -Montant;
  }
  const int32_t m = BornerMontant(Montant);
  Passer(Journal, Debit, m, false, nullptr, NumeroPiece);
  Passer(Journal, Credit, m, true, nullptr, NumeroPiece);
}

// Looked up on first need and then kept. A nullptr isn't remembered, so the next call looks again.
TCompte* TPassationExercice::Commissions() {
  if (!FCommissions) FCommissions = B.TableCompte->CompteCommissions();
  return FCommissions;
}

TCompte* TPassationExercice::FraisBancaires() {
  if (!FFraisBancaires) FFraisBancaires = B.TableCompte->CompteFraisBancaires();
  return FFraisBancaires;
}

// Zero when the partner collects the price itself, since the house then holds nothing of the
// partner's share. PasserVente posts this amount as a debt and PasserReglementPartenaire clears
// it, so both must go on taking it from here.
int32_t TPassationExercice::CommissionPartenaire(const TVente& Vente) {
  const TFacture* f = Vente.AvecPartenaire() && !Vente.PrepayeePartenaire() ? Vente.Facture() : nullptr;
  return f ? f->Prix().PartPartenaireSejours : 0;
}

// An expense claim stays out of the books until it has a reimbursement date; other expenses are
// never held back.
bool TPassationExercice::EstHorsLivres(const TDepense& Depense) {
  return Depense.NoteDeFrais && Depense.DateRemboursement == 0;
}

TJour TPassationExercice::DateReglementPartenaire(const TRelationVentePartenaire& Relation) {
  return Relation.DateReglement;
}

// The day of the voucher's bank entries: its reimbursement, else the day of its sale, else the day
// it was used when the sale can't be found. Its VAT doesn't follow this date but the day of use.
TJour TPassationExercice::DateCoffret(const TRelationFactureCoffret& Coffret) {
  if (Coffret.DateRemboursement > 0) return Coffret.DateRemboursement;
  const TVente* v = Coffret.Base() ? Coffret.Base()->TableVente->VenteParId(Coffret.IdVente) : nullptr;
  return v ? v->Date : Coffret.DateUtilisation;
}

void TPassationExercice::PasserExercice(const TExercice* Exercice) {
  if (!Exercice) return;
  // Set before any piece is passed, because PasserCoffret reads the window from these fields and
  // not from a parameter.
  const TJour debut = FDebut = Exercice->Debut, fin = FFin = Exercice->Fin;
  // The year before's balances, carried on the first day.
  if (R.AvecReouverture && R.Veut(Reouverture))
    if (const TSoldesExercice* s = B.SoldesExercices().SoldesPrecedents(*Exercice)) PasserReouverture(*Exercice, *s);
  for (TDepense* d : ListeParcourue<TDepense>([&](void* P, TFonctionParcours F) {
         return B.TableDepense->ParcourirExerciceId(Exercice->Id, P, F, nullptr);
       }))
    PasserDepense(*d);
  for (TVente* v : ListeParcourue<TVente>(
           [&](void* P, TFonctionParcours F) { return B.TableVente->PourChaqueExercice(Exercice, P, F, nullptr); }))
    PasserVente(*v);
  // The payments of the year's days, whatever the year of their sale.
  const auto& paiements = B.TablePaiement->Tri(TTablePaiement::IndexDate)->Articles;
  // The binary searches rely on the index being sorted by date. The first finds the first payment
  // not before the opening day, the second the first one after the closing day, so both end days
  // are included.
  auto p = std::lower_bound(paiements.begin(), paiements.end(), debut, [](const TKOVAArticle* a, TJour j) {
    return static_cast<const TPaiement*>(a)->Date() < j;
  });
  // A copy of the range, so the loop doesn't depend on the index staying unchanged while entries
  // are passed.
  const std::vector<TKOVAArticle*> annee(
      p, std::upper_bound(p, paiements.end(), fin,
                          [](TJour j, const TKOVAArticle* a) { return j < static_cast<const TPaiement*>(a)->Date(); }));
  for (TKOVAArticle* a : annee) PasserPaiement(*static_cast<TPaiement*>(a));
  for (TKOVAArticle* a : B.TableRelationVentePartenaire->Articles) {
    auto& r = *static_cast<TRelationVentePartenaire*>(a);
    const TJour j = DateReglementPartenaire(r);
    // The paid test comes on top of the window because an unpaid relation has day 0, which is not
    // a real date.
    if (r.EstRegle() && debut <= j && j <= fin) PasserReglementPartenaire(r);
  }
  for (TKOVAArticle* a : B.TableRelationFactureCoffret->Articles) {
    auto& c = *static_cast<TRelationFactureCoffret*>(a);
    // Several relations can lead to one voucher document; only the one that stands for it is
    // passed, or its amounts would be posted more than once. No date is tested here, as
    // PasserCoffret checks two different days.
    if (&DocumentCoffret(c) == &c) PasserCoffret(c);
  }
}

void TPassationExercice::PasserToutesPieces(TVente& V) {
  // The widest window, so that no voucher of the sale is left out for its date. It remains set
  // afterwards, until PasserExercice puts a year's limits back.
  FDebut = INT32_MIN;
  FFin = INT32_MAX;
  PasserVente(V);
  for (TPaiement* p :
       ListeParcourue<TPaiement>([&](void* P, TFonctionParcours F) { return V.PourChaquePaiement(P, F); }))
    PasserPaiement(*p);
  if (auto* r = static_cast<TRelationVentePartenaire*>(V.RelationPartenaire()); r && r->EstRegle())
    PasserReglementPartenaire(*r);
  for (const TRelationFactureCoffret* c : DocumentsCoffrets(V)) PasserCoffret(const_cast<TRelationFactureCoffret&>(*c));
}

// --- a sale on its day ------------------------------------------------------------------------------------

void TPassationExercice::PasserVente(TVente& V) {
  R.Avancer();
  R.OuvrirVente(V, V.Date);
  const TFacture* f = V.Facture();
  const TPrixFacture* prix = f ? &f->Prix() : nullptr;
  if (R.Veut(Ventes)) {
    if (f) {
      // Credit side of the sale: the amounts before tax by account, then the VAT by rate. The VAT
      // is taken out of a tax-inclusive amount: 12000 at 20 % contains 2000.
      for (const TGroupeCompteFacture& g : f->GroupesCompte()) Passer(Ventes, g.Compte(B), g.MontantHT(B), true);
      // The partner's VAT merged rate by rate into the guest's; with VAT
      // management, it waits in the general account until it is paid.
      for (const TGroupeTVAFacture& g : f->GroupesTVA())
        if (TTVA* t = g.TVA(B))
          Passer(Ventes, B.ReleveTVA ? t->CompteGeneral() : t->Compte(), TVAContenue(g.MontantNet(), t->Taux()), true,
                 t);
    }
    // The guest's debit. Without an invoice the amount is 0 and Passer drops it.
    Passer(Ventes, V.Compte(), prix ? prix->TotalDu : 0, false);
    if (const auto* r = static_cast<const TRelationVentePartenaire*>(V.RelationPartenaire())) {
      const TPartenaire* p = r->Partenaire();
      TCompte* partenaire = p ? p->ComptePartenaire() : nullptr;
      // What the partner owes for its own bill; PasserReglementPartenaire credits the same account
      // with the sale's net partner total when it pays.
      Passer(Ventes, partenaire, prix ? prix->TotalNetPartenaire : 0, false);
      // The share of what the house collects whole, owed to the partner.
      if (const int32_t commission = CommissionPartenaire(V); commission != 0)
        PasserPaire(Ventes, Commissions(), partenaire, commission, r->Reference);
    }
  }
  if (f && R.Veut(OperationsDiverses) && FAvecTaxe)
    for (const TGroupeTaxeFacture& g : f->GroupesTaxe()) {
      // The same amount on both sides, so the tax changes accounts without altering the journal's
      // balance.
      Passer(OperationsDiverses, g.CompteAReverser(B), g.Montant, false);
      Passer(OperationsDiverses, g.CompteCollecte(B), g.Montant, true);
    }
  R.Fermer();
}

void TPassationExercice::TransfererTVAClient(const TVente& V, int32_t Regle, bool SurMontantNet) {
  // Without VAT management PasserVente has already credited the rate's own account, and a transfer
  // would count the VAT twice. The caller must have opened the sale on the receiver.
  if (!B.ReleveTVA || !R.Veut(OperationsDiverses)) return;
  const TFacture* f = V.Facture();
  if (!f) return;
  const int32_t du = f->Prix().TotalDu;
  for (const TGroupeTVAFacture& g : f->GroupesTVAClient()) {
    TTVA* t = g.TVA(B);
    if (!t || t->Taux() <= 0) continue;
    // Each rate's VAT is shared out by the same payment over the sale's total due, not over the
    // rate's own amount. SurMontantNet chooses the group's net amount, used for payments, or its
    // plain amount, used for vouchers.
    const int32_t tva = PartTVAReglement(du, Regle, TVAContenue(SurMontantNet ? g.MontantNet() : g.Montant, t->Taux()));
    Passer(OperationsDiverses, t->CompteGeneral(), tva, false, t);
    Passer(OperationsDiverses, t->Compte(), tva, true);
  }
}

// --- a payment on its day ---------------------------------------------------------------------------------

void TPassationExercice::PasserPaiement(TPaiement& P) {
  TVente* v = P.Vente();
  if (!v) return;
  // A payment in cash goes to the till whatever statement it was filed in.
  TCompte* tresorerie = P.CompteTresorerie();
  if (!tresorerie) return;
  const TNaturePaiement* n = P.NaturePaiement();
  const TCompteBancaire* cb = n && n->EstBancaire() ? P.CompteBancaire() : nullptr;
  // A bank payment without statement reaches the default bank account.
  if (n && n->EstBancaire() && !cb) cb = B.TableCompteBancaire->CompteBancaireParDefaut();
  // A payment that isn't a bank payment, or has no known means, leaves cb null and falls to the
  // cash journal.
  TJournal* j = cb ? cb->Journal() : Caisse;
  R.OuvrirVente(*v, P.Date());
  // The guest is credited with the full payment even when the bank keeps a fee. For 10000 paid and
  // 9850 received, the bank is debited 10000, then credited 150 against the fees account, which
  // leaves 9850.
  Passer(j, tresorerie, P.Montant(), false, nullptr, P.Reference);
  Passer(j, v->Compte(), P.Montant(), true, nullptr, P.Reference);
  // The fee the bank keeps of it: what it credits is the statement's.
  if (const int64_t frais = int64_t{P.Montant()} - P.MontantEncaisse(); frais != 0 && R.Veut(j))
    PasserPaire(j, FraisBancaires(), tresorerie, frais, P.Reference);
  // The VAT moves only once the payment is filed in a VAT statement.
  if (P.IdReleveTVA != 0) TransfererTVAClient(*v, P.Montant(), true);
  R.Fermer();
}

// --- the partner's settlement and the vouchers ------------------------------------------------------------

void TPassationExercice::PasserReglementPartenaire(TRelationVentePartenaire& Relation) {
  TVente* v = Relation.Vente();
  if (!v) return;
  R.OuvrirVente(*v, DateReglementPartenaire(Relation));
  const TCompteBancaire* cb = Relation.CompteBancaire();
  // Without a bank account or its journal no money entry is made, but the VAT below is still
  // handled.
  if (TJournal* j = cb ? cb->Journal() : nullptr) {
    // The two movements are kept apart instead of being netted. For a commission of 3000, the sale
    // credited the partner with 3000; here the partner is debited 3000 and the bank credited 3000,
    // which clears that debt.
    const int32_t net = v->TotalNetPartenaire();
    Passer(j, Relation.CompteBanque(), net, false, nullptr, Relation.Reference);
    Passer(j, Relation.ComptePartenaire(), net, true, nullptr, Relation.Reference);
    // The commission the house owes on what it collected, paid.
    if (const int32_t commission = CommissionPartenaire(*v); commission != 0 && R.Veut(j))
      PasserPaire(j, Relation.ComptePartenaire(), Relation.CompteBanque(), commission, Relation.Reference);
  }
  // The partner's VAT, whole: the partner pays its bill at once.
  const TFacture* f = v->Facture();
  if (f && Relation.IdReleveTVA != 0 && B.ReleveTVA && R.Veut(OperationsDiverses))
    for (const TGroupeTVAFacture& g : f->GroupesTVAPartenaire()) {
      TTVA* t = g.TVA(B);
      if (!t || t->Taux() <= 0) continue;
      const int32_t tva = TVAContenue(g.MontantNet(), t->Taux());
      Passer(OperationsDiverses, t->CompteGeneral(), tva, false, t);
      Passer(OperationsDiverses, t->Compte(), tva, true);
    }
  R.Fermer();
}

void TPassationExercice::PasserCoffret(TRelationFactureCoffret& C) {
  TVente* v = B.TableVente->VenteParId(C.IdVente);
  if (!v) return;
  // Reimbursed: the guest's account is settled by the voucher's gross
  // value, which the partner owes; the partner pays the net value to the
  // bank and keeps its commission, charged to the commissions account.
  const TCompteBancaire* cb = C.Rembourse ? C.CompteBancaire() : nullptr;
  TJournal* j = cb ? cb->Journal() : nullptr;
  // The reimbursement and the use can fall in different years, so each half is tested against the
  // window by itself and a pass may post just one of them.
  if (const TJour jour = DateCoffret(C); j && R.Veut(j) && FDebut <= jour && jour <= FFin) {
    R.OuvrirVente(*v, jour);
    TCompte* partenaire = C.ComptePartenaire();
    // For a gross value of 10000, a net of 8500 and a commission of 1500, the partner is debited
    // 10000, then credited 8500 against the bank and 1500 against commissions, and ends at zero.
    Passer(j, v->Compte(), C.ValeurBruteCoffret(), true, nullptr, "");
    Passer(j, partenaire, C.ValeurBruteCoffret(), false, nullptr, C.Reference);
    PasserPaire(j, C.CompteBanque(), partenaire, C.ValeurCoffret(), C.Reference);
    PasserPaire(j, Commissions(), partenaire, C.CommissionCoffret(), C.Reference);
    R.Fermer();
  }
  // Its VAT, declared on the day it was used.
  if (C.IdReleveTVA != 0 && B.ReleveTVA && R.Veut(OperationsDiverses) && FDebut <= C.DateUtilisation &&
      C.DateUtilisation <= FFin) {
    const TFacture* f = v->Facture();
    R.OuvrirVente(*v, C.DateUtilisation);
    // The VAT share is worked out from the total settled on the invoice, not from this voucher's
    // value.
    TransfererTVAClient(*v, f ? f->TotalRegle() : 0, false);
    R.Fermer();
  }
}

// --- the year's opening --------------------------------------------------------------------------------

void TPassationExercice::PasserReouverture(const TExercice& Exercice, const TSoldesExercice& Precedent) {
  if (!R.Veut(Reouverture)) return;
  R.OuvrirReouverture(Exercice);
  const TTableCompte& comptes = *B.TableCompte;
  for (const auto& [id, sommes] : Precedent.Comptes)
    if (TCompte* c = comptes.ChercherParId(id)) {
      // Debit less credit, so the sign gives the side: 500 of debits and 800 of credits make -300,
      // reopened as 300 on the credit side. Accounts that no longer exist are passed over.
      const int64_t solde = sommes.Debit - sommes.Credit;
      if (solde != 0) Passer(Reouverture, c, BornerMontant(solde < 0 ? -solde : solde), solde < 0);
    }
  // The equity: the year before's result, and what the years before it
  // made, on the accounts the balance sheet shows them on.
  const TComptesCapitaux k = ComptesCapitaux(B);
  // The equity without the last result: 9000 of equity with a result of 2000 carries 7000 forward,
  // and with a loss of 500 it carries 9500. Each part picks its account and side by its own sign,
  // a gain or zero going to the credit side.
  const int64_t report = Precedent.Capitaux - Precedent.Resultat;
  Passer(Reouverture, Precedent.Resultat >= 0 ? k.Benefice : k.Perte,
         BornerMontant(Precedent.Resultat < 0 ? -Precedent.Resultat : Precedent.Resultat), Precedent.Resultat >= 0);
  Passer(Reouverture, report >= 0 ? k.ReportCrediteur : k.ReportDebiteur, BornerMontant(report < 0 ? -report : report),
         report >= 0);
  R.Fermer();
}

// --- an expense on its day --------------------------------------------------------------------------------

void TPassationExercice::PasserDepense(TDepense& D) {
  // Advanced before the test below, so that expenses left out still count in the progress.
  R.Avancer();
  if (EstHorsLivres(D)) return;
  R.OuvrirDepense(D);
  // Its payment: the supplier is settled from the bank or the till.
  TJournal* reglement = D.JournalReglement();
  const int32_t ttc = D.MontantTTC();
  // The supplier's account is debited here and credited with the same total in the purchases
  // journal at the end, so the two cancel out when both journals are wanted.
  Passer(reglement, D.Compte(), ttc, false, nullptr, D.NumeroPiece);
  Passer(reglement, D.CompteReglement(), ttc, true, nullptr, D.NumeroPiece);
  const bool achats = R.Veut(Achats);
  const bool od = B.ReleveTVA && R.Veut(OperationsDiverses);
  if (achats) {
    TTableGroupeCompte comptes(&B);
    D.AjouterAuxGroupesCompte(comptes);
    for (int i = 0; i < comptes.Nombre(); ++i) {
      const TGroupeCompte* g = comptes.Groupe(i);
      Passer(Achats, g->Compte(), g->MontantHT(), false, nullptr, D.NumeroPiece, g->CodeTVA());
    }
  }
  // The VAT groups serve both journals, so they are built when either is wanted.
  if (achats || od) {
    TTableGroupeTVA groupes(&B);
    D.AjouterAuxGroupesTVA(groupes);
    for (int i = 0; i < groupes.Nombre(); ++i) {
      TTVA* t = groupes.Groupe(i)->TVA();
      if (!t) continue;
      const int32_t tva = groupes.Groupe(i)->MontantTVA();
      // With VAT management, the VAT waits in the general account until the
      // payment moves it to the own one.
      if (achats) Passer(Achats, B.ReleveTVA ? t->CompteGeneral() : t->Compte(), tva, false, t, D.NumeroPiece);
      if (od && t->Taux() > 0) {
        // The counterpart of the purchases entry: for 200 of VAT, the general account is debited
        // 200 above and credited 200 here, leaving the 200 on the rate's own account.
        Passer(OperationsDiverses, t->Compte(), tva, false, t, D.NumeroPiece);
        Passer(OperationsDiverses, t->CompteGeneral(), tva, true, nullptr, D.NumeroPiece);
      }
    }
  }
  if (achats) Passer(Achats, D.Compte(), ttc, true, nullptr, D.NumeroPiece);
  R.Fermer();
}
