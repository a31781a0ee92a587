// The program's operator new and delete, counting the bytes of each block
// (as the allocator sized it) while a count is on. The benchmarks run on
// one thread.
#include "Memoire.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

bool Actif = false;
int64_t Tenu = 0;
int64_t Haut = 0;
int64_t Blocs = 0;

void* Allouer(size_t N) {
  void* p = std::malloc(N ? N : 1);
  if (!p) throw std::bad_alloc();
  if (Actif) {
    ++Blocs;
    Tenu += static_cast<int64_t>(malloc_usable_size(p));
    if (Tenu > Haut) Haut = Tenu;
  }
  return p;
}

void Liberer(void* P) noexcept {
  if (!P) return;
  if (Actif) Tenu -= static_cast<int64_t>(malloc_usable_size(P));
  std::free(P);
}

}  // namespace

void* operator new(size_t N) { return Allouer(N); }
void* operator new[](size_t N) { return Allouer(N); }
void operator delete(void* P) noexcept { Liberer(P); }
void operator delete[](void* P) noexcept { Liberer(P); }
void operator delete(void* P, size_t) noexcept { Liberer(P); }
void operator delete[](void* P, size_t) noexcept { Liberer(P); }

namespace memoire {

void Debut() {
  Tenu = 0;
  Haut = 0;
  Blocs = 0;
  Actif = true;
}

int64_t Pic() {
  Actif = false;
  return Haut;
}

int64_t Allocations() { return Blocs; }

int64_t PicResident() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char ligne[256];
  long long ko = 0;
  while (std::fgets(ligne, sizeof ligne, f))
    if (std::strncmp(ligne, "VmHWM:", 6) == 0) ko = std::atoll(ligne + 6);
  std::fclose(f);
  return ko * 1024;
}

}  // namespace memoire
