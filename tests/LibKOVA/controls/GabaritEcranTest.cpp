/*
 * Renders the outline control and reads its pixels, then checks the sorting of window sizes into
 * classes, the conversion of millimetres to pixels and the filling of an hour list. The outline
 * tests go through Contour, which lends the control a grey parent so that untouched pixels can be
 * told from drawn ones. ClasseEcran leaves its results in TypeEcran and the TaillePolice
 * variables, so they are read right after each call.
 */
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include "LibKOVA/controls/ComboHeures.h"
#include "LibKOVA/controls/Ecran.h"
#include "LibKOVA/controls/Gabarit.h"
#include "support/qt/SupportQt.h"

namespace {

class Gabarit : public TestQt {};
class Ecran : public TestQt {};

// The outline drawn over a grey parent.
QImage Contour(TGabarit& G) {
  QWidget Parent;
  Parent.resize(G.width() + 20, G.height() + 20);
  Parent.setAutoFillBackground(true);
  QPalette P = Parent.palette();
  P.setColor(QPalette::Window, Qt::gray);
  Parent.setPalette(P);
  G.setParent(&Parent);
  G.move(10, 10);
  // setParent hides a widget, so it must be shown again before rendering.
  G.show();
  QImage I = Rendu(Parent);
  // Parent would delete its children at the end of this scope, and G belongs to the caller.
  G.setParent(nullptr);
  return I.copy(10, 10, G.width(), G.height());
}

}  // namespace

TEST_F(Gabarit, DeuxContoursDecalesEtInterieurTransparent) {
  TGabarit G;
  EXPECT_EQ(G.size(), QSize(50, 50));
  EXPECT_EQ(G.Couleur(), clBlack);
  EXPECT_EQ(G.Epaisseur(), 0);
  EXPECT_EQ(G.Style(), bsLowered);
  EXPECT_TRUE(G.testAttribute(Qt::WA_TransparentForMouseEvents));

  // Thickness 0 or 1: two 1-pixel outlines one pixel apart.
  G.SetCouleur(clLime);
  QImage I = Contour(G);
  for (int Epaisseur : {0, 1}) {
    G.SetEpaisseur(Epaisseur);
    I = Contour(G);
    EXPECT_EQ(I.pixelColor(0, 25), QColor(Qt::green));
    EXPECT_EQ(I.pixelColor(1, 25), QColor(Qt::green));
    EXPECT_EQ(I.pixelColor(2, 25), QColor(Qt::gray));
    EXPECT_EQ(I.pixelColor(49, 25), QColor(Qt::green));
    EXPECT_EQ(I.pixelColor(48, 25), QColor(Qt::green));
    EXPECT_EQ(I.pixelColor(25, 0), QColor(Qt::green));
    EXPECT_EQ(I.pixelColor(25, 49), QColor(Qt::green));
    EXPECT_EQ(I.pixelColor(25, 25), QColor(Qt::gray));
  }

  // Thickness 6: one thick frame, the inside still shows what lies under.
  G.SetEpaisseur(6);
  I = Contour(G);
  // Only the four outer columns are checked; (10, 10) below must already be grey, which bounds the
  // frame's width at the corner.
  for (int X = 0; X < 4; ++X) EXPECT_EQ(I.pixelColor(X, 25), QColor(Qt::green)) << X;
  EXPECT_EQ(I.pixelColor(25, 25), QColor(Qt::gray));
  EXPECT_EQ(I.pixelColor(10, 10), QColor(Qt::gray));

  // The style is kept and repaints the same picture.
  G.SetStyle(bsRaised);
  EXPECT_EQ(G.Style(), bsRaised);
  EXPECT_EQ(Contour(G), I);
}

TEST_F(Ecran, ClasseSelonLaTailleDeLaFenetre) {
  // The sizes sit on the limits: 800 wide gives class 0 and 801 class 1, while at 1280 wide the
  // height decides between 3, 4 and 5.
  const struct {
    int L, H, Classe, Petite, Grande, Moyenne;
  } Cas[] = {
      {640, 480, 0, 8, 20, 16},    {800, 2000, 0, 8, 20, 16},  {801, 600, 1, 10, 24, 20},   {1024, 768, 1, 10, 24, 20},
      {1025, 768, 2, 10, 24, 20},  {1152, 864, 2, 10, 24, 20}, {1280, 768, 3, 10, 24, 20},  {1280, 960, 4, 10, 24, 20},
      {1280, 1024, 5, 10, 24, 20}, {1281, 400, 6, 10, 24, 20}, {1920, 1080, 6, 10, 24, 20},
  };
  for (const auto& C : Cas) {
    ClasseEcran(C.L, C.H);
    EXPECT_EQ(TypeEcran, C.Classe) << C.L << "x" << C.H;
    EXPECT_EQ(TaillePolicePetite, C.Petite);
    EXPECT_EQ(TaillePoliceGrande, C.Grande);
    EXPECT_EQ(TaillePoliceMoyenne, C.Moyenne);
  }
  QWidget Fenetre;
  Fenetre.resize(1024, 700);
  ClasseEcran(Fenetre);
  EXPECT_EQ(TypeEcran, 1);
}

TEST_F(Ecran, MillimetresVersPixels) {
  // 25.4 mm is one inch, hence the screen's dots per inch.
  EXPECT_DOUBLE_EQ(double(MillimetresVersPixelsEcran(25.4L)), QGuiApplication::primaryScreen()->logicalDotsPerInch());
  EXPECT_DOUBLE_EQ(double(MillimetresVersPixelsEcran(0)), 0.0);

  // A device of 2.5 pixels per millimetre across and 4 down.
  QImage Page(1000, 1200, QImage::Format_RGB32);
  Page.setDotsPerMeterX(2500);
  Page.setDotsPerMeterY(4000);
  // 1000 pixels at 2500 per metre make 400 mm; the values below rest on this, as 210 * 1000 / 400
  // = 525.
  ASSERT_EQ(Page.widthMM(), 400);
  ASSERT_EQ(Page.heightMM(), 300);
  EXPECT_EQ(MillimetresVersPixelsHorizontal(Page, 210), 525);
  EXPECT_EQ(MillimetresVersPixelsHorizontal(Page, 1), 2);  // 2.5: half to even
  EXPECT_EQ(MillimetresVersPixelsHorizontal(Page, 3), 8);  // 7.5: half to even
  EXPECT_EQ(MillimetresVersPixelsHorizontal(Page, 1.1L), 3);
  EXPECT_EQ(MillimetresVersPixelsVertical(Page, 297), 1188);
  // 0.125 and 0.375 are exact in binary, so times 4 they give true ties.
  EXPECT_EQ(MillimetresVersPixelsVertical(Page, 0.125L), 0);  // 0.5
  EXPECT_EQ(MillimetresVersPixelsVertical(Page, 0.375L), 2);  // 1.5
}

TEST(ComboHeures, RemplitLesLibelles) {
  AssurerApplicationQt();
  QComboBox C;
  C.addItem("ancien");
  // With true the bounds count half hours: 47 is 23 hours and one half, "23h30".
  RemplirComboHeures(&C, 0, 47, true);
  ASSERT_EQ(C.count(), 48);
  EXPECT_EQ(C.itemText(0), "0h00");
  EXPECT_EQ(C.itemText(1), "0h30");
  EXPECT_EQ(C.itemText(19), "9h30");
  EXPECT_EQ(C.itemText(28), "14h00");
  EXPECT_EQ(C.itemText(47), "23h30");
  // With false the bounds are whole hours, both included.
  RemplirComboHeures(&C, 7, 9, false);
  ASSERT_EQ(C.count(), 3);
  EXPECT_EQ(C.itemText(0), "7h00");
  EXPECT_EQ(C.itemText(2), "9h00");
  // An end before the start still empties the list.
  RemplirComboHeures(&C, 5, 4, false);
  EXPECT_EQ(C.count(), 0);
  RemplirComboHeures(nullptr, 0, 3, true);
}
