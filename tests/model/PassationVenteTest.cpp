// The one posting rule on a sale's pieces, read posting by posting: a
// rate's amount spread over its accounts to the cent, and a payment by a
// bank means of payment filed in no bank statement posted on the default
// bank account's journal.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "model/Compte.h"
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
    p->SetMontant(12000);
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
