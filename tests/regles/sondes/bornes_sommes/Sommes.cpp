// A probe of the rule: sums held at the int32 limits through core. A
// BornerMontant(Total) in a comment, or in a text, is none.
#include <cstdint>

#include "LibKOVA/core/Calcul.h"
int32_t Total(int64_t A, int64_t B) { return BornerMontant(A + B); }
int32_t Produit(__int128 A) { return BornerMontant128(A * 2); }
int32_t Enveloppe(int64_t A) {
  return BornerMontant
      (A);
}
const char* Texte() { return "BornerMontant(Total)"; }
int64_t Somme(int64_t A, int64_t B) { return A + B; }
