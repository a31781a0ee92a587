// The views, the menus, the button bar, the area panels and the home page;
// the picture of the main window with a new file open.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Horloge.h"
#include "SupportShell.h"
#include "model/Facture.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/ParametreLOG.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "shell/Accueil.h"
#include "shell/BoutonAffichage.h"
#include "shell/Evenements.h"
#include "shell/ListeAlerte.h"
#include "shell/Vues.h"
#include "shell/Zones.h"

namespace {

// The helpers write straight into the open file's tables, so CreerFichier must come before them.
// They return pointers to objects that the tables keep.
class Navigation : public TestShell {
protected:
  // A new accommodation unit (each with a name of its own), stay, stay
  // package.
  THebergement* AjouterHebergement() {
    TTableHebergement& T = *Base()->TableHebergement;
    // The name comes from the count: "Chambre 1" in an empty table, then "Chambre 2".
    THebergement* H = T.CreerHebergement("Chambre " + std::to_string(T.Nombre() + 1), 16777215, 0, 2, 1);
    EXPECT_TRUE(H);
    return H;
  }
  TSejour* AjouterSejour() {
    const TJour Jour = Base()->PremierJour() + 10;
    // Placed on the unit at position 0, so AjouterHebergement must have run. The stay begins and
    // ends on the same day, ten days after the planning's first.
    TSejour* S = Base()->TableSejour->CreerSejour(0, Jour, Jour, Base()->TableHebergement->HebergementPosition(0));
    EXPECT_TRUE(S);
    return S;
  }
  TForfaitSejour* AjouterForfait() {
    TForfaitSejour* F = Base()->TableForfaitSejour->NouveauForfait();
    EXPECT_TRUE(F);
    return F;
  }

  // Found by object name, for instance "VueVide20100000"; null while no such widget exists under
  // the main window.
  QWidget* VueVide(int32_t Tag) const { return Mere->findChild<QWidget*>(QStringLiteral("VueVide%1").arg(Tag)); }

  // The byte of a state that a child choice reads.
  static uint8_t* Octet(TEtatAffichage& E, TChoixFils C) {
    // The pointer goes into the state passed in, so the same lookup serves for trying values on a
    // copy and for writing the real one. Null means that no byte is involved.
    switch (C) {
      case TChoixFils::SousVuePlanning: return &E.SousVuePlanning;
      case TChoixFils::SousVueRessource: return &E.SousVueRessource;
      case TChoixFils::SousVueHebergement: return &E.SousVueHebergement;
      case TChoixFils::SousVueHote: return &E.SousVueHote;
      case TChoixFils::LienForfait: return &E.LienForfait;
      case TChoixFils::SousVueAutreRessource: return &E.SousVueAutreRessource;
      case TChoixFils::SousVueComptabilite: return &E.SousVueComptabilite;
      default: return nullptr;
    }
  }

  // Sets the remembered bytes so that the section shows the view, and
  // answers the views from the section down to it.
  std::vector<int32_t> Choisir(int32_t Tag) {
    // Climbs from the view to its section, the first tag that is a multiple of 10000000. For
    // 20100000 the remainder is 100000, so a parent is looked for; 20000000 ends the climb.
    std::vector<int32_t> Chemin{Tag};
    int32_t Courant = Tag;
    while (Courant % 10000000 != 0) {
      bool Trouve = false;
      for (const TDescriptionVue& P : DescriptionsVues()) {
        if (P.Choix == TChoixFils::Aucun) continue;
        // Values are tried on a copy, so failed tries leave the real display state as it was.
        TEtatAffichage E = *Affichage;
        uint8_t* B = Octet(E, P.Choix);
        // Tries 0 to 12 and keeps the first value that makes this parent choose the current view.
        // Where the choice has no byte, the answer depends on the unchanged copy alone.
        for (int v = 0; v < 13 && !Trouve; ++v) {
          if (B) *B = static_cast<uint8_t>(v);
          if (TagFilsChoisi(P.Tag, E) != Courant) continue;
          // Only the value that worked reaches the real state, which AfficherSection then follows.
          if (B) *Octet(*Affichage, P.Choix) = static_cast<uint8_t>(v);
          Trouve = true;
        }
        if (Trouve) {
          Courant = P.Tag;
          break;
        }
      }
      if (!Trouve) {
        // A view that no byte chooses (the contacts beside the gift boxes
        // and the partners): its list shows it itself, under the view of
        // the same sub-view.
        const int32_t Parent = Courant / 1000000 * 1000000;
        // A tag that is its own parent would keep the loop going for ever, so it ends as a
        // failure, as does a parent with no description.
        if (Parent == Courant || !DescriptionVue(Parent)) {
          ADD_FAILURE() << "no parent for " << Courant;
          break;
        }
        Courant = Parent;
      }
      // Put in front, so that the path reads from the section down to the view.
      Chemin.insert(Chemin.begin(), Courant);
    }
    return Chemin;
  }
};

}  // namespace

// Goes through the whole table of views: each is brought on show by way of its section, then
// checked against what its description promises about events and screen. Leaving for the home page
// must then free them all.
TEST_F(Navigation, ChaqueTagMeneASaVue) {
  CreerFichier();
  for (const TDescriptionVue& D : DescriptionsVues()) {
    if (D.Tag == 0) continue;
    SCOPED_TRACE(D.Nom);
    ASSERT_NE(Affichage->Vue(D.Tag), nullptr);
    const std::vector<int32_t> Chemin = Choisir(D.Tag);
    // The bytes were set by Choisir just before, so showing the section is enough to bring up the
    // views they choose.
    Affichage->AfficherSection(Affichage->Vue(Chemin.front()));
    // True for a view that the bytes cannot choose. It is then shown by hand in its parent's
    // panel, as its list would do.
    if (Chemin.size() >= 2 && TagFilsChoisi(Chemin[Chemin.size() - 2], *Affichage) != D.Tag) {
      TAffichage* Parent = Affichage->Vue(Chemin[Chemin.size() - 2]);
      Affichage->MoteurAffichage->Afficher(Parent, Affichage->Vue(D.Tag), true, Parent->Panneau);
    }
    for (int32_t T : Chemin) {
      // Without this exception, a view that carries no events would be required to be shown here
      // and not shown just below.
      if (T == 30502000) continue;
      EXPECT_TRUE(Affichage->EstAffiche(T)) << T;
    }
    if (!D.AvecEvenements) {
      // The package links carry no events: attached, never activated.
      EXPECT_FALSE(Affichage->EstAffiche(D.Tag));
      continue;
    }
    if (!D.AvecEcran) {
      // A view that activates without creating anything.
      EXPECT_EQ(TableVues().Chercher(D.Tag), nullptr);
      EXPECT_EQ(VueVide(D.Tag), nullptr);
      continue;
    }
    ASSERT_NE(TableVues().Chercher(D.Tag), nullptr) << "every screen's Tag is registered";
    if (EstVueVide(TableVues(), D.Tag)) {
      QWidget* V = VueVide(D.Tag);
      ASSERT_NE(V, nullptr);
      EXPECT_TRUE(V->isVisible());
      EXPECT_EQ(Affichage->Vue(D.Tag)->Panneau, V) << "its children are shown in it";
    }
  }
  // The views of a section that leaves are freed with it.
  Affichage->AfficherSommaire();
  for (const TDescriptionVue& D : DescriptionsVues()) {
    // The home page is what is on show now, and tag 0 was left out above too.
    if (D.Tag != 0 && D.Tag != 10000000) {
      EXPECT_FALSE(Affichage->EstAffiche(D.Tag)) << D.Nom;
    }
  }
  // Also catches a widget left behind under the main window after its view was marked as gone.
  EXPECT_EQ(Mere->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^VueVide"))).size(), 0);
}

TEST_F(Navigation, PlanningsOuRessourcesSelonLesHebergements) {
  CreerFichier();
  // A remembered sub-view other than the accommodation list, so that the check below proves it is
  // put back.
  Affichage->SousVueRessource = 1;
  Affichage->AfficherPlannings();
  EXPECT_EQ(Affichage->Section, 3) << "without units, the resources";
  EXPECT_TRUE(Affichage->AffichageListeChambre->Actif) << "on the accommodation list";

  AjouterHebergement();
  Affichage->AfficherPlannings();
  EXPECT_EQ(Affichage->Section, 2);
  EXPECT_TRUE(Affichage->AffichagePlanningSejour->Actif);
  TFicheZone* Zone = TFicheZone::Zone(Affichage->AffichagePlanning);
  ASSERT_NE(Zone, nullptr);
  // Kept only to be compared: the same address after the second call means that the view was not
  // built again.
  QWidget* Planning = VueVide(20100000);
  // Again while on show: refreshed, not rebuilt.
  Affichage->AfficherPlannings();
  EXPECT_EQ(TFicheZone::Zone(Affichage->AffichagePlanning), Zone);
  EXPECT_EQ(VueVide(20100000), Planning);

  // The resources entered again start on the accommodation list.
  Affichage->SousVueRessource = 1;
  Affichage->AfficherRessources();
  EXPECT_TRUE(Affichage->AffichageListeChambre->Actif);
}

TEST_F(Navigation, LAccueilLaisseLaCouleurDuPanneauLesSectionsLePeignentEnBlanc) {
  const QColor Avant = Mere->PanelAffichage->palette().color(QPalette::Window);
  // If the panel were white from the start, the last check would pass without any painting.
  EXPECT_NE(Avant, QColor(Qt::white));
  Affichage->AfficherSommaire();
  EXPECT_EQ(Mere->PanelAffichage->palette().color(QPalette::Window), Avant);
  CreerFichier();
  EXPECT_EQ(Mere->PanelAffichage->palette().color(QPalette::Window), QColor(Qt::white));
}

// --- menus ---------------------------------------------------------------------------------

TEST_F(Navigation, MenuFichierSelonLeFichier) {
  CreerFichier();
  // The menu states are worked out in this call, so it must be repeated after each change before
  // they are read.
  Menu->ApplicationIdle();
  EXPECT_FALSE(Menu->ItemEnregistrer->isEnabled()) << "a base never named is saved through Enregistrer sous";
  EXPECT_TRUE(Menu->ItemEnregistrerSous->isEnabled());
  EXPECT_FALSE(Menu->ItemImprimer->isEnabled());
  EXPECT_FALSE(Menu->ItemSauvegarder->isEnabled());
  EXPECT_TRUE(Menu->ItemRestaurer->isEnabled());
  EXPECT_TRUE(Menu->ItemNonConnecte->isChecked()) << "offline by default";
  EXPECT_FALSE(Mere->BtnEnregistrer->isEnabled());

  EnregistrerSous("Menus.kov");
  // Marks the named file as changed, which makes it worth saving; the menu item and the main
  // window's button follow together.
  Base()->SetModifie(false);
  Menu->ApplicationIdle();
  EXPECT_TRUE(Menu->ItemEnregistrer->isEnabled());
  EXPECT_TRUE(Mere->BtnEnregistrer->isEnabled());
  // With this off, even saving under another name is refused.
  Base()->SuiviActif = 0;
  Menu->ApplicationIdle();
  EXPECT_FALSE(Menu->ItemEnregistrerSous->isEnabled());
  EXPECT_FALSE(Menu->MenuDebug->menuAction()->isVisible());
  EXPECT_EQ(Menu->ItemNouveau->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(Menu->ItemEnregistrer->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
}

TEST_F(Navigation, MenuAfficherEtEditerSelonLaVue) {
  // The screens the commands reach, with their commands, and the booking
  // window: a command whose screen is missing is disabled.
  for (int32_t Tag : {20100000, 30100000, 30200000, 30500000}) {
    // Copied before Retirer, because the pointer leads to the table's own entry. The copy keeps
    // the screen's way of showing and freeing itself; only the commands are replaced.
    TProceduresVue P = *TableVues().Chercher(Tag);
    P.ModifierSelection = [] { return false; };
    P.SupprimerSelection = [] {};
    P.ToutSelectionner = [] {};
    P.Imprimer = [] {};
    // The tag must be free before it can be registered again with the new commands.
    TableVues().Retirer(Tag);
    ASSERT_TRUE(TableVues().Enregistrer(Tag, std::move(P)));
  }
  // Does nothing: that it is set is enough for the booking items to be enabled.
  ServicesEcrans().NouvelleReservation = [](TJour, TJour) { return false; };
  CreerFichier();
  AjouterHebergement();
  Menu->ApplicationIdle();
  EXPECT_FALSE(Menu->MenuAfficher->menuAction()->isEnabled()) << "greyed outside the plannings";
  EXPECT_FALSE(Menu->ItemNouvelleReservation->isVisible());
  EXPECT_FALSE(Menu->ItemModifier->isEnabled());
  EXPECT_FALSE(Menu->ItemModifier->isEnabled());
  // The accommodation list: by the selected units.
  Base()->TableHebergement->SelectionnerSeul(1);
  Menu->ApplicationIdle();
  EXPECT_TRUE(Menu->ItemModifier->isEnabled());
  EXPECT_TRUE(Menu->ItemSupprimer->isEnabled());
  // Stays off although each screen in the loop above was given this command: the kind of view
  // decides as well.
  EXPECT_FALSE(Menu->ItemToutSelectionner->isEnabled());

  Affichage->AfficherPlannings();
  Menu->ApplicationIdle();
  EXPECT_TRUE(Menu->MenuAfficher->menuAction()->isEnabled());
  EXPECT_TRUE(Menu->ItemNouvelleReservation->isVisible());
  EXPECT_TRUE(Menu->ItemNouvelleReservation->isEnabled());
  EXPECT_TRUE(Menu->ItemReservationFormulaire->isVisible());
  EXPECT_TRUE(Menu->ItemImprimer->isEnabled()) << "the general planning prints";
  EXPECT_FALSE(Menu->ItemModifier->isEnabled()) << "no stay selected";
  const TSejour* Sejour = AjouterSejour();
  // The selection lives in the table, not in the screen, so the test can make it without a click.
  Base()->TableSejour->SelectionnerSeul(Sejour->Id);
  Menu->ApplicationIdle();
  EXPECT_TRUE(Menu->ItemModifier->isEnabled());
  EXPECT_TRUE(Menu->ItemSupprimer->isEnabled());

  // Guests: delete only; select all.
  Affichage->SousVueRessource = 1;
  // The section is shown directly because AfficherRessources would go back to the accommodation
  // list and lose the sub-view just set.
  Affichage->AfficherSection(Affichage->AffichageRessource);
  Base()->TableHote->SelectionnerSeulHote(Base()->TableHote->CreerHote("Martin", "", 0));
  Menu->ApplicationIdle();
  EXPECT_FALSE(Menu->MenuAfficher->menuAction()->isEnabled());
  // The loop above gave this screen a modify command too, so its absence is not what disables the
  // item.
  EXPECT_FALSE(Menu->ItemModifier->isEnabled());
  EXPECT_TRUE(Menu->ItemSupprimer->isEnabled());
  EXPECT_TRUE(Menu->ItemToutSelectionner->isEnabled());
  EXPECT_FALSE(Menu->ItemRenommer->isVisible());

  // Stay packages: rename shows with a selection.
  Affichage->SousVueRessource = 5;
  Affichage->AfficherSection(Affichage->AffichageRessource);
  Menu->ApplicationIdle();
  // Checked first with nothing selected, so that the package created next is what makes the item
  // appear.
  EXPECT_FALSE(Menu->ItemRenommer->isVisible());
  Base()->TableForfaitSejour->SelectionnerSeul(AjouterForfait()->Id);
  Menu->ApplicationIdle();
  EXPECT_TRUE(Menu->ItemRenommer->isVisible());
  EXPECT_TRUE(Menu->ItemModifier->isEnabled());
}

// Registers a screen made of counters under the receipts' tag, so that each menu item can be
// followed to the procedure it calls. The lambdas refer to locals of this test, so the view is
// left before they go.
TEST_F(Navigation, LesCommandesDeMenuAtteignentLEcranAffiche) {
  // A receipts screen with its own selection and commands.
  int Selection = 0, Impressions = 0, Tous = 0, Modifications = 0;
  TableVues().Retirer(40100000);
  TProceduresVue P;
  // Becomes null by itself when the widget is deleted, which the last check relies on.
  QPointer<QWidget> Ecran;
  P.Afficher = [&Ecran](QWidget* Panneau) {
    Ecran = new QWidget(Panneau);
    DockerEcran(Ecran, Panneau);
  };
  // Deleting a null pointer does nothing, so a second call would be harmless.
  P.Liberer = [&Ecran] { delete Ecran.data(); };
  P.Imprimer = [&] { ++Impressions; };
  P.ToutSelectionner = [&] { ++Tous; };
  // Counts the call and answers true, since the count is at least 1 after the increment.
  P.ModifierSelection = [&] { return ++Modifications > 0; };
  P.NombreSelectionnes = [&] { return Selection; };
  ASSERT_TRUE(TableVues().Enregistrer(40100000, std::move(P)));

  CreerFichier();
  Affichage->SousVueComptabilite = 0;
  Affichage->AfficherSection(Affichage->AffichageComptabilite);
  ASSERT_TRUE(Ecran);
  Menu->ApplicationIdle();
  EXPECT_TRUE(Menu->ItemImprimer->isEnabled());
  EXPECT_TRUE(Menu->ItemToutSelectionner->isEnabled());
  EXPECT_FALSE(Menu->ItemModifier->isEnabled());
  // No delete procedure was given to this screen, so after the next idle pass only the modify item
  // comes on for these two rows.
  Selection = 2;
  Menu->ApplicationIdle();
  EXPECT_TRUE(Menu->ItemModifier->isEnabled());
  EXPECT_FALSE(Menu->ItemSupprimer->isEnabled());
  // A disabled action ignores trigger(), so the counts of 1 also confirm that the items were
  // enabled.
  Menu->ItemImprimer->trigger();
  Menu->ItemToutSelectionner->trigger();
  Menu->ItemModifier->trigger();
  EXPECT_EQ(Impressions, 1);
  EXPECT_EQ(Tous, 1);
  EXPECT_EQ(Modifications, 1);
  Affichage->AfficherSommaire();
  EXPECT_FALSE(Ecran) << "freed when its view leaves";
}

TEST_F(Navigation, ExportsEtModeNonConnecte) {
  CreerFichier();
  int Exports = 0;
  ServicesEcrans().ExecuterExportTxt = [&Exports] { ++Exports; };
  // Picked by its label. If no label matched, nothing would be triggered and the count below would
  // stay 0.
  for (QAction* A : Menu->ItemsExportTexte) {
    if (A->text() == QStringLiteral("la liste des dépenses...")) A->trigger();
  }
  EXPECT_EQ(Mere->TypeExport, 3) << "the expenses, not the products";
  EXPECT_EQ(Exports, 1);

  TParametreLOG* LOG = Mere->GetParametreLOG();
  // Read before the click, which flips it: offline becomes connected, and the other way round.
  const uint8_t Avant = LOG->HorsConnexion;
  Menu->ItemNonConnecte->trigger();
  EXPECT_EQ(LOG->HorsConnexion, Avant ? 0 : 1);
  EXPECT_TRUE(FichierExiste(TParametreLOG::CheminFichier())) << "the connection file is written at once";
  Menu->ApplicationIdle();
  EXPECT_EQ(Menu->ItemNonConnecte->isChecked(), LOG->HorsConnexion != 0);
}

TEST_F(Navigation, AlertesDAcompte) {
  CreerFichier();
  TKOVABase& B = *Base();
  // An alert 30 days before arrival: a sale booked today for the 20th
  // December (today is the 12th) waits for its deposit.
  B.JoursAvantArrivee = 30;
  // Needed for the last part, where opening the file must show the list without any command.
  B.VerifierAlertes = 1;
  THote* H = B.TableHote->CreerHote("DUPONT", "", 0);
  THebergement* U = B.TableHebergement->CreerHebergement("Chambre Lavande", TVente::SansCouleur, 0, 2, 0);
  ASSERT_TRUE(H && U);
  int Listes = 0;
  // The alert list, counted and closed when it opens.
  const auto FermerListe = [&Listes] {
    ScripterModaux({ModalDe<TFicheListeAlerte>([&Listes](TFicheListeAlerte* F) {
      ++Listes;
      F->done(mrOK);
    })});
  };
  // With no stay yet, a plain box answers and the list does not open, so no dialog is scripted
  // here.
  Menu->ItemSejourEnAlerte->trigger();
  EXPECT_TRUE(Messages.AMontre("Aucun séjour en alerte pour acompte non perçu."));
  EXPECT_EQ(Listes, 0);
  TVente* V = B.TableVente->CreerVente(H->Id, Aujourdhui(), 0);
  ASSERT_TRUE(V && V->Facture());
  // The stay is tied to the sale through the invoice's id, which is why the sale must exist first.
  ASSERT_NE(B.TableSejour->CreerSejour(V->Facture()->Id, EncoderDate(2026, 12, 20), EncoderDate(2026, 12, 22), U),
            nullptr);
  FermerListe();
  Menu->ItemSejourEnAlerte->trigger();
  EXPECT_EQ(Listes, 1);
  TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
  EXPECT_FALSE(Barre->BtnAlerte->isHidden());
  EXPECT_TRUE(Barre->BtnAlerte->Clignotement);
  // The sale's alert switched off: the button goes.
  B.TableVente->FixerAlerteAcompteCoupee(V, 1);
  // The alerts are searched again before the bar is refreshed, as the button shows the result of
  // that search.
  B.TableVente->RechercherAlertesAcompte();
  Barre->ActualiserAlerte();
  EXPECT_TRUE(Barre->BtnAlerte->isHidden());

  // A file opened with the alerts checked opens the list when some wait.
  B.TableVente->FixerAlerteAcompteCoupee(V, 0);
  EnregistrerSous("Alertes.kov");
  // B, V, H and U belong to the file being closed; nothing after this line uses them.
  Mere->FermerBase();
  FermerListe();
  // Opening goes through the window's message queue, so nothing happens until Traiter runs it.
  PosterMessage(Mere, WM_APP_OuvrirFichier, 0, 0, DossierBases() + "Alertes.kov");
  Traiter();
  // One more than after the menu command: this time the list opened by itself.
  EXPECT_EQ(Listes, 2);
  EXPECT_FALSE(Barre->BtnAlerte->isHidden());
}

// --- the button bar and the area panels ------------------------------------------------------

TEST_F(Navigation, BarreDeBoutonsSelonLaBaseEtLaSection) {
  CreerFichier();
  TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
  ASSERT_NE(Barre, nullptr);
  EXPECT_FALSE(Barre->BtnPlanning->isHidden());
  EXPECT_FALSE(Barre->BtnPlanning->isEnabled()) << "no accommodation unit";
  EXPECT_FALSE(Barre->ItemMenu(Barre->PopupPlanning, "des hébergements")->isEnabled());
  EXPECT_TRUE(Barre->BtnRessource->Down());
  EXPECT_TRUE(Barre->ItemMenu(Barre->PopupRessource, "les repas")->isVisible());
  EXPECT_FALSE(Barre->ItemMenu(Barre->PopupRessource, "les forfaits (autres plannings)")->isVisible());

  AjouterHebergement();
  Base()->AvecTableHotes = 0;
  // Refreshes the bar as well as the title, so the new unit and the removed guest table show in
  // the buttons.
  Mere->ActualiserTitre();
  EXPECT_TRUE(Barre->BtnPlanning->isEnabled());
  EXPECT_FALSE(Barre->ItemMenu(Barre->PopupRessource, "les repas")->isVisible());

  // The buttons stand from the right edge: the parameters' arrow 2 pixels in.
  Barre->PanelPrincipalResize();
  // right() is the last pixel inside the button. In a panel 800 wide it is 797, which leaves
  // pixels 798 and 799 free.
  EXPECT_EQ(Barre->BtnFlecheParametre->geometry().right(), Barre->PanelPrincipal->width() - 3);
  EXPECT_EQ(Barre->BtnParametre->geometry().right() + 1, Barre->BtnFlecheParametre->x());
  // The same sum with a gap: 16 pixels separate this arrow from the parameters' button.
  EXPECT_EQ(Barre->BtnFlecheOption->geometry().right() + 1 + 16, Barre->BtnParametre->x());

  Barre->BtnPlanningMouseUp();
  EXPECT_EQ(Affichage->Section, 2);
  EXPECT_TRUE(Barre->BtnPlanning->Down());
  EXPECT_FALSE(Barre->BtnRessource->Down());
  Barre->BtnComptabiliteMouseUp();
  EXPECT_EQ(Affichage->Section, 4);
  EXPECT_TRUE(Barre->BtnComptabilite->Down());
}

TEST_F(Navigation, MenusDeroulantsDesSousVues) {
  CreerFichier();
  TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
  // Kept to show that choosing a sub-view of the section on show changes its content, not its
  // zone.
  TFicheZone* Ressources = TFicheZone::Zone(Affichage->AffichageRessource);
  ASSERT_NE(Ressources, nullptr);
  Barre->CmdRessourceClic(1);
  EXPECT_TRUE(Affichage->AffichageListeHote->Actif);
  EXPECT_TRUE(Affichage->AffichageDetailHote->Actif) << "the guest form beside the list";
  EXPECT_EQ(TFicheZone::Zone(Affichage->AffichageRessource), Ressources) << "the section is not rebuilt";
  EXPECT_TRUE(static_cast<TFicheAffichageRessource*>(Ressources)->BtnContact->Down());

  // The same sub-view button twice: nothing the second time.
  QWidget* Liste = VueVide(30200000);
  // Goes through the zone's own button this time, with the guests already on show.
  Ressources->BtnAffichageMouseUp(static_cast<TFicheAffichageRessource*>(Ressources)->BtnContact);
  EXPECT_EQ(VueVide(30200000), Liste);

  // The results from the accounting's menu while the accounting is shown.
  Barre->CmdFinanceClick(2);
  EXPECT_TRUE(Affichage->AffichageListeProduit->Actif);
  QWidget* Comptabilite = VueVide(40000000);
  ASSERT_NE(Comptabilite, nullptr);
  Barre->CmdResultatClic(0);
  // The results have two bytes: 11 picks them among the accounting's sub-views, and the other
  // holds the number clicked, 0.
  EXPECT_EQ(Affichage->SousVueComptabilite, 11);
  EXPECT_EQ(Affichage->SousVueResultat, 0);
  EXPECT_TRUE(Affichage->AffichageResultat->Actif);
  EXPECT_FALSE(Affichage->AffichageListeProduit->Actif);
  EXPECT_EQ(VueVide(40000000), Comptabilite) << "switched without rebuilding the section";

  Barre->CmdPlanningClick(2);
  EXPECT_TRUE(Affichage->AffichageAgenda->Actif);
  EXPECT_EQ(Affichage->SousVuePlanning, 2);
}

TEST_F(Navigation, LesBoutonsDesRessourcesSeResserrent) {
  CreerFichier();
  Base()->AvecTableHotes = 0;
  // One zero runs through the whole chain and switches off all three.
  Base()->AvecFrais = Base()->AvecCoffrets = Base()->AvecPartenaires = 0;
  Affichage->AfficherSection(Affichage->AffichageRessource);
  auto* R = static_cast<TFicheAffichageRessource*>(TFicheZone::Zone(Affichage->AffichageRessource));
  ASSERT_NE(R, nullptr);
  for (TKOVASpeedButton* Cache :
       {R->BtnRepas, R->BtnCompteur, R->BtnForfaitPrestation, R->BtnFrais, R->BtnCoffret, R->BtnPartenaire})
    EXPECT_TRUE(Cache->isHidden());
  // The three buttons left stand 68 pixels apart (206, 274, 342), so the hidden ones leave no hole
  // between them.
  EXPECT_EQ(R->BtnForfaitSejour->x(), 206);
  EXPECT_EQ(R->BtnCourrier->x(), 274);
  EXPECT_EQ(R->BtnDivers->x(), 342);

  Base()->AvecPlanningsAnnexes = 0;
  // Needed before the plannings: without a unit, AfficherPlannings shows the resources and the
  // zone cast below would not be there.
  AjouterHebergement();
  Affichage->AfficherPlannings();
  auto* P = static_cast<TFicheAffichagePlanning*>(TFicheZone::Zone(Affichage->AffichagePlanning));
  ASSERT_NE(P, nullptr);
  EXPECT_TRUE(P->BtnPrestation->isHidden());
  EXPECT_EQ(P->BtnAgenda->x(), 70);
}

// --- the home page ---------------------------------------------------------------------------

TEST_F(Navigation, LesBoutonsDeLAccueil) {
  // The home page is on show from the start, before any file is open.
  TFicheAccueil* A = EcranVue<TFicheAccueil>(10000000);
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(A->BtnNouveau->Caption(), QStringLiteral("Créer un nouveau fichier..."));
  EXPECT_EQ(A->LabelGestion->text(), QStringLiteral("GESTION RESSOURCES ET PLANIFICATION"));
  EXPECT_EQ(A->BtnNouveau->geometry().width(), 360);
  EXPECT_EQ(A->BtnOuvrir->y() - A->BtnNouveau->y(), 62);
  // "Créer un nouveau fichier..." goes through the main window's message;
  // the button said what the user wants: no question asks it again.
  Messages.Vider();
  // Prepared before the click, because the dialog opens while Traiter runs. The 7 typed here must
  // come out as the first invoice number.
  ScripterModaux({[](QWidget* M) { SaisirDansModal(M, QStringLiteral("7")); }});
  QTest::mouseClick(A->BtnNouveau, Qt::LeftButton);
  EXPECT_EQ(Base(), nullptr) << "posted, not run at once";
  Traiter();
  ASSERT_NE(Base(), nullptr);
  EXPECT_EQ(Base()->PremierNumeroFacture, 7);
  EXPECT_FALSE(Messages.AMontre("Souhaitez vous créer un nouveau fichier ? "));
}

// --- the picture of the main window ------------------------------------------------------------

TEST_F(Navigation, FenetrePrincipaleAvecUnNouveauFichier) {
  // The picture is written only when the variable names a file, so an ordinary run leaves nothing
  // on disk.
  const QByteArray Accueil = qgetenv("KOVA_CAPTURE_ACCUEIL");
  if (!Accueil.isEmpty()) {
    Mere->resize(1280, 800);
    Traiter();
    EXPECT_TRUE(Mere->grab().save(QString::fromLocal8Bit(Accueil)));
  }
  CreerFichier();
  Mere->resize(1280, 800);
  Menu->ApplicationIdle();
  // Lets the resize and the repaints finish before the window is grabbed.
  Traiter();
  const QImage Image = Mere->grab().toImage();
  ASSERT_FALSE(Image.isNull());
  // The button bar's top strip and the white display panel both show.
  EXPECT_NE(Image.pixelColor(5, Image.height() / 2), Image.pixelColor(Image.width() / 2, 30));
  const QByteArray Sortie = qgetenv("KOVA_CAPTURE_FENETRE");
  if (!Sortie.isEmpty()) {
    EXPECT_TRUE(Image.save(QString::fromLocal8Bit(Sortie)));
  }
}
