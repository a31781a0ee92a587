#pragma once
// What the benchmark programs share: a temporary folder for the program's
// files and a pinned clock, set once per program.
#include <cstdlib>
#include <string>

#include "LibKOVA/core/Horloge.h"

inline void PreparerBanc() {
  static const bool fait = [] {
    char modele[] = "/tmp/kova-bench-XXXXXX";
    const std::string r = ::mkdtemp(modele);
    ::setenv("KOVA_DOSSIER", r.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (r + "/config").c_str(), 1);
    FixerHorloge(EncoderDate(2026, 12, 12) + EncoderHeure(10, 0));
    return true;
  }();
  (void)fait;
}
