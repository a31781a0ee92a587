/*
 * Drives the options, date and account strips inside a panel of a shown window, as a host screen
 * would. A test passes a null pointer to an Afficher function, which fills it with the strip, then
 * works the strip through its setters or real clicks and finally hands the pointer to the matching
 * Liberer function. What the strip announces arrives through a callback that fills a vector or the
 * fixture's event counter. The point checked throughout is that the host's own setters stay silent
 * while a user's choice that changes something is announced once. Dialogs opened from a strip are
 * answered by code installed before the click.
 */
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Horloge.h"
#include "SupportSaisie.h"
#include "model/Compte.h"
#include "shell/BandeauCompte.h"
#include "shell/BandeauDate.h"
#include "shell/BandeauOptions.h"
#include "shell/SaisieDate.h"
#include "shell/ServicesEcrans.h"
#include "ListeArticleEssai.h"

namespace {

class Bandeau : public TestSaisie {
protected:
  // Owns the whole widget tree: Panneau is its Qt child, so the raw pointer dangles once this is
  // reset.
  std::unique_ptr<QWidget> Hote;
  QWidget* Panneau = nullptr;
  int Evenements = 0;

  void SetUp() override {
    TestSaisie::SetUp();
    Hote = std::make_unique<QWidget>();
    Hote->resize(600, 120);
    Panneau = new QWidget(Hote.get());
    Panneau->setGeometry(0, 0, 300, 50);
    // Qt reports a child as visible only when its ancestors are shown, so the isVisible check on
    // the date strip depends on this.
    Hote->show();
  }
  void TearDown() override {
    // Puts back a default set of services, so that an answer installed by one test does not reach
    // the next.
    ServicesEcrans() = TServicesEcrans{};
    // The window and any strip still in it are destroyed before the base class tears down what
    // they may use.
    Hote.reset();
    TestSaisie::TearDown();
  }
  // Clicks near the top left corner rather than the centre, then delivers pending events so the
  // checks that follow see the settled state.
  static void Relacher(QWidget* B) {
    QTest::mouseClick(B, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCoreApplication::processEvents();
  }
  TTableCompte& Comptes() { return *Base->TableCompte; }
};

}  // namespace

TEST_F(Bandeau, Options) {
  TFicheListeOptions* Options = nullptr;
  AfficherFicheListeOptions(Options, Panneau);
  ASSERT_NE(Options, nullptr);
  std::vector<int> Choix;
  Options->SurChangement = [&](QObject*, int O) { Choix.push_back(O); };
  for (const char* T : {"Jour", "Semaine", "Mois"}) Options->AjouterOption(QString::fromLatin1(T));
  // 80 pixels for each of the three options, 240 in all, plus the label in front of them.
  EXPECT_EQ(Options->LargeurOptimale(), 3 * 80 + Options->LabelOption->width());
  Panneau->resize(Options->LargeurOptimale(), 50);
  QCoreApplication::processEvents();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Options->Options[size_t(i)]->x(), Options->LabelOption->width() + 80 * i);
    // The Tag is the option's position and also the number announced: clicking the button at
    // position 2 reports 2.
    EXPECT_EQ(Options->Options[size_t(i)]->property("Tag").toInt(), i);
  }
  EXPECT_TRUE(Options->Options[0]->isChecked());

  // A click on another option announces it once; on the chosen one, nothing.
  Relacher(Options->Options[2]);
  Relacher(Options->Options[2]);
  EXPECT_EQ(Choix, std::vector<int>{2});
  EXPECT_EQ(Options->Option, 2);

  // Set by the host: no event; an unknown number checks nothing.
  Options->SetOption(1);
  EXPECT_TRUE(Options->Options[1]->isChecked());
  EXPECT_FALSE(Options->Options[2]->isChecked());
  Options->SetOption(7);
  for (QRadioButton* B : Options->Options) EXPECT_FALSE(B->isChecked());
  EXPECT_EQ(Choix, std::vector<int>{2});
  // With nothing checked after the unknown number, even the first option counts as a change and is
  // announced.
  Relacher(Options->Options[0]);
  EXPECT_EQ(Choix, (std::vector<int>{2, 0}));

  LibererFicheListeOptions(Options);
  EXPECT_EQ(Options, nullptr);
  // The search is recursive, so this shows that nothing of the strip is left in the panel, not
  // even hidden.
  EXPECT_TRUE(Panneau->findChildren<QWidget*>().isEmpty());
}

TEST_F(Bandeau, DateModifieeAnnonceeSeulementQuandElleChange) {
  TFicheAffichageDate* Date = nullptr;
  AfficherFicheAffichageDate(Date, Panneau);
  ASSERT_NE(Date, nullptr);
  Date->SurModification = [&](QObject*) { ++Evenements; };
  EXPECT_EQ(Date->PanelTitre->text(), QStringLiteral("En vigueur le : "));
  EXPECT_EQ(Date->LabelDate->text(), QStringLiteral("12/12/2026"));
  EXPECT_EQ(Date->LargeurOptimale(), 184);
  EXPECT_TRUE(Date->PanelPrincipal->isVisible());

  Date->SetDate(EncoderDate(2027, 4, 1));
  Date->SetTitre(QStringLiteral("Tarif du : "));
  EXPECT_EQ(Date->LabelDate->text(), QStringLiteral("01/04/2027"));
  EXPECT_EQ(Date->PanelTitre->text(), QStringLiteral("Tarif du : "));
  EXPECT_EQ(Evenements, 0);

  // "Modifier..." opens on today, within the strip's bounds.
  Date->Minimum = EncoderDate(2027, 1, 1);
  struct Cas {
    const char* Nom;
    TJour Choisi;
    bool Valider;
    // A running total, not a count for the row: the rows share one strip and the counter is not
    // reset between them.
    int Evenements;
    TJour Montre;
  };
  // The order of the rows matters. Validating 1 April, already shown, leaves the total at 0; 3 May
  // raises it to 1; 6 June is cancelled, so the total stays 1 and the strip keeps the 3 May of the
  // row before.
  const Cas Table[] = {
      {"le jour montré", EncoderDate(2027, 4, 1), true, 0, EncoderDate(2027, 4, 1)},
      {"un autre jour", EncoderDate(2027, 5, 3), true, 1, EncoderDate(2027, 5, 3)},
      {"annulé", EncoderDate(2027, 6, 6), false, 1, EncoderDate(2027, 5, 3)},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    // Installed before the click, because the dialog opens during it and must be answered before
    // the checks below run.
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheSaisieDate>(M);
      ASSERT_NE(F, nullptr);
      EXPECT_EQ(F->windowTitle(), QStringLiteral("Modifier : "));
      EXPECT_EQ(DepuisQDate(F->MonthCalendar->minimumDate()), EncoderDate(2027, 1, 1));
      // Today lies before the lower bound: the calendar opens on the bound.
      EXPECT_EQ(DepuisQDate(F->MonthCalendar->selectedDate()), EncoderDate(2027, 1, 1));
      F->MonthCalendar->setSelectedDate(VersQDate(c.Choisi));
      Clic(c.Valider ? F->BtnValider : F->BtnAnnuler);
    });
    Relacher(Date->BtnModifier);
    EXPECT_EQ(Evenements, c.Evenements);
    EXPECT_EQ(Date->Date, c.Montre);
    EXPECT_EQ(Date->LabelDate->text(), U8(DateCourte(c.Montre)));
  }
  LibererFicheAffichageDate(Date);
  EXPECT_EQ(Date, nullptr);
  LibererFicheAffichageDate(Date);  // nothing
}

TEST_F(Bandeau, CompteMontreEtChoisi) {
  TFicheAffichageCompte* Compte = nullptr;
  AfficherFicheAffichageCompte(Compte, Panneau);
  ASSERT_NE(Compte, nullptr);
  Compte->SurModification = [&](QObject*) { ++Evenements; };
  ASSERT_EQ(Compte->CBCompte->count(), Comptes().Nombre());
  EXPECT_EQ(Compte->CBCompte->currentIndex(), -1);
  EXPECT_EQ(Compte->BtnCompte->toolTip(), QStringLiteral("Gérer la liste..."));

  TCompte* A = Comptes().CompteTrie(5);
  Compte->SetCompte(A);
  EXPECT_EQ(Compte->CBCompte->currentIndex(), 5);
  // The same account or none: nothing changes, no event.
  Compte->CBCompte->setCurrentIndex(2);
  // The line was moved to 2 from code while the strip still holds A. Staying on 2 shows that
  // neither call touches the combo box, rather than setting it back to 5.
  Compte->SetCompte(A);
  Compte->SetCompte(nullptr);
  EXPECT_EQ(Compte->CBCompte->currentIndex(), 2);
  EXPECT_EQ(Compte->Compte, A);
  EXPECT_EQ(Evenements, 0);

  // A line chosen: its account, alone in the selection, and one event.
  Comptes().Selectionner(Comptes().CompteTrie(1)->Id);
  Compte->CBCompte->setCurrentIndex(7);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
  // itself.
  emit Compte->CBCompte->activated(7);
  EXPECT_EQ(Compte->Compte, Comptes().CompteTrie(7));
  // Account 1 was selected beforehand; a count of 1 shows it was replaced, not added to.
  EXPECT_EQ(Comptes().NombreSelectionnes(), 1);
  EXPECT_EQ(Comptes().CompteSelectionne(0), Comptes().CompteTrie(7));
  EXPECT_EQ(Evenements, 1);
  LibererFicheAffichageCompte(Compte);
  EXPECT_EQ(Compte, nullptr);
}

// "Gérer la liste..." as the account list answers: validated or not, the
// list changed or not, the account chosen in it.
TEST_F(Bandeau, CompteGererLaListe) {
  struct Cas {
    const char* Nom;
    bool Valide, Modifie;
    bool AjouterCompte;
    int Choisi;  // position in number order of the account selected in the list
    int Evenements;
    // Rempli: the combo box has gained the added account's line. BaseModifiee: the base's change
    // counter has gone from 0 to 1.
    bool Rempli, BaseModifiee;
  };
  const Cas Table[] = {
      {"validée, autre compte", true, false, false, 9, 1, false, false},
      {"validée, même compte", true, false, false, 4, 0, false, false},
      {"annulée sans changement", false, false, false, 9, 0, false, false},
      // Only "Valider" chooses: the list grew, the strip keeps its account.
      {"annulée après un ajout", false, true, true, 9, 0, true, true},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    TFicheAffichageCompte* Compte = nullptr;
    AfficherFicheAffichageCompte(Compte, Panneau);
    // The strip is new for each row but the counter and the base are not, so both are put back to
    // zero.
    Evenements = 0;
    Base->Modifie = 0;
    Compte->SurModification = [&](QObject*) { ++Evenements; };
    Compte->SetCompte(Comptes().CompteTrie(4));
    const int Lignes = Compte->CBCompte->count();
    // Takes the place of the list window: the return value says whether it was validated, the
    // reference whether the list changed, and the chosen account is left in the table's selection.
    RepondreListeArticle([&](uint8_t Genre, bool& Modifie, bool AvecCommandes) {
      EXPECT_EQ(Genre, 1);
      EXPECT_TRUE(AvecCommandes);
      if (c.AjouterCompte) {
        auto N = std::make_unique<TCompte>(&Comptes());
        N->Numero = "471999";
        N->Libelle = "Attente";
        EXPECT_NE(Comptes().Ajouter(true, std::move(N)), nullptr);
      }
      Comptes().SelectionnerSeul(Comptes().CompteTrie(c.Choisi)->Id);
      Modifie = c.Modifie;
      return c.Valide;
    });
    Relacher(Compte->BtnCompte);
    // Looked up after the list has answered. In the row that adds an account, position 4 still
    // means the same one only because 471999 sorts after it.
    TCompte* Attendu = Comptes().CompteTrie(c.Evenements ? c.Choisi : 4);
    EXPECT_EQ(Evenements, c.Evenements);
    EXPECT_EQ(Compte->Compte, Attendu);
    EXPECT_EQ(Compte->CBCompte->count(), Lignes + (c.Rempli ? 1 : 0));
    EXPECT_EQ(Compte->CBCompte->currentIndex(), Comptes().IndiceTrie(Attendu));
    EXPECT_EQ(Base->Modifie, c.BaseModifiee ? 1 : 0);
    LibererFicheAffichageCompte(Compte);
  }
}
