// Moving between the screens of the main window never crashes: on a
// generated establishment every view of each section is shown, its first
// row chosen and its editor opened and closed, its side panels shown and
// hidden, then every other view of its section is shown and the view again.
// A screen being freed that refreshed itself, scrolled or painted, or
// called a virtual of its own half-destroyed object, aborts the program
// here.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SupportApp.h"
#include "GenerationEtablissement.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "accounting/AffichageComptabilite.h"
#include "accounting/Comptabilite.h"
#include "exchange/Echanges.h"
#include "model/KOVABase.h"
#include "planning/Planning.h"
#include "planning/SelectionSejour.h"
#include "sales/Ventes.h"
#include "sales/listes/ListeVente.h"
#include "shell/BoutonAffichage.h"
#include "shell/Evenements.h"
#include "shell/PagesVente.h"
#include "shell/TableAffichage.h"
#include "shell/Zones.h"

namespace {

class ParcoursVues : public TestProgramme {
protected:
  void SetUp() override {
    TestQt::SetUp();
    DemarrerProgramme({1366, 768});
  }

  // A small generated establishment of that seed, every module of the
  // sections on, saved and opened as the user opens it.
  void Ouvrir(uint32_t Graine) {
    generation::TTaille T = generation::Petite();
    T.Unites = 4;
    T.Hotes = 60;
    T.Noms = 12;
    T.Graine = Graine;
    std::unique_ptr<TKOVABase> B = generation::Generer(T);
    B->AvecTableHotes = B->AvecFrais = B->AvecDepenses = B->AvecCoffrets = B->AvecPartenaires =
        B->AvecPlanningsAnnexes = 1;
    const std::string Chemin = CheminBase("Etablissement" + std::to_string(Graine) + ".kov");
    ASSERT_TRUE(B->Enregistrer(Chemin));
    OuvrirFichier(Chemin);
    ASSERT_NE(Base(), nullptr);
  }

  // Runs the gesture as the user would: every question answered "Non",
  // every window it opens closed as soon as it shows; the sale editor is
  // first walked page by page, each page shown twice.
  void Geste(const std::function<void()>& Action) {
    QSet<QWidget*> Avant;
    for (QWidget* W : QApplication::topLevelWidgets())
      if (W->isVisible()) Avant.insert(W);
    bool Occupe = false;
    const auto Fermer = [&] {
      if (Occupe) return;
      Occupe = true;
      // An edit in a cell (a double click on some lists) is left with Esc.
      for (QWidget* W : QApplication::allWidgets())
        if (auto* L = qobject_cast<TKOVAListe*>(W); L && L->Editeur) QTest::keyClick(L->Editeur, Qt::Key_Escape);
      QList<QPointer<QWidget>> Nouvelles;
      for (QWidget* W : QApplication::topLevelWidgets())
        if (W->isVisible() && !Avant.contains(W)) Nouvelles.append(W);
      for (const QPointer<QWidget>& W : Nouvelles) {
        if (!W || !W->isVisible()) continue;
        Avant.insert(W);
        if (auto* Editeur = qobject_cast<TFicheSelectionSejour*>(W.data())) ParcourirPages(*Editeur);
        if (!W) continue;
        if (auto* D = qobject_cast<QDialog*>(W.data()))
          D->reject();
        else
          W->close();
      }
      Occupe = false;
    };
    QTimer Fermeture;
    Fermeture.setInterval(10);
    QObject::connect(&Fermeture, &QTimer::timeout, Fermer);
    Fermeture.start();
    Messages.Reponses.assign(64, mrNon);
    Action();
    Traiter();
    Fermer();
    Messages.Reponses.clear();
  }

  // Each page of the sale editor shown, then each again: the page shown
  // before is freed each time.
  void ParcourirPages(TFicheSelectionSejour& Editeur) {
    ++EditeursOuverts;
    for (int Tour = 0; Tour < 2; ++Tour)
      for (TKOVASpeedButton* B : Editeur.BoutonsPages)
        if (B && B->isVisibleTo(&Editeur) && B->isEnabled()) {
          QTest::mouseClick(B, Qt::LeftButton);
          Traiter();
        }
  }

  static void Cliquer(QAbstractButton* B) {
    QTest::mouseClick(B, Qt::LeftButton);
    Traiter();
  }

  // The screen of the sub-view the section shows.
  QWidget* EcranSousVue(const TAffichage* Section) const {
    const int32_t Tag = TagFilsChoisi(Section->Tag, *Affichage);
    const TProceduresVue* P = TableVues().Chercher(Tag);
    return P && P->Ecran ? P->Ecran() : nullptr;
  }

  // The first list of the screen whose rows can be chosen and that shows
  // some.
  static TKOVAListe* ListePrincipale(QWidget* Ecran) {
    if (!Ecran) return nullptr;
    for (TKOVAListe* L : Ecran->findChildren<TKOVAListe*>())
      if (L->isVisible() && L->GenreSelection != TKOVAListe::Sel_Nulle && L->Table &&
          L->NombreLignes() > L->NombreLignesFixes())
        return L;
    return nullptr;
  }

  // The view on show: its first row chosen, its editor opened (and walked)
  // and closed, each of its side panels shown and hidden.
  void Exercer(const TAffichage* Section) {
    if (TKOVAListe* L = ListePrincipale(EcranSousVue(Section))) {
      // The first row that can be chosen (a heading row cannot).
      QPointer<TKOVAListe> Liste = L;
      QPoint Centre;
      for (int Ligne = L->NombreLignesFixes(); Liste && Ligne < std::min(Liste->NombreLignes(), 8); ++Ligne) {
        Centre = Liste->RectangleCellule({Liste->NombreColonnesFixes(), Ligne}).center();
        Geste([&] { QTest::mouseClick(Liste, Qt::LeftButton, Qt::NoModifier, Centre); });
        if (!Liste || Liste->NombreLignesSelectionnees() > 0) break;
      }
      if (Liste) Geste([&] { QTest::mouseDClick(Liste, Qt::LeftButton, Qt::NoModifier, Centre); });
    }
    // The toggles of the side panels (an invoice beside a list of sales, a
    // unit's rates, a guest's account...).
    for (int Tour = 0; Tour < 2; ++Tour) {
      QWidget* Ecran = EcranSousVue(Section);
      if (!Ecran) break;
      QList<QPointer<TKOVASpeedButton>> Bascules;
      for (TKOVASpeedButton* B : Ecran->findChildren<TKOVASpeedButton*>())
        if (B->objectName().startsWith(QStringLiteral("BtnAff")) && B->isVisible() && B->isEnabled())
          Bascules.append(B);
      for (const QPointer<TKOVASpeedButton>& B : Bascules)
        if (B && B->isVisible() && B->isEnabled()) Geste([&] { QTest::mouseClick(B, Qt::LeftButton); });
    }
  }

  // Every view of each section, as the walk at the top of this file says.
  void Parcourir() {
    TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
    ASSERT_NE(Barre, nullptr);
    const std::vector<std::pair<TKOVASpeedButton*, TAffichage*>> Sections = {
        {Barre->BtnComptabilite, Affichage->AffichageComptabilite},
        {Barre->BtnPlanning, Affichage->AffichagePlanning},
        {Barre->BtnRessource, Affichage->AffichageRessource}};
    for (const auto& [BoutonSection, Section] : Sections) {
      Cliquer(BoutonSection);
      TFicheZone* Zone = TFicheZone::Zone(Section);
      ASSERT_NE(Zone, nullptr) << Section->Tag;
      std::vector<TKOVASpeedButton*> Vues;
      for (TKOVASpeedButton* B : Zone->Boutons)
        if (B->isVisibleTo(Zone)) Vues.push_back(B);
      for (TKOVASpeedButton* Vue : Vues) {
        SCOPED_TRACE(Vue->toolTip().toStdString());
        Geste([&] { Cliquer(Vue); });
        ASSERT_EQ(TFicheZone::Zone(Section), Zone);
        Exercer(Section);
        for (TKOVASpeedButton* Autre : Vues)
          if (Autre != Vue) Geste([&] { Cliquer(Autre); });
        Geste([&] { Cliquer(Vue); });
        ++VuesParcourues;
      }
    }
  }

  int VuesParcourues = 0;
  int EditeursOuverts = 0;
};

// "Les recettes par vente" scrolled down, a sale chosen there, its invoices
// shown then hidden ("Factures" twice), then "Rés" and "Bqe": the list is
// freed, and shown again, without a word.
TEST_F(ParcoursVues, UneListeDeVentesSeLibereApresSesFactures) {
  Ouvrir(2026);
  Cliquer(FicheBoutonAffichage()->BtnComptabilite);
  auto* Zone = qobject_cast<TFicheAffichageComptabilite*>(TFicheZone::Zone(Affichage->AffichageComptabilite));
  ASSERT_NE(Zone, nullptr);
  Cliquer(Zone->BtnVente);
  TFicheListeVente* Liste = FicheListeVente();
  ASSERT_NE(Liste, nullptr);
  TKOVAListe* G = Liste->Grille;
  ASSERT_GT(G->NombreLignes(), G->NombreLignesFixes() + 30) << "a list that scrolls";
  // The list scrolled down (its bar dragged to the end), a sale chosen there.
  G->DefilerVers(G->NombreLignes() - 1, G->NombreColonnesFixes());
  for (int Ligne = G->LigneHaut; G->NombreLignesSelectionnees() == 0 && Ligne < G->NombreLignes(); ++Ligne)
    QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, G->RectangleCellule({1, Ligne}).center());
  Traiter();
  ASSERT_EQ(G->NombreLignesSelectionnees(), 1);
  ASSERT_GT(G->LigneHaut, G->NombreLignesFixes());
  for (int i = 0; i < 2; ++i) Cliquer(Liste->BtnAffFacture);
  for (TKOVASpeedButton* Autre : {Zone->BtnResultat, Zone->BtnBanque, Zone->BtnVente}) Cliquer(Autre);
  EXPECT_NE(FicheListeVente(), nullptr);
  EXPECT_TRUE(Messages.Boites.empty()) << Messages.Textes()[0];
}

// Every view of the three sections on two establishments.
TEST_F(ParcoursVues, ChaqueVueSeMontreSeQuitteEtRevient) {
  for (const uint32_t Graine : {2026u, 7u}) {
    SCOPED_TRACE(Graine);
    Ouvrir(Graine);
    Parcourir();
  }
  // Three sections of several views each, sales among them.
  EXPECT_GT(VuesParcourues, 40);
  EXPECT_GT(EditeursOuverts, 0);
}

}  // namespace
