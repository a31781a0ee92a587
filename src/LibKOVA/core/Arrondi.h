#pragma once
#include <cstdint>

// Exact rounding for money. Amounts are int32 hundredths; intermediate values
// are int64 and quotients are rounded on their exact rational value.

// N / D rounded to the nearest integer, ties to the even one. D must not be 0.
int64_t DiviserArrondi(int64_t N, int64_t D);
// N / D truncated toward zero.
int64_t DiviserTronque(int64_t N, int64_t D);
// A floating value rounded to the nearest integer, ties to even (for the few
// places that work on floats: chart values, typed percentages). Beyond the
// int64 range the result is held at its limit; no number gives 0.
int64_t ArrondirReel(long double V);

// An exact quotient, kept unrounded until its caller rounds or truncates it.
struct TFraction {
  int64_t Num = 0;
  int64_t Den = 1;  // always > 0

  TFraction() = default;
  TFraction(int64_t N) : Num(N), Den(1) {}  // NOLINT: an integer is a fraction
  TFraction(int64_t N, int64_t D);

  int64_t Arrondi() const { return DiviserArrondi(Num, Den); }
  int64_t Tronque() const { return DiviserTronque(Num, Den); }
  long double Reel() const { return static_cast<long double>(Num) / static_cast<long double>(Den); }
  bool operator==(const TFraction& B) const;
  bool operator<(const TFraction& B) const;
};

// True and the value when it fits an int32.
bool VersInt32(int64_t V, int32_t& R);
