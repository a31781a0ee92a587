// What an invoice comes to and a sale's money picture: totals summed from
// the parts, received and owed, refunds, deposit, partner, gift-box
// vouchers spread over the settled parts, the last billed day.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hebergement.h"
#include "model/Partenaire.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

// A sale of 1 March 2027 with its first invoice, and a unit whose nights
// the test prices.
class MontantsVenteTest : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    B = std::make_unique<TBaseEssai>();
    V = B->Vente(Jour(2027, 3, 1));
    Ch = B->Hebergement("Chambre 1");
  }

  // A stay of the sale in the unit, its nights at that price with 20 % of
  // VAT.
  TSejour* Sejour(int32_t PrixNuit, TJour Premiere = Jour(2027, 3, 1), int Nuits = 2) {
    B->PrixNuit(Ch, PrixNuit);
    const TCompte* k = (*B)->TableCompte->ChercherParNumero("70612");
    EXPECT_NE(k, nullptr);
    for (TKOVAArticle* a : (*B)->TableTarifHebergement->Articles)
      if (auto* t = static_cast<TTarifCompose*>(a); t->IdElement() == Ch->Id && k)
        for (TComposantTarif* c : t->Composants()) t->Table()->TableComposant->SetCompte(c, k);
    return B->Sejour(V, Ch, Premiere, Nuits);
  }

  std::unique_ptr<TBaseEssai> B;
  TVente* V = nullptr;
  THebergement* Ch = nullptr;
};

}  // namespace

TEST_F(MontantsVenteTest, InvoiceTotalsAreTheSumsOfTheParts) {
  // Two stays of 500,00: the first less 50,00 of discount, the second sold
  // through a partner (prepaid) that keeps 20 %; a meal and a service.
  TSejour* s1 = Sejour(25000);
  TSejour* s2 = Sejour(25000, Jour(2027, 3, 5));
  ASSERT_NE(B->Partenaire(V, "Agence", 2000, -1, true), nullptr);
  s1->ActiverPartenaireHebergement(false);
  s1->FixerMontantRemiseHebergement(5000);
  const TRelationFactureRessource* repas = B->LigneRepas(V, 1500, Jour(2027, 3, 1));
  const TRelationFactureRessource* service = B->LignePrestation(V, 700, Jour(2027, 3, 2));
  ASSERT_TRUE(repas && service);
  ASSERT_EQ(s1->MontantDu(), 45000);
  ASSERT_EQ(s2->MontantDu(), 0);
  ASSERT_EQ(s2->PartPartenaireHebergement(), 10000);
  ASSERT_EQ(s2->NetPartenaireHebergement(), 40000);
  ASSERT_EQ(service->MontantBrut(), 700);
  const TFacture& f = *V->Facture();
  EXPECT_EQ(f.MontantSejours(), 100000);
  EXPECT_EQ(f.MontantRepas(), 1500);
  EXPECT_EQ(f.MontantPrestations(), 700);
  EXPECT_EQ(f.MontantBrut(), 102200);
  EXPECT_EQ(f.MontantBrutClient(), int64_t{s1->MontantClient()} + s2->MontantClient() + 2200);
  EXPECT_EQ(f.TotalRemises(), 5000);
  EXPECT_EQ(f.TotalPartPartenaire(), 10000);
  EXPECT_EQ(f.TotalNetPartenaire(), 40000);
  EXPECT_EQ(f.TotalDu(), 47200);
  const int64_t tva = int64_t{s1->TVADu()} + s2->TVADu() + repas->MontantTVA() + service->MontantTVA();
  EXPECT_GT(tva, 0);
  EXPECT_EQ(f.TotalTVAClient(), tva);
  EXPECT_EQ(f.TotalHTClient(), 47200 - tva);
  // The partner's VAT: that of its net (one stay at one rate), found in the
  // base's VAT rates.
  const int32_t tvaPartenaire = s2->TVANetPartenaireHebergement();

  EXPECT_GT(tvaPartenaire, 0);
  EXPECT_EQ(f.TotalTVAPartenaire(), tvaPartenaire);
  EXPECT_EQ(f.TotalHTPartenaire(), 40000 - tvaPartenaire);
  // The sale reads its current invoice.
  EXPECT_EQ(V->MontantBrut(), 102200);
  EXPECT_EQ(V->TotalDu(), 47200);
  EXPECT_EQ(V->TotalGeneral(), 47200 + 40000 + 10000);
  EXPECT_EQ(V->TotalDuTexte(), FormaterMontant(47200));
  // No partner-sale relation: no partner VAT.
  TVente* w = B->Vente(Jour(2027, 4, 1));
  B->Sejour(w, Ch, Jour(2027, 4, 1), 1);
  EXPECT_EQ(w->Facture()->TotalTVAPartenaire(), 0);
  EXPECT_EQ(w->Facture()->TotalHTPartenaire(), 0);
}

TEST_F(MontantsVenteTest, TheTouristTaxCountsUnlessKeptApart) {
  // A flat-rate tax of 1,65 per adult and night: one night of two adults.
  ASSERT_NE(B->Base->TableTaxeSejourForfaitaire->AjouterTaxe(Ch->Id, 1, 1, 0, 0, 165, B->Base->PremierJour()), nullptr);
  TSejour* s = Sejour(20000, Jour(2027, 3, 1), 1);
  ASSERT_EQ(s->MontantTaxeSejour(), 330);
  const TFacture& f = *V->Facture();
  EXPECT_EQ(f.TotalTaxeSejour(), 330);
  EXPECT_EQ(f.MontantBrut(), 20330);
  EXPECT_EQ(f.MontantBrutClient(), 20330);
  EXPECT_EQ(f.TotalDu(), 20330);
  EXPECT_EQ(f.TotalTVAClient(), s->TVADu());  // the tax carries no VAT
  B->Base->TaxeSejourSeparee = 1;
  EXPECT_EQ(f.TotalTaxeSejour(), 330);
  EXPECT_EQ(f.MontantBrut(), 20000);
  EXPECT_EQ(f.TotalDu(), 20000);
  EXPECT_EQ(V->TotalTaxeSejour(), 330);
}

TEST_F(MontantsVenteTest, ReceivedOwedAndRefunded) {
  Sejour(45000, Jour(2027, 3, 1), 1);
  EXPECT_EQ(V->Solde(), 45000);
  EXPECT_FALSE(V->EstSoldee());
  B->Paiement(V, 45000);
  EXPECT_EQ(V->TotalPaiements(), 45000);
  EXPECT_EQ(V->Solde(), 0);
  EXPECT_TRUE(V->EstSoldee());
  EXPECT_EQ(V->TropPercu(), 0);
  B->Paiement(V, 1000);
  EXPECT_EQ(V->TropPercu(), 1000);
  EXPECT_EQ(V->MontantARembourser(), 1000);
  EXPECT_EQ(V->TotalRecuTexte(), FormaterMontant(46000));
  // Received for one invoice: the payments of the definitive invoices (a
  // payment makes its invoice definitive).
  TFacture& f = *V->Facture();
  EXPECT_EQ(f.Recu(), 0);
  (*B)->TableFacture->MarquerDefinitive(&f);
  EXPECT_EQ(f.Recu(), 46000);
  EXPECT_TRUE(f.EstReglee());
  EXPECT_EQ(f.ResteDu(), 0);
  EXPECT_EQ(f.ResteAPayer(), 0);
  // An attached credit note counts as received.
  B->Avoir(V, 500, &f);
  EXPECT_EQ(f.Recu(), 46500);
  EXPECT_EQ(V->TotalRecu(), 46500);
}

TEST_F(MontantsVenteTest, ThePartnerOwesItsNetUntilItHasPaid) {
  // Without partner: nothing owed or paid by a partner.
  TVente* seule = B->Vente(Jour(2027, 3, 2));
  EXPECT_EQ(seule->MontantPayeParPartenaire(), 0);
  EXPECT_EQ(seule->SoldePartenaire(), 0);
  EXPECT_EQ(seule->EstSoldeeAvecPartenaire(), seule->EstSoldee());
  // 500,00 prepaid to a partner that keeps 20 %.
  Sejour(50000, Jour(2027, 3, 1), 1);
  TRelationVentePartenaire* relation = B->Partenaire(V, "Agence", 2000, -1, true);
  ASSERT_NE(relation, nullptr);
  EXPECT_TRUE(V->EstSoldee());
  EXPECT_EQ(V->SoldePartenaire(), 40000);
  EXPECT_EQ(V->SoldeTotal(), 40000);
  EXPECT_FALSE(V->EstSoldeeAvecPartenaire());
  ASSERT_TRUE((*B)->TableRelationVentePartenaire->FixerDateReglement(relation, Jour(2027, 3, 10)));
  EXPECT_EQ(V->MontantPayeParPartenaire(), 40000);
  EXPECT_EQ(V->SoldePartenaire(), 0);
  EXPECT_EQ(V->TotalRecuAvecPartenaire(), 40000);
  EXPECT_EQ(V->EstSoldeeAvecPartenaire(), V->EstSoldee());
  EXPECT_TRUE(V->EstSoldeeAvecPartenaire());
}

TEST_F(MontantsVenteTest, PartnerPrepaymentIsKeptOnlyWithARelation) {
  TRelationVentePartenaire* relation = B->Partenaire(V, "Agence", 2000, -1, false);
  ASSERT_NE(relation, nullptr);
  V->FixerAvecMontantPartenaire(0);
  V->FixerPrepayeePartenaire(1);
  EXPECT_TRUE(V->PrepayeePartenaire());
  EXPECT_EQ(V->AvecMontantPartenaire(), 0);
  V->FixerPrepayeePartenaire(0);
  EXPECT_FALSE(V->PrepayeePartenaire());
  EXPECT_EQ(V->AvecMontantPartenaire(), 1);
  ASSERT_TRUE((*B)->TableRelationVentePartenaire->SupprimerRelation(relation));
  V->SetPrepayePartenaire(1);
  V->FixerPrepayeePartenaire(1);
  EXPECT_EQ(V->PrepayePartenaire(), 0);
  EXPECT_EQ(V->AvecMontantPartenaire(), 0);
}

TEST_F(MontantsVenteTest, TheDepositIsARateOfTheGuestGrossOrTheFixedAmount) {
  struct TCas {
    int32_t BrutClient, Taux, Fixe;
    uint8_t Arrondir;
    int32_t Attendu;
  } cas[] = {
      {123456, 3000, 0, 1, 37000},
      {123456, 3000, 0, 0, 37036},
      {999999, 0, 15000, 1, 15000},
      {100, 2900, 0, 0, 29},  // exact: a binary 0,29 would give 28
  };
  TSejour* S = Sejour(0, Jour(2027, 3, 1), 1);
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.BrutClient);
    B->Base->ArrondirAcompte = c.Arrondir;
    V->FixerTauxAcompte(c.Taux);
    V->FixerMontantAcompte(c.Fixe);
    B->PrixNuit(Ch, c.BrutClient);
    ASSERT_EQ(V->Facture()->MontantBrutClient(), c.BrutClient);
    EXPECT_EQ(V->Acompte(), c.Attendu);
    EXPECT_EQ(V->AcompteTexte(), FormaterMontant(c.Attendu));
  }
  // The gross is before any discount: a night of 200,00 less 20 % asks 30 %
  // of 200,00, not of the 160,00 due.
  B->Base->ArrondirAcompte = 0;
  V->FixerTauxAcompte(3000);
  B->PrixNuit(Ch, 20000);
  S->FixerTauxRemiseHebergement(2000);
  ASSERT_EQ(V->TotalDu(), 16000);
  EXPECT_EQ(V->Acompte(), 6000);
  // A rate of 0 and an amount not above 0 change nothing.
  V->FixerTauxAcompte(2500);
  V->FixerTauxAcompte(0);
  V->FixerMontantAcompte(-5);
  EXPECT_EQ(V->TauxAcompte, 2500);
  EXPECT_EQ(V->AcompteFixe, 0);
}

TEST_F(MontantsVenteTest, AVoucherSettlesStaysThenLinesAndKeepsTheRest) {
  TSejour* s = Sejour(30000, Jour(2027, 3, 1), 1);
  TRelationFactureRessource* repas = B->LigneRepas(V, 2000, Jour(2027, 3, 1));
  TRelationFactureRessource* service = B->LignePrestation(V, 1000, Jour(2027, 3, 1));
  ASSERT_TRUE(repas && service);
  TFacture* f = V->Facture();
  ASSERT_EQ(f->Definitive(), 0);
  V->AjouterCoffret(AjouterCoffretCadeau(**B, 32500, 0));
  EXPECT_EQ(f->Definitive(), 1);
  EXPECT_EQ(s->RegleHebergement(), 30000);
  EXPECT_EQ(repas->Regle(), 2000);
  EXPECT_EQ(service->Regle(), 500);
  EXPECT_EQ(V->TotalCoffrets(), 32500);
  EXPECT_EQ(V->TotalRegle(), 32500);
  EXPECT_EQ(V->CoffretsNonRepartis(), 0);
  // A second voucher: everything is spread anew, the excess is left over.
  V->AjouterCoffret(AjouterCoffretCadeau(**B, 5000, 0));
  EXPECT_EQ(service->Regle(), 1000);
  EXPECT_EQ(V->TotalRegle(), 33000);
  EXPECT_EQ(V->CoffretsNonRepartis(), 4500);
  EXPECT_EQ(V->MontantARembourser(), 4500);
  EXPECT_EQ(V->TotalRecu(), 33000);
  EXPECT_TRUE(V->EstSoldee());
  f->AnnulerReglements();
  EXPECT_EQ(s->RegleHebergement(), 0);
  EXPECT_EQ(repas->Regle(), 0);
  EXPECT_EQ(V->TotalRegle(), 0);
}

TEST_F(MontantsVenteTest, TheLastBilledDayIsTheLatestOfWhatTheInvoiceBills) {
  EXPECT_EQ(V->DerniereDateFacturee(), Aujourdhui());
  Sejour(10000, Jour(2027, 3, 1), 3);
  EXPECT_EQ(V->DerniereDateFacturee(), Jour(2027, 3, 3));
  B->LigneRepas(V, 2000, Jour(2027, 3, 9));
  EXPECT_EQ(V->DerniereDateFacturee(), Jour(2027, 3, 9));
  B->LignePrestation(V, 1000, Jour(2027, 3, 11));
  EXPECT_EQ(V->DerniereDateFacturee(), Jour(2027, 3, 11));
  B->LigneSupplement(V, 500, Jour(2027, 3, 2));
  EXPECT_EQ(V->DerniereDateFacturee(), Jour(2027, 3, 11));
}

// Whether the partner-rated lines are billed on the guest's invoice is the
// sale's to decide: refused on a locked sale and once an invoice of the
// sale is validated (it prints as it was issued), each in its box, the
// option kept and nothing marked; taken otherwise.
TEST_F(MontantsVenteTest, LesLignesPartenaireFactureesSeDecidentDansLaVente) {
  const struct {
    const char* Nom;
    std::function<void(TBaseEssai&, TVente&)> Preparer;
    const char* Message;
  } Cas[] = {
      {"vente verrouillée", [](TBaseEssai&, TVente& v) { v.Verrouillee = 1; }, MessageVenteVerrouillee},
      {"facture validée", [](TBaseEssai& b, TVente& v) { ValiderFacture(*b, v.Facture()); }, MessageFactureValidee},
      {"libre", [](TBaseEssai&, TVente&) {}, nullptr},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    B = std::make_unique<TBaseEssai>();
    V = B->Vente(Jour(2027, 3, 1));
    Ch = B->Hebergement("Chambre 1");
    Sejour(25000);
    ASSERT_NE(B->Partenaire(V, "Agence", 2000, -1, false), nullptr);
    ASSERT_EQ(V->AvecMontantPartenaire(), 1);
    C.Preparer(*B, *V);
    (*B)->Modifie = 0;
    Messages.Vider();
    EXPECT_EQ(V->FixerAvecMontantPartenaire(0), C.Message == nullptr);
    EXPECT_EQ(V->AvecMontantPartenaire(), C.Message ? 1 : 0);
    if (C.Message) {
      EXPECT_EQ((*B)->Modifie, 0);
    }
    EXPECT_EQ(Messages.Textes(), C.Message ? std::vector<std::string>{C.Message} : std::vector<std::string>{});
  }
}
