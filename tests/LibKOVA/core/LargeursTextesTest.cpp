// A text's width from its characters' advances in 64ths of a pixel: a part
// of a pixel takes a whole one, so that a text measured is never drawn cut
// by the pixel its last character overruns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibKOVA/core/LargeursTextes.h"

namespace {

// 'a' 5 pixels and 1/64, 'i' 3 pixels and a half, 'W' 11 whole pixels,
// every other character 0.
TAvancesTexte Avances() {
  TAvancesTexte A;
  A.Avances[static_cast<unsigned char>('a')] = 5 * 64 + 1;
  A.Avances[static_cast<unsigned char>('i')] = 3 * 64 + 32;
  A.Avances[static_cast<unsigned char>('W')] = 11 * 64;
  return A;
}

}  // namespace

TEST(LargeursTextes, UnePartDePixelEnPrendUnEntier) {
  const TAvancesTexte A = Avances();
  struct TCas {
    const char* Texte;
    int Largeur;
  };
  for (const TCas& C : std::vector<TCas>{
           {"", 0}, {"W", 11}, {"WW", 22}, {"a", 6}, {"aa", 11}, {"i", 4}, {"ii", 7}, {"iia", 13}, {"Wi", 15}}) {
    SCOPED_TRACE(C.Texte);
    EXPECT_EQ(A.Largeur(C.Texte), C.Largeur);
  }
}
