// What the general planning takes from the agenda: its day headers tell
// the day's events when the pointer rests on them, and its print command
// opens the print dialog on the month of its tab.
#include "LibKOVA/core/Cp1252.h"
#include "SupportPlanningQt.h"
#include "model/Evenement.h"
#include "planning/ImpressionPlanning.h"

namespace {

class PlanningEtAgenda : public TestFichePlanning {};

TEST_F(PlanningEtAgenda, LaLigneDesJoursListeLesEvenementsActifsDuJour) {
  Unite("Chambre 1", 0x00FFFF);
  auto Evenement = [this](const char* Texte, TJour Date, uint8_t Suspendu) {
    auto e = std::make_unique<TEvenement>(Base()->TableEvenement.get());
    e->Texte = CP(Texte);
    e->Date = Date;
    e->Suspendu = Suspendu;
    Base()->TableEvenement->Ajouter(true, std::move(e));
  };
  Evenement("Livraison du bois", D(14, 12, 2026), 0);
  Evenement("Annulé", D(14, 12, 2026), 1);
  Evenement("Annulé", D(15, 12, 2026), 1);
  TFichePlanningGeneral* F = Afficher();
  ASSERT_NE(F, nullptr);
  struct Cas {
    TJour Jour;
    int Ligne;
    std::string Conseil;
  };
  const Cas Table[] = {
      {D(14, 12, 2026), 1, "Rendez vous du 14/12/2026 :\r\nLivraison du bois\r\n"},
      {D(15, 12, 2026), 1, ""},  // only a suspended event
      {D(14, 12, 2026), 0, ""},  // the months' line
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(DateCourte(c.Jour) + " line " + std::to_string(c.Ligne));
    const QRect R = F->ListePlanning->RectangleCellule({F->Table.ColonneJour(c.Jour), c.Ligne});
    ASSERT_FALSE(R.isEmpty());
    // A body cell first, whose hint the header's replaces.
    QTest::mouseMove(F->ListePlanning, R.center() + QPoint(0, 3 * R.height()));
    Traiter();
    QTest::mouseMove(F->ListePlanning, R.center());
    Traiter();
    EXPECT_EQ(F->Conseil, c.Conseil);
  }
}

TEST_F(PlanningEtAgenda, ImprimerLePlanningPartDuMoisDeSonOnglet) {
  Unite("Chambre 1", 0x00FFFF);
  TFichePlanningGeneral* F = Afficher();
  ASSERT_NE(F, nullptr);
  for (int Onglet : {11, 2}) {
    SCOPED_TRACE(Onglet);
    F->TabControlPlanning->setCurrentIndex(Onglet);
    Traiter();
    TJour Debut = 0, Fin = 0;
    QuandFenetre<TFicheImpressionPlanning>([&](TFicheImpressionPlanning* I) {
      Debut = I->DateDebut;
      Fin = I->DateFin;
      I->reject();
    });
    Menu->CmdImprimerClick();
    Traiter();
    EXPECT_EQ(Debut, D(1, Onglet + 1, 2026));
    EXPECT_EQ(Fin, D(JoursDansMois(2026, Onglet + 1), Onglet + 1, 2026));
  }
}

}  // namespace
