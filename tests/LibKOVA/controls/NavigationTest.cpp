#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Navigation.h"
#include "support/qt/SupportQt.h"

namespace {

class Navigation : public TestQt {
protected:
  void TearDown() override {
    FermerPanelNavigation();
    TestQt::TearDown();
  }
};

void Relacher(QWidget* B) { QTest::mouseClick(B, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }

}  // namespace

TEST_F(Navigation, BarreDuCadre) {
  QWidget Hote;
  auto* N = new TFrameNavigationArticle(&Hote);
  Hote.show();
  EXPECT_EQ(N->Nombre, -1);
  EXPECT_FALSE(N->isVisible());
  N->SetNombre(1);
  EXPECT_FALSE(N->isVisible());
  N->SetNombre(2);
  EXPECT_TRUE(N->isVisible());
  EXPECT_FALSE(N->BtnPremier->isEnabled());
  EXPECT_FALSE(N->BtnPrecedent->isEnabled());
  EXPECT_TRUE(N->BtnSuivant->isEnabled());
  EXPECT_TRUE(N->BtnDernier->isEnabled());

  int Changements = 0;
  N->SurChangement = [&](QObject* S) {
    EXPECT_EQ(S, N);
    ++Changements;
  };
  N->SetNombre(5);
  Relacher(N->BtnDernier);
  EXPECT_EQ(N->Position, 4);
  EXPECT_FALSE(N->BtnSuivant->isEnabled());
  EXPECT_TRUE(N->BtnPrecedent->isEnabled());
  Relacher(N->BtnPrecedent);
  EXPECT_EQ(N->Position, 3);
  Relacher(N->BtnSuivant);
  EXPECT_EQ(Changements, 3);
  // Already on the last item: "last" still tells the owner (the button is
  // disabled, so the move comes from code here).
  N->PanelNavMouseUp(N->BtnDernier, Qt::LeftButton, Qt::NoModifier, 0, 0);
  EXPECT_EQ(N->Position, 4);
  EXPECT_EQ(Changements, 4);

  // The same count keeps the position; another returns to the first item.
  N->SetNombre(5);
  EXPECT_EQ(N->Position, 4);
  N->SetNombre(6);
  EXPECT_EQ(N->Position, 0);
  // A position past the end is brought back to the last item.
  N->SetPosition(9);
  EXPECT_EQ(N->Position, 5);
  N->SetNombre(0);
  EXPECT_EQ(N->Position, 0);
  EXPECT_FALSE(N->isVisible());

  N->SetTitre(QStringLiteral("Tarif 2026"));
  EXPECT_EQ(N->LabelTitre->text(), QStringLiteral("Tarif 2026"));
}

TEST_F(Navigation, BarrePreteeParLaFicheCommune) {
  FermerPanelNavigation();  // none shown: nothing happens
  EXPECT_EQ(PanelNavigation(), nullptr);

  QWidget Hote;
  Hote.resize(800, 400);
  TFichePanelNavigation* F = AfficherPanelNavigation(&Hote);
  ASSERT_EQ(F, PanelNavigation());
  EXPECT_EQ(F->PanelPrincipal->parentWidget(), &Hote);
  Hote.show();
  EXPECT_EQ(F->PanelPrincipal->width(), 800);
  F->SetMarge(100);
  EXPECT_EQ(F->PanelNav->width(), 700);
  EXPECT_EQ(F->PanelNav->x(), 100);
  EXPECT_EQ(F->LabelTitre->width(), 700 - 216);

  F->SetNombre(3);
  EXPECT_TRUE(F->PanelPrincipal->isVisible());
  int Changements = 0;
  F->SurChangement = [&](QObject*) { ++Changements; };
  bool Permis = false;
  F->SurAvantDeplacement = [&](QObject*, Qt::MouseButton) { return Permis; };
  Relacher(F->BtnSuivant);
  EXPECT_EQ(F->Position, 0);
  EXPECT_EQ(Changements, 0);
  Permis = true;
  Relacher(F->BtnSuivant);
  EXPECT_EQ(F->Position, 1);
  EXPECT_EQ(Changements, 1);
  F->SetNombre(1);
  EXPECT_FALSE(F->PanelPrincipal->isVisible());

  // A second screen takes the bar: the first one's is freed.
  QWidget Autre;
  auto* Disposition = new QVBoxLayout(&Autre);
  auto* Corps = new QWidget(&Autre);
  Disposition->addWidget(Corps);
  TFichePanelNavigation* G = AfficherPanelNavigation(&Autre);
  EXPECT_EQ(Disposition->itemAt(0)->widget(), G->PanelPrincipal);
  FermerPanelNavigation();
  EXPECT_EQ(PanelNavigation(), nullptr);
  EXPECT_EQ(Disposition->count(), 1);

  // A host freed before the bar: closing afterwards is safe.
  auto H = std::make_unique<QWidget>();
  AfficherPanelNavigation(H.get());
  H.reset();
  FermerPanelNavigation();
  EXPECT_EQ(PanelNavigation(), nullptr);
}
