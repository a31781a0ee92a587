#include <QImage>
#include <QPainter>

#include "LibKOVA/controls/Dessin.h"
#include "support/qt/SupportQt.h"

namespace {

class Dessin : public TestQt {};

QImage Toile(int L, int H, QColor Fond = Qt::white) {
  QImage I(L, H, QImage::Format_RGB32);
  I.fill(Fond);
  return I;
}

TCouleur Pixel(const QImage& I, int X, int Y) { return DepuisQColor(I.pixelColor(X, Y)); }

}  // namespace

TEST_F(Dessin, RGBVersHLSEtRetour) {
  const struct {
    TCouleur C;
    int Teinte, Luminance, Saturation;
  } Cas[] = {
      {clWhite, 160, 240, 0},
      {clBlack, 160, 0, 0},
      {clSilver, 160, 181, 0},
      {clGray, 160, 120, 0},
      {clRed, 0, 120, 240},
      {clLime, 80, 120, 240},
      {clBlue, 160, 120, 240},
      {clYellow, 40, 120, 240},
      {clAqua, 120, 120, 240},
      {clFuchsia, 200, 120, 240},
      {clNavy, 160, 60, 240},
      {clMaroon, 0, 60, 240},
      {RGBCouleur(0, 128, 255), 140, 120, 240},
  };
  for (const auto& C : Cas) {
    const TCouleurHLS H = RGBVersHLS(C.C);
    EXPECT_EQ(H.Teinte, C.Teinte) << std::hex << C.C;
    EXPECT_EQ(H.Luminance, C.Luminance) << std::hex << C.C;
    EXPECT_EQ(H.Saturation, C.Saturation) << std::hex << C.C;
  }
  // The pure and the grey colours come back exactly.
  for (TCouleur C : {clWhite, clBlack, clRed, clLime, clBlue, clYellow, clAqua, clFuchsia})
    EXPECT_EQ(HLSVersRGB(RGBVersHLS(C)), C) << std::hex << C;
  // Any colour comes back within the rounding of the 0..240 scale.
  for (int R = 0; R < 256; R += 17)
    for (int G = 0; G < 256; G += 51)
      for (int B = 0; B < 256; B += 85) {
        const TCouleur C = RGBCouleur(R, G, B), D = HLSVersRGB(RGBVersHLS(C));
        EXPECT_NEAR(RougeDe(D), R, 4);
        EXPECT_NEAR(VertDe(D), G, 4);
        EXPECT_NEAR(BleuDe(D), B, 4);
      }
  // Values beyond the scale stay in their byte.
  const TCouleur Hors = HLSVersRGB(TCouleurHLS{0, 400, 240});
  EXPECT_EQ(Hors & 0xFF000000u, 0u);
}

TEST_F(Dessin, TeinteVersValeurParTranche) {
  EXPECT_EQ(TeinteVersValeur(0, 240, 0), 0);
  EXPECT_EQ(TeinteVersValeur(0, 240, 20), 120);
  EXPECT_EQ(TeinteVersValeur(0, 240, 100), 240);
  EXPECT_EQ(TeinteVersValeur(0, 240, 140), 120);
  EXPECT_EQ(TeinteVersValeur(0, 240, 200), 0);
  EXPECT_EQ(TeinteVersValeur(0, 240, -220), 120);  // wrapped into 0..240
  EXPECT_EQ(TeinteVersValeur(0, 240, 260), 120);
}

TEST_F(Dessin, CouleurTexteContraste) {
  const struct {
    TCouleur Fond, Texte;
  } Cas[] = {
      {clBlack, clYellow},   {clNavy, clYellow},
      {clWhite, clBlack},    {clYellow, clBlack},
      {clRed, clBlack},    // luminance 120, hue 0
      {clBlue, clYellow},  // luminance 120, hue 160
      {clAqua, clBlack},   // hue 120 is not above 120
      {clFuchsia, clYellow}, {RGBCouleur(90, 90, 90), clYellow},
      {clSilver, clBlack},
  };
  for (const auto& C : Cas) EXPECT_EQ(CouleurTexteContraste(C.Fond), C.Texte) << std::hex << C.Fond;
  // System colours are resolved first.
  EXPECT_EQ(CouleurTexteContraste(clWindow), CouleurTexteContraste(CouleurVersRGB(clWindow)));
}

TEST_F(Dessin, CouleursVersQt) {
  EXPECT_EQ(VersQColor(RGBCouleur(1, 2, 3)), QColor(1, 2, 3));
  EXPECT_EQ(VersQColor(0x00FF8040u), QColor(0x40, 0x80, 0xFF));
  EXPECT_FALSE(VersQColor(clNone).isValid());
  EXPECT_EQ(DepuisQColor(QColor(0x40, 0x80, 0xFF)), 0x00FF8040u);
  EXPECT_EQ(CouleurVersRGB(clBtnFace) & 0xFF000000u, 0u);
}

TEST_F(Dessin, TracerLigneGardeLeStyloEtSansCouleurPrendCeluiDuCanevas) {
  QImage I = Toile(20, 20);
  QPainter P(&I);
  P.setPen(QPen(QColor(0, 128, 0), 3));
  P.setBrush(Qt::red);
  TracerLigne(P, QPoint(2, 10), QPoint(17, 10), clBlue, 1);
  EXPECT_EQ(P.pen().color(), QColor(0, 128, 0));
  EXPECT_EQ(P.pen().width(), 3);
  EXPECT_EQ(P.brush().style(), Qt::NoBrush);
  TracerLigne(P, QPoint(5, 2), QPoint(5, 6), clNone, 1);
  LigneHorizontale(P, 15, 2, 10, clRed, 1);
  LigneVerticale(P, 18, 2, 10, clRed, 1);
  P.end();
  EXPECT_EQ(Pixel(I, 10, 10), clBlue);
  EXPECT_EQ(Pixel(I, 5, 4), RGBCouleur(0, 128, 0));
  EXPECT_EQ(Pixel(I, 6, 15), clRed);
  EXPECT_EQ(Pixel(I, 18, 6), clRed);
}

TEST_F(Dessin, TriangleEtRemplissage) {
  QImage I = Toile(21, 21);
  QPainter P(&I);
  DessinerTriangle(P, QRect(0, 0, 21, 11), clRed, true);
  DessinerTriangle(P, QRect(0, 11, 21, 10), clBlue, false);
  P.end();
  EXPECT_EQ(Pixel(I, 10, 0), clBlack);  // apex at the middle of the top edge
  EXPECT_EQ(Pixel(I, 10, 7), clRed);    // filled
  EXPECT_EQ(Pixel(I, 1, 2), clWhite);   // outside
  EXPECT_EQ(Pixel(I, 10, 13), clBlue);
  EXPECT_EQ(Pixel(I, 10, 20), clBlack);  // apex at the middle of the bottom edge

  QImage J = Toile(10, 10);
  QPainter Q(&J);
  RemplirRectangle(Q, QRect(2, 2, 5, 5), clRed);
  Q.end();
  EXPECT_EQ(Pixel(J, 2, 4), clWhite);  // leftmost column left out
  EXPECT_EQ(Pixel(J, 4, 2), clWhite);  // top row left out
  EXPECT_EQ(Pixel(J, 3, 3), clRed);
  EXPECT_EQ(Pixel(J, 6, 6), clRed);
  EXPECT_EQ(Pixel(J, 7, 7), clWhite);
}

// The lines of the hatching are anchored on the device: a pixel is painted
// exactly where x - y is a multiple of the spacing, so that two rectangles
// side by side join without a break.
TEST_F(Dessin, HachuresContinuesEntreRectangles) {
  for (int Pas : {3, 5, 10}) {
    QImage I = Toile(60, 40);
    QPainter P(&I);
    HachurerZone(P, clRed, QRect(5, 7, 23, 30), Pas, 1);
    HachurerZone(P, clRed, QRect(28, 7, 27, 30), Pas, 1);
    P.end();
    for (int Y = 0; Y < 40; ++Y)
      for (int X = 0; X < 60; ++X) {
        const bool Dedans = X >= 5 && X < 55 && Y >= 7 && Y < 37;
        const bool SurLigne = ((X - Y) % Pas + Pas) % Pas == 0;
        ASSERT_EQ(Pixel(I, X, Y) == clRed, Dedans && SurLigne) << "pas " << Pas << " en " << X << "," << Y;
      }
  }
}

TEST_F(Dessin, HachurerRectangleRetrecitDeDeuxPixels) {
  QImage I = Toile(30, 30);
  QPainter P(&I);
  P.setBrush(Qt::green);
  HachurerRectangle(P, clBlue, QRect(0, 0, 30, 30), 4, 1);
  EXPECT_EQ(P.brush().style(), Qt::NoBrush);
  P.end();
  int Dehors = 0, Dedans = 0;
  for (int Y = 0; Y < 30; ++Y)
    for (int X = 0; X < 30; ++X) {
      const bool Peint = Pixel(I, X, Y) == clBlue;
      if (X < 2 || Y < 2 || X >= 28 || Y >= 28)
        Dehors += Peint;
      else
        Dedans += Peint;
    }
  EXPECT_EQ(Dehors, 0);
  EXPECT_GT(Dedans, 100);
  // Nothing to do for an empty rectangle or a spacing of 0.
  QImage J = Toile(10, 10);
  QPainter Q(&J);
  HachurerZone(Q, clBlue, QRect(0, 0, 10, 10), 0, 1);
  HachurerRectangle(Q, clBlue, QRect(0, 0, 3, 3), 2, 1);
  Q.end();
  EXPECT_EQ(J, Toile(10, 10));
}

TEST_F(Dessin, DegradeLuminance) {
  // Navy toward white: the luminance rises from the left edge to the right.
  QImage I = Toile(200, 10, Qt::black);
  QPainter P(&I);
  DegradeLuminance(P, QRect(10, 2, 180, 6), clNavy, clWhite);
  P.end();
  EXPECT_EQ(Pixel(I, 10, 4), clNavy);
  EXPECT_EQ(Pixel(I, 9, 4), clBlack);  // within the rectangle only
  EXPECT_EQ(Pixel(I, 190, 4), clBlack);
  EXPECT_EQ(Pixel(I, 50, 1), clBlack);
  int Avant = -1;
  for (int X = 10; X < 190; ++X) {
    const int L = RGBVersHLS(Pixel(I, X, 4)).Luminance;
    EXPECT_GE(L, Avant);
    Avant = L;
  }
  EXPECT_GE(Avant, 235);

  // Two equal colours: from silver toward that colour.
  QImage J = Toile(100, 4);
  QPainter Q(&J);
  DegradeLuminance(Q, QRect(0, 0, 100, 4), clNavy, clNavy);
  Q.end();
  EXPECT_EQ(RGBVersHLS(Pixel(J, 0, 0)).Luminance, RGBVersHLS(clSilver).Luminance);
  EXPECT_LT(RGBVersHLS(Pixel(J, 99, 0)).Luminance, RGBVersHLS(Pixel(J, 0, 0)).Luminance);

  // Narrower than the number of steps: each pixel takes several steps.
  QImage K = Toile(10, 1);
  QPainter R(&K);
  DegradeLuminance(R, QRect(0, 0, 10, 1), clBlack, clWhite);
  R.end();
  EXPECT_EQ(RGBVersHLS(Pixel(K, 0, 0)).Luminance, 0);
  EXPECT_GE(RGBVersHLS(Pixel(K, 9, 0)).Luminance, 200);

  // An empty width paints nothing.
  QImage V = Toile(5, 5);
  QPainter S(&V);
  DegradeLuminance(S, QRect(0, 0, 0, 5), clNavy, clWhite);
  S.end();
  EXPECT_EQ(V, Toile(5, 5));
}

TEST_F(Dessin, CentrerImageNeQuittePasLaCellule) {
  struct {
    QRect cellule;
    QSize taille;
    QRect attendu;
  } cas[] = {
      {QRect(10, 20, 60, 18), QSize(16, 16), QRect(32, 21, 16, 16)},
      {QRect(0, 0, 15, 15), QSize(4, 4), QRect(5, 5, 4, 4)},        // 5.5 rounds toward zero
      {QRect(10, 20, 8, 8), QSize(16, 16), QRect(10, 20, 16, 16)},  // larger than the cell
  };
  for (const auto& c : cas) EXPECT_EQ(CentrerImage(c.cellule, c.taille), c.attendu);
  QRect r;
  CentrerImage(QRect(0, 0, 20, 20), QPixmap(10, 10), r);
  EXPECT_EQ(r, QRect(5, 5, 10, 10));
}
