#pragma once
// Fixed-width strings kept as read. A string[N] is stored as a length byte
// and N bytes, and the bytes past the length are whatever the program that
// wrote the file left there. A record keeps the N + 1 bytes as read of a
// string field only when they are not what writing its text would make
// (something other than zeros past the length), so that a text left
// unchanged is written back byte for byte; a changed text is written with
// zeros past its length (the old bytes never reach the file again).

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "model/FluxTable.h"

class TOctetsLus {
public:
  // Indexed by the string field's number, in record order: the length byte
  // and the N bytes as read, for the fields whose bytes past the length
  // were not all zeros (empty for the others, and none at all for a record
  // whose strings all were so).
  std::vector<std::string> Chaines;

  // Reads the string field number Numero (string[N]) and keeps its bytes.
  std::string Lire(TFlux& Flux, size_t Numero, int N);
  // Writes the string field number Numero: its bytes as read when the text
  // is still the one read, else the length and the text, zero-padded.
  void Ecrire(TFlux& Flux, size_t Numero, const std::string& Texte, int N) const;

  // The string field number Numero in a record's declaration of its fields
  // (Champs): read and written as above, counted as a string[N].
  template <class V>
  void Chaine(V& v, size_t Numero, std::string& Texte, int N) {
    if constexpr (std::is_same_v<V, TLectureChamps>)
      Texte = Lire(v.Flux, Numero, N);
    else if constexpr (std::is_same_v<V, TEcritureChamps>) {
      if (v.Textes) v.Textes->Texte(Texte, N);
      Ecrire(v.Flux, Numero, Texte, N);
    } else
      v.Chaine(Texte, N);
  }
};
