#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class TFlux;

using TComparateurEntiers = int32_t (*)(int32_t A, int32_t B);

// -1, 0 or 1 by signed comparison.
int32_t ComparerEntiers(int32_t A, int32_t B);

// A growable array of int32, optionally kept sorted by a comparator, with or
// without duplicates. Stored as an int32 count then the values.
class TTableInt {
public:
  explicit TTableInt(bool AutoriserDoublons = true, TComparateurEntiers Comparer = nullptr);

  std::vector<int32_t> Valeurs;
  TComparateurEntiers Comparer;
  uint8_t AutoriserDoublons;

  void Vider();
  int Nombre() const { return static_cast<int>(Valeurs.size()); }
  void FixerNombre(int N);
  void Remplir(int32_t Valeur);
  int32_t Element(int I) const { return Valeurs[static_cast<size_t>(I)]; }
  void FixerElement(int I, int32_t Valeur);

  // First occurrence; false and -1 when absent.
  bool Chercher(int32_t Valeur, int& Position) const;
  bool Contient(int32_t Valeur) const;
  int PositionInsertion(int32_t Valeur) const;
  bool Ajouter(int32_t Valeur);
  bool Supprimer(int32_t Valeur);

  int TailleFlux() const { return 4 + 4 * Nombre(); }
  bool LireFlux(TFlux& Flux);
  bool EcrireFlux(TFlux& Flux) const;

private:
  // Occurrence counts, kept when duplicates are refused so that membership
  // answers at once however many values the array holds.
  std::unordered_map<int32_t, int> Presence;
  // True while the values stand in ascending order, so that a search may
  // halve; overwriting in place, resizing or reading may break that order.
  bool Ascendant = true;
  void Compter(int32_t V, int Delta);
  void Recompter();
};

struct TPointEntier {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const TPointEntier&) const = default;
};

class TTablePoint {
public:
  void Vider() { Points.clear(); }
  void Ajouter(int32_t X, int32_t Y) { Points.push_back({X, Y}); }
  int Position(int32_t X, int32_t Y) const;
  bool Contient(int32_t X, int32_t Y) const { return Position(X, Y) >= 0; }
  int Nombre() const { return static_cast<int>(Points.size()); }
  // (-1, -1) when I is out of range.
  TPointEntier Element(int I) const;

  std::vector<TPointEntier> Points;
};

class TTableBool {
public:
  void Vider() { Valeurs.clear(); }
  void FixerNombre(int N) { Valeurs.resize(static_cast<size_t>(N < 0 ? 0 : N), 0); }
  int Nombre() const { return static_cast<int>(Valeurs.size()); }
  uint8_t& Element(int I) { return Valeurs[static_cast<size_t>(I)]; }
  bool Element(int I) const { return Valeurs[static_cast<size_t>(I)] != 0; }

  std::vector<uint8_t> Valeurs;
};
