// The fiscal-year selector: the base's current year shown, a year picked
// becoming the current one, a year set by its host, the list's editor.
#include <QComboBox>
#include <QLabel>

#include "LibKOVA/controls/Boutons.h"
#include "SupportComptabilite.h"
#include "accounting/AffichageExercice.h"

namespace {

class SelecteurExercice : public TestComptabilite {
protected:
  void SetUp() override {
    TestComptabilite::SetUp();
    // Three calendar years.
    B().TableExercice->CreerJusquA(EncoderDate(2028, 6, 1));
    B().Modifie = 0;
    Hote = std::make_unique<QWidget>();
    Hote->resize(569, 42);
    AfficherSelecteurExercice(S, Hote.get());
    S->SurChangement = [this](QObject* Sender) {
      EXPECT_EQ(Sender, S);
      ++Changements;
    };
  }
  void TearDown() override {
    LibererSelecteurExercice(S);
    TestComptabilite::TearDown();
  }
  std::unique_ptr<QWidget> Hote;
  TFicheAffichageExercice* S = nullptr;
  int Changements = 0;
};

}  // namespace

TEST_F(SelecteurExercice, MontreLExerciceCourantEtLeDocke) {
  EXPECT_EQ(S->PanelPrincipal->parentWidget(), Hote.get());
  EXPECT_EQ(S->Exercice, B().ExerciceCourant());
  EXPECT_EQ(S->CBExercice->count(), B().TableExercice->Nombre());
  EXPECT_EQ(S->CBExercice->currentText().toStdString(), Cp1252VersUtf8(S->Exercice->Libelle));
  EXPECT_EQ(S->BtnExercice->toolTip(), QStringLiteral("Gérer la liste..."));
}

TEST_F(SelecteurExercice, UneAnneeChoisieDevientLExerciceCourant) {
  TExercice* Derniere = B().TableExercice->ExerciceTrie(B().TableExercice->Nombre() - 1);
  S->CBExerciceSelect(B().TableExercice->Nombre() - 1);
  EXPECT_EQ(S->Exercice, Derniere);
  EXPECT_EQ(B().ExerciceCourant(), Derniere);
  EXPECT_EQ(B().TableExercice->NombreSelectionnes(), 1);
  EXPECT_EQ(Changements, 1);
  // The same again fires again; the base is not modified.
  S->CBExerciceSelect(B().TableExercice->Nombre() - 1);
  EXPECT_EQ(Changements, 2);
  EXPECT_EQ(B().Modifie, 0);
}

TEST_F(SelecteurExercice, SetExerciceNeDeclenchePasLEvenement) {
  TExercice* Premiere = B().TableExercice->ExerciceTrie(0);
  S->SetExercice(Premiere);
  EXPECT_EQ(S->Exercice, Premiere);
  EXPECT_EQ(S->CBExercice->currentIndex(), 0);
  S->SetExercice(nullptr);
  EXPECT_EQ(S->Exercice, Premiere);
  EXPECT_EQ(Changements, 0);
}

TEST_F(SelecteurExercice, LaListeEditeeChangeLExerciceCourant) {
  const int Derniere = B().TableExercice->Nombre() - 1;
  TExercice* Autre = B().TableExercice->ExerciceTrie(Derniere);
  ASSERT_NE(Autre, S->Exercice);
  // Closed without change: nothing.
  ListeEditee(8, nullptr, false, false);
  S->BtnExerciceMouseUp();
  EXPECT_EQ(Changements, 0);
  // Validated on another year: the selector takes it and fires; the list
  // changed: the base is modified.
  ListeEditee(
      8, [&] { B().TableExercice->SelectionnerSeul(Autre->Id); }, true, true);
  S->BtnExerciceMouseUp();
  EXPECT_EQ(S->Exercice, Autre);
  EXPECT_EQ(Changements, 1);
  EXPECT_EQ(B().Modifie, 1);
  EXPECT_EQ(S->CBExercice->currentIndex(), Derniere);
  // Without a handler the selector keeps its year.
  S->SurChangement = nullptr;
  ListeEditee(
      8, [&] { B().TableExercice->SelectionnerSeul(B().TableExercice->ExerciceTrie(0)->Id); }, true, false);
  S->BtnExerciceMouseUp();
  EXPECT_EQ(S->Exercice, Autre);
}

TEST_F(SelecteurExercice, LaListeChangeeMaisAnnuleeEstRelueEtLaBaseModifiee) {
  const int Avant = S->CBExercice->count();
  ListeEditee(
      8, [&] { B().TableExercice->CreerJusquA(EncoderDate(2030, 6, 1)); }, false, true);
  S->BtnExerciceMouseUp();
  EXPECT_GT(S->CBExercice->count(), Avant);
  EXPECT_EQ(S->CBExercice->count(), B().TableExercice->Nombre());
  EXPECT_EQ(B().Modifie, 1);
  EXPECT_EQ(Changements, 0) << "the current year did not change";
}

TEST_F(SelecteurExercice, LeTitreALaDroiteDuCombo) {
  Hote->show();
  Hote->resize(900, 42);
  QCoreApplication::processEvents();
  // No title: hidden, the combo's panel at most 400 wide.
  EXPECT_FALSE(S->LabelTitre->isVisibleTo(Hote.get()));
  EXPECT_EQ(S->PanelCombo->width(), 400);
  S->SetTitre("Grand livre des écritures");
  EXPECT_TRUE(S->LabelTitre->isVisibleTo(Hote.get()));
  EXPECT_EQ(S->LabelTitre->text(), QStringLiteral("Grand livre des écritures"));
  EXPECT_EQ(S->LabelTitre->font().pixelSize(), 13);
  EXPECT_TRUE(S->LabelTitre->font().bold());
  // A narrow host: the title takes its width, the combo keeps 230.
  Hote->resize(300, 42);
  QCoreApplication::processEvents();
  EXPECT_EQ(S->PanelCombo->width(), 230);
  EXPECT_LE(S->PanelCombo->width() + S->LabelTitre->width(), 300);
  S->SetTitre("");
  EXPECT_FALSE(S->LabelTitre->isVisibleTo(Hote.get()));
  EXPECT_EQ(Changements, 0);
}
