#pragma once
// A grid's column that shows piece numbers (the journals, an account's
// movements, a VAT statement's rows, a bank statement's movements) is as
// wide as the widest piece it shows, its own width at least: no piece is
// cut, however long the payments' references or the expenses' pieces.
// A piece's width is the sum of its characters' advances in the grid's
// font (the pieces are digits, capitals and a few signs, which the font
// does not draw closer than their advances add up to), so that the widest
// piece is found without laying out every row, and a table can keep it as
// its rows come and go (TLargeursTextes).
#include <functional>
#include <string>

#include "LibKOVA/core/LargeursTextes.h"

class TKOVAListe;

// Each character's advance in the grid's font (measured once per font).
const TAvancesTexte& AvancesPieces(const TKOVAListe& Grille);

// The column's width for the widest piece of that width in pixels (0:
// none): its text and the cell's margins, Largeur at least.
int LargeurColonnePourPieces(int Largeur, int LargeurPiece);

// The width for that column of the grid: Largeur, or what the widest of
// the rows' texts (Texte(i), Windows-1252, empty for a row that shows
// none) takes in the grid's font with the cell's margins.
int LargeurColonnePieces(const TKOVAListe& Grille, int Largeur, int Lignes, const std::function<std::string(int)>& Texte);
