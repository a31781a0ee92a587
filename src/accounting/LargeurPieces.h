#pragma once
// A grid's column that shows piece numbers (the journals, an account's
// movements, a VAT statement's rows, a bank statement's movements) is as
// wide as the widest piece it shows, its own width at least: no piece is
// cut, however long the payments' references or the expenses' pieces.
#include <functional>
#include <string>

class TKOVAListe;

// The width for that column of the grid: Largeur, or what the widest of
// the rows' texts (Texte(i), Windows-1252, empty for a row that shows
// none) takes in the grid's font with the cell's margins.
int LargeurColonnePieces(const TKOVAListe& Grille, int Largeur, int Lignes, const std::function<std::string(int)>& Texte);
