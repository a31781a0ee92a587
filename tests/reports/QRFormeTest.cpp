/*
 * Prints shapes on a recording device and compares the recorded operations with the expected
 * geometry. A helper draws one shape of a given kind in a box and hands back the recorder, from
 * which the lines, rectangles, ellipses and paths are picked out. The cases cover the figure of
 * each kind, the hatching step at two resolutions, a shape inside a report band, the rounded
 * corners, and the screen drawing, which differs from the printed one at the bottom and right
 * edges.
 */
#include <QPainter>
#include <cmath>

#include "Commun.h"
#include "reports/QRForme.h"
#include "reports/QRRapport.h"

namespace {

class Formes : public TestRapports {};

// The operations of one shape printed in a box, on a recorder of that
// resolution with the report's scale.
std::unique_ptr<TPeripheriqueEnregistreur> Imprimer(uint8_t Genre, QRect Boite, int Dpi = 96, double Arrondi = 0) {
  // The recorder is on the heap because the painter below still refers to it when the function
  // returns; it lives on in the returned pointer while the painter is destroyed.
  auto D = std::make_unique<TPeripheriqueEnregistreur>(QSizeF(210, 297), Dpi);
  TQRShape S(nullptr);
  S.Shape = Genre;
  S.SetBounds(Boite.left(), Boite.top(), Boite.width(), Boite.height());
  S.RoundFactor = Arrondi;
  QPainter P(D.get());
  // Boxes are given in report pixels, 96 to the inch. At 300 dpi the factor is 3.125, so a box 96
  // wide covers 300 device pixels.
  P.scale(Dpi / 96.0, Dpi / 96.0);
  S.Print(P, Boite);
  return D;
}

std::vector<QLineF> Lignes(const TPeripheriqueEnregistreur& D) {
  std::vector<QLineF> R;
  for (const TOperation* O : D.DeGenre(TOperation::Ligne)) R.push_back(O->Segment);
  return R;
}

// The direction a line was drawn in does not matter: the two ends may be swapped.
bool MemeSegment(QLineF A, QLineF B) {
  return (A.p1() == B.p1() && A.p2() == B.p2()) || (A.p1() == B.p2() && A.p2() == B.p1());
}

}  // namespace

TEST_F(Formes, ChaqueGenreTraceSaFigure) {
  const QRect B(10, 20, 100, 40);  // left 10, top 20, right 110, bottom 60
  // The expected number of operations of each type, then the exact lines in drawing order. Kinds
  // 16 and 255 stand for unknown values and must draw nothing.
  const struct {
    uint8_t Genre;
    int Rectangles, Ellipses, Chemins;
    std::vector<QLineF> Segments;  // exactly these lines, unless hatched
    bool Hachure;
  } Cas[] = {
      {qrsRectangle, 1, 0, 0, {}, false},
      {qrsCircle, 0, 1, 0, {}, false},
      {qrsVertLine, 0, 0, 0, {QLineF(60, 20, 60, 60)}, false},
      {qrsHorLine, 0, 0, 0, {QLineF(10, 40, 110, 40)}, false},
      {qrsTopAndBottom, 0, 0, 0, {QLineF(10, 20, 110, 20), QLineF(10, 60, 110, 60)}, false},
      {qrsLeft, 0, 0, 0, {QLineF(10, 20, 10, 60)}, false},
      {qrsRight, 0, 0, 0, {QLineF(110, 20, 110, 60)}, false},
      {qrsTop, 0, 0, 0, {QLineF(10, 20, 110, 20)}, false},
      {qrsBottom, 0, 0, 0, {QLineF(10, 60, 110, 60)}, false},
      {qrsReservation, 1, 0, 0, {}, true},
      {qrsFermeture, 0, 0, 0, {}, true},
      {qrsIndispo, 0, 0, 0, {}, true},
      {qrsRightAndLeft, 0, 0, 0, {QLineF(10, 20, 10, 60), QLineF(110, 20, 110, 60)}, false},
      {qrsRoundRect, 0, 0, 1, {}, false},
      {qrsLeftDiagonal, 0, 0, 0, {QLineF(110, 20, 10, 60)}, false},
      {qrsRightDiagonal, 0, 0, 0, {QLineF(10, 20, 110, 60)}, false},
      {16, 0, 0, 0, {}, false},
      {255, 0, 0, 0, {}, false},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(int(C.Genre));
    // The corner factor is passed for each kind, though the rounded rectangle is the one expected
    // to give a path.
    auto D = Imprimer(C.Genre, B, 96, 0.1);
    const auto Rect = D->DeGenre(TOperation::Rectangle);
    ASSERT_EQ(int(Rect.size()), C.Rectangles);
    if (C.Rectangles) {
      EXPECT_EQ(Rect[0]->Rect, QRectF(B));
    }
    const auto Ell = D->DeGenre(TOperation::Ellipse);
    ASSERT_EQ(int(Ell.size()), C.Ellipses);
    if (C.Ellipses) {
      EXPECT_EQ(Ell[0]->Rect, QRectF(B));
    }
    const auto Che = D->DeGenre(TOperation::Chemin);
    ASSERT_EQ(int(Che.size()), C.Chemins);
    if (C.Chemins) {
      EXPECT_EQ(Che[0]->Rect, QRectF(B));
    }
    const auto L = Lignes(*D);
    if (C.Hachure) {
      // Hatching inside the box shrunk by 2, 2 pixels thick, in the pen's colour.
      ASSERT_FALSE(L.empty());
      for (const TOperation* O : D->DeGenre(TOperation::Ligne)) {
        EXPECT_EQ(O->Crayon.width(), 2);
        EXPECT_EQ(O->Crayon.color(), QColor(Qt::black));
        const QRectF Dans = QRectF(B).adjusted(2, 2, -2, -2);
        // Half a pixel of tolerance on each side, for ends rounded to the device's pixels.
        EXPECT_TRUE(Dans.adjusted(-0.5, -0.5, 0.5, 0.5).contains(O->Segment.p1()));
        EXPECT_TRUE(Dans.adjusted(-0.5, -0.5, 0.5, 0.5).contains(O->Segment.p2()));
      }
    } else {
      ASSERT_EQ(L.size(), C.Segments.size());
      for (size_t i = 0; i < L.size(); ++i) EXPECT_TRUE(MemeSegment(L[i], C.Segments[i])) << i;
    }
  }
}

TEST_F(Formes, LesHachuresOntLeurPasEnPixelsDuPeripherique) {
  const QRect B(0, 0, 96, 48);
  const struct {
    uint8_t Genre;
    int Pas;
  } Cas[] = {{qrsReservation, 10}, {qrsFermeture, 3}, {qrsIndispo, 3}};
  for (const auto& C : Cas)
    for (int Dpi : {96, 300}) {
      SCOPED_TRACE(testing::Message() << int(C.Genre) << " " << Dpi);
      auto D = Imprimer(C.Genre, B, Dpi);
      const auto L = Lignes(*D);
      ASSERT_GT(L.size(), 2u);
      // Lines x - y = k * Pas of the device, one for each step across.
      for (const QLineF& S : L) {
        // x - y stays constant along a line at 45 degrees; a gap of up to 1 allows for rounded
        // ends.
        EXPECT_NEAR(S.x1() - S.y1(), S.x2() - S.y2(), 1.0);
        const int Decalage = int(std::lround(S.x1() - S.y1()));
        // The % operator keeps the sign of a negative offset, so the step is added before a second
        // modulo: for -7 and a step of 3, -1 becomes 2, not a multiple.
        EXPECT_EQ(((Decalage % C.Pas) + C.Pas) % C.Pas, 0) << Decalage;
      }
      // The box shrunk by 2 pixels of the device.
      const double Largeur = B.width() * Dpi / 96.0 - 4, Hauteur = B.height() * Dpi / 96.0 - 4;
      // At 96 dpi the box gives 92 + 44 = 136, so about 13.6 lines at a step of 10. At 300 dpi it
      // gives 296 + 146 = 442, so about 44.2: the step does not grow with the resolution.
      EXPECT_NEAR(double(L.size()), (Largeur + Hauteur) / C.Pas, 2.0);
    }
}

TEST_F(Formes, UnBordDuHautDUneBandeEstUneSeuleLigneEnHautDeLaBande) {
  TQRRapport R;
  R.BandeDetail.Hauteur = 18;
  TQRShape* S = R.BandeDetail.Creer<TQRShape>();
  S->Shape = qrsTop;
  S->SetBounds(0, 0, 200, 18);
  int Rangs = 0;
  R.SurAvantImpression = [&] { Rangs = 0; };
  // True on the first call and false on the next, so the detail band prints once; the counter
  // restarts at each before-print.
  R.SurBesoinDonnees = [&](bool& Suite) { Suite = Rangs++ < 1; };
  R.BandePiedPage.Enabled = false;
  auto D = Enregistrer(R);
  const auto L = Lignes(*D);
  ASSERT_EQ(L.size(), 1u);
  // The detail band starts below the title band, which takes its height even with nothing in it.
  const double X0 = R.MargeGauche(), Y0 = R.MargeHaut() + R.BandeTitre.Hauteur;
  EXPECT_EQ(L[0], QLineF(X0, Y0, X0 + 200, Y0));
}

TEST_F(Formes, UnRectangleArrondiA01Sur260ADesCoinsDe26) {
  // The product is truncated, not rounded: 259 * 0.1 is 25.9 and gives 25.
  EXPECT_EQ(TailleCoin(260, 0.1), 26);
  EXPECT_EQ(TailleCoin(259, 0.1), 25);
  EXPECT_EQ(TailleCoin(100, 0.01), 1);
  auto D = Imprimer(qrsRoundRect, QRect(0, 0, 260, 191), 96, 0.1);
  const auto C = D->DeGenre(TOperation::Chemin);
  ASSERT_EQ(C.size(), 1u);
  // Corners of 26 (the corner ellipse's width and height): the point 5, 5
  // lies inside the curve of radius 13, outside one of radius 26; 2, 2
  // lies outside.
  EXPECT_TRUE(C[0]->Trace.contains(QPointF(5, 5)));
  EXPECT_FALSE(C[0]->Trace.contains(QPointF(2, 2)));
  EXPECT_TRUE(C[0]->Trace.contains(QPointF(255, 186)));
  EXPECT_FALSE(C[0]->Trace.contains(QPointF(258, 189)));
}

TEST_F(Formes, AEcranLesBordsDuBasEtDeDroiteRestentDansLaZone) {
  const struct {
    uint8_t Genre;
    std::vector<QLineF> Segments;
  } Cas[] = {
      {qrsTopAndBottom, {QLineF(0, 0, 50, 0), QLineF(0, 19, 50, 19)}},
      {qrsBottom, {QLineF(0, 19, 50, 19)}},
      {qrsRightAndLeft, {QLineF(0, 0, 0, 20), QLineF(49, 0, 49, 20)}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(int(C.Genre));
    TPeripheriqueEnregistreur D;
    TQRShape S(nullptr);
    S.Shape = C.Genre;
    S.SetBounds(30, 40, 50, 20);
    {
      // The block ends the painter before the recorded lines are read.
      QPainter P(&D);
      S.Paint(P);
    }
    const auto L = Lignes(D);
    ASSERT_EQ(L.size(), C.Segments.size());
    for (size_t i = 0; i < L.size(); ++i) EXPECT_TRUE(MemeSegment(L[i], C.Segments[i])) << i;
  }
}
