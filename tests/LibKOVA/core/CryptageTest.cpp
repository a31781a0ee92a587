#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "LibKOVA/core/Cryptage.h"

namespace {

bool LignesDistinctes(const TTableSubstitution& T, std::string_view Alphabet) {
  for (int l = 0; l < 16; ++l) {
    std::set<char> vus;
    for (int c = 0; c < 16; ++c) {
      const char x = T[static_cast<std::size_t>(l * 16 + c)];
      if (Alphabet.find(x) == std::string_view::npos || !vus.insert(x).second) return false;
    }
  }
  return true;
}

std::string Chiffrer(std::string_view T) {
  std::string r;
  TCryptageChaine().Chiffrer(T, r);
  return r;
}

std::string Dechiffrer(std::string_view T) {
  std::string r = "non vide";
  TCryptageChaine().Dechiffrer(T, r);
  return r;
}

TEST(Codex, BuiltInTablesAndTheTransferTable) {
  TTableCodex& t = TableCodex();
  ASSERT_GE(t.Nombre(), 1);
  TCodex* transfert = CodexTransfert();
  ASSERT_NE(transfert, nullptr);
  EXPECT_EQ(t.ChercherParNom("TRANSFERT"), transfert);
  EXPECT_EQ(t.ChercherParNom("transfert" + std::string(40, ' ')), nullptr);
  EXPECT_EQ(t.ChercherParNom("inconnu"), nullptr);
  EXPECT_TRUE(LignesDistinctes(transfert->TableDirecte, AlphabetCle));
  for (int i = 0; i < t.Nombre(); ++i) {
    ASSERT_NE(t.CodexParPosition(i), nullptr);
    EXPECT_TRUE(LignesDistinctes(t.CodexParPosition(i)->TableDirecte, AlphabetCle)) << t.CodexParPosition(i)->Nom;
  }
  EXPECT_EQ(t.CodexParPosition(-1), nullptr);
  EXPECT_EQ(t.CodexParPosition(t.Nombre()), nullptr);
  EXPECT_EQ(&TableCodex(), &t);
  EXPECT_EQ(TCryptageChaine().Codex, transfert);
}

TEST(Codex, NamesAreUniqueWithoutRegardToCaseAndCutTo30) {
  TTableCodex t;
  TTableSubstitution a{}, b{};
  a.fill('A');
  TCodex* un = t.CreerCodex("Essai", a, b);
  ASSERT_NE(un, nullptr);
  EXPECT_EQ(t.CreerCodex("ESSAI", b, a), nullptr);
  EXPECT_EQ(t.Nombre(), 1);
  const std::string long40(40, 'x');
  TCodex* deux = t.CreerCodex(long40, b, b);
  ASSERT_NE(deux, nullptr);
  EXPECT_EQ(deux->Nom.size(), 30u);
  EXPECT_EQ(t.ChercherParNom(long40), deux);
  std::string long31(30, 'X');
  long31.push_back('y');
  EXPECT_EQ(t.CreerCodex(long31, a, a), nullptr);
  EXPECT_EQ(t.ChercherParNom("essai")->TableDirecte, a);
  EXPECT_EQ(t.CodexParPosition(1), deux);
}

TEST(Chiffrement, EveryByteValueRoundTrips) {
  std::string tous;
  for (int i = 0; i < 256; ++i) tous += static_cast<char>(i);
  // Each byte after each possible state: every (state, digit) pair of the
  // table is used.
  std::string paires;
  for (int i = 0; i < 256; ++i)
    for (int j = 0; j < 16; ++j) {
      paires += static_cast<char>(i);
      paires += static_cast<char>(j * 17);
    }
  for (const std::string& t : {tous, paires}) {
    const std::string c = Chiffrer(t);
    EXPECT_EQ(c.size(), 2 * t.size());
    for (char x : c) EXPECT_NE(AlphabetCle.find(x), std::string_view::npos);
    EXPECT_EQ(Dechiffrer(c), t);
  }
  EXPECT_EQ(Chiffrer(""), "");
  EXPECT_EQ(Dechiffrer(""), "");
}

TEST(Chiffrement, RandomTextsRoundTripWithEveryBuiltInTable) {
  std::mt19937 g(12345);
  for (int i = 0; i < TableCodex().Nombre(); ++i) {
    TCryptageChaine c(TableCodex().CodexParPosition(i));
    for (int n = 0; n < 200; ++n) {
      std::string t(g() % 60, '\0');
      for (char& x : t) x = static_cast<char>(g());
      std::string chiffre, clair;
      c.Chiffrer(t, chiffre);
      c.Dechiffrer(chiffre, clair);
      ASSERT_EQ(clair, t);
      // Lower case is read as well: the pairs are put in upper case first.
      std::string minuscules = chiffre;
      for (char& x : minuscules)
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
      c.Dechiffrer(minuscules, clair);
      ASSERT_EQ(clair, t);
    }
  }
}

TEST(Chiffrement, ChainingMakesTheSameByteReadDifferentlyByContext) {
  const std::string c = Chiffrer("\x11\x11\x22");
  // "11" then "11": state 0 then 1 for the first byte, state 1 for the
  // second, so the pairs can only match where the table says so.
  TCodex* t = CodexTransfert();
  EXPECT_EQ(c[0], t->TableDirecte[0 * 16 + 1]);
  EXPECT_EQ(c[1], t->TableDirecte[1 * 16 + 1]);
  EXPECT_EQ(c[2], t->TableDirecte[1 * 16 + 1]);
  EXPECT_EQ(c[4], t->TableDirecte[1 * 16 + 2]);
  EXPECT_EQ(c[5], t->TableDirecte[2 * 16 + 2]);
}

TEST(Chiffrement, OddLengthAndForeignCharacters) {
  const std::string c = Chiffrer("Mot de passe");
  EXPECT_EQ(Dechiffrer(c + "Q"), "Mot de passe");  // a last single character is ignored
  EXPECT_EQ(Dechiffrer(c.substr(0, 5)), "Mo");
  // A character that no row holds, anywhere, empties the whole result.
  for (std::size_t i = 0; i < c.size(); ++i) {
    std::string abime = c;
    abime[i] = '#';
    EXPECT_EQ(Dechiffrer(abime), "") << i;
  }
  // A character of the alphabet that the row reached does not hold.
  const TTableSubstitution& t = CodexTransfert()->TableDirecte;
  const std::string_view ligne0(t.data(), 16);
  char absent = 0;
  for (char x : AlphabetCle)
    if (ligne0.find(x) == std::string_view::npos) {
      absent = x;
      break;
    }
  ASSERT_NE(absent, 0);
  EXPECT_EQ(Dechiffrer(std::string(1, absent) + c), "");
}

TEST(Chiffrement, DigitLevelOperationsAndSealChain) {
  TObjetCryptage o;
  const TTableSubstitution& t = CodexTransfert()->TableDirecte;
  int etat = 0;
  std::string r;
  o.ChiffrerChiffres("0F3a", t, r, etat);
  EXPECT_EQ(etat, 10);
  EXPECT_EQ(r, std::string({t[0], t[15], t[15 * 16 + 3], t[3 * 16 + 10]}));
  int retour = 0;
  std::string clair;
  o.DechiffrerChiffres(r, t, clair, retour);
  EXPECT_EQ(clair, "0F3A");
  EXPECT_EQ(retour, 10);
  // Not a digit: "?" and the state stays.
  etat = 7;
  EXPECT_EQ(o.ChiffrerChiffre('G', t, etat), '?');
  EXPECT_EQ(etat, 7);
  EXPECT_EQ(o.DechiffrerChiffre('#', t, etat), '?');
  EXPECT_EQ(etat, 7);

  // The seal's cipher continues one chain over successive calls.
  TObjetCryptage50 sceau;
  GenererTableSubstitution(sceau.Table);
  std::string entier, debut, fin;
  int e1 = 0, e2 = 0;
  sceau.ChiffrerChiffres("0123456789ABCDEF0F", e1, entier);
  sceau.ChiffrerChiffres("0123456789", e2, debut);
  sceau.ChiffrerChiffres("ABCDEF0F", e2, fin);
  EXPECT_EQ(debut + fin, entier);
  EXPECT_EQ(e1, 15);
  EXPECT_EQ(e2, 15);
  // A state from outside the table's rows is taken as row 0.
  int hors = 99;
  std::string a, b;
  sceau.ChiffrerChiffres("5", hors, a);
  int zero = 0;
  sceau.ChiffrerChiffres("5", zero, b);
  EXPECT_EQ(a, b);
}

TEST(Chiffrement, HexadecimalAndBinaryDigits) {
  const char* hexa = "0123456789ABCDEF";
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ChiffreHexaVersEntier(std::string(1, hexa[i])), i);
  EXPECT_EQ(ChiffreHexaVersEntier("f"), 15);
  EXPECT_EQ(ChiffreHexaVersEntier("G"), -1);
  EXPECT_EQ(ChiffreHexaVersEntier(""), -1);
  EXPECT_EQ(ChiffreHexaVersEntier(std::string(1, '\0')), -1);
  EXPECT_EQ(BinaireVersEntier("1010"), 10);
  EXPECT_EQ(BinaireVersEntier("0001"), 1);
  EXPECT_EQ(BinaireVersEntier(""), 0);
  EXPECT_EQ(BinaireVersEntier("1" + std::string(30, '0')), 1 << 30);
  EXPECT_EQ(BinaireVersEntier("1" + std::string(31, '0')), 0);  // bit 31 and above do not count
}

TEST(Chiffrement, KeyBlockShapeAndVariety) {
  TTableSubstitution a, b;
  a.fill('\x7f');
  GenererTableSubstitution(a);
  GenererTableSubstitution(b);
  EXPECT_TRUE(LignesDistinctes(a, AlphabetCle));
  EXPECT_TRUE(LignesDistinctes(b, AlphabetCle));
  EXPECT_NE(a, b);
  // Over many blocks every character of the alphabet turns up in every
  // column: the draw is not skewed toward a part of the alphabet.
  std::set<char> colonne0, colonne15;
  for (int n = 0; n < 40; ++n) {
    GenererTableSubstitution(a);
    for (int l = 0; l < 16; ++l) {
      colonne0.insert(a[static_cast<std::size_t>(l * 16)]);
      colonne15.insert(a[static_cast<std::size_t>(l * 16 + 15)]);
    }
  }
  EXPECT_EQ(colonne0.size(), 35u);
  EXPECT_EQ(colonne15.size(), 35u);
  // A block deciphers what it enciphers, as the seal relies on.
  TObjetCryptage o(nullptr);
  int e = 0, f = 0;
  std::string c, d;
  o.ChiffrerChiffres("FEDCBA98765432100123456789ABCDEF", a, c, e);
  o.DechiffrerChiffres(c, a, d, f);
  EXPECT_EQ(d, "FEDCBA98765432100123456789ABCDEF");
}

TEST(Chiffrement, RowMembership) {
  EXPECT_TRUE(LigneContient('B', "ABC"));
  EXPECT_FALSE(LigneContient('D', "ABC"));
  EXPECT_FALSE(LigneContient('Q', "0123456789ABCDEFQ"));  // a row is 16 characters
  EXPECT_FALSE(LigneContient('A', ""));
}

}  // namespace
