// Pictures of the screens that show a sale's VAT rate by rate, on a small
// generated establishment: the sales journal, the general ledger opening
// on the year's reopening, the detail of the general VAT account (as the
// balance sheet opens it) and a sale's accounting page. Run by hand on a
// real X server with a window manager (the whole screen is taken), once per
// screen size, the folder in KOVA_IMAGES:
//   KOVA_IMAGES=/tmp QT_QPA_PLATFORM=xcb build/dev/tests/test_accounting
//     --gtest_also_run_disabled_tests --gtest_filter="*ImagesTVAParTaux*"
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <memory>

#include "GenerationEtablissement.h"
#include "LibKOVA/controls/Boutons.h"
#include "SupportComptabilite.h"
#include "accounting/DetailCompteBilan.h"
#include "accounting/ListeEcriture.h"
#include "accounting/ListeJournaux.h"
#include "accounting/SelectionSejourComptabilite.h"
#include "model/Facture.h"
#include "model/Journal.h"
#include "model/PrixFacture.h"
#include "model/TVA.h"
#include "shell/BoutonAffichage.h"
#include "shell/Evenements.h"
#include "shell/PagesVente.h"
#include "support/qt/SupportQt.h"

namespace {

class ImagesTVAParTaux : public TestComptabilite {
protected:
  void SetUp() override {
    TestQt::SetUp();
    Demarrer([](TTableVues& T) { EnregistrerVuesComptabilite(T); });
    // Two years: the second opens on the first one's balances.
    generation::TTaille T = generation::Petite();
    T.Annees = 2;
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
    TestComptabilite::TearDown();
  }
  void Prendre(const QString& Nom) {
    Boucle(1200);
    const QString Dossier = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
    const QSize Ecran = QGuiApplication::primaryScreen()->size();
    const QString Chemin = Dossier + QStringLiteral("/%1-%2x%3.png").arg(Nom).arg(Ecran.width()).arg(Ecran.height());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(Chemin)) << Chemin.toStdString();
  }
  // A sale of the current year whose invoice holds VAT at two rates and
  // which was paid (its VAT moved rate by rate), else nullptr.
  TVente* VenteDeuxTaux() {
    TKOVABase& B = *Base();
    const TExercice* E = B.ExerciceCourant();
    for (int i = B.TableVente->Nombre() - 1; i >= 0; --i) {
      auto* V = static_cast<TVente*>(B.TableVente->ArticleParPosition(i));
      const TFacture* F = V->Facture();
      if (F && V->Exercice() == E && F->TVAParTaux().Client.size() >= 2 && V->Solde() == 0 && V->TotalDu() > 0)
        return V;
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(ImagesTVAParTaux, DISABLED_ImagesTVAParTaux) {
  TKOVABase& B = *Base();
  // The sales journal.
  Affichage->SousVueComptabilite = 10;
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  Traiter();
  TFicheListeJournaux* L = FicheListeJournaux();
  ASSERT_NE(L, nullptr);
  for (TKOVASpeedButton* Bt : L->Boutons)
    if (B.TableJournaux->JournalTrie(Bt->Tag) == B.TableJournaux->JournalVentes()) Bt->click();
  B.TableJournaux->SelectionnerSeul(B.TableJournaux->JournalVentes()->Id);
  L->Actualiser();
  Prendre(QStringLiteral("journal-ventes"));

  // The general ledger of the year, each account opening on its reopening.
  Affichage->SousVueComptabilite = 11;
  Affichage->SousVueResultat = 2;
  Affichage->AfficherSousVue(Affichage->AffichageComptabilite);
  Traiter();
  Prendre(QStringLiteral("grand-livre"));

  // The detail of the general VAT account, one row per rate.
  TVente* V = VenteDeuxTaux();
  ASSERT_NE(V, nullptr);
  const TTVA* Taux = B.TableTVA->ChercherParId(V->Facture()->TVAParTaux().Client.front().IdTVA);
  ASSERT_TRUE(Taux && Taux->CompteGeneral());
  ScripterModaux({ModalDe<TFicheDetailCompteBilan>([&](TFicheDetailCompteBilan* D) {
    // The sale's piece in sight.
    for (int i = 0; i < D->Table.Nombre(); ++i)
      if (D->Table.Ligne(i)->Vente == V) {
        D->ListeMouvement->SelectionnerLigne(i + D->ListeMouvement->NombreLignesFixes());
        break;
      }
    Prendre(QStringLiteral("detail-compte-tva"));
    D->reject();
  })});
  AfficherDetailCompteBilan(Taux->CompteGeneral());
  Traiter();

  // The sale's accounting page, docked in a window of its own.
  QWidget Hote;
  Hote.setWindowTitle(QStringLiteral("Comptabilité de la vente"));
  InstallerPageComptabilite(PagesVente());
  TFicheSelectionSejourComptabilite::Ancrer(&Hote);
  Hote.showMaximized();
  TFicheSelectionSejourComptabilite::Instance()->SetVente(V);
  Prendre(QStringLiteral("comptabilite-vente"));
  TFicheSelectionSejourComptabilite::Liberer();
}
