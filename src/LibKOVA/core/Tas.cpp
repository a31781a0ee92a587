#include "Tas.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace tas {

namespace {

// The end of the heap already given the advice (0: not set up).
std::atomic<uintptr_t> FinConseillee{0};

uintptr_t HautDuTas() {
  void* haut = ::sbrk(0);
  return haut == reinterpret_cast<void*>(-1) ? 0 : reinterpret_cast<uintptr_t>(haut);
}

}  // namespace

bool ReglerTas() {
  // Fixing the threshold also stops the library from moving it.
  const bool seuil = ::mallopt(M_MMAP_THRESHOLD, SeuilBlocsMappes) == 1;
  const bool marge = ::mallopt(M_TOP_PAD, MargeHautDuTas) == 1;
  const long page = ::sysconf(_SC_PAGESIZE);
  if (const uintptr_t haut = HautDuTas(); haut && page > 0)
    FinConseillee.store(haut & ~(static_cast<uintptr_t>(page) - 1), std::memory_order_relaxed);
  return seuil && marge;
}

void ConseillerTas() {
  const uintptr_t debut = FinConseillee.load(std::memory_order_relaxed);
  if (!debut) return;
  const uintptr_t haut = HautDuTas();
  if (haut < debut + TailleBlocEnorme) return;
  // Twice the same advice does no harm: no lock between threads.
  ::madvise(reinterpret_cast<void*>(debut), haut - debut, MADV_HUGEPAGE);
  FinConseillee.store(haut, std::memory_order_relaxed);
}

}  // namespace tas
