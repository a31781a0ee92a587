#include <gtest/gtest.h>

#include <string>

#include "LibKOVA/core/Tas.h"

namespace {

TEST(Tas, TheSettingsJoinTheUsersOwnOnceAndNeverOverrideAHugePageChoice) {
  const std::string reglages = tas::Reglages;
  struct TCas {
    const char* Actuel;
    std::string Attendu;
  } cas[] = {
      {nullptr, reglages},
      {"", reglages},
      {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:" + reglages},
      // Set already (by the user, or by this program before it ran itself
      // again): nothing to do.
      {"glibc.malloc.hugetlb=0", ""},
      {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1", ""},
      {reglages.c_str(), ""},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Actuel ? c.Actuel : "(absent)");
    char tampon[1024];
    EXPECT_EQ(tas::ValeurReglee(c.Actuel, tampon, sizeof tampon), c.Attendu);
  }
  // A value that does not fit: left as it is rather than cut.
  const std::string long_(2000, 'x');
  char tampon[1024];
  EXPECT_STREQ(tas::ValeurReglee(long_.c_str(), tampon, sizeof tampon), "");
}

}  // namespace
