#pragma once
// The grid of a statements list (the bank statements, the VAT statements):
// its columns titled in bold over two header rows, the last one the check
// mark of a statement, whose picture spans both header rows. A double
// click opens no editor in the grid: it goes to the screen.
#include <functional>

class QRect;
class TKOVAListe;

struct TGrilleReleves {
  const char* const* Titres;      // UTF-8, per column
  const char* const* SousTitres;  // UTF-8, per column
  const int* Largeurs;
  int Nombre;
};

void InitialiserGrilleReleves(TKOVAListe& Grille, const TGrilleReleves& Description,
                              std::function<void(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne)> Cellule,
                              std::function<void(int Colonne, int Ligne)> DoubleClic);
