/*
 * Computes amounts in integers and exact fractions, then a little drawing geometry in doubles.
 * Results that must fit an int32 end in BornerMontant or BornerMontant128, which share one
 * process-wide counter that only grows; clamps made by other threads, and by the geometry, count
 * in it too. The VAT functions return unrounded fractions, and MontantTVA is built on MontantHT so
 * that the two parts add up exactly to the amount.
 */
#include "LibKOVA/core/Calcul.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace {
std::atomic<uint64_t> MontantsBornes{0};
}  // namespace

uint64_t NombreMontantsBornes() { return MontantsBornes.load(std::memory_order_relaxed); }

int32_t BornerMontant(int64_t Montant) {
  // 3000000000 comes out as 2147483647 and is counted; a value exactly at a limit passes
  // uncounted.
  if (Montant >= std::numeric_limits<int32_t>::min() && Montant <= std::numeric_limits<int32_t>::max())
    return static_cast<int32_t>(Montant);
  MontantsBornes.fetch_add(1, std::memory_order_relaxed);
  return Montant > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

int32_t BornerMontant128(__int128 Montant) {
  if (Montant >= std::numeric_limits<int32_t>::min() && Montant <= std::numeric_limits<int32_t>::max())
    return static_cast<int32_t>(Montant);
  MontantsBornes.fetch_add(1, std::memory_order_relaxed);
  return Montant > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

int32_t DiviserArrondi128(__int128 N, __int128 D) {
  if (D < 0) {
    N = -N;
    D = -D;
  }
  __int128 q = N / D;
  const __int128 r = N % D;  // same sign as N
  // Compare 2|r| with D without overflow: |r| < D.
  const __int128 ar = r < 0 ? -r : r;
  const __int128 reste = D - ar;
  // 7/2 has q 3, ar 1 and reste 1: a tie with q odd, so 4, while 5/2 stays at 2. The step takes
  // its sign from N because q may be 0: -3/4 gives -1.
  if (ar > reste || (ar == reste && (q % 2 != 0))) q += (N < 0) ? -1 : 1;
  return BornerMontant128(q);
}

int Signe(int64_t V) { return V < 0 ? -1 : (V > 0 ? 1 : 0); }

TFraction MontantHT(int32_t Montant, int32_t Taux) {
  const int64_t diviseur = 10000 + static_cast<int64_t>(Taux);
  if (diviseur <= 0) return TFraction(0);
  return TFraction(static_cast<int64_t>(Montant) * 10000, diviseur);
}

TFraction MontantTTC(int32_t Montant, int32_t Taux) {
  return TFraction(static_cast<int64_t>(Montant) * (10000 + static_cast<int64_t>(Taux)), 10000);
}

TFraction MontantTVA(int32_t Montant, int32_t Taux) {
  // For a rate of -100 % or less MontantHT is 0, so the whole amount comes out as VAT.
  const TFraction ht = MontantHT(Montant, Taux);
  // Montant - Num/Den; |Montant x Den| stays far inside int64.
  return TFraction(static_cast<int64_t>(Montant) * ht.Den - ht.Num, ht.Den);
}

int32_t CalculerProrata(int32_t Total, int32_t Part, int32_t Montant) {
  if (Total <= 0 || Part <= 0) return 0;
  return BornerMontant(DiviserArrondi(static_cast<int64_t>(Montant) * Part, Total));
}

void AjusterProportions(int32_t& Largeur, int32_t& Hauteur, int32_t LargeurMax, int32_t HauteurMax) {
  if (Hauteur <= 0) return;
  const int64_t l = Largeur, h = Hauteur;
  // The side that follows is computed on the exact ratio l / h, so that a
  // 2:1 picture brought to 260 wide is 130 high, not 129 by a float error.
  if (h < l) {
    // Only the width is held to the box: 1000 x 900 in 260 x 100 becomes 260 x 234.
    if (Largeur > LargeurMax) Largeur = LargeurMax;
    Hauteur = BornerMontant(DiviserTronque(static_cast<int64_t>(Largeur) * h, l));
  } else {
    if (Hauteur > HauteurMax) Hauteur = HauteurMax;
    Largeur = BornerMontant(DiviserTronque(l * Hauteur, h));
  }
}

void EquationDroite(TPointEntier P1, TPointEntier P2, double& Pente, double& Ordonnee) {
  if (P1.X == P2.X) return;
  Pente = (static_cast<double>(P1.Y) - P2.Y) / (static_cast<double>(P1.X) - P2.X);
  Ordonnee = P1.Y - P1.X * Pente;
}

void PointPolaire(TPointEntier Centre, uint32_t R, TPointEntier& Point, double Angle) {
  const double r = static_cast<double>(R);
  // The sum is truncated, not the offset: centre 10 and offset -2.5 give 7, not 8.
  Point.X = BornerMontant(static_cast<int64_t>(std::trunc(Centre.X + r * std::sin(Angle))));
  Point.Y = BornerMontant(static_cast<int64_t>(std::trunc(Centre.Y - r * std::cos(Angle))));
}
