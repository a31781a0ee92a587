#pragma once
// Helpers of the tests of the bookkeeping reference tables: a new base with
// its default content, and the stream form of a table written, read back and
// written again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LibKOVA/core/Flux.h"
#include "model/KOVABase.h"
#include "support/Support.h"

// A base with the default content of a new file (made under the pinned clock).
inline std::unique_ptr<TKOVABase> NouvelleBase() {
  auto b = std::make_unique<TKOVABase>();
  b->PreparerNouveauFichier();
  return b;
}

// The stream form of a table; its length must be what TailleFlux announces.
template <class T>
std::string FluxDe(T& Table) {
  TFluxMemoire f;
  EXPECT_TRUE(Table.EcrireFlux(f));
  EXPECT_EQ(static_cast<int64_t>(f.Taille()), Table.TailleFlux());
  return f.Texte();
}

// Reads a stream form into a table; the whole stream must be consumed.
template <class T>
bool LireDans(T& Table, const std::string& Octets) {
  TFluxMemoire f(Octets.data(), Octets.size());
  int32_t n = 0;
  const bool ok = Table.LireFlux(f, n);
  if (ok) {
    EXPECT_EQ(f.Restant(), 0);
  }
  return ok;
}

// Writes a table of a base, reads it into the same table of a second base
// (of the current version) and writes that again: the bytes must not move.
template <class T>
void AllerRetour(std::unique_ptr<T> TKOVABase::*Champ, TKOVABase& Source) {
  const std::string premier = FluxDe(*(Source.*Champ));
  TKOVABase cible;
  cible.Version = VersionFichierCourante;
  ASSERT_TRUE(LireDans(*(cible.*Champ), premier));
  EXPECT_EQ(FluxDe(*(cible.*Champ)), premier);
}

// The message of the EOperationInvalide that an action raises ("" when none).
template <class F>
std::string MessageErreur(F Action) {
  try {
    Action();
  } catch (const EOperationInvalide& e) {
    return e.what();
  }
  return {};
}
