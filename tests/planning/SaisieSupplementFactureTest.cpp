// The item booking dialog: the items of the table in name order, the day
// held in the base's span, the spin, and "Valider" only with an item and a
// quantity.
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>

#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/core/Horloge.h"
#include "SupportEditeur.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "planning/SaisieSupplementFacture.h"

namespace {

// Tests the dialog in two ways: three tests build it directly and read its widgets, and the last
// runs it modally through SaisirSupplement and SaisirRepas with scripted keys and clicks. The
// items come from the tables of B(), so they must exist before Remplir or the modal call reads
// them. Results are checked both on the widgets and on the variables the modal calls fill.
class SaisieSupplement : public TestEditeur {
protected:
  // Returns the table's own pointer, so a test can compare it with the item the dialog hands back.
  TSupplement* Supplement(const std::string& Nom) {
    TSupplement* S = B().TableSupplement->NouveauSupplement();
    B().TableSupplement->Renommer(S, CP(Nom));
    return S;
  }
};

}  // namespace

TEST_F(SaisieSupplement, ValiderAttendUnArticleEtUneQuantite) {
  TFicheSaisieSupplementFacture F;
  EXPECT_EQ(F.windowTitle(), QStringLiteral("Ajouter un supplément :"));
  EXPECT_EQ(F.LabelQuantite->text(), QStringLiteral("Quantité : "));
  EXPECT_EQ(F.EditQuantite->Masque(), QStringLiteral("999;1; "));
  EXPECT_EQ(F.width(), 254);
  EXPECT_EQ(F.height(), 335);
  // An empty table: nothing to choose.
  F.Remplir(*B().TableSupplement, nullptr);
  // The quantity is valid here, which leaves the missing item as the one reason for refusing.
  F.SetQuantite(1);
  EXPECT_FALSE(F.BtnValider->isEnabled());
  EXPECT_FALSE(F.PeutValider());
  Supplement("Vélo");
  Supplement("Bois");
  // Refilled because the first call read an empty table. "Vélo" was made first, so "Bois" at index
  // 0 proves the sort; the quantity of 1 still stands and nullptr leaves an item chosen, so the
  // button comes on.
  F.Remplir(*B().TableSupplement, nullptr);
  EXPECT_EQ(F.ComboSupplement->itemText(0), QStringLiteral("Bois"));
  EXPECT_TRUE(F.BtnValider->isEnabled());
  // A blank quantity.
  F.EditQuantite->clear();
  EXPECT_FALSE(F.BtnValider->isEnabled());
  EXPECT_FALSE(F.PeutValider());
  F.SetQuantite(2);
  EXPECT_TRUE(F.BtnValider->isEnabled());
}

TEST_F(SaisieSupplement, LaFlecheChangeLaQuantiteSaisie) {
  TFicheSaisieSupplementFacture F;
  // -1 is a value neither read expects, so a read that succeeds without writing Q is caught.
  int32_t Q = -1;
  F.SetQuantite(1);
  // 1 - 1 = 0 is still a readable quantity; two steps up from there give 2.
  F.SpinQuantiteDownClick();
  ASSERT_TRUE(F.LireQuantite(Q));
  EXPECT_EQ(Q, 0);
  F.SpinQuantiteUpClick();
  F.SpinQuantiteUpClick();
  ASSERT_TRUE(F.LireQuantite(Q));
  EXPECT_EQ(Q, 2);
  F.EditQuantite->clear();
  // The arrow does not turn a blank field into a number.
  F.SpinQuantiteUpClick();
  EXPECT_FALSE(F.LireQuantite(Q));
}

TEST_F(SaisieSupplement, LeCalendrierResteDansLaPeriodeDeLaBase) {
  TFicheSaisieSupplementFacture F;
  EXPECT_EQ(DepuisQDate(F.Calendar->selectedDate()), Aujourdhui());
  // Ten days outside either end is brought back to that end, not refused.
  F.SetJour(B().PremierJour() - 10);
  EXPECT_EQ(DepuisQDate(F.Calendar->selectedDate()), B().PremierJour());
  F.SetJour(B().DernierJour() + 10);
  EXPECT_EQ(DepuisQDate(F.Calendar->selectedDate()), B().DernierJour());
}

TEST_F(SaisieSupplement, SaisirSupplementRendLArticleLeJourEtLaQuantite) {
  TSupplement* Velo = Supplement("Vélo");
  Supplement("Bois");
  struct TCas {
    const char* Nom;
    std::function<void(TFicheSaisieSupplementFacture*)> Action;
    bool Resultat;
  } Cas[] = {
      {"Valider",
       [](TFicheSaisieSupplementFacture* F) {
         // Index 1 is "Vélo", since "Bois" sorts before it.
         F->ComboSupplement->setCurrentIndex(1);
         F->SetQuantite(3);
         F->SetJour(JourDe(2027, 7, 14));
         ToucheModal(F, Qt::Key_Return);
       },
       true},
      {"quantité vide",
       [](TFicheSaisieSupplementFacture* F) {
         F->EditQuantite->clear();
         ToucheModal(F, Qt::Key_Return);
         // Pending events run first, so a close that was merely queued would show. The click on
         // BtnAnnuler then ends the modal call.
         QCoreApplication::processEvents();
         EXPECT_TRUE(F->isVisible());
         F->BtnAnnuler->click();
       },
       false},
      {"Annuler", [](TFicheSaisieSupplementFacture* F) { ToucheModal(F, Qt::Key_Escape); }, false},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    // Set afresh for each case: these variables go in and come out, and a cancel must leave them
    // as they were.
    TJour Jour = Aujourdhui();
    TSupplement* S = nullptr;
    int32_t Quantite = 1;
    ScripterModaux({ModalDe<TFicheSaisieSupplementFacture>(C.Action)});
    EXPECT_EQ(SaisirSupplement("Supplément du jour :", Jour, S, Quantite), C.Resultat);
    if (C.Resultat) {
      EXPECT_EQ(S, Velo);
      EXPECT_EQ(Quantite, 3);
      EXPECT_EQ(Jour, JourDe(2027, 7, 14));
    } else {
      EXPECT_EQ(S, nullptr);
      EXPECT_EQ(Quantite, 1);
      EXPECT_EQ(Jour, Aujourdhui());
    }
  }
  // The meals likewise, "Repas adulte" and "Repas enfant" by name.
  TRepas* R = nullptr;
  TJour Jour = Aujourdhui();
  int32_t Quantite = 2;
  ScripterModaux({ModalDe<TFicheSaisieSupplementFacture>([](TFicheSaisieSupplementFacture* F) {
    EXPECT_EQ(F->windowTitle(), QStringLiteral("Repas :"));
    F->ComboSupplement->setCurrentIndex(1);
    F->BtnValider->click();
  })});
  ASSERT_TRUE(SaisirRepas("Repas :", Jour, R, Quantite));
  // Index 1 is the second meal by name, with Id 2. The quantity was not touched in the dialog, so
  // the 2 passed in comes back.
  EXPECT_EQ(R, B().TableRepas->RepasParId(2));
  EXPECT_EQ(Quantite, 2);
}
