#pragma once
// The general planning's display table: the shown year and its range of
// days, the screen's state (current date, half-cell display, the fields of
// the mouse gestures), the layout of its grids and tabs, the navigation
// between years, weeks and months, and what the commands and the bottom bar
// show. The widget (FichePlanningGeneral.h) copies it onto its controls and
// paints the rows (LignePlanning.h) by the rules of DessinPlanning.h.
//
// The grid range of a year Y runs from the Monday on or before 1 January of
// Y to the Sunday on or before 15 January of Y + 1: always whole weeks.
// Grid column c (c >= 1; column 0 is the unit column) is the day
// GetPremierJour + c - 1; grid line l (l >= 2; lines 0 and 1 are the two
// header lines) shows the row Lignes->LigneSelonIndex(l - 2).
//
// Plain C++: tested without a display (tests/planning).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "planning/AffObservation.h"
#include "planning/LignePlanning.h"

class TKOVABase;
class TSejour;
class TVente;
class TGenreHebergement;
class TTableGenreHebergementUtilise;

// A rectangle as the drawing routines take it: the right and bottom edges
// excluded (Droite - Gauche pixels wide).
struct TRectPlanning {
  int Gauche = 0, Haut = 0, Droite = 0, Bas = 0;
  int Largeur() const { return Droite - Gauche; }
  int Hauteur() const { return Bas - Haut; }
  bool operator==(const TRectPlanning&) const = default;
};

// --- the range of a year ----------------------------------------------------------------------

struct TPlageAnnee {
  TJour PremierJour = 0;       // the Monday on or before 1 January
  TJour DernierJour = 0;       // the Sunday on or before 15 January of the next year
  int32_t NombreJours = 0;     // a multiple of 7
  int32_t NombreSemaines = 0;  // NombreJours div 7
  int32_t DecalageDebut = 0;   // 1 January - PremierJour (0 to 6)
};
TPlageAnnee PlageAnnee(int Annee);

// The same day and month in another year; 28 February for a 29 February
// that year lacks.
TJour MemeJourAnnee(TJour Jour, int Annee);
// The ISO week number of a day (weeks start on Monday; week 1 holds the
// year's first Thursday).
int NumeroSemaineISO(TJour Jour);

// --- the layout ------------------------------------------------------------------------------

// The grids' fixed sizes.
inline constexpr int LargeurColonneHebergement = 160;
inline constexpr int HauteurEntete = 20;  // each of the two header lines
inline constexpr int HauteurLigneRepas = 20;
inline constexpr int EpaisseurBarre = 16;  // a scroll bar
inline constexpr int HautGrilles = 64;     // under the title bar

struct TParametresDisposition {
  int Hauteur = 0, Largeur = 0;  // of the screen's main panel
  int NombreLignes = 0;          // rows of the planning
  bool AvecRepas = true;         // the meals module (TKOVABase::AvecTableHotes)
  bool VueSemaine = false;       // TFicheMere::ZoomReduit = 1
  // The grids' frame: the bevels on both sides and the outer grid line (our
  // grids draw their bevels inside their size).
  int Cadre = 6;
  int HauteurRepas = 0;  // the meals grid's full height with its scroll bar
  int NombreSemaines = 53;
};

struct TDispositionPlanning {
  int HauteurLigne = 50;    // of the unit rows, 50 to 200
  int LignesAffichees = 0;  // whole rows shown
  int BarreVerticale = 0;   // 16 when the rows do not all fit
  int NombreColonnes = 31;  // day columns shown: 7 or 31
  int LargeurJour = 5;      // day column width
  int NombreOnglets = 12;   // the weeks or the months
  int LargeurOnglet = 18;
  TRectPlanning Planning;    // the planning grid
  TRectPlanning Repas;       // the meals grid (empty without the meals module)
  TRectPlanning Onglets;     // the tab control
  TRectPlanning Navigation;  // the year navigation
  TRectPlanning Selection;   // the selection label, inside the planning grid
};

// Rows 50 to 200 high filling the height left by the title bar, the tabs
// and the meals grid, as many whole rows as fit; 7 or 31 day columns
// sharing the width left by the unit column and the vertical scroll bar;
// the tabs under the grids, the year navigation right of them. Works with
// no row at all.
TDispositionPlanning Disposer(const TParametresDisposition& P);

// --- the screen's state -------------------------------------------------------------------

// What the bottom bar and the commands show (ActualiserInterface).
struct TEtatInterface {
  bool SelectionVisible = false;
  bool BtnModifier = false, BtnSupprimer = false, BtnAtteindreSelection = false;
  bool BtnZoomPlus = false, BtnZoomMoins = false;
  bool LabelSelectionVisible = false;
  std::string TexteSelection;  // UTF-8
  bool BarreBasVisible = false;
  std::string Commentaire;  // UTF-8
  int IndexObservation = -1;
  std::string An;  // the year
};

// What SetDateCourante did.
enum class TChangementDate { Aucun, MemeAnnee, NouvelleAnnee };

class TAffPlanning {
public:
  // The rows, the observation rows and the kinds in use are made with the
  // base as owner; nullptr: no base (nothing shows).
  explicit TAffPlanning(TKOVABase* Base);
  ~TAffPlanning();

  TKOVABase* Base() const { return FBase; }

  // --- the screen's fields ---
  int32_t ColonneDebut = 0, ColonneFin = 0, ColonneCourante = 0;  // grid columns of a gesture
  int32_t LigneCourante = 0;                                      // row index of the last gesture
  TJour DateCourante = 0;                                         // 0 at creation
  uint8_t AjoutIndisponibilite = 0;
  uint8_t DemiCellule = 0;  // stays and marks drawn shifted by half a column
  uint8_t SurBord = 0;
  uint8_t ModeIndisponibilite = 0;
  TSejour* SejourDeplace = nullptr;
  uint8_t CoteRedim = 0;
  uint8_t EtatSouris = 0;  // 0 idle, 1 selecting, 2 moving, 3 resizing
  std::unique_ptr<TTableLignePlanning> Lignes;
  std::unique_ptr<TTableAffObservation> Observations;
  std::unique_ptr<TTableGenreHebergementUtilise> Genres;

  // --- the range of DateCourante's year ---
  TJour GetPremierJour() const { return Plage.PremierJour; }
  TJour GetDernierJour() const { return Plage.DernierJour; }
  int32_t GetNombreJours() const { return Plage.NombreJours; }
  int32_t GetNombreSemaines() const { return Plage.NombreSemaines; }
  int32_t GetDecalageDebut() const { return Plage.DecalageDebut; }
  int Annee() const { return AnneeDe(DateCourante); }
  // The day of a grid column (c >= 1) and back.
  TJour JourColonne(int Colonne) const { return GetPremierJour() + Colonne - 1; }
  int ColonneJour(TJour Jour) const { return static_cast<int>(Jour - GetPremierJour()) + 1; }

  // Nothing when the day is DateCourante; else the day held to the base's
  // span becomes DateCourante, and when its year changed the rows are
  // rebuilt for the new range.
  TChangementDate SetDateCourante(TJour Jour);
  // Rebuilds the rows for the shown range (the kind filter as given).
  void Reconstruire();

  // --- navigation (the date to go to; DateCourante when nothing moves) ---
  TJour DateAnneePrecedente() const;
  TJour DateAnneeSuivante() const;
  TJour DateAnnee(int Annee) const;
  // The tabs: one per week (its ISO number) or the twelve months.
  std::vector<std::string> Onglets(bool VueSemaine) const;
  int OngletSelectionne(bool VueSemaine) const;
  TJour DateOnglet(int Onglet, bool VueSemaine) const;
  // The hint of a week tab: "Semaine N du : dd/mm/yyyy au dd/mm/yyyy".
  std::string ConseilOnglet(int Onglet) const;
  // The left day column that shows DateCourante: its column, at most the
  // number of grid columns - 31.
  int ColonneCalage(int NombreColonnesGrille) const;
  // The day a scroll of the meals grid to its left column L stands for: a
  // scroll to the leftmost columns lands on 1 January.
  TJour JourColonneRepas(int ColonneGauche) const;

  // --- interface ---
  // Switches the unavailability mode off, refills the observation rows and
  // answers what the commands and the bottom bar show.
  TEtatInterface Interface(bool VueSemaine);
  // The one selected sale the bottom bar edits (nullptr unless exactly one
  // sale is selected and a selected stay shows).
  TVente* VenteBarre() const;
  // Ticks or unticks the observation of that combo item on the selected
  // sale; True when it changed something.
  bool BasculerObservation(int Index);
  // The sale's comment := the text (UTF-8, cut to 255 characters); True
  // when a sale took it.
  bool ModifierCommentaire(const std::string& TexteUtf8);
  // The kinds in use ("Tous les genres" first) and the item of the filter.
  std::vector<std::string> ElementsGenre() const;
  int IndexGenre(const TGenreHebergement* Genre) const;
  // The kind of a combo item (nullptr for item 0).
  TGenreHebergement* GenreElement(int Index) const;

private:
  TKOVABase* FBase;
  TPlageAnnee Plage;
};
