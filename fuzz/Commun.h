#pragma once
// What every fuzz target sets up once: a private folder as the program's
// folder, a pinned clock, silent message boxes and progress window. A failed
// check of a target ends the run with a trap, which libFuzzer reports.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"

namespace fuzz {

class TMessagesMuets : public TInterfaceMessages {
public:
  int Montrer(const std::string&, int, uint32_t, bool) override { return mrOK; }
  void ErreurStandard(const std::string&) override {}
};

inline void Preparer() {
  static const bool fait = [] {
    static TMessagesMuets messages;
    char modele[] = "/tmp/kova-fuzz-XXXXXX";
    if (const char* d = ::mkdtemp(modele)) {
      ::setenv("KOVA_DOSSIER", d, 1);
      ::setenv("XDG_CONFIG_HOME", (std::string(d) + "/config").c_str(), 1);
    }
    FixerHorloge(EncoderDate(2026, 12, 12) + EncoderHeure(10, 0));
    InstallerInterfaceMessages(&messages);
    return true;
  }();
  (void)fait;
}

inline void Verifier(bool Condition) {
  if (!Condition) __builtin_trap();
}

}  // namespace fuzz
