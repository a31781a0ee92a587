#pragma once
// The header cells of the statements' grids (balance sheet, income
// statement): a year's label alone in an amount column, which the page's
// width can leave narrow.
#include <QRect>
#include <QString>

class TKOVAListe;

// The smallest size, in points, a year's label is made down to.
inline constexpr int PoliceMinimumEnteteEtat = 7;

// Texte centred in the header cell Rect in the canvas's font, made smaller
// (down to PoliceMinimumEnteteEtat) while it is wider than the cell less its
// margins, rather than cut; the canvas's font is left as it was.
void EcrireLibelleExerciceEntete(TKOVAListe* S, const QString& Texte, const QRect& Rect);
