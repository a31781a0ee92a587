// The journals screen and the chart of accounts with its movements view
// as a user sees them on a small generated establishment, kept as pictures.
// Run by hand on a real X server with a window manager (the whole screen is
// taken), once per screen size, the folder in KOVA_IMAGES:
//   KOVA_IMAGES=/tmp QT_QPA_PLATFORM=xcb build/release/tests/test_app
//     --gtest_also_run_disabled_tests --gtest_filter="*ImagesComptabilite*"
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "../shell/SupportShell.h"
#include "GenerationEtablissement.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "accounting/AffichageComptabilite.h"
#include "accounting/AffichageMouvementCompte.h"
#include "accounting/Comptabilite.h"
#include "accounting/ListeCompte.h"
#include "accounting/ListeJournaux.h"
#include "accounting/DetailCompteResultat.h"
#include "accounting/ListeResultat.h"
#include "accounting/QRResultat.h"
#include "accounting/SaisieRubrique.h"
#include "model/Compte.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "planning/Planning.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "sales/Ventes.h"
#include "shell/Application.h"
#include "shell/BoutonAffichage.h"
#include "shell/Evenements.h"
#include "shell/PagesVente.h"

namespace {

class ImagesComptabilite : public TestShell {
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
    generation::TTaille T = generation::Petite();
    QDir().mkpath(QString::fromStdString(DossierBases()));
    const std::string Chemin = DossierBases() + "Etablissement.kov";
    ASSERT_TRUE(generation::Generer(T)->Enregistrer(Chemin));
    Mere->showMaximized();
    Boucle(800);
    SansFenetres(Messages, [&] {
      PosterMessage(Mere, WM_APP_OuvrirFichier, 0, 0, Chemin);
      Traiter();
    });
    Messages.Vider();
    ASSERT_NE(Base(), nullptr);
  }
  void TearDown() override {
    PagesVente() = TPagesVente{};
    TestShell::TearDown();
  }
  void Prendre(const QString& Nom) {
    Boucle(1200);
    const QString Dossier = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
    const QSize Ecran = QGuiApplication::primaryScreen()->size();
    const QString Chemin = Dossier + QStringLiteral("/%1-%2x%3.png").arg(Nom).arg(Ecran.width()).arg(Ecran.height());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(Chemin)) << Chemin.toStdString();
  }
};

}  // namespace

TEST_F(ImagesComptabilite, DISABLED_ImagesComptabilite) {
  // The sales journal chosen.
  Affichage->SousVueComptabilite = 10;
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  Traiter();
  TFicheListeJournaux* L = FicheListeJournaux();
  ASSERT_NE(L, nullptr);
  for (TKOVASpeedButton* B : L->Boutons)
    if (Base()->TableJournaux->JournalTrie(B->Tag) == Base()->TableJournaux->JournalVentes()) B->click();
  Base()->TableJournaux->SelectionnerSeul(Base()->TableJournaux->JournalVentes()->Id);
  L->Actualiser();
  Prendre(QStringLiteral("journaux"));
  // The printed journal beside the pictures.
  std::unique_ptr<TQRListe> Liste = L->Vue->PreparerImpression();
  EXPECT_TRUE(EnregistrerPDF(*Liste, qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath()) +
                                         QStringLiteral("/journal-ventes.pdf")));
  // The chart with the till's movements beside it, through the section's
  // button.
  auto* H = EcranVue<TFicheAffichageComptabilite>(40000000);
  ASSERT_NE(H, nullptr);
  H->BtnPlanComptable->click();
  QTest::mouseClick(H->BtnPlanComptable, Qt::LeftButton);
  Traiter();
  TFicheListeCompte* P = FicheListeCompte();
  ASSERT_NE(P, nullptr);
  const TCompte* C = Base()->TableCompte->CompteCaisse();
  for (int i = 0; i < P->Table.Nombre(); ++i)
    if (P->Table.Ligne(i)->IdCompte == C->Id) {
      P->ListeCompte->ViderSelection();
      P->ListeCompte->SelectionnerLigne(i + P->ListeCompte->NombreLignesFixes());
      P->SelectionnerCompte();
    }
  Prendre(QStringLiteral("plan-comptable"));
}

TEST_F(ImagesComptabilite, DISABLED_ImagesCompteResultat) {
  // The income statement page with a charges heading selected, its editor
  // on that heading, the detail of its first account, and the printout.
  Affichage->SousVueComptabilite = 11;
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  Traiter();
  TFicheListeResultat* P = FicheListeResultat();
  ASSERT_NE(P, nullptr);
  for (int i = 0; i < P->DataResultat->Nombre(); ++i)
    if (P->DataResultat->LigneTriee(i)->AvecMontantCharge && P->DataResultat->LigneTriee(i)->IdRubriqueCharge) {
      P->SelectionnerCellule(0, i + 1);
      break;
    }
  Prendre(QStringLiteral("compte-resultat"));
  EXPECT_TRUE(EnregistrerPDF(*P->PreparerImpression(), qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath()) +
                                                           QStringLiteral("/compte-resultat.pdf")));
  ScripterModaux({ModalDe<TFicheSaisieRubriqueResultat>([&](TFicheSaisieRubriqueResultat* F) {
    Prendre(QStringLiteral("rubrique-resultat"));
    if (F->ListeCompte->NombreLignes() > 2) {
      F->ListeCompte->SelectionnerLigne(F->ListeCompte->NombreLignes() - 1);
      F->ListeCompteSurSelection();
      ScripterModaux({ModalDe<TFicheDetailCompteResultat>([&](TFicheDetailCompteResultat* D) {
        Prendre(QStringLiteral("detail-resultat"));
        D->reject();
      })});
      F->Apercu();
    }
    ToucheModal(F, Qt::Key_Escape);
  })});
  P->ModifierSelection(0);
  Traiter();
}
