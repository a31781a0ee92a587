// The discount dialogs, driven with keys and clicks as a user would.
#include <QLineEdit>

#include "../shell/SupportSaisie.h"
#include "LibKOVA/controls/Boutons.h"
#include "sales/facturation/SaisieRemise.h"

// Each test hands QuandModal a lambda before it calls SaisirRemise or SaisirRemisePartenaire, and
// the lambda then drives the form while that call is waiting on it. What the lambda reads from the
// form goes into locals captured by reference, checked once the call has returned along with its
// result and the int32_t values it was given. Rates and amounts are held in hundredths, so 1000
// shows as "10,00".
class SaisieRemiseTest : public TestSaisie {
protected:
  // Replaces the edit's text by what is typed.
  static void Remplacer(QLineEdit* E, const QString& Texte) {
    E->setFocus();
    E->selectAll();
    // Deletes the selection as a user edit, so the form reacts even when Texte is empty.
    E->del();
    Taper(E, Texte);
  }
};

TEST_F(SaisieRemiseTest, TypingAnAmountClearsTheRate) {
  QString Pourcent, Fixe, PourcentApres;
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSaisieRemise>(M);
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(F->windowTitle(), QStringLiteral("Modifier remise : "));
    // Both texts are read before typing, since the 5 typed next resets the rate to "0,00".
    Pourcent = F->EditPourcent->text();
    Fixe = F->EditFixe->text();
    Remplacer(F->EditFixe, QStringLiteral("5"));
    PourcentApres = F->EditPourcent->text();
    Touche(M, Qt::Key_Return);
  });
  int32_t Taux = 1000, Montant = 0;
  EXPECT_TRUE(SaisirRemise(Taux, Montant));
  EXPECT_EQ(Pourcent, QStringLiteral("10,00"));
  EXPECT_EQ(Fixe, QStringLiteral("0,00"));
  EXPECT_EQ(PourcentApres, QStringLiteral("0,00"));
  EXPECT_EQ(Montant, 500);
  EXPECT_EQ(Taux, 0);
}

TEST_F(SaisieRemiseTest, TypedNumbersAreReadExactly) {
  struct TCas {
    const char* Texte;
    bool DansTaux;
    int32_t Taux, Montant;
  };
  // 0,29 and 1.15 catch a conversion through double: times 100 they fall just under 29 and 115 and
  // would truncate to 28 and 114. Digits past the second decimal are dropped, not rounded, so
  // 7,129 gives 712.
  const TCas Cas[] = {
      {"0,29", false, 0, 29},  {"1.15", false, 0, 115}, {"12.5", true, 1250, 0},
      {"7,129", true, 712, 0}, {"", true, 300, 0},  // an emptied rate keeps the rate; the amount was cleared by typing
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Texte);
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheSaisieRemise>(M);
      ASSERT_NE(F, nullptr);
      Remplacer(c.DansTaux ? F->EditPourcent : F->EditFixe, QString::fromUtf8(c.Texte));
      Touche(M, Qt::Key_Return);
    });
    int32_t Taux = 300, Montant = 400;
    EXPECT_TRUE(SaisirRemise(Taux, Montant));
    EXPECT_EQ(Taux, c.Taux);
    EXPECT_EQ(Montant, c.Montant);
  }
}

TEST_F(SaisieRemiseTest, BothEditsEmptiedKeepBothValues) {
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSaisieRemise>(M);
    ASSERT_NE(F, nullptr);
    // clear() is not a user edit in Qt, unlike Remplacer, so emptying one edit does not zero the
    // other.
    F->EditPourcent->clear();
    F->EditFixe->clear();
    Touche(M, Qt::Key_Return);
  });
  int32_t Taux = 1000, Montant = 250;
  EXPECT_TRUE(SaisirRemise(Taux, Montant));
  EXPECT_EQ(Taux, 1000);
  EXPECT_EQ(Montant, 250);
}

TEST_F(SaisieRemiseTest, ValiderStaysOffWhileAnEditHoldsNoNumber) {
  // Each flag starts at the opposite of its expected value, so the test fails if the lambda stops
  // early.
  bool ActifAvec = true, ActifApres = false, OuvertApresEntree = false;
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSaisieRemise>(M);
    ASSERT_NE(F, nullptr);
    Remplacer(F->EditFixe, QStringLiteral("1x"));
    ActifAvec = F->BtnValider->isEnabled();
    Touche(M, Qt::Key_Return);
    OuvertApresEntree = M->isVisible();
    Remplacer(F->EditFixe, QStringLiteral("1"));
    ActifApres = F->BtnValider->isEnabled();
    // The edit holds a valid 1 here, so an Escape that wrongly validated would show as Montant
    // 100.
    Touche(M, Qt::Key_Escape);
  });
  int32_t Taux = 1000, Montant = 0;
  EXPECT_FALSE(SaisirRemise(Taux, Montant));
  EXPECT_FALSE(ActifAvec);
  EXPECT_TRUE(OuvertApresEntree);
  EXPECT_TRUE(ActifApres);
  EXPECT_EQ(Taux, 1000);
  EXPECT_EQ(Montant, 0);
}

TEST_F(SaisieRemiseTest, PartnerDiscountSwitchedOffGivesNoRate) {
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSaisieRemisePartenaire>(M);
    ASSERT_NE(F, nullptr);
    EXPECT_TRUE(F->BtnActif->Down());
    EXPECT_EQ(F->EditPourcent->text(), QStringLiteral("30,00"));
    // Typed before the switch-off disables the edit; the result must be -1, neither this 1200 nor
    // the initial 3000.
    Remplacer(F->EditPourcent, QStringLiteral("12"));
    Clic(F->BtnNonActif);
    EXPECT_FALSE(F->EditPourcent->isEnabled());
    Touche(M, Qt::Key_Return);
  });
  bool Actif = true;
  int32_t Taux = 3000;
  EXPECT_TRUE(SaisirRemisePartenaire(Actif, Taux));
  EXPECT_FALSE(Actif);
  EXPECT_EQ(Taux, -1);
}

TEST_F(SaisieRemiseTest, PartnerRateTypedOrRefused) {
  std::vector<QString> Vus;
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSaisieRemisePartenaire>(M);
    ASSERT_NE(F, nullptr);
    Remplacer(F->EditPourcent, QStringLiteral("15.5"));
    Vus.push_back(F->EditPourcent->text());
    // Here the bad key is refused with a message and the text is rewritten as "15,50", whereas the
    // other dialog keeps "1x" and disables BtnValider.
    Taper(F->EditPourcent, QStringLiteral("z"));
    Vus.push_back(F->EditPourcent->text());
    Touche(M, Qt::Key_Return);
  });
  bool Actif = true;
  int32_t Taux = 3000;
  EXPECT_TRUE(SaisirRemisePartenaire(Actif, Taux));
  EXPECT_TRUE(Actif);
  EXPECT_EQ(Taux, 1550);
  EXPECT_EQ(Vus, (std::vector<QString>{QStringLiteral("15,5"), QStringLiteral("15,50")}));
  EXPECT_TRUE(Messages.AMontre(" Vous devez saisir un nombre."));
  // Cancelled: nothing changes.
  QuandModal([&](QWidget* M) { Touche(M, Qt::Key_Escape); });
  EXPECT_FALSE(SaisirRemisePartenaire(Actif, Taux));
  EXPECT_EQ(Taux, 1550);
}
