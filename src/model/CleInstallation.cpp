/*
 * Keeps a 32-byte key in one file of the settings folder and masks short texts with it.
 * LireCleInstallation reads the file or, when allowed, draws a new key and stores it before
 * handing it over. MasquerSecret hashes that key, a label and a counter with Sha256 into 32-byte
 * runs, and XORs them over the text. Since XOR undoes itself, the same call with the same key and
 * label gives the text back, so a changed label or a replaced key makes stored texts unreadable.
 */
#include "model/CleInstallation.h"

#include <sys/random.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"

namespace {

constexpr uint32_t K[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

inline uint32_t Rotd(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Folds one 64-byte block into H. The rounds work on copies of H, added back at the end, so the
// blocks must be passed in order. The sums wrap modulo 2^32, as the algorithm requires.
void Bloc(uint32_t H[8], const uint8_t* p) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i)
    w[i] = (uint32_t{p[4 * i]} << 24) | (uint32_t{p[4 * i + 1]} << 16) | (uint32_t{p[4 * i + 2]} << 8) | p[4 * i + 3];
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = Rotd(w[i - 15], 7) ^ Rotd(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = Rotd(w[i - 2], 17) ^ Rotd(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = H[0], b = H[1], c = H[2], d = H[3], e = H[4], f = H[5], g = H[6], h = H[7];
  for (int i = 0; i < 64; ++i) {
    const uint32_t t1 = h + (Rotd(e, 6) ^ Rotd(e, 11) ^ Rotd(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i];
    const uint32_t t2 = (Rotd(a, 2) ^ Rotd(a, 13) ^ Rotd(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  H[0] += a;
  H[1] += b;
  H[2] += c;
  H[3] += d;
  H[4] += e;
  H[5] += f;
  H[6] += g;
  H[7] += h;
}

}  // namespace

std::array<uint8_t, 32> Sha256(std::string_view Donnees) {
  uint32_t H[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::vector<uint8_t> m(Donnees.begin(), Donnees.end());
  const uint64_t bits = static_cast<uint64_t>(Donnees.size()) * 8;
  // The padding leaves room for the 8-byte length, high byte first. A 3-byte text takes 1 + 52 + 8
  // more bytes and fills one block; a 56-byte text already passes the mark and runs to 128 bytes,
  // two blocks.
  m.push_back(0x80);
  while (m.size() % 64 != 56) m.push_back(0);
  for (int i = 7; i >= 0; --i) m.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  for (size_t i = 0; i < m.size(); i += 64) Bloc(H, m.data() + i);
  std::array<uint8_t, 32> r{};
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 4; ++j) r[static_cast<size_t>(4 * i + j)] = static_cast<uint8_t>(H[i] >> (24 - 8 * j));
  return r;
}

std::string CheminCleInstallation() { return DossierReglages() + NomFichierCle; }

bool LireCleInstallation(TCleInstallation& Cle, bool Creer) {
  const std::string chemin = CheminCleInstallation();
  std::vector<uint8_t> d;
  const bool lu = LireFichier(chemin, d);
  // A file of another length counts as damaged; Cle is then left untouched.
  if (lu && d.size() == Cle.size()) {
    std::memcpy(Cle.data(), d.data(), Cle.size());
    // The key must stay the owner's alone, whoever widened its rights.
    struct stat st {};
    if (::stat(chemin.c_str(), &st) == 0 && (st.st_mode & 077) != 0) ::chmod(chemin.c_str(), 0600);
    return true;
  }
  if (!Creer) return false;
  // A key that is there but cannot be read (its rights were changed) still
  // enciphers the stored secrets: it is never replaced. A damaged one is.
  if (!lu && FichierExiste(chemin)) return false;
  TCleInstallation nouvelle{};
  size_t lus = 0;
  while (lus < nouvelle.size()) {
    // getrandom may be interrupted or give fewer bytes than asked, so the loop goes on from lus
    // until the key is full.
    const ssize_t n = ::getrandom(nouvelle.data() + lus, nouvelle.size() - lus, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    lus += static_cast<size_t>(n);
  }
  if (!EcrireFichierAtomique(chemin, std::string(nouvelle.begin(), nouvelle.end()), 0600)) return false;
  // Handed over once the file is written: nothing gets enciphered with a key that the next start
  // could not read back.
  Cle = nouvelle;
  return true;
}

std::string MasquerSecret(const TCleInstallation& Cle, std::string_view Etiquette, std::string_view Texte) {
  std::string r(Texte);
  std::array<uint8_t, 32> flot{};
  for (size_t i = 0; i < r.size(); ++i) {
    // A new run of the stream every 32 bytes: byte 40 uses n = 1 and flot[8].
    if (i % flot.size() == 0) {
      std::string graine(Cle.begin(), Cle.end());
      graine += Etiquette;
      graine.push_back('\0');
      const auto n = static_cast<uint32_t>(i / flot.size());
      for (int k = 0; k < 4; ++k) graine.push_back(static_cast<char>(n >> (8 * k)));
      flot = Sha256(graine);
    }
    r[i] = static_cast<char>(static_cast<uint8_t>(r[i]) ^ flot[i % flot.size()]);
  }
  return r;
}
