/*
 * Prints a chart picture on a landscape page and checks where the picture, its texts and the
 * footer mark land. A chart is written as SVG at the size of the report's picture box, loaded into
 * the report and drawn on a recorder. Small hand-written SVG files then show which texts are taken
 * out of the picture to be printed as text, and which files are refused.
 */
#include <QFile>

#include "Commun.h"
#include "LibKOVA/core/Cp1252.h"
#include "reports/FicheStatistiqueGraphe.h"
#include "reports/Polices.h"
#include "reports/QRFacture.h"
#include "reports/QRGraphe.h"
#include "reports/Unites.h"

namespace {

class GrapheImprime : public TestRapports {
protected:
  QString Ecrire(const char* Nom, const QByteArray& Contenu) {
    const QString Chemin = QString::fromStdString(Dossier) + Nom;
    // The file is closed when F goes out of scope, so its content is on disk before the caller
    // loads the path.
    QFile F(Chemin);
    EXPECT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Contenu);
    return Chemin;
  }
};

}  // namespace

TEST_F(GrapheImprime, LaPageDuGraphiqueEstPaysageAvecLImageAuDessusDuPied) {
  TQRGraphe R;
  EXPECT_EQ(R.Orientation, QPageLayout::Landscape);
  EXPECT_EQ(R.BandePiedPage.Hauteur, 24);
  // The picture takes the usable height less the footer's 24 and a gap of 10, the 34 subtracted
  // again below.
  EXPECT_EQ(R.Image->Rect(), QRect(0, 0, R.Width(), R.HauteurUtile() - 24 - 10));
  EXPECT_EQ(R.Marque->Haut + R.Marque->Hauteur, 24);
  EXPECT_EQ(R.Marque->Caption, "KOVA_CG");
  EXPECT_EQ(R.Marque->Alignment, taRightJustify);

  // A chart written at the picture's size, loaded and drawn.
  auto Fiche = CreerFicheGraphe(ggHisto);
  TTableGraphe T;
  // Points are given in cents: 123456 is labelled 1234,56.
  T.EnCentimes = true;
  T.SerieLibellee.AjouterPoint("janvier2024", 45292, 123456);
  Fiche->SetTitre(CP("Dépenses TTC du : 01/01/2024 au 31/01/2024"));
  Fiche->Remplir(T);
  const QString Chemin = QString::fromStdString(Dossier) + "GrapheTemp.svg";
  ASSERT_TRUE(Fiche->EnregistrerSvg(Chemin, R.Image->Rect().size()));
  ASSERT_TRUE(R.ChargerImage(Chemin));
  ASSERT_TRUE(QFile::remove(Chemin));  // the picture is kept in memory
  // Printing twice shows that drawing does not use up the loaded picture or add a page.
  for (int Fois = 0; Fois < 2; ++Fois) {
    SCOPED_TRACE(Fois);
    auto D = Enregistrer(R);
    EXPECT_EQ(D->Pages, 1);
    const QRectF Boite(MMVersPixels(10), MMVersPixels(10), R.Width(), R.HauteurUtile() - 34);
    for (const char* Texte : {"Dépenses TTC du : 01/01/2024 au 31/01/2024", "janvier2024:1234,56"}) {
      const TOperation* O = D->TexteEgal(QString::fromUtf8(Texte));
      ASSERT_NE(O, nullptr) << Texte;
      EXPECT_TRUE(Boite.contains(O->Point)) << Texte;
    }
    // The mark at the right of the footer, below the picture.
    const TOperation* Marque = D->TexteEgal("KOVA_CG");
    ASSERT_NE(Marque, nullptr);
    EXPECT_GT(Marque->Point.y(), Boite.bottom() + 10);
    // The mark's start plus its measured width must reach the right margin, which is what
    // right-justified means once drawn.
    EXPECT_NEAR(Marque->Point.x() + LargeurTexte(R.Marque->Font, "KOVA_CG"), MMVersPixels(10) + R.Width(), 1.5);
  }
}

TEST_F(GrapheImprime, LesTextesDeLImageSontImprimesCommeTextes) {
  // The text inherits its colour, family, size and transform from the group and sets its own
  // weight, so the values read back must combine both elements.
  const QByteArray Groupe =
      "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' viewBox='0 0 200 100'>"
      "<g fill='#ff0000' transform='matrix(1,0,0,1,10,20)' font-family='Liberation Serif' font-size='16'>"
      "<rect x='0' y='0' width='5' height='5'/>"
      "<text x='1' y='2' font-weight='700'>Haut &amp; bas</text></g></svg>";
  // A rotated group is still a valid picture, but its text stays in the drawing and the list of
  // texts is empty.
  const QByteArray Tourne =
      "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' viewBox='0 0 200 100'>"
      "<g transform='rotate(45)'><text x='1' y='2'>Tourne</text></g></svg>";
  const struct {
    const char* Cas;
    QByteArray Contenu;
    bool Charge;
    int Textes;  // taken out of the picture
  } Cas[] = {{"the writer's groups", Groupe, true, 1},
             {"another transform: the picture drawn whole", Tourne, true, 0},
             {"not a picture", "GIF89a", false, 0},
             {"not even XML", "<svg", false, 0}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Cas);
    TQRGraphe R;
    EXPECT_EQ(R.ChargerImage(Ecrire("image.svg", C.Contenu)), C.Charge);
    // A refused file leaves the picture empty, in step with the false returned.
    EXPECT_EQ(R.Image->Vide(), !C.Charge);
    EXPECT_EQ(int(R.Image->Textes().size()), C.Textes);
  }
  TQRGraphe R;
  EXPECT_FALSE(R.ChargerImage(QString::fromStdString(Dossier) + "absente.svg"));

  ASSERT_TRUE(R.ChargerImage(Ecrire("image.svg", Groupe)));
  const TQRImageSvg::TTexte& T = R.Image->Textes()[0];
  EXPECT_EQ(T.Chaine, "Haut & bas");
  EXPECT_EQ(T.Matrice, QTransform::fromTranslate(10, 20));
  EXPECT_EQ(T.Position, QPointF(1, 2));
  EXPECT_EQ(T.Police.family(), "Liberation Serif");
  // The 16 pixels of the font size are 12 points at 96 pixels to the inch (16 * 72 / 96).
  EXPECT_DOUBLE_EQ(T.Police.pointSizeF(), 12);
  EXPECT_EQ(T.Police.weight(), QFont::Bold);
  EXPECT_EQ(T.Couleur, QColor(255, 0, 0));
  // Drawn where the picture's point falls once stretched to the box.
  auto D = Enregistrer(R);
  const TOperation* O = D->TexteEgal("Haut & bas");
  ASSERT_NE(O, nullptr);
  const QRectF Boite = QRectF(R.Image->Rect()).translated(MMVersPixels(10), MMVersPixels(10));
  // The group's shift of 10, 20 plus the text's 1, 2 gives 11, 22 in a picture of 200 by 100, then
  // each axis is stretched by its own ratio.
  EXPECT_NEAR(O->Point.x(), Boite.left() + 11 * Boite.width() / 200, 0.5);
  EXPECT_NEAR(O->Point.y(), Boite.top() + 22 * Boite.height() / 100, 0.5);
  EXPECT_EQ(O->Crayon.color(), QColor(255, 0, 0));
}

TEST_F(GrapheImprime, LaMarqueSeFaitDansLePiedDePageDUnRapport) {
  TQRRapport R;
  R.BandePiedPage.Hauteur = 40;
  TQRCopyRight* M = TQRCopyRight::Creer(R);
  EXPECT_EQ(M->Bande, &R.BandePiedPage);
  // The mark sits on the bottom of the band, so its top depends on the band height set before
  // Creer.
  EXPECT_EQ(M->Haut, 40 - M->Hauteur);
  EXPECT_TRUE(M->AlignToBand);
  EXPECT_EQ(M->Alignment, taRightJustify);
  EXPECT_EQ(M->Font.pointSize(), 6);
}
