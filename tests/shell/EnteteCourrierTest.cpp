/*
 * Checks how the letterhead panel places, fills and hides its labels and logo, by reading the
 * widgets back after a change. The fixture prepares a 260 by 195 panel and a letterhead E with its
 * text lines switched on. A test gives E to the panel once with SetEntete, then edits E in place
 * and calls Actualiser before it looks again. Montrees supplies the labels still shown, so the
 * layout checks can loop over those. The last test needs no panel and gives damaged font values
 * straight to VersQFont.
 */
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <memory>

#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/EnteteCourrier.h"
#include "shell/EnteteCourrier.h"
#include "support/qt/SupportQt.h"

namespace {

class EnteteCourrier : public TestQt {
protected:
  // The panel keeps the address of this object (Entete() returns &E), so it is declared before
  // Panel: members are destroyed in reverse order and the panel goes first.
  TypeEnteteCourrier E;
  std::unique_ptr<TEnteteCourrier> Panel;

  void SetUp() override {
    TestQt::SetUp();
    Panel = std::make_unique<TEnteteCourrier>();
    Panel->resize(260, 195);
    E.SetNomGerant(CP("Anne Dupré"));
    E.SetNom(CP("Les Tilleuls"));
    E.SetAdresse(CP("3 rue des Écoles"));
    E.SetCP("73000");
    E.SetVille(CP("Chambéry"));
    E.SetTel("04 79 00 00 00");
    E.SetMail("contact@tilleuls.fr");
    for (auto Avec :
         {&TypeEnteteCourrier::SetAvecNomGerant, &TypeEnteteCourrier::SetAvecNom, &TypeEnteteCourrier::SetAvecAdresse,
          &TypeEnteteCourrier::SetAvecTel, &TypeEnteteCourrier::SetAvecMail})
      (E.*Avec)(1);
  }

  // Changes E alone: call it before SetEntete, or follow it with Actualiser. A failed ASSERT in
  // here leaves this helper, not the test that called it.
  void AvecLogo() {
    QImage I(40, 30, QImage::Format_RGB32);
    I.fill(Qt::red);
    QBuffer B;
    B.open(QIODevice::WriteOnly);
    ASSERT_TRUE(I.save(&B, "BMP"));
    E.Logo = B.data().toStdString();
  }

  // Uses isHidden because the panel itself is not shown in these tests: isVisible would be false
  // for a label whatever the layout decided.
  std::vector<QLabel*> Montrees() const {
    std::vector<QLabel*> V;
    for (QLabel* L : {Panel->LabelNomGerant, Panel->LabelNom, Panel->LabelAdresse, Panel->LabelCPVille,
                      Panel->LabelSigneTel, Panel->LabelTel, Panel->LabelMail})
      if (!L->isHidden()) V.push_back(L);
    return V;
  }
};

}  // namespace

TEST_F(EnteteCourrier, LignesMontreesAvecLeursTextesEtPolices) {
  E.PoliceNom.Style = fsGras | fsItalique;
  E.PoliceNom.Taille = 14;
  // Pure blue would come out red if the red and blue bytes were swapped on the way to QColor.
  E.PoliceTel.Couleur = int32_t(RGBCouleur(0, 0, 255));
  Panel->SetEntete(&E);
  EXPECT_EQ(Montrees().size(), 7u);
  EXPECT_EQ(Panel->LabelNomGerant->text(), "Anne Dupré");
  EXPECT_EQ(Panel->LabelAdresse->text(), "3 rue des Écoles");
  EXPECT_EQ(Panel->LabelCPVille->text(), "73000 Chambéry");
  EXPECT_TRUE(Panel->LabelNom->font().bold());
  EXPECT_TRUE(Panel->LabelNom->font().italic());
  EXPECT_EQ(Panel->LabelNom->font().pointSize(), 14);
  EXPECT_EQ(Panel->LabelSigneTel->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_TRUE(Panel->ImageLogo->isHidden());

  // Lines one under the other, 4 pixels apart, in order.
  std::vector<QLabel*> Ordre = {Panel->LabelNomGerant, Panel->LabelNom, Panel->LabelAdresse,
                                Panel->LabelCPVille,   Panel->LabelTel, Panel->LabelMail};
  for (size_t I = 1; I < Ordre.size(); ++I) EXPECT_GT(Ordre[I]->y(), Ordre[I - 1]->y());
  EXPECT_EQ(Panel->LabelNom->y(), Panel->LabelNomGerant->y() + Panel->LabelNomGerant->height() + 4);
  // The phone sign goes with the phone line.
  EXPECT_EQ(Panel->LabelSigneTel->y(), Panel->LabelTel->y());
  EXPECT_EQ(Panel->LabelTel->x(), Panel->LabelSigneTel->x() + 16);

  // Hidden lines; postcode or town alone.
  E.SetAvecNomGerant(0);
  E.SetAvecTel(0);
  // An empty text hides its line although the line's switch is still at 1.
  E.SetAdresse("");
  E.SetVille("");
  Panel->Actualiser();
  EXPECT_TRUE(Panel->LabelNomGerant->isHidden());
  EXPECT_TRUE(Panel->LabelTel->isHidden());
  EXPECT_TRUE(Panel->LabelSigneTel->isHidden());
  EXPECT_TRUE(Panel->LabelAdresse->isHidden());
  EXPECT_EQ(Panel->LabelCPVille->text(), "73000");
  E.SetCP("");
  E.SetVille(CP("Chambéry"));
  Panel->Actualiser();
  EXPECT_EQ(Panel->LabelCPVille->text(), "Chambéry");

  // A null letterhead is ignored.
  Panel->SetEntete(nullptr);
  EXPECT_EQ(Panel->Entete(), &E);
}

TEST_F(EnteteCourrier, SansLogoLeBlocSuitLesAlignements) {
  // The two alignments number the centre differently: across, 0 is left, 1 right and 2 centred;
  // down, 0 is top and 1 centred.
  E.SetAlignement1(2);
  E.SetAlignement2(1);
  Panel->SetEntete(&E);
  int Gauche = 1000, Droite = 0, Haut = 1000, Bas = 0;
  for (QLabel* L : Montrees()) {
    Gauche = std::min(Gauche, L->x());
    Droite = std::max(Droite, L->x() + L->width());
    Haut = std::min(Haut, L->y());
    Bas = std::max(Bas, L->y() + L->height());
  }
  // Centred across and down (within a pixel or two of rounding).
  EXPECT_NEAR(Gauche, 260 - Droite, 2);
  // The free space below is 4 pixels more than above: the gap that follows the last line counts as
  // part of the centred block.
  EXPECT_NEAR(Haut, 195 - Bas - 4, 3);
  // Each centred line is centred in the panel.
  for (QLabel* L : {Panel->LabelNom, Panel->LabelMail}) EXPECT_NEAR(L->x() + L->width() / 2, 130, 2);

  E.SetAlignement1(0);
  E.SetAlignement2(0);
  Panel->Actualiser();
  EXPECT_EQ(Panel->LabelNomGerant->pos(), QPoint(4, 4));
  EXPECT_EQ(Panel->LabelMail->x(), 4);

  E.SetAlignement1(1);
  Panel->Actualiser();
  EXPECT_EQ(Panel->LabelMail->x() + Panel->LabelMail->width(), 256);
}

TEST_F(EnteteCourrier, LogoAuDessusCentreEtADroiteSansChevauchement) {
  AvecLogo();
  E.SetLargeurLogo(80);
  E.SetHauteurLogo(60);
  E.SetPositionLogo(1);
  E.SetAlignement3(2);
  Panel->SetEntete(&E);
  ASSERT_FALSE(Panel->ImageLogo->isHidden());
  EXPECT_EQ(Panel->ImageLogo->geometry(), QRect((260 - 80) / 2, 4, 80, 60));
  for (QLabel* L : Montrees()) EXPECT_GE(L->y(), 64);

  // To the right: no line runs under the logo, whatever its alignment.
  E.SetPositionLogo(2);
  E.SetLargeurLogo(120);
  E.SetAdresse(CP("Résidence du Grand Parc, bâtiment B"));
  for (uint8_t A : {0, 1, 2}) {
    E.SetAlignement1(A);
    Panel->Actualiser();
    const QRect Logo = Panel->ImageLogo->geometry();
    EXPECT_EQ(Logo.left(), 260 - 120 - 4);
    for (QLabel* L : Montrees()) {
      // The logo starts at 136, so with 4 pixels kept on both sides a line has 128 to itself. A
      // wider line cannot fit there whatever its place and is left out of the check.
      if (L->width() < Logo.left() - 8) {
        EXPECT_LE(L->x() + L->width(), Logo.left() - 4) << int(A);
      }
    }
  }

  // Below the text; left of the text.
  E.SetPositionLogo(3);
  Panel->Actualiser();
  EXPECT_EQ(Panel->ImageLogo->y(), 195 - 60 - 4);
  EXPECT_EQ(Panel->LabelNomGerant->y(), 4);
  E.SetPositionLogo(0);
  E.SetAlignement4(0);
  Panel->Actualiser();
  EXPECT_EQ(Panel->ImageLogo->pos(), QPoint(4, 4));
  for (QLabel* L : Montrees()) EXPECT_GE(L->x(), 124);

  // A logo that is not a picture shows nothing and the text takes the panel.
  E.Logo = "BMnot a picture";
  // The bytes start with the BMP signature "BM", so the first two letters are not enough to accept
  // a logo: the picture has to be decoded.
  Panel->Actualiser();
  EXPECT_TRUE(Panel->ImageLogo->isHidden());
}

TEST_F(EnteteCourrier, PoliceLueDUnFichierAbime) {
  TPolice P;
  // A size out of range is replaced, not brought to the nearest bound: -5 and 1000000 both give 8,
  // while 12 is kept.
  P.Taille = -5;
  EXPECT_EQ(VersQFont(P).pointSize(), 8);
  P.Taille = 1000000;
  EXPECT_EQ(VersQFont(P).pointSize(), 8);
  P.Taille = 12;
  P.Style = fsSouligne | fsBarre;
  EXPECT_EQ(VersQFont(P).pointSize(), 12);
  EXPECT_TRUE(VersQFont(P).underline());
  EXPECT_TRUE(VersQFont(P).strikeOut());
  EXPECT_FALSE(VersQFont(P).bold());
}
