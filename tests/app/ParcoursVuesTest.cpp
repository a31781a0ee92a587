// Moving between the screens of the main window never crashes: on a
// generated establishment every view of each section is shown, its first
// row chosen and its editor opened and closed, its side panels shown and
// hidden, then every other view of its section is shown and the view again.
// A screen being freed that refreshed itself, scrolled or painted, or
// called a virtual of its own half-destroyed object, aborts the program
// here. On the same establishment, every cell the views, the options
// window and the unit editor edit in place is typed and left by each of
// the user's ways (ParcoursGrilles.h).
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
#include "model/Compte.h"
#include "model/Courrier.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "planning/FichePlanningGeneral.h"
#include "planning/Planning.h"
#include "planning/SelectionSejour.h"
#include "sales/Ventes.h"
#include "sales/hebergement/ListeHebergement.h"
#include "sales/hebergement/SaisieHebergement.h"
#include "sales/listes/ListeVente.h"
#include "shell/BoutonAffichage.h"
#include "shell/Evenements.h"
#include "shell/FicheOptions.h"
#include "shell/PagesVente.h"
#include "shell/TableAffichage.h"
#include "shell/Zones.h"
#include "support/qt/ParcoursGrilles.h"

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
    // A cell's editor stays open once the double click has returned: the
    // timer leaves it with Esc, and the edit ends from the event loop.
    AttendreFinEditions();
    Traiter();
    Fermer();
    AttendreFinEditions();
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

  // The sections of the main window: their button and their display.
  std::vector<std::pair<TKOVASpeedButton*, TAffichage*>> Sections() const {
    TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
    return {{Barre->BtnComptabilite, Affichage->AffichageComptabilite},
            {Barre->BtnPlanning, Affichage->AffichagePlanning},
            {Barre->BtnRessource, Affichage->AffichageRessource}};
  }
  // The view buttons of the section on show.
  static std::vector<TKOVASpeedButton*> BoutonsVues(TAffichage* Section) {
    std::vector<TKOVASpeedButton*> R;
    if (TFicheZone* Zone = TFicheZone::Zone(Section))
      for (TKOVASpeedButton* B : Zone->Boutons)
        if (B->isVisibleTo(Zone)) R.push_back(B);
    return R;
  }
  // The display buttons of the screen held down (a units list showing its
  // rates or its tourist taxes): the state the screen is in.
  static std::vector<QString> Enfonces(const QWidget* Ecran) {
    std::vector<QString> R;
    if (Ecran)
      for (TKOVASpeedButton* B : Ecran->findChildren<TKOVASpeedButton*>())
        if (B->objectName().startsWith(QStringLiteral("BtnAff")) && B->isVisible() && B->Down())
          R.push_back(B->objectName());
    return R;
  }
  // The section's view of that rank shown, the display buttons of Etat
  // held down: its screen.
  QWidget* MontrerVue(size_t Section, size_t Vue, const std::vector<QString>& Etat = {}) {
    const auto [Bouton, Aff] = Sections()[Section];
    Cliquer(Bouton);
    const std::vector<TKOVASpeedButton*> Vues = BoutonsVues(Aff);
    if (Vue >= Vues.size()) return nullptr;
    Cliquer(Vues[Vue]);
    for (const QString& Nom : Etat)
      if (QWidget* Ecran = EcranSousVue(Aff))
        if (auto* B = Ecran->findChild<TKOVASpeedButton*>(Nom); B && B->isVisible() && B->isEnabled() && !B->Down())
          Cliquer(B);
    return EcranSousVue(Aff);
  }

  // What the generated establishment lacks for every editing grid to have
  // rows: a package of stays, a letter model, tourist taxes on the units.
  void Garnir() {
    {
      TKOVABase& B = *Base();
      const auto Compte = [&B](const char* Numero, const char* Libelle) {
        TCompte* C = B.TableCompte->ChercherParNumero(Numero);
        if (!C) C = B.TableCompte->AjouterCompte(Numero, Libelle);
        return C ? C->Id : 0;
      };
      const int32_t Collecte = Compte("447101", "Taxe de séjour collectée"),
                    Reverser = Compte("447201", "Taxe de séjour à reverser");
      for (int h = 0; h < B.TableHebergement->Nombre(); ++h) {
        const THebergement* H = B.TableHebergement->HebergementPosition(h);
        for (int s = 0; s < 2 && s < B.TableStatutHote->Nombre(); ++s)
          EXPECT_NE(B.TableTaxeSejourForfaitaire->AjouterTaxe(H->Id, B.TableStatutHote->StatutPosition(s)->Id, 1,
                                                              Collecte, Reverser, 80 - 40 * s, B.PremierJour()),
                    nullptr);
        // A percentage one beside, not applied (a night is taxed one way).
        EXPECT_NE(B.TableTaxeSejourPourcentage->AjouterTaxe(H->Id, 0, Collecte, Reverser, 500, 230, B.PremierJour()),
                  nullptr);
        // The stays already there get their tax lines.
        std::vector<TKOVAArticle*> Sejours;
        B.TableSejour->PourChaqueSejourHebergementTous(H->Id, &Sejours, AjouterArticleListe);
        for (TKOVAArticle* S : Sejours) static_cast<TSejour*>(S)->RenouvelerTaxesForfaitaires();
      }
    }
    if (TForfaitSejour* F = Base()->TableForfaitSejour->NouveauForfait()) {
      EXPECT_TRUE(Base()->TableForfaitSejour->Renommer(F, "Semaine verte"));
    }
    {
      auto M = std::make_unique<TCourrier>(Base()->TableCourrierModele.get());
      M->Titre = "ACCUEIL";
      M->Code = M->Objet = "Votre arrivée";
      EXPECT_NE(Base()->TableCourrierModele->Ajouter(true, std::move(M)), nullptr);
    }
  }

  // A step that types nothing (SaisirEtQuitter without a key): Etape runs
  // it, noting the boxes of the step; the base must be as it was and not
  // marked modified.
  void PasIntact(const std::function<TPasSaisie(std::vector<std::string>& Boites)>& Etape) {
    Messages.Vider();
    Base()->Modifie = 0;
    const TEtatBase Avant = EtatBase(*Base());
    std::vector<std::string> Boites;
    const TPasSaisie Pas = Etape(Boites);
    VerifierPasIntact(Pas, Boites, Avant, EtatBase(*Base()), Base()->Modifie != 0);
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

// Another file opened while the general planning shows, just after a sale
// of the file left was changed in the sale editor opened from the planning:
// the planning lets go of the file left (freed with the opening) and shows
// the file opened, its rows and its selection.
TEST_F(ParcoursVues, LePlanningGeneralQuitteLeFichierLaissePourCeluiOuvert) {
  Ouvrir(2026);
  TFichePlanningGeneral* P = FichePlanningGeneral();
  ASSERT_NE(P, nullptr) << "the general planning shows once a file is opened";
  TKOVABase* Laissee = Base();
  ASSERT_EQ(P->Table.Base(), Laissee);
  // A sale with a stay chosen, its comment changed in the editor.
  int32_t IdVente = 0;
  for (int i = 0; i < Laissee->TableVente->Nombre() && !IdVente; ++i)
    if (const auto* V = static_cast<const TVente*>(Laissee->TableVente->ArticleParPosition(i));
        !V->Verrouillee && V->PremiereNuit() > 0)
      IdVente = V->Id;
  ASSERT_NE(IdVente, 0);
  Laissee->TableVente->SelectionnerSeul(IdVente);
  bool Vu = false;
  ScripterModaux({ModalDe<TFicheSelectionSejour>([&](TFicheSelectionSejour* E) {
    Vu = true;
    ASSERT_NE(E->VenteCourante, nullptr);
    EXPECT_TRUE(E->VenteCourante->SetCommentaire("Arrivée tardive"));
    E->VenteModifiee = true;
    E->done(mrOK);
  })});
  EXPECT_TRUE(P->ModifierSelection());
  Traiter();
  ASSERT_TRUE(Vu);
  ASSERT_EQ(FichePlanningGeneral(), P);

  Ouvrir(7);
  TKOVABase* Ouverte = Base();
  ASSERT_NE(Ouverte, Laissee);
  P = FichePlanningGeneral();
  ASSERT_NE(P, nullptr) << "the general planning shows the file opened";
  EXPECT_EQ(P->Table.Base(), Ouverte);
  // The planning at work on the file opened: today's year, the next and
  // back.
  Cliquer(P->BtnCourant);
  Cliquer(P->BtnSuivant);
  Cliquer(P->BtnPrecedent);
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

// Every cell the views edit in place (the grids found on the views shown),
// a value that changes it typed, then left by another view, Tab,
// Shift+Tab, Esc or Enter: the view shown again holds the value typed (the
// old one after Esc). Before each, the cell opened and left the same way
// without a key typed changes nothing and marks nothing modified.
TEST_F(ParcoursVues, ChaqueCelluleSaisieDUneVueGardeCeQuiFutTape) {
  Ouvrir(2026);
  Garnir();
  struct TCellule {
    size_t Section = 0, Vue = 0;
    std::vector<QString> Etat;  // the display buttons held down
    TRepereGrille Grille;
    int Colonne = 0, Ligne = 0;
    std::string Quoi;
  };
  std::vector<TCellule> Cellules;
  for (size_t s = 0; s < Sections().size(); ++s) {
    Cliquer(Sections()[s].first);
    const size_t NombreVues = BoutonsVues(Sections()[s].second).size();
    for (size_t v = 0; v < NombreVues; ++v) {
      const std::string Vue = BoutonsVues(Sections()[s].second)[v]->toolTip().toStdString();
      // The view as it shows, then with each display button that stays
      // down once clicked (the grids it brings beside or instead).
      QWidget* Ecran = MontrerVue(s, v);
      std::vector<std::vector<QString>> Etats = {Enfonces(Ecran)};
      QStringList Boutons;
      for (TKOVASpeedButton* B : Ecran ? Ecran->findChildren<TKOVASpeedButton*>() : QList<TKOVASpeedButton*>{})
        if (B->objectName().startsWith(QStringLiteral("BtnAff")) && B->isVisible() && B->isEnabled() && !B->Down())
          Boutons.append(B->objectName());
      for (const QString& Nom : Boutons)
        if (const std::vector<QString> Etat = Enfonces(MontrerVue(s, v, {Nom}));
            std::find(Etat.begin(), Etat.end(), Nom) != Etat.end() &&
            std::find(Etats.begin(), Etats.end(), Etat) == Etats.end())
          Etats.push_back(Etat);
      std::vector<std::pair<QString, int>> Vues;  // the grids walked in an earlier state
      for (const std::vector<QString>& Etat : Etats) {
        Ecran = MontrerVue(s, v, Etat);
        const std::vector<TKOVAListe*> Grilles = GrillesEditees(Ecran);
        for (size_t g = 0; g < Grilles.size(); ++g) {
          const TRepereGrille Repere = RepereGrille(Grilles, g);
          if (std::find(Vues.begin(), Vues.end(), std::pair(Repere.Nom, Repere.Rang)) != Vues.end()) continue;
          Vues.emplace_back(Repere.Nom, Repere.Rang);
          const std::string Quoi =
              "view " + Vue +
              (Etat.empty() ? "" : " (" + QStringList(Etat.begin(), Etat.end()).join(',').toStdString() + ")") +
              ", grid " + Grilles[g]->objectName().toStdString();
          EXPECT_GT(Grilles[g]->NombreLignes(), Grilles[g]->NombreLignesFixes())
              << Quoi << ": an editing grid without rows is not walked";
          const TSondageGrille Sondage = SonderGrille(Ecran, *Grilles[g]);
          VerifierSondage(*Grilles[g], Sondage, Quoi);
          for (const auto& [d, Ligne] : Sondage.EnPlace) Cellules.push_back({s, v, Etat, Repere, d, Ligne, Quoi});
        }
      }
      MontrerVue(s, v, Etats.front());
    }
  }
  EXPECT_FALSE(Cellules.empty());

  for (const TCellule& C : Cellules)
    for (TSortieGrille S : {TSortieGrille::AutreEcran, TSortieGrille::Tab, TSortieGrille::ShiftTab, TSortieGrille::Echap, TSortieGrille::Entree}) {
      SCOPED_TRACE(C.Quoi + ", column " + std::to_string(C.Colonne) + ", left by " + NomSortie(S));
      const auto Quitter = [&] {
        const std::vector<TKOVASpeedButton*> Vues = BoutonsVues(Sections()[C.Section].second);
        Cliquer(Vues[C.Vue == 0 ? 1 : 0]);
      };
      // The view shown first: what showing it adds (a statement's coming
      // months) is not the step's.
      MontrerVue(C.Section, C.Vue, C.Etat);
      PasIntact([&](std::vector<std::string>& Boites) {
        TKOVAListe* Grille = GrilleDuRepere(GrillesEditees(MontrerVue(C.Section, C.Vue, C.Etat)), C.Grille);
        if (!Grille) return TPasSaisie{};
        Messages.Vider();
        const TPasSaisie Intact = SaisirEtQuitter(*Grille, C.Colonne, C.Ligne, S, Quitter, false);
        EXPECT_FALSE(EditionGrilleEnCours());
        Boites = Messages.Textes();
        return Intact;
      });
      Messages.Vider();
      TKOVAListe* G = GrilleDuRepere(GrillesEditees(MontrerVue(C.Section, C.Vue, C.Etat)), C.Grille);
      ASSERT_NE(G, nullptr);
      const TPasSaisie Pas = SaisirEtQuitter(*G, C.Colonne, C.Ligne, S, Quitter);
      EXPECT_FALSE(EditionGrilleEnCours());
      const std::vector<std::string> Boites = Messages.Textes();
      QString Garde;
      if (Pas.Faites >= 1) {
        G = GrilleDuRepere(GrillesEditees(MontrerVue(C.Section, C.Vue, C.Etat)), C.Grille);
        ASSERT_NE(G, nullptr);
        // A list sorted on the column edited shows the row elsewhere.
        Garde = TexteCelluleOuLigneDeplacee(*G, C.Colonne, C.Ligne, S == TSortieGrille::Echap ? Pas.Ancien : Pas.Tape);
      }
      VerifierPas(Pas, S, Boites, Garde);
    }
}

// Every cell the tabs of "Vos options" edit in place (the grids found on
// the tabs shown), a value that changes it typed, then left by another
// tab, "Fermer", the close box, Tab, Shift+Tab, Esc or Enter: the window
// opened again holds the value typed (the old one after Esc). Before each,
// the cell opened and left the same way without a key typed changes
// nothing and marks nothing modified.
TEST_F(ParcoursVues, ChaqueCelluleSaisieDesOptionsGardeCeQuiFutTape) {
  Ouvrir(2026);
  Base()->ReleveTVA = 1;
  struct TCellule {
    int Onglet = 0;
    TRepereGrille Grille;
    int Colonne = 0, Ligne = 0;
    std::string Quoi;
  };
  // The window opened, the tab shown, Action run on its grids, then closed
  // with "Fermer" if Action left it open.
  const auto SurOnglet = [&](int Onglet, const std::function<void(TFicheOptions&, std::vector<TKOVAListe*>)>& Action) {
    EXPECT_TRUE(DansFenetre<TFicheOptions>([] { OuvrirOptions(); },
                                           [&](TFicheOptions& F) {
                                             F.PageControl1->setCurrentIndex(Onglet);
                                             Traiter();
                                             Action(F, GrillesEditees(F.PageControl1->widget(Onglet)));
                                             if (F.isVisible()) Cliquer(F.BtnFermer);
                                           }));
    Traiter();
  };
  std::vector<TCellule> Cellules;
  int Onglets = 0;
  SurOnglet(0, [&](TFicheOptions& F, std::vector<TKOVAListe*>) { Onglets = F.PageControl1->count(); });
  for (int o = 0; o < Onglets; ++o)
    SurOnglet(o, [&](TFicheOptions& F, std::vector<TKOVAListe*> Grilles) {
      for (size_t g = 0; g < Grilles.size(); ++g) {
        const std::string Quoi =
            "tab " + F.PageControl1->tabText(o).toStdString() + ", grid " + Grilles[g]->objectName().toStdString();
        EXPECT_GT(Grilles[g]->NombreLignes(), Grilles[g]->NombreLignesFixes())
            << Quoi << ": an editing grid without rows is not walked";
        const TSondageGrille Sondage = SonderGrille(&F, *Grilles[g]);
        VerifierSondage(*Grilles[g], Sondage, Quoi);
        for (const auto& [d, Ligne] : Sondage.EnPlace)
          Cellules.push_back({o, RepereGrille(Grilles, g), d, Ligne, Quoi});
      }
    });
  EXPECT_FALSE(Cellules.empty());

  for (const TCellule& C : Cellules)
    for (TSortieGrille S : {TSortieGrille::AutreEcran, TSortieGrille::Valider, TSortieGrille::CaseFermeture, TSortieGrille::Tab, TSortieGrille::ShiftTab,
                      TSortieGrille::Echap, TSortieGrille::Entree}) {
      SCOPED_TRACE(C.Quoi + ", column " + std::to_string(C.Colonne) + ", left by " + NomSortie(S));
      const auto Etape = [&](bool Taper, std::vector<std::string>& Boites) {
        TPasSaisie Fait;
        SurOnglet(C.Onglet, [&](TFicheOptions& F, std::vector<TKOVAListe*> Grilles) {
          TKOVAListe* G = GrilleDuRepere(Grilles, C.Grille);
          ASSERT_NE(G, nullptr);
          // The boxes of the step only (not the missing help file's, which
          // the window says as it opens).
          Messages.Vider();
          Fait = SaisirEtQuitter(
              *G, C.Colonne, C.Ligne, S,
              [&] {
                if (S == TSortieGrille::AutreEcran)
                  F.PageControl1->setCurrentIndex(C.Onglet == 0 ? 1 : 0);
                else if (S == TSortieGrille::Valider)
                  Cliquer(F.BtnFermer);
                else
                  F.close();
              },
              Taper);
          EXPECT_FALSE(EditionGrilleEnCours());
        });
        Boites = Messages.Textes();
        return Fait;
      };
      PasIntact([&](std::vector<std::string>& Boites) { return Etape(false, Boites); });
      std::vector<std::string> Boites;
      const TPasSaisie Pas = Etape(true, Boites);
      QString Garde;
      if (Pas.Faites >= 1)
        SurOnglet(C.Onglet, [&](TFicheOptions&, std::vector<TKOVAListe*> Grilles) {
          TKOVAListe* G = GrilleDuRepere(Grilles, C.Grille);
          ASSERT_NE(G, nullptr);
          Garde = TexteCelluleOuLigneDeplacee(*G, C.Colonne, C.Ligne, S == TSortieGrille::Echap ? Pas.Ancien : Pas.Tape);
        });
      VerifierPas(Pas, S, Boites, Garde);
    }
}

// Every cell the unit editor's pages edit in place (its seasons, its
// tourist taxes, its rates: the grids found on the pages shown), on a unit
// with taxes, a value that changes it typed, then left by another page,
// Valider, Annuler, the close box, Tab, Shift+Tab, Esc or Enter: the
// editor opened again holds the value typed (the old one after Esc, and
// after Annuler and the close box, which put the unit back as the editor
// found it). Before each, the cell opened and left the same way without a
// key typed changes nothing and marks nothing modified.
TEST_F(ParcoursVues, ChaqueCelluleSaisieDeLEditeurDUniteGardeCeQuiFutTape) {
  Ouvrir(2026);
  Garnir();
  // The units list, a unit chosen, its editor opened by "Modifier", the
  // page of that rank shown, Action run in it, then Valider if still open.
  size_t SectionUnites = 0, VueUnites = 0;
  for (size_t s = 0; s < Sections().size(); ++s) {
    Cliquer(Sections()[s].first);
    for (size_t v = 0; v < BoutonsVues(Sections()[s].second).size(); ++v)
      if (qobject_cast<TFicheListeHebergement*>(MontrerVue(s, v))) std::tie(SectionUnites, VueUnites) = std::pair(s, v);
  }
  const auto SurPage =
      [&](int Page, const std::function<void(TFicheSaisieHebergement&, std::vector<TKOVASpeedButton*>)>& Action) {
        auto* Liste = qobject_cast<TFicheListeHebergement*>(MontrerVue(SectionUnites, VueUnites));
        ASSERT_NE(Liste, nullptr);
        TKOVAListe* G = Liste->ListeHebergement;
        for (int l = G->NombreLignesFixes(); l < G->NombreLignes() && !Liste->BtnModifier->isEnabled(); ++l) {
          QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, CentreCellule(*G, G->NombreColonnesFixes() + 1, l));
          Traiter();
        }
        ASSERT_TRUE(Liste->BtnModifier->isEnabled());
        bool Vu = false;
        ScripterModaux({ModalDe<TFicheSaisieHebergement>([&](TFicheSaisieHebergement* E) {
          Vu = true;
          std::vector<TKOVASpeedButton*> Pages;
          for (TKOVASpeedButton* B : E->PanelBoutonAffichage->findChildren<TKOVASpeedButton*>())
            if (B->isVisible() && B->isEnabled()) Pages.push_back(B);
          if (Page >= 0 && Page < static_cast<int>(Pages.size())) Cliquer(Pages[static_cast<size_t>(Page)]);
          Action(*E, Pages);
          if (E->isVisible()) E->BtnValider->click();
        })});
        Cliquer(Liste->BtnModifier);
        EXPECT_TRUE(Vu) << "the unit editor did not open";
      };
  struct TCellule {
    int Page = 0;
    TRepereGrille Grille;
    int Colonne = 0, Ligne = 0;
    std::string Quoi;
  };
  std::vector<TCellule> Cellules;
  int NombrePages = 0;
  SurPage(-1, [&](TFicheSaisieHebergement&, std::vector<TKOVASpeedButton*> Pages) {
    NombrePages = static_cast<int>(Pages.size());
  });
  for (int p = 0; p < NombrePages; ++p)
    SurPage(p, [&](TFicheSaisieHebergement& E, std::vector<TKOVASpeedButton*> Pages) {
      const std::vector<TKOVAListe*> Grilles = GrillesEditees(&E);
      for (size_t g = 0; g < Grilles.size(); ++g) {
        const std::string Quoi = "page " + Pages[static_cast<size_t>(p)]->toolTip().toStdString() + ", grid " +
                                 Grilles[g]->objectName().toStdString();
        EXPECT_GT(Grilles[g]->NombreLignes(), Grilles[g]->NombreLignesFixes())
            << Quoi << ": an editing grid without rows is not walked";
        const TSondageGrille Sondage = SonderGrille(&E, *Grilles[g]);
        VerifierSondage(*Grilles[g], Sondage, Quoi);
        for (const auto& [d, Ligne] : Sondage.EnPlace)
          Cellules.push_back({p, RepereGrille(Grilles, g), d, Ligne, Quoi});
      }
    });
  EXPECT_FALSE(Cellules.empty());

  for (const TCellule& C : Cellules)
    for (TSortieGrille S : {TSortieGrille::AutreEcran, TSortieGrille::Valider, TSortieGrille::Annuler, TSortieGrille::CaseFermeture, TSortieGrille::Tab,
                      TSortieGrille::ShiftTab, TSortieGrille::Echap, TSortieGrille::Entree}) {
      SCOPED_TRACE(C.Quoi + ", column " + std::to_string(C.Colonne) + ", left by " + NomSortie(S));
      const auto Etape = [&](bool Taper, std::vector<std::string>& Boites) {
        TPasSaisie Fait;
        SurPage(C.Page, [&](TFicheSaisieHebergement& E, std::vector<TKOVASpeedButton*> Pages) {
          TKOVAListe* G = GrilleDuRepere(GrillesEditees(&E), C.Grille);
          ASSERT_NE(G, nullptr);
          // The boxes of the step only (not the missing help file's, which
          // a page says as it shows).
          Messages.Vider();
          Fait = SaisirEtQuitter(
              *G, C.Colonne, C.Ligne, S,
              [&] {
                switch (S) {
                  case TSortieGrille::AutreEcran: Cliquer(Pages[C.Page == 0 ? 1 : 0]); break;
                  case TSortieGrille::Valider: E.BtnValider->click(); break;
                  case TSortieGrille::Annuler: E.BtnAnnuler->click(); break;
                  default: E.close(); break;
                }
              },
              Taper);
          EXPECT_FALSE(EditionGrilleEnCours());
        });
        Boites = Messages.Textes();
        return Fait;
      };
      PasIntact([&](std::vector<std::string>& Boites) { return Etape(false, Boites); });
      std::vector<std::string> Boites;
      const TPasSaisie Pas = Etape(true, Boites);
      QString Garde;
      if (Pas.Faites >= 1)
        SurPage(C.Page, [&](TFicheSaisieHebergement& E, std::vector<TKOVASpeedButton*>) {
          TKOVAListe* G = GrilleDuRepere(GrillesEditees(&E), C.Grille);
          ASSERT_NE(G, nullptr);
          // The editor cancelled puts back what its cells kept.
          const bool Remis =
              S == TSortieGrille::Echap || S == TSortieGrille::Annuler || S == TSortieGrille::CaseFermeture;
          Garde = TexteCelluleOuLigneDeplacee(*G, C.Colonne, C.Ligne, Remis ? Pas.Ancien : Pas.Tape);
        });
      VerifierPas(Pas, S, Boites, Garde, true);
    }
}

}  // namespace
