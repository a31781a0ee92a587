// The "Entête" page of the parameters: what it lets the user choose, and the
// house's name and logo going from the dialog to the printed letterhead and
// through a restart.
#include <QCheckBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "LibKOVA/core/Messages.h"
#include "SupportReglages.h"
#include "model/ListeBase.h"
#include "reports/QREntete.h"
#include "reports/QRFacture.h"
#include "reports/QRSortie.h"
#include "shell/EnteteCourrier.h"
#include "shell/EtatEntete.h"
#include "shell/FicheParametres.h"
#include "shell/ParametreEntete.h"

namespace {

// These tests follow the letterhead's settings at three depths. CalculerEtatEntete is called alone
// on hand-made letterheads; the page's controls are clicked and the settings read back through
// Entete(); and one name and logo go through the picker, the printed report and a reload of the
// configuration. The dialogs are modal, so what will be done in a window is queued before the call
// or click that opens it. The queued action must also close its window, or that call would not
// return.
class ParametreEntete : public TestReglages {
protected:
  // The dialog on its Entête page, Action run in it, then closed.
  void OuvrirEntete(std::function<void(TFicheParametres*)> Action) {
    ScripterModaux({ModalDe<TFicheParametres>(std::move(Action))});
    // 31 keeps all four tabs and 2 is the Entête page's number, at index 1 among them.
    AfficherParametres(31, 2);
  }
  // M must be the parameters dialog with its Entête page on show, since the cast and the page
  // pointer are followed directly.
  static TFicheParametreEntete& Page(QWidget* M) { return *qobject_cast<TFicheParametres*>(M)->FicheEntete; }
};

// A push button of a window by its caption (the program's buttons are
// push buttons).
QPushButton* BoutonNomme(QWidget* Fenetre, const QString& Texte) {
  for (QPushButton* B : Fenetre->findChildren<QPushButton*>())
    if (B->text() == Texte) return B;
  // ASSERT cannot be used in a function that returns a value, so the failure is recorded and the
  // caller gets null.
  ADD_FAILURE() << "no button " << Texte.toStdString();
  return nullptr;
}

QString TextePDF(const QString& Chemin) {
  QProcess P;
  P.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Chemin, QStringLiteral("-")});
  // A tool that does not start, takes over 30 seconds or fails gives an empty text, in which the
  // caller's search for the name fails the test.
  if (!P.waitForFinished(30000) || P.exitCode() != 0) return QString();
  return QString::fromUtf8(P.readAllStandardOutput());
}

}  // namespace

TEST(EtatEntete, CeQuiPeutEtreChoisiSelonLEntete) {
  struct TCas {
    const char* Nom;
    std::function<void(TypeEnteteCourrier&)> Preparer;
    std::function<void(const TEtatEntete&, const TypeEnteteCourrier&)> Verifier;
  };
  const TCas Cas[] = {
      {"sans logo: 80 x 80, ni tailles ni positions",
       [](TypeEnteteCourrier& E) {
         // Sizes asked for without a logo are not kept: 150 x 40 must read 80 x 80 once the state
         // is worked out.
         E.SetLargeurLogo(150);
         E.SetHauteurLogo(40);
         E.SetPositionLogo(0);
       },
       [](const TEtatEntete& S, const TypeEnteteCourrier& E) {
         EXPECT_EQ(E.LargeurLogo, 80);
         EXPECT_EQ(E.HauteurLogo, 80);
         EXPECT_EQ(S.Largeur, 80);
         EXPECT_FALSE(S.TaillesActives);
         EXPECT_FALSE(S.PositionsActives);
         // Position 0 was set, yet -1 is expected: no position is shown as ticked while there is
         // no logo.
         EXPECT_EQ(S.PositionCochee, -1);
         EXPECT_FALSE(S.LogoHActif);
         EXPECT_FALSE(S.LogoVActif);
         EXPECT_FALSE(S.TexteVActif);
       }},
      {"logo au-dessus: seul l'alignement horizontal du logo",
       [](TypeEnteteCourrier& E) {
         // Only the presence of a logo counts here; what its pixels hold does not matter.
         E.Logo = ImageVersBMP(QImage(10, 10, QImage::Format_RGB32));
         E.SetPositionLogo(1);
       },
       [](const TEtatEntete& S, const TypeEnteteCourrier&) {
         EXPECT_TRUE(S.PositionsActives);
         EXPECT_EQ(S.PositionCochee, 1);
         EXPECT_TRUE(S.LogoHActif);
         EXPECT_FALSE(S.LogoVActif);
         EXPECT_FALSE(S.TexteVActif);
       }},
      {"logo en dessous",
       [](TypeEnteteCourrier& E) {
         E.Logo = ImageVersBMP(QImage(10, 10, QImage::Format_RGB32));
         E.SetPositionLogo(3);
       },
       [](const TEtatEntete& S, const TypeEnteteCourrier&) {
         EXPECT_TRUE(S.LogoHActif);
         EXPECT_FALSE(S.LogoVActif);
       }},
      {"logo à droite: les alignements verticaux",
       [](TypeEnteteCourrier& E) {
         E.Logo = ImageVersBMP(QImage(10, 10, QImage::Format_RGB32));
         E.SetPositionLogo(2);
         E.SetLargeurLogo(120);
       },
       [](const TEtatEntete& S, const TypeEnteteCourrier& E) {
         EXPECT_EQ(E.LargeurLogo, 120);
         EXPECT_TRUE(S.TaillesActives);
         EXPECT_FALSE(S.LogoHActif);
         // Beside the text, the logo and the text can each sit high or low; with the logo above or
         // below, only its left-right place is left to choose.
         EXPECT_TRUE(S.LogoVActif);
         EXPECT_TRUE(S.TexteVActif);
       }},
      {"un téléphone vide des anciens fichiers ne peut être montré",
       [](TypeEnteteCourrier& E) {
         E.SetTel("-  -  -  -");
         E.SetAvecTel(1);
         E.SetCP("84000");
         E.SetNom("Le Mas");
       },
       [](const TEtatEntete& S, const TypeEnteteCourrier&) {
         // A phone with dashes and no digit counts as empty. Whether a line may be shown, is
         // marked as shown and has its font active are three separate answers: AvecTel is 1, so
         // the last two stay true.
         EXPECT_FALSE(S.AffichageActif[3]);
         EXPECT_TRUE(S.Affichee[3]);
         EXPECT_TRUE(S.PoliceActive[3]);
         // A postcode alone is an address line.
         EXPECT_TRUE(S.AffichageActif[2]);
         EXPECT_TRUE(S.AffichageActif[1]);
         EXPECT_FALSE(S.AffichageActif[0]);
         EXPECT_FALSE(S.AffichageActif[4]);
       }},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TypeEnteteCourrier E;
    C.Preparer(E);
    // E is passed by reference, so the checks read it as it stands after CalculerEtatEntete.
    C.Verifier(CalculerEtatEntete(E), E);
  }
}

TEST_F(ParametreEntete, LesChoixSuiventLaPresentationEtLesLignes) {
  RemplirMaison();
  // Set before the page opens, so that the mail line's font button, number 4, starts disabled.
  Entete().SetAvecMail(0);
  OuvrirEntete({[this](QWidget* M) {
    TFicheParametreEntete& P = Page(M);
    // The logo left of the text: the vertical alignments.
    EXPECT_TRUE(P.RBImageGauche->isChecked());
    EXPECT_TRUE(P.RBTexteHaut->isEnabled());
    EXPECT_FALSE(P.RBLogoGauche->isEnabled());
    // "Image en haut et texte en bas".
    Cliquer(P.RBImageHaut);
    EXPECT_EQ(Entete().PositionLogo, 1);
    EXPECT_TRUE(P.RBLogoGauche->isEnabled());
    EXPECT_TRUE(P.RBLogoDroite->isEnabled());
    for (QRadioButton* B : {P.RBLogoHaut, P.RBLogoBas, P.RBTexteHaut, P.RBTexteBas}) EXPECT_FALSE(B->isEnabled());
    Cliquer(P.RBLogoDroite);
    EXPECT_EQ(Entete().Alignement3, 1);
    Cliquer(P.RBTexteGauche);
    EXPECT_EQ(Entete().Alignement1, 0);
    // A line shown or not, and its font button.
    EXPECT_FALSE(P.BtnPolice[4]->isEnabled());
    Cliquer(P.CBAfficherMail);
    EXPECT_EQ(Entete().AvecMail, 1);
    EXPECT_TRUE(P.BtnPolice[4]->isEnabled());
    // The logo's width from the track bar, with the keyboard.
    P.TrackBarLargeur->setFocus();
    const int Avant = Entete().LargeurLogo;
    // One arrow key is one step of the track bar, hence one more; the width must start below the
    // bar's maximum.
    QTest::keyClick(P.TrackBarLargeur, Qt::Key_Right);
    EXPECT_EQ(Entete().LargeurLogo, Avant + 1);
    qobject_cast<QDialog*>(M)->done(mrOK);
  }});
  EXPECT_EQ(CFG().Modifie, 1);
}

TEST_F(ParametreEntete, LaPoliceDUneLigne) {
  RemplirMaison();
  OuvrirEntete({[this](QWidget* M) {
    // Queued before the click, which returns only when the font dialog is closed.
    QuandFenetre<QFontDialog>([](QFontDialog* F) {
      QFont Choisie(QStringLiteral("Liberation Sans"), 14);
      Choisie.setItalic(true);
      F->setCurrentFont(Choisie);
      F->accept();
    });
    QTest::mouseClick(Page(M).BtnPolice[1], Qt::LeftButton);
    qobject_cast<QDialog*>(M)->done(mrOK);
  }});
  EXPECT_EQ(Entete().PoliceNom.Taille, 14);
  // Masked, so other style bits do not matter.
  EXPECT_EQ(Entete().PoliceNom.Style & fsItalique, fsItalique);
  EXPECT_EQ(CFG().Modifie, 1);
}

// The house's name typed and a logo chosen and cropped in the picker are seen
// in "Voir le rendu" and found again after a restart.
TEST_F(ParametreEntete, NomEtLogoRecadreDuDialogueAuRenduEtApresRedemarrage) {
  const QString Fichier = QString::fromStdString(Dossier) + QStringLiteral("logo.bmp");
  ASSERT_TRUE(ImageLogo(300, 200).save(Fichier));
  // The part the drags below must select: left 100, top 100, 150 wide, 100 high, which ends on the
  // image's bottom edge.
  const QImage Attendue = ImageLogo(300, 200).copy(100, 100, 150, 100);
  const QString Maison = QStringLiteral("Le Mas des Oliviers");
  const QString PDF = QString::fromStdString(Dossier) + QStringLiteral("rendu.pdf");
  bool ApercuVu = false;

  // The picker: a file chosen, its rectangle sized by a corner and moved.
  auto Recadrer = [&](TFicheSelectionImage* S) {
    QuandFenetre<QFileDialog>([&](QFileDialog* D) { ChoisirFichier(D, Fichier.toStdString()); });
    QTest::mouseClick(BoutonNomme(S, QStringLiteral("Sélectionner une image...")), Qt::LeftButton);
    ASSERT_EQ(S->Image.size(), QSize(300, 200));
    EXPECT_EQ(S->Cadre.Rect, (TRectangle{0, 0, 300, 200}));
    QWidget* Cadre = S->ShapeSelection;
    // The pointer over the corner shows its grip.
    QMouseEvent Survol(QEvent::MouseMove, QPointF(298, 198), QPointF(Cadre->mapToGlobal(QPoint(298, 198))),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Cadre, &Survol);
    EXPECT_EQ(Cadre->cursor().shape(), Qt::SizeFDiagCursor);
    // The corner goes from (299, 199) to (149, 99), 150 left and 100 up, so 300 x 200 becomes 150
    // x 100 with the top left fixed.
    QTest::mousePress(Cadre, Qt::LeftButton, {}, QPoint(299, 199));
    QTest::mouseMove(Cadre, QPoint(149, 99));
    QTest::mouseRelease(Cadre, Qt::LeftButton, {}, QPoint(149, 99));
    EXPECT_EQ(S->Cadre.Rect, (TRectangle{0, 0, 150, 100}));
    QTest::mousePress(Cadre, Qt::LeftButton, {}, QPoint(75, 50));
    QTest::mouseMove(Cadre, QPoint(175, 150));
    // The pointer moved by (100, 100) and the frame with it, so in the frame's own coordinates the
    // release is back at (75, 50).
    QTest::mouseRelease(Cadre, Qt::LeftButton, {}, QPoint(75, 50));
    EXPECT_EQ(S->Cadre.Rect, (TRectangle{100, 100, 150, 100}));
    EXPECT_EQ(S->ImageSelectionnee, Attendue);
    QTest::mouseClick(BoutonNomme(S, QStringLiteral("Valider")), Qt::LeftButton);
  };
  // The parameters: the name on Identité, then the logo on Entête, then
  // "Voir le rendu".
  ScripterModaux({[&](QWidget* M) {
    auto* F = qobject_cast<TFicheParametres*>(M);
    // The focus goes on to the address because the name is stored when its field is left.
    Saisir(F->FicheIdentite->EditNom, Maison, F->FicheIdentite->EditAdresse);
    CliquerOnglet(F->PageControl1, 1);
    ASSERT_NE(F->FicheEntete, nullptr);
    QuandFenetre<TFicheSelectionImage>([&](TFicheSelectionImage* S) {
      Recadrer(S);
      // If an ASSERT left Recadrer early, the picker would still be open and the click below would
      // not return.
      if (S->isVisible()) S->reject();
    });
    QTest::mouseClick(F->FicheEntete->BtnImage, Qt::LeftButton);
    EXPECT_EQ(BMPVersImage(Entete().Logo).size(), QSize(150, 100));
    EXPECT_TRUE(F->FicheEntete->Apercu->ImageLogo->isVisible());
    QuandFenetre<QDialog>([&](QDialog* D) {
      // Any QDialog would match, the parameters included, so the flag is set only for another
      // window.
      ApercuVu = D != F;
      Traiter();
      Capturer(D, "voir-le-rendu.png");
      D->reject();
    });
    QTest::mouseClick(F->FicheEntete->BtnImprimer, Qt::LeftButton);
    TQRFacture& Rendu = *F->FicheEntete->Rendu;
    EXPECT_EQ(Rendu.Entete->LabelNom->Caption, Maison);
    EXPECT_TRUE(Rendu.Entete->LabelNom->Enabled);
    EXPECT_TRUE(Rendu.Entete->Logo->Enabled);
    EXPECT_EQ(Rendu.Entete->Logo->Picture.size(), QSize(150, 100));
    EXPECT_TRUE(EnregistrerPDF(Rendu, PDF));
    F->done(mrOK);
  }});
  AfficherParametres(31, 1);
  EXPECT_TRUE(ApercuVu);
  EXPECT_TRUE(TextePDF(PDF).contains(Maison));

  // The program ends (the configuration is written) and starts again.
  LibererFichesPrincipales();
  TListeBase Suivante;
  const TypeEnteteCourrier& E = *Suivante.EnteteCourrier();
  EXPECT_EQ(E.Nom, "Le Mas des Oliviers");
  EXPECT_EQ(E.AvecNom, 1);
  // QImage compares formats as well as pixels, so both sides are brought to RGB32 first.
  EXPECT_EQ(BMPVersImage(E.Logo).convertToFormat(QImage::Format_RGB32), Attendue.convertToFormat(QImage::Format_RGB32));
}
