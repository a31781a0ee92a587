#pragma once
// The texts of a period list's columns that may be the widest, found in
// one walk of the rows after a fill, so that the screen measures a few
// texts in the fonts its cells are written in, never every row. A figure
// (an amount, a number, a quantity) is widest at its greatest or least
// value, the digits being one width in the lists' fonts; a text (a piece,
// a name, a label) among the longest in characters. Nothing is walked on
// a sort: the rows are the same. Plain C++, texts in Windows-1252.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TKOVAArticle;
class TTableAffFacture;
class TTableAffProduit;
class TTableAffVente;

// The rows of one column that may hold its widest text: the few of
// greatest key and the few of least key; and, for a figure that the
// subtotal rows add up, the sums of its positive and of its negative values,
// which no subtotal passes whatever the list is sorted by.
class TPlusLargesColonne {
public:
  static constexpr int Garder = 4;
  void Voir(const TKOVAArticle* Ligne, int64_t Cle);
  void Sommer(int64_t Valeur) {
    (Valeur > 0 ? SommePlus : SommeMoins) += Valeur;
    Sommee = true;
  }
  // Each row kept once.
  std::vector<const TKOVAArticle*> Lignes() const;
  int64_t SommePlus = 0, SommeMoins = 0;
  bool Sommee = false;

private:
  struct TBout {
    const TKOVAArticle* Ligne = nullptr;
    int64_t Cle = 0;
  };
  std::array<TBout, Garder> FPlus, FMoins;
  int FNombre = 0;
  // The least key of FPlus and the greatest of FMoins, once both are full:
  // a row between them is passed at once.
  int64_t FSeuilPlus = 0, FSeuilMoins = 0;
  void Seuils();
};

// By column of the list's full numbering: the texts to measure (none for a
// column of pictures), each once. The rows' texts are written in the
// grid's font or its italic, a subtotal's or a heading's in its bold: the
// screen measures each in all three.
using TTextesLarges = std::vector<std::vector<std::string>>;

TTextesLarges TextesLarges(const TTableAffFacture& Table);
TTextesLarges TextesLarges(const TTableAffVente& Table);
TTextesLarges TextesLarges(const TTableAffProduit& Table);
