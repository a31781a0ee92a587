#pragma once
// Records of the stored tables built byte by byte at the offsets of their
// layout, for the layout tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// A record of a given size, filled field by field at the offsets of its
// layout; a string[n] is its length byte, its text, then the given filler
// up to n bytes.
class TEnregistrement {
public:
  explicit TEnregistrement(size_t Taille) : Octets(Taille, '\0') {}
  TEnregistrement& Entier(size_t Position, int32_t V, int Taille = 4) {
    for (int i = 0; i < Taille; ++i)
      Octets.at(Position + static_cast<size_t>(i)) = static_cast<char>((static_cast<uint32_t>(V) >> (8 * i)) & 0xFF);
    return *this;
  }
  TEnregistrement& Octet(size_t Position, uint8_t V) { return Entier(Position, V, 1); }
  TEnregistrement& Chaine(size_t Position, const std::string& S, size_t Largeur, char Remplissage = '\0') {
    EXPECT_LE(S.size(), Largeur);
    EXPECT_LE(Position + 1 + Largeur, Octets.size());
    Octets.at(Position) = static_cast<char>(S.size());
    Octets.replace(Position + 1, S.size(), S);
    for (size_t i = S.size(); i < Largeur; ++i) Octets.at(Position + 1 + i) = Remplissage;
    return *this;
  }
  std::string Octets;
};

inline std::string Entete(int32_t DernierId, int32_t Nombre) {
  return TEnregistrement(8).Entier(0, DernierId).Entier(4, Nombre).Octets;
}
