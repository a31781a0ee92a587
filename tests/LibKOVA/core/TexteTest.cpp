/*
 * Checks the text functions: amounts formatted from hundredths and read from typed text, digits
 * and padding, proper names, civilities, dates, the order of numbers and the series of alphabetic
 * codes. Tables pair each input with its expected result. The tests of typed amounts also look at
 * the recorded message boxes, because a refused entry gives 0 just as a real zero does. Where
 * boxes are counted per entry, the record is emptied before each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "support/Support.h"

namespace {

// Gives the tests of typed amounts the Messages record that comes with TestKova.
class Saisie : public TestKova {};

TEST(Montant, FormatsUnitsCommaAndTwoDecimalsWithTheSignOnce) {
  // m counts hundredths. For -7 the whole part is -7 / 100 = 0 and carries no sign, so the minus
  // has to be written apart. The lowest int32 has no positive counterpart in 32 bits, so a plain
  // negation would overflow.
  const struct {
    int32_t m;
    const char* t;
  } cas[] = {
      {0, "0,00"},
      {5, "0,05"},
      {7, "0,07"},
      {100, "1,00"},
      {123456, "1234,56"},
      {-7, "-0,07"},
      {-50, "-0,50"},
      {-99, "-0,99"},
      {-100, "-1,00"},
      {-150, "-1,50"},
      {-12345, "-123,45"},
      {2147483647, "21474836,47"},
      {-2147483647 - 1, "-21474836,48"},
  };
  for (const auto& c : cas) EXPECT_EQ(FormaterMontant(c.m), c.t) << c.m;
}

TEST(Montant, RealCountOfHundredthsRoundsHalfToEven) {
  // m is still in hundredths but may have a fraction. A tie goes to the even neighbour: 12.5 gives
  // 12 and 13.5 gives 14. -0.4 rounds to zero and loses its sign, and 1e30 stops at the int64
  // limit.
  const struct {
    long double m;
    const char* t;
  } cas[] = {
      {0.0L, "0,00"},
      {12.5L, "0,12"},
      {13.5L, "0,14"},
      {-12.5L, "-0,12"},
      {-49.6L, "-0,50"},
      {99.5L, "1,00"},
      {123456.4L, "1234,56"},
      {-0.4L, "0,00"},
      // A float far out of range keeps its sign.
      {1e30L, "92233720368547758,07"},
      {-1e30L, "-92233720368547758,08"},
  };
  for (const auto& c : cas) EXPECT_EQ(FormaterMontantReel(c.m), c.t) << static_cast<double>(c.m);
}

TEST(Montant, DecimalValueTruncatesBeyondTheHundredth) {
  // Here v is in units: 12.345 is 1234.5 hundredths, cut to 12,34. The double nearest 0.29 lies
  // slightly below it, so cutting its product by 100 without any tolerance would give 0,28.
  const struct {
    long double v;
    const char* t;
  } cas[] = {
      {12.345L, "12,34"},
      {-1.25L, "-1,25"},
      {0.5L, "0,50"},
      {-0.5L, "-0,50"},
      {19.999L, "19,99"},
      {3.0L, "3,00"},
      // Values that are whole hundredths but not exact in binary keep them.
      {0.29L, "0,29"},
      {static_cast<long double>(0.29), "0,29"},
      {static_cast<long double>(1.15), "1,15"},
      {static_cast<long double>(-4.35), "-4,35"},
  };
  for (const auto& c : cas) EXPECT_EQ(FormaterMontantDecimal(c.v), c.t) << static_cast<double>(c.v);
}

TEST_F(Saisie, TypedAmountsAreReadWithoutAnyBox) {
  // c is in hundredths. Comma and point both separate decimals, spaces are skipped, and a single
  // decimal counts as tenths: "12,5" is 1250. What follows the second decimal is ignored, even the
  // letter of "12,56a".
  const struct {
    const char* t;
    int32_t c;
  } cas[] = {
      {"12", 1200},
      {"12,5", 1250},
      {"12,05", 1205},
      {"12.50", 1250},
      {" 1 234,56 ", 123456},
      {"1 234.5", 123450},
      {",5", 50},
      {",25", 25},
      {",", 0},
      {"12,", 1200},
      {"-0,50", -50},
      {"-1,50", -150},
      {"-12", -1200},
      {"+3,1", 310},
      {"12,567", 1256},
      {"12,56a", 1256},
      {"21474836,47", 2147483647},
      {"-21474836,48", -2147483647 - 1},
  };
  for (const auto& c : cas) EXPECT_EQ(TexteVersCentimes(c.t), c.c) << c.t;
  // The record is not emptied inside the loop, so a box shown for any entry would still be here.
  EXPECT_TRUE(Messages.ErreursStandard.empty());
  EXPECT_TRUE(Messages.Boites.empty());
}

TEST_F(Saisie, UnreadableOrTooLargeAmountsGiveZeroAndTheStandardErrorBox) {
  // "12,a" is refused where "12,56a" is read, since its letter stands among the first two
  // decimals. "21474836,48" is 2147483648 hundredths, one above the int32 limit.
  const char* cas[] = {"abc", "12,a", "1-2", "--5", "12,-5", "", "-", "-,5", "1,2,3x", "12a",
                       // Beyond 21 474 836,47: refused, never wrapped to another amount.
                       "21474836,48", "-21474836,49", "21474837", "99999999999", "123456789012345678901234"};
  for (const char* t : cas) {
    Messages.Vider();
    EXPECT_EQ(TexteVersCentimes(t), 0) << t;
    // Stops the test when no box was recorded, since the next line reads the first element.
    ASSERT_EQ(Messages.ErreursStandard.size(), 1u) << t;
    EXPECT_EQ(Messages.ErreursStandard[0], "Vous devez saisir une valeur entière.");
    EXPECT_TRUE(Messages.Boites.empty()) << "the program's own form is not used";
  }
}

TEST_F(Saisie, EntryWithoutCommaIsWholeUnits) {
  // Without a comma the entry is read more strictly: "12.5" and "1 234" are refused, while "1
  // 234,5" is accepted with its space. The limit applies after multiplying by 100: 21474836 gives
  // 2147483600, which fits, and 21474837 does not.
  const struct {
    const char* t;
    int32_t c;
    bool erreur;
  } cas[] = {
      {"12", 1200, false},   {"-3", -300, false},    {"12,5", 1250, false}, {"1 234,5", 123450, false},
      {"12.5", 0, true},     {"1 234", 0, true},     {"abc", 0, true},      {"21474836", 2147483600, false},
      {"21474837", 0, true}, {"-21474837", 0, true},
  };
  for (const auto& c : cas) {
    Messages.Vider();
    EXPECT_EQ(SaisieVersCentimes(c.t), c.c) << c.t;
    EXPECT_EQ(Messages.ErreursStandard.size(), c.erreur ? 1u : 0u) << c.t;
  }
}

TEST(Montant, PercentageEntryReadsDigitsOnlyAndNeverShowsABox) {
  // A minus sign is dropped like any other non-digit, so "-2,5" gives 250. In "1 0,2_" the space
  // and the underscore go, which leaves 10,2 and so 1020.
  const struct {
    const char* t;
    long double c;
  } cas[] = {
      {"12,5", 1250.0L}, {"3,75", 375.0L}, {" 0,05", 5.0L},     {",", 0.0L},       {"12,", 1200.0L},
      {",7", 70.0L},     {"-2,5", 250.0L}, {"1 0,2_", 1020.0L}, {"3,756", 375.0L}, {"42", 4200.0L},
  };
  for (const auto& c : cas) EXPECT_EQ(TexteVersCentimesReel(c.t), c.c) << c.t;
  // A whole part beyond int32 raises an exception, so the caller has to handle it; no box reports
  // it.
  EXPECT_THROW(TexteVersCentimesReel("99999999999,5"), EErreurConversion);
}

TEST(Texte, DigitsToIntegerRaisesBeyondInt32InsteadOfWrapping) {
  EXPECT_EQ(ChiffresVersEntier(""), 0);
  EXPECT_EQ(ChiffresVersEntier("abc"), 0);
  EXPECT_EQ(ChiffresVersEntier("a1-2b3"), 123);
  // Leading zeros do not count towards the limit; only the value does.
  EXPECT_EQ(ChiffresVersEntier("0002147483647"), 2147483647);
  EXPECT_THROW(ChiffresVersEntier("2147483648"), EErreurConversion);
  // This is 2 to the power 32, which would wrap to 0 and look like a text without digits.
  EXPECT_THROW(ChiffresVersEntier("4294967296"), EErreurConversion);
}

TEST(Texte, SpacesDigitsAndPadding) {
  std::string t = "\t 1 2  3 \r\n";
  // These helpers change the text in place; spaces, tabs and line ends go from the middle as well
  // as from the ends.
  SupprimerEspaces(t);
  EXPECT_EQ(t, "123");
  t = "a.b.c";
  RemplacerCaractere(t, '.', ',');
  EXPECT_EQ(t, "a,b,c");
  t = "+33 (0)6-12.34";
  GarderChiffres(t);
  EXPECT_EQ(t, "33061234");
  EXPECT_EQ(CompleterZeros("123", 5), "00123");
  // A text longer than the width comes back whole, never cut.
  EXPECT_EQ(CompleterZeros("123456", 5), "123456");
  EXPECT_EQ(CompleterEspaces("ab", 4), "  ab");
  EXPECT_EQ(CompleterEspaces("abcde", 4), "abcde");
  // A negative width adds nothing; compared as an unsigned size, -1 would become huge.
  EXPECT_EQ(CompleterEspaces("ab", -1), "ab");
}

TEST(Texte, DigitsAndBlankTexts) {
  const struct {
    char c;
    bool chiffre;
  } caracteres[] = {{'0', true},  {'5', true},  {'9', true},   {'/', false},   {':', false},
                    {'a', false}, {' ', false}, {'\0', false}, {'\xB2', false}};  // "²"
  for (const auto& c : caracteres) {
    // Through unsigned char, so that a high byte is traced as 178 and not as a negative number.
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.c)));
    EXPECT_EQ(EstChiffre(c.c), c.chiffre);
  }
  // Blank: nothing left once spaces and control characters are trimmed. The
  // bytes from 0x80 up (a no-break space, the euro sign) are text.
  const struct {
    // Where char is signed, "\xA0" is negative, and a plain comparison with the space would
    // wrongly trim it.
    std::string t;
    bool blanc;
  } textes[] = {{"", true},   {" ", true},      {"  \t\r\n", true}, {std::string(1, '\x01'), true},
                {"a", false}, {"  a  ", false}, {"\xA0", false},    {" \x80 ", false},
                {"0", false}};
  for (const auto& c : textes) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(Blanc(c.t), c.blanc);
  }
}

TEST(Texte, ProperNames) {
  // In these cases a part of one or two letters followed by a separator stays as typed, as "DE LA"
  // does, while a last part is capitalised: "le" alone gives "Le". Outer spaces are trimmed and
  // inner double ones kept.
  const struct {
    std::string t, r;
  } cas[] = {
      {"", ""},
      {"   ", ""},
      {"mAISON", "Maison"},
      {"le", "Le"},
      {"  ile-de-france  ", "Ile-de-France"},
      {"le clos DES lilas", "le Clos Des Lilas"},
      {"DE LA TOUR", "DE LA Tour"},
      {"l'olivier", "l'Olivier"},
      {"st.jean", "st.Jean"},
      {"dupont & fils", "Dupont & Fils"},
      {"du  moulin", "du  Moulin"},
      {"-abc-", "-Abc-"},
      // Case changes touch A-Z only: accented letters stay as typed.
      {CP("élise"), CP("élise")},
      {CP("ÉLISE"), CP("Élise")},
      {CP("château d'ÉTÉ"), CP("Château d'ÉtÉ")},
  };
  for (const auto& c : cas) EXPECT_EQ(FormaterNomPropre(c.t), c.r) << c.t;
  // The apostrophe at index 3 comes before the hyphen at index 5.
  EXPECT_EQ(PremierSeparateur("abc'd-e"), 3u);
  EXPECT_EQ(PremierSeparateur("abc"), std::string::npos);
}

TEST(Texte, CivilityFromTextIgnoresCaseOfLettersOnly) {
  EXPECT_EQ(CiviliteDepuisTexte("mme et m."), 3);
  EXPECT_EQ(CiviliteDepuisTexte("MME ET M."), 3);
  EXPECT_EQ(CiviliteDepuisTexte("mMe"), 1);
  EXPECT_EQ(CiviliteDepuisTexte("m."), 2);
  EXPECT_EQ(CiviliteDepuisTexte("Mlle"), 0);
  EXPECT_EQ(CiviliteDepuisTexte(""), 0);
  // The point belongs to the text: "M" without it is not recognised.
  EXPECT_EQ(CiviliteDepuisTexte("M"), 0);
  // Ties the table of texts to the codes. It starts at 1 because 0 is the answer for an unknown
  // text.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(CiviliteDepuisTexte(std::string(TextesCivilite[i])), i);
}

TEST(Texte, DateAsSixDigits) {
  // The century is lost, so these texts do not sort by date across 2000: "990101" comes after
  // "001231".
  EXPECT_EQ(DateVersAAMMJJ(EncoderDate(2009, 3, 7)), "090307");
  EXPECT_EQ(DateVersAAMMJJ(EncoderDate(2000, 12, 31)), "001231");
  EXPECT_EQ(DateVersAAMMJJ(EncoderDate(1999, 1, 1)), "990101");
}

TEST(Texte, NumbersAndCodesSortByLengthThenBytes) {
  // The shorter text comes first, whatever its characters; byte order alone would put "10" before
  // "9".
  EXPECT_LT(ComparerNumeros("9", "10"), 0);
  EXPECT_GT(ComparerNumeros("100", "99"), 0);
  EXPECT_EQ(ComparerNumeros("123", "123"), 0);
  // At equal length the result is the difference of the differing bytes, '5' - '3' = 2, so callers
  // should test its sign and not expect 1 or -1.
  EXPECT_EQ(ComparerNumeros("125", "123"), 2);
  EXPECT_EQ(ComparerNumeros("121", "123"), -2);
  EXPECT_LT(ComparerNumeros("B", "AA"), 0);
  EXPECT_EQ(ComparerNumeros("", ""), 0);
  // High bytes compare as unsigned, as the stored texts' bytes.
  EXPECT_GT(ComparerNumeros("\xE9", "e"), 0);
}

TEST(Texte, NextAlphabeticCode) {
  // Z carries to the left: "AZZ" gives "BAA", and "ZZ" grows to "AAA". Four letters are the most:
  // "ZZZZ" starts again at "AAAA", and "ABCDE" counts as "ABCD", which gives "ABCE".
  const struct {
    const char* c;
    const char* s;
  } cas[] = {
      {"A", "B"},      {"AB", "AC"},     {"AZ", "BA"},      {"AZZ", "BAA"},   {"Z", "AA"}, {"ZZ", "AAA"},
      {"ZZZ", "AAAA"}, {"ZZZZ", "AAAA"}, {"ABCDE", "ABCE"}, {"ABZZ", "ACAA"}, {"", "A"},
  };
  for (const auto& c : cas) EXPECT_EQ(CodeAlphaSuivant(c.c), c.s) << c.c;
  // A series started at "A" keeps increasing in ComparerNumeros order up to
  // the four-letter wrap.
  std::string code = "A";
  // 707 steps from "A": 26 lead to "AA", 676 more to "AAA", and the last five to "AAF", so both
  // changes of length are crossed.
  for (int i = 0; i < 26 + 26 * 26 + 5; ++i) {
    const std::string suivant = CodeAlphaSuivant(code);
    ASSERT_LT(ComparerNumeros(code, suivant), 0) << code << " " << suivant;
    code = suivant;
  }
}

TEST(Texte, CopyLines) {
  std::vector<std::string> source{"a", "", "c"};
  // Longer than the source, so the copy has to shorten it as well as overwrite it.
  std::vector<std::string> cible{"x", "y", "z", "w"};
  CopierLignes(source, cible);
  EXPECT_EQ(cible, source);
  // Source and target are the same vector here; emptying the target before copying would lose the
  // lines.
  CopierLignes(cible, cible);
  EXPECT_EQ(cible, source);
}

}  // namespace
