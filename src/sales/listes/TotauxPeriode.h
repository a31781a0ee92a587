#pragma once
// The totals row under the grid of a period list (expenses, sales,
// invoices, products): its cells in bold, right-aligned, and the row kept
// under the amount columns as the grid scrolls sideways, with its label
// "Totaux :" at its left.
#include <climits>
#include <functional>

class QLabel;
class QRect;
class QString;
class TKOVAListe;

void DessinerTotalPeriode(TKOVAListe* S, const QRect& Rect, const QString& Texte);
// A cell of the row, of that width, drawn with the text that Texte gives
// for its column (0 the first).
void AjouterTotalPeriode(TKOVAListe& Totaux, int Largeur, std::function<QString(int Colonne)> Texte);

// Where the row goes under the grid: from the first amount column (its
// shown number) as scrolled, to the grid's inner right edge.
struct TPlaceTotaux {
  int Gauche = 0;
  int Droite = 0;
  int Haut = 0;  // just under the grid
  // The grid and its first amount column (its shown number).
  const TKOVAListe* Grille = nullptr;
  int Premiere = 0;
};
TPlaceTotaux PlaceTotaux(const TKOVAListe& Grille, int PremiereMontant);
// The label left of the row, 4 pixels lower; answers its width.
int PlacerLibelleTotaux(QLabel& Libelle, const TPlaceTotaux& Place);
// The row there (at most LargeurMax wide), under the columns it totals
// and with whole cells only however the grid is scrolled, and its label;
// answers the label's width.
int PlacerLigneTotaux(TKOVAListe& Totaux, QLabel& Libelle, const TPlaceTotaux& Place, int LargeurMax = INT_MAX);
