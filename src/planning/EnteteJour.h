#pragma once

class QRect;
class TKOVAListe;
class TTableInt;

// Paints a header cell of a day column of the sale editor's day grids
// (occupants, meals, supplements): a grid whose scrolling columns are the
// days of a sorted table of day numbers, under two fixed header rows.
// Month row (LigneJour false): the month's long name and the year's last
// two digits, centred at the top over all the columns of that month. Day
// row: the day of the month centred; Sunday on orange with "D" in front,
// Saturday with an orange triangle in its lower left half, a public
// holiday on red.
void DessinerEnteteJour(TKOVAListe* Liste, const QRect& Rect, int Colonne, const TTableInt& Jours, bool LigneJour);
