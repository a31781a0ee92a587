// One kind of tourist tax per night: a setting of one kind ends the other
// kind from its start day, never touching a night billed on a validated
// invoice; and the settings of a day changed through their tax.
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "model/Compte.h"
#include "model/Groupes.h"
#include "support/BaseEssai.h"
#include "support/Support.h"
#include "support/TaxeSejourEssai.h"

namespace {

const TJour Juillet1 = Jour(2027, 7, 1);

class TaxeSejourRelais : public TestKova {
protected:
  std::unique_ptr<TBaseEssai> B;  // made once the clock is pinned
  TUniteTaxeEssai U;
  TEmpreinteTaxe Validee;
  int32_t TaxeValidee = 0;

  void SetUp() override {
    TestKova::SetUp();
    B = std::make_unique<TBaseEssai>();
    U = PreparerUniteTaxe(*B);
    Validee = EmpreinteTaxe(**B, *U.Valide);
    TaxeValidee = U.Valide->Vente()->TotalTaxeSejour();
    ASSERT_EQ(TaxeValidee, 3 * (2 * 80 + 2 * 40));
    ASSERT_EQ(U.Ouvert->Vente()->TotalTaxeSejour(), 3 * (2 * 80 + 40));
  }
  TTableTaxeSejourForfaitaire& Forfaits() { return *(*B)->TableTaxeSejourForfaitaire; }
  TTableTaxeSejourPourcentage& Pourcentages() { return *(*B)->TableTaxeSejourPourcentage; }
  // The validated stay's lines and tax as they were, and no night of the
  // year taxed both ways.
  void Verifier(const std::string& Etape) {
    SCOPED_TRACE(Etape);
    EXPECT_EQ(EmpreinteTaxe(**B, *U.Valide), Validee);
    EXPECT_EQ(U.Valide->Vente()->TotalTaxeSejour(), TaxeValidee);
    EXPECT_EQ(NuitsDoublementTaxees(**B, U.H->Id, Jour(2027, 1, 1), Jour(2027, 12, 31)), std::vector<TJour>{});
  }
};

}  // namespace

// The percentage tax from 1 July: the flat-rate taxes stop that day and not
// before; the open stay is taxed on its nights and extra bed (both VAT
// rates in the night's base), capped or not; the validated one keeps its tax.
TEST_F(TaxeSejourRelais, UnReglageEnPourcentageArreteLesForfaitsDeSonDebut) {
  const struct {
    int32_t Plafond, TaxeNuit;
  } Cas[] = {{600, 525}, {500, 500}};
  // The night's base: 80,00 + 10,00 and one extra bed of 15,00 = 105,00; 5 %.
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Plafond);
    TBaseEssai Autre;
    TUniteTaxeEssai V = PreparerUniteTaxe(Autre);
    const TEmpreinteTaxe Avant = EmpreinteTaxe(*Autre, *V.Valide);
    const TCompte* Collecte = Autre->TableCompte->CompteTaxeSejourCollectee();
    const TCompte* Reversion = Autre->TableCompte->CompteTaxeSejourAReverser();
    ASSERT_TRUE(Collecte && Reversion);
    TTarifTaxeSejour* T = Autre->TableTaxeSejourPourcentage->CreerTarifHebergement(V.H->Id, 1, Collecte->Id,
                                                                                  Reversion->Id, 500, C.Plafond, Juillet1);
    ASSERT_NE(T, nullptr);
    for (const TTaxeSejour* F : {static_cast<TTaxeSejour*>(V.Adultes), static_cast<TTaxeSejour*>(V.Enfants)}) {
      EXPECT_TRUE(F->AppliqueeJour(Juillet1 - 1));
      EXPECT_FALSE(F->AppliqueeJour(Juillet1));
      EXPECT_FALSE(F->AppliqueeJour(Jour(2030, 1, 1)));
    }
    EXPECT_EQ(V.Ouvert->Vente()->TotalTaxeSejour(), 3 * C.TaxeNuit);
    TTableGroupeCompte Collectee(Autre.Base.get()), AReverser(Autre.Base.get());
    V.Ouvert->Vente()->RepartirTaxeCollectee(Collectee);
    V.Ouvert->Vente()->RepartirTaxeAReverser(AReverser);
    ASSERT_NE(Collectee.ChercherParCompte(Collecte->Id), nullptr);
    EXPECT_EQ(Collectee.ChercherParCompte(Collecte->Id)->Montant, 3 * C.TaxeNuit);
    EXPECT_EQ(AReverser.MontantTotal(), 3 * C.TaxeNuit);
    EXPECT_EQ(EmpreinteTaxe(*Autre, *V.Valide), Avant);
    EXPECT_EQ(V.Valide->Vente()->TotalTaxeSejour(), 720);
    EXPECT_EQ(NuitsDoublementTaxees(*Autre, V.H->Id, Jour(2027, 1, 1), Jour(2027, 12, 31)), std::vector<TJour>{});
  }
}

// The refusals come before anything changes: a second setting of a tax on
// its day, a day on or before a night billed on a validated invoice (the
// other kind's too); then each change keeps the validated stay as it was
// and taxes no night both ways.
TEST_F(TaxeSejourRelais, ChaqueChangementGardeLaFactureValidee) {
  const TJour Verrou = Jour(2027, 3, 3);  // the validated stay's last night
  EXPECT_EQ((*B)->TableHebergement->DernierJourTaxeVerrouille(U.H->Id), Verrou);
  // The flat-rate taxes hold validated nights up to 3 March: a percentage
  // setting may not stop them from then or before.
  for (TJour J : {Verrou - 2, Verrou}) {
    SCOPED_TRACE(DateCourte(J));
    EXPECT_EQ(Pourcentages().RefusNouveauTarif(nullptr, U.H->Id, J), TTableTaxeSejour::RefusVerrou);
    EXPECT_EQ(Pourcentages().CreerTarifHebergement(U.H->Id, 1, 0, 0, 500, 600, J), nullptr);
    EXPECT_EQ(Pourcentages().TaxeHebergement(U.H->Id), nullptr) << "nothing made";
  }
  EXPECT_EQ(Forfaits().RefusNouveauTarif(U.Adultes, U.H->Id, Verrou), TTableTaxeSejour::RefusVerrou);
  EXPECT_EQ(Forfaits().RefusNouveauTarif(U.Adultes, U.H->Id, (*B)->PremierJour()), TTableTaxeSejour::RefusMemeJour);
  Verifier("refusals");

  ASSERT_NE(Pourcentages().CreerTarifHebergement(U.H->Id, 1, 0, 0, 500, 600, Verrou + 1), nullptr);
  Verifier("percentage from 4 March");
  TTaxeSejour* P = Pourcentages().TaxeHebergement(U.H->Id);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(Pourcentages().RefusNouveauTarif(P, U.H->Id, Verrou + 1), TTableTaxeSejour::RefusMemeJour);
  EXPECT_EQ(Pourcentages().CreerTarifHebergement(U.H->Id, 1, 0, 0, 100, 100, Verrou + 1), nullptr);
  EXPECT_EQ(static_cast<TTaxeSejourPourcentage*>(P)->TauxJour(Verrou + 1), 500) << "the setting of that day kept";

  // The adults' tax again from 1 July (a new setting): the percentage stops.
  ASSERT_NE(Forfaits().CreerTarifHebergement(U.H->Id, 1, 1, 0, 0, 90, Juillet1), nullptr);
  Verifier("adults from 1 July");
  EXPECT_FALSE(P->AppliqueeJour(Juillet1));
  EXPECT_EQ(U.Ouvert->Vente()->TotalTaxeSejour(), 3 * 2 * 90) << "the children's tax stays off";

  // Switching on: the children's tax from 2 July, in a new setting.
  EXPECT_TRUE(Forfaits().ActiverTaxe(U.Enfants, Juillet1 + 1, true));
  Verifier("children from 2 July");
  EXPECT_EQ(U.Ouvert->Vente()->TotalTaxeSejour(), 3 * 2 * 90 + 2 * 40);
  // The percentage switched on from 1 August stops both flat-rate taxes.
  EXPECT_TRUE(Pourcentages().ActiverTaxe(P, Jour(2027, 8, 1), true));
  Verifier("percentage from 1 August");
  EXPECT_FALSE(U.Adultes->AppliqueeJour(Jour(2027, 8, 1)));
  EXPECT_FALSE(U.Enfants->AppliqueeJour(Jour(2027, 8, 1)));
  // Not on a validated night, of either kind.
  EXPECT_FALSE(Forfaits().ActiverTaxe(U.Adultes, Verrou, true));
  EXPECT_FALSE(Pourcentages().ActiverTaxe(P, Verrou, true));
  Verifier("refused switches");
}

// The amount, rate and ceiling of the setting valid on a day: False without
// setting, for the value it has, and while the setting is used.
TEST_F(TaxeSejourRelais, LesValeursDuReglageDUnJour) {
  const TJour Mars2 = Jour(2027, 3, 2);
  EXPECT_FALSE(Forfaits().SetMontantJour(U.Adultes, Mars2, 99)) << "used by the validated stay";
  EXPECT_FALSE(Forfaits().SetMontantJour(nullptr, Mars2, 99));
  ASSERT_NE(Forfaits().CreerTarifHebergement(U.H->Id, 1, 1, 0, 0, 80, Jour(2027, 6, 1)), nullptr);
  EXPECT_FALSE(Forfaits().SetMontantJour(U.Adultes, Juillet1, 80)) << "unchanged";
  EXPECT_TRUE(Forfaits().SetMontantJour(U.Adultes, Juillet1, 95));
  EXPECT_EQ(U.Adultes->MontantTarifJour(Juillet1), 95);
  EXPECT_EQ(U.Ouvert->Vente()->TotalTaxeSejour(), 3 * (2 * 95 + 40));
  Verifier("amount of June");

  TTarifTaxeSejour* T = Pourcentages().CreerTarifHebergement(U.H->Id, 1, 0, 0, 500, 600, Jour(2027, 6, 15));
  ASSERT_NE(T, nullptr);
  TTaxeSejour* P = Pourcentages().TaxeHebergement(U.H->Id);
  EXPECT_FALSE(Pourcentages().SetTauxJour(P, Juillet1, 500));
  EXPECT_FALSE(Pourcentages().SetPlafondJour(P, Juillet1, 600));
  EXPECT_FALSE(Pourcentages().SetTauxJour(P, Jour(2027, 6, 1), 700)) << "no setting yet";
  EXPECT_TRUE(Pourcentages().SetTauxJour(P, Juillet1, 400));
  EXPECT_TRUE(Pourcentages().SetPlafondJour(P, Juillet1, 350));
  EXPECT_EQ(U.Ouvert->Vente()->TotalTaxeSejour(), 3 * 350) << "4 % of 105,00 is 4,20, capped at 3,50";
  Verifier("rate and ceiling");
}
