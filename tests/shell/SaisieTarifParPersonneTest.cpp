/*
 * Drives the dialog that adds a tariff level for a number of persons: the count it proposes, the
 * counts it refuses, its date strip and the ways out of it. Each test starts from levels for 1, 2
 * and 4 persons, which makes 3 the first free count. A level is made only when a count is taken,
 * not when the dialog is built or shown, and several tests rest on that. Scripts are given to
 * QuandModal before exec(), which returns only once the dialog is closed.
 */
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <functional>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/EditMasque.h"
#include "SupportSaisie.h"
#include "model/Hebergement.h"
#include "model/Saison.h"
#include "model/TarifParPersonne.h"
#include "shell/BandeauDate.h"
#include "shell/SaisieDate.h"
#include "shell/SaisieTarifParPersonne.h"
#include "support/EtatBase.h"

namespace {

const std::string Impossible = "Création impossible.\r\nCe nom est déjà dans la liste.";

class SaisieTarifParPersonne : public TestSaisie {
protected:
  void SetUp() override {
    // The parent's SetUp has to run first, since the levels are added to the base it provides.
    TestSaisie::SetUp();
    // The new base has a level of 2 persons: 1 and 4 besides.
    ASSERT_NE(Niveaux().AjouterNiveau(1), nullptr);
    ASSERT_NE(Niveaux().AjouterNiveau(4), nullptr);
    // Cleared after the levels are added, so that a mark seen later comes from the dialog under
    // test.
    Base->Modifie = 0;
  }
  TTableTarifParPersonne& Niveaux() { return *Base->TableTarifParPersonne; }
  // Lists the counts in the table's own order, up to the first null. That order is by count and
  // not by creation: 1 was added after 2 and still comes first.
  static std::vector<int32_t> Personnes(const TTableTarifParPersonne& T) {
    std::vector<int32_t> V;
    for (int i = 0; T.NiveauSelonIndex(i); ++i) V.push_back(T.NiveauSelonIndex(i)->Personnes());
    return V;
  }
  // Types over the proposed count without validating it; the caller chooses the key or button that
  // does. With an empty text the field is left empty.
  static void Saisir(TFicheSaisieTarifParPersonne* F, const QString& Texte) {
    F->EditNombre->selectAll();
    F->EditNombre->del();
    QTest::keyClicks(F->EditNombre, Texte);
  }
};

}  // namespace

TEST_F(SaisieTarifParPersonne, ProposeLePremierNombreLibreEtGardeCeuxDeSuivant) {
  TFicheSaisieTarifParPersonne F;
  EXPECT_EQ(F.Niveau, nullptr);
  EXPECT_EQ(F.Propose, 3);
  EXPECT_EQ(F.Date, Base->PremierJour());
  EXPECT_EQ(F.windowTitle(), QStringLiteral("Tarif par nombre de personnes : "));
  EXPECT_EQ(F.size(), QSize(312, 147));
  EXPECT_EQ(F.FicheDate->PanelPrincipal->parentWidget(), F.PanelDate);
  QuandModal([&](QWidget* M) {
    ASSERT_EQ(Fiche<TFicheSaisieTarifParPersonne>(M), &F);
    EXPECT_EQ(F.EditNombre->text(), QStringLiteral("3"));
    EXPECT_EQ(QApplication::focusWidget(), F.EditNombre);
    EXPECT_EQ(F.FicheDate->LabelDate->text(), QStringLiteral("01/01/2026"));
    // The dialog is open and proposes 3, yet the table has no level for it.
    EXPECT_EQ(Personnes(Niveaux()), (std::vector<int32_t>{1, 2, 4}));
    Saisir(&F, QStringLiteral("5"));
    Clic(F.BtnSuivant);
    // The level of five taken and chosen, the next count proposed: 3 again.
    EXPECT_EQ(F.EditNombre->text(), QStringLiteral("3"));
    ASSERT_NE(F.Niveau, nullptr);
    EXPECT_EQ(F.Niveau->Personnes(), 5);
    EXPECT_EQ(Niveaux().NombreSelectionnes(), 1);
    EXPECT_EQ(Niveaux().NiveauSelectionne(0), F.Niveau);
    EXPECT_EQ(Personnes(Niveaux()), (std::vector<int32_t>{1, 2, 4, 5}));
    Clic(F.BtnAnnuler);
  });
  // "Annuler" drops only the count still being typed: the level for 5, already taken by "Suivant",
  // stays.
  EXPECT_EQ(F.exec(), mrAnnuler);
  EXPECT_EQ(Personnes(Niveaux()), (std::vector<int32_t>{1, 2, 4, 5}));
  EXPECT_EQ(Base->Modifie, 1);

  // Saved and read again: the levels stay.
  ASSERT_TRUE(Base->Enregistrer(Dossier + "Niveaux.kov"));
  // A second base is used so that the levels compared come from the file and not from memory.
  TKOVABase Relue;
  ASSERT_TRUE(Relue.Ouvrir(Dossier + "Niveaux.kov"));
  EXPECT_EQ(Personnes(*Relue.TableTarifParPersonne), (std::vector<int32_t>{1, 2, 4, 5}));
}

// What each typed count gives: the box shown, the count the level keeps.
TEST_F(SaisieTarifParPersonne, ControleDuNombre) {
  struct Cas {
    const char* Nom;
    QString Frappe;
    bool Ferme;
    std::vector<std::string> Boites;
    // The count of the level made when Ferme is true, otherwise the count the edit goes back to.
    int32_t Personnes;
  };
  // Zero gets the same box as a count already taken, while an empty field gets the one about whole
  // numbers. All refusals bring back the proposed 3.
  const Cas Table[] = {
      {"libre", QStringLiteral("7"), true, {}, 7},
      {"déjà pris", QStringLiteral("2"), false, {Impossible}, 3},
      {"zéro", QStringLiteral("0"), false, {Impossible}, 3},
      {"vide", QString(), false, {" Vous devez saisir un nombre entier supérieur à 0."}, 3},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    Messages.Vider();
    Base->Modifie = 0;
    Niveaux().ViderSelection();
    // Built anew for each row and after the resets above: the proposed count is worked out in the
    // constructor, from the levels present at that moment.
    auto F = std::make_unique<TFicheSaisieTarifParPersonne>();
    bool Ouverte = false;
    QString Montre;
    QuandModal([&](QWidget* M) {
      ASSERT_NE(Fiche<TFicheSaisieTarifParPersonne>(M), nullptr);
      Saisir(F.get(), c.Frappe);
      Touche(M, Qt::Key_Return);
      QCoreApplication::processEvents();
      Ouverte = F->isVisible();
      Montre = F->EditNombre->text();
      // After a refusal the dialog is still open, and exec() would not return without this key.
      if (Ouverte) Touche(M, Qt::Key_Escape);
    });
    F->exec();
    EXPECT_EQ(Ouverte, !c.Ferme);
    EXPECT_EQ(Messages.Textes(), c.Boites);
    if (c.Ferme) {
      TTarifParPersonne* Niveau = F->Niveau;
      ASSERT_NE(Niveau, nullptr);
      EXPECT_EQ(Niveau->Personnes(), c.Personnes);
      EXPECT_EQ(Niveaux().NiveauSelectionne(0), Niveau);
      EXPECT_EQ(Base->Modifie, 1);
      // Removes the level for 7 so that the following rows start again from 1, 2 and 4.
      Niveaux().SupprimerNiveau(Niveau);
    } else {
      // The count proposed shown again; no level made.
      EXPECT_EQ(Montre, QString::number(c.Personnes));
      EXPECT_EQ(F->Niveau, nullptr);
      EXPECT_EQ(Personnes(Niveaux()), (std::vector<int32_t>{1, 2, 4}));
    }
  }
}

TEST_F(SaisieTarifParPersonne, DateChoisieDevientLaDateDuNiveau) {
  TFicheSaisieTarifParPersonne F;
  const TJour Choisi = EncoderDate(2027, 3, 15);
  QuandModal([&](QWidget* M) {
    ASSERT_EQ(Fiche<TFicheSaisieTarifParPersonne>(M), &F);
    // "Modifier..." of the strip asks the date in a dialog of its own.
    QuandModal([&](QWidget* M2) {
      auto* D = Fiche<TFicheSaisieDate>(M2);
      ASSERT_NE(D, nullptr);
      // The date is set by code on the calendar; only "Valider" of this inner dialog hands it to
      // the strip.
      D->MonthCalendar->setSelectedDate(VersQDate(Choisi));
      Clic(D->BtnValider);
    });
    // The click returns once the inner dialog is closed, so the label can be read on the next
    // line.
    QTest::mouseClick(F.FicheDate->BtnModifier, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(F.FicheDate->LabelDate->text(), QStringLiteral("15/03/2027"));
    Clic(F.BtnValider);
  });
  EXPECT_EQ(F.exec(), mrOK);
  ASSERT_NE(F.Niveau, nullptr);
  EXPECT_EQ(F.Niveau->Date, Choisi);
  // Nothing was typed, so the proposed count is the one taken: changing the date must not alter
  // it.
  EXPECT_EQ(F.Niveau->Personnes(), 3);
}

// Left without a count taken, by each way out, after a count refused or
// not, the dialog writes nothing: every table as it was (the levels, the
// tariffs and components a level has for each unit and season, the last Id
// each gave) and nothing marked.
TEST_F(SaisieTarifParPersonne, LaisseeSansNombrePrisNEcritRien) {
  // With a unit and a second season in the base, a level made by mistake would also bring tariffs
  // and components, and the comparison would have more to show.
  ASSERT_NE(Base->TableHebergement->NouvelHebergement(), nullptr);
  ASSERT_NE(Base->TableSaison->CreerSaison("Haute", 0x0000FF), nullptr);
  const struct {
    const char* Cas;
    QString Frappe;  // typed and refused first (none when empty)
    // Takes both the dialog and the modal widget, because some ways out use a button of the dialog
    // and others act on the window itself.
    std::function<void(TFicheSaisieTarifParPersonne&, QWidget*)> Sortir;
  } Table[] = {
      {"Annuler", QString(), [](TFicheSaisieTarifParPersonne& F, QWidget*) { Clic(F.BtnAnnuler); }},
      {"Esc", QString(), [](TFicheSaisieTarifParPersonne&, QWidget* M) { Touche(M, Qt::Key_Escape); }},
      {"close box", QString(), [](TFicheSaisieTarifParPersonne&, QWidget* M) { M->close(); }},
      {"count taken refused, then Annuler", QStringLiteral("2"),
       [](TFicheSaisieTarifParPersonne& F, QWidget*) { Clic(F.BtnAnnuler); }},
      {"count taken refused, then the close box", QStringLiteral("4"),
       [](TFicheSaisieTarifParPersonne&, QWidget* M) { M->close(); }},
  };
  for (const auto& c : Table) {
    SCOPED_TRACE(c.Cas);
    Base->Modifie = 0;
    // The state is noted before the dialog is built, so that anything written by its constructor
    // would be seen too.
    const TEtatBase Avant = EtatBase(*Base);
    TFicheSaisieTarifParPersonne F;
    QuandModal([&](QWidget* M) {
      ASSERT_EQ(Fiche<TFicheSaisieTarifParPersonne>(M), &F);
      if (!c.Frappe.isEmpty()) {
        Messages.Vider();
        Saisir(&F, c.Frappe);
        Touche(M, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(Messages.Textes(), std::vector<std::string>{Impossible});
        EXPECT_TRUE(F.isVisible());
      }
      c.Sortir(F, M);
    });
    F.exec();
    EXPECT_EQ(F.Niveau, nullptr);
    // An empty answer means that no part of the base differs between the two states.
    EXPECT_EQ(PartiesChangees(Avant, EtatBase(*Base)), "");
    EXPECT_EQ(Base->Modifie, 0);
  }
  const TEtatBase Avant = EtatBase(*Base);
  {
    // Compared once while the dialog exists and once after the block ends, which covers both its
    // constructor and its destructor.
    TFicheSaisieTarifParPersonne F;  // never shown
    EXPECT_EQ(PartiesChangees(Avant, EtatBase(*Base)), "");
  }
  EXPECT_EQ(PartiesChangees(Avant, EtatBase(*Base)), "");
  EXPECT_EQ(Personnes(Niveaux()), (std::vector<int32_t>{1, 2, 4}));
}
