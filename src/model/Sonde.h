#pragma once
// Counts and walk starts found by a probe. The indexes of the movements and
// of the expenses sort on int32 fields compared in order; a probe is such a
// list of keys, held in int64 so that "the key after the largest one"
// exists. Its position in an index (found by halving) is the number of
// records whose keys are below it, so a count from key K1 to key K2 is
// position(K2) - position(K1), and a walk starts at the first record whose
// keys are equal to or above the probe's.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "LibKOVA/core/Article.h"

using TSonde = std::array<int64_t, 3>;
inline constexpr int64_t SondeMinimum = std::numeric_limits<int64_t>::min();

// Cles(record, index) gives a record's keys in that index as a TSonde.
template <class FCles>
int PositionSonde(const TTableArticle& Table, int NumeroIndex, const TSonde& Sonde, FCles Cles) {
  const auto& v = Table.Tri(NumeroIndex)->Articles;
  return static_cast<int>(
      std::partition_point(v.begin(), v.end(), [&](const TKOVAArticle* a) { return Cles(*a, NumeroIndex) < Sonde; }) -
      v.begin());
}

// Fonction(Contexte, record, Param) from the probe's position while the
// record's first NombreCles keys are the probe's; the next record is taken
// before each call (a call may move the record in the index); stops at the
// first True and answers the last answer (False when nothing was called).
template <class FCles>
bool ParcourirDepuisSonde(TTableArticle& Table, int NumeroIndex, const TSonde& Sonde, int NombreCles, FCles Cles,
                          void* Param, TFonctionParcours Fonction, void* Contexte) {
  auto garde = [&](const TKOVAArticle* a) {
    const TSonde c = Cles(*a, NumeroIndex);
    return std::equal(c.begin(), c.begin() + NombreCles, Sonde.begin());
  };
  TKOVAArticle* a = Table.Article(PositionSonde(Table, NumeroIndex, Sonde, Cles), NumeroIndex, false);
  bool resultat = false;
  while (a && garde(a)) {
    TKOVAArticle* suivant = a->Suivant(NumeroIndex);
    resultat = Fonction(Contexte, a, Param);
    if (resultat) break;
    a = suivant;
  }
  return resultat;
}
