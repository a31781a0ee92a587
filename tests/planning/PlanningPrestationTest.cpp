// The service planning, the service and booking dialogs and the sale
// editor's services page on the offscreen platform, driven with the mouse
// and the keyboard as the user drives them, the questions answered by the
// scripted message service.
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Horloge.h"
#include "SupportEditeur.h"
#include "model/Fermeture.h"
#include "model/Prestation.h"
#include "model/SupplementRessource.h"
#include "model/TarifCompose.h"
#include "planning/PlanningPrestation.h"
#include "planning/SaisiePrestation.h"
#include "planning/SelectionSejourPrestation.h"
#include "sales/tarifs/AffTarifArticle.h"
#include "sales/tarifs/FicheAffichageTarifArticle.h"
#include "shell/OutilsEcran.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"
#include "support/qt/EditeurGrille.h"

namespace {

class PlanningPrestationTest : public TestEditeur {
protected:
  void SetUp() override {
    TestEditeur::SetUp();
    InstallerPagePrestation(PagesVente());
    B().AvecPlanningsAnnexes = 1;
    Jour = JourDe(2026, 12, 14);
    Mere->DatePlanning = Jour;
  }
  void TearDown() override {
    Fiche.reset();
    TestEditeur::TearDown();
  }

  // A service open from one hour to another (whole hours) with a step.
  TPrestation* Service(const std::string& Nom, int De = 8, int A = 17, uint8_t Pas = TPrestation::Pas30) {
    TPrestation* p = B().TablePrestation->NouvellePrestation();
    EXPECT_TRUE(p && p->Renommer(Nom));
    p->PremierCreneau = De * 12;
    p->DernierCreneau = A * 12 - 1;
    B().TablePrestation->ChangerCle(p, &TPrestation::Pas, Pas);
    return p;
  }
  int32_t Creneau(TJour J, int Heure, int Minutes = 0) {
    return B().TableSupplementPrestation->CreneauDuJour(J) + Heure * 12 + Minutes / 5;
  }
  TSupplementPrestation* Reserver(TVente* V, TPrestation* P, TJour J, int Heure, int Minutes, int DureeMinutes) {
    TSupplementPrestation* s = V->AjouterReservation(P, Creneau(J, Heure, Minutes), DureeMinutes / 5);
    EXPECT_NE(s, nullptr);
    return s;
  }
  TFichePlanningPrestation* Ecran() {
    Fiche = std::make_unique<TFichePlanningPrestation>();
    Fiche->resize(1200, 760);
    Fiche->show();
    Traiter();
    return Fiche.get();
  }
  static QPoint Centre(TKOVAListe* G, int Colonne, int Ligne) {
    return G->RectangleCellule({Colonne, Ligne + G->NombreLignesFixes()}).center();
  }
  // Pressed on a row of a grid column, moved to another row, released.
  static void Glisser(TKOVAListe* G, int Colonne, int De, int A) {
    QTest::mousePress(G, Qt::LeftButton, Qt::NoModifier, Centre(G, Colonne, De));
    for (int r = De; r <= A; ++r) QTest::mouseMove(G, Centre(G, Colonne, r));
    QTest::mouseRelease(G, Qt::LeftButton, Qt::NoModifier, Centre(G, Colonne, A));
    Traiter();
  }
  std::vector<int32_t> Colonne(int c) const {
    std::vector<int32_t> v;
    for (int r = 0; r < Fiche->Lignes->Nombre(); ++r) v.push_back(Fiche->Lignes->LigneSelonIndex(r)->Entree(c));
    return v;
  }

  TJour Jour = 0;
  std::unique_ptr<TFichePlanningPrestation> Fiche;
};

TEST_F(PlanningPrestationTest, LaVueEtLeJourDeFermeture) {
  // Without any service: the help text, no grid, no booking command.
  TFichePlanningPrestation* F = Ecran();
  EXPECT_FALSE(F->ListePlanningsAnnexes->isVisible());
  EXPECT_TRUE(F->LabelInfoPlanning->text().startsWith(U8("Créer un planning (ex : massage")));
  EXPECT_FALSE(F->BtnReservation->isEnabled());
  Fiche.reset();

  Service("Massage");
  F = Ecran();
  EXPECT_TRUE(F->ListePlanningsAnnexes->isVisible());
  EXPECT_EQ(F->ListePlanningsAnnexes->NombreColonnes(), 2);
  EXPECT_EQ(F->Lignes->Nombre(), 18);  // 8h00 to 16h30
  EXPECT_TRUE(F->BtnReservation->isEnabled());
  EXPECT_FALSE(F->BtnModifier->isEnabled());
  // A closed day: no grid, the label, the commands off.
  ASSERT_TRUE(B().TableFermeture->AjouterFermeture(Jour + 1, Jour + 2));
  F->Calendrier1->setSelectedDate(VersQDate(Jour + 1));
  F->Calendrier1Click();
  Traiter();
  EXPECT_EQ(Mere->DatePlanning, Jour + 1);
  EXPECT_FALSE(F->ListePlanningsAnnexes->isVisible());
  EXPECT_EQ(F->LabelInfoPlanning->text(), U8("Jour de fermeture."));
  EXPECT_FALSE(F->BtnReservation->isEnabled());
  EXPECT_FALSE(F->BtnIndisponibilite->isEnabled());

  // The display engine shows the screen as the plannings' second sub-view.
  Fiche.reset();
  TableVues().Retirer(20200000);
  EnregistrerPlanningPrestation(TableVues());
  Unite("Chambre 1");
  Affichage->AfficherPlannings();
  Traiter();
  Affichage->SousVuePlanning = 1;
  Affichage->AfficherSousVue(Affichage->AffichagePlanning);
  Traiter();
  ASSERT_NE(EcranVue<TFichePlanningPrestation>(20200000), nullptr);
  EXPECT_EQ(EcranVue<TFichePlanningPrestation>(20200000)->Lignes->Jour, Jour + 1);
  Affichage->AfficherSommaire();
  Traiter();
  EXPECT_EQ(EcranVue<TFichePlanningPrestation>(20200000), nullptr);
}

TEST_F(PlanningPrestationTest, GlisserReserveParLEditeurEtSArreteAuRendezVousSuivant) {
  TPrestation* Massage = Service("Massage", 8, 17, TPrestation::Pas15);
  TVente* Martin = Vente(Hote("MARTIN"), nullptr, Jour, 0);
  TSupplementPrestation* Existant = Reserver(Martin, Massage, Jour, 10, 0, 30);
  TFichePlanningPrestation* F = Ecran();
  TKOVAListe* G = F->ListePlanningsAnnexes;
  // 9h00 to the 9h45 row: 9h00 to 10h00, a new sale through the guest form
  // and the editor.
  ScripterModaux({SaisirHote(QStringLiteral("DUPONT")), DansEditeur(nullptr, true)});
  Glisser(G, 1, 4, 7);
  ASSERT_EQ(NombreVentes(), 2);
  TSupplementPrestation* Nouveau = nullptr;
  for (TKOVAArticle* a : B().TableSupplementPrestation->Articles)
    if (a != Existant) Nouveau = static_cast<TSupplementPrestation*>(a);
  ASSERT_NE(Nouveau, nullptr);
  EXPECT_EQ(Nouveau->Debut(), Creneau(Jour, 9));
  EXPECT_EQ(Nouveau->Duree, 12);
  EXPECT_EQ(F->Reservations->Nombre(), 2);
  EXPECT_TRUE(B().Modifie);

  // From 10h30 down past 11h00: the drag stops above the next booking.
  Reserver(Martin, Massage, Jour, 11, 0, 15);
  F->Reconstruire();
  QTest::mousePress(G, Qt::LeftButton, Qt::NoModifier, Centre(G, 1, 10));
  EXPECT_EQ(F->Drag.LigneFin, 11);
  QTest::mouseMove(G, Centre(G, 1, 14));
  EXPECT_EQ(F->Drag.LigneCourante, 11);
  // The editor cancelled: nothing booked.
  ScripterModaux({SaisirHote(QStringLiteral("DURAND")), DansEditeur(nullptr, false)});
  QTest::mouseRelease(G, Qt::LeftButton, Qt::NoModifier, Centre(G, 1, 14));
  Traiter();
  EXPECT_EQ(B().TableSupplementPrestation->Nombre(), 3);
  // A press on a booking starts no drag.
  QTest::mousePress(G, Qt::LeftButton, Qt::NoModifier, Centre(G, 1, 8));
  EXPECT_EQ(F->Drag.EnDrag, 0);
  QTest::mouseRelease(G, Qt::LeftButton, Qt::NoModifier, Centre(G, 1, 8));
}

TEST_F(PlanningPrestationTest, IndisponibiliteAjouteeEtEnlevee) {
  Service("Massage");
  TFichePlanningPrestation* F = Ecran();
  TKOVAListe* G = F->ListePlanningsAnnexes;
  QTest::mouseClick(F->BtnIndisponibilite, Qt::LeftButton);
  EXPECT_EQ(F->ModeIndisponibilite, 1);
  Glisser(G, 1, 2, 3);
  EXPECT_TRUE(Messages.AMontre(std::string("Voulez vous ajouter une indisponibilité ?")));
  EXPECT_TRUE(F->Lignes->LigneSelonIndex(2)->EstIndisponible(0));
  EXPECT_TRUE(F->Lignes->LigneSelonIndex(3)->EstIndisponible(0));
  EXPECT_FALSE(F->Lignes->LigneSelonIndex(4)->EstIndisponible(0));
  EXPECT_EQ(F->ModeIndisponibilite, 0);
  // A press on an unavailable slot switches the mode on by itself; "Non"
  // keeps the slots.
  Messages.Vider();
  Messages.Reponses = {mrNon};
  Glisser(G, 1, 3, 3);
  EXPECT_TRUE(Messages.AMontre(std::string("Voulez vous enlever une indisponibilité ?")));
  EXPECT_TRUE(F->Lignes->LigneSelonIndex(3)->EstIndisponible(0));
  Glisser(G, 1, 3, 3);
  EXPECT_FALSE(F->Lignes->LigneSelonIndex(3)->EstIndisponible(0));
  EXPECT_TRUE(F->Lignes->LigneSelonIndex(2)->EstIndisponible(0));
}

TEST_F(PlanningPrestationTest, SelectionSuppressionEtNavigation) {
  TPrestation* Massage = Service("Massage");
  TVente* Dupont = Vente(Hote("DUPONT"), nullptr, Jour, 0);
  TVente* Martin = Vente(Hote("MARTIN"), nullptr, Jour, 0);
  Reserver(Dupont, Massage, Jour, 9, 0, 60);
  Reserver(Martin, Massage, Jour, 14, 0, 30);
  Reserver(Martin, Massage, Jour + 5, 9, 0, 30);
  TFichePlanningPrestation* F = Ecran();
  TKOVAListe* G = F->ListePlanningsAnnexes;
  EXPECT_FALSE(F->SBPrecedent->isEnabled());
  EXPECT_TRUE(F->SBSuivant->isEnabled());
  // A click selects the sale; Ctrl-click adds the other one, then takes it out.
  QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, Centre(G, 1, 2));
  Traiter();
  EXPECT_TRUE(B().TableVente->EstSelectionnee(Dupont->Id));
  EXPECT_EQ(F->Reservations->NombreSelectionnes(), 1);
  EXPECT_TRUE(F->BtnSupprimer->isEnabled());
  QTest::mouseClick(G, Qt::LeftButton, Qt::ControlModifier, Centre(G, 1, 12));
  Traiter();
  EXPECT_TRUE(B().TableVente->EstSelectionnee(Martin->Id));
  EXPECT_EQ(F->Reservations->NombreSelectionnes(), 2);
  QTest::mouseClick(G, Qt::LeftButton, Qt::ControlModifier, Centre(G, 1, 12));
  Traiter();
  EXPECT_FALSE(B().TableVente->EstSelectionnee(Martin->Id));
  // Deleting the selection asks with the count.
  Messages.Vider();
  QTest::mouseClick(F->BtnSupprimer, Qt::LeftButton);
  Traiter();
  EXPECT_TRUE(
      Messages.AMontre(std::string("1 rendez vous sélectionné(s).\r\nSouhaitez vous supprimer la sélection ?")));
  EXPECT_EQ(B().TableSupplementPrestation->Nombre(), 2);
  EXPECT_EQ(F->Reservations->Nombre(), 1);
  // The next booking day, then back to the first.
  QTest::mouseClick(F->SBSuivant, Qt::LeftButton);
  Traiter();
  EXPECT_EQ(F->Lignes->Jour, Jour + 5);
  EXPECT_EQ(Mere->DatePlanning, Jour + 5);
  EXPECT_EQ(F->Calendrier1->selectedDate(), VersQDate(Jour + 5));
  EXPECT_FALSE(F->SBSuivant->isEnabled());
  QTest::mouseClick(F->SBPremier, Qt::LeftButton);
  Traiter();
  EXPECT_EQ(F->Lignes->Jour, Jour);
  // A double click opens the editor on the booking's sale.
  ScripterModaux({DansEditeur(nullptr, true)});
  QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, Centre(G, 1, 12));
  AttendreFinEditions(G);
  Traiter();
  EXPECT_TRUE(B().TableVente->EstSelectionnee(Martin->Id));
}

TEST_F(PlanningPrestationTest, SupprimerUnServiceUtiliseEstRefuse) {
  TPrestation* Massage = Service("Massage");
  TPrestation* Sauna = Service("Sauna");
  Reserver(Vente(Hote("DUPONT"), nullptr, Jour, 0), Massage, Jour, 9, 0, 30);
  TFichePlanningPrestation* F = Ecran();
  B().TablePrestation->SelectionnerSeul(Massage->Id);
  F->ActualiserInterface();
  QTest::mouseClick(F->BtnSupprimerPrestation, Qt::LeftButton);
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{std::string("Suppression impossible. Cet article est utilisé.")});
  EXPECT_EQ(B().TablePrestation->Nombre(), 2);
  // "Non" deletes nothing and shows nothing more; "Oui" deletes.
  Messages.Vider();
  Messages.Reponses = {mrNon};
  B().TablePrestation->SelectionnerSeul(Sauna->Id);
  QTest::mouseClick(F->BtnSupprimerPrestation, Qt::LeftButton);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Souhaitez vous supprimer cet article ?"});
  EXPECT_EQ(B().TablePrestation->Nombre(), 2);
  QTest::mouseClick(F->BtnSupprimerPrestation, Qt::LeftButton);
  EXPECT_EQ(B().TablePrestation->Nombre(), 1);
  EXPECT_EQ(F->ListePlanningsAnnexes->NombreColonnes(), 2);
}

// The service dialog's rate panel shows the service's dated tariffs, in
// the view the sales screens install, within the panel.
TEST_F(PlanningPrestationTest, LePanneauDesTarifsDuService) {
  ServicesEcrans().VueTarifPrestation = CreerVueTarifPrestation;
  TPrestation* P = Service("Sauna");
  TFicheSaisiePrestation D("Modifier la prestation : ", P);
  D.show();
  Traiter();
  auto* Vue = D.PanelTarif->findChild<TFicheAffichageTarifArticle*>();
  ASSERT_NE(Vue, nullptr);
  EXPECT_TRUE(Vue->isVisible());
  EXPECT_EQ(Vue->TableTarif, B().TableTarifPrestation.get());
  EXPECT_GE(Vue->TableAff.Nombre(), 1) << "the tariff a new service starts with";
  EXPECT_TRUE(D.PanelTarif->rect().contains(Vue->geometry()));
}

TEST_F(PlanningPrestationTest, DialogueDuService) {
  Service("Sauna");
  TPrestation* P = B().TablePrestation->NouvellePrestation();
  TFicheSaisiePrestation D("Nouvelle prestation : ", P);
  D.show();
  Traiter();
  EXPECT_EQ(D.ComboPasHoraire->currentText(), QStringLiteral("30 mn"));
  EXPECT_EQ(D.ComboDebut->currentText(), QStringLiteral("08h00"));
  EXPECT_EQ(D.ComboFin->currentText(), QStringLiteral("17h00"));
  EXPECT_EQ(P->Couleur, 0x0080FF);
  EXPECT_FALSE(D.BtnValider->isEnabled());
  QTest::keyClicks(D.EditLibelle, QStringLiteral("Massage"));
  EXPECT_EQ(P->Nom, "Massage");
  EXPECT_TRUE(D.BtnValider->isEnabled());
  EXPECT_EQ(D.Modifie, 1);
  // The name of another service puts the previous one back.
  D.EditLibelle->selectAll();
  QTest::keyClicks(D.EditLibelle, QStringLiteral("Sauna"));
  EXPECT_EQ(P->Nom, "Saun");
  EXPECT_EQ(D.EditLibelle->text(), QStringLiteral("Saun"));
  // An end before the start cannot be validated; the step changes the
  // service at once.
  const struct {
    int Debut, Fin;
    bool Valider;
  } Cas[] = {{16, 10, false}, {10, 10, false}, {9, 24, true}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Debut);
    D.ComboDebut->setCurrentIndex(c.Debut);
    D.ComboDebutChange(c.Debut);
    D.ComboFin->setCurrentIndex(c.Fin);
    D.ComboFinChange(c.Fin);
    EXPECT_EQ(D.BtnValider->isEnabled(), c.Valider);
  }
  EXPECT_EQ(P->PremierCreneau, 54);
  D.ComboPasHoraire->setCurrentIndex(1);
  D.ComboPasHoraireChange(1);
  EXPECT_EQ(P->Pas, TPrestation::Pas15);
  D.ChoisirCouleur = [](int32_t) { return 0x00FF00; };
  QTest::mouseClick(D.PanelCouleur, Qt::LeftButton);
  EXPECT_EQ(P->Couleur, 0x00FF00);
}

TEST_F(PlanningPrestationTest, DialogueDeRendezVous) {
  TPrestation* Massage = Service("Massage", 8, 17, TPrestation::Pas30);
  Service("Sauna", 8, 17, TPrestation::Pas30);
  TVente* V = Vente(Hote("DUPONT"), nullptr, Jour, 0);
  TVente* W = Vente(Hote("MARTIN"), nullptr, Jour, 0);
  Reserver(W, Massage, Aujourdhui(), 12, 0, 30);
  TFicheReservationPrestation D(V->Id);
  D.show();
  Traiter();
  EXPECT_EQ(D.CBPrestation->currentText(), QStringLiteral("Massage"));
  TKOVAListe* G = D.ListePlanning;
  // Three 30-minute rows from 10h00.
  Glisser(G, 1, 4, 6);
  EXPECT_TRUE(Messages.AMontre("Voulez vous saisir un(e) Massage le 12/12/2026 de 10h00 à 11h30"));
  EXPECT_EQ(D.Reserve, 1);
  EXPECT_EQ(D.CreneauFin - D.CreneauDebut, 18);
  const TSupplementPrestation* R = nullptr;
  for (TKOVAArticle* a : B().TableSupplementPrestation->Articles)
    if (static_cast<TSupplementPrestation*>(a)->IdVente() == V->Id) R = static_cast<TSupplementPrestation*>(a);
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->Debut(), Creneau(Aujourdhui(), 10));
  EXPECT_EQ(R->Duree, 18);
  EXPECT_EQ(R->JourSaisie, Aujourdhui());
  // From 11h30 the drag stops above the booking of 12h00; answering "Non"
  // books nothing.
  Messages.Vider();
  Messages.Reponses = {mrNon};
  QTest::mousePress(G, Qt::LeftButton, Qt::NoModifier, Centre(G, 1, 7));
  EXPECT_EQ(D.Drag.LigneFin, 7);
  QTest::mouseMove(G, Centre(G, 1, 10));
  QTest::mouseRelease(G, Qt::LeftButton, Qt::NoModifier, Centre(G, 1, 10));
  EXPECT_EQ(B().TableSupplementPrestation->Nombre(), 2);
  EXPECT_TRUE(Messages.Textes().at(0).ends_with("de 11h30 à 12h00"));
  // Another service, another day: an empty column.
  D.CBPrestation->setCurrentIndex(1);
  D.CBPrestationChange(1);
  EXPECT_EQ(D.Lignes->LigneSelonIndex(4)->Entree(0), 0);
  EXPECT_EQ(D.CreneauDebut, 0);
}

TEST_F(PlanningPrestationTest, PageDesPrestationsDeLaVente) {
  TPrestation* Massage = Service("Massage", 8, 17, TPrestation::Pas30);
  TVente* V = Vente(Hote("DUPONT"), nullptr, Jour, 0);
  TSupplementPrestation* R = Reserver(V, Massage, Jour, 10, 0, 60);
  QWidget Hote;
  Hote.resize(940, 500);
  Hote.show();
  int Modifications = 0;
  TEvenementsPageVente E;
  E.SurModification = [&](QObject*) { ++Modifications; };
  PagesVente().Pages[PagePrestation].Afficher(&Hote);
  PagesVente().Pages[PagePrestation].SetVente(V, E);
  Traiter();
  TFicheSelectionSejourPrestation* P = FicheSelectionSejourPrestation();
  ASSERT_NE(P, nullptr);
  TKOVAListe* G = P->ListePrestation;
  ASSERT_EQ(G->NombreLignes(), 2);
  EXPECT_TRUE(P->BtnAjouter->isEnabled());
  EXPECT_FALSE(P->BtnEnlever->isEnabled());
  // The "Du" down arrow: a day later; the sale is marked modified only when
  // the page is left.
  const QRect Cellule = G->RectangleCellule({2, 1});
  QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, QPoint(Cellule.right() - 5, Cellule.bottom() - 3));
  Traiter();
  EXPECT_EQ(R->Debut(), Creneau(Jour + 1, 10));
  EXPECT_EQ(Modifications, 0);
  // "Confirmé" toggles on a double click.
  const QRect Confirme = G->RectangleCellule({6, 1});
  QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, Confirme.center());
  AttendreFinEditions(G);
  Traiter();
  EXPECT_EQ(R->Coche, 1);
  PagesVente().Pages[PagePrestation].Liberer();
  EXPECT_EQ(Modifications, 1);
  EXPECT_EQ(FicheSelectionSejourPrestation(), nullptr);

  // A locked sale: no arrow, both buttons off.
  V->Verrouillee = 1;
  PagesVente().Pages[PagePrestation].Afficher(&Hote);
  PagesVente().Pages[PagePrestation].SetVente(V, E);
  P = FicheSelectionSejourPrestation();
  EXPECT_FALSE(P->BtnAjouter->isEnabled());
  EXPECT_FALSE(P->BtnEnlever->isEnabled());
  EXPECT_FALSE(P->ListePrestationSurUpDownActif(2, 0, true));
  P->BasculerConfirme(0);
  EXPECT_EQ(R->Coche, 1);
  PagesVente().Pages[PagePrestation].Liberer();
  EXPECT_EQ(Modifications, 1);
}

}  // namespace

namespace {

// What the front desk does: a new service "Massage", 10h00 to 11h30 booked
// by dragging on the grid for a new guest, the booking moved a day later
// from the sale editor's services page, then found on the next day's grid.
TEST_F(PlanningPrestationTest, UnMassageReserveEtDeplaceAuLendemain) {
  TFichePlanningPrestation* F = Ecran();
  ScripterModaux({ModalDe<TFicheSaisiePrestation>([](TFicheSaisiePrestation* D) {
    QTest::keyClicks(D->EditLibelle, QStringLiteral("Massage"));
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  })});
  QTest::mouseClick(F->BtnAjouterPrestation, Qt::LeftButton);
  Traiter();
  ASSERT_EQ(B().TablePrestation->Nombre(), 1);
  const TPrestation* Massage = B().TablePrestation->PrestationParNom(0);
  EXPECT_EQ(Massage->Nom, "Massage");
  ASSERT_TRUE(F->ListePlanningsAnnexes->isVisible());
  ASSERT_EQ(F->Lignes->NombreColonnes(), 1);
  EXPECT_EQ(F->Lignes->HeureLigne(4), "10h00");

  ScripterModaux({SaisirHote(QStringLiteral("DUPONT")), DansEditeur(nullptr, true)});
  Glisser(F->ListePlanningsAnnexes, 1, 4, 6);
  ASSERT_EQ(B().TableSupplementPrestation->Nombre(), 1);
  TSupplementPrestation* R = B().TableSupplementPrestation->ReservationPosition(0);
  EXPECT_EQ(R->Debut(), Creneau(Jour, 10));
  EXPECT_EQ(R->Duree, 18);
  EXPECT_EQ(Colonne(0), (std::vector<int32_t>{0, 0, 0, 0, R->Id, R->Id, R->Id, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  // The editor on the booking's sale, its services page, the "Du" arrow down.
  ScripterModaux({DansEditeur(
      [](TFicheSelectionSejour& E) {
        QTest::mouseClick(E.BtnPrestation, Qt::LeftButton);
        Traiter();
        TFicheSelectionSejourPrestation* P = FicheSelectionSejourPrestation();
        ASSERT_NE(P, nullptr);
        const QRect Du = P->ListePrestation->RectangleCellule({2, 1});
        QTest::mouseClick(P->ListePrestation, Qt::LeftButton, Qt::NoModifier, QPoint(Du.right() - 5, Du.bottom() - 3));
        Traiter();
      },
      true)});
  QTest::mouseDClick(F->ListePlanningsAnnexes, Qt::LeftButton, Qt::NoModifier, Centre(F->ListePlanningsAnnexes, 1, 5));
  AttendreFinEditions(F->ListePlanningsAnnexes);
  Traiter();
  EXPECT_EQ(R->Debut(), Creneau(Jour + 1, 10));
  EXPECT_EQ(Colonne(0), std::vector<int32_t>(18, 0));
  QTest::mouseClick(F->SBSuivant, Qt::LeftButton);
  Traiter();
  EXPECT_EQ(F->Lignes->Jour, Jour + 1);
  EXPECT_EQ(Colonne(0), (std::vector<int32_t>{0, 0, 0, 0, R->Id, R->Id, R->Id, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(F->Reservations->Nombre(), 1);
  EXPECT_EQ(F->Reservations->LigneTriee(0)->Heure, "10h00");
}

}  // namespace
