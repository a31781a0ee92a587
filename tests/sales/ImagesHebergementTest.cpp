// Pictures of the accommodation units list, its editor and its unit picker,
// on a generated establishment (made by tools/kova_generer, its file in
// KOVA_ETABLISSEMENT) and on a new empty file, to look at them as a user
// does. Run by hand on a real X server with a window manager (the whole
// screen is taken), at the screen's size, the folder in KOVA_IMAGES:
//   KOVA_ETABLISSEMENT=/tmp/e.kov KOVA_IMAGES=/tmp/images QT_QPA_PLATFORM=xcb
//     build/release/tests/test_sales --gtest_also_run_disabled_tests
//     --gtest_filter="*ImagesHebergement*"
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <string>

#include "../shell/SupportShell.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "model/Facture.h"
#include "sales/Ventes.h"
#include "sales/factures/AffichageFacture.h"
#include "sales/hebergement/ListeHebergement.h"
#include "sales/hebergement/SaisieHebergement.h"
#include "sales/hebergement/SelectionHebergement.h"
#include "sales/taxe/SaisieHebergementTaxe.h"
#include "shell/Application.h"
#include "shell/FicheMenu.h"
#include "shell/Vues.h"
#include "support/TaxeSejourEssai.h"

namespace {

class ImagesHebergement : public TestShell {
protected:
  void SetUp() override {
    TestQt::SetUp();
    Demarrer(EnregistrerVuesVentes);
    Mere->showMaximized();
    Boucle(800);
    Images = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
    const QSize Ecran = QGuiApplication::primaryScreen()->size();
    Suffixe = QStringLiteral("-%1x%2.png").arg(Ecran.width()).arg(Ecran.height());
  }
  void Prendre(const std::string& Nom) {
    Boucle(600);
    const QString Chemin = Images + QLatin1Char('/') + QString::fromStdString(Nom) + Suffixe;
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(Chemin)) << Chemin.toStdString();
  }
  TFicheListeHebergement* Liste() {
    Affichage->AfficherRessources();
    Boucle(300);
    return EcranVue<TFicheListeHebergement>(30100000);
  }
  static void Cliquer(TFicheListeHebergement& F, int Colonne, int Ligne) {
    TKOVAListe* L = F.ListeHebergement;
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier,
                      L->RectangleCellule(TCellule{Colonne, Ligne + L->NombreLignesFixes()}).center());
    Boucle(100);
  }
  // The editor opened by "Ajouter", pictured on its label, rates and tax
  // pages, then cancelled.
  void Editeur(TFicheListeHebergement& F, const std::string& Prefixe) {
    ScripterModaux({ModalDe<TFicheSaisieHebergement>([&](TFicheSaisieHebergement* E) {
      Prendre(Prefixe + "-editeur");
      E->BtnAffichageMouseUp(3);
      Prendre(Prefixe + "-editeur-tarifs");
      E->BtnAffichageMouseUp(2);
      Prendre(Prefixe + "-editeur-taxes");
      E->BtnAffichageMouseUp(0);
      E->BtnAnnuler->click();
    })});
    QTest::mouseClick(F.BtnAjouter, Qt::LeftButton);
    Boucle(300);
  }
  QString Images, Suffixe;
};

}  // namespace

TEST_F(ImagesHebergement, DISABLED_ImagesHebergement) {
  const std::string Chemin = qEnvironmentVariable("KOVA_ETABLISSEMENT").toStdString();
  ASSERT_FALSE(Chemin.empty());
  SansFenetres(Messages, [&] { ASSERT_TRUE(Mere->OuvrirBase(Chemin)); });
  Messages.Vider();
  ASSERT_NE(Base(), nullptr);
  Affichage->SousVueHebergement = 1;
  TFicheListeHebergement* F = Liste();
  ASSERT_NE(F, nullptr);
  const int Prix = F->Table.AvecColonneSaison() ? 7 : 6;
  Cliquer(*F, Prix, 1);
  Prendre("hebergements-tarifs");
  QTest::mouseClick(F->BtnAffTaxe, Qt::LeftButton);
  Boucle(200);
  Cliquer(*F, 1, 0);
  Prendre("hebergements-taxes");
  QTest::mouseClick(F->BtnAffListe, Qt::LeftButton);
  Boucle(200);
  Prendre("hebergements-liste");
  Editeur(*F, "hebergements");
  Cliquer(*F, Prix, 0);
  QuandFenetre<TFicheSelectionHebergement>([&](TFicheSelectionHebergement* S) {
    Prendre("hebergements-selection");
    S->BtnAnnuler->click();
  });
  QTest::mouseClick(F->BtnDupliquer, Qt::LeftButton);
  Boucle(300);

  // A new empty file.
  CreerFichier();
  Affichage->SousVueHebergement = 1;
  F = Liste();
  ASSERT_NE(F, nullptr);
  Prendre("nouveau-liste");
  Editeur(*F, "nouveau");
}

// The tourist-tax view beside the list (a unit taxed per guest status, one
// taxed by percentage), the dialog of "Ouvrir" and the PDF dialog of a
// validated invoice, on a small file of their own. Run as above, the
// folder in KOVA_IMAGES:
//   Xvfb :57 -screen 0 1366x768x24 & DISPLAY=:57 openbox &
//   DISPLAY=:57 QT_QPA_PLATFORM=xcb KOVA_IMAGES=/tmp/images build/dev/tests/test_sales
//     --gtest_also_run_disabled_tests --gtest_filter="*ImagesGuichet*"
TEST_F(ImagesHebergement, DISABLED_ImagesGuichet) {
  // Qt's dialogs as the program sets them up: in French, sizes and dates
  // as French writes them.
  PreparerApplication();
  {
    TBaseEssai b;
    TUniteTaxeEssai U = PreparerUniteTaxe(b);
    b.TaxeForfait(U.H, 3, 9600);
    THebergement* H2 = b.Hebergement("Chambre 2");
    b.TaxePourcentage(H2, 9600, 123456);
    QDir().mkpath(QString::fromStdString(DossierBases()));
    const std::string Chemin = DossierBases() + "Guichet.kov";
    ASSERT_TRUE(b->Enregistrer(Chemin));
    SansFenetres(Messages, [&] { ASSERT_TRUE(Mere->OuvrirBase(Chemin)); });
  }
  Messages.Vider();
  ASSERT_NE(Base(), nullptr);
  Affichage->SousVueHebergement = 0;
  TFicheListeHebergement* F = Liste();
  ASSERT_NE(F, nullptr);
  QTest::mouseClick(F->BtnAffTaxe, Qt::LeftButton);
  Boucle(200);
  for (const auto& [Nom, Ligne] :
       {std::pair{"taxes-sejour-forfaitaires", 0}, std::pair{"taxes-sejour-pourcentage", 1}}) {
    Cliquer(*F, 1, Ligne);
    ASSERT_NE(EcranVue<TFrameSaisieHebergementTaxe>(30102000), nullptr);
    Prendre(Nom);
  }

  const auto Dialogue = [&](const std::string& Nom) {
    return [&, Nom](QFileDialog* D) {
      Prendre(Nom);
      D->reject();
    };
  };
  ScripterModaux({ModalDe<QFileDialog>(Dialogue("dialogue-ouvrir"))});
  Menu->CmdOuvrirClick();
  Boucle(300);

  TFacture* Facture = nullptr;
  for (TKOVAArticle* A : Base()->TableFacture->Articles)
    if (auto* Fa = static_cast<TFacture*>(A); !Fa->NumeroTexte().empty()) Facture = Fa;
  ASSERT_NE(Facture, nullptr);
  TFrameAffichageFacture Page;
  Page.SetFacture(Facture);
  Page.showMaximized();
  Boucle(300);
  ScripterModaux({ModalDe<QFileDialog>(Dialogue("dialogue-pdf-facture"))});
  QTest::mouseClick(Page.BtnExportPDF, Qt::LeftButton);
  Boucle(300);
}
