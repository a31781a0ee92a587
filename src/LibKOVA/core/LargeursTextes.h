#pragma once
// The widest of a column's texts, kept as the rows come and go, so that a
// screen sizes the column without measuring every row again after a
// change. A text's width is the sum of its characters' advances in the
// column's font, which the screen gives (TAvancesTexte); the rows are
// counted by width, so that taking out the widest row finds the next one
// at once. Plain C++.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Each Windows-1252 character's advance in a font, in 64ths of a pixel;
// all zero when no font was given.
struct TAvancesTexte {
  std::array<uint32_t, 256> Avances{};

  bool Donnees() const;
  // The sum of the text's advances, in whole pixels rounded up.
  int Largeur(std::string_view Texte) const;
  bool operator==(const TAvancesTexte&) const = default;
};

class TLargeursTextes {
public:
  // The advances the texts are measured with: the counts emptied when
  // they are new (the table counts its rows again), nothing otherwise.
  // True when they were new.
  bool Mesurer(const TAvancesTexte& Avances);
  bool Mesure() const { return FMesure; }
  const TAvancesTexte& Avances() const { return FAvances; }

  // A row's text in or out (nothing while no advances are given).
  void Ajouter(std::string_view Texte);
  void Retirer(std::string_view Texte);
  // No row left.
  void Vider();
  // The width of the widest text of the rows in, 0 when none.
  int Maximum() const { return FMaximum; }

private:
  TAvancesTexte FAvances;
  bool FMesure = false;
  // The rows in by width in pixels.
  std::vector<int32_t> FNombres;
  int FMaximum = 0;
};
