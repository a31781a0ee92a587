/*
 * Turns numbers and fixed-width strings into little-endian bytes and back, over memory, a stdio
 * file or a descriptor read in pieces. Typed reads first take bytes from the window between Pret
 * and FinPret and call the virtual Lire when it holds too few; typed writes all end in Ecrire. The
 * memory view and the piecewise reader keep such a window and derive their position from Pret, so
 * whatever moves one must keep the other right. The owned buffer and the stdio file leave it null,
 * which sends each read through Lire. Failures surface as exceptions, except in LireFichier.
 */
#include "LibKOVA/core/Flux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

void TFlux::Sauter(int64_t N) {
  // Landing exactly on the end is allowed.
  if (N < 0 || N > Restant()) throw EErreurLecture();
  SetPosition(Position() + N);
}

void TFlux::VerifierNombre(int64_t Nombre, int64_t TailleEnregistrement) const {
  if (Nombre < 0) throw EErreurLecture();
  // Dividing avoids the overflow that Nombre * TailleEnregistrement could cause. With 10 bytes
  // left and records of 4, 2 passes and 3 is refused. A record size of 0 leaves only the sign
  // check.
  if (TailleEnregistrement > 0 && Nombre > Restant() / TailleEnregistrement) throw EErreurLecture();
}

uint8_t TFlux::LireOctetFlux() {
  uint8_t b;
  Lire(&b, 1);
  return b;
}

namespace {
// Shifting an unsigned value gives the same bytes on any host: the int16_t -2 is written FE FF.
template <typename T>
void EcrireLE(TFlux& F, T V) {
  uint8_t b[sizeof(T)];
  auto v = static_cast<std::make_unsigned_t<T>>(V);
  for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
  F.Ecrire(b, sizeof(T));
}
}  // namespace

float TFlux::LireSingle() {
  uint32_t u = LireMot<uint32_t>();
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
double TFlux::LireDouble() {
  uint64_t u = LireMot<uint64_t>();
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}

// The mantissa carries its leading 1 explicitly, hence the extra 63 in the scaling. For 1.0 the
// exponent is 16383 and the mantissa 2^63, so the result is 2^63 * 2^-63 = 1.
double TFlux::LireExtended() {
  uint8_t b[10];
  Lire(b, 10);
  uint64_t mantisse = 0;
  for (int i = 0; i < 8; ++i) mantisse |= static_cast<uint64_t>(b[i]) << (8 * i);
  const int signe = (b[9] & 0x80) ? -1 : 1;
  const int exposant = ((b[9] & 0x7F) << 8) | b[8];
  if (exposant == 0 && mantisse == 0) return 0.0 * signe;
  if (exposant == 0x7FFF) return signe * HUGE_VAL;
  return signe * std::ldexp(static_cast<double>(mantisse), exposant - 16383 - 63);
}

std::string TFlux::LireChaine(int N) {
  // A width above 255 would overflow pile, so it goes through LireOctets. The single length byte
  // still limits the text to 255 bytes.
  if (N > 255) {
    uint8_t n = LireOctet();
    std::string s = LireOctets(static_cast<size_t>(N));
    if (n > N) n = static_cast<uint8_t>(N);
    s.resize(n);
    return s;
  }
  // The length byte and the N bytes read in place, or on the stack: the
  // text alone is allocated, and only when it is longer than a short string
  // holds.
  const size_t largeur = static_cast<size_t>(std::max(N, 0));
  uint8_t pile[256];
  const uint8_t* b = Prendre(largeur + 1);
  if (!b) {
    Lire(pile, largeur + 1);
    b = pile;
  }
  // The full width has been consumed whatever the length says, which keeps the next field aligned:
  // a string[5] of length 3 takes 6 bytes and gives 3.
  return std::string(reinterpret_cast<const char*>(b) + 1, std::min<size_t>(b[0], largeur));
}

std::string TFlux::LireOctets(size_t N) {
  // Compared unsigned: a size computed from a damaged count may be anything
  // up to SIZE_MAX, which a signed comparison would take for negative.
  const int64_t restant = Restant();
  if (restant < 0 || N > static_cast<uint64_t>(restant)) throw EErreurLecture();
  std::string s(N, '\0');
  if (N) Lire(s.data(), N);
  return s;
}

void TFlux::EcrireOctet(uint8_t V) { Ecrire(&V, 1); }
void TFlux::EcrireInt16(int16_t V) { EcrireLE(*this, V); }
void TFlux::EcrireWord(uint16_t V) { EcrireLE(*this, V); }
void TFlux::EcrireInt32(int32_t V) { EcrireLE(*this, V); }
void TFlux::EcrireUInt32(uint32_t V) { EcrireLE(*this, V); }
void TFlux::EcrireInt64(int64_t V) { EcrireLE(*this, V); }
void TFlux::EcrireSingle(float V) {
  uint32_t u;
  std::memcpy(&u, &V, 4);
  EcrireLE(*this, u);
}
void TFlux::EcrireDouble(double V) {
  uint64_t u;
  std::memcpy(&u, &V, 8);
  EcrireLE(*this, static_cast<int64_t>(u));
}

// The inverse of LireExtended. For 1.0 frexp gives m = 0.5 and e = 1, so the mantissa is 2^63 and
// the exponent 16383. Scaling m by 2^64 sets the explicit top bit, and a double's 53 significant
// bits fit without rounding.
void TFlux::EcrireExtended(double V) {
  uint8_t b[10] = {};
  if (V != 0.0 && std::isfinite(V)) {
    int e = 0;
    const double m = std::frexp(std::fabs(V), &e);  // m in [0.5, 1)
    const auto mantisse = static_cast<uint64_t>(std::ldexp(m, 64));
    const int exposant = e - 1 + 16383;
    for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(mantisse >> (8 * i));
    b[8] = static_cast<uint8_t>(exposant & 0xFF);
    b[9] = static_cast<uint8_t>(((exposant >> 8) & 0x7F) | (V < 0 ? 0x80 : 0));
  } else if (std::signbit(V)) {
    // Negative zero keeps its sign this way.
    b[9] = 0x80;
  }
  Ecrire(b, 10);
}

// N must lie between 0 and 255, as the length goes into one byte. "abc" with N = 5 is written 03
// 61 62 63 00 00.
void TFlux::EcrireChaine(const std::string& S, int N) {
  const size_t n = S.size() < static_cast<size_t>(N) ? S.size() : static_cast<size_t>(N);
  std::string b(static_cast<size_t>(N) + 1, '\0');
  b[0] = static_cast<char>(n);
  std::memcpy(b.data() + 1, S.data(), n);
  Ecrire(b.data(), b.size());
}

// --- memory -----------------------------------------------------------------

TFluxMemoire::TFluxMemoire(const void* Donnees, size_t N) : Vue(static_cast<const uint8_t*>(Donnees)), TailleVue(N) {
  // A null pointer leaves the stream an empty buffer of its own, which can be written to.
  if (Vue) {
    Pret = Vue;
    FinPret = Vue + N;
  }
}

// Pret stays null here: a pointer into Tampon would dangle once Ecrire makes it grow.
TFluxMemoire::TFluxMemoire(std::vector<uint8_t> Donnees) : Tampon(std::move(Donnees)) {}

int64_t TFluxMemoire::Taille() const {
  return Vue ? static_cast<int64_t>(TailleVue) : static_cast<int64_t>(Tampon.size());
}

void TFluxMemoire::Lire(void* Dest, size_t N) {
  if (N == 0) return;
  if (Vue) {
    if (N > static_cast<size_t>(FinPret - Pret)) throw EErreurLecture();
    std::memcpy(Dest, Pret, N);
    Pret += N;
    return;
  }
  // Pos never exceeds the size, so the difference cannot be negative.
  if (N > static_cast<uint64_t>(Taille() - Pos)) throw EErreurLecture();
  std::memcpy(Dest, Tampon.data() + Pos, N);
  Pos += static_cast<int64_t>(N);
}

void TFluxMemoire::Ecrire(const void* Src, size_t N) {
  if (Vue) throw EErreurEcriture();
  if (N == 0) return;
  const size_t fin = static_cast<size_t>(Pos) + N;
  // Writing before the end overwrites and grows the buffer only as needed: 4 bytes at position 8
  // of 10 make it 12 long.
  if (fin > Tampon.size()) Tampon.resize(fin);
  std::memcpy(Tampon.data() + Pos, Src, N);
  Pos = static_cast<int64_t>(fin);
}

void TFluxMemoire::SetPosition(int64_t P) {
  if (P < 0 || P > Taille()) throw EErreurLecture();
  if (Vue)
    Pret = Vue + P;
  else
    Pos = P;
}

// --- file -------------------------------------------------------------------

TFluxFichier::TFluxFichier(const std::string& Chemin, TMode M, unsigned Permissions) : Mode(M) {
  if (Mode == Lecture) {
    F = std::fopen(Chemin.c_str(), "rb");
  } else {
    const int fd = ::open(Chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, Permissions);
    if (fd >= 0) {
      F = ::fdopen(fd, "wb");
      // When fdopen fails the descriptor still belongs to this code and would leak.
      if (!F) ::close(fd);
    }
  }
  if (!F) throw EErreurFlux("Ouverture impossible : " + Chemin);
  // setvbuf has to come before the first read or write on F.
  std::setvbuf(F, nullptr, _IOFBF, 1 << 16);
}

TFluxFichier::~TFluxFichier() {
  try {
    Fermer();
  } catch (...) {}
}

void TFluxFichier::Fermer() {
  if (!F) return;
  const int r = std::fclose(F);
  // fclose ends the life of F even when it fails, so F is cleared before the throw; a second call,
  // such as the destructor's, then does nothing.
  F = nullptr;
  if (r != 0 && Mode == Creation) throw EErreurEcriture();
}

void TFluxFichier::Lire(void* Tampon, size_t N) {
  if (N == 0) return;
  if (!F || std::fread(Tampon, 1, N, F) != N) throw EErreurLecture();
}

void TFluxFichier::Ecrire(const void* Tampon, size_t N) {
  if (N == 0) return;
  if (!F || Mode != Creation || std::fwrite(Tampon, 1, N, F) != N) throw EErreurEcriture();
}

int64_t TFluxFichier::Position() const { return F ? static_cast<int64_t>(std::ftell(F)) : 0; }

void TFluxFichier::SetPosition(int64_t P) {
  if (!F || P < 0 || std::fseek(F, static_cast<long>(P), SEEK_SET) != 0) throw EErreurLecture();
}

int64_t TFluxFichier::Taille() const {
  if (!F) return 0;
  // fstat does not see bytes still waiting in the stdio buffer.
  if (Mode == Creation) std::fflush(F);
  struct stat st {};
  if (::fstat(::fileno(F), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_size);
}

void TFluxFichier::Synchroniser() {
  if (!F || std::fflush(F) != 0 || ::fsync(::fileno(F)) != 0) throw EErreurEcriture();
}

// --- a file read in pieces --------------------------------------------------

TFluxLectureFichier::TFluxLectureFichier(int D, int64_t T)
    : Descripteur(D), TailleFichier(T < 0 ? 0 : T), Morceau(new uint8_t[TailleMorceau]) {
  // An empty window at offset 0: nothing is read from the file until the first Lire.
  Placer(0, 0);
}

TFluxLectureFichier::~TFluxLectureFichier() {
  if (Descripteur >= 0) ::close(Descripteur);
}

// pread takes its own offset and leaves the descriptor's alone. Short reads and interrupted calls
// are continued; an error or the end of the file gives a count below N, which the callers must
// test.
size_t TFluxLectureFichier::LireA(int64_t Debut, uint8_t* Dest, size_t N) {
  size_t lu = 0;
  while (lu < N) {
    const ssize_t n = ::pread(Descripteur, Dest + lu, N - lu, static_cast<off_t>(Debut) + static_cast<off_t>(lu));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    lu += static_cast<size_t>(n);
  }
  return lu;
}

void TFluxLectureFichier::Remplir() {
  // Moves past the bytes handed out, and must precede Placer, which resets the cursor. Lire calls
  // this only once the window is used up, so no unread byte is dropped.
  DebutMorceau += static_cast<int64_t>(Curseur());
  const int64_t reste = TailleFichier - DebutMorceau;
  const size_t voulu = reste <= 0 ? 0 : static_cast<size_t>(std::min<int64_t>(reste, TailleMorceau));
  Placer(0, LireA(DebutMorceau, Morceau.get(), voulu));
}

void TFluxLectureFichier::Lire(void* Tampon, size_t N) {
  auto* dest = static_cast<uint8_t*>(Tampon);
  if (N <= static_cast<size_t>(FinPret - Pret)) {
    std::memcpy(dest, Pret, N);
    Pret += N;
    return;
  }
  // Refuses the whole request before any byte is consumed.
  if (N > static_cast<uint64_t>(std::max<int64_t>(TailleFichier - Position(), 0))) throw EErreurLecture();
  while (N > 0) {
    if (Pret == FinPret) {
      // Bytes at hand are copied first, so a 3 MiB read with 100 bytes left in the window takes
      // those 100, then the rest directly. DebutMorceau is then moved by hand, since Position is
      // computed from it.
      if (N >= TailleMorceau) {
        // A long block goes straight to its place.
        const int64_t p = Position();
        if (LireA(p, dest, N) != N) throw EErreurLecture();
        DebutMorceau = p + static_cast<int64_t>(N);
        Placer(0, 0);
        return;
      }
      Remplir();
      // The file has become shorter than TailleFichier, or the read failed; without this test the
      // loop would never end.
      if (Rempli() == 0) throw EErreurLecture();
    }
    const size_t k = std::min(N, static_cast<size_t>(FinPret - Pret));
    std::memcpy(dest, Pret, k);
    Pret += k;
    dest += k;
    N -= k;
  }
}

void TFluxLectureFichier::Ecrire(const void*, size_t) { throw EErreurEcriture(); }

void TFluxLectureFichier::SetPosition(int64_t P) {
  if (P < 0 || P > TailleFichier) throw EErreurLecture();
  // Inside the piece already read, only the pointer moves, backwards too. Elsewhere the window is
  // emptied at P and the next Lire fills it.
  if (P >= DebutMorceau && P <= DebutMorceau + static_cast<int64_t>(Rempli())) {
    Pret = Morceau.get() + (P - DebutMorceau);
    return;
  }
  DebutMorceau = P;
  Placer(0, 0);
}

bool LireFichier(const std::string& Chemin, std::vector<uint8_t>& Donnees) {
  std::ifstream f(Chemin, std::ios::binary);
  if (!f) return false;
  f.seekg(0, std::ios::end);
  const auto n = f.tellg();
  if (n < 0) return false;
  f.seekg(0);
  // Donnees is resized before the read, so its content means something only when the answer is
  // true.
  Donnees.resize(static_cast<size_t>(n));
  if (n > 0 && !f.read(reinterpret_cast<char*>(Donnees.data()), n)) return false;
  return true;
}
