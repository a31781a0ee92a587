#pragma once
// What the balance sheet screen and its printout decide without drawing:
// the column widths, the selection of a heading by a click in a half of a
// row, the commands' states, the titles, the texts of the grid's cells.
// Plain C++; texts are Windows-1252.
#include <cstdint>
#include <string>

class TDataBilan;
class TRubriqueBilan;
class TTableDataBilan;
class TTableRubriqueBilan;

// The eight columns: assets label, gross, depreciation, net n, net n-1;
// liabilities label, n, n-1.
enum TColonneBilan : int { cbLibelleActif, cbBrut, cbAmortissement, cbNet, cbNetPrecedent, cbLibellePassif,
                           cbPassif, cbPassifPrecedent, NombreColonnesBilan };

// b := (Largeur - 4) div 14, never below 0; the label columns are 4b wide,
// the amounts b.
int LargeurColonneBilan(int Largeur);
int LargeurColonneBilan(int Largeur, int Colonne);
// The side of a column: 0 assets (columns 0 to 4), 1 liabilities.
inline uint8_t CoteColonneBilan(int Colonne) { return Colonne >= cbLibellePassif ? 1 : 0; }
inline bool EstLibelleBilan(int Colonne) { return Colonne == cbLibelleActif || Colonne == cbLibellePassif; }

// A click on a cell: every row's flags and the headings' selection
// cleared; a data row (Ligne from 0) then gets the flag of the clicked
// side, and that side's heading, when it has one, becomes the selected
// heading. Ligne < 0 (a header row) selects nothing and answers False
// (nothing to refresh).
bool SelectionnerCelluleBilan(TTableDataBilan& Table, TTableRubriqueBilan& Rubriques, int Colonne, int Ligne);

// The commands of each side: modify, delete, up and down enabled when the
// first row with a selected flag has that side selected.
struct TBoutonsBilan {
  bool Actif = false;
  bool Passif = false;
};
TBoutonsBilan BoutonsBilan(const TTableDataBilan& Table);
// The heading of that side on the first row with a selected flag; nullptr
// when none, or when the row has no heading there.
TRubriqueBilan* RubriqueSelectionneeBilan(const TTableDataBilan& Table, uint8_t Cote);

// "Bilan comptable " + the label of the statement's year, cut to 66.
std::string TitreSelecteurBilan(const TTableDataBilan& Table);
// "Bilan comptable : " + the label of year n, cut to 68.
std::string TitreImpressionBilan(const TTableDataBilan& Table);
// A data cell's text: the assets label once more indented (two spaces at
// margin 1, four at 2), the liabilities label as it is, the amounts.
std::string TexteCelluleBilan(const TDataBilan& Ligne, int Colonne);
