#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/FicheListe.h"
#include "support/qt/SupportQt.h"

namespace {

// An entry dialog with a field in its body, shown and active, whose events
// are written to a journal.
class FicheListe : public TestQt {
protected:
  std::unique_ptr<TFicheListe> F;
  QLineEdit* Champ = nullptr;
  std::vector<std::string> Journal;

  void SetUp() override {
    TestQt::SetUp();
    F = std::make_unique<TFicheListe>();
    Champ = new QLineEdit(F->PanelPrincipal);
    F->SurAffichage = [this](QObject*) { Journal.push_back("Affichage"); };
    F->SurValidation = [this](QObject*) { Journal.push_back("Validation"); };
    F->SurAnnulation = [this](QObject*, QObject* B) { Journal.push_back(B ? "Annulation bouton" : "Annulation"); };
    F->SurFermeture = [this](QObject*, bool&) { Journal.push_back("Fermeture"); };
  }
  void TearDown() override {
    F.reset();
    TestQt::TearDown();
  }
  void Montrer() {
    F->show();
    F->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(F.get()));
    Champ->setFocus();
    Journal.clear();
  }
  // A key where the user's key goes, then the events that follow it.
  void Touche(Qt::Key K) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : F.get(), K);
    QCoreApplication::processEvents();
  }
  void Relacher(QWidget* Bouton) {
    QTest::mouseClick(Bouton, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCoreApplication::processEvents();
  }
};

using Liste = std::vector<std::string>;

}  // namespace

TEST_F(FicheListe, ToucheEchapAnnule) {
  Montrer();
  Touche(Qt::Key_Escape);
  EXPECT_EQ(Journal, (Liste{"Annulation", "Fermeture", "Validation"}));
  EXPECT_FALSE(F->isVisible());
  EXPECT_EQ(F->result(), mrAnnuler);
  EXPECT_EQ(F->Continuer, 0);
}

TEST_F(FicheListe, ToucheEntreeValideEtLaValidationSuitDeuxFois) {
  Montrer();
  Touche(Qt::Key_Return);
  EXPECT_EQ(Journal, (Liste{"Validation", "Fermeture", "Validation"}));
  EXPECT_FALSE(F->isVisible());
  EXPECT_EQ(F->result(), mrOK);
  EXPECT_EQ(F->Continuer, 0);
}

TEST_F(FicheListe, TouchePageSuivanteEnchaine) {
  Montrer();
  Touche(Qt::Key_PageDown);
  EXPECT_EQ(Journal, (Liste{"Validation", "Affichage"}));
  EXPECT_TRUE(F->isVisible());
  // A control answering False stops it: no validation, no refill.
  F->SurControleValidation = [this](QObject*, QObject* B) {
    Journal.push_back(B ? "Controle bouton" : "Controle");
    return false;
  };
  Journal.clear();
  Touche(Qt::Key_PageDown);
  EXPECT_EQ(Journal, (Liste{"Controle"}));

  // Without "Suivant" the key does nothing: no control, no validation.
  F->SetAvecSuivant(false);
  Journal.clear();
  Touche(Qt::Key_PageDown);
  EXPECT_TRUE(Journal.empty());
  EXPECT_TRUE(F->isVisible());
}

TEST_F(FicheListe, ToucheSansEffetQuandInterditeOuInactive) {
  F->InterdireAnnulation();
  F->SetValidationActive(false);
  EXPECT_FALSE(F->BtnAnnuler->isEnabled());
  EXPECT_FALSE(F->BtnValider->isEnabled());
  EXPECT_FALSE(F->BtnSuivant->isEnabled());
  Montrer();
  for (Qt::Key K : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_PageDown}) Touche(K);
  EXPECT_TRUE(Journal.empty());
  EXPECT_TRUE(F->isVisible());

  // Keys caught again once validation is active.
  F->SetValidationActive(true);
  Touche(Qt::Key_PageDown);
  EXPECT_EQ(Journal, (Liste{"Validation", "Affichage"}));

  // Keys not caught at all.
  F->SetClavierInactif(true);
  Journal.clear();
  Touche(Qt::Key_PageDown);
  Touche(Qt::Key_Return);
  EXPECT_TRUE(Journal.empty());
}

TEST_F(FicheListe, ToucheTapeeDansUneAutreFenetreIgnoree) {
  Montrer();
  QWidget Autre;
  auto* E = new QLineEdit(&Autre);
  Autre.show();
  Autre.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Autre));
  E->setFocus();
  QTest::keyClick(E, Qt::Key_Escape);
  QTest::keyClick(E, Qt::Key_PageDown);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Journal.empty());
  EXPECT_TRUE(F->isVisible());
}

TEST_F(FicheListe, BoutonsALaSouris) {
  Montrer();
  Relacher(F->BtnSuivant);
  EXPECT_EQ(Journal, (Liste{"Validation", "Affichage"}));
  EXPECT_EQ(F->Continuer, 1);
  EXPECT_TRUE(F->isVisible());

  // A close query may keep the form open.
  F->SurFermeture = [this](QObject*, bool& CanClose) {
    Journal.push_back("Fermeture refusee");
    CanClose = false;
  };
  Journal.clear();
  Relacher(F->BtnValider);
  EXPECT_EQ(Journal, (Liste{"Fermeture refusee"}));
  EXPECT_TRUE(F->isVisible());
  EXPECT_EQ(F->Continuer, 0);

  F->SurFermeture = nullptr;
  Journal.clear();
  Relacher(F->BtnAnnuler);
  EXPECT_EQ(Journal, (Liste{"Annulation bouton", "Validation"}));
  EXPECT_FALSE(F->isVisible());
  EXPECT_EQ(F->result(), mrAnnuler);
}

// However the form is cancelled, the host hears of it once, before the
// close query: the close box, Space on "Annuler", Esc while the keys are
// not caught (the Cancel button), "Annuler" pressed by code.
TEST_F(FicheListe, ToutesLesFaconsDAnnulerPreviennentUneFois) {
  const std::vector<std::pair<const char*, std::function<void()>>> Facons = {
      {"case de fermeture", [this] { F->close(); }},
      {"espace sur Annuler",
       [this] {
         F->BtnAnnuler->setFocus();
         QTest::keyClick(F->BtnAnnuler, Qt::Key_Space);
       }},
      {"Echap clavier inactif",
       [this] {
         F->SetClavierInactif(true);
         F->BtnAnnuler->SetCancel(true);
         Touche(Qt::Key_Escape);
       }},
      {"Annuler par le code", [this] { F->BtnAnnuler->click(); }},
  };
  for (const auto& [Nom, Annuler] : Facons) {
    SCOPED_TRACE(Nom);
    F->SetClavierInactif(false);
    Montrer();
    Annuler();
    QCoreApplication::processEvents();
    EXPECT_EQ(Journal, (Liste{"Annulation", "Fermeture", "Validation"}));
    EXPECT_FALSE(F->isVisible());
    EXPECT_EQ(F->result(), mrAnnuler);
  }
}

// The close box when cancelling is forbidden: "Valider" while it is active
// (the close query decides), else the form stays.
TEST_F(FicheListe, CaseDeFermetureSansAnnulation) {
  F->InterdireAnnulation();
  Montrer();
  F->SetValidationActive(false);
  F->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Journal.empty());
  EXPECT_TRUE(F->isVisible());
  F->SetValidationActive(true);
  F->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(Journal, (Liste{"Fermeture", "Validation"}));
  EXPECT_FALSE(F->isVisible());
  EXPECT_EQ(F->result(), mrOK);
}

TEST_F(FicheListe, ExecModalEtPlaceDeValider) {
  EXPECT_EQ(F->BtnValider->x(), 2);
  F->SetAvecSuivant(false);
  EXPECT_FALSE(F->BtnSuivant->isVisibleTo(F.get()));
  EXPECT_EQ(F->BtnValider->x(), 104);
  EXPECT_EQ(F->Continuer, 0);
  F->InterdireAnnulation();
  F->SetAvecSuivant(true);
  F->SetAvecSuivant(false);
  EXPECT_EQ(F->BtnValider->x(), 204);

  // Shown modally, closed by Enter.
  auto G = std::make_unique<TFicheListe>();
  bool Affiche = false;
  G->SurAffichage = [&](QObject*) { Affiche = true; };
  QuandModal([](QWidget* M) {
    // The keys count only once the dialog is the active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(M));
    ToucheModal(M, Qt::Key_Return);
  });
  EXPECT_EQ(G->exec(), mrOK);
  EXPECT_TRUE(Affiche);
}

TEST_F(FicheListe, CadreListeRessource) {
  TFrameListeRessource Cadre;
  EXPECT_EQ(Cadre.BtnAjouter->Caption(), QStringLiteral("Ajouter..."));
  EXPECT_EQ(Cadre.BtnSupprimer->x(), 206);
  EXPECT_EQ(Cadre.FListeRessource->GenreSelection, TKOVAListe::Sel_MultiLigne);
  int Selections = 0;
  Cadre.SurSelection = [&](QObject* S) {
    EXPECT_EQ(S, &Cadre);
    ++Selections;
  };
  // An empty grid: nothing selected, the event fires all the same.
  Cadre.FListeRessource->SetNombreLignes(0);
  Cadre.ToutSelectionner();
  EXPECT_EQ(Selections, 1);
  EXPECT_EQ(Cadre.FListeRessource->NombreLignesSelectionnees(), 0);
  Cadre.FListeRessource->SetNombreLignesFixes(1);
  Cadre.FListeRessource->SetNombreLignes(4);
  Cadre.ToutSelectionner();
  EXPECT_EQ(Cadre.FListeRessource->NombreLignesSelectionnees(), 3);

  std::vector<std::string> Boutons;
  Cadre.SurAjouter = [&](QObject*, Qt::MouseButton) { Boutons.push_back("Ajouter"); };
  Cadre.SurSupprimer = [&](QObject*, Qt::MouseButton B) {
    Boutons.push_back(B == Qt::RightButton ? "Supprimer droit" : "Supprimer");
  };
  Cadre.show();
  QTest::mouseClick(Cadre.BtnAjouter, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseClick(Cadre.BtnModifier, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseClick(Cadre.BtnSupprimer, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(Boutons, (Liste{"Ajouter", "Supprimer droit"}));

  // The grid's width: the first column takes what the others leave.
  Cadre.FListeRessource->SetNombreColonnes(3);
  Cadre.SetLargeurListe(300);
  EXPECT_EQ(Cadre.FListeRessource->LargeurColonne(0), 300 - 2 * 2 - 2 * 80);
  int Retailles = 0;
  Cadre.SurRetailler = [&](QObject*) { ++Retailles; };
  Cadre.resize(500, 300);
  EXPECT_EQ(Retailles, 1);
}
