#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "LibKOVA/controls/Boutons.h"
#include "support/qt/SupportQt.h"

namespace {

class Boutons : public TestQt {};

// A picture of two halves: red on the left, blue on the right.
QPixmap DeuxMoities(int L = 20, int H = 20) {
  QImage I(2 * L, H, QImage::Format_ARGB32);
  QPainter G(&I);
  G.fillRect(0, 0, L, H, Qt::red);
  G.fillRect(L, 0, L, H, Qt::blue);
  // The bottom-left pixel gives the transparent colour of an opaque picture.
  G.fillRect(0, H - 1, 1, 1, Qt::white);
  G.end();
  return QPixmap::fromImage(I);
}

TCouleur Pixel(const QImage& I, int X, int Y) { return DepuisQColor(I.pixelColor(X, Y)); }

}  // namespace

TEST_F(Boutons, GraphiqueRefuseLesValeursHorsLimites) {
  TBtnGraphique B;
  B.SetNumGlyph(3);
  EXPECT_EQ(B.NumGlyph(), 1);
  B.SetNumGlyph(2);
  B.SetNumGlyph(0);
  EXPECT_EQ(B.NumGlyph(), 2);
  B.SetLgBord(-1);
  EXPECT_EQ(B.LgBord(), 1);
  B.SetLgBord(0);
  EXPECT_EQ(B.LgBord(), 0);
  // Defaults.
  TBtnGraphique D;
  EXPECT_EQ(D.Forme(), fmRectangle);
  EXPECT_EQ(D.LgAngle(), 15);
  EXPECT_EQ(D.HtAngle(), 15);
  EXPECT_EQ(D.clBord(), RGBCouleur(128, 128, 128));
  EXPECT_EQ(D.clBordHG(), clWhite);
  EXPECT_EQ(D.clBordBD(), clBlack);
  EXPECT_TRUE(D.font().bold() && D.font().italic());
  EXPECT_EQ(D.font().pointSize(), 12);
  EXPECT_FALSE(D.Timer()->isActive());
  EXPECT_EQ(D.Timer()->interval(), 1000);
}

TEST_F(Boutons, GraphiqueBorduresSelonForme) {
  TBtnGraphique B;
  B.resize(40, 30);
  B.SetColor(clWhite);
  B.SetLgBord(0);

  // A rectangle without bevel still shows its two 1-pixel frames.
  QImage I = Rendu(B);
  EXPECT_EQ(Pixel(I, 0, 15), clGray);
  EXPECT_EQ(Pixel(I, 1, 15), clGray);
  EXPECT_EQ(Pixel(I, 2, 15), clWhite);
  EXPECT_EQ(Pixel(I, 20, 0), clGray);

  // A rounded button without bevel has no border at all.
  B.SetForme(fmRoundRec);
  I = Rendu(B);
  // Within the button's region every pixel is the face colour.
  for (int Y = 0; Y < 30; ++Y) {
    for (int X = 0; X < 40; ++X) {
      if (B.mask().contains(QPoint(X, Y))) {
        ASSERT_EQ(Pixel(I, X, Y), clWhite) << X << "," << Y;
      }
    }
  }
  EXPECT_FALSE(B.mask().contains(QPoint(0, 0)));  // the corner is cut

  // Bevel of 2: light top-left, dark bottom-right; inverted while pressed.
  TBtnGraphique C;
  C.resize(40, 30);
  C.SetColor(clWhite);
  C.SetLgBord(2);
  C.SetclBordHG(clYellow);
  C.SetclBordBD(clBlue);
  C.show();
  I = Rendu(C);
  EXPECT_EQ(Pixel(I, 1, 15), clYellow);
  EXPECT_EQ(Pixel(I, 38, 15), clBlue);
  EXPECT_EQ(Pixel(I, 3, 15), clGray);
  QTest::mousePress(&C, Qt::LeftButton, {}, QPoint(20, 15));
  EXPECT_EQ(C.Etat(), 2);
  I = Rendu(C);
  EXPECT_EQ(Pixel(I, 1, 15), clBlue);
  EXPECT_EQ(Pixel(I, 38, 15), clYellow);
  QTest::mouseRelease(&C, Qt::LeftButton, {}, QPoint(20, 15));
  EXPECT_EQ(C.Etat(), 0);

  // Flat: the border shows only under the mouse.
  C.SetFlat(true);
  I = Rendu(C);
  EXPECT_EQ(Pixel(I, 0, 15), clWhite);
  C.Survole = true;
  I = Rendu(C);
  EXPECT_EQ(Pixel(I, 0, 15), clGray);
}

TEST_F(Boutons, GraphiqueDeuxMoitiesEtClignotement) {
  TBtnGraphique B;
  B.resize(24, 24);
  B.SetLgBord(0);
  B.SetFlat(true);
  B.SetNumGlyph(2);
  B.SetGlyph(DeuxMoities());
  EXPECT_EQ(Pixel(Rendu(B), 10, 10), clRed);

  B.SetClignotement(true);
  EXPECT_TRUE(B.Timer()->isActive());
  EXPECT_TRUE(B.PhaseClignotement);
  EXPECT_EQ(Pixel(Rendu(B), 10, 10), clBlue);  // the second image at once
  const bool Phase = B.PhaseClignotement;
  EXPECT_TRUE(QTest::qWaitFor([&] { return B.PhaseClignotement != Phase; }, 2500));
  EXPECT_EQ(Pixel(Rendu(B), 10, 10), clRed);

  B.SetClignotement(false);
  EXPECT_FALSE(B.Timer()->isActive());
  EXPECT_EQ(Pixel(Rendu(B), 10, 10), clRed);

  // Down shows the right half.
  B.SetDown(true);
  EXPECT_EQ(Pixel(Rendu(B), 10, 10), clBlue);
  B.SetDown(false);

  // A disabled button does not start blinking; it shows the right half.
  B.setEnabled(false);
  B.SetClignotement(true);
  EXPECT_FALSE(B.Clignotement);
  EXPECT_FALSE(B.Timer()->isActive());
  EXPECT_EQ(Pixel(Rendu(B), 10, 10), clBlue);
}

TEST_F(Boutons, GraphiqueDesactiveRaye) {
  TBtnGraphique B;
  B.resize(30, 30);
  B.SetColor(clWhite);
  B.setEnabled(false);
  const QImage I = Rendu(B);
  EXPECT_EQ(Pixel(I, 6, 10), clSilver);
  EXPECT_EQ(Pixel(I, 7, 10), clWhite);
  EXPECT_EQ(Pixel(I, 9, 10), clSilver);
}

// A rounded button draws one border at any size: from each edge inward one
// band of border pixels, then the face, with no second outline and no gap
// at the corners; disabled, its stripes stay inside that border.
TEST_F(Boutons, GraphiqueArrondiUneSeuleBordureATouteTaille) {
  const QSize Tailles[] = {{24, 24}, {37, 21}, {60, 24}, {110, 24}, {200, 30}};
  const TCouleur Marine = RGBCouleur(0, 0, 128);
  for (const QSize& T : Tailles) {
    for (int Bord : {1, 2}) {
      SCOPED_TRACE(testing::Message() << T.width() << "x" << T.height() << ", bevel " << Bord);
      TBtnGraphique B;
      B.resize(T);
      B.SetForme(fmRoundRec);
      B.SetLgAngle(8);
      B.SetHtAngle(8);
      B.SetColor(clWhite);
      B.SetLgBord(Bord);
      // One colour for the border, enabled or not: its pixels are told from
      // the face and from the silver stripes.
      B.SetclBord(Marine);
      B.SetclBordHG(Marine);
      B.SetclBordBD(Marine);
      B.show();
      const QImage Actif = Rendu(B);
      B.setEnabled(false);
      const QImage Inactif = Rendu(B);
      const QRgb Blanc = qRgb(255, 255, 255), Argent = qRgb(192, 192, 192);
      // The runs of border pixels met from one edge to the middle, along a
      // row or a column of the button's region.
      const auto Bandes = [&](const QImage& I, QPoint P, QPoint Pas, int N) {
        int Nombre = 0;
        bool DansBande = false;
        for (int i = 0; i < N; ++i, P += Pas) {
          if (!B.mask().contains(P)) continue;
          const QRgb C = I.pixel(P) | 0xFF000000;
          const bool Face = C == Blanc || C == Argent;
          if (!Face && !DansBande) ++Nombre;
          DansBande = !Face;
        }
        return Nombre;
      };
      const int W = T.width(), H = T.height();
      for (const QImage* I : {&Actif, &Inactif}) {
        for (int Y = 0; Y < H; ++Y) {
          ASSERT_LE(Bandes(*I, {0, Y}, {1, 0}, W / 2), 1) << "row " << Y;
          ASSERT_LE(Bandes(*I, {W - 1, Y}, {-1, 0}, W / 2), 1) << "row " << Y;
        }
        for (int X = 0; X < W; ++X) {
          ASSERT_LE(Bandes(*I, {X, 0}, {0, 1}, H / 2), 1) << "column " << X;
          ASSERT_LE(Bandes(*I, {X, H - 1}, {0, -1}, H / 2), 1) << "column " << X;
        }
      }
      // The stripes of the disabled button only where the enabled one
      // shows its face (the faintest edge of a smoothed corner aside).
      int Rayures = 0;
      for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
          if ((Inactif.pixel(X, Y) | 0xFF000000) == Argent) {
            ++Rayures;
            ASSERT_GE(qGray(Actif.pixel(X, Y)), 232) << X << "," << Y;
          }
      EXPECT_GT(Rayures, H);
    }
  }
}

// A disabled button still shows its caption, greyed: over its stripes with
// one picture, over its second half with two.
TEST_F(Boutons, GraphiqueDesactiveGardeSaLegendeGrisee) {
  for (int NumGlyph : {1, 2}) {
    SCOPED_TRACE(NumGlyph);
    TBtnGraphique B;
    B.resize(110, 24);
    B.SetForme(fmRoundRec);
    B.SetLgAngle(8);
    B.SetHtAngle(8);
    B.SetColor(clWhite);
    if (NumGlyph == 2) {
      // Two light halves, yellow and white.
      QImage I(220, 24, QImage::Format_ARGB32);
      I.fill(Qt::white);
      QPainter G(&I);
      G.fillRect(0, 0, 110, 24, Qt::yellow);
      G.end();
      B.SetNumGlyph(2);
      B.SetGlyph(QPixmap::fromImage(I));
    }
    B.SetLegende("Supprimer");
    B.SetHAlignTexte(taCenter);
    B.SetVAlignTexte(tlCenter);
    B.show();
    // The caption's pixels: those of the label's place that differ from the
    // same button drawn without caption.
    const auto Encre = [&](bool Actif) {
      B.setEnabled(Actif);
      B.SetLegende("Supprimer");
      const QImage Avec = Rendu(B);
      const QRect Place = B.Label()->geometry();
      B.SetLegende("");
      const QImage Sans = Rendu(B);
      std::vector<QColor> Points;
      for (int Y = Place.top(); Y <= Place.bottom(); ++Y)
        for (int X = Place.left(); X <= Place.right(); ++X)
          if (Avec.pixel(X, Y) != Sans.pixel(X, Y)) Points.push_back(Avec.pixelColor(X, Y));
      return Points;
    };
    const std::vector<QColor> Actif = Encre(true);
    const std::vector<QColor> Inactif = Encre(false);
    ASSERT_GT(Actif.size(), 40u);
    EXPECT_GT(Inactif.size(), Actif.size() / 2) << "the caption vanished";
    // Greyed: the darkest ink of the disabled caption is mid-grey, not the
    // enabled caption's black, nor the face colour.
    const auto PlusSombre = [](const std::vector<QColor>& Points) {
      int M = 255;
      for (const QColor& C : Points) M = std::min(M, qGray(C.rgb()));
      return M;
    };
    EXPECT_LT(PlusSombre(Actif), 40);
    EXPECT_GT(PlusSombre(Inactif), 90);
    EXPECT_LT(PlusSombre(Inactif), 170);
  }
}

TEST_F(Boutons, GraphiqueLegendeClicEtPlacement) {
  TBtnGraphique B;
  B.resize(120, 40);
  B.SetLegende("Alerte");
  B.show();
  ASSERT_TRUE(B.Label()->isVisible());
  EXPECT_EQ(B.Label()->pos(), QPoint(5, 5));

  QSignalSpy Clics(&B, &TBtnGraphique::clicked);
  QObject* Emetteur = nullptr;
  B.OnClick = [&](QObject* Sender) { Emetteur = Sender; };
  // A click on the caption clicks the button.
  const QPoint SurLegende = B.Label()->geometry().center();
  QTest::mouseClick(&B, Qt::LeftButton, {}, SurLegende);
  EXPECT_EQ(Clics.count(), 1);
  EXPECT_EQ(Emetteur, &B);
  QWidget* Cible = B.childAt(SurLegende);
  EXPECT_TRUE(Cible == nullptr || Cible == &B);  // the label lets the mouse through

  // A right click does nothing; a release outside does not click.
  QTest::mouseClick(&B, Qt::RightButton, {}, QPoint(50, 20));
  QTest::mousePress(&B, Qt::LeftButton, {}, QPoint(50, 20));
  QTest::mouseRelease(&B, Qt::LeftButton, {}, QPoint(500, 20));
  EXPECT_EQ(Clics.count(), 1);
  // Nor does a disabled button.
  B.setEnabled(false);
  EXPECT_FALSE(B.Enabled());
  QTest::mouseClick(&B, Qt::LeftButton, {}, QPoint(50, 20));
  EXPECT_EQ(Clics.count(), 1);
  B.setEnabled(true);

  B.SetHAlignTexte(taRightJustify);
  B.SetVAlignTexte(tlBottom);
  EXPECT_EQ(B.Label()->x(), 120 - 5 - B.Label()->width());
  EXPECT_EQ(B.Label()->y(), 40 - 5 - B.Label()->height());
  B.SetHAlignTexte(taCenter);
  B.SetVAlignTexte(tlCenter);
  EXPECT_EQ(B.Label()->x(), (120 - 5 - B.Label()->width()) / 2);
  EXPECT_EQ(B.Label()->y(), (40 - 5 - B.Label()->height()) / 2);

  B.SetLegende("");
  EXPECT_FALSE(B.Label()->isVisible());
}

TEST_F(Boutons, SpeedButtonGroupe) {
  QWidget Parent;
  TKOVASpeedButton A(&Parent), B(&Parent), C(&Parent);
  EXPECT_EQ(A.size(), QSize(23, 22));
  EXPECT_EQ(A.focusPolicy(), Qt::NoFocus);
  for (auto* S : {&A, &B, &C}) S->SetGroupIndex(1);
  A.move(0, 0);
  B.move(30, 0);
  C.move(60, 0);
  Parent.show();

  QSignalSpy ClicsB(&B, &QAbstractButton::clicked);
  QTest::mouseClick(&A, Qt::LeftButton);
  EXPECT_TRUE(A.Down());
  QTest::mouseClick(&B, Qt::LeftButton);
  EXPECT_TRUE(B.Down());
  EXPECT_FALSE(A.Down());
  EXPECT_EQ(ClicsB.count(), 1);
  // Without AllowAllUp a down button stays down when clicked.
  QTest::mouseClick(&B, Qt::LeftButton);
  EXPECT_TRUE(B.Down());
  EXPECT_EQ(ClicsB.count(), 2);
  // AllowAllUp is shared by the group.
  C.SetAllowAllUp(true);
  EXPECT_TRUE(B.AllowAllUp());
  QTest::mouseClick(&B, Qt::LeftButton);
  EXPECT_FALSE(B.Down());
  // SetDown works like a click for the group.
  C.SetDown(true);
  A.SetDown(true);
  EXPECT_FALSE(C.Down());
  EXPECT_TRUE(A.Down());
  // A button of no group never stays down.
  TKOVASpeedButton Seul(&Parent);
  Seul.SetDown(true);
  EXPECT_FALSE(Seul.Down());
  // Another parent, another group.
  QWidget Autre;
  TKOVASpeedButton D(&Autre);
  D.SetGroupIndex(1);
  D.SetDown(true);
  EXPECT_TRUE(A.Down());
}

TEST_F(Boutons, SpeedButtonEvenementsEtAction) {
  QWidget Parent;
  TKOVASpeedButton S(&Parent);
  Parent.show();
  int Haut = 0, Bas = 0;
  S.OnMouseDown = [&](QWidget* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    EXPECT_EQ(Sender, &S);
    EXPECT_EQ(QPoint(X, Y), QPoint(4, 5));
    ++Bas;
  };
  S.OnMouseUp = [&](QWidget*, Qt::MouseButton B, Qt::KeyboardModifiers, int, int) {
    EXPECT_EQ(B, Qt::LeftButton);
    ++Haut;
  };
  QTest::mouseClick(&S, Qt::LeftButton, {}, QPoint(4, 5));
  EXPECT_EQ(Bas, 1);
  EXPECT_EQ(Haut, 1);

  QAction Action("&Trier");
  Action.setCheckable(true);
  Action.setProperty("GroupIndex", 3);
  int Declenchements = 0;
  QObject::connect(&Action, &QAction::triggered, [&] { ++Declenchements; });
  S.SetAction(&Action);
  EXPECT_EQ(S.text(), "&Trier");
  EXPECT_EQ(S.GroupIndex(), 3);
  Action.setChecked(true);
  EXPECT_TRUE(S.Down());
  Action.setEnabled(false);
  EXPECT_FALSE(S.isEnabled());
  Action.setEnabled(true);
  S.click();
  EXPECT_EQ(Declenchements, 1);
}

TEST_F(Boutons, BitBtnFermeSaFenetreAvecSonResultat) {
  QDialog D;
  TKOVABitBtn Valider(&D), Annuler(&D);
  Valider.setText("Valider");
  Valider.ModalResult = 1;
  Annuler.setText("Annuler");
  Annuler.ModalResult = 2;
  Annuler.SetCancel(true);
  EXPECT_EQ(TKOVABitBtn::BoutonAnnulation(&D), &Annuler);
  QTimer::singleShot(0, &Valider, [&] { QTest::mouseClick(&Valider, Qt::LeftButton); });
  EXPECT_EQ(D.exec(), 1);
  QTimer::singleShot(0, &Annuler, [&] { QTest::mouseClick(&Annuler, Qt::LeftButton); });
  EXPECT_EQ(D.exec(), 2);
  // A button without result leaves the window open.
  TKOVABitBtn Neutre(&D);
  QSignalSpy Clics(&Neutre, &QAbstractButton::clicked);
  D.show();
  QTest::mouseClick(&Neutre, Qt::LeftButton);
  EXPECT_EQ(Clics.count(), 1);
  EXPECT_TRUE(D.isVisible());
}

TEST_F(Boutons, GlyphesEtatsEtDisposition) {
  // Two images: the second one is the disabled one; down takes the first.
  TKOVAGlyphList Deux(DeuxMoities(), 2);
  EXPECT_EQ(Deux.Largeur(), 20);
  EXPECT_EQ(Pixel(Deux.Image(bsUp).toImage(), 5, 5), clRed);
  EXPECT_EQ(Pixel(Deux.Image(bsDisabled).toImage(), 5, 5), clBlue);
  EXPECT_EQ(Pixel(Deux.Image(bsDown).toImage(), 5, 5), clRed);

  // One picture without alpha: transparent where it has its bottom-left
  // colour; the disabled image is made from it.
  QPixmap Une(10, 10);
  Une.fill(Qt::green);
  {
    QPainter P(&Une);
    P.fillRect(3, 3, 4, 4, Qt::black);
  }
  TKOVAGlyphList L(Une, 1);
  const QImage Haut = L.Image(bsUp).toImage();
  EXPECT_EQ(Haut.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(Pixel(Haut, 4, 4), clBlack);
  const QImage Grise = L.Image(bsDisabled).toImage();
  EXPECT_EQ(Grise.pixelColor(0, 0).alpha(), 0);
  EXPECT_GT(Grise.pixelColor(4, 4).alpha(), 0);
  EXPECT_NE(Pixel(Grise, 4, 4), clBlack);

  // Buttons of one picture share its images.
  TKOVAGlyphCache::Instance().Vider();
  TKOVAButtonGlyph G1, G2;
  G1.SetGlyph(Une);
  G2.SetGlyph(Une);
  (void)G1.Image(bsUp);
  (void)G2.Image(bsUp);
  EXPECT_EQ(TKOVAGlyphCache::Instance().Nombre(), 1);
  EXPECT_FALSE(G1.SetNumGlyphs(5));
  EXPECT_EQ(G1.NumGlyphs(), 1);

  // Layout: picture left of the caption, the pair centred (Margin -1).
  QRect RI, RT;
  G1.Disposer(QRect(0, 0, 100, 20), QSize(30, 10), blGlyphLeft, -1, 4, RI, RT);
  EXPECT_EQ(RI, QRect(28, 5, 10, 10));
  EXPECT_EQ(RT, QRect(42, 5, 30, 10));
  G1.Disposer(QRect(0, 0, 100, 40), QSize(30, 10), blGlyphTop, 2, 4, RI, RT);
  EXPECT_EQ(RI.topLeft(), QPoint(45, 2));
  EXPECT_EQ(RT.topLeft(), QPoint(35, 16));
  G1.Disposer(QRect(0, 0, 100, 20), QSize(30, 10), blGlyphRight, 5, 4, RI, RT);
  EXPECT_EQ(RI.left(), 85);
  EXPECT_EQ(RT.left(), 51);
}
