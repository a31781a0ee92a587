// The tax view of the accommodation list (30102000): the settings frame,
// made by the display engine on the first selected unit of the open base.
#include <QDir>

#include "../shell/SupportShell.h"
#include "sales/Ventes.h"
#include "sales/taxe/SaisieHebergementTaxe.h"
#include "shell/Vues.h"
#include "support/TaxeSejourEssai.h"

namespace {

// Writes a base to disk, has Mere open it, then drives view 30102000 through its whole life:
// absent, shown in a bare panel, freed. The local base b only serves to produce the file, so units
// are looked up in the reopened Base(). The frame takes its unit from the table's selection, which
// must be made before Afficher.
class VueTaxeHebergement : public TestShell {
protected:
  void SetUp() override {
    TestQt::SetUp();
    Demarrer(EnregistrerVuesVentes);
    TBaseEssai b;
    PreparerUniteTaxe(b);
    b.Hebergement("Chambre 2");
    QDir().mkpath(QString::fromStdString(DossierBases()));
    const std::string Chemin = DossierBases() + "Taxes.kov";
    ASSERT_TRUE(b->Enregistrer(Chemin));
    ASSERT_TRUE(Mere->OuvrirBase(Chemin));
    Traiter();
    ASSERT_NE(Base(), nullptr);
  }
};

}  // namespace

TEST_F(VueTaxeHebergement, LaVueMontreLeCadreSurLaPremiereUniteChoisie) {
  EXPECT_TRUE(EstEcranDe<TFrameSaisieHebergementTaxe>(TableVues(), 30102000));
  THebergement* H = Base()->TableHebergement->HebergementSelonIndex(0);
  ASSERT_NE(H, nullptr);
  Base()->TableHebergement->SelectionnerSeul(H->Id);
  QWidget Panneau;
  Panneau.resize(1000, 500);
  TableVues().Afficher(30102000, &Panneau);
  auto* F = EcranVue<TFrameSaisieHebergementTaxe>(30102000);
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(F->Hebergement, H);
  // A unit with the tax should give two rows and one without it none: the expected count follows
  // the base.
  const int Taxes = Base()->TableTaxeSejourForfaitaire->HebergementAvecTaxe(H->Id) ? 2 : 0;
  EXPECT_EQ(F->TableForfaitaire.Nombre(), Taxes);
  EXPECT_GE(TableVues().Chercher(30102000)->Largeur(), F->GetLargeur());
  // Once freed, the view has no frame to return, so each check through F comes before this.
  TableVues().Liberer(30102000);
  EXPECT_EQ(EcranVue<TFrameSaisieHebergementTaxe>(30102000), nullptr);
}
