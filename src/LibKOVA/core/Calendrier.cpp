/*
 * Computes French public holidays, ISO week counts, hour labels and a bounded period of nights.
 * Both movable holidays rest on Easter Monday, which EstJourFerie works out again for the year of
 * the day it is given. DureeVersHeures turns steps into minutes and leaves the text to
 * MinutesVersHeures. In the period, a new start or end pushes the other end along and notifies; a
 * new bound drags everything along silently.
 */
#include "LibKOVA/core/Calendrier.h"

TJour LundiDePaques(uint16_t Annee) {
  // Gregorian Easter (Knuth, The Art of Computer Programming, algorithm E of
  // section 1.3.2), in integers.
  const int32_t y = Annee;
  const int32_t g = (y % 19) + 1;
  const int32_t c = y / 100 + 1;
  const int32_t x = (3 * c) / 4 - 12;
  const int32_t z = (8 * c + 5) / 25 - 5;
  const int32_t d = (5 * y) / 4 - x - 10;
  // C++ keeps the sign of the dividend in %, and z - x falls below zero enough in far years, so
  // the next line brings e back to 0..29. For 2024: g = 11, x = 3, z = 1, d = 2517, e = 19, n =
  // 25.
  int32_t e = (11 * g + 20 + z - x) % 30;
  if (e < 0) e += 30;
  if ((e == 25 && g > 11) || e == 24) ++e;
  int32_t n = 44 - e;
  if (n < 21) n += 30;
  // Adds 1 to 7 days, so a full moon on a Sunday gives the next Sunday. For 2024, (2517 + 25) % 7
  // = 1 and n = 31: Sunday 31 March, answer 1 April.
  n = n + 7 - ((d + n) % 7);
  const TJour dimanche = n > 31 ? EncoderDate(y, 4, n - 31) : EncoderDate(y, 3, n);
  return dimanche + 1;
}

TJour Ascension(uint16_t Annee) { return LundiDePaques(Annee) + 38; }

bool EstJourFerie(TJour Jour) {
  int a, m, j;
  DecoderDate(Jour, a, m, j);
  switch (m * 100 + j) {
    case 101:
    case 501:
    case 508:
    case 714:
    case 815:
    case 1101:
    case 1111:
    case 1225: return true;
    default: break;
  }
  // Must come before the cast: year 67560 would wrap to 2024 in 16 bits.
  if (a < 1 || a > 9999) return false;
  const TJour lundi = LundiDePaques(static_cast<uint16_t>(a));
  return Jour == lundi || Jour == lundi + 38;
}

int SemainesDansAnnee(int Annee) {
  const int j = JourDeLaSemaine(PremierJourAnnee(Annee));
  return (j == 4 || (j == 3 && EstBissextile(Annee))) ? 53 : 52;
}

namespace {
std::string DeuxChiffres(int64_t V) {
  std::string s = std::to_string(V);
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  return s;
}
}  // namespace

std::string LibelleDemiHeure(int32_t DemiHeures) {
  return std::to_string(DemiHeures / 2) + "h" + (DemiHeures % 2 != 0 ? "30" : "00");
}

std::string LibelleHeure(int32_t Heure) { return std::to_string(Heure) + "h00"; }

std::string MinutesVersHeures(int32_t Minutes) {
  // In 64 bits, because the opposite of INT32_MIN does not fit an int32.
  int64_t m = Minutes;
  const bool negatif = m < 0;
  if (negatif) m = -m;
  return (negatif ? "-" : "") + DeuxChiffres(m / 60) + "h" + DeuxChiffres(m % 60);
}

std::string DureeVersHeures(int32_t Nombre, uint8_t Genre) {
  const int64_t pas = Genre < 4 ? PasHoraires[Genre] : 0;
  // Widened before multiplying, so the product cannot overflow: 7 steps of kind 2 give 105
  // minutes, "01h45".
  const int64_t minutes = static_cast<int64_t>(Nombre) * pas;
  // Beyond the int32 range the count is held at its limit.
  const int32_t borne =
      minutes > INT32_MAX ? INT32_MAX : (minutes < INT32_MIN ? INT32_MIN : static_cast<int32_t>(minutes));
  return MinutesVersHeures(borne);
}

void TSynchroPeriode::SetDebut(TJour D) {
  if (D == Debut) return;
  if (Minimum <= D && D < Maximum) {
    Debut = D;
    if (Fin < D) Fin = D;
  }
  // Called once both ends are settled. A handler that sends Debut back through SetDebut stops at
  // the first test, so it does not loop.
  if (SurChangement) SurChangement(this);
}

void TSynchroPeriode::SetFin(TJour F) {
  if (F == Fin) return;
  if (Minimum < F && F <= Maximum) {
    Fin = F;
    if (F < Debut) Debut = F;
  }
  if (SurChangement) SurChangement(this);
}

void TSynchroPeriode::SetMaximum(TJour M) {
  if (M == Maximum) return;
  // Every value above M comes down to M, which keeps the order of the four. While Minimum equals
  // Maximum, SetDebut and SetFin accept no day.
  if (Minimum > M) Minimum = M;
  if (Debut > M) Debut = M;
  if (Fin > M) Fin = M;
  Maximum = M;
}

void TSynchroPeriode::SetMinimum(TJour M) {
  if (M == Minimum) return;
  if (Maximum < M) Maximum = M;
  if (Debut < M) Debut = M;
  if (Fin < M) Fin = M;
  Minimum = M;
}
