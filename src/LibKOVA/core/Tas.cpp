#include "Tas.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace tas {

// Transparent huge pages for the heap and its large blocks; large blocks
// (up to 32 MB, the most the library allows) from the heap rather than
// mapped and unmapped each time; the heap grown 64 MB at a time.
const char* const Reglages =
    "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432:glibc.malloc.top_pad=67108864";

const char* ValeurReglee(const char* Actuel, char* Tampon, unsigned long Taille) {
  if (Actuel && std::strstr(Actuel, "glibc.malloc.hugetlb=")) return "";
  const int n = (Actuel && *Actuel) ? std::snprintf(Tampon, Taille, "%s:%s", Actuel, Reglages)
                                    : std::snprintf(Tampon, Taille, "%s", Reglages);
  return (n > 0 && static_cast<unsigned long>(n) < Taille) ? Tampon : "";
}

namespace {

// The process's own arguments, as the kernel keeps them.
std::vector<std::string> ArgumentsTas() {
  std::vector<std::string> args;
  const int f = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
  if (f < 0) return args;
  std::string octets;
  char morceau[4096];
  for (ssize_t n; (n = ::read(f, morceau, sizeof morceau)) > 0;) octets.append(morceau, static_cast<size_t>(n));
  ::close(f);
  for (size_t debut = 0; debut < octets.size();) {
    const size_t fin = octets.find('\0', debut);
    args.push_back(octets.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  return args;
}

}  // namespace

void ReglerTas() {
  char tampon[1024];
  const char* valeur = ValeurReglee(std::getenv("GLIBC_TUNABLES"), tampon, sizeof tampon);
  if (!*valeur) return;
  std::vector<std::string> args = ArgumentsTas();
  if (args.empty()) return;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The executable by its own path (not /proc/self/exe), so that the
  // process keeps its name.
  char programme[4096];
  const ssize_t n = ::readlink("/proc/self/exe", programme, sizeof programme - 1);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof programme - 1) return;
  programme[n] = '\0';
  if (::setenv("GLIBC_TUNABLES", valeur, 1) != 0) return;
  ::execv(programme, argv.data());
  // Not run again: the defaults stay, and so does the variable, which this
  // process's allocator no longer reads.
}

}  // namespace tas
