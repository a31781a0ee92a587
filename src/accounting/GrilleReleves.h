#pragma once
// The grid of a statements list (the bank statements, the VAT statements):
// its columns titled in bold over two header rows, the last one the check
// mark of a statement, whose picture spans both header rows. A row's
// statement shows the green tick when checked, and its texts in red when
// the screen says so. A double click opens no editor in the grid: it goes
// to the screen.
#include <functional>

class QRect;
class TKOVAListe;

struct TGrilleReleves {
  const char* const* Titres;      // UTF-8, per column
  const char* const* SousTitres;  // UTF-8, per column
  const int* Largeurs;
  int Nombre;
};

// What a data row (Ligne from 0) shows besides its texts.
struct TEtatReleve {
  bool Pointe = false;
  bool Rouge = false;
};

// LireLigne answers False for no row; EcrireTexte writes a column's text
// (the check-mark column excepted) with the pen set.
void InitialiserGrilleReleves(TKOVAListe& Grille, const TGrilleReleves& Description,
                              std::function<bool(int Ligne, TEtatReleve& Etat)> LireLigne,
                              std::function<void(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne)> EcrireTexte,
                              std::function<void(int Colonne, int Ligne)> DoubleClic);
