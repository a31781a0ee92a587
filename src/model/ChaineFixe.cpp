#include "model/ChaineFixe.h"

#include "LibKOVA/core/Flux.h"

std::string TOctetsLus::Lire(TFlux& Flux, size_t Numero, int N) {
  std::string octets = Flux.LireOctets(static_cast<size_t>(N) + 1);
  size_t n = static_cast<uint8_t>(octets[0]);
  std::string texte = octets.substr(1, n > static_cast<size_t>(N) ? static_cast<size_t>(N) : n);
  if (Chaines.size() <= Numero) Chaines.resize(Numero + 1);
  // A length beyond the width (a damaged file) is not kept: the text is
  // written back with its true length.
  Chaines[Numero] = n > static_cast<size_t>(N) ? std::string() : std::move(octets);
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
