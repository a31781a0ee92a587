// The agenda screen, its day window, the event dialog and the events list
// on the offscreen platform, driven with the mouse and the keyboard, the
// questions answered by the scripted message service; and the pure rules
// behind them (box layout, headers, the search of the next busy day).
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "SupportAgenda.h"
#include "planning/AffSejour.h"
#include "planning/DispositionAgenda.h"
#include "planning/FicheAgenda.h"
#include "planning/ListeEvenement.h"
#include "planning/Planning.h"
#include "planning/SaisieEvenement.h"
#include "shell/Vues.h"
#include "support/qt/EditeurGrille.h"

namespace {

// --- pure rules ---------------------------------------------------------------------------------

TEST(DispositionAgenda, LesBoitesPartagentLePanneauEnLignesDeVingtPixels) {
  struct Cas {
    int W, H, Bordure;
    bool Semaine;
    int Largeur, Hauteur, Colonne;
    // Boite is a box's index, seven to a row. Box 41 is column 6 of row 5: with boxes 199 wide and
    // 142 high its left edge is 2 + 6 * (199 + 1) = 1202 and its top 5 * 142 = 710.
    int Boite, Gauche, Haut;
  };
  const Cas Table[] = {
      // (1000 - 2 - 7) div 7 = 141; (600 div 6 - 1) div 20 = 4 rows.
      {1000, 600, 1, false, 141, 82, 139, 8, 144, 82},
      // The week uses the whole height: (600 - 1) div 20 = 29 rows.
      {1000, 600, 1, true, 141, 582, 139, 6, 854, 0},
      // A sixth of the height that holds no whole row: borders only.
      {707, 121, 2, false, 99, 4, 95, 41, 602, 20},
      // The last box of six weeks.
      {1407, 960, 1, false, 199, 142, 197, 41, 1202, 710},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " border " << c.Bordure << (c.Semaine ? " week" : ""));
    const TDispositionAgenda D = TDispositionAgenda::Calculer(c.W, c.H, c.Bordure, c.Semaine);
    EXPECT_EQ(D.LargeurBoite, c.Largeur);
    // The height is whole rows of 20 plus the border twice: 4 rows and a border of 1 give 82, and
    // no row with a border of 2 gives 4. The column is the box's width less the border twice.
    EXPECT_EQ(D.HauteurBoite, c.Hauteur);
    EXPECT_EQ(D.LargeurColonne, c.Colonne);
    EXPECT_EQ(D.Gauche(c.Boite), c.Gauche);
    EXPECT_EQ(D.Haut(c.Boite), c.Haut);
  }
  // A panel narrower than its borders gives empty boxes, never negative.
  const TDispositionAgenda Vide = TDispositionAgenda::Calculer(3, 5, 2, false);
  // Three pixels less the margins would make the division negative; the widths are held at 0
  // instead.
  EXPECT_EQ(Vide.LargeurBoite, 0);
  EXPECT_EQ(Vide.LargeurColonne, 0);
  EXPECT_GE(Vide.HauteurBoite, 0);
}

TEST(DispositionAgenda, EntetesEtDateLongue) {
  // The seven dates cover each weekday once. The 1st and the 2nd show that the day number takes no
  // leading zero.
  const std::pair<TJour, const char*> Entetes[] = {
      {Jour(2026, 12, 14), "Lun.14"}, {Jour(2026, 12, 2), "Mer.2"}, {Jour(2026, 12, 12), "Sam.12"},
      {Jour(2026, 12, 20), "Dim.20"}, {Jour(2027, 1, 1), "Ven.1"},  {Jour(2026, 12, 31), "Jeu.31"},
      {Jour(2026, 12, 29), "Mar.29"},
  };
  for (const auto& [J, Texte] : Entetes) {
    SCOPED_TRACE(DateCourte(J));
    EXPECT_EQ(EnteteBoiteAgenda(J), Texte);
  }
  EXPECT_EQ(DateLongueAgenda(Jour(2026, 12, 12)), "Samedi 12 décembre 2026");
  EXPECT_EQ(DateLongueAgenda(Jour(2027, 2, 1)), "Lundi 1 février 2027");
}

class RechercheAgenda : public TestKova {};

TEST_F(RechercheAgenda, LeJourVoisinEstCeluiDUnEvenementDUneArriveeOuDUnDepart) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  b.Reservation(ch, Jour(2027, 3, 10), 3);  // arrives the 10th, leaves the 13th
  // A weekly event from Monday 1 March, so its occurrences in the table's range fall on the 1st,
  // the 8th and the 15th.
  auto e = std::make_unique<TEvenement>(b->TableEvenement.get());
  e->Date = Jour(2027, 3, 1);
  e->Recurrence = TEvenement::Hebdomadaire;
  e->Texte = "Marche";
  // The table takes the event over through the move. The pointer it returns is kept because the
  // end of the test suspends this event.
  TEvenement* Hebdo = b->TableEvenement->Ajouter(true, std::move(e));
  auto s = std::make_unique<TEvenement>(b->TableEvenement.get());
  s->Date = Jour(2027, 3, 11);
  // Placed inside the stay on purpose: if a suspended event counted, the search from the 10th
  // would stop at the 11th and not at the departure on the 13th.
  s->Suspendu = 1;
  b->TableEvenement->Ajouter(true, std::move(s));

  struct Cas {
    TJour Depuis;
    // 1 searches forward and -1 backward. An expected day of 0 means that no busy day was found.
    int Sens;
    TJour Attendu;
  };
  const Cas Table[] = {
      {Jour(2027, 3, 1), 1, Jour(2027, 3, 8)},    // the next week's occurrence
      {Jour(2027, 3, 8), 1, Jour(2027, 3, 10)},   // the arrival (the 11th is suspended)
      {Jour(2027, 3, 10), 1, Jour(2027, 3, 13)},  // the departure
      {Jour(2027, 3, 13), 1, Jour(2027, 3, 15)},
      {Jour(2027, 3, 13), -1, Jour(2027, 3, 10)},
      {Jour(2027, 3, 1), -1, 0},  // nothing before the event's first day
      {b->PremierJour(), -1, 0},  // never before the base's first day
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(DateCourte(c.Depuis) + (c.Sens < 0 ? " back" : " on"));
    // The starting day itself does not count: from the 1st, where the event falls, the answer is
    // the 8th. Nights between arrival and departure do not count either, so going back from the
    // 13th gives the 10th.
    EXPECT_EQ(JourAgendaVoisin(*b, c.Depuis, c.Sens), c.Attendu);
  }
  // Without the weekly event, nothing after the departure, up to the
  // base's last day.
  Hebdo->Suspendu = 1;
  // The departure is still on the 13th, but that is the starting day, so the search runs to the
  // end of the base and returns 0.
  EXPECT_EQ(JourAgendaVoisin(*b, Jour(2027, 3, 13), 1), 0);
  EXPECT_EQ(JourAgendaVoisin(*b, b->DernierJour(), 1), 0);
}

// --- the agenda screen ---------------------------------------------------------------------------

class PlanningAgendaTest : public TestAgenda {};

TEST_F(PlanningAgendaTest, UnEvenementHebdomadaireAjouteParaitChaqueSeptiemeJour) {
  // Wednesday 2 December 2026: the month view starts on Monday 30 November.
  TFichePlanningAgenda* F = AfficherAgenda(Jour(2026, 12, 2));
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(F->Agenda->PremierJour, Jour(2026, 11, 30));
  EXPECT_EQ(F->Boites.size(), 42u);
  EXPECT_EQ(F->BtnAjouter->toolTip(), QString::fromUtf8("Ajouter une rendez vous"));
  bool Vu = false;
  // Set up before the click that opens the dialog. Vu proves afterwards that the dialog did
  // appear, since expectations inside a handler that never runs would not fail.
  QuandFenetre<TFicheSaisieEvenement>([&](TFicheSaisieEvenement* S) {
    Vu = true;
    EXPECT_EQ(S->Date(), Jour(2026, 12, 2));
    QTest::mouseClick(S->RadioFrequence[1], Qt::LeftButton);
    // Enter is sent with the text field focused, so the test also shows that the field lets it
    // validate the dialog rather than keeping it as a line break.
    S->MemoTexte->setFocus();
    QTest::keyClicks(S->MemoTexte, QStringLiteral("Marche de Noel"));
    ToucheModal(S, Qt::Key_Return);
  });
  QTest::mouseClick(F->BtnAjouter, Qt::LeftButton);
  Traiter();
  ASSERT_TRUE(Vu);
  ASSERT_EQ(Base()->TableEvenement->Nombre(), 1);
  const TEvenement* E = Base()->TableEvenement->EvenementPosition(0);
  EXPECT_EQ(E->Recurrence, TEvenement::Hebdomadaire);
  EXPECT_EQ(E->Texte, "Marche de Noel");
  EXPECT_TRUE(Base()->Modifie);
  // Box 0 is 30 November, so the 2nd is box 2 and the event returns every seventh box. The next
  // would be 44, past the last index, 41.
  EXPECT_EQ(BoitesAvec(*F, TAffEvenement::GenreEvenement), (std::vector<int>{2, 9, 16, 23, 30, 37}));
  // The left list shows the planning date's rows: the event is chosen there.
  ASSERT_GE(F->ListeEvenement->NombreLignes(), 2);
  // Adding an event does not choose it: there is nothing to modify until a row is clicked.
  EXPECT_FALSE(F->BtnModifier->isEnabled());

  // Suspended, it shows in no box.
  Base()->TableEvenement->EvenementPosition(0)->Suspendu = 1;
  // Suspendu was written straight into the model, so the views are told by hand to read it again.
  TableVues().Actualiser(20300000);
  EXPECT_TRUE(BoitesAvec(*F, TAffEvenement::GenreEvenement).empty());
}

TEST_F(PlanningAgendaTest, LesCasesCacheEtMontrentLeursLignes) {
  THebergement* Ch = Unite("Chambre 1");
  Unite("Chambre 2");
  Sejour(Ch, "Dupont", Jour(2026, 12, 10), 3);
  Evenement("Livraison", Jour(2026, 12, 14));
  TFichePlanningAgenda* F = AfficherAgenda(Jour(2026, 12, 12));
  ASSERT_NE(F, nullptr);
  // When KOVA_CAPTURES names a directory, a picture of the screen is saved there; the outcome of
  // the test does not depend on it.
  if (const QByteArray D = qgetenv("KOVA_CAPTURES"); !D.isEmpty())
    F->window()->grab().save(QString::fromLocal8Bit(D) + "/agenda.png");
  // Every one of the 42 boxes shows accommodation rows, even on days when both units are free.
  EXPECT_EQ(BoitesAvec(*F, TAffEvenement::GenreHebergement).size(), 42u);
  ASSERT_EQ(F->CBAffichage.size(), 3u);
  for (QCheckBox* C : F->CBAffichage) EXPECT_TRUE(C->isChecked()) << C->text().toStdString();

  const struct {
    int Tag;
    uint8_t Genre;
    // A pointer to member, so that one loop can read a different option of the main window for
    // each check box.
    uint8_t TFicheMere::*Option;
  } Table[] = {{0, TAffEvenement::GenreHebergement, &TFicheMere::AgendaOccupation},
               {2, TAffEvenement::GenreEvenement, &TFicheMere::AgendaRendezVous}};
  for (const auto& c : Table) {
    SCOPED_TRACE(c.Tag);
    // The boxes shown before hiding. They must not be empty, or finding none after the click would
    // prove nothing, and the second click must bring back exactly the same ones.
    const std::vector<int> Avant = BoitesAvec(*F, c.Genre);
    ASSERT_FALSE(Avant.empty());
    Clic(F->CBAffichage[static_cast<size_t>(c.Tag)]);
    EXPECT_EQ(Mere->*c.Option, 0);
    EXPECT_FALSE(F->CBAffichage[static_cast<size_t>(c.Tag)]->isChecked());
    EXPECT_TRUE(BoitesAvec(*F, c.Genre).empty());
    Clic(F->CBAffichage[static_cast<size_t>(c.Tag)]);
    EXPECT_EQ(Mere->*c.Option, 1);
    EXPECT_EQ(BoitesAvec(*F, c.Genre), Avant);
  }
  // The stay's nights in its unit's row: arrival, a night between, last.
  const int Premiere = Jour(2026, 12, 10) - F->Agenda->PremierJour;
  // Three nights from the 10th: the 10th is marked as arrival, the 11th as a night between and the
  // 12th as the last night. The index n is both the night and the day's offset from the arrival.
  const uint8_t Marques[] = {TAffEvenement::MarqueArrivee, TAffEvenement::MarqueNuit,
                             TAffEvenement::MarqueDerniereNuit};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    const TTableAffEvenement* T = F->Agenda->JourSelonIndex(Premiere + n);
    bool Trouve = false;
    for (const TKOVAArticle* a : T->Articles) {
      const auto* l = static_cast<const TAffEvenement*>(a);
      // Rows of other kinds and unit rows without marks are passed over. Trouve then makes sure
      // that a marked row was met, so a day without one fails instead of passing in silence.
      if (l->Genre == TAffEvenement::GenreHebergement && l->Marques) {
        EXPECT_EQ(l->Marques, Marques[n]);
        Trouve = true;
      }
    }
    EXPECT_TRUE(Trouve);
  }
}

TEST_F(PlanningAgendaTest, UnMoisQuiCommenceUnDimancheMontreLesSixJoursAvantEtLeJourChoisiEnBleu) {
  // 1 February 2026 is a Sunday.
  TFichePlanningAgenda* F = AfficherAgenda(Jour(2026, 2, 18));
  ASSERT_NE(F, nullptr);
  // The view starts on a Monday. With the 1st on a Sunday that Monday is six days earlier, 26
  // January, which puts the 1st at index 6.
  EXPECT_EQ(F->Agenda->PremierJour, Jour(2026, 1, 26));
  EXPECT_EQ(F->Agenda->JourSelonIndex(6)->Date, Jour(2026, 2, 1));
  // The box of the 18th (index 23) has a blue header, the others not.
  const int Choisie = Jour(2026, 2, 18) - F->Agenda->PremierJour;
  // The chosen box, the first one and the chosen box's right-hand neighbour.
  for (int i : {Choisie, 0, 24}) {
    SCOPED_TRACE(i);
    TKOVAListe* B = F->Boites[static_cast<size_t>(i)];
    const QImage Image = Rendu(*B);
    // A point inside the header cell, 4 pixels in from its right edge and 4 below its top, where
    // the background colour is read.
    const QPoint P = B->RectangleCellule({0, 0}).topLeft() + QPoint(B->RectangleCellule({0, 0}).width() - 4, 4);
    // Both sides are booleans, so one line demands blue for the chosen box and any other colour
    // for the other two.
    EXPECT_EQ(Image.pixelColor(P) == QColor(Qt::blue), i == Choisie);
  }
  // The boxes stand where the layout puts them.
  const TDispositionAgenda D = TDispositionAgenda::Calculer(F->PanelAffichage->width(), F->PanelAffichage->height(),
                                                            F->Boites[0]->LargeurBordure(), false);
  // The last box is compared because an error in the width, the height or the step from box to box
  // adds up most there.
  EXPECT_EQ(F->Boites[41]->geometry(), QRect(D.Gauche(41), D.Haut(41), D.LargeurBoite, D.HauteurBoite));

  // The other zoom: the week of the planning's date.
  EXPECT_FALSE(F->BtnZoomPlus->isEnabled());
  ASSERT_TRUE(F->BtnZoomMoins->isEnabled());
  QTest::mouseClick(F->BtnZoomMoins, Qt::LeftButton);
  Traiter();
  EXPECT_EQ(Mere->ZoomReduit, 1);
  EXPECT_EQ(F->Boites.size(), 7u);
  // 18 February 2026 is a Wednesday, so its week starts on Monday the 16th. The seven boxes form a
  // single row, hence the top of 0 for the last one.
  EXPECT_EQ(F->Agenda->PremierJour, Jour(2026, 2, 16));
  EXPECT_TRUE(F->BtnZoomPlus->isEnabled());
  EXPECT_FALSE(F->BtnZoomMoins->isEnabled());
  EXPECT_EQ(F->Boites[6]->geometry().top(), 0);
}

TEST_F(PlanningAgendaTest, LaListeDuJourModifieEtSupprimeLEvenementChoisi) {
  Evenement("Livraison", Jour(2026, 12, 12));
  TFichePlanningAgenda* F = AfficherAgenda(Jour(2026, 12, 12));
  ASSERT_NE(F, nullptr);
  QTest::mouseClick(F->ListeEvenement, Qt::LeftButton, Qt::NoModifier, Centre(F->ListeEvenement, 0, 0));
  Traiter();
  ASSERT_TRUE(F->BtnModifier->isEnabled());
  // The handler must be in place before the Modifier click, because it is what fills in and closes
  // the dialog.
  QuandFenetre<TFicheSaisieEvenement>([](TFicheSaisieEvenement* S) {
    S->MemoTexte->setPlainText(QStringLiteral("Livraison du bois"));
    QTest::mouseClick(S->BtnValider, Qt::LeftButton);
  });
  QTest::mouseClick(F->BtnModifier, Qt::LeftButton);
  Traiter();
  EXPECT_EQ(Base()->TableEvenement->EvenementPosition(0)->Texte, "Livraison du bois");
  EXPECT_TRUE(Base()->Modifie);

  // The row is clicked again before each deletion, so the test does not rely on the choice
  // outliving the steps before it.
  QTest::mouseClick(F->ListeEvenement, Qt::LeftButton, Qt::NoModifier, Centre(F->ListeEvenement, 0, 0));
  Traiter();
  // A refusal scripted for the next question: the question must be shown and the event must stay.
  Messages.Reponses = {mrNon};
  QTest::mouseClick(F->BtnSupprimer, Qt::LeftButton);
  Traiter();
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer cet article ?"));
  EXPECT_EQ(Base()->TableEvenement->Nombre(), 1);
  Messages.Vider();
  QTest::mouseClick(F->ListeEvenement, Qt::LeftButton, Qt::NoModifier, Centre(F->ListeEvenement, 0, 0));
  Traiter();
  // No answer is scripted this time, and the message service then lets the deletion go through.
  QTest::mouseClick(F->BtnSupprimer, Qt::LeftButton);
  Traiter();
  EXPECT_EQ(Base()->TableEvenement->Nombre(), 0);
  EXPECT_TRUE(BoitesAvec(*F, TAffEvenement::GenreEvenement).empty());
}

// --- the event dialog ---------------------------------------------------------------------------

class SaisieEvenementTest : public TestAgenda {};

TEST_F(SaisieEvenementTest, EntreeNeValideQuAvecUnTexteEtEchapAnnule) {
  struct Cas {
    const char* Nom;
    // Runs inside the open dialog and must end by closing it with a key, otherwise SaisirEvenement
    // would not return.
    std::function<void(TFicheSaisieEvenement*)> Action;
    bool Ajoute;
  };
  const Cas Table[] = {
      {"Enter without text, then Esc",
       [](TFicheSaisieEvenement* S) {
         EXPECT_FALSE(S->BtnValider->isEnabled());
         ToucheModal(S, Qt::Key_Return);
         Traiter();
         // Enter does nothing while the text is empty. The dialog must still be open here, so that
         // Esc is what ends this case.
         EXPECT_TRUE(S->isVisible()) << "Enter closed the dialog without a text";
         ToucheModal(S, Qt::Key_Escape);
       },
       false},
      {"a text typed, then Esc",
       [](TFicheSaisieEvenement* S) {
         QTest::keyClicks(S->MemoTexte, QStringLiteral("Vidange"));
         ToucheModal(S, Qt::Key_Escape);
       },
       false},
      {"a text typed, a kind, suspended, then Enter",
       [](TFicheSaisieEvenement* S) {
         S->MemoTexte->setFocus();
         QTest::keyClicks(S->MemoTexte, QStringLiteral("Vidange"));
         EXPECT_TRUE(S->BtnValider->isEnabled());
         QTest::mouseClick(S->RadioFrequence[5], Qt::LeftButton);
         // A check box reacts on its indicator and label only. The click aims at the left end,
         // since the middle of a wide widget could fall beside the label.
         QTest::mouseClick(S->CBSuspendu, Qt::LeftButton, Qt::NoModifier, QPoint(6, S->CBSuspendu->height() / 2));
         EXPECT_TRUE(S->RadioFrequence[5]->isChecked());
         EXPECT_FALSE(S->RadioFrequence[0]->isChecked());
         ToucheModal(S, Qt::Key_Return);
       },
       true},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    // Each row starts from an empty table, so the count expected below is 0 or 1 whatever the row
    // before added.
    Base()->TableEvenement->Vider();
    bool Vu = false;
    // Registered first, because SaisirEvenement returns only once the dialog is closed. Its result
    // tells whether an event was added.
    QuandFenetre<TFicheSaisieEvenement>([&](TFicheSaisieEvenement* S) {
      Vu = true;
      c.Action(S);
    });
    EXPECT_EQ(SaisirEvenement(Jour(2026, 12, 20)), c.Ajoute);
    EXPECT_TRUE(Vu);
    ASSERT_EQ(Base()->TableEvenement->Nombre(), c.Ajoute ? 1 : 0);
    if (!c.Ajoute) continue;
    const TEvenement* E = Base()->TableEvenement->EvenementPosition(0);
    EXPECT_EQ(E->Texte, "Vidange");
    EXPECT_EQ(E->Date, Jour(2026, 12, 20));
    EXPECT_EQ(E->Recurrence, TEvenement::Annuel);
    EXPECT_EQ(E->Suspendu, 1);
  }
}

TEST_F(SaisieEvenementTest, LeTexteTientSurUneLigneEnCaracteresDuFichier) {
  TFicheSaisieEvenement S;
  S.show();
  S.MemoTexte->setFocus();
  QTest::keyClicks(S.MemoTexte, QStringLiteral("ab"));
  // Enter validates (here: closes the shown dialog), it inserts no line.
  QTest::keyClick(S.MemoTexte, Qt::Key_Return);
  EXPECT_EQ(S.MemoTexte->toPlainText(), QStringLiteral("ab"));
  // A pasted text is shown whole, never cut: its length is the model's to
  // refuse.
  S.MemoTexte->setPlainText(QString(300, QLatin1Char('x')));
  // The dialog hands over all 300 characters; the limit is applied on Valider and not while the
  // text is entered.
  EXPECT_EQ(S.Texte(), std::string(300, 'x'));
  // A character the file cannot hold is refused; a pasted line break is a
  // space.
  S.MemoTexte->setPlainText(QStringLiteral("été"));
  // The replacement is refused as a whole: the field keeps the earlier text, without even the
  // space that stood before the refused character.
  S.MemoTexte->setPlainText(QStringLiteral("été \u4e2d"));
  EXPECT_EQ(S.MemoTexte->toPlainText(), QStringLiteral("été"));
  S.MemoTexte->setPlainText(QStringLiteral("un\ndeux"));
  EXPECT_EQ(S.Texte(), "un deux");
}

// A text over 255 characters, new or changed, is refused in one box on
// Valider: the dialog stays open on what was typed, nothing is written.
TEST_F(SaisieEvenementTest, UnTexteDePlusDe255CaracteresEstRefuseLeDialogueRestantOuvert) {
  bool Vu = false;
  QuandFenetre<TFicheSaisieEvenement>([&](TFicheSaisieEvenement* S) {
    Vu = true;
    Messages.Vider();
    // 256 is the first length refused and 255 the last one accepted. Both are tried in the same
    // dialog, which shows that it can still be used after the refusal.
    S->MemoTexte->setPlainText(QString(256, QLatin1Char('x')));
    QTest::mouseClick(S->BtnValider, Qt::LeftButton);
    // Comparing the whole list of messages also proves that a single box was shown.
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(255)});
    EXPECT_TRUE(S->isVisible());
    EXPECT_EQ(Base()->TableEvenement->Nombre(), 0);
    EXPECT_EQ(S->MemoTexte->toPlainText().size(), 256);
    S->MemoTexte->setPlainText(QString(255, QLatin1Char('x')));
    QTest::mouseClick(S->BtnValider, Qt::LeftButton);
  });
  EXPECT_TRUE(SaisirEvenement(Jour(2026, 12, 20)));
  EXPECT_TRUE(Vu);
  ASSERT_EQ(Base()->TableEvenement->Nombre(), 1);
  EXPECT_EQ(Base()->TableEvenement->EvenementPosition(0)->Texte, std::string(255, 'x'));

  TEvenement* E = Evenement("Livraison", Jour(2026, 12, 14));
  QuandFenetre<TFicheSaisieEvenement>([&](TFicheSaisieEvenement* S) {
    Messages.Vider();
    // The date is changed together with the overlong text. The date checked at the end shows that
    // a refused change is not half written.
    S->DTPDate->setDate(VersQDate(Jour(2026, 12, 24)));
    S->MemoTexte->setPlainText(QString(256, QLatin1Char('y')));
    QTest::mouseClick(S->BtnValider, Qt::LeftButton);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(255)});
    EXPECT_TRUE(S->isVisible());
    QTest::mouseClick(S->BtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(ModifierEvenement(E));
  EXPECT_EQ(E->Texte, "Livraison");
  EXPECT_EQ(E->Date, Jour(2026, 12, 14));
}

TEST_F(SaisieEvenementTest, UneDateOuUneFrequenceChangeeReplaceLEvenement) {
  TEvenement* A = Evenement("A", Jour(2026, 12, 1));
  Evenement("B", Jour(2026, 12, 10));
  Evenement("C", Jour(2026, 12, 20));
  // Joins the texts in the order the table keeps its events; with one letter each, the result
  // reads as that order.
  auto Ordre = [this] {
    std::string s;
    for (int i = 0; i < Base()->TableEvenement->Nombre(); ++i)
      s += Base()->TableEvenement->EvenementSelonIndex(i)->Texte;
    return s;
  };
  ASSERT_EQ(Ordre(), "ABC");
  QuandFenetre<TFicheSaisieEvenement>([](TFicheSaisieEvenement* S) {
    EXPECT_EQ(S->MemoTexte->toPlainText(), QStringLiteral("A"));
    // The 25th is later than C's 20th, so A must move from first to last place in the table.
    S->DTPDate->setDate(VersQDate(Jour(2026, 12, 25)));
    QTest::mouseClick(S->BtnValider, Qt::LeftButton);
  });
  EXPECT_TRUE(ModifierEvenement(A));
  EXPECT_EQ(A->Date, Jour(2026, 12, 25));
  EXPECT_EQ(Ordre(), "BCA");
  // What the dialog cannot show as read stays as read: an unknown kind, a
  // day outside the file's span, a text with a line break.
  TEvenement* Lu = Evenement("", Jour(2070, 1, 1));
  // No button stands for kind 9, so the dialog shows the first one as checked. Writing the
  // controls back unconditionally would turn 9 into 0 and alter the date and the line break as
  // well.
  Lu->Recurrence = 9;
  Lu->Texte = "un\r\ndeux";
  QuandFenetre<TFicheSaisieEvenement>([](TFicheSaisieEvenement* S) {
    EXPECT_TRUE(S->RadioFrequence[0]->isChecked());
    QTest::mouseClick(S->BtnValider, Qt::LeftButton);
  });
  // Valider without an edit reports no change, and the three values below must still be as they
  // were set.
  EXPECT_FALSE(ModifierEvenement(Lu));
  EXPECT_EQ(Lu->Recurrence, 9);
  EXPECT_EQ(Lu->Date, Jour(2070, 1, 1));
  EXPECT_EQ(Lu->Texte, "un\r\ndeux");
  // Unchanged: nothing to tell.
  QuandFenetre<TFicheSaisieEvenement>(
      [](TFicheSaisieEvenement* S) { QTest::mouseClick(S->BtnValider, Qt::LeftButton); });
  EXPECT_FALSE(ModifierEvenement(A));
}

// --- the events list ----------------------------------------------------------------------------

class ListeEvenementTest : public TestAgenda {};

TEST_F(ListeEvenementTest, LibellesActifEtSuppressionDeLaSelection) {
  const std::pair<uint8_t, const char*> Libelles[] = {
      {0, "Ponctuelle"},   {1, "Hebdomadaire"}, {2, "Mensuelle"}, {3, "Trimestrielle"},
      {4, "Semestrielle"}, {5, "Annuelle"},     {6, ""}};
  // The last pair is a kind past the known ones, which has an empty label. The cast makes a
  // failure print the kind as a number, as a uint8_t would print as a character.
  for (const auto& [k, l] : Libelles) EXPECT_STREQ(LibelleFrequence(k), l) << int(k);

  TEvenement* Actif = Evenement("Actif", Jour(2026, 12, 1), TEvenement::Mensuelle);
  TEvenement* Suspendu = Evenement("Suspendu", Jour(2026, 12, 5), TEvenement::Ponctuel, true);
  TFicheListeEvenement F(Mere);
  F.Actualiser();
  F.show();
  Traiter();
  EXPECT_FALSE(F.BtnModifier->isEnabled());
  // A red cross in the suspended event's "Actif" cell, none in the other.
  auto Rouge = [&](int Ligne) {
    const QImage I = Rendu(*F.ListeEvenement);
    // Row 0 of the grid is the header, so event number Ligne is drawn one row lower.
    const QRect R = F.ListeEvenement->RectangleCellule({3, Ligne + 1});
    int n = 0;
    for (int y = R.top(); y <= R.bottom(); ++y)
      for (int x = R.left(); x <= R.right(); ++x) {
        const QColor c = I.pixelColor(x, y);
        // Counts pixels that are clearly red instead of asking for one exact colour, so blended
        // edges of the cross do no harm.
        n += c.red() > 180 && c.green() < 90 && c.blue() < 90;
      }
    return n > 0;
  };
  EXPECT_FALSE(Rouge(0));
  EXPECT_TRUE(Rouge(1));
  // A double-click on the cell switches the event.
  QTest::mouseDClick(F.ListeEvenement, Qt::LeftButton, Qt::NoModifier, Centre(F.ListeEvenement, 3, 0));
  // The double-click may leave an edit under way in the grid; it must be over before the event's
  // new state is read.
  AttendreFinEditions(F.ListeEvenement);
  Traiter();
  EXPECT_EQ(Actif->Suspendu, 1);
  EXPECT_TRUE(Base()->Modifie);
  EXPECT_TRUE(Rouge(0));

  // Both selected, deleted after the question.
  Base()->TableEvenement->Selectionner(Actif->Id);
  // Selected in the base's table and not by clicks; the window must be refreshed to enable its
  // delete button from that selection.
  Base()->TableEvenement->Selectionner(Suspendu->Id);
  F.Actualiser();
  ASSERT_TRUE(F.BtnSupprimer->isEnabled());
  QTest::mouseClick(F.BtnSupprimer, Qt::LeftButton);
  Traiter();
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer la sélection ?"));
  EXPECT_EQ(Base()->TableEvenement->Nombre(), 0);
  EXPECT_FALSE(F.BtnSupprimer->isEnabled());
}

TEST_F(ListeEvenementTest, LEvenementDonneEstLeSeulChoisi) {
  Evenement("A", Jour(2026, 12, 1));
  TEvenement* B = Evenement("B", Jour(2026, 12, 2));
  // A is selected beforehand so that opening the list for B has a selection to replace.
  Base()->TableEvenement->Selectionner(Base()->TableEvenement->EvenementPosition(0)->Id);
  std::vector<int32_t> Choix;
  // The selection is copied while the window is open, because closing it could change what the
  // base holds.
  QuandFenetre<TFicheListeEvenement>([&](TFicheListeEvenement* F) {
    for (int i = 0; i < Base()->TableEvenement->NombreSelectionnes(); ++i)
      Choix.push_back(Base()->TableEvenement->IdSelectionne(i));
    EXPECT_TRUE(F->BtnModifier->isEnabled());
    QTest::mouseClick(F->BtnFermer, Qt::LeftButton);
  });
  // False, since the window was closed without any change to the events.
  EXPECT_FALSE(ListerEvenements(B));
  EXPECT_EQ(Choix, std::vector<int32_t>{B->Id});
}

// --- the day window -----------------------------------------------------------------------------

class FicheAgendaTest : public TestAgenda {};

TEST_F(FicheAgendaTest, LeJourDArriveeMontreSesHotesEtLesPanneauxVides) {
  THebergement* Ch = Unite("Chambre 1");
  THebergement* Gite = Unite("Gîte");
  Sejour(Ch, "Dupont", Jour(2026, 12, 12), 2);   // arrives today
  Sejour(Gite, "Martin", Jour(2026, 12, 5), 9);  // leaves the 14th
  // There is no event at all here: an arrival is enough for the day's agenda not to be empty.
  EXPECT_TRUE(Base()->TableEvenement->AgendaDuJourNonVide());

  TFicheAgenda F(Mere);
  F.show();
  Traiter();
  struct Cas {
    TJour Jour;
    int Arrivees, Departs, Evenements;
  };
  // Dupont stays 2 nights from the 12th and Martin 9 from the 5th, so both leave on the 14th. The
  // days must stay consecutive, because the loop moves on with the next-day button.
  const Cas Table[] = {{Jour(2026, 12, 12), 1, 0, 0}, {Jour(2026, 12, 13), 0, 0, 0}, {Jour(2026, 12, 14), 0, 2, 0}};
  for (const Cas& c : Table) {
    SCOPED_TRACE(DateCourte(c.Jour));
    EXPECT_EQ(F.DateAgenda, c.Jour);
    EXPECT_EQ(DepuisQDate(F.DTPAgenda->date()), c.Jour);
    EXPECT_EQ(F.Arrivees->Nombre(), c.Arrivees);
    EXPECT_EQ(F.Departs->Nombre(), c.Departs);
    EXPECT_EQ(F.ListeArrivee->isVisible(), c.Arrivees > 0);
    EXPECT_EQ(F.LabelAucuneArrivee->isVisible(), c.Arrivees == 0);
    EXPECT_EQ(F.LabelAucunDepart->isVisible(), c.Departs == 0);
    EXPECT_TRUE(F.LabelAucunEvenement->isVisible());
    QTest::mouseClick(F.BtnJourSuivant, Qt::LeftButton);
    Traiter();
  }
  // A guest chosen in a list: its sale alone selected, the planning set on
  // its stay.
  F.SetDateAgenda(Jour(2026, 12, 14));
  // A date far from both stays, so that choosing the guest has to move it.
  Mere->DatePlanning = Jour(2027, 6, 1);
  QTest::mouseClick(F.ListeDepart, Qt::LeftButton, Qt::NoModifier, Centre(F.ListeDepart, 0, 0));
  Traiter();
  // Either of the two departures may come first in the list, so the stay is looked up from the
  // clicked row.
  const TSejour* Choisi =
      Base()->TableSejour->ChercherParId(static_cast<const TAffSejour*>(F.ListeDepart->ArticleLigne(1))->IdSejour);
  ASSERT_NE(Choisi, nullptr);
  EXPECT_EQ(Base()->TableVente->NombreSelectionnes(), 1);
  EXPECT_TRUE(Base()->TableVente->EstSelectionnee(Choisi->Vente()->Id));
  // The planning goes to the first night of the stay, not to the departure day shown in the
  // window.
  EXPECT_EQ(Mere->DatePlanning, Choisi->PremiereNuit());
  EXPECT_EQ(F.LabelAucuneArrivee->text(), QString::fromUtf8("Aucun hôte à l'arrivée."));
  EXPECT_EQ(F.LabelAucunDepart->text(), QString::fromUtf8("Aucun hôte au départ."));
  EXPECT_EQ(F.LabelAucunEvenement->text(), QString::fromUtf8("Aucun évenement ce jour."));
}

TEST_F(FicheAgendaTest, LesEvenementsPrecedentEtSuivantSArretentAuxBornes) {
  Evenement("Livraison", Jour(2026, 12, 20));
  TFicheAgenda F(Mere);
  F.show();
  Traiter();
  // The rows depend on their order: the first moves the window to the 20th, and the others start
  // there and find nothing on either side. The day already shown does not count as a result.
  const struct {
    int Sens;
    TJour Attendu;
    const char* Message;
  } Table[] = {{1, Jour(2026, 12, 20), nullptr},
               {1, Jour(2026, 12, 20), "Pas d'évenement suivant."},
               {-1, Jour(2026, 12, 20), "Pas d'évenement précédent."}};
  for (const auto& c : Table) {
    SCOPED_TRACE(c.Message ? c.Message : "found");
    Messages.Vider();
    Patience.Titres.clear();
    QTest::mouseClick(c.Sens < 0 ? F.BtnEvenementPrecedent : F.BtnEvenementSuivant, Qt::LeftButton);
    Traiter();
    EXPECT_EQ(F.DateAgenda, c.Attendu);
    // The waiting notice appears once for each search, even one that finds nothing, and must be
    // gone again afterwards.
    EXPECT_EQ(Patience.Titres, std::vector<std::string>{"Recherche en cours"});
    EXPECT_FALSE(Patience.Visible);
    if (c.Message)
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{c.Message});
    else
      EXPECT_TRUE(Messages.Textes().empty());
  }
  EXPECT_TRUE(F.ListeEvenement->isVisible());
  EXPECT_EQ(F.Evenements->Nombre(), 1);
}

// --- the general planning's day header ----------------------------------------------------------

TEST_F(PlanningAgendaTest, LeConseilDuJourListeSesRendezVousActifs) {
  Evenement("Livraison", Jour(2026, 12, 14));
  Evenement("Marché", Jour(2026, 12, 7), TEvenement::Hebdomadaire);
  Evenement("Annulé", Jour(2026, 12, 14), TEvenement::Ponctuel, true);
  const std::string Attendu = "Rendez vous du 14/12/2026 :\r\nLivraison\r\nMarché\r\n";
  const std::string Conseil = ConseilRendezVous(Jour(2026, 12, 14));
  // The two active events, in whatever order the day's rows keep them.
  EXPECT_EQ(Conseil.rfind("Rendez vous du 14/12/2026 :\r\n", 0), 0u) << Conseil;
  EXPECT_NE(Conseil.find("Livraison\r\n"), std::string::npos);
  EXPECT_NE(Conseil.find("Marché\r\n"), std::string::npos);
  EXPECT_EQ(Conseil.find("Annulé"), std::string::npos);
  // With the heading and both active lines found, an equal length leaves no room for anything
  // else, whichever line comes first.
  EXPECT_EQ(Conseil.size(), Attendu.size());
  EXPECT_EQ(ConseilRendezVous(Jour(2026, 12, 15)), "");
}

}  // namespace
