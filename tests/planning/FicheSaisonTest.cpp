// The seasons screen on show: a season added with its summer, found in
// every later year; the band's columns and hints; the commands one season
// allows; a rename refused; the docked screen's change notices.
#include <QCalendarWidget>
#include <QColorDialog>
#include <QDateEdit>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolTip>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/TexteQt.h"
#include "SupportPlanning.h"
#include "model/Periode.h"
#include "model/Saison.h"
#include "planning/BandeSaisons.h"
#include "planning/FicheSaison.h"
#include "shell/SaisieDate.h"
#include "shell/SaisieLibelle.h"
#include "shell/SaisieSaison.h"
#include "support/BaseEssai.h"

// Fixture for the seasons screen. The tests reach the band through its own widgets and check the
// result in the base, so the screen's lists and the model are compared with each other.
class FicheSaisonTest : public TestEcransPlanning {
protected:
  // The periods are loaded before the refresh that displays them. The help message is checked,
  // then cleared, so a test can later compare the whole message list with just the boxes it caused
  // itself.
  std::unique_ptr<TFicheSaison> Fiche() {
    auto F = std::make_unique<TFicheSaison>(Mere);
    F->ChargerPeriodes();
    F->Actualiser();
    F->show();
    Traiter();
    // Without help pages beside the program the screen says so once.
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Le fichier d'aide n'existe pas."});
    Messages.Vider();
    return F;
  }
  // Characters typed as the keyboard sends them, any alphabet.
  static void Ecrire(QLineEdit* E, const QString& Texte) {
    // Whatever the field held is selected and deleted first, so the typed text replaces it instead
    // of being added to it.
    E->setFocus();
    E->selectAll();
    E->del();
    for (QChar Ch : Texte) {
      // The line edit inserts the text carried by the event, not the key code. This is how an
      // accented letter such as "É" gets in with Key_unknown.
      QKeyEvent Appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(Ch));
      QCoreApplication::sendEvent(E, &Appui);
    }
  }
  const TSaison* SaisonDuJour(TJour J) { return Base()->TableSaison->SaisonDuJour(J); }
  // The hint the band shows over a column.
  static QString Conseil(TFicheSaison& F, int Colonne) {
    // A tooltip event is sent to the middle of the column's cell in row 1. sendEvent returns once
    // it has been handled, so the text can be read straight after.
    TKOVAListe* G = F.GraphePeriode;
    const QPoint P = G->RectangleCellule({Colonne, 1}).center();
    QHelpEvent E(QEvent::ToolTip, P, G->mapToGlobal(P));
    QCoreApplication::sendEvent(G, &E);
    return QToolTip::text();
  }
};

TEST_F(FicheSaisonTest, UneSaisonEteEtSonJuilletDansChaqueAnneeSuivante) {
  auto F = Fiche();
  EXPECT_EQ(F->Annee, 2026);
  EXPECT_EQ(F->LabelAn->text(), QStringLiteral("2026"));
  // The answers are queued before the click, because the click itself opens the dialogs. They come
  // in this order: the season's name, then its first period.
  ScripterModaux({ModalDe<TFicheSaisieSaison>([](TFicheSaisieSaison* M) {
                    Ecrire(M->PageLibelle->EditLibelle, QString::fromUtf8("Été"));
                    ToucheModal(M, Qt::Key_Return);
                  }),
                  ModalDe<TFicheSaisiePeriode>([](TFicheSaisiePeriode* M) {
                    EXPECT_EQ(M->windowTitle(), QString::fromUtf8("Nouvelle période :"));
                    M->DTPDebut->setDate(VersQDate(Jour(2026, 7, 1)));
                    M->DTPFin->setDate(VersQDate(Jour(2026, 7, 31)));
                    ToucheModal(M, Qt::Key_Return);
                  })});
  F->BtnAjouterSaison->click();
  Traiter();
  const TSaison* Ete = Base()->TableSaison->SaisonSelectionnee(0);
  ASSERT_NE(Ete, nullptr);
  EXPECT_EQ(VersQString(Ete->Nom), QString::fromUtf8("Été"));
  // Only July 2026 was entered. The three checks in each year show that both ends are included, 1
  // July and 31 July, and that 1 August is already outside.
  for (int a : {2026, 2027, 2040, 2065}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(SaisonDuJour(Jour(a, 7, 1)), Ete);
    EXPECT_EQ(SaisonDuJour(Jour(a, 7, 31)), Ete);
    EXPECT_NE(SaisonDuJour(Jour(a, 8, 1)), Ete);
  }
  EXPECT_TRUE(F->Modifie);
  EXPECT_TRUE(Base()->Modifie);
  // The season's period of the year is listed; with two seasons the
  // periods can be changed.
  EXPECT_TRUE(F->PanelPeriode->isVisible());
  EXPECT_EQ(F->TablePeriodeAnnee->Nombre(), 1);
  EXPECT_TRUE(F->BtnSupprimerSaison->isEnabled());
  F->resize(624, 444);
  Traiter();
  Photo(*F, "saisons-2026");

  // Its first day moved by a double-click on the cell, carried to 2027.
  QuandFenetre<TFicheSaisieDate>([](TFicheSaisieDate* M) {
    EXPECT_EQ(M->windowTitle(), QString::fromUtf8("Modifier le début de la période"));
    EXPECT_EQ(M->Minimum, Jour(2026, 1, 1));
    // The period ends on 31 July, and the latest start offered is the day before it. The minimum
    // is the first day of the year on show.
    EXPECT_EQ(M->Maximum, Jour(2026, 7, 30));
    M->MonthCalendar->setSelectedDate(VersQDate(Jour(2026, 7, 14)));
    M->BtnValider->click();
  });
  DoubleClic(F->ListePeriode, 0, 0);
  // The start moved from 1 to 14 July 2026, so 13 July 2027 has left the season while 14 July is
  // still in it, up to 2065.
  EXPECT_EQ(SaisonDuJour(Jour(2027, 7, 13)) == Ete, false);
  EXPECT_EQ(SaisonDuJour(Jour(2027, 7, 14)), Ete);
  EXPECT_EQ(SaisonDuJour(Jour(2065, 7, 14)), Ete);

  // 2027 shows the same season in its band.
  F->BtnSuivant->click();
  Traiter();
  EXPECT_EQ(F->Annee, 2027);
  EXPECT_EQ(F->TablePeriodeAnnee->Nombre(), 1);
  Photo(*F, "saisons-2027");
}

TEST_F(FicheSaisonTest, LaBandeAUneColonneParSemaineEtNommeSesJours) {
  auto F = Fiche();
  F->resize(624, 444);
  Traiter();
  // The first column starts on Monday 29 December 2025. Fifty-two weeks later is 28 December 2026,
  // so a 53rd column is needed to reach 31 December.
  EXPECT_EQ(F->GraphePeriode->NombreColonnes(), 53);  // 1 January 2026: a Thursday
  EXPECT_EQ(Conseil(*F, 0), QStringLiteral("Semaine du 29/12/2025 au 04/01/2026"));
  F->SetAnnee(2027);  // a Friday: the first column is the week of 28 December
  EXPECT_EQ(F->GraphePeriode->NombreColonnes(), 52);
  EXPECT_EQ(Conseil(*F, 0), QStringLiteral("Semaine du 28/12/2026 au 03/01/2027"));
  EXPECT_EQ(Conseil(*F, 51), QString::fromStdString(ConseilSemaineBande(2027, 51)));
  // Back and forth within the base's years only.
  F->SetAnnee(2026);
  F->BtnPrecedent->click();
  EXPECT_EQ(F->Annee, 2026);
  F->SetAnnee(2065);
  F->BtnSuivant->click();
  EXPECT_EQ(F->Annee, 2065);
  F->BtnCourant->click();
  EXPECT_EQ(F->Annee, 2026);
}

TEST_F(FicheSaisonTest, AvecUneSeuleSaisonRienNeSeSupprimeNiNeSeDecale) {
  auto F = Fiche();
  ASSERT_EQ(Base()->TableSaison->Nombre(), 1);
  Clic(F->ListeSaison, 1, 0);
  EXPECT_TRUE(F->PanelPeriode->isVisible());
  EXPECT_TRUE(F->BtnModifierSaison->isEnabled());
  EXPECT_FALSE(F->BtnSupprimerSaison->isEnabled());
  EXPECT_FALSE(F->BtnAjouterPeriode->isEnabled());
  ASSERT_EQ(F->TablePeriodeAnnee->Nombre(), 1);
  const TPeriode* P = Base()->TablePeriode->PeriodeSelonIndex(0);
  // The start is copied as a value before the double-click, so the comparison below does not
  // depend on the period object staying unchanged.
  const TJour Debut = P->Debut();
  // No date dialog: nothing to script, nothing may open.
  DoubleClic(F->ListePeriode, 0, 0);
  EXPECT_EQ(Base()->TablePeriode->PeriodeSelonIndex(0)->Debut(), Debut);
  EXPECT_FALSE(F->Modifie);
}

TEST_F(FicheSaisonTest, RenommerEnUnNomPrisGardeLAncien) {
  Base()->TableSaison->CreerSaison("Haute", 0x0000FF);
  auto F = Fiche();
  F->resize(624, 444);
  Traiter();
  const std::string Premiere = Base()->TableSaison->SaisonSelonIndex(1)->Nom;
  // The double-click picks a row of the list, while the last check reads the table by index. This
  // makes sure that both mean the same season.
  ASSERT_EQ(F->TableAffSaison->Ligne(1)->Nom, Premiere);
  // Starts as true so that the test fails if the timer's function never runs.
  bool FermerAnnulaitPendant = true;
  // The timer's function holds references to locals. Being its context object, this cancels the
  // call if the test leaves first.
  QObject Portee;
  QTimer::singleShot(50, &Portee, [&] {
    ASSERT_NE(F->ListeSaison->Editeur, nullptr);
    FermerAnnulaitPendant = F->BtnFermer->Cancel();
    // Differs from "Haute" only by its capital, which is not enough to make it a new name.
    F->ListeSaison->Editeur->setText(QStringLiteral("haute"));
    QTest::keyClick(F->ListeSaison->Editeur, Qt::Key_Return);
  });
  DoubleClic(F->ListeSaison, 1, 1);
  EXPECT_FALSE(FermerAnnulaitPendant);
  EXPECT_TRUE(F->BtnFermer->Cancel());
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Modification impossible.\r\nCe nom est déjà dans la liste."});
  EXPECT_EQ(Base()->TableSaison->SaisonSelonIndex(1)->Nom, Premiere);
}

TEST_F(FicheSaisonTest, DockeeElleSignaleChaqueChangement) {
  QWidget Hote;
  Hote.resize(640, 460);
  Hote.show();
  TFicheSaison* F = AfficherSaison(&Hote);
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(F->PanelPrincipal->parentWidget(), &Hote);
  // Editions counts both the start and the end of an edit, so the single rename below brings it to
  // 2.
  int Changements = 0, Editions = 0;
  F->SurModification = [&](QObject*) { ++Changements; };
  F->SurDebutEdition = [&](QObject*) { ++Editions; };
  F->SurFinEdition = [&](QObject*) { ++Editions; };
  Traiter();
  // The colour of the first season through its swatch.
  QuandFenetre<QColorDialog>([](QColorDialog* M) {
    M->setCurrentColor(QColor(10, 20, 30));
    M->accept();
  });
  DoubleClic(F->ListeSaison, 0, 0);
  EXPECT_EQ(Changements, 1);
  // The colour is stored with red in the low byte: red 10 is 0A, green 20 is 14 and blue 30 is 1E,
  // giving 0x1E140A.
  EXPECT_EQ(Base()->TableSaison->SaisonSelonIndex(0)->Couleur, 0x1E140A);
  QObject Portee;
  QTimer::singleShot(50, &Portee, [&] {
    ASSERT_NE(F->ListeSaison->Editeur, nullptr);
    F->ListeSaison->Editeur->setText(QStringLiteral("Basse saison"));
    QTest::keyClick(F->ListeSaison->Editeur, Qt::Key_Return);
  });
  DoubleClic(F->ListeSaison, 1, 0);
  EXPECT_EQ(Editions, 2);
  EXPECT_EQ(Changements, 2);
  EXPECT_EQ(Base()->TableSaison->SaisonSelonIndex(0)->Nom, "Basse saison");
  // The host outlives the docked screen, so releasing it has to take its lists out of the host,
  // not just hide them.
  LibererSaison(&Hote);
  EXPECT_EQ(Hote.findChildren<TKOVAListe*>().size(), 0);
}
