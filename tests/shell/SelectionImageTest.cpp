// The image picker: the selection rectangle's geometry without a widget,
// then the picker driven with the mouse, its files and its filter.
#include <QFileDialog>
#include <QImageReader>
#include <QPushButton>

#include "SupportReglages.h"
#include "shell/CadreSelection.h"
#include "shell/SelectionImage.h"

namespace {

using P = TPoignee;

// One minimum serves for both width and height. With the ratio left at 0:0 the proportions are
// free.
TCadreSelection Cadre(int L, int H, int Min, int RL = 0, int RH = 0) {
  TCadreSelection C;
  C.Initialiser(L, H, Min, Min, RL, RH);
  return C;
}

// A drag of the grip under (X, Y) by (DX, DY).
void Tirer(TCadreSelection& C, int X, int Y, int DX, int DY) {
  C.Commencer(X, Y);
  C.Glisser(X + DX, Y + DY);
  C.Terminer();
}

// Droite() and Bas() are one past the last pixel, so they may equal L and H. An empty rectangle
// passes too.
bool Dedans(const TRectangle& R, int L, int H) {
  return R.Gauche >= 0 && R.Haut >= 0 && R.Droite() <= L && R.Bas() <= H && R.Largeur >= 0 && R.Hauteur >= 0;
}

class SelectionImage : public TestReglages {};

}  // namespace

TEST(CadreSelection, PlaceSelonLeRapport) {
  // With a ratio the sides are whole multiples of it. In 301 x 250 at 3:2, 301 / 3 gives 100
  // steps, so 300 x 200, and (250 - 200) / 2 = 25 rows are left above. In 300 x 101 the full width
  // would need 200 rows, so the height decides: 101 / 2 gives 50 steps, 150 x 100.
  const struct {
    int L, H, RL, RH;
    TRectangle Attendu;
  } Cas[] = {
      {300, 200, 0, 0, {0, 0, 300, 200}},
      // 3:2 across a wide picture: the widest, centred vertically.
      {301, 250, 3, 2, {0, 25, 300, 200}},
      // Too high across: the highest from the top left corner.
      {300, 101, 3, 2, {0, 0, 150, 100}},
      {100, 100, 1, 1, {0, 0, 100, 100}},
      {10, 10, 3, 2, {0, 2, 9, 6}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(testing::Message() << C.L << "x" << C.H << " " << C.RL << ":" << C.RH);
    EXPECT_EQ(Cadre(C.L, C.H, 0, C.RL, C.RH).Rect, C.Attendu);
  }
}

TEST(CadreSelection, LaPoigneeSousLaSouris) {
  TCadreSelection C = Cadre(300, 200, 30);
  // The rectangle covers columns 50 to 149 and rows 40 to 119. The points (54, 44) and (55, 45)
  // fix the grips at five pixels deep, counted inwards; columns 49 and 150 are already outside.
  C.Rect = {50, 40, 100, 80};
  const struct {
    int X, Y;
    P Poignee;
  } Cas[] = {{50, 40, P::HautGauche}, {54, 44, P::HautGauche},  {149, 40, P::HautDroite},  {149, 119, P::BasDroite},
             {50, 119, P::BasGauche}, {100, 42, P::Haut},       {100, 117, P::Bas},        {52, 80, P::Gauche},
             {147, 80, P::Droite},    {55, 45, P::Deplacement}, {100, 80, P::Deplacement}, {49, 80, P::Aucune},
             {150, 80, P::Aucune},    {100, 120, P::Aucune}};
  for (const auto& K : Cas) {
    SCOPED_TRACE(testing::Message() << K.X << "," << K.Y);
    EXPECT_EQ(C.PoigneeEn(K.X, K.Y), K.Poignee);
  }
}

TEST(CadreSelection, JamaisSousLeMinimumNiHorsDeLImage) {
  TCadreSelection C = Cadre(300, 200, 30);
  C.Rect = {50, 40, 100, 80};
  // The right edge pulled far to the left stops at the minimum width.
  Tirer(C, 149, 80, -500, 0);
  EXPECT_EQ(C.Rect, (TRectangle{50, 40, 30, 80}));
  // The top left corner pulled far down and right: 30 x 30.
  C.Rect = {50, 40, 100, 80};
  Tirer(C, 50, 40, 400, 400);
  // The opposite edges stay at 150 and 120, so the corner ends at 150 - 30 = 120 and 120 - 30 =
  // 90.
  EXPECT_EQ(C.Rect, (TRectangle{120, 90, 30, 30}));
  // The bottom right corner pulled out stops at the picture's edges.
  C.Rect = {50, 40, 100, 80};
  Tirer(C, 149, 119, 1000, 1000);
  EXPECT_EQ(C.Rect, (TRectangle{50, 40, 250, 160}));
  // The rectangle moved away stays inside, at its size.
  C.Rect = {50, 40, 100, 80};
  Tirer(C, 100, 80, -1000, 1000);
  EXPECT_EQ(C.Rect, (TRectangle{0, 120, 100, 80}));
  // Outside the rectangle nothing is taken.
  Tirer(C, 10, 10, 50, 50);
  EXPECT_EQ(C.Rect, (TRectangle{0, 120, 100, 80}));
}

TEST(CadreSelection, UnRapportFixeGardeSesMultiples) {
  // Every grip dragged by many amounts, from a 3:2 rectangle.
  const P Poignees[] = {P::Haut,      P::Droite,    P::Bas,        P::Gauche,     P::HautDroite,
                        P::BasDroite, P::BasGauche, P::HautGauche, P::Deplacement};
  for (P Poignee : Poignees) {
    for (int D = -250; D <= 250; D += 7) {
      TCadreSelection C = Cadre(301, 250, 30, 3, 2);
      C.Rect = {60, 50, 120, 80};
      // A reference: X and Y below are worked out from the start rectangle, while the expectations
      // after the drag read the new one.
      const TRectangle& R = C.Rect;
      const int X = Poignee == P::Gauche || Poignee == P::HautGauche || Poignee == P::BasGauche   ? R.Gauche
                    : Poignee == P::Droite || Poignee == P::HautDroite || Poignee == P::BasDroite ? R.Droite() - 1
                                                                                                  : R.Gauche + 60;
      const int Y = Poignee == P::Haut || Poignee == P::HautGauche || Poignee == P::HautDroite ? R.Haut
                    : Poignee == P::Bas || Poignee == P::BasGauche || Poignee == P::BasDroite  ? R.Bas() - 1
                                                                                               : R.Haut + 40;
      // Makes sure the point takes the grip meant; otherwise the drag would test another one and
      // could still pass.
      ASSERT_EQ(C.PoigneeEn(X, Y), Poignee);
      Tirer(C, X, Y, D, D / 2);
      SCOPED_TRACE(testing::Message() << int(Poignee) << " by " << D << ": " << R.Gauche << "," << R.Haut << " "
                                      << R.Largeur << "x" << R.Hauteur);
      EXPECT_EQ(R.Largeur % 3, 0);
      EXPECT_EQ(R.Hauteur % 2, 0);
      // Multiples alone are not enough: 30 x 40 divides evenly by 3 and 2, but 10 steps against 20
      // is no longer 3:2.
      EXPECT_EQ(R.Largeur / 3, R.Hauteur / 2);
      EXPECT_GE(R.Largeur, 30);
      EXPECT_GE(R.Hauteur, 30);
      EXPECT_TRUE(Dedans(R, 301, 250));
    }
  }
}

// The filter keeps an order of its own, whatever the order of the formats given. In these cases
// "png" is left out although it can be read, so "png" alone gives an empty filter, and "gif" and
// "ico" appear under "Tous" only.
TEST(FiltreImages, SeulementCeQueLesGreffonsLisent) {
  const struct {
    QList<QByteArray> Formats;
    QString Filtre;
  } Cas[] = {
      {{"bmp", "jpg", "jpeg", "png", "gif", "ico"},
       QStringLiteral("Tous (*.gif *.jpg *.jpeg *.bmp *.ico);;Fichier image JPEG (*.jpg);;Fichier image JPEG "
                      "(*.jpeg);;Bitmaps (*.bmp)")},
      {{"bmp", "png"}, QStringLiteral("Tous (*.bmp);;Bitmaps (*.bmp)")},
      {{"png"}, QString()},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Filtre.toStdString());
    EXPECT_EQ(FiltreImages(C.Formats), C.Filtre);
  }
  // This installation: never the Windows metafiles, which nothing here reads.
  EXPECT_FALSE(FiltreImages().contains(QStringLiteral("*.emf")));
  EXPECT_TRUE(FiltreImages().contains(QStringLiteral("Bitmaps (*.bmp)")));
}

TEST(LogoBMP, UneImageRevientTelleQuelle) {
  const QImage Image = ImageLogo(37, 23);
  const std::string Octets = ImageVersBMP(Image);
  ASSERT_GT(Octets.size(), 54u);
  EXPECT_EQ(Octets.substr(0, 2), "BM");
  // QImage equality also compares the pixel format, so the picture read back is brought to the
  // format of the source picture first.
  EXPECT_EQ(BMPVersImage(Octets).convertToFormat(QImage::Format_RGB32), Image);
  EXPECT_TRUE(BMPVersImage("pas une image").isNull());
  EXPECT_TRUE(ImageVersBMP(QImage()).empty());
}

TEST_F(SelectionImage, UneGrandeImageEstReduiteEtUnFichierIllisibleSignale) {
  QImage Logo;
  const QString Grande = QString::fromStdString(Dossier) + QStringLiteral("grande.jpg");
  const QString Abimee = QString::fromStdString(Dossier) + QStringLiteral("abimee.jpg");
  // JPEG support comes from a Qt plugin that may be absent. Without it the large picture is
  // skipped, but the damaged file must still be refused.
  const bool AvecJPEG = QImageReader::supportedImageFormats().contains("jpg");
  if (AvecJPEG) {
    ASSERT_TRUE(ImageLogo(1200, 1600).save(Grande));
  }
  // The JPEG start marker followed by plain text: the name and the first bytes fit, only the
  // decoding fails.
  EcrireTout(Abimee.toStdString(), "\xFF\xD8 pas la suite d'un JPEG");
  ScripterModaux({[&](QWidget* M) {
    auto* S = qobject_cast<TFicheSelectionImage*>(M);
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->OpenPictureDialog1->nameFilters().first().left(5), QStringLiteral("Tous "));
    EXPECT_FALSE(S->ChargerFichier(Abimee));
    EXPECT_TRUE(Messages.AMontre("Lecture de l'image impossible !"));
    EXPECT_TRUE(S->Image.isNull());
    if (AvecJPEG) {
      // Taller than wide: its height is the panel's, its width follows.
      ASSERT_TRUE(S->ChargerFichier(Grande));
      // 360 / 1600 = 0.225, and 1200 x 0.225 = 270.
      EXPECT_EQ(S->Image.size(), QSize(270, 360));
      EXPECT_EQ(S->Cadre.Rect, (TRectangle{0, 0, 270, 360}));
      EXPECT_TRUE(S->ShapeSelection->isVisible());
    }
    S->done(mrOK);
  }});
  EXPECT_TRUE(SelectionnerImage(Logo, 30, 30, 0, 0));
  if (AvecJPEG) {
    EXPECT_EQ(Logo.size(), QSize(270, 360));
  }
}

TEST_F(SelectionImage, SupprimerLImageOuAnnuler) {
  const QImage Depart = ImageLogo(120, 90);
  QImage Logo = Depart;
  // "Annuler" leaves the picture as it was.
  ScripterModaux({[](QWidget* M) { qobject_cast<QDialog*>(M)->reject(); }});
  EXPECT_FALSE(SelectionnerImage(Logo, 30, 30, 0, 0));
  EXPECT_EQ(Logo, Depart);
  // "Supprimer l'image" then "Valider": no picture.
  ScripterModaux({[](QWidget* M) {
    auto* S = qobject_cast<TFicheSelectionImage*>(M);
    EXPECT_EQ(S->Image.size(), QSize(120, 90));
    EXPECT_EQ(S->ImageSelectionnee, S->Image);
    // The button is looked up by its caption. Should the caption change, nothing is clicked and
    // the expectation on ShapeSelection fails.
    for (QPushButton* B : S->findChildren<QPushButton*>())
      if (B->text() == QStringLiteral("Supprimer l'image")) QTest::mouseClick(B, Qt::LeftButton);
    EXPECT_FALSE(S->ShapeSelection->isVisible());
    S->done(mrOK);
  }});
  // A removal is reported as true with a null picture, so true alone does not mean that there is a
  // picture.
  EXPECT_TRUE(SelectionnerImage(Logo, 30, 30, 0, 0));
  EXPECT_TRUE(Logo.isNull());
}

TEST_F(SelectionImage, AvecUnRapportLaSourisGardeLesProportions) {
  QImage Image = ImageLogo(300, 200);
  ScripterModaux({[](QWidget* M) {
    auto* S = qobject_cast<TFicheSelectionImage*>(M);
    EXPECT_EQ(S->Cadre.Rect, (TRectangle{0, 0, 300, 200}));
    QWidget* Cadre = S->ShapeSelection;
    // The right edge dragged 100 pixels to the left: 200 x 133 is not 3:2;
    // 198 x 132 is.
    QTest::mousePress(Cadre, Qt::LeftButton, {}, QPoint(299, 100));
    QTest::mouseMove(Cadre, QPoint(199, 100));
    QTest::mouseRelease(Cadre, Qt::LeftButton, {}, QPoint(199, 100));
    // The width counts in steps of 3: 200 / 3 gives 66, so 66 x 3 = 198 by 66 x 2 = 132.
    EXPECT_EQ(S->Cadre.Rect, (TRectangle{0, 0, 198, 132}));
    EXPECT_EQ(S->ImageSelectionnee.size(), QSize(198, 132));
    S->done(mrOK);
  }});
  EXPECT_TRUE(SelectionnerImage(Image, 30, 30, 3, 2));
  EXPECT_EQ(Image.size(), QSize(198, 132));
}
