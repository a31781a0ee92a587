/*
 * Drives the modal date dialogs through their real widgets and checks what the calling functions
 * hand back. In each test a callback is armed with QuandModal before the blocking call, because
 * the dialog has to be inspected, filled in and closed while that call is still running. The
 * callbacks capture locals by reference, which lets the test compare what they saw once the call
 * returns. Both sides matter: a validated entry updates the caller's variables or the base's
 * period, and a cancelled one leaves them as they were.
 */
#include <QCalendarWidget>
#include <QDateEdit>
#include <QGuiApplication>
#include <QScreen>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Horloge.h"
#include "SupportSaisie.h"
#include "model/Vente.h"
#include "shell/SaisieDate.h"
#include "shell/SelectionAn.h"

namespace {

const std::string MessagePeriode = "Validation impossible. La date de début doit être inférieure à la date de fin.";

using SaisieDate = TestSaisie;

TJour J(int A, int M, int D) { return EncoderDate(A, M, D); }

}  // namespace

TEST_F(SaisieDate, DateTenueDansSesBornes) {
  struct Cas {
    const char* Nom;
    TJour Date, Min, Max;
    TJour Ouverture, MinAttendu, MaxAttendu;
  };
  // Date lies outside Min and Max in the first two rows, so the calendar must open on the nearer
  // bound: 1 March 2026 opens on 1 June, 5 January 2027 on 30 September. Bounds of 0 fall back to
  // 1 January 2026 and 31 December 2065.
  const Cas Table[] = {
      {"avant le minimum", J(2026, 3, 1), J(2026, 6, 1), J(2026, 9, 30), J(2026, 6, 1), J(2026, 6, 1), J(2026, 9, 30)},
      {"après le maximum", J(2027, 1, 5), J(2026, 6, 1), J(2026, 9, 30), J(2026, 9, 30), J(2026, 6, 1), J(2026, 9, 30)},
      {"bornes de la base", J(2030, 2, 2), 0, 0, J(2030, 2, 2), J(2026, 1, 1), J(2065, 12, 31)},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheSaisieDate>(M);
      ASSERT_NE(F, nullptr);
      EXPECT_EQ(F->windowTitle(), QStringLiteral("Arrivée"));
      EXPECT_EQ(DepuisQDate(F->MonthCalendar->selectedDate()), c.Ouverture);
      EXPECT_EQ(DepuisQDate(F->MonthCalendar->minimumDate()), c.MinAttendu);
      EXPECT_EQ(DepuisQDate(F->MonthCalendar->maximumDate()), c.MaxAttendu);
      // A day picked beyond the bounds stays inside them.
      F->MonthCalendar->setSelectedDate(VersQDate(c.MinAttendu - 10));
      Clic(F->BtnValider);
    });
    // D carries the starting date in and the chosen date out. The callback picks ten days before
    // the minimum, so the result is the minimum and not the opening date: in the first row 22 May
    // 2026 is held to 1 June.
    TJour D = c.Date;
    EXPECT_TRUE(SaisirDate("Arrivée", D, c.Min, c.Max));
    EXPECT_EQ(D, c.MinAttendu);
  }

  // "Annuler" gives nothing back.
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSaisieDate>(M);
    ASSERT_NE(F, nullptr);
    // Moves the selection first, so that an unchanged D proves the pick was dropped on Escape.
    F->MonthCalendar->setSelectedDate(VersQDate(J(2026, 7, 14)));
    Touche(M, Qt::Key_Escape);
  });
  TJour D = J(2026, 5, 5);
  EXPECT_FALSE(SaisirDate("Arrivée", D));
  EXPECT_EQ(D, J(2026, 5, 5));

  // Without an open file nothing shows.
  InstallerFicheMere(nullptr);
  EXPECT_FALSE(SaisirDate("Arrivée", D));
  InstallerFicheMere(&Acces);
}

// The period dialog closing, by the button or a key, on periods right and
// wrong.
TEST_F(SaisieDate, PeriodeRefuseUneFinAvantLeDebut) {
  struct Cas {
    const char* Nom;
    TJour Debut, Fin;
    bool ParBouton;
    bool Ferme;
  };
  const Cas Table[] = {
      {"ordonnée, Entrée", J(2026, 7, 1), J(2026, 7, 10), false, true},
      {"même jour, Valider", J(2026, 7, 1), J(2026, 7, 1), true, true},
      {"inversée, Valider", J(2026, 7, 10), J(2026, 7, 1), true, false},
      {"inversée, Entrée", J(2026, 7, 10), J(2026, 7, 1), false, false},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    // The list is compared whole at the end of each row, so a message left from the row before
    // would fail it.
    Messages.Vider();
    bool OuverteApres = false;
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheSaisiePeriode>(M);
      ASSERT_NE(F, nullptr);
      F->DTPDebut->setDate(VersQDate(c.Debut));
      F->DTPFin->setDate(VersQDate(c.Fin));
      if (c.ParBouton)
        Clic(F->BtnValider);
      else
        Touche(M, Qt::Key_Return);
      // Lets pending events run before visibility is read, so that a closing still in the queue is
      // counted.
      QCoreApplication::processEvents();
      OuverteApres = F->isVisible();
      // Still open: "Annuler" always closes.
      if (OuverteApres) Clic(F->BtnAnnuler);
    });
    // These dates differ from those in every row, which tells a refused entry (still 1 and 2
    // January) from one written back.
    TJour Debut = J(2026, 1, 1), Fin = J(2026, 1, 2);
    EXPECT_EQ(SaisirPeriode("Période", Debut, Fin), c.Ferme);
    EXPECT_EQ(OuverteApres, !c.Ferme);
    EXPECT_EQ(Debut, c.Ferme ? c.Debut : J(2026, 1, 1));
    EXPECT_EQ(Fin, c.Ferme ? c.Fin : J(2026, 1, 2));
    EXPECT_EQ(Messages.Textes(), c.Ferme ? std::vector<std::string>{} : std::vector<std::string>{MessagePeriode});
  }
}

TEST_F(SaisieDate, PeriodeDansLAnneeDonnee) {
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSaisiePeriode>(M);
    ASSERT_NE(F, nullptr);
    for (QDateEdit* D : {F->DTPDebut, F->DTPFin}) {
      EXPECT_EQ(DepuisQDate(D->minimumDate()), J(2028, 1, 1));
      EXPECT_EQ(DepuisQDate(D->maximumDate()), J(2028, 12, 31));
    }
    EXPECT_EQ(DepuisQDate(F->DTPDebut->date()), J(2028, 3, 1));
    EXPECT_EQ(DepuisQDate(F->DTPFin->date()), J(2028, 3, 31));
    EXPECT_EQ(QApplication::focusWidget(), F->DTPDebut);
    F->DTPFin->setDate(VersQDate(J(2029, 5, 5)));  // beyond the year: held in it
    Touche(M, Qt::Key_Return);
  });
  TJour Debut = J(2028, 3, 1), Fin = J(2028, 3, 31);
  EXPECT_TRUE(SaisirPeriode("Période", Debut, Fin, 2028));
  EXPECT_EQ(Debut, J(2028, 3, 1));
  // 5 May 2029 was typed, and the end comes back as the last day of 2028.
  EXPECT_EQ(Fin, J(2028, 12, 31));

  QuandModal([&](QWidget* M) { Touche(M, Qt::Key_Escape); });
  EXPECT_FALSE(SaisirPeriode("Période", Debut, Fin));
  EXPECT_EQ(Fin, J(2028, 12, 31));
}

// The working period changed or not; the selected sales dated outside a
// new period leave the selection.
TEST_F(SaisieDate, DatesAffichage) {
  // One sale falls in each year, so moving the period to 2027 must drop the first and keep the
  // second.
  TVente* Mars2026 = Base->TableVente->CreerVente(0, J(2026, 3, 1), 0);
  TVente* Mars2027 = Base->TableVente->CreerVente(0, J(2027, 3, 1), 0);
  ASSERT_TRUE(Mars2026 && Mars2027);
  struct Cas {
    const char* Nom;
    TJour Debut, Fin;
    bool Ok;
    bool Change;
    TJour DebutPeriode, FinPeriode;
    std::vector<TVente*> Selection;
  };
  // An end before the start is not refused here: it is raised to the start. 1 August to 1 February
  // 2027 becomes the single day of 1 August, which holds neither sale.
  const Cas Table[] = {
      {"inchangée", J(2026, 1, 1), J(2026, 12, 31), true, false, J(2026, 1, 1), J(2026, 12, 31), {Mars2026, Mars2027}},
      {"nouvelle", J(2027, 1, 1), J(2027, 6, 30), true, true, J(2027, 1, 1), J(2027, 6, 30), {Mars2027}},
      {"fin avant le début", J(2027, 8, 1), J(2027, 2, 1), true, true, J(2027, 8, 1), J(2027, 8, 1), {}},
      {"annulée", J(2030, 1, 1), J(2030, 2, 1), false, false, J(2026, 1, 1), J(2026, 12, 31), {Mars2026, Mars2027}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    // A row that changes the period also alters the selection and Modifie, so all of them are set
    // again each time.
    Base->DebutPeriode = J(2026, 1, 1);
    Base->FinPeriode = J(2026, 12, 31);
    Base->Modifie = 0;
    Base->TableVente->ViderSelections();
    Base->TableVente->AjouterALaSelection(Mars2026);
    Base->TableVente->AjouterALaSelection(Mars2027);
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheSaisieDateExtraction>(M);
      ASSERT_NE(F, nullptr);
      EXPECT_EQ(F->windowTitle(), QStringLiteral("Dates d'affichage : "));
      EXPECT_EQ(DepuisQDate(F->TMCDebut->selectedDate()), J(2026, 1, 1));
      EXPECT_EQ(DepuisQDate(F->TMCFin->selectedDate()), J(2026, 12, 31));
      EXPECT_EQ(DepuisQDate(F->TMCFin->maximumDate()), Base->DernierJour());
      F->TMCDebut->setSelectedDate(VersQDate(c.Debut));
      F->TMCFin->setSelectedDate(VersQDate(c.Fin));
      Clic(c.Ok ? F->BtnValider : F->BtnAnnuler);
    });
    EXPECT_EQ(SaisirDatesAffichage(), c.Change);
    EXPECT_EQ(Base->DebutPeriode, c.DebutPeriode);
    EXPECT_EQ(Base->FinPeriode, c.FinPeriode);
    EXPECT_EQ(Base->Modifie, c.Change ? 1 : 0);
    std::vector<TVente*> Selection;
    for (int i = 0; i < Base->TableVente->NombreSelectionnes(); ++i)
      Selection.push_back(Base->TableVente->VenteSelectionnee(i));
    // Compares the pointers in order, so the remaining sales must also keep their sequence.
    EXPECT_EQ(Selection, c.Selection);
  }
}

TEST_F(SaisieDate, AnneeChoisieALaSourisEtFenetreTenueSurLEcran) {
  const QRect Zone = QGuiApplication::primaryScreen()->availableGeometry();
  QPoint Coin;
  QuandModal([&](QWidget* M) {
    auto* F = dynamic_cast<TFicheSelectionAn*>(M);
    ASSERT_NE(F, nullptr);
    Coin = F->pos();
    EXPECT_EQ(F->size(), QSize(120, 380));
    // The current year (2026, the base's first) carries the green mark.
    const QImage Image = F->grab().toImage();
    const QRect Cellule = F->ListeSelection->RectangleCellule({0, 0});
    bool Vert = false;
    for (int x = Cellule.left(); x <= Cellule.right(); ++x)
      for (int y = Cellule.top(); y <= Cellule.bottom(); ++y) {
        // The image covers the whole dialog while the cell is in list coordinates, hence the
        // mapping.
        const QColor C = Image.pixelColor(F->ListeSelection->mapTo(F, QPoint(x, y)));
        // One clearly green pixel anywhere in the cell is enough.
        Vert = Vert || (C.green() > 100 && C.red() < 100 && C.blue() < 100);
      }
    EXPECT_TRUE(Vert);
    // Rows count from 0 and the first is 2026, so row 2 is 2028.
    const QRect Troisieme = F->ListeSelection->RectangleCellule({1, 2});
    QTest::mouseClick(F->ListeSelection, Qt::LeftButton, Qt::NoModifier, Troisieme.center());
  });
  int16_t Annee = 0;
  EXPECT_TRUE(SelectionnerAnnee(Annee, Zone.bottomRight() - QPoint(10, 10)));
  EXPECT_EQ(Annee, 2028);
  // The requested corner leaves too little room for 120 by 380, so the window is pushed back until
  // its edges meet the area's. In a 1920 by 1040 area at the origin, asking for (1909, 1029) gives
  // (1800, 660). Width and height are used because QRect's right() and bottom() fall one pixel
  // short of the true edge.
  EXPECT_EQ(Coin, QPoint(Zone.x() + Zone.width() - 120, Zone.y() + Zone.height() - 380));

  QuandModal([&](QWidget* M) {
    Coin = M->pos();
    QTest::keyClick(M, Qt::Key_Escape);
  });
  Annee = 0;
  // Here the window fits, so it must open exactly at the requested point.
  EXPECT_FALSE(SelectionnerAnnee(Annee, Zone.topLeft() + QPoint(5, 7)));
  EXPECT_EQ(Annee, 0);
  EXPECT_EQ(Coin, Zone.topLeft() + QPoint(5, 7));
}
