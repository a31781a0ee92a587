// The accommodation page of the sale editor and the free-unit picker: the
// stays list's texts and arrows, the cell clicks, the buttons, the lock.
#include <QCalendarWidget>
#include <QColorDialog>
#include <QDateEdit>

#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "SupportEditeur.h"
#include "model/Fermeture.h"
#include "planning/SelectionHebergementLibre.h"
#include "planning/SelectionSejourHebergement.h"
#include "shell/SaisieDate.h"

namespace {

// Fixture for the accommodation page. A test builds its units and sales in the base, then hands
// its checks to DansPage, which runs them while the editor is open. The helpers take a stay's row
// counted from 0 and turn it into a row of the list, so the tests never deal with the rows above
// the first stay.
class PageHebergement : public TestEditeur {
protected:
  void SetUp() override {
    TestEditeur::SetUp();
    InstallerPageHebergement(ServicesEcrans(), PagesVente());
  }
  // The page of the editor opened on the sale (modification mode), Action
  // run in it, then "Valider".
  void DansPage(TVente* V,
                const std::function<void(TFicheSelectionSejour&, TFicheSelectionSejourHebergement&)>& Action) {
    // ModifierSelectionVente takes no argument and works on the selected sale, so the selection
    // has to come first.
    B().TableVente->SelectionnerVente(V);
    // The script is queued before the editor opens, because the call that opens it returns only
    // once the editor is closed. An ASSERT failing in Action leaves Action alone; the rest of the
    // test still runs.
    ScripterModaux({DansEditeur(
        [Action](TFicheSelectionSejour& E) {
          TFicheSelectionSejourHebergement* P = FicheSelectionSejourHebergement();
          ASSERT_NE(P, nullptr);
          Action(E, *P);
        },
        true)});
    ModifierSelectionVente();
  }
  // A click on the up or down arrow of a cell of the list (row 0 the first
  // stay).
  static void Fleche(TFicheSelectionSejourHebergement& P, int Colonne, int Ligne, bool Bas) {
    // The first stay is on row 2 of the list, hence the + 2 here and wherever a stay's row is
    // turned into a list row.
    const QRect R = P.ListeHebergement->RectangleCellule({Colonne, Ligne + 2});
    // Both points lie 3 pixels inside the cell, near its right edge. With a top of 40 and a height
    // of 20, the up arrow is clicked at 43 and the down arrow at 56, the last pixel row being 59.
    const QPoint Ou(R.left() + R.width() - 5, Bas ? R.top() + R.height() - 4 : R.top() + 3);
    QTest::mouseClick(P.ListeHebergement, Qt::LeftButton, Qt::NoModifier, Ou);
    QCoreApplication::processEvents();
  }
  // Calls the list's double-click handler directly with the centre of the cell; no mouse event is
  // sent, unlike Fleche.
  static void DoubleClicCellule(TFicheSelectionSejourHebergement& P, int Colonne, int Ligne) {
    const QPoint Ou = P.ListeHebergement->RectangleCellule({Colonne, Ligne + 2}).center();
    P.ListeHebergement->DoubleClic(Ou.x(), Ou.y());
    QCoreApplication::processEvents();
  }
};

TEST_F(PageHebergement, TextesDesColonnes) {
  THebergement* U = Unite("Chambre 1");
  TVente* V = Vente(Hote("Fabre"), U, JourDe(2027, 5, 1), 3);
  TSejour* S = V->Facture() ? B().TableSejour->SejourSelonIndex(0) : nullptr;
  ASSERT_NE(S, nullptr);
  // The hour is an index of half hours from midnight: 19 x 30 minutes is 570 minutes, shown as
  // 9h30.
  S->IndexHeureArrivee = 19;
  S->DateReservation = JourDe(2027, 2, 10);
  struct TCas {
    int Colonne;
    std::string Texte;
  };
  // The three nights are 1, 2 and 3 May, so the departure shown is 4 May, the day after the last
  // night.
  const TCas Cas[] = {{chHebergement, "Chambre 1"},
                      {chArrivee, "01/05/2027"},
                      {chDepart, "04/05/2027"},
                      {chNuits, "3"},
                      {chAdultes, "2"},
                      {chEnfants, "0"},
                      {chOfferts, "0"},
                      {chHeure, "9h30"},
                      {chReservation, "10/02/2027"}};
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Colonne);
    EXPECT_EQ(TexteCelluleSejour(*S, c.Colonne), c.Texte);
  }
}

// Which arrows are active, stay by stay.
TEST_F(PageHebergement, FlechesActives) {
  THebergement* U1 = Unite("Chambre 1");
  THebergement* U2 = Unite("Chambre 2");
  THebergement* U3 = Unite("Chambre 3");
  THebergement* U4 = Unite("Chambre 4");
  THote* H = Hote("Fabre");
  TTableSejour& T = *B().TableSejour;
  // Makes a sale and returns its stay, taken as the last record of the table; this holds only if
  // nothing else adds a stay in between. Null when the sale could not be made.
  auto Creer = [&](THebergement* U, TJour De, int Nuits) {
    TVente* V = Vente(H, U, De, Nuits);
    return T.SejourSelonIndex(T.Nombre() - 1) && V ? static_cast<TSejour*>(T.Dernier()) : nullptr;
  };
  TSejour* UneNuit = Creer(U1, JourDe(2027, 5, 10), 1);
  // Nights of 1 to 3 May. The next stay takes the same unit from 4 May, exactly the night a later
  // departure would need.
  TSejour* AvantUnAutre = Creer(U2, JourDe(2027, 5, 1), 3);
  TSejour* Autre = Creer(U2, JourDe(2027, 5, 4), 2);
  // Closes the single night before the stay made next, which begins on 1 May, so that its arrival
  // cannot go earlier.
  ASSERT_TRUE(B().TableFermeture->AjouterFermeture(JourDe(2027, 4, 30), JourDe(2027, 4, 30)));
  TSejour* ApresFermeture = Creer(U3, JourDe(2027, 5, 1), 2);
  TSejour* PremierJour = Creer(U4, B().PremierJour(), 2);
  for (TSejour* s : {UneNuit, AvantUnAutre, Autre, ApresFermeture, PremierJour}) ASSERT_NE(s, nullptr);
  PremierJour->IndexHeureArrivee = 0;
  // 0 and 47 are the two ends of a day of 48 half hours (0h00 and 23h30); each end must block one
  // arrow and leave the other active.
  UneNuit->IndexHeureArrivee = 47;
  T.SetNbEnfants(UneNuit, 1);
  struct TCas {
    const char* Nom;
    TSejour* S;
    int Colonne;
    bool Bas;
    bool Verrou;
    bool Active;
  };
  // On the date columns, down means a day earlier and up a day later. A one-night stay can
  // therefore only grow: a later arrival or an earlier departure would leave it with no night. The
  // locked cases repeat moves that are possible without the lock, so the lock alone explains the
  // refusal.
  const TCas Cas[] = {
      {"one night: arrival later", UneNuit, chArrivee, false, false, false},
      {"one night: departure earlier", UneNuit, chDepart, true, false, false},
      {"one night: arrival earlier", UneNuit, chArrivee, true, false, true},
      {"one night: departure later", UneNuit, chDepart, false, false, true},
      {"next night taken", AvantUnAutre, chDepart, false, false, false},
      {"longer stay: departure earlier", AvantUnAutre, chDepart, true, false, true},
      {"night before closed", ApresFermeture, chArrivee, true, false, false},
      {"base's first day", PremierJour, chArrivee, true, false, false},
      {"adults down from 2", UneNuit, chAdultes, true, false, true},
      {"children down from 0", AvantUnAutre, chEnfants, true, false, false},
      {"children down from 1", UneNuit, chEnfants, true, false, true},
      {"offered down from 0", UneNuit, chOfferts, true, false, false},
      {"offered up", UneNuit, chOfferts, false, false, true},
      {"hour 0 down", PremierJour, chHeure, true, false, false},
      {"hour 0 up", PremierJour, chHeure, false, false, true},
      {"hour 47 up", UneNuit, chHeure, false, false, false},
      {"hour 47 down", UneNuit, chHeure, true, false, true},
      {"locked: arrival earlier", UneNuit, chArrivee, true, true, false},
      {"locked: adults up", UneNuit, chAdultes, false, true, false},
      {"no arrow on the nights", UneNuit, chNuits, false, false, false},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(FlecheSejourActive(*c.S, c.Colonne, c.Bas, c.Verrou), c.Active);
  }
  // Once the other booking has moved on, the departure may go one later.
  T.DeplacerSejour(Autre, JourDe(2027, 5, 8));
  // Autre held the nights of 4 and 5 May. From 8 May on it leaves 4 May free, the one night this
  // move needs.
  EXPECT_TRUE(FlecheSejourActive(*AvantUnAutre, chDepart, false, false));
}

TEST_F(PageHebergement, LesFlechesChangentLeSejour) {
  THebergement* U = Unite("Chambre 1");
  TVente* V = Vente(Hote("Fabre"), U, JourDe(2027, 5, 10), 2);
  TSejour* S = static_cast<TSejour*>(B().TableSejour->Dernier());
  DansPage(V, [&](TFicheSelectionSejour& E, TFicheSelectionSejourHebergement& P) {
    struct TCas {
      int Colonne;
      bool Bas;
      std::function<int32_t()> Valeur;
      int32_t Attendu;
    };
    // The cases build on each other, so their order matters. The nights go from 10-11 May to 9-11,
    // then 9-12, then 10-12. The departure column is checked through the last night, which is the
    // day before the date displayed. Valeur is a function so that it reads the stay after the
    // click.
    const TCas Cas[] = {
        {chArrivee, true, [&] { return S->PremiereNuit(); }, JourDe(2027, 5, 9)},
        {chDepart, false, [&] { return S->DerniereNuit(); }, JourDe(2027, 5, 12)},
        {chArrivee, false, [&] { return S->PremiereNuit(); }, JourDe(2027, 5, 10)},
        {chAdultes, false, [&] { return S->NbAdultes(); }, 3},
        {chEnfants, false, [&] { return S->NbEnfants(); }, 1},
        {chOfferts, false, [&] { return S->NbOfferts(); }, 1},
        {chOfferts, true, [&] { return S->NbOfferts(); }, 0},
        {chHeure, true, [&] { return S->IndexHeureArrivee; }, 27},
    };
    for (const TCas& c : Cas) {
      SCOPED_TRACE(c.Colonne);
      Fleche(P, c.Colonne, 0, c.Bas);
      EXPECT_EQ(c.Valeur(), c.Attendu);
    }
    // The night of 12 May was not in the booking at first: the departure arrow added it, before
    // the adults went from 2 to 3.
    EXPECT_EQ(S->NbAdultesJour(JourDe(2027, 5, 12)), 3) << "every night follows";
    EXPECT_TRUE(E.VenteModifiee);
    // The arrows have already written to the stay itself, and the editor no longer offers to
    // cancel.
    EXPECT_FALSE(E.BtnAnnuler->isEnabled());
  });
}

TEST_F(PageHebergement, ClicsSurLesCellulesEtConfirmationDeLaPresence) {
  THebergement* U1 = Unite("Chambre 1");
  THebergement* U2 = Unite("Chambre 2");
  TVente* V = Vente(Hote("Fabre"), U1, JourDe(2027, 5, 10), 2);
  B().TableSejour->CreerSejour(V->Facture()->Id, JourDe(2027, 5, 10), JourDe(2027, 5, 11), U2);
  DansPage(V, [&](TFicheSelectionSejour&, TFicheSelectionSejourHebergement& P) {
    ASSERT_EQ(P.Table->Nombre(), 2);
    auto Sejour = [&](int i) { return static_cast<TSejour*>(P.ListeHebergement->ArticleLigne(i + 2)); };
    // Confirms row 0 only, which gives the button loop below the mixed state it has to start from.
    DoubleClicCellule(P, chPresence, 0);
    EXPECT_EQ(Sejour(0)->Confirme, 1);
    EXPECT_EQ(Sejour(1)->Confirme, 0);
    // Not all confirmed: all become so; then all are unconfirmed, then
    // confirmed again.
    for (uint8_t Attendu : {1, 0, 1}) {
      P.BtnConfirmer->click();
      EXPECT_EQ(Sejour(0)->Confirme, Attendu);
      EXPECT_EQ(Sejour(1)->Confirme, Attendu);
    }
    // The booking date: the date dialog.
    QuandFenetre<TFicheSaisieDate>([](TFicheSaisieDate* D) {
      D->MonthCalendar->setSelectedDate(VersQDate(JourDe(2027, 2, 3)));
      D->BtnValider->click();
    });
    // The date dialog opens inside this call, so the handler that answers it must be registered
    // before.
    DoubleClicCellule(P, chReservation, 1);
    EXPECT_EQ(Sejour(1)->DateReservation, JourDe(2027, 2, 3));
  });
}

TEST_F(PageHebergement, LaVenteVerrouilleeNeChangePas) {
  THebergement* U = Unite("Chambre 1");
  TVente* V = Vente(Hote("Fabre"), U, JourDe(2027, 5, 10), 2);
  V->Verrouillee = 1;
  TSejour* S = static_cast<TSejour*>(B().TableSejour->Dernier());
  DansPage(V, [&](TFicheSelectionSejour& E, TFicheSelectionSejourHebergement& P) {
    EXPECT_TRUE(P.Verrouillee);
    // Asks the page's own answer for each column and direction; the clicks that follow check that
    // nothing gets written either.
    for (int c = 0; c < NombreColonnesHebergement; ++c)
      for (bool Bas : {false, true}) EXPECT_FALSE(P.ListeHebergementSurUpDownActif(c, 0, Bas)) << c;
    Fleche(P, chDepart, 0, false);
    DoubleClicCellule(P, chPresence, 0);
    DoubleClicCellule(P, chReservation, 0);
    EXPECT_EQ(S->DerniereNuit(), JourDe(2027, 5, 11));
    EXPECT_EQ(S->Confirme, 0);
    EXPECT_FALSE(P.BtnAjouter->isEnabled());
    EXPECT_FALSE(P.BtnEnlever->isEnabled());
    EXPECT_FALSE(P.BtnConfirmer->isEnabled());
    EXPECT_FALSE(E.VenteModifiee);
  });
  // Checked once the editor has closed: the refusals, and the validation too, went by without a
  // message box.
  EXPECT_TRUE(Messages.Boites.empty());
}

TEST_F(PageHebergement, AjouterEtEnleverDesSejours) {
  THebergement* U1 = Unite("Chambre 1");
  Unite("Chambre 3");
  THebergement* U2 = Unite("Chambre 2");
  TVente* V = Vente(Hote("Fabre"), U1, JourDe(2027, 5, 10), 2);
  // Taken over the period: not offered.
  Vente(Hote("Autre"), U2, JourDe(2027, 5, 11), 1);
  DansPage(V, [&](TFicheSelectionSejour& E, TFicheSelectionSejourHebergement& P) {
    std::vector<std::string> Offerts;
    // The picker is modal as well, so its step is queued from inside the editor's step, before the
    // click that opens it.
    ScripterModaux({ModalDe<TFicheSelectionHebergementLibre>([&](TFicheSelectionHebergementLibre* L) {
      // Preset to the sale's period; "départ" is the day after the last night.
      EXPECT_EQ(DepuisQDate(L->DTPDebut->date()), JourDe(2027, 5, 10));
      EXPECT_EQ(DepuisQDate(L->DTPFin->date()), JourDe(2027, 5, 12));
      for (int i = 0; i < L->TableLibre->Nombre(); ++i) Offerts.push_back(L->TableLibre->HebergementSelonIndex(i)->Nom);
      L->ListeSelection->SelectionnerLigne(0);
      L->done(mrOK);
    })});
    P.BtnAjouter->click();
    // Chambre 1 is missing too, since the sale's own stay holds it on 10 and 11 May; Chambre 2 is
    // taken on the night of 11 May.
    EXPECT_EQ(Offerts, std::vector<std::string>{"Chambre 3"});
    ASSERT_EQ(P.Table->Nombre(), 2);
    EXPECT_TRUE(E.VenteModifiee);
    // The new stay comes selected; a click leaves it alone in the selection:
    // "Non" keeps it, "Oui" takes it off.
    int Ligne = -1;
    // The new stay is found by its unit, so the test does not depend on the row the list gives it.
    for (int r = 0; r < 2; ++r)
      if (static_cast<TSejour*>(P.ListeHebergement->ArticleLigne(r + 2))->Hebergement() != U1) Ligne = r;
    ASSERT_GE(Ligne, 0);
    EXPECT_TRUE(P.Table->EstSelectionne(P.ListeHebergement->ArticleLigne(Ligne + 2)->Id));
    QTest::mouseClick(P.ListeHebergement, Qt::LeftButton, Qt::NoModifier,
                      P.ListeHebergement->RectangleCellule({chHebergement, Ligne + 2}).center());
    EXPECT_EQ(P.Table->NombreSelectionnes(), 1);
    EXPECT_TRUE(P.BtnEnlever->isEnabled());
    // "Non" comes first because it must leave both stays in place for "Oui" to remove one. The
    // messages are emptied each time so that exactly one question is expected.
    for (int Reponse : {mrNon, mrOui}) {
      Messages.Vider();
      Messages.Reponses = {Reponse};
      P.BtnEnlever->click();
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Voulez vous enlever les réservations sélectionnées ?"});
      EXPECT_EQ(P.Table->Nombre(), Reponse == mrOui ? 1 : 2);
    }
    ASSERT_EQ(P.Table->Nombre(), 1);
    EXPECT_EQ(static_cast<TSejour*>(P.Table->Articles[0])->Hebergement(), U1);
  });
}

TEST_F(PageHebergement, CouleurDesSejours) {
  THebergement* U = Unite("Chambre 1");
  TVente* V = Vente(Hote("Fabre"), U, JourDe(2027, 5, 10), 2);
  const int32_t Avant = V->Couleur;
  DansPage(V, [&](TFicheSelectionSejour&, TFicheSelectionSejourHebergement& P) {
    QuandFenetre<QColorDialog>([](QColorDialog* C) { C->reject(); });
    P.BtnCouleur->click();
    EXPECT_EQ(V->Couleur, Avant);
    QuandFenetre<QColorDialog>([](QColorDialog* C) {
      C->setCurrentColor(QColor(255, 0, 0));
      C->accept();
    });
    P.BtnCouleur->click();
    // The sale's colour keeps red in the low byte, so QColor(255, 0, 0) becomes 0x0000FF and not
    // 0xFF0000.
    EXPECT_EQ(V->Couleur, 0x0000FF);
  });
}

TEST_F(PageHebergement, ChoixDesHebergementsLibres) {
  // Created out of alphabetical order, so that the expected A, M, Z can only come from sorting by
  // name.
  THebergement* Z = Unite("Zinnia");
  THebergement* A = Unite("Acacia");
  THebergement* M = Unite("Magnolia");
  Vente(Hote("Fabre"), M, JourDe(2027, 6, 3), 2);
  ASSERT_TRUE(A->BasculerIndisponibilite(JourDe(2027, 6, 20), JourDe(2027, 6, 20)));
  ASSERT_TRUE(B().TableFermeture->AjouterFermeture(JourDe(2027, 7, 14), JourDe(2027, 7, 14)));
  TFicheSelectionHebergementLibre F;
  struct TCas {
    const char* Nom;
    TJour Premiere, Derniere;
    std::vector<THebergement*> Libres;
  };
  // Both ends of a period are nights. Magnolia is booked on 3 and 4 June, so a period ending on 3
  // June already excludes it. One closed day, 14 July, rules out all the units.
  const TCas Cas[] = {
      {"all free, in name order", JourDe(2027, 6, 10), JourDe(2027, 6, 12), {A, M, Z}},
      {"a stay", JourDe(2027, 6, 1), JourDe(2027, 6, 3), {A, Z}},
      {"an unavailability", JourDe(2027, 6, 18), JourDe(2027, 6, 25), {M, Z}},
      {"a closure", JourDe(2027, 7, 10), JourDe(2027, 7, 20), {}},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    F.SetPeriode(c.Premiere, c.Derniere);
    std::vector<THebergement*> Libres;
    for (int i = 0; i < F.TableLibre->Nombre(); ++i) Libres.push_back(F.TableLibre->HebergementSelonIndex(i));
    EXPECT_EQ(Libres, c.Libres);
    // The field shows the departure: a last night of 12 June gives 13 June.
    EXPECT_EQ(DepuisQDate(F.DTPFin->date()), c.Derniere + 1);
    EXPECT_FALSE(F.BtnValider->isEnabled());
  }
  // "Valider" with a unit chosen; the chosen units in the order chosen.
  F.SetPeriode(JourDe(2027, 6, 10), JourDe(2027, 6, 12));
  F.show();
  QCoreApplication::processEvents();
  // This list has no rows above its units: row 2 is Zinnia and row 0 Acacia. Clicking them in that
  // order tells the order of choice from the order of display.
  QTest::mouseClick(F.ListeSelection, Qt::LeftButton, Qt::NoModifier,
                    F.ListeSelection->RectangleCellule({1, 2}).center());
  QTest::mouseClick(F.ListeSelection, Qt::LeftButton, Qt::ControlModifier,
                    F.ListeSelection->RectangleCellule({1, 0}).center());
  EXPECT_TRUE(F.BtnValider->isEnabled());
  EXPECT_EQ(F.Choix(), (std::vector<THebergement*>{Z, A}));
  // A picture is saved only when the variable names a folder; the checks do not depend on it.
  if (const QByteArray Dossier = qgetenv("KOVA_CAPTURES"); !Dossier.isEmpty())
    F.grab().save(QString::fromLocal8Bit(Dossier) + QStringLiteral("/hebergements_libres.png"));
  // The departure picked: the last night is the day before.
  F.DTPFin->setDate(VersQDate(JourDe(2027, 6, 16)));
  // Here the date is set in the field, not through SetPeriode: 16 June becomes a last night of 15
  // June, and the start stays put.
  EXPECT_EQ(F.Periode.Fin, JourDe(2027, 6, 15));
  EXPECT_EQ(F.Periode.Debut, JourDe(2027, 6, 10));
}

}  // namespace
