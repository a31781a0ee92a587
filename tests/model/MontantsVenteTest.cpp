// What an invoice comes to and a sale's money picture: totals summed from
// the parts, received and owed, refunds, deposit, partner, gift-box
// vouchers spread over the settled parts, the last billed day.
#include <map>
#include <memory>
#include <vector>

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Texte.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hebergement.h"
#include "model/LiensVenteAVenir.h"
#include "model/Sejour.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

using avenir::LiensVente;
using avenir::TGenreLigne;
using avenir::TMontantsFacturables;

// A line, a payment, a voucher or a tax line for the hooks.
struct TElementEssai : TKOVAArticle {
  using TKOVAArticle::TKOVAArticle;
  int32_t Montant = 0;  // net, paid, voucher value or tax
  int32_t Regle = 0;
  TGenreLigne Genre = TGenreLigne::Repas;
};

TElementEssai* Element(std::vector<std::unique_ptr<TElementEssai>>& Stock, int32_t Montant,
                       TGenreLigne Genre = TGenreLigne::Repas) {
  Stock.push_back(std::make_unique<TElementEssai>());
  Stock.back()->Montant = Montant;
  Stock.back()->Genre = Genre;
  return Stock.back().get();
}

template <class T>
bool Parcourir(const std::vector<T*>& Liste, void* Param, TFonctionParcours Fonction, void* Contexte) {
  for (T* e : Liste)
    if (Fonction(Contexte, e, Param)) return true;
  return false;
}

// A sale with one invoice whose stays, lines, payments, vouchers and
// partner relation the test sets through the hooks.
class MontantsVenteTest : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    B = std::make_unique<TBaseEssai>();
    V = B->Vente(Jour(2027, 3, 1));
    Ch = B->Hebergement("Chambre 1");
    auto& l = LiensVente();
    l.MontantsSejour = [this](const TSejour& S) {
      auto it = Sejours.find(S.Id);
      TMontantsFacturables m = it == Sejours.end() ? TMontantsFacturables{} : it->second;
      m.Regle = int64_t{S.RegleHebergement} + S.RegleLitSupp;
      return m;
    };
    l.RepartirSurSejour = [this](TSejour& S, int32_t& Reste) {
      const int32_t pris = std::min<int32_t>(Reste, static_cast<int32_t>(Sejours[S.Id].Du));
      S.RegleHebergement = pris;
      Reste -= pris;
    };
    l.PourChaqueLigne = [this](const TFacture&, TGenreLigne G, void* P, TFonctionParcours F, void* C) {
      std::vector<TElementEssai*> lignes;
      for (TElementEssai* e : Lignes)
        if (e->Genre == G) lignes.push_back(e);
      return Parcourir(lignes, P, F, C);
    };
    l.NetLigne = [](const TKOVAArticle& L) { return static_cast<const TElementEssai&>(L).Montant; };
    l.RegleLigne = [](const TKOVAArticle& L) { return static_cast<const TElementEssai&>(L).Regle; };
    l.FixerRegleLigne = [](TKOVAArticle& L, int32_t M) { static_cast<TElementEssai&>(L).Regle = M; };
    l.MontantsLignes = [this](const TFacture&, TGenreLigne G) {
      TMontantsFacturables m;
      for (TElementEssai* e : Lignes)
        if (e->Genre == G) {
          m.Brut += e->Montant;
          m.BrutClient += e->Montant;
          m.Du += e->Montant;
          m.Regle += e->Regle;
        }
      return m;
    };
    l.PourChaquePaiementVente = [this](const TVente&, void* P, TFonctionParcours F, void* C) {
      return Parcourir(Paiements, P, F, C);
    };
    l.PourChaquePaiementFacture = [this](const TFacture&, void* P, TFonctionParcours F, void* C) {
      return Parcourir(Paiements, P, F, C);
    };
    l.MontantPaiement = [](const TKOVAArticle& P) { return static_cast<const TElementEssai&>(P).Montant; };
    l.PourChaqueCoffretFacture = [this](const TFacture&, void* P, TFonctionParcours F, void* C) {
      return Parcourir(Coffrets, P, F, C);
    };
    l.ValeurCoffret = [](const TKOVAArticle& C) { return static_cast<const TElementEssai&>(C).Montant; };
    l.AjouterCoffretFacture = [this](TFacture&, TKOVAArticle& C) {
      Coffrets.push_back(static_cast<TElementEssai*>(&C));
    };
    l.RelationPartenaireVente = [this](const TVente&) -> TKOVAArticle* { return Relation; };
    l.RelationPartenaireReglee = [this](const TKOVAArticle&) { return PartenaireARegle; };
  }

  TSejour* Sejour(TMontantsFacturables M, TJour Premiere = Jour(2027, 3, 1), int Nuits = 2) {
    TSejour* s = B->Sejour(V, Ch, Premiere, Nuits);
    Sejours[s->Id] = M;
    return s;
  }

  avenir::TLiensVenteAVenirTemporaires Liens;
  std::unique_ptr<TBaseEssai> B;
  TVente* V = nullptr;
  THebergement* Ch = nullptr;
  std::map<int32_t, TMontantsFacturables> Sejours;
  std::vector<std::unique_ptr<TElementEssai>> Stock;
  std::vector<TElementEssai*> Lignes, Paiements, Coffrets;
  TKOVAArticle* Relation = nullptr;
  bool PartenaireARegle = false;
};

}  // namespace

TEST_F(MontantsVenteTest, InvoiceTotalsAreTheSumsOfTheParts) {
  // 500,00 less 50,00 of discount; a stay sold through a partner at 20 %.
  Sejour({.Brut = 50000, .BrutClient = 50000, .Remise = 5000, .Du = 45000, .TVA = 4091});
  Sejour({.Brut = 50000, .PartPartenaire = 10000, .NetPartenaire = 40000}, Jour(2027, 3, 5));
  Lignes.push_back(Element(Stock, 1500, TGenreLigne::Repas));
  Lignes.push_back(Element(Stock, 700, TGenreLigne::Prestation));
  const TFacture& f = *V->Facture();
  EXPECT_EQ(f.MontantSejours(), 100000);
  EXPECT_EQ(f.MontantRepas(), 1500);
  EXPECT_EQ(f.MontantPrestations(), 700);
  EXPECT_EQ(f.MontantBrut(), 102200);
  EXPECT_EQ(f.MontantBrutClient(), 52200);
  EXPECT_EQ(f.TotalRemises(), 5000);
  EXPECT_EQ(f.TotalPartPartenaire(), 10000);
  EXPECT_EQ(f.TotalNetPartenaire(), 40000);
  EXPECT_EQ(f.TotalDu(), 47200);
  EXPECT_EQ(f.TotalTVAClient(), 4091);
  EXPECT_EQ(f.TotalHTClient(), 47200 - 4091);
  // No partner-sale relation: no partner VAT.
  EXPECT_EQ(f.TotalTVAPartenaire(), 0);
  EXPECT_EQ(f.TotalHTPartenaire(), 40000);
  // The sale reads its current invoice.
  EXPECT_EQ(V->MontantBrut(), 102200);
  EXPECT_EQ(V->TotalDu(), 47200);
  EXPECT_EQ(V->TotalGeneral(), 47200 + 40000 + 10000);
  EXPECT_EQ(V->TotalDuTexte(), FormaterMontant(47200));
}

TEST_F(MontantsVenteTest, TheTouristTaxCountsUnlessKeptApart) {
  // A flat-rate tax of 1,65 per adult and night: one night of two adults.
  ASSERT_NE(B->Base->TableTaxeSejourForfaitaire->AjouterTaxe(Ch->Id, 1, 1, 0, 0, 165, B->Base->PremierJour()), nullptr);
  TSejour* s = Sejour({.Brut = 20000, .BrutClient = 20000, .Du = 20000}, Jour(2027, 3, 1), 1);
  ASSERT_EQ(s->MontantTaxeSejour(), 330);
  const TFacture& f = *V->Facture();
  EXPECT_EQ(f.TotalTaxeSejour(), 330);
  EXPECT_EQ(f.MontantBrut(), 20330);
  EXPECT_EQ(f.MontantBrutClient(), 20330);
  EXPECT_EQ(f.TotalDu(), 20330);
  EXPECT_EQ(f.TotalTVAClient(), 0);
  B->Base->TaxeSejourSeparee = 1;
  EXPECT_EQ(f.TotalTaxeSejour(), 330);
  EXPECT_EQ(f.MontantBrut(), 20000);
  EXPECT_EQ(f.TotalDu(), 20000);
  EXPECT_EQ(V->TotalTaxeSejour(), 330);
}

TEST_F(MontantsVenteTest, ReceivedOwedAndRefunded) {
  Sejour({.Brut = 45000, .BrutClient = 45000, .Du = 45000});
  EXPECT_EQ(V->Solde(), 45000);
  EXPECT_FALSE(V->EstSoldee());
  Paiements.push_back(Element(Stock, 45000));
  EXPECT_EQ(V->TotalPaiements(), 45000);
  EXPECT_EQ(V->Solde(), 0);
  EXPECT_TRUE(V->EstSoldee());
  EXPECT_EQ(V->TropPercu(), 0);
  Paiements.push_back(Element(Stock, 1000));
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
}

TEST_F(MontantsVenteTest, ThePartnerOwesItsNetUntilItHasPaid) {
  Sejour({.Brut = 50000, .PartPartenaire = 10000, .NetPartenaire = 40000});
  TElementEssai relation;
  EXPECT_EQ(V->SoldePartenaire(), 40000);  // no relation: nothing paid by the partner
  EXPECT_TRUE(V->EstSoldeeAvecPartenaire());
  Relation = &relation;
  EXPECT_EQ(V->SoldePartenaire(), 40000);
  EXPECT_EQ(V->SoldeTotal(), 40000);
  EXPECT_FALSE(V->EstSoldeeAvecPartenaire());
  PartenaireARegle = true;
  EXPECT_EQ(V->MontantPayeParPartenaire(), 40000);
  EXPECT_EQ(V->SoldePartenaire(), 0);
  EXPECT_EQ(V->TotalRecuAvecPartenaire(), 40000);
  EXPECT_EQ(V->EstSoldeeAvecPartenaire(), V->EstSoldee());
  EXPECT_TRUE(V->EstSoldeeAvecPartenaire());
}

TEST_F(MontantsVenteTest, PartnerPrepaymentIsKeptOnlyWithARelation) {
  TElementEssai relation;
  V->MontantPartenaireAffiche = 0;
  Relation = &relation;
  V->FixerPrepayeePartenaire(1);
  EXPECT_TRUE(V->PrepayeePartenaire());
  EXPECT_EQ(V->MontantPartenaireAffiche, 0);
  V->FixerPrepayeePartenaire(0);
  EXPECT_FALSE(V->PrepayeePartenaire());
  EXPECT_EQ(V->MontantPartenaireAffiche, 1);
  Relation = nullptr;
  V->PrepayePartenaire = 1;
  V->FixerPrepayeePartenaire(1);
  EXPECT_EQ(V->PrepayePartenaire, 0);
  EXPECT_EQ(V->MontantPartenaireAffiche, 0);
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
  const TSejour* s = Sejour({});
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.BrutClient);
    B->Base->ArrondirAcompte = c.Arrondir;
    V->FixerTauxAcompte(c.Taux);
    V->FixerMontantAcompte(c.Fixe);
    Sejours[s->Id].BrutClient = c.BrutClient;
    EXPECT_EQ(V->Acompte(), c.Attendu);
    EXPECT_EQ(V->AcompteTexte(), FormaterMontant(c.Attendu));
  }
  // A rate of 0 and an amount not above 0 change nothing.
  V->FixerTauxAcompte(2500);
  V->FixerTauxAcompte(0);
  V->FixerMontantAcompte(-5);
  EXPECT_EQ(V->TauxAcompte, 2500);
  EXPECT_EQ(V->AcompteFixe, 0);
}

TEST_F(MontantsVenteTest, AVoucherSettlesStaysThenLinesAndKeepsTheRest) {
  TSejour* s = Sejour({.Brut = 30000, .BrutClient = 30000, .Du = 30000});
  TElementEssai* repas = Element(Stock, 2000, TGenreLigne::Repas);
  TElementEssai* service = Element(Stock, 1000, TGenreLigne::Prestation);
  Lignes = {repas, service};
  TFacture* f = V->Facture();
  ASSERT_EQ(f->Definitive, 0);
  V->AjouterCoffret(Element(Stock, 32500));
  EXPECT_EQ(f->Definitive, 1);
  EXPECT_EQ(s->RegleHebergement, 30000);
  EXPECT_EQ(repas->Regle, 2000);
  EXPECT_EQ(service->Regle, 500);
  EXPECT_EQ(V->TotalCoffrets(), 32500);
  EXPECT_EQ(V->TotalRegle(), 32500);
  EXPECT_EQ(V->CoffretsNonRepartis(), 0);
  // A second voucher: everything is spread anew, the excess is left over.
  V->AjouterCoffret(Element(Stock, 5000));
  EXPECT_EQ(service->Regle, 1000);
  EXPECT_EQ(V->TotalRegle(), 33000);
  EXPECT_EQ(V->CoffretsNonRepartis(), 4500);
  EXPECT_EQ(V->MontantARembourser(), 4500);
  EXPECT_EQ(V->TotalRecu(), 33000);
  EXPECT_TRUE(V->EstSoldee());
  f->AnnulerReglements();
  EXPECT_EQ(s->RegleHebergement, 0);
  EXPECT_EQ(repas->Regle, 0);
  EXPECT_EQ(V->TotalRegle(), 0);
}

TEST_F(MontantsVenteTest, TheLastBilledDayIsTheLatestOfWhatTheInvoiceBills) {
  EXPECT_EQ(V->DerniereDateFacturee(), Aujourdhui());
  Sejour({}, Jour(2027, 3, 1), 3);
  EXPECT_EQ(V->DerniereDateFacturee(), Jour(2027, 3, 3));
  LiensVente().DernierJourLignes = [](const TFacture&) { return Jour(2027, 3, 9); };
  EXPECT_EQ(V->DerniereDateFacturee(), Jour(2027, 3, 9));
}
