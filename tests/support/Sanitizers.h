#pragma once

// True when the test program runs under AddressSanitizer (the sanitizer
// build, where every step costs several times its time in the main build):
// the random walks over generated establishments then take fewer steps, of
// the same kinds, so that each part of a test program keeps its margin.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVA_ESSAIS_SANITIZERS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KOVA_ESSAIS_SANITIZERS)
#define KOVA_ESSAIS_SANITIZERS 1
#endif

#ifdef KOVA_ESSAIS_SANITIZERS
inline constexpr bool SousSanitizers = true;
#else
inline constexpr bool SousSanitizers = false;
#endif
