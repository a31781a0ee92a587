#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "LibKOVA/core/Calcul.h"

namespace {

TEST(Calcul, SumsAreHeldAtTheInt32LimitsAndSignsSeeTheWholeInt64) {
  constexpr int64_t max32 = std::numeric_limits<int32_t>::max(), min32 = std::numeric_limits<int32_t>::min();
  constexpr int64_t max64 = std::numeric_limits<int64_t>::max(), min64 = std::numeric_limits<int64_t>::min();
  const struct {
    int64_t v;
    int32_t borne;
    int signe;
  } cas[] = {
      {0, 0, 0},
      {1, 1, 1},
      {-1, -1, -1},
      {max32, INT32_MAX, 1},
      {max32 + 1, INT32_MAX, 1},
      {min32, INT32_MIN, -1},
      {min32 - 1, INT32_MIN, -1},
      // Beyond 32 bits: a cast would keep the low bits (0 here).
      {int64_t{1} << 32, INT32_MAX, 1},
      {-(int64_t{1} << 32), INT32_MIN, -1},
      {max64, INT32_MAX, 1},
      {min64, INT32_MIN, -1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(BornerMontant(c.v), c.borne);
    EXPECT_EQ(Signe(c.v), c.signe);
  }
}

TEST(Calcul, WideQuotientsRoundHalfToEvenAndAreHeldAtTheInt32Limits) {
  constexpr __int128 max64 = std::numeric_limits<int64_t>::max();
  const struct {
    __int128 n, d;
    int32_t q;
  } cas[] = {
      {7, 2, 4},      // 3.5 -> 4
      {5, 2, 2},      // 2.5 -> 2 (ties to even)
      {-5, 2, -2},    // -2.5 -> -2
      {-7, 2, -4},    // -3.5 -> -4
      {11, 4, 3},     // 2.75 -> 3
      {-9, 4, -2},    // -2.25 -> -2
      {5, -2, -2},    // a negative divisor turns the sign only
      {-7, -2, 4},
      // 15 % of 1999.99: 29999.85 hundredths, rounded to 30000.
      {__int128{199999} * 1500, 10000, 30000},
      // An int64 amount times an int64 numerator overflows 64 bits but not 128:
      // (max64 x max64) / (max64 x max64) is exactly 1.
      {max64 * max64, max64 * max64, 1},
      {max64 * 3, max64 * 2, 2},  // 1.5 -> 2
      {max64 * 5, max64 * 2, 2},  // 2.5 -> 2
      // Beyond 32 bits the quotient is held at the limits, never cut to its low bits.
      {max64 * max64, 3, INT32_MAX},
      {-(max64 * max64), 3, INT32_MIN},
      {__int128{1} << 32, 1, INT32_MAX},
      {__int128{INT32_MAX} * 2 + 1, 2, INT32_MAX},  // INT32_MAX + 0.5, tie to even: INT32_MAX + 1, held
      {__int128{INT32_MIN} * 2 - 1, 2, INT32_MIN},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(static_cast<long double>(c.n) / static_cast<long double>(c.d));
    EXPECT_EQ(DiviserArrondi128(c.n, c.d), c.q);
  }
  EXPECT_EQ(BornerMontant128(__int128{1} << 64), INT32_MAX);  // a cast would give 0
  EXPECT_EQ(BornerMontant128(-(__int128{1} << 64)), INT32_MIN);
  EXPECT_EQ(BornerMontant128(INT32_MIN), INT32_MIN);
  EXPECT_EQ(BornerMontant128(-12345), -12345);
}

TEST(TVA, ConversionsAreExactQuotientsRoundedByTheCaller) {
  // At 20 % the VAT in 1000 is 500/3 (166.66...), rounded to 167; without
  // VAT 2500/3, rounded to 833.
  EXPECT_EQ(MontantTVA(1000, 2000), TFraction(500, 3));
  EXPECT_EQ(MontantTVA(1000, 2000).Arrondi(), 167);
  EXPECT_EQ(MontantHT(1000, 2000), TFraction(2500, 3));
  EXPECT_EQ(MontantHT(1000, 2000).Arrondi(), 833);
  EXPECT_EQ(MontantTVA(1001, 2000).Arrondi(), 167);  // 166.83...
  EXPECT_EQ(MontantTTC(1000, 550), TFraction(1055));
  // HT + TVA is the amount exactly, whatever the rate.
  for (int32_t taux : {0, 210, 550, 1000, 2000, 8500, 10000})
    for (int32_t m : {1, 29, 1000, 99999, -12345, 2147483647}) {
      const TFraction ht = MontantHT(m, taux), tva = MontantTVA(m, taux);
      EXPECT_EQ(TFraction(ht.Num * tva.Den + tva.Num * ht.Den, ht.Den * tva.Den), TFraction(m)) << m << " " << taux;
    }
  EXPECT_EQ(MontantTVA(1234, 0), TFraction(0));
  EXPECT_EQ(MontantHT(1234, 0), TFraction(1234));
  // Half-hundredth ties are settled on the exact value, to even.
  EXPECT_EQ(MontantTVA(1050, 500), TFraction(50));
  EXPECT_EQ(MontantTTC(10, 500), TFraction(21, 2));
  EXPECT_EQ(MontantTTC(10, 500).Arrondi(), 10);
  EXPECT_EQ(MontantTTC(30, 500).Arrondi(), 32);  // 31.5 -> 32
  EXPECT_EQ(MontantTTC(29, 2000).Reel(), 34.8L);
  // A rate of -100 % has no amount without VAT.
  EXPECT_EQ(MontantHT(1000, -10000), TFraction(0));
}

TEST(TVA, ProRataRoundsHalfToEvenAndRefusesNonPositiveShares) {
  const struct {
    int32_t total, part, montant, r;
  } cas[] = {
      {3000, 1000, 3001, 1000},
      {3000, 1000, 1500, 500},
      {4, 1, 10, 2},
      {4, 3, 10, 8},
      {4, 1, 30, 8},
      {4, 1, 14, 4},
      {0, 5, 100, 0},
      {10, -1, 100, 0},
      {-10, 5, 100, 0},
      {10, 0, 100, 0},
      {7, 7, -1234, -1234},
      {4, 1, -10, -2},
      {1, 2147483647, 2147483647, 2147483647},  // held at the int32 limit
  };
  for (const auto& c : cas)
    EXPECT_EQ(CalculerProrata(c.total, c.part, c.montant), c.r) << c.total << " " << c.part << " " << c.montant;
}

TEST(Geometrie, PictureSizeFitsOnItsLongerSideOnly) {
  const struct {
    int32_t l, h, rl, rh;
  } cas[] = {
      {1000, 500, 260, 130}, {600, 800, 146, 195}, {500, 1000, 97, 195}, {100, 50, 100, 50}, {1000, 100, 260, 26},
      {100, 1000, 19, 195},  {300, 300, 195, 195}, {0, 0, 0, 0},         {50, -5, 50, -5},   {780, 585, 260, 195},
  };
  for (const auto& c : cas) {
    int32_t l = c.l, h = c.h;
    AjusterProportions(l, h, 260, 195);
    EXPECT_EQ(l, c.rl) << c.l << "x" << c.h;
    EXPECT_EQ(h, c.rh) << c.l << "x" << c.h;
  }
}

TEST(Geometrie, LineThroughTwoPoints) {
  double pente = 42, ordonnee = 43;
  EquationDroite({0, 0}, {10, 10}, pente, ordonnee);
  EXPECT_DOUBLE_EQ(pente, 1.0);
  EXPECT_DOUBLE_EQ(ordonnee, 0.0);
  EquationDroite({2, 5}, {6, -3}, pente, ordonnee);
  EXPECT_DOUBLE_EQ(pente, -2.0);
  EXPECT_DOUBLE_EQ(ordonnee, 9.0);
  pente = 42;
  ordonnee = 43;
  EquationDroite({5, 0}, {5, 9}, pente, ordonnee);
  EXPECT_EQ(pente, 42);
  EXPECT_EQ(ordonnee, 43);
}

TEST(Geometrie, PolarPointZeroIsUpAndAnglesGrowClockwise) {
  const double pi = 3.14159265358979323846;
  const struct {
    double a;
    int32_t x, y;
  } cas[] = {
      {0, 100, 0},
      {pi / 2, 200, 100},
      {pi, 100, 200},
      {3 * pi / 2, 0, 100},
      // The hatching's 315 degrees with R = 1000: up and to the left,
      // truncated toward zero.
      {5.497787143782138, -607, -607},
  };
  for (const auto& c : cas) {
    TPointEntier p{-1, -1};
    PointPolaire({100, 100}, c.a == 5.497787143782138 ? 1000 : 100, p, c.a);
    EXPECT_EQ(p.X, c.x) << c.a;
    EXPECT_EQ(p.Y, c.y) << c.a;
  }
}

}  // namespace
