#include "LibKOVA/core/Dates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace std::chrono;

bool EstBissextile(int A) { return (A % 4 == 0 && A % 100 != 0) || A % 400 == 0; }

int JoursDansMois(int A, int M) {
  static const int n[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (M < 1 || M > 12) return 0;
  return (M == 2 && EstBissextile(A)) ? 29 : n[M - 1];
}

bool DateValide(int A, int M, int J) {
  return A >= 1 && A <= 9999 && M >= 1 && M <= 12 && J >= 1 && J <= JoursDansMois(A, M);
}

TJour DepuisCivil(year_month_day D) {
  return static_cast<TJour>(sys_days(D).time_since_epoch().count()) - JourZeroCivil;
}

// In 64 bits: a day number from a damaged file may lie anywhere in the int32
// range, and J + JourZeroCivil must not overflow on the way.
namespace {
sys_days JourCivil(TJour J) { return sys_days(days(static_cast<int64_t>(J) + JourZeroCivil)); }

// The proleptic Gregorian date of a day number, computed in 64 bits so that
// every int32 gives its own date: a day far outside the years 1 to 9999
// decodes to a year outside them (an invalid date, DateValide says so),
// never to a plausible wrong one.
struct TCivil {
  int64_t Annee;
  int Mois;
  int Jour;
};
TCivil Civil(TJour N) {
  const int64_t z = static_cast<int64_t>(N) + JourZeroCivil + 719468;  // days since 1 March of year 0
  const int64_t ere = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t jourEre = z - ere * 146097;
  const int64_t anEre = (jourEre - jourEre / 1460 + jourEre / 36524 - jourEre / 146096) / 365;
  const int64_t jourAn = jourEre - (365 * anEre + anEre / 4 - anEre / 100);
  const int64_t mp = (5 * jourAn + 2) / 153;
  const int mois = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {anEre + ere * 400 + (mois <= 2 ? 1 : 0), mois, static_cast<int>(jourAn - (153 * mp + 2) / 5 + 1)};
}
// The day number of 1 January of a year (of any year Civil gives).
int64_t PremierJanvier(int64_t Annee) {
  const int64_t y = Annee - 1;  // January counts in the year before, from March
  const int64_t ere = (y >= 0 ? y : y - 399) / 400;
  const int64_t anEre = y - ere * 400;
  const int64_t jourEre = anEre * 365 + anEre / 4 - anEre / 100 + 306;  // 1 January, from 1 March before
  return ere * 146097 + jourEre - 719468 - JourZeroCivil;
}
}  // namespace

year_month_day VersCivil(TJour J) { return year_month_day(JourCivil(J)); }

TJour EncoderDate(int A, int M, int J) {
  return DepuisCivil(year(A) / month(static_cast<unsigned>(M)) / day(static_cast<unsigned>(J)));
}

void DecoderDate(TJour N, int& A, int& M, int& J) {
  const TCivil c = Civil(N);
  A = static_cast<int>(c.Annee);
  M = c.Mois;
  J = c.Jour;
}

int AnneeDe(TJour N) { return static_cast<int>(Civil(N).Annee); }
int MoisDe(TJour N) { return Civil(N).Mois; }
int JourDe(TJour N) { return Civil(N).Jour; }

int JourDeLaSemaine(TJour N) { return static_cast<int>(weekday(JourCivil(N)).iso_encoding()); }

TJour PremierJourAnnee(int A) { return EncoderDate(A, 1, 1); }
TJour DernierJourAnnee(int A) { return EncoderDate(A, 12, 31); }
TJour PremierJourMois(int A, int M) { return EncoderDate(A, M, 1); }
TJour DernierJourMois(int A, int M) { return EncoderDate(A, M, JoursDansMois(A, M)); }
int JourDansAnnee(TJour N) { return static_cast<int>(N - PremierJanvier(Civil(N).Annee)) + 1; }

TJour JourDe(TDateHeure D) {
  // A time stamp read from a file may be anything: no number, or far beyond
  // any day; the conversion to an integer must stay defined.
  if (std::isnan(D)) return 0;
  const double j = std::trunc(D);
  if (j <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (j >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<TJour>(j);
}

TDateHeure EncoderHeure(int H, int Mi, int S, int Ms) {
  return (H * 3600000.0 + Mi * 60000.0 + S * 1000.0 + Ms) / 86400000.0;
}

void DecoderHeure(TDateHeure D, int& H, int& Mi, int& S, int& Ms) {
  double f = std::isfinite(D) ? std::fabs(D - std::trunc(D)) : 0.0;
  auto ms = static_cast<int64_t>(std::llround(f * 86400000.0));
  if (ms >= 86400000) ms = 86399999;
  H = static_cast<int>(ms / 3600000);
  Mi = static_cast<int>(ms / 60000 % 60);
  S = static_cast<int>(ms / 1000 % 60);
  Ms = static_cast<int>(ms % 1000);
}

namespace {
const std::string kMois[12] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                               "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
const std::string kMoisCourt[12] = {"janv.", "févr.", "mars",  "avr.", "mai",  "juin",
                                    "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
const std::string kJours[7] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
const std::string kJoursCourt[7] = {"lun.", "mar.", "mer.", "jeu.", "ven.", "sam.", "dim."};
const std::string kVide;
}  // namespace

const std::string& NomMois(int M) { return (M >= 1 && M <= 12) ? kMois[M - 1] : kVide; }
const std::string& NomMoisCourt(int M) { return (M >= 1 && M <= 12) ? kMoisCourt[M - 1] : kVide; }
const std::string& NomJour(int J) { return (J >= 1 && J <= 7) ? kJours[J - 1] : kVide; }
const std::string& NomJourCourt(int J) { return (J >= 1 && J <= 7) ? kJoursCourt[J - 1] : kVide; }

std::string DateCourte(TJour N) {
  int a, m, j;
  DecoderDate(N, a, m, j);
  // The usual days written digit by digit: a grid's refresh writes the
  // date of every row it shows.
  if (a >= 0 && a <= 9999 && m >= 0 && m <= 99 && j >= 0 && j <= 99) {
    const char t[10] = {char('0' + j / 10), char('0' + j % 10), '/', char('0' + m / 10), char('0' + m % 10), '/',
                        char('0' + a / 1000), char('0' + a / 100 % 10), char('0' + a / 10 % 10), char('0' + a % 10)};
    return std::string(t, sizeof t);
  }
  char b[40];  // room for any year the decoding can give
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", j, m, a);
  return b;
}

bool DecouperDateCourte(std::string_view T, int& Annee, int& Mois, int& Jour, int* Chiffres) {
  // Three runs of at most four digits joined by "/", nothing else: no sign,
  // no space, and no number long enough to overflow on the way.
  int champs[3] = {0, 0, 0};
  int longueurs[3] = {0, 0, 0};
  size_t i = 0;
  for (int k = 0; k < 3; ++k) {
    if (k > 0) {
      if (i >= T.size() || T[i] != '/') return false;
      ++i;
    }
    const size_t debut = i;
    while (i < T.size() && i - debut < 4 && T[i] >= '0' && T[i] <= '9') champs[k] = champs[k] * 10 + (T[i++] - '0');
    if (i == debut) return false;
    longueurs[k] = static_cast<int>(i - debut);
  }
  if (i != T.size()) return false;
  Jour = champs[0];
  Mois = champs[1];
  Annee = longueurs[2] == 2 ? 2000 + champs[2] : champs[2];
  if (Chiffres) std::copy(longueurs, longueurs + 3, Chiffres);
  return true;
}

bool LireDateCourte(const std::string& T, TJour& N) {
  int a = 0, m = 0, j = 0;
  if (!DecouperDateCourte(T, a, m, j) || !DateValide(a, m, j)) return false;
  N = EncoderDate(a, m, j);
  return true;
}

std::string HeureCourte(TDateHeure D) {
  int h, mi, s, ms;
  DecoderHeure(D, h, mi, s, ms);
  char b[8];
  std::snprintf(b, sizeof b, "%02d:%02d", h, mi);
  return b;
}
