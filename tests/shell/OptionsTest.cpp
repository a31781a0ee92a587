// The options window of the open file and its page "Généralités".
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "LibKOVA/core/Messages.h"
#include "SupportReglages.h"
#include "model/KOVABase.h"
#include "LibKOVA/controls/Boutons.h"
#include "shell/BoutonAffichage.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheOptions.h"
#include "shell/Zones.h"

namespace {

// The tests act on the options window with clicks and keys, then read the open file's settings
// through Base(). Ouvrir opens the window, runs the test's lambda inside it and sees it closed, so
// two visits share only the file's settings and the page number in Mere->PageOptions. Pages are
// numbered 1 to 5 whatever tabs are on show, while tab indexes shift when the VAT tab is taken
// out. A test sets what decides the tabs before it opens the window.
class Options : public TestReglages {
protected:
  void SetUp() override {
    TestReglages::SetUp();
    CreerFichier();
    // Zeroed last, so that a 1 read later comes from the test's own edits, whatever creating the
    // file left here.
    Base()->Modifie = 0;
  }
  // The window opened as the button bar opens it, Action run in it, then
  // "Fermer".
  void Ouvrir(std::function<void(TFicheOptions&)> Action) {
    EXPECT_TRUE(DansFenetre<TFicheOptions>([] { OuvrirOptions(); }, Action));
  }
  // Two digits typed over an alert field's text.
  static void Taper(QLineEdit* Edit, const QString& Texte) {
    // Real key presses let the edit refuse a character, and selectAll makes the first one replace
    // the old text instead of joining it.
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, Texte);
  }
};

}  // namespace

TEST(OngletsOptions, LesPagesGardentLeurNumeroSansLOngletTVA) {
  // Indexes count tabs from 0, pages from 1. Without VAT page 4 is skipped: index 2 is still page
  // 3, but index 3 is page 5. Index -1, no tab at all, gives page 0.
  const struct {
    int Index;
    bool AvecTVA;
    int Page;
  } Cas[] = {{0, true, 1}, {3, true, 4}, {4, true, 5}, {2, false, 3}, {3, false, 5}, {-1, true, 0}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(testing::Message() << C.Index << (C.AvecTVA ? " avec" : " sans") << " TVA");
    EXPECT_EQ(PageOngletOptions(C.Index, C.AvecTVA), C.Page);
    if (C.Page) {
      EXPECT_EQ(IndexOngletOptions(C.Page, C.AvecTVA), C.Index);
    }
  }
  EXPECT_EQ(IndexOngletOptions(4, false), -1);
}

TEST_F(Options, SansTVALOngletDisparaitEtLePlanComptableResteLaPage5) {
  Base()->ReleveTVA = 1;
  Ouvrir([this](TFicheOptions& F) {
    ASSERT_EQ(F.PageControl1->count(), 5);
    EXPECT_EQ(F.Page, 1);
    ASSERT_NE(F.PageAffichee<TFicheOptionsGenerales>(), nullptr);
    Cliquer(F.PageAffichee<TFicheOptionsGenerales>()->CBReleveTVA);
    EXPECT_EQ(Base()->ReleveTVA, 0);
    EXPECT_EQ(Base()->Modifie, 1);
    ASSERT_EQ(F.PageControl1->count(), 4);
    // The VAT tab is taken out of the tab bar but not destroyed: the same TabTVA pointer is found
    // again at index 3 below.
    EXPECT_EQ(F.PageControl1->indexOf(F.TabTVA), -1);
    EXPECT_EQ(F.PageControl1->tabText(3), QStringLiteral("Plan comptable"));
    CliquerOnglet(F.PageControl1, 3);
    EXPECT_EQ(F.Page, 5);
    EXPECT_EQ(Mere->PageOptions, 5);
    EXPECT_EQ(F.findChild<TFicheOptionsGenerales*>(), nullptr);
    // Back to the first page: VAT again, and its tab comes back in place.
    CliquerOnglet(F.PageControl1, 0);
    // The first page was gone once left, so its box is fetched anew from the page now shown; a
    // pointer kept from the start would dangle.
    Cliquer(F.PageAffichee<TFicheOptionsGenerales>()->CBReleveTVA);
    ASSERT_EQ(F.PageControl1->count(), 5);
    EXPECT_EQ(F.PageControl1->indexOf(F.TabTVA), 3);
    EXPECT_EQ(F.Page, 1);
  });
}

TEST_F(Options, LaFenetreSOuvreSurLaPageRetenue) {
  Mere->PageOptions = 4;
  Base()->ReleveTVA = 1;
  Ouvrir([](TFicheOptions& F) {
    EXPECT_EQ(F.Page, 4);
    EXPECT_EQ(F.PageControl1->currentWidget(), F.TabTVA);
  });
  // Without VAT its page is not there: the first one shows.
  Base()->ReleveTVA = 0;
  // Page 4 has no index without VAT (IndexOngletOptions gives -1), so the window must fall back on
  // page 1.
  Ouvrir([](TFicheOptions& F) {
    EXPECT_EQ(F.Page, 1);
    EXPECT_EQ(F.PageControl1->currentIndex(), 0);
  });
}

// Each item of the options menu opens the tab its caption names, with or
// without VAT; an item whose page the window has not is disabled.
TEST_F(Options, ChaqueItemDuMenuOuvreLOngletDeSonLibelle) {
  TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
  ASSERT_NE(Barre, nullptr);
  for (uint8_t TVA : {1, 0}) {
    SCOPED_TRACE(TVA ? "avec TVA" : "sans TVA");
    Base()->ReleveTVA = TVA;
    Barre->Actualiser();
    for (QAction* Item : Barre->PopupOption->actions()) {
      SCOPED_TRACE(Item->text().toStdString());
      if (Item->text() == QStringLiteral("Taxes de séjour")) {
        EXPECT_FALSE(Item->isEnabled());
        continue;
      }
      if (Item->text() == QStringLiteral("TVA")) {
        EXPECT_EQ(Item->isVisible(), TVA != 0);
        if (!TVA) continue;
      }
      // Stops here if disabled: Qt ignores trigger() on a disabled action, so no window would open
      // for the next step.
      ASSERT_TRUE(Item->isEnabled());
      // Back to page 1 before each item, so that a page left by the previous item cannot pass for
      // the one this item asks for.
      Mere->PageOptions = 1;
      EXPECT_TRUE(DansFenetre<TFicheOptions>(
          [Item] { Item->trigger(); },
          [Item](TFicheOptions& F) {
            EXPECT_EQ(F.PageControl1->tabText(F.PageControl1->currentIndex()), Item->text());
            // Onglets is indexed by page, not by tab: for "Plan comptable" without VAT the current
            // index is 3 but the page is 5, hence Onglets[4].
            EXPECT_EQ(F.PageControl1->currentWidget(), F.Onglets[static_cast<size_t>(F.Page - 1)]);
          }));
    }
  }
}

TEST_F(Options, ChaqueModuleDansSonReglage) {
  Ouvrir([this](TFicheOptions& F) {
    TFicheOptionsGenerales& G = *F.PageAffichee<TFicheOptionsGenerales>();
    TKOVABase& B = *Base();
    const struct {
      QCheckBox* Case;
      uint8_t* Reglage;
    } Cas[] = {{G.CBAvecTable, &B.AvecTableHotes},
               {G.CBDepense, &B.AvecDepenses},
               {G.CBCoffret, &B.AvecCoffrets},
               {G.CBPartenaire, &B.AvecPartenaires},
               {G.CBFrais, &B.AvecFrais},
               {G.CBAutrePlanning, &B.AvecPlanningsAnnexes},
               {G.CBAlerte, &B.VerifierAlertes},
               {G.CBRetourMail, &B.CopieMail},
               {G.CBAccuseReception, &B.AccuseReception}};
    for (const auto& C : Cas) {
      SCOPED_TRACE(C.Case->text().toStdString());
      const uint8_t Avant = *C.Reglage;
      EXPECT_EQ(C.Case->isChecked(), Avant != 0);
      // Cleared for each box, or the 1 left by the previous one would hide a click that marks
      // nothing.
      B.Modifie = 0;
      Cliquer(C.Case);
      EXPECT_EQ(*C.Reglage, Avant ? 0 : 1);
      EXPECT_EQ(B.Modifie, 1);
    }
    // The arrival hour by its place in the half-hour list.
    EXPECT_EQ(G.CBHeure->count(), 48);
    EXPECT_EQ(G.CBHeure->currentIndex(), B.HeureArrivee);
    G.CBHeure->setFocus();
    QTest::keyClick(G.CBHeure, Qt::Key_Down);
    // One step down from 28, 14h00, which the test expects a new file to hold: 29 half hours after
    // midnight is 14h30.
    EXPECT_EQ(B.HeureArrivee, 29);
    EXPECT_EQ(G.CBHeure->currentText(), QStringLiteral("14h30"));
  });
}

// The resources area on show behind the window: a module ticked shows its
// button at once, in its place among the others; unticked, it goes.
TEST_F(Options, LeBoutonDUnModuleVientDesQueLaCaseEstCochee) {
  Base()->AvecTableHotes = Base()->AvecFrais = Base()->AvecCoffrets = Base()->AvecPartenaires = 0;
  Affichage->AfficherSection(Affichage->AffichageRessource);
  Traiter();
  auto* R = static_cast<TFicheAffichageRessource*>(TFicheZone::Zone(Affichage->AffichageRessource));
  ASSERT_NE(R, nullptr);
  Ouvrir([&](TFicheOptions& F) {
    TFicheOptionsGenerales& G = *F.PageAffichee<TFicheOptionsGenerales>();
    const struct {
      QCheckBox* Case;
      TKOVASpeedButton* Bouton;
    } Cas[] = {{G.CBAvecTable, R->BtnRepas},
               {G.CBFrais, R->BtnFrais},
               {G.CBCoffret, R->BtnCoffret},
               {G.CBPartenaire, R->BtnPartenaire}};
    for (const auto& C : Cas) {
      SCOPED_TRACE(C.Case->text().toStdString());
      ASSERT_TRUE(C.Bouton->isHidden());
      // Measured afresh for each module while its button is hidden; the second click below must
      // bring "Divers" back exactly here.
      const int Divers = R->BtnDivers->x();
      Cliquer(C.Case);
      EXPECT_FALSE(C.Bouton->isHidden());
      EXPECT_EQ(R->BtnDivers->x(), Divers + TFicheZone::PasBoutons) << "the buttons after it move along";
      Cliquer(C.Case);
      EXPECT_TRUE(C.Bouton->isHidden());
      EXPECT_EQ(R->BtnDivers->x(), Divers);
    }
  });
}

TEST_F(Options, LaRegleDesAlertesUtiliseUnSeulDesDeuxDelais) {
  Base()->JoursApresReservation = 7;
  Base()->JoursAvantArrivee = 0;
  Ouvrir([this](TFicheOptions& F) {
    TFicheOptionsGenerales& G = *F.PageAffichee<TFicheOptionsGenerales>();
    // Only one delay may be in force: typing 3 before arrival turns the 7 after booking into 0, in
    // the file and in its field.
    Taper(G.MEAvantArrivee, QStringLiteral("3"));
    EXPECT_EQ(Base()->JoursAvantArrivee, 3);
    EXPECT_EQ(Base()->JoursApresReservation, 0);
    EXPECT_EQ(G.MEJoursApresReservation->text(), QStringLiteral("0"));
    EXPECT_EQ(Base()->Modifie, 1);
    Taper(G.MEAvantArrivee, QStringLiteral("0"));
    EXPECT_EQ(Base()->JoursAvantArrivee, 0);
    // A 0 drops the rule on arrival, and the 7 it had replaced comes back instead of leaving both
    // delays at 0.
    EXPECT_EQ(Base()->JoursApresReservation, 7);
    Taper(G.MEJoursApresReservation, QStringLiteral("12"));
    EXPECT_EQ(Base()->JoursApresReservation, 12);
    EXPECT_EQ(Base()->JoursAvantArrivee, 0);
    // Letters cannot be typed in the two-digit fields.
    Taper(G.MEAvantArrivee, QStringLiteral("a"));
    // The edit drops the letter before the page hears of it, so no message shows; AlerteChange is
    // called directly below to reach the page's own check.
    EXPECT_FALSE(Messages.AMontre(" Vous devez saisir un nombre entier."));
    EXPECT_EQ(Base()->JoursAvantArrivee, 0);
    // A text that is not a number (were it to come) is refused, both kept.
    G.AlerteChange(true, QStringLiteral("x1"));
    EXPECT_TRUE(Messages.AMontre(" Vous devez saisir un nombre entier."));
    EXPECT_EQ(Base()->JoursAvantArrivee, 0);
    EXPECT_EQ(Base()->JoursApresReservation, 12);
  });
}

TEST_F(Options, EchapFermeSaufPendantUneSaisieDansUnePage) {
  Ouvrir([](TFicheOptions& F) {
    F.DesactiverEchapFermer();
    QTest::keyClick(&F, Qt::Key_Escape);
    EXPECT_TRUE(F.isVisible());
    F.ActiverEchapFermer();
    QTest::keyClick(&F, Qt::Key_Escape);
    // F is still read here, so closing must hide the window without destroying it at once.
    EXPECT_FALSE(F.isVisible());
  });
}
