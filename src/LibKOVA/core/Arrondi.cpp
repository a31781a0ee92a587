#include "LibKOVA/core/Arrondi.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>

int64_t DiviserTronque(int64_t N, int64_t D) { return N / D; }

int64_t DiviserArrondi(int64_t N, int64_t D) {
  if (D < 0) {
    N = -N;
    D = -D;
  }
  int64_t q = N / D;
  int64_t r = N % D;  // same sign as N
  // Compare 2|r| with D without overflow: |r| < D.
  const int64_t ar = r < 0 ? -r : r;
  const int64_t reste = D - ar;  // > 0
  if (ar > reste || (ar == reste && (q % 2 != 0))) q += (N < 0) ? -1 : 1;
  return q;
}

int64_t ArrondirReel(long double V) {
  // Held at the int64 limits (and 0 for no number): converting a value out
  // of range would give any integer, often of the other sign.
  if (std::isnan(V)) return 0;
  if (V >= 0x1p63L) return std::numeric_limits<int64_t>::max();
  if (V < -0x1p63L) return std::numeric_limits<int64_t>::min();
  const int ancien = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const long double r = std::nearbyintl(V);
  std::fesetround(ancien);
  return static_cast<int64_t>(r);
}

TFraction::TFraction(int64_t N, int64_t D) : Num(N), Den(D) {
  if (Den < 0) {
    Num = -Num;
    Den = -Den;
  }
  const int64_t g = std::gcd(Num < 0 ? -Num : Num, Den);
  if (g > 1) {
    Num /= g;
    Den /= g;
  }
}

bool TFraction::operator==(const TFraction& B) const {
  return static_cast<__int128>(Num) * B.Den == static_cast<__int128>(B.Num) * Den;
}
bool TFraction::operator<(const TFraction& B) const {
  return static_cast<__int128>(Num) * B.Den < static_cast<__int128>(B.Num) * Den;
}

bool VersInt32(int64_t V, int32_t& R) {
  if (V < std::numeric_limits<int32_t>::min() || V > std::numeric_limits<int32_t>::max()) return false;
  R = static_cast<int32_t>(V);
  return true;
}
