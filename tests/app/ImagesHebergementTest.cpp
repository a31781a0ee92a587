// Pictures of the accommodation units list, its editor and its unit picker,
// on a generated establishment and on a new empty file, to look at them as a
// user does. Run by hand on a real X server with a window manager (the
// whole screen is taken), at the screen's size, the folder in KOVA_IMAGES:
//   KOVA_IMAGES=/tmp/images QT_QPA_PLATFORM=xcb build/release/tests/test_app
//     --gtest_also_run_disabled_tests --gtest_filter="*ImagesHebergement*"
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <functional>

#include "../shell/SupportShell.h"
#include "GenerationEtablissement.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "accounting/Comptabilite.h"
#include "model/Hebergement.h"
#include "planning/Planning.h"
#include "sales/ListeHebergement.h"
#include "sales/SaisieHebergement.h"
#include "sales/SelectionHebergement.h"
#include "sales/Ventes.h"
#include "shell/Accueil.h"
#include "shell/PagesVente.h"

namespace {

class ImagesHebergement : public TestShell {
protected:
  void SetUp() override {
    TestQt::SetUp();
    TableVues().Vider();
    InstallerEcransShell();
    InstallerEcransPlanning();
    InstallerEcransVentes();
    InstallerEcransComptabilite();
    CompleterVuesVides(TableVues());
    CreerFichesPrincipales();
    Mere = TFicheMere::Instance();
    Affichage = TFicheAffichage::Instance();
    Menu = TFicheMenu::Instance();
    Mere->showMaximized();
    Boucle(800);
    Dossier = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
    const QSize Ecran = QGuiApplication::primaryScreen()->size();
    Suffixe = QStringLiteral("-%1x%2.png").arg(Ecran.width()).arg(Ecran.height());
  }
  void TearDown() override {
    PagesVente() = TPagesVente{};
    TestShell::TearDown();
  }
  void Prendre(const char* Nom) {
    Boucle(600);
    const QString Chemin = Dossier + QLatin1Char('/') + QLatin1String(Nom) + Suffixe;
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(Chemin)) << Chemin.toStdString();
  }
  TFicheListeHebergement* Liste() {
    Affichage->AfficherRessources();
    Boucle(300);
    return FicheListeHebergement();
  }
  static void Cliquer(TFicheListeHebergement& F, int Colonne, int Ligne) {
    TKOVAListe* L = F.ListeHebergement;
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier,
                      L->RectangleCellule(TCellule{Colonne, Ligne + L->NombreLignesFixes()}).center());
    Boucle(100);
  }
  // The editor opened by "Ajouter", pictured on its label and rates pages,
  // then cancelled.
  void Editeur(TFicheListeHebergement& F, const char* Prefixe) {
    ScripterModaux({ModalDe<TFicheSaisieHebergement>([&](TFicheSaisieHebergement* E) {
      Prendre((std::string(Prefixe) + "-editeur").c_str());
      E->BtnAffichageMouseUp(3);
      Prendre((std::string(Prefixe) + "-editeur-tarifs").c_str());
      E->BtnAffichageMouseUp(2);
      Prendre((std::string(Prefixe) + "-editeur-taxes").c_str());
      E->BtnAffichageMouseUp(0);
      E->BtnAnnuler->click();
    })});
    QTest::mouseClick(F.BtnAjouter, Qt::LeftButton);
    Boucle(300);
  }
  QString Dossier, Suffixe;
};

}  // namespace

TEST_F(ImagesHebergement, DISABLED_ImagesHebergement) {
  // A generated establishment.
  generation::TTaille T = generation::Petite();
  QDir().mkpath(QString::fromStdString(DossierBases()));
  const std::string Chemin = DossierBases() + "Etablissement.kov";
  ASSERT_TRUE(generation::Generer(T)->Enregistrer(Chemin));
  SansFenetres(Messages, [&] {
    PosterMessage(Mere, WM_APP_OuvrirFichier, 0, 0, Chemin);
    Traiter();
  });
  Messages.Vider();
  ASSERT_NE(Base(), nullptr);
  Affichage->SousVueHebergement = 1;
  TFicheListeHebergement* F = Liste();
  ASSERT_NE(F, nullptr);
  Cliquer(*F, F->Table.AvecColonneSaison() ? 7 : 6, 1);
  Prendre("hebergements-tarifs");
  QTest::mouseClick(F->BtnAffTaxe, Qt::LeftButton);
  Boucle(200);
  Cliquer(*F, 1, 0);
  Prendre("hebergements-taxes");
  QTest::mouseClick(F->BtnAffListe, Qt::LeftButton);
  Boucle(200);
  Prendre("hebergements-liste");
  Editeur(*F, "hebergements");
  Cliquer(*F, F->Table.AvecColonneSaison() ? 7 : 6, 0);
  QuandFenetre<TFicheSelectionHebergement>([&](TFicheSelectionHebergement* S) {
    Prendre("hebergements-selection");
    S->BtnAnnuler->click();
  });
  QTest::mouseClick(F->BtnDupliquer, Qt::LeftButton);
  Boucle(300);

  // A new empty file.
  SansFenetres(Messages, [&] {});
  CreerFichier();
  Affichage->SousVueHebergement = 1;
  F = Liste();
  ASSERT_NE(F, nullptr);
  Prendre("nouveau-liste");
  Editeur(*F, "nouveau");
}
