// The one posting rule on a sale's pieces, read posting by posting: a
// rate's amount spread over its accounts to the cent, and a payment by a
// bank means of payment filed in no bank statement posted on the default
// bank account's journal.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "model/Compte.h"
#include "model/Commission.h"
#include "model/CompteBancaire.h"
#include "model/Facture.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Vente.h"
#include "model/livres/Passation.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"
#include "support/MontantPaiement.h"

namespace {

class TRecepteurPostesVente : public TRecepteurPiece {
public:
  std::vector<TPassation> Postes;
  void Passer(const TPassation& P) override { Postes.push_back(P); }
};

class PassationVente : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    InstallerFicheMere(&Fiche);
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    TestKova::TearDown();
  }
  static std::vector<TPassation> Postes(TKOVABase& B, TVente& V) {
    TRecepteurPostesVente r;
    TPassationExercice(B, r).PasserToutesPieces(V);
    return r.Postes;
  }
  TFicheMereEssai Fiche;
};

}  // namespace

// Three meals at 10 % on three accounts of that rate (10,05, 10,05 and
// 10,18), VAT managed: what the rate leaves once its VAT is out is spread
// over the accounts in proportion to their amounts, each share rounded, the
// last account taking what remains, so that the accounts' credits are that
// amount to the cent and the piece balances.
TEST_F(PassationVente, LeDernierCompteDUnTauxPrendLeCentimeDArrondi) {
  TBaseEssai b;
  b->ReleveTVA = 1;
  TVente* v = b.Vente(Jour(2026, 12, 1));
  for (const auto& [montant, compte] : {std::pair{1005, "70133"}, std::pair{1005, "70613"}, std::pair{1018, "70713"}})
    ASSERT_NE(AjouterRepasVente(*b, v, montant, Jour(2026, 12, 1), compte), nullptr);
  ASSERT_EQ(v->TotalDu(), 3028);
  std::vector<int64_t> produits;
  int64_t debit = 0, credit = 0, tva = 0;
  for (const TPassation& p : Postes(*b, *v)) {
    (p.AuCredit ? credit : debit) += p.Montant;
    if (p.AuCredit && p.TVA) tva += p.Montant;
    if (p.AuCredit && p.Compte && p.Compte->Numero.rfind("70", 0) == 0) produits.push_back(p.Montant);
  }
  ASSERT_EQ(produits.size(), 3u);
  ASSERT_GT(tva, 0);
  EXPECT_EQ(produits[0] + produits[1] + produits[2], 3028 - tva)
      << produits[0] << " + " << produits[1] << " + " << produits[2];
  EXPECT_EQ(debit, 3028);
  EXPECT_EQ(credit, debit);
}

// Meals at two rates, each rate over several accounts (10 %: 10,05, 10,05
// and 10,18; 20 %: 10,03 and 20,03), VAT managed: each account's revenue
// is its share of what its rate leaves once the rate's VAT is out, rounded
// to the nearest cent (913,73 is 9,14 and 835,83 is 8,36), the last
// account of the rate taking what remains.
TEST_F(PassationVente, ChaqueCompteDUnTauxPrendSaPartArrondie) {
  TBaseEssai b;
  b->ReleveTVA = 1;
  TVente* v = b.Vente(Jour(2026, 12, 1));
  for (const auto& [montant, compte] : {std::pair{1005, "70133"}, std::pair{1005, "70613"}, std::pair{1018, "70713"},
                                        std::pair{1003, "70132"}, std::pair{2003, "70612"}})
    ASSERT_NE(AjouterRepasVente(*b, v, montant, Jour(2026, 12, 1), compte), nullptr);
  ASSERT_EQ(v->TotalDu(), 6034);
  // 10 %: 30,28 less 2,75 of VAT; 20 %: 30,06 less 5,01.
  const std::map<std::string, int64_t> attendus = {
      {"70133", 914}, {"70613", 914}, {"70713", 925}, {"70132", 836}, {"70612", 1669}};
  std::map<std::string, int64_t> produits;
  int64_t tva = 0;
  for (const TPassation& p : Postes(*b, *v)) {
    if (p.AuCredit && p.TVA) tva += p.Montant;
    if (p.AuCredit && p.Compte && p.Compte->Numero.rfind("70", 0) == 0) produits[p.Compte->Numero] += p.Montant;
  }
  EXPECT_EQ(tva, 275 + 501);
  EXPECT_EQ(produits, attendus);
}

// A card payment filed in no bank statement reaches the default bank
// account, on its journal (not the till's); one in cash the till's.
TEST_F(PassationVente, UnPaiementBancaireSansReleveVaAuJournalDeLaBanqueParDefaut) {
  const struct {
    const char* Nature;
    bool Banque;
  } Cas[] = {{"Carte de crédit", true}, {"Espèce", false}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nature);
    TBaseEssai b;
    TVente* v = b.Vente(Jour(2026, 12, 1));
    ASSERT_NE(AjouterRepasVente(*b, v, 12000, Jour(2026, 12, 1)), nullptr);
    std::unique_ptr<TPaiement> p = b->TablePaiement->NouveauPaiement(v);
    EXPECT_TRUE(EnregistrerMontant(*p, 12000));
    p->SetHote(v->Hote());
    p->SetNaturePaiement(b->TableNaturePaiement->NatureParNom(CP(c.Nature)));
    TPaiement* paiement = b->TablePaiement->AjouterPaiement(std::move(p), v->Facture()->Id);
    ASSERT_NE(paiement, nullptr);
    ASSERT_NE(paiement->NaturePaiement(), nullptr);
    ASSERT_EQ(paiement->NaturePaiement()->EstBancaire(), c.Banque);
    b->TablePaiement->FixerReleveBancaire(paiement, nullptr);
    ASSERT_EQ(paiement->ReleveBancaire(), nullptr);
    const TCompteBancaire* banque = b->TableCompteBancaire->CompteBancaireParDefaut();
    ASSERT_NE(banque, nullptr);
    const TJournal* attendu = c.Banque ? banque->Journal() : b->TableJournaux->JournalCaisse();
    ASSERT_NE(attendu, nullptr);
    ASSERT_NE(banque->Journal(), b->TableJournaux->JournalCaisse());
    int postes = 0;
    for (const TPassation& x : Postes(*b, *v))
      if (x.Document == paiement) {
        ++postes;
        EXPECT_EQ(x.Journal ? x.Journal->Nom : std::string("aucun journal"), attendu->Nom);
        if (!x.AuCredit && c.Banque) {
          EXPECT_EQ(x.Compte, banque->Compte());
        }
      }
    EXPECT_EQ(postes, 2);
  }
}

// What the bank keeps of a card payment, and gives back short of a card
// refund, goes to the bank fees: the bank account is posted what it
// credits or debits (the payment's encashed amount), the fee the rest, and
// the payment's postings balance, a refund's fee as much as a payment's.
TEST_F(PassationVente, LaCommissionDUnPaiementParCarteEtDUnRemboursementVaAuxFrais) {
  const struct {
    const char* Cas;
    int32_t Montant;
    int32_t Taux;  // what the bank credits, in percent of the amount
  } Cas[] = {{"paiement", 15000, 99}, {"remboursement", -15000, 99}, {"remboursement, taux au-dessus", -15000, 101}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Cas);
    TBaseEssai b;
    TVente* v = b.Vente(Jour(2026, 12, 1));
    ASSERT_NE(AjouterRepasVente(*b, v, 30000, Jour(2026, 12, 1)), nullptr);
    const TNaturePaiement* carte = b->TableNaturePaiement->NatureParNom(CP("Carte de crédit"));
    ASSERT_NE(carte, nullptr);
    ASSERT_NE(b->TableCommissionNature->AjouterValeurDatee(carte->Id, b->PremierJour(), 0, c.Taux), nullptr);
    std::unique_ptr<TPaiement> p = b->TablePaiement->NouveauPaiement(v);
    EXPECT_TRUE(EnregistrerMontant(*p, c.Montant));
    p->SetHote(v->Hote());
    p->SetNaturePaiement(carte);
    TPaiement* paiement = b->TablePaiement->AjouterPaiement(std::move(p), v->Facture()->Id);
    ASSERT_NE(paiement, nullptr);
    ASSERT_EQ(paiement->Montant(), c.Montant);
    const int64_t encaisse = paiement->MontantEncaisse();
    ASSERT_EQ(encaisse, int64_t{c.Montant} * c.Taux / 100);
    const TCompte* banque = b->TableCompteBancaire->CompteBancaireParDefaut()->Compte();
    const TCompte* frais = b->TableCompte->CompteFraisBancaires();
    ASSERT_TRUE(banque && frais);
    int64_t soldeBanque = 0, soldeFrais = 0, debit = 0, credit = 0;
    for (const TPassation& x : Postes(*b, *v)) {
      if (x.Document != paiement) continue;
      const int64_t m = x.AuCredit ? -x.Montant : x.Montant;
      (x.AuCredit ? credit : debit) += x.Montant;
      if (x.Compte == banque) soldeBanque += m;
      if (x.Compte == frais) soldeFrais += m;
    }
    EXPECT_EQ(soldeBanque, encaisse);
    EXPECT_EQ(soldeFrais, c.Montant - encaisse);
    EXPECT_EQ(debit, credit);
  }
}
