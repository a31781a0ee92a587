// An invoice's totals from its real meal, supplement and service lines; the
// last billed day from their days; invoices and credit notes validated,
// saved, read back and validated again without a repeated number.
#include <set>

#include "LibKOVA/core/Flux.h"
#include "OutilsLignes.h"
#include "model/FactureAvoir.h"
#include "model/Hote.h"

class FactureTotauxTest : public TestLignes {};

TEST_F(FactureTotauxTest, TheLinesCountInTheTotalsUnlessSwitchedOff) {
  TRepas* menu = Repas("Menu", 12000);
  TSupplement* vin = Supplement("Vin", 3000);
  TPrestation* massage = Prestation("Massage", 2000);
  ASSERT_NE(LignesRepas().AjouterQuantiteLigne(Facture->Id, menu->Id, J(10), 1), nullptr);
  ASSERT_NE(LignesSupplement().AjouterQuantiteLigne(Facture->Id, vin->Id, J(11), 2), nullptr);
  ASSERT_NE(LignesPrestation().AjouterReservation(Facture->Id, massage->Id, 40 * 288 + 100, 12), nullptr);
  LignesRepas().TrouverLigne(Facture->Id, menu->Id)->FixerMontantRemise(500);

  EXPECT_EQ(Facture->MontantRepas(), 12000);
  EXPECT_EQ(Facture->MontantSupplements(), 6000);
  EXPECT_EQ(Facture->MontantPrestations(), 2000);
  EXPECT_EQ(Facture->MontantBrut(), 20000);
  EXPECT_EQ(Facture->MontantBrutClient(), 20000);
  EXPECT_EQ(Facture->TotalRemises(), 500);
  EXPECT_EQ(Facture->TotalDu(), 19500);
  EXPECT_EQ(Facture->TotalTVAClient(), LignesRepas().TotalTVA(Facture->Id) + LignesSupplement().TotalTVA(Facture->Id) +
                                           LignesPrestation().TotalTVA(Facture->Id));
  EXPECT_EQ(Vente->MontantBrut(), 20000);
  EXPECT_EQ(Vente->TotalDu(), 19500);
  // The service booked on day 40 is the last billed day.
  EXPECT_EQ(Vente->DerniereDateFacturee(), J(40));

  // A line switched off contributes nothing.
  LignesSupplement().FixerActif(Facture->Id, vin->Id, false);
  EXPECT_EQ(Facture->MontantBrut(), 14000);
  EXPECT_EQ(Facture->TotalDu(), 13500);

  // A value spread over the lines settles them in order, and the rest is
  // what is left.
  int32_t reste = 15000;
  Facture->RepartirMontant(reste);
  EXPECT_EQ(LignesRepas().TrouverLigne(Facture->Id, menu->Id)->Regle(), 11500);
  EXPECT_EQ(Facture->TotalRegle(), 13500);
  EXPECT_EQ(reste, 1500);
  EXPECT_EQ(Vente->TotalRecu(), 13500);
  EXPECT_EQ(Vente->Solde(), 0);
  Facture->AnnulerReglements();
  EXPECT_EQ(Facture->TotalRegle(), 0);
}

TEST_F(FactureTotauxTest, ValidatedInvoicesAndCreditNotesKeepTheirSeriesAcrossSaving) {
  TKOVABase& b = Base();
  b.SetPremierNumeroFacture(500);
  std::set<int32_t> emis;
  auto Valider = [&](TKOVABase& Base, TVente* V) {
    TFacture* f = V->Facture();
    Base.TableFacture->MarquerDefinitive(f);
    EXPECT_TRUE(Base.TableFacture->Valider(f));
    EXPECT_TRUE(emis.insert(f->Numero).second) << f->Numero;
    Base.TableFacture->CreerFacture(V->Id, f->Date() + 1);
    TFactureAvoir* a = Base.TableFactureAvoir->CreerAvoir(V->Id, 1000);
    EXPECT_TRUE(Base.TableFactureAvoir->Valider(a));
    EXPECT_TRUE(emis.insert(a->Numero).second) << a->Numero;
  };
  Valider(b, Vente);
  Valider(b, B->Vente(J(20)));
  std::unique_ptr<TKOVABase> relue = B->Relue();
  TVente* v = relue->TableVente->VenteParId(Vente->Id);
  ASSERT_NE(v, nullptr);
  Valider(*relue, v);
  std::unique_ptr<TKOVABase> encore = [&] {
    TFluxMemoire f;
    EXPECT_TRUE(relue->EcrireFlux("Ecriture en cours", f));
    auto r = std::make_unique<TKOVABase>();
    TFluxMemoire lu(f.Donnees().data(), f.Donnees().size());
    EXPECT_TRUE(r->LireFlux(lu));
    return r;
  }();
  Valider(*encore, encore->TableVente->VenteParId(Vente->Id));
  EXPECT_EQ(emis, (std::set<int32_t>{500, 501, 502, 503, 504, 505, 506, 507}));
}
