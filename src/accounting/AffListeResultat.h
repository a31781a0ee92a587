#pragma once
// What the income statement screen and its printout decide without
// drawing: the column widths, the selection of a heading by a click in a
// half of a row, the commands' states, the titles, the texts of the grid's
// cells. Plain C++; texts are Windows-1252.
#include <cstdint>
#include <string>

class TDataResultat;
class TExercice;
class TRubriqueResultat;
class TTableDataResultat;
class TTableRubriqueResultat;

// The six columns: charges label, charges n and n-1, products label,
// products n and n-1.
enum TColonneResultat : int { crLibelleCharge, crCharge, crChargePrecedent, crLibelleProduit, crProduit,
                              crProduitPrecedent, NombreColonnesResultat };

// b := (Largeur - 4) div 14, never below 0; the label columns are 5b wide,
// the amounts b.
int LargeurColonneResultat(int Largeur);
int LargeurColonneResultat(int Largeur, int Colonne);
// The side of a column: 0 charges (columns 0 to 2), 1 products.
inline uint8_t CoteColonneResultat(int Colonne) { return Colonne >= crLibelleProduit ? 1 : 0; }

// A click on a cell: every row's flags and the headings' selection
// cleared; a data row (Ligne from 0) then gets the flag of the clicked
// side, and that side's heading, when it has one, becomes the selected
// heading. Ligne < 0 (the header row) selects nothing. False for the
// header row (nothing to refresh).
bool SelectionnerCelluleResultat(TTableDataResultat& Table, TTableRubriqueResultat& Rubriques, int Colonne,
                                 int Ligne);

// The commands of each side: modify, delete, up and down enabled when the
// first row with a selected flag has that side selected.
struct TBoutonsResultat {
  bool Charges = false;
  bool Produits = false;
};
TBoutonsResultat BoutonsResultat(const TTableDataResultat& Table);
// The heading of that side on the first row with a selected flag; nullptr
// when none, or when the row has no heading there.
TRubriqueResultat* RubriqueSelectionneeResultat(const TTableDataResultat& Table, uint8_t Cote);

// "Compte de résultat : " + the year's label, cut to 71 characters.
std::string TitreSelecteurResultat(const TExercice* Exercice);
// "Compte de résultat :" + the label of year n, cut to 70 characters.
std::string TitreImpressionResultat(const TTableDataResultat& Table);
// A data cell's text: the charges label once more indented (two spaces at
// margin 1, four at 2), the products label as it is, the amounts.
std::string TexteCelluleResultat(const TDataResultat& Ligne, int Colonne);
