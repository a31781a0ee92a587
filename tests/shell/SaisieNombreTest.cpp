/*
 * Checks how whole numbers and amounts in cents are read from text, first by calling the two
 * readers directly, then by typing into modal dialogs. In the dialog tests the script goes to
 * QuandModal before the call that opens the dialog, because that call returns only once the dialog
 * is closed. The answer, the value handed back and the boxes recorded in Messages are therefore
 * compared after it. Every variable passed in starts at a known value, so a value left alone can
 * be told from one written.
 */
#include <QLabel>
#include <QLineEdit>
#include <limits>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "SupportSaisie.h"
#include "shell/SaisieEntier.h"

namespace {

// These texts are compared whole with the recorded boxes, so the leading blank counts.
const std::string NonEntier = " Vous devez saisir un nombre entier.";
const std::string NonPositif = " Vous devez saisir un nombre entier supérieur à 0.";
const std::string NonNombre = " Vous devez saisir un nombre.";

using SaisieNombre = TestSaisie;

}  // namespace

TEST(LectureNombres, MontantEnCentimes) {
  struct Cas {
    const char* Texte;
    bool Lu;
    int32_t Centimes;
  };
  // Extra decimals are mostly cut, not rounded: "0,129" gives 12. A fifth decimal can still carry:
  // "0,12995" becomes 0,1300 at four decimals and gives 13, while "0,12985" stays under 0,13 and
  // gives 12. Blank text is a successful read of 0, but a blank between digits is refused. The
  // limits are those of int32_t in cents: 21474836,47 is 2147483647, and one cent more is refused.
  const Cas Table[] = {
      {"12,5", true, 1250},
      {"12.5", true, 1250},
      {"0,129", true, 12},
      {"1,239", true, 123},
      {"", true, 0},
      {"   ", true, 0},
      {" 7 ", true, 700},
      {"-3,456", true, -345},
      {"+2", true, 200},
      {"12,", true, 1200},
      {",5", true, 50},
      {"0,12995", true, 13},  // four decimals, then hundredths
      {"0,12985", true, 12},
      {"21474836,47", true, 2147483647},
      {"-21474836,48", true, -2147483647 - 1},
      {"abc", false, 0},
      {"1 2", false, 0},
      {"1,2,3", false, 0},
      {"-", false, 0},
      {",", false, 0},
      {"12e3", false, 0},
      {"21474836,48", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Texte);
    // No row expects -77, so it shows that a refused text leaves the output untouched, while a
    // blank text really writes 0.
    int32_t M = -77;
    EXPECT_EQ(LireMontantSaisi(c.Texte, M), c.Lu);
    EXPECT_EQ(M, c.Lu ? c.Centimes : -77);
  }
}

TEST(LectureNombres, Entier) {
  struct Cas {
    const char* Texte;
    bool Lu;
    int32_t Valeur;
  };
  // The rules differ from those for amounts: a blank between digits is dropped, so "1 2" reads as
  // 12, and an empty or blank text is refused instead of giving 0. Both ends of int32_t are
  // accepted, and 2147483648, one past the top, is not.
  const Cas Table[] = {
      {"1 2", true, 12},
      {" 42 ", true, 42},
      {"0", true, 0},
      {"-5", true, -5},
      {"2147483647", true, std::numeric_limits<int32_t>::max()},
      {"-2147483648", true, std::numeric_limits<int32_t>::min()},
      {"2147483648", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"1,5", false, 0},
      {"x1", false, 0},
      {"-", false, 0},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Texte);
    int32_t V = -77;
    EXPECT_EQ(LireEntierSaisi(c.Texte, V), c.Lu);
    EXPECT_EQ(V, c.Lu ? c.Valeur : -77);
  }
}

// The integer dialog driven from the keyboard: what is typed, the boxes
// shown, the answer and the value given back.
TEST_F(SaisieNombre, EntierAuClavier) {
  struct Cas {
    const char* Nom;
    bool Strict;
    QString Frappe;  // typed over the selected value
    Qt::Key Fin;
    bool Resultat;
    int32_t Valeur;
    std::vector<std::string> Boites;
  };
  // A refused value does not hold the dialog open: with Strict, "0" then Enter shows one box, puts
  // 7 back and still answers True. Leaving by Esc or "Annuler" answers False and shows no box,
  // even over a zero that Enter would refuse.
  const Cas Table[] = {
      {"espace intérieur", false, QStringLiteral("1 2"), Qt::Key_Return, true, 12, {}},
      {"zéro permis", false, QStringLiteral("0"), Qt::Key_Return, true, 0, {}},
      {"zéro refusé", true, QStringLiteral("0"), Qt::Key_Return, true, 7, {NonPositif}},
      {"vide", true, QString(), Qt::Key_Return, true, 7, {NonEntier}},
      {"échap", false, QStringLiteral("35"), Qt::Key_Escape, false, 7, {}},
      {"échap sur un zéro refusé", true, QStringLiteral("0"), Qt::Key_Escape, false, 7, {}},
      // Key_unknown: a click on "Annuler", which leaves without reading.
      {"annuler sur un zéro refusé", true, QStringLiteral("0"), Qt::Key_unknown, false, 7, {}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    Messages.Vider();
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheSaisieEntier>(M);
      ASSERT_NE(F, nullptr);
      // The edit is emptied before typing, so that a row with an empty Frappe tests an empty field
      // and not the 7 it opened on.
      F->EditNombre->selectAll();
      F->EditNombre->del();
      QTest::keyClicks(F->EditNombre, c.Frappe);
      if (c.Fin == Qt::Key_unknown)
        Clic(F->BtnAnnuler);
      else
        Touche(M, c.Fin);
    });
    int32_t V = 7;
    EXPECT_EQ(SaisirEntier("Nombre", "Nuits : ", V, "9999;1; ", c.Strict), c.Resultat);
    EXPECT_EQ(V, c.Valeur);
    EXPECT_EQ(Messages.Textes(), c.Boites);
  }
}

TEST_F(SaisieNombre, EntierRefuseEnQuittantLeChampEtGardeLaValeur) {
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSaisieEntier>(M);
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(F->windowTitle(), QStringLiteral("Saisissez : "));
    EXPECT_EQ(F->LabelNombre->text(), QStringLiteral("numéro : "));
    EXPECT_EQ(F->EditNombre->text(), QStringLiteral("5"));
    // In a Qt mask 9 is a required digit and 0 an optional one, so the caller's "99" has to become
    // "00" for a single digit such as 5 to be accepted.
    EXPECT_EQ(F->EditNombre->inputMask(), QStringLiteral("00"));
    // Placed as the dialog says: the edit 4 pixels from the right, the label
    // 8 pixels before it, the form at least 221 wide.
    EXPECT_GE(F->width(), 221);
    // QRect::right() is x + width - 1, hence the + 1 to get the true edge.
    EXPECT_EQ(F->EditNombre->geometry().right() + 1, F->PanelPrincipal->width() - 4);
    EXPECT_EQ(F->LabelNombre->geometry().right() + 1, F->EditNombre->x() - 8);
    F->EditNombre->selectAll();
    QTest::keyClicks(F->EditNombre, QStringLiteral("0"));
    // "Valider" takes the focus: the edit is read, refused, and shows 5 again.
    Clic(F->BtnValider);
  });
  int32_t V = 5;
  EXPECT_TRUE(SaisirEntier("Saisissez : ", "numéro : ", V, "99;1; ", true));
  EXPECT_EQ(V, 5);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{NonPositif});
}

TEST_F(SaisieNombre, MontantAuClavier) {
  struct Cas {
    const char* Nom;
    QString Frappe;
    Qt::Key Fin;
    bool Resultat;
    int32_t Montant;
    std::vector<std::string> Boites;
  };
  // The text is read at each key, which explains the last rows. "4a" keeps the 400 read from "4".
  // "214748364" fits up to its eighth digit, 21474836 or 2147483600 cents, and the ninth
  // overflows, so one box is shown and that amount stays.
  const Cas Table[] = {
      {"virgule", QStringLiteral("12,5"), Qt::Key_Return, true, 1250, {}},
      {"point", QStringLiteral("12.5"), Qt::Key_Return, true, 1250, {}},
      {"troisième décimale", QStringLiteral("1,239"), Qt::Key_Return, true, 123, {}},
      {"vide", QString(), Qt::Key_Return, true, 0, {}},
      // The letter is refused at once: the last amount read stays.
      {"lettres", QStringLiteral("4a"), Qt::Key_Return, true, 400, {NonNombre}},
      {"trop grand", QStringLiteral("214748364"), Qt::Key_Return, true, 2147483600, {NonNombre}},
      {"échap", QStringLiteral("8"), Qt::Key_Escape, false, 1999, {}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    Messages.Vider();
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheSaisieMontant>(M);
      ASSERT_NE(F, nullptr);
      EXPECT_EQ(F->EditMontant->text(), QStringLiteral("19,99"));
      EXPECT_EQ(F->EditMontant->selectedText(), QStringLiteral("19,99"));
      // One Delete empties the edit only because the whole amount is selected on opening, as
      // checked just above.
      QTest::keyClick(F->EditMontant, Qt::Key_Delete);
      QTest::keyClicks(F->EditMontant, c.Frappe);
      Touche(M, c.Fin);
    });
    int32_t Montant = 1999;
    EXPECT_EQ(SaisirMontant("Montant remise : ", Montant), c.Resultat);
    EXPECT_EQ(Montant, c.Montant);
    EXPECT_EQ(Messages.Textes(), c.Boites);
  }
}

TEST_F(SaisieNombre, MontantLePointTapeDevientUneVirgule) {
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSaisieMontant>(M);
    ASSERT_NE(F, nullptr);
    F->EditMontant->clear();
    QTest::keyClicks(F->EditMontant, QStringLiteral("3.25"));
    EXPECT_EQ(F->EditMontant->text(), QStringLiteral("3,25"));
    // The amount is already up to date here, before "Valider" is clicked.
    EXPECT_EQ(F->Montant, 325);
    // A wrong text shows the last amount read again, formatted.
    QTest::keyClicks(F->EditMontant, QStringLiteral("x"));
    EXPECT_EQ(F->EditMontant->text(), QStringLiteral("3,25"));
    Clic(F->BtnValider);
  });
  int32_t Montant = 0;
  EXPECT_TRUE(SaisirMontant("Taux : ", Montant));
  EXPECT_EQ(Montant, 325);
}

// "Modifier" validated on the amount it opened with answers False, whatever
// was typed on the way; another amount answers True.
TEST_F(SaisieNombre, UnMontantModifieValideTelQuIlSOuvraitNeChangeRien) {
  struct Cas {
    const char* Nom;
    QString Frappe;  // typed over the amount shown; none: left as it opened
    bool Resultat;
    int32_t Montant;
  };
  // The comparison is made on cents and not on the text: "19.990" loses its third decimal, gives
  // 1999 again and counts as no change.
  const Cas Table[] = {
      {"left as it opened", QString(), false, 1999},
      {"the same amount typed again", QStringLiteral("19,99"), false, 1999},
      {"written another way", QStringLiteral("19.990"), false, 1999},
      {"another amount", QStringLiteral("19,98"), true, 1998},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheSaisieMontant>(M);
      ASSERT_NE(F, nullptr);
      // A null QString means that nothing is touched, which differs from an empty text typed over
      // the amount.
      if (!c.Frappe.isNull()) {
        QTest::keyClick(F->EditMontant, Qt::Key_Delete);
        QTest::keyClicks(F->EditMontant, c.Frappe);
      }
      Touche(M, Qt::Key_Return);
    });
    int32_t Montant = 1999;
    EXPECT_EQ(ModifierMontant("Modifier Montant : ", Montant), c.Resultat);
    EXPECT_EQ(Montant, c.Montant);
  }
}
