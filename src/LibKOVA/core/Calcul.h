#pragma once
#include <cstdint>

#include "LibKOVA/core/Arrondi.h"
#include "LibKOVA/core/TableInt.h"

// Small pure computations shared by the model and the drawing code: holding a
// record's own value at the int32 limits, the sign of a comparison, VAT on
// amounts, pro-rata shares, fitting a picture into a box, and two bits of
// plane geometry for hatching.
//
// A record's amount is int32 hundredths, as the file stores it; a sum over
// records (a balance, a position, a total, a result) is int64 and never held
// at these limits. VAT rates are int32 hundredths of a percent
// (2000 = 20 %, 550 = 5,5 %). The VAT conversions answer the exact quotient:
// every caller rounds it to a whole hundredth (TFraction::Arrondi, ties to
// even) or truncates it (TFraction::Tronque) as its own rule says. Nothing
// here goes through a binary float, so 1000 at 20 % is exactly 2500/3 without
// VAT and the rounding never depends on a representation error.

// A value that one record holds (an invoice's line or total, a count, a
// coordinate) held at the int32 limits instead of wrapping round; never a
// sum over records, which is int64 whole.
int32_t BornerMontant(int64_t Montant);
// The same for a 128-bit intermediate (an amount times a rate kept as an
// exact fraction). These two are the only places that hold a value at the
// int32 limits: code outside core calls them rather than clamping by hand.
int32_t BornerMontant128(__int128 Montant);
// How many values the two above have held at the limits since the program
// started: a computation whose figures must not be held (an invoice about
// to be issued) reads it before and after.
uint64_t NombreMontantsBornes();
// N / D rounded to the nearest integer, ties to the even one, held at the
// int32 limits; computed on 128 bits, so that an int64 amount times an int64
// numerator never wraps round. D must not be 0.
int32_t DiviserArrondi128(__int128 N, __int128 D);
// -1, 0 or 1 as V is negative, zero or positive: the answer of a comparison
// made from a difference or from a compare().
int Signe(int64_t V);

// Amount without VAT contained in an amount with VAT: Montant / (1 + Taux/10000).
// A rate of -100 % or less has no meaning; it answers 0.
TFraction MontantHT(int32_t Montant, int32_t Taux);
// Amount with VAT from an amount without it: (1 + Taux/10000) x Montant.
TFraction MontantTTC(int32_t Montant, int32_t Taux);
// VAT contained in an amount with VAT: Montant - MontantHT(Montant, Taux).
TFraction MontantTVA(int32_t Montant, int32_t Taux);

// The share of Montant that Part is of Total: Montant x Part / Total rounded
// to the nearest hundredth, ties to even, on the exact value; 0 when Total or
// Part is 0 or negative. A share beyond the int32 range is held at its limit.
int32_t CalculerProrata(int32_t Total, int32_t Part, int32_t Montant);

// Shrinks a picture size (Largeur x Hauteur) to a box, ratio kept, limiting
// the longer side only: a landscape size is limited in width, a portrait or
// square one in height; the other side follows, truncated. A height of 0 or
// less leaves the size as it is.
void AjusterProportions(int32_t& Largeur, int32_t& Hauteur, int32_t LargeurMax, int32_t HauteurMax);

// The line y = Pente x + Ordonnee through P1 and P2. When P1 and P2 share
// their X (a vertical line, no slope) Pente and Ordonnee are left untouched.
void EquationDroite(TPointEntier P1, TPointEntier P2, double& Pente, double& Ordonnee);

// The point at distance R from Centre in the direction Angle (radians; 0
// points up the screen, angles grow clockwise, Y grows downward), each
// coordinate truncated toward zero.
void PointPolaire(TPointEntier Centre, uint32_t R, TPointEntier& Point, double Angle);
