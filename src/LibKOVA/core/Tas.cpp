#include "Tas.h"

#include <malloc.h>

namespace tas {

bool ReglerTas() {
  // Fixing the threshold also stops the library from moving it.
  const bool seuil = ::mallopt(M_MMAP_THRESHOLD, SeuilBlocsMappes) == 1;
  const bool marge = ::mallopt(M_TOP_PAD, MargeHautDuTas) == 1;
  return seuil && marge;
}

}  // namespace tas
