#pragma once
// The totals row under the grid of a period list (expenses, sales,
// invoices, products): its cells in bold, right-aligned, and the row kept
// under the amount columns as the grid scrolls sideways, with its label
// "Totaux :" at its left.
class QLabel;
class QRect;
class QString;
class TKOVAListe;

void DessinerTotalPeriode(TKOVAListe* S, const QRect& Rect, const QString& Texte);

// Where the row goes under the grid: from the first amount column (its
// shown number) as scrolled, to the grid's inner right edge.
struct TPlaceTotaux {
  int Gauche = 0;
  int Droite = 0;
  int Haut = 0;  // just under the grid
};
TPlaceTotaux PlaceTotaux(const TKOVAListe& Grille, int PremiereMontant);
// The label left of the row, 4 pixels lower; answers its width.
int PlacerLibelleTotaux(QLabel& Libelle, const TPlaceTotaux& Place);
