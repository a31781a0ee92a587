#include "model/ChaineFixe.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "LibKOVA/core/Flux.h"

namespace {

// True when the N bytes are all zeros: the bytes or-ed a word at a time,
// without a test per byte.
bool ZerosChaineFixe(const uint8_t* P, size_t N) {
  uint64_t ou = 0;
  size_t i = 0;
  for (; i + 8 <= N; i += 8) {
    uint64_t m;
    std::memcpy(&m, P + i, 8);
    ou |= m;
  }
  for (; i < N; ++i) ou |= P[i];
  return ou == 0;
}

}  // namespace

std::string TOctetsLus::Lire(TFlux& Flux, size_t Numero, int N) {
  // A string[N] of the usual widths (up to 255) is read in place or on the
  // stack, so that a text costs no more than its own bytes.
  const size_t largeur = static_cast<size_t>(std::max(N, 0));
  uint8_t pile[256];
  std::string tas;
  // In place when the stream holds the bytes at hand.
  const uint8_t* octets = Flux.Prendre(largeur + 1);
  if (!octets && largeur + 1 > sizeof pile) {
    tas = Flux.LireOctets(largeur + 1);
    octets = reinterpret_cast<const uint8_t*>(tas.data());
  } else if (!octets) {
    Flux.Lire(pile, largeur + 1);
    octets = pile;
  }
  const size_t n = octets[0];
  std::string texte(reinterpret_cast<const char*>(octets) + 1, std::min(n, largeur));
  // What the writer would make again (zeros past the length) is not kept;
  // nor is a length beyond the width (a damaged file), which is written
  // back with its true length.
  const bool ordinaire = n > largeur || ZerosChaineFixe(octets + 1 + n, largeur - n);
  if (ordinaire) {
    if (Numero < Chaines.size()) Chaines[Numero].clear();
  } else {
    if (Chaines.size() <= Numero) Chaines.resize(Numero + 1);
    Chaines[Numero].assign(reinterpret_cast<const char*>(octets), largeur + 1);
  }
  return texte;
}

void TOctetsLus::Ecrire(TFlux& Flux, size_t Numero, const std::string& Texte, int N) const {
  if (Numero < Chaines.size()) {
    const std::string& lu = Chaines[Numero];
    if (lu.size() == static_cast<size_t>(N) + 1 && static_cast<uint8_t>(lu[0]) == Texte.size() &&
        lu.compare(1, Texte.size(), Texte) == 0) {
      Flux.EcrireOctets(lu);
      return;
    }
  }
  Flux.EcrireChaine(Texte, N);
}
