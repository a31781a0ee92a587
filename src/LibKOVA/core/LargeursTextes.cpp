/*
 * Counts texts by pixel width and keeps the largest width in use; Mesurer must come first, and
 * Retirer measures its text again, so it needs the text that Ajouter was given.
 */
#include "LibKOVA/core/LargeursTextes.h"

#include <algorithm>

bool TAvancesTexte::Donnees() const {
  return std::any_of(Avances.begin(), Avances.end(), [](uint32_t A) { return A != 0; });
}

int TAvancesTexte::Largeur(std::string_view Texte) const {
  uint64_t Somme = 0;
  for (const char c : Texte) Somme += Avances[static_cast<unsigned char>(c)];
  // Rounds up from 64ths: a sum of 65 gives 128 / 64 = 2 pixels, 64 gives 1.
  return static_cast<int>((Somme + 63) / 64);
}

bool TLargeursTextes::Mesurer(const TAvancesTexte& Avances) {
  if (FMesure && Avances == FAvances) return false;
  FAvances = Avances;
  FMesure = true;
  Vider();
  return true;
}

void TLargeursTextes::Vider() {
  std::fill(FNombres.begin(), FNombres.end(), 0);
  FMaximum = 0;
}

void TLargeursTextes::Ajouter(std::string_view Texte) {
  if (!FMesure || Texte.empty()) return;
  const int L = FAvances.Largeur(Texte);
  if (size_t(L) >= FNombres.size()) FNombres.resize(size_t(L) + 1, 0);
  ++FNombres[size_t(L)];
  FMaximum = std::max(FMaximum, L);
}

void TLargeursTextes::Retirer(std::string_view Texte) {
  if (!FMesure || Texte.empty()) return;
  const int L = FAvances.Largeur(Texte);
  // A width with no text counted is ignored, so no count goes below zero.
  if (size_t(L) >= FNombres.size() || FNombres[size_t(L)] == 0) return;
  --FNombres[size_t(L)];
  while (FMaximum > 0 && FNombres[size_t(FMaximum)] == 0) --FMaximum;
}
