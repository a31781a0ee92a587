#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "LibKOVA/core/Tas.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define KOVA_TAS_REMPLACE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define KOVA_TAS_REMPLACE 1
#endif
#endif

TEST(Tas, LargeBlocksComeFromTheHeapAndNothingGoesToTheEnvironment) {
#ifdef KOVA_TAS_REMPLACE
  GTEST_SKIP() << "the sanitizer's allocator replaces the C library's: its settings do not apply";
#else
  const char* avant = std::getenv("GLIBC_TUNABLES");
  const std::string tunables = avant ? avant : "(absent)";
  ASSERT_TRUE(tas::ReglerTas());
  // Still this process (no new program image), its environment as it was.
  const char* apres = std::getenv("GLIBC_TUNABLES");
  EXPECT_EQ(apres ? apres : "(absent)", tunables);

  // Through a pointer the compiler cannot see through, so that no
  // allocation is left out.
  void* (*volatile allouer)(size_t) = std::malloc;
  void (*volatile liberer)(void*) = std::free;
  // Blocks of 1 MB and 16 MB, above the library's default threshold, are
  // carved from the heap: no mapping is added for them.
  for (size_t taille : {size_t(1) << 20, size_t(16) << 20}) {
    SCOPED_TRACE(taille);
    const size_t mappes = ::mallinfo2().hblks;
    void* bloc = allouer(taille);
    ASSERT_NE(bloc, nullptr);
    std::memset(bloc, 1, taille);
    EXPECT_EQ(::mallinfo2().hblks, mappes);
    liberer(bloc);
  }
#endif
}

}  // namespace
