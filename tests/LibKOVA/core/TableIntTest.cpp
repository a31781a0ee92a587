/*
 * Checks the integer table in its two modes, sorted by a comparator or left in order of addition,
 * against results worked out on plain vectors. Searches, removals and insertion positions are
 * compared with std::find and std::lower_bound, also after operations that disturb the order. The
 * stream form is written and read back through a memory stream, rewound before each read. The last
 * test covers a table of points and one of booleans.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/TableInt.h"

namespace {

std::vector<int32_t> Valeurs(const TTableInt& t) { return t.Valeurs; }

TEST(TableInt, SortedWithDuplicates) {
  TTableInt t(true, ComparerEntiers);
  for (int v : {5, 3, 5, 1}) EXPECT_TRUE(t.Ajouter(v));
  EXPECT_EQ(Valeurs(t), (std::vector<int32_t>{1, 3, 5, 5}));
  // One call takes out one of the two 5s, not both.
  EXPECT_TRUE(t.Supprimer(5));
  EXPECT_EQ(Valeurs(t), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_FALSE(t.Supprimer(4));
  // In {1, 3, 5} the value 4 belongs at index 2, before the 5; 9 gives 3, one past the last
  // element.
  EXPECT_EQ(t.PositionInsertion(4), 2);
  EXPECT_EQ(t.PositionInsertion(0), 0);
  EXPECT_EQ(t.PositionInsertion(9), 3);
}

TEST(TableInt, UnsortedKeepsTheOrderOfAdditionAndRefusesDuplicatesWhenAsked) {
  TTableInt t(false, nullptr);
  for (int v : {7, 2, 9}) EXPECT_TRUE(t.Ajouter(v));
  EXPECT_FALSE(t.Ajouter(2));
  EXPECT_EQ(Valeurs(t), (std::vector<int32_t>{7, 2, 9}));
  int p = 0;
  EXPECT_TRUE(t.Chercher(9, p));
  EXPECT_EQ(p, 2);
  // A failed search overwrites the 2 left by the previous one with -1.
  EXPECT_FALSE(t.Chercher(3, p));
  EXPECT_EQ(p, -1);

  // Membership follows values overwritten in place and resizing.
  t.FixerElement(0, 4);
  // The table went from {7, 2, 9} to {4, 2, 9}, so 7 can be added again; cutting it to two
  // elements then frees 9 in the same way.
  EXPECT_TRUE(t.Contient(4));
  EXPECT_FALSE(t.Contient(7));
  EXPECT_TRUE(t.Ajouter(7));
  t.FixerNombre(2);
  EXPECT_FALSE(t.Contient(9));
  EXPECT_TRUE(t.Ajouter(9));
}

TEST(TableInt, SearchFindsTheFirstOccurrenceWhateverBrokeTheOrder) {
  // A sorted table whose order was broken by the operations that do not
  // re-sort: the search still answers the first occurrence, as a walk would.
  auto Ecrite = [](std::vector<int32_t> v) {
    // The layout read by LireFlux: the count, then the values, with the position set back to the
    // count.
    TFluxMemoire f;
    f.EcrireInt32(static_cast<int32_t>(v.size()));
    for (int32_t x : v) f.EcrireInt32(x);
    f.SetPosition(0);
    return f;
  };
  const struct {
    const char* cas;
    std::function<void(TTableInt&)> faire;
  } cas[] = {
      {"resized", [](TTableInt& t) { t.FixerNombre(t.Nombre() + 2); }},
      {"overwritten", [](TTableInt& t) { t.FixerElement(0, 9); }},
      {"overwritten last", [](TTableInt& t) { t.FixerElement(t.Nombre() - 1, 1); }},
      {"read",
       [&](TTableInt& t) {
         auto f = Ecrite({8, 3, 5, 3, 0});
         t.LireFlux(f);
       }},
      {"read then added",
       [&](TTableInt& t) {
         auto f = Ecrite({8, 3});
         t.LireFlux(f);
         t.Ajouter(6);
       }},
  };
  // The cast gives the null comparator the same type as the function pointer; a braced list of two
  // types could not be deduced.
  for (TComparateurEntiers comparateur : {ComparerEntiers, static_cast<TComparateurEntiers>(nullptr)}) {
    for (bool doublons : {true, false}) {
      for (const auto& c : cas) {
        TTableInt t(doublons, comparateur);
        for (int v : {3, 5, 7, 7}) t.Ajouter(v);
        c.faire(t);
        // Taken after the operation, so the expected answers come from what the table really
        // holds.
        const std::vector<int32_t> avant = t.Valeurs;
        for (int32_t v = -1; v <= 10; ++v) {
          const auto it = std::find(avant.begin(), avant.end(), v);
          const int attendu = it == avant.end() ? -1 : static_cast<int>(it - avant.begin());
          // No table here holds more than six elements, so 99 cannot pass for an answer: p must
          // have been written.
          int p = 99;
          EXPECT_EQ(t.Chercher(v, p), attendu >= 0) << c.cas << " " << v;
          EXPECT_EQ(p, attendu) << c.cas << " " << v;
          EXPECT_EQ(t.Contient(v), attendu >= 0) << c.cas << " " << v;
        }
        // Removing takes out that first occurrence.
        for (int32_t v : std::vector<int32_t>(avant)) {
          // Rebuilt from the table at each turn, so a wrong removal shows at the very value that
          // caused it.
          std::vector<int32_t> attendu = t.Valeurs;
          attendu.erase(std::find(attendu.begin(), attendu.end(), v));
          ASSERT_TRUE(t.Supprimer(v)) << c.cas << " " << v;
          EXPECT_EQ(t.Valeurs, attendu) << c.cas << " " << v;
        }
      }
    }
  }
}

TEST(TableInt, SortedInsertionPositionIsTheFirstOfTheEquals) {
  // Sorted arrays with long runs of equal values: the position answered is
  // that of the first equal value, or where the value belongs.
  uint32_t graine = 99;
  // A fixed seed gives the same arrays at every run. Unsigned arithmetic wraps without undefined
  // behaviour, and the high bits are used because the low ones of such a generator repeat quickly.
  auto Hasard = [&](uint32_t n) {
    graine = graine * 1103515245u + 12345u;
    return (graine >> 16) % n;
  };
  for (int essai = 0; essai < 300; ++essai) {
    TTableInt t(true, ComparerEntiers);
    const int n = static_cast<int>(Hasard(200)) + 1;
    const uint32_t valeurs = 1 + Hasard(6);
    // Even values only, so that odd ones fall between two runs: with valeurs at 3 the table holds
    // 0, 2 and 4, and x goes from -1 to 6.
    for (int i = 0; i < n; ++i) t.Ajouter(static_cast<int32_t>(2 * Hasard(valeurs)));
    const std::vector<int32_t> v = t.Valeurs;
    // std::lower_bound means nothing on an unsorted array, hence the assertion first.
    ASSERT_TRUE(std::is_sorted(v.begin(), v.end()));
    for (int32_t x = -1; x <= static_cast<int32_t>(2 * valeurs); ++x) {
      const int attendu = static_cast<int>(std::lower_bound(v.begin(), v.end(), x) - v.begin());
      EXPECT_EQ(t.PositionInsertion(x), attendu) << "essai " << essai << " value " << x;
    }
  }
}

TEST(TableInt, StreamFormRoundTripsAndGuardsItsCount) {
  TTableInt vide;
  TFluxMemoire f;
  vide.EcrireFlux(f);
  EXPECT_EQ(f.Texte(), std::string(4, '\0'));
  TTableInt lu;
  // An element already there shows that reading replaces the content instead of adding to it.
  lu.Ajouter(3);
  f.SetPosition(0);
  EXPECT_TRUE(lu.LireFlux(f));
  EXPECT_EQ(lu.Nombre(), 0);

  TTableInt t;
  for (int v : {-1, 0, 123456}) t.Ajouter(v);
  TFluxMemoire g;
  t.EcrireFlux(g);
  EXPECT_EQ(g.Taille(), t.TailleFlux());
  g.SetPosition(0);
  TTableInt u;
  u.LireFlux(g);
  EXPECT_EQ(u.Valeurs, t.Valeurs);

  // A count larger than the stream holds is a read error, not an allocation.
  TFluxMemoire h;
  h.EcrireInt32(0x7FFFFFFF);
  h.SetPosition(0);
  EXPECT_THROW(u.LireFlux(h), EErreurLecture);
}

TEST(TablePoint, PositionsAndOutOfRange) {
  TTablePoint t;
  t.Ajouter(1, 2);
  t.Ajouter(3, 4);
  t.Ajouter(1, 2);
  EXPECT_EQ(t.Position(1, 2), 0);
  EXPECT_TRUE(t.Contient(3, 4));
  EXPECT_FALSE(t.Contient(4, 3));
  // Three points fill indexes 0 to 2; index 3 answers the point (-1, -1) instead of failing.
  EXPECT_EQ(t.Element(3), (TPointEntier{-1, -1}));
  TTableBool b;
  b.FixerNombre(3);
  // The cast picks the const Element for reading; the other one can be assigned through.
  EXPECT_FALSE(static_cast<const TTableBool&>(b).Element(2));
  b.Element(2) = 1;
  EXPECT_TRUE(static_cast<const TTableBool&>(b).Element(2));
}

}  // namespace
