/*
 * Gives the local date and time as a day plus a time of day, or the pinned instant while one is
 * set.
 */
#include "LibKOVA/core/Horloge.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace {
std::atomic<double> gFixe{0.0};
}

void FixerHorloge(TDateHeure Instant) { gFixe = Instant; }

TDateHeure Maintenant() {
  // Read once, so that a FixerHorloge(0) from another thread between test and return cannot make
  // this answer 0.
  const double f = gFixe;
  if (f != 0.0) return f;
  // Local time of day, as the front desk reads it.
  const auto t = std::chrono::system_clock::now();
  const std::time_t s = std::chrono::system_clock::to_time_t(t);
  std::tm l{};
  localtime_r(&s, &l);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
  const TJour j = EncoderDate(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday);
  return j + EncoderHeure(l.tm_hour, l.tm_min, l.tm_sec, static_cast<int>(ms));
}

TJour Aujourdhui() { return JourDe(Maintenant()); }
