/*
 * Implements an int32 array with two pieces of derived state: occurrence counts, kept only when
 * duplicates are refused, and a flag telling whether the values ascend. Single changes adjust both
 * in step with the array, while bulk changes rebuild them through Recompter. Searches choose their
 * method from this state, so code that writes to Valeurs directly leaves them relying on stale
 * answers.
 */
#include "LibKOVA/core/TableInt.h"

#include <algorithm>

#include "LibKOVA/core/Dichotomie.h"
#include "LibKOVA/core/Flux.h"

int32_t ComparerEntiers(int32_t A, int32_t B) { return A < B ? -1 : (A > B ? 1 : 0); }

TTableInt::TTableInt(bool Doublons, TComparateurEntiers C) : Comparer(C), AutoriserDoublons(Doublons ? 1 : 0) {}

// A count may exceed 1 even when duplicates are refused: only Ajouter refuses them, while Remplir,
// FixerNombre, FixerElement and LireFlux can store repeats. An entry is erased at zero, so its
// mere existence means the value is present.
void TTableInt::Compter(int32_t V, int Delta) {
  if (AutoriserDoublons) return;
  auto it = Presence.find(V);
  if (it == Presence.end()) {
    if (Delta > 0) Presence.emplace(V, Delta);
    return;
  }
  it->second += Delta;
  if (it->second <= 0) Presence.erase(it);
}

void TTableInt::Recompter() {
  Ascendant = std::is_sorted(Valeurs.begin(), Valeurs.end());
  Presence.clear();
  if (AutoriserDoublons) return;
  for (int32_t v : Valeurs) ++Presence[v];
}

void TTableInt::Vider() {
  Valeurs.clear();
  Ascendant = true;
  Presence.clear();
}

void TTableInt::FixerNombre(int N) {
  Valeurs.resize(static_cast<size_t>(N < 0 ? 0 : N), 0);
  Recompter();
}

void TTableInt::Remplir(int32_t V) {
  std::fill(Valeurs.begin(), Valeurs.end(), V);
  Recompter();
}

void TTableInt::FixerElement(int I, int32_t V) {
  const auto i = static_cast<size_t>(I);
  Compter(Valeurs[i], -1);
  Valeurs[i] = V;
  // Only the two neighbours need checking. In 1, 5, 9, writing 7 over the 5 keeps the order and
  // writing 10 clears the flag. A later overwrite never sets it again; Recompter or Vider does.
  if (Ascendant && ((i > 0 && Valeurs[i - 1] > V) || (i + 1 < Valeurs.size() && V > Valeurs[i + 1]))) Ascendant = false;
  Compter(V, 1);
}

bool TTableInt::Contient(int32_t V) const {
  if (!AutoriserDoublons) return Presence.count(V) != 0;
  int p;
  return Chercher(V, p);
}

bool TTableInt::Chercher(int32_t V, int& Position) const {
  Position = -1;
  int occurrences = -1;  // unknown
  if (!AutoriserDoublons) {
    const auto it = Presence.find(V);
    if (it == Presence.end()) return false;
    occurrences = it->second;
  }
  if (occurrences == 1 && !(Comparer == ComparerEntiers && Ascendant)) {
    // The only occurrence is the first: look from both ends, so that taking
    // out the last selected Ids one after the other (or the first ones)
    // does not walk the whole selection each time.
    for (size_t i = 0, j = Valeurs.size(); i < j; ++i) {
      if (Valeurs[i] == V) {
        Position = static_cast<int>(i);
        return true;
      }
      if (Valeurs[--j] == V) {
        Position = static_cast<int>(j);
        return true;
      }
    }
    return false;
  }
  // Halving needs both the natural comparator and the ascending flag; lower_bound lands on the
  // first of equal values.
  if (Comparer == ComparerEntiers && Ascendant) {
    auto it = std::lower_bound(Valeurs.begin(), Valeurs.end(), V);
    if (it != Valeurs.end() && *it == V) {
      Position = static_cast<int>(it - Valeurs.begin());
      return true;
    }
    return false;
  }
  // Repeated values, or a table that keeps no counts, need the walk from the front to find the
  // first occurrence.
  for (size_t i = 0; i < Valeurs.size(); ++i)
    if (Valeurs[i] == V) {
      Position = static_cast<int>(i);
      return true;
    }
  return false;
}

int TTableInt::PositionInsertion(int32_t V) const {
  // Without a comparator this is a plain search: the position of V if present, otherwise -1.
  if (!Comparer) {
    int p;
    Chercher(V, p);
    return p;
  }
  if (Valeurs.empty()) return -1;
  return ChercherParMoities(
      Valeurs, [this, V](int32_t E) { return Comparer(V, E); }, false);
}

bool TTableInt::Ajouter(int32_t V) {
  if (!AutoriserDoublons && Presence.count(V) != 0) return false;
  int p = Nombre();
  if (Comparer) {
    p = PositionInsertion(V);
    // An answer outside the array, such as the -1 given for an empty one, means append.
    if (p < 0 || p > Nombre()) p = Nombre();
  }
  const auto i = static_cast<size_t>(p);
  // Tested before the insertion, while Valeurs[i] is still the value that will follow V.
  if ((i > 0 && Valeurs[i - 1] > V) || (i < Valeurs.size() && V > Valeurs[i])) Ascendant = false;
  Valeurs.insert(Valeurs.begin() + p, V);
  Compter(V, 1);
  return true;
}

bool TTableInt::Supprimer(int32_t V) {
  int p;
  if (!Chercher(V, p)) return false;
  Valeurs.erase(Valeurs.begin() + p);
  Compter(V, -1);
  return true;
}

bool TTableInt::LireFlux(TFlux& F) {
  const int32_t n = F.LireInt32();
  // The count read is checked, at 4 bytes a value, before it sizes the array.
  F.VerifierNombre(n, 4);
  Valeurs.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) Valeurs[static_cast<size_t>(i)] = F.LireInt32();
  Recompter();
  return true;
}

bool TTableInt::EcrireFlux(TFlux& F) const {
  F.EcrireInt32(Nombre());
  for (int32_t v : Valeurs) F.EcrireInt32(v);
  return true;
}

int TTablePoint::Position(int32_t X, int32_t Y) const {
  for (size_t i = 0; i < Points.size(); ++i)
    if (Points[i].X == X && Points[i].Y == Y) return static_cast<int>(i);
  return -1;
}

TPointEntier TTablePoint::Element(int I) const {
  if (I < 0 || I >= Nombre()) return {-1, -1};
  return Points[static_cast<size_t>(I)];
}
