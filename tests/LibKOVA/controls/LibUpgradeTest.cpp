/*
 * Checks how the four integers of a version file are read from a stream, and which program names
 * may be started, with a recording launcher in place of real processes.
 */
#include <string>
#include <vector>

#include "LibKOVA/controls/LibUpgrade.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"
#include "support/Support.h"

namespace {

class LibUpgrade : public TestKova {};

TEST_F(LibUpgrade, LectureDuFichierDeVersion) {
  // Four little-endian 32-bit integers and a spare byte: 16 bytes are enough and the 17th is
  // ignored. With 10, two integers are whole, so the read fails and the last two outputs keep
  // their -7.
  const unsigned char octets[] = {5, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 9};
  struct Cas {
    size_t Taille;
    bool Lu;
    int32_t Attendus[4];
  };
  for (const Cas& k : {Cas{17, true, {5, 1, 4, 2}}, Cas{16, true, {5, 1, 4, 2}}, Cas{10, false, {5, 1, -7, -7}},
                       Cas{0, false, {-7, -7, -7, -7}}}) {
    SCOPED_TRACE(k.Taille);
    TFluxMemoire f(octets, k.Taille);
    int32_t v[4] = {-7, -7, -7, -7};
    EXPECT_EQ(LireVersionMiseAJour(f, v[0], v[1], v[2], v[3]), k.Lu);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], k.Attendus[i]);
  }
}

TEST_F(LibUpgrade, UnProgrammeDuDossierDuProgrammeSeulement) {
  std::vector<std::pair<std::string, std::vector<std::string>>> lances;
  InstallerLanceurProgramme([&](const std::string& P, const std::vector<std::string>& A) {
    lances.emplace_back(P, A);
    return true;
  });
  EXPECT_TRUE(ExecuterProgramme("KOVAUpgrade", {"/tmp/x y/setup.exe"}));
  for (const char* refuse : {"", ".", "..", "../bin/sh", "/bin/sh"})
    EXPECT_FALSE(ExecuterProgramme(refuse, {})) << refuse;
  // The launcher captures lances by reference, so it is removed before that local goes.
  InstallerLanceurProgramme(nullptr);
  // The launcher accepts whatever reaches it, so a single entry shows the refused names were
  // stopped earlier.
  ASSERT_EQ(lances.size(), 1u);
  EXPECT_EQ(lances[0].first, DossierProgramme() + "KOVAUpgrade");
  EXPECT_EQ(lances[0].second, std::vector<std::string>{"/tmp/x y/setup.exe"});
  // Without the test's launcher, a program that is not there does not start.
  EXPECT_FALSE(ExecuterProgramme("KOVAUpgrade", {}));
}

}  // namespace
