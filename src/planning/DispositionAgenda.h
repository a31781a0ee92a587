#pragma once
// What the agenda screens decide without a display: where each day box of
// the agenda lies in its panel, the boxes' headers, and the search of the
// day window for the previous or next day that concerns something.
#include <cstdint>
#include <string>

#include "LibKOVA/core/Dates.h"

class TKOVABase;

// The size of the day boxes in a panel W x H whose boxes have borders B
// pixels wide: 7 boxes across; one line in week view, six otherwise; each
// box's height a whole number of 20-pixel rows plus its borders.
struct TDispositionAgenda {
  int LargeurBoite = 0;  // f
  int HauteurBoite = 0;
  int LargeurColonne = 0;  // the box's one column: f - 2B

  static TDispositionAgenda Calculer(int W, int H, int Bordure, bool Semaine);
  // The top-left corner of box I (0 the first day shown).
  int Gauche(int I) const { return (I % 7) * (LargeurBoite + 1) + 2; }
  int Haut(int I) const { return HauteurBoite * (I / 7); }
};

// A box's header: the day's name with a capital, cut to three letters, then
// "." and the day of the month ("Lun.12"). UTF-8.
std::string EnteteBoiteAgenda(TJour Jour);
// The long date of the left list's header: "Samedi 12 décembre 2026". UTF-8.
std::string DateLongueAgenda(TJour Jour);

// The hint of a day header of the general planning: "Rendez vous du " +
// the short date + " :" and a line break, then each active event falling
// that day in the open base, its text and a line break. Empty when no
// active event falls that day. UTF-8.
std::string ConseilRendezVous(TJour Jour);

// True when the day concerns the day window: an active event falls on it,
// or a stay of its sale's current invoice arrives (first night) or leaves
// (last night the day before).
bool JourAgendaOccupe(TKOVABase& Base, TJour Jour);
// The nearest day before (Sens < 0) or after (Sens > 0) the day that
// concerns the day window, walking no further back than the base's first
// day and no further on than its last; 0 when there is none.
TJour JourAgendaVoisin(TKOVABase& Base, TJour Depuis, int Sens);
