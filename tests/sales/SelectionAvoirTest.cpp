// The credit-note picker: which credit notes it offers, and the order in
// which it hands back those the user selects.
#include <QTest>

#include "../shell/SupportSaisie.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hote.h"
#include "model/Vente.h"
#include "sales/facturation/ActionsFacturation.h"
#include "sales/reglement/SelectionAvoir.h"
#include "support/BaseEssai.h"

// Each test gets a base of its own with one guest. Acces only borrows that base, so the order of
// SetUp and TearDown matters.
class SelectionAvoirTest : public TestSaisie {
protected:
  std::unique_ptr<TBaseEssai> B;
  THote* Hote = nullptr;

  void SetUp() override {
    TestSaisie::SetUp();
    B = std::make_unique<TBaseEssai>();
    Acces.Base = B->Base.get();
    Hote = B->Hote("Martin", "Paul");
  }
  void TearDown() override {
    // Acces holds a plain pointer into B, so it is cleared before B goes; B itself is released
    // last, after the parent's TearDown.
    Acces.Base = nullptr;
    TestSaisie::TearDown();
    B.reset();
  }
  TFactureAvoir* Avoir(TVente* V, int32_t Montant, bool Valide) {
    TFactureAvoir* A = (*B)->TableFactureAvoir->CreerAvoir(V->Id, Montant);
    // A refused validation marks the test failed but still returns the note, as EXPECT_TRUE does
    // not stop the helper.
    if (Valide) {
      EXPECT_TRUE((*B)->TableFactureAvoir->Valider(A));
    }
    return A;
  }
  // A click on the data row r of the grid, with the modifiers given.
  static void ClicLigne(TKOVAListe* L, int r, Qt::KeyboardModifiers Mod = Qt::NoModifier) {
    // r counts data rows from 0 while the grid counts its fixed rows too: with one fixed row, r =
    // 2 is grid row 3.
    const QRect R = L->RectangleCellule(TCellule{0, r + L->NombreLignesFixes()});
    QTest::mouseClick(L, Qt::LeftButton, Mod, R.center());
    QCoreApplication::processEvents();
  }
};

// Of five notes two remain: 2000 is not validated, 4000 is already set against an invoice and 5000
// belongs to a sale of another guest.
TEST_F(SelectionAvoirTest, OnlyValidatedCreditNotesNotYetSetAgainstAnInvoice) {
  // The May sale is made before the April one, yet the April one is expected in row 0: the order
  // of creation does not sort the rows.
  TVente* Premiere = B->Vente(Hote, Jour(2027, 5, 1));
  TVente* Seconde = B->Vente(Hote, Jour(2027, 4, 1));
  TVente* Autre = B->Vente(Jour(2027, 4, 2));
  TFactureAvoir* A = Avoir(Premiere, 1000, true);
  TFactureAvoir* C = Avoir(Seconde, 3000, true);
  Avoir(Seconde, 2000, false);
  TFactureAvoir* Impute = Avoir(Seconde, 4000, true);
  (*B)->TableFactureAvoir->Imputer(Impute, Seconde->Facture()->Id);
  Avoir(Autre, 5000, true);

  TTableAffAvoir T;
  T.Remplir(**B, Hote);
  ASSERT_EQ(T.Nombre(), 2);
  // In the order of the sales' numbers.
  EXPECT_EQ(T.Ligne(0)->IdAvoir, C->Id);
  EXPECT_EQ(T.Ligne(0)->NumeroVente, Seconde->Numero);
  EXPECT_EQ(T.Ligne(0)->Montant, 3000);
  EXPECT_EQ(T.Ligne(0)->NumeroAvoir, C->Numero);
  EXPECT_EQ(T.Ligne(1)->IdAvoir, A->Id);
}

TEST_F(SelectionAvoirTest, SolderHandsBackTheSelectionInItsOrder) {
  TVente* V1 = B->Vente(Hote, Jour(2027, 4, 1));
  TVente* V2 = B->Vente(Hote, Jour(2027, 4, 2));
  TVente* V3 = B->Vente(Hote, Jour(2027, 4, 3));
  TFactureAvoir* A1 = Avoir(V1, 1000, true);
  TFactureAvoir* A2 = Avoir(V2, 2000, true);
  TFactureAvoir* A3 = Avoir(V3, 3000, true);
  // Starts true so that the check below fails if the window's handler never ran.
  bool ActifAvant = true;
  QString Titre;
  // Prepared before SelectionnerAvoirs, which returns only once the window is closed.
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSelectionAvoir>(M);
    ASSERT_NE(F, nullptr);
    Titre = F->windowTitle();
    ActifAvant = F->BtnValider->isEnabled();
    // The plain click selects row 2, then Ctrl adds rows 0 and 1. The list must come back as A3,
    // A1, A2, the order of the clicks and not that of the rows.
    ClicLigne(F->ListeFacture, 2);
    ClicLigne(F->ListeFacture, 0, Qt::ControlModifier);
    ClicLigne(F->ListeFacture, 1, Qt::ControlModifier);
    Clic(F->BtnValider);
  });
  std::vector<TFactureAvoir*> Liste;
  EXPECT_TRUE(SelectionnerAvoirs(Hote, Liste));
  EXPECT_EQ(Titre, QStringLiteral(" Solder une ou plusieurs factures d'avoir"));
  EXPECT_FALSE(ActifAvant) << "Solder without a credit note";
  EXPECT_EQ(Liste, (std::vector<TFactureAvoir*>{A3, A1, A2}));
  // The sale's invoice then takes them.
  for (TFactureAvoir* A : Liste) EXPECT_TRUE(V1->ImputerAvoir(A));
  // 3000 + 1000 + 2000: the invoice of V1 also takes the notes made on V2 and V3.
  EXPECT_EQ(V1->TotalAvoirsImputes(), 6000);
}

TEST_F(SelectionAvoirTest, AGuestWithoutCreditNotes) {
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSelectionAvoir>(M);
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(F->Table.Nombre(), 0);
    EXPECT_FALSE(F->BtnValider->isEnabled());
    Touche(M, Qt::Key_Escape);
  });
  std::vector<TFactureAvoir*> Liste;
  EXPECT_FALSE(SelectionnerAvoirs(Hote, Liste));
  EXPECT_TRUE(Liste.empty());
}
