#pragma once
// The drawing rules of the general planning: colours of the days, texts of
// the headers, the geometry of a stay's block (band, body, outline, payment
// mark, observation icons), of the meal counts and of the unit column. The
// widget's painters (GrillePlanning.h) only carry out what these answer;
// every rectangle here has its right and bottom edges excluded.
//
// Plain C++: tested without a display.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "planning/AffPlanning.h"

// --- colours (0x00BBGGRR, as the data files store them) ----------------------------------------

inline constexpr uint32_t CouleurAujourdhui = 0xF2EDDF;        // today's column
inline constexpr uint32_t CouleurDimancheFerie = 0xDDDDDD;     // Sundays and public holidays
inline constexpr uint32_t CouleurOrdinaire = 0xFFFFFF;         // the other days
inline constexpr uint32_t CouleurEnteteWeekEnd = 0x0080FF;     // Sunday header, Saturday's triangle
inline constexpr uint32_t CouleurEnteteFerie = 0x0000FF;       // clRed
inline constexpr uint32_t CouleurMarqueAujourdhui = 0xFF0000;  // clBlue
inline constexpr uint32_t CouleurIndisponible = 0x808080;      // clGray
inline constexpr uint32_t CouleurFermeture = 0x000000;         // clBlack
inline constexpr uint32_t CouleurSelectionSejour = 0x0000FF;   // clRed

// The hatching of the cells: unavailable and closed days, the range being
// selected in the unavailability mode (1 pixel every 4), the range being
// booked (2 pixels every 10), an unconfirmed stay's body (2 pixels every 6).
struct THachure {
  int Epaisseur;
  int Pas;
};
inline constexpr THachure HachureMarque{1, 4};
inline constexpr THachure HachureReservation{2, 10};
inline constexpr THachure HachureNonConfirme{2, 6};

// Today: $F2EDDF (even on a Sunday); a Sunday or a public holiday: $DDDDDD;
// else white.
uint32_t CouleurJour(TJour Jour, TJour Aujourdhui);

// --- headers ---------------------------------------------------------------------------------

enum class TFondEntete { Ordinaire, Ferie, Dimanche, Samedi };

// Header line 1 of a day.
struct TEnteteJour {
  std::string Texte;  // one letter of "DLMMJVS" (Sunday first) and the day of the month: "L12"
  // A public holiday: red cell; else a Sunday: $0080FF cell; else a
  // Saturday: $0080FF lower-right triangle; else the regular font (the
  // others keep the header's bold font).
  TFondEntete Fond = TFondEntete::Ordinaire;
  bool Aujourdhui = false;  // a 3-pixel blue ellipse of the cell's size
  bool RendezVous = false;  // the event picture in the cell's left 20 pixels
};
TEnteteJour EnteteJour(TJour Jour, TJour Aujourdhui, bool RendezVous);

// Header line 0 of a day: the title of its week or month, centred over the
// span of that period's columns (never left of the scrolling area).
struct TTitrePeriode {
  std::string Texte;  // UTF-8
  TRectPlanning Etendue;
};
// Cellule: the header cell of the day; GaucheDefilante: the left edge of
// the scrolling area (the end of the unit column).
TTitrePeriode TitrePeriode(TJour Jour, const TRectPlanning& Cellule, int LargeurColonne, int GaucheDefilante,
                           bool VueSemaine);

// --- cells -----------------------------------------------------------------------------------

// What a day cell shows under its stays: the day's colour; its marks and
// stays are drawn over the overlay rectangle, the cell moved right by half
// a column with the half-cell display.
TRectPlanning RectangleSurcouche(const TRectPlanning& Cellule, int LargeurColonne, bool DemiCellule);

// The unit column: the colour strip at the cell's left, and the band of the
// unit's name (24 pixels high, vertically centred).
TRectPlanning BandeCouleurHebergement(const TRectPlanning& Cellule);
TRectPlanning BandeNomHebergement(const TRectPlanning& Cellule);

// --- a stay's block ----------------------------------------------------------------------------

struct TBlocSejour {
  TRectPlanning B;                  // the whole block
  bool PremiereNuitVisible = true;  // else the block comes from the left: square left end, outline open
  TRectPlanning Bande;              // the black band, rounded (corner 10)
  TRectPlanning BandeCarree;        // its square lower corners
  TRectPlanning BandeGauche;        // its square left end (a block coming from the left), else empty
  TRectPlanning Corps;              // a confirmed stay's body in its colour...
  TRectPlanning CorpsArrondi;       // ...with its rounded foot (corner 10)
  TRectPlanning Hachure;            // an unconfirmed stay's hatched body
  TRectPlanning Nom;                // where the guest's name is written (2-pixel margins)
};
// R: the overlay rectangle of the cell the block is drawn at (the stay's
// last night, or the last shown column when it goes on to the right);
// IndexJour: that cell's day index; PremierJour: the range's first day;
// ColonneGauche: the grid's left scrolling column (grid numbering);
// GaucheDefilante: the scrolling area's left edge.
TBlocSejour BlocSejour(const TRectPlanning& R, int LargeurColonne, int IndexJour, TJour PremierJour, int ColonneGauche,
                       TJour PremiereNuit, int GaucheDefilante);

// The observation icons of a block: squares of one size, placed column by
// column under the band until all are placed or the block is full.
struct TIconesBloc {
  int Taille = 0;
  std::vector<TRectPlanning> Places;  // one per icon shown, in icon order
};
TIconesBloc PlacerIcones(const TRectPlanning& B, int Nombre);

// The payment mark: a picture at its natural size, its lower-left corner at
// (B.Gauche + 5, B.Bas).
TRectPlanning PlaceArgent(const TRectPlanning& B, int Largeur, int Hauteur);

// --- meals -------------------------------------------------------------------------------------

// The places of a night's three meal counts (adults, children, offered),
// one text line (HauteurLigne) high, inside the block drawn in Cellule and
// under its band (the guest's name): stacked at the cell's lower right,
// as wide as the widest of Largeurs, when the block's body holds three
// lines; else each Largeurs[k] wide, side by side on the body's last line,
// right-aligned. A count that finds
// no room left in the cell gets an empty place (not drawn).
std::array<TRectPlanning, 3> RectanglesRepas(const TRectPlanning& Cellule, int HauteurLigne,
                                             const std::array<int, 3>& Largeurs);
// A count as written there: "-" for 0 or less.
std::string TexteCompteRepas(int32_t Nombre);
// The label column of the meals grid, lines 0 to 2.
const std::string& LibelleLigneRepas(int Ligne);
