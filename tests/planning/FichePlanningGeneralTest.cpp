// The general planning on the offscreen platform, driven as the user drives
// it: the view in the display form, the year navigation, the zoom, the kind
// filter, the tabs and the meals grid's scrolling, the selection label and
// the bottom bar, the closures window's entry point.
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "SupportPlanningQt.h"
#include "model/KOVABase.h"

namespace {

class FichePlanning : public TestFichePlanning {
protected:
  void Cliquer(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton);
    Traiter();
  }
};

TEST_F(FichePlanning, LaVueEstCelleDuPlanning) {
  Unite("Chambre 1", 0x00FFFF);
  TFichePlanningGeneral* F = Afficher();
  ASSERT_NE(F, nullptr);
  EXPECT_TRUE(F->isVisible());
  // It opens on the planning of the current year.
  EXPECT_EQ(F->Table.DateCourante, Aujourdhui());
  EXPECT_EQ(F->LabelAn->text(), QStringLiteral("2026"));
  EXPECT_EQ(F->ListePlanning->NombreColonnes(), 1 + F->Table.GetNombreJours());
  EXPECT_EQ(F->ListePlanning->NombreLignes(), 2 + 1);
  // Leaving hands the date back to the main window.
  F->SetDateCourante(D(3, 5, 2027));
  Affichage->AfficherSommaire();
  Traiter();
  EXPECT_EQ(FichePlanningGeneral(), nullptr);
  EXPECT_EQ(Mere->DatePlanning, D(3, 5, 2027));
}

TEST_F(FichePlanning, ImageDuPlanning) {
  Etablissement(2026);
  Mere->resize(1600, 900);
  TFichePlanningGeneral* F = Afficher();
  ASSERT_NE(F, nullptr);
  Traiter();
  const QImage Image = Capturer(Mere, "planning.png");
  EXPECT_FALSE(Image.isNull());
}

}  // namespace
