#pragma once
// The rows of the general planning: what occupies each accommodation unit
// on each day of the shown range, and the meals served there. The planning
// never paints from the stored model directly: before each display it
// builds these rows from the open base (Remplir), one per unit, each day a
// cell code (a stay's Id, 0 free, -1 unavailable, -2 closed) and the meals
// of each kind served to the stay of that cell; the same build gathers the
// meal totals of each day and the days that carry an agenda event. Nothing
// here is saved; the rows are rebuilt whenever the planning changes year,
// after each edit made from the planning and when the screen is refreshed.
//
// The build reads the stays of each unit through the stays table's index by
// unit and night (TTableSejour::PourChaqueSejourHebergement) over the range
// only, never the base's whole list of stays; the closures, meal day
// records and events through their own tables.
//
// Plain C++: tested without a display (tests/planning).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TableInt.h"

class TKOVABase;
class THebergement;
class TGenreHebergement;
class TSejour;

// The kinds of meal a day record counts as.
enum TGenreRepasPlanning : int { RepasAdulte = 0, RepasEnfant = 1, RepasOffert = 2 };

// The kind of the meal of a meal line: a meal without the child flag is an
// adult meal, a meal with it a child meal, an item that is no meal of the
// base an offered meal.
TGenreRepasPlanning GenreRepas(const TKOVABase& Base, int32_t IdRepas);

// One unit's row. A day is addressed by its index, the day number minus
// PremierJour; the four per-day tables hold NombreJours entries.
class TLignePlanning : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  // The cell codes besides a stay's Id (> 0).
  static constexpr int32_t CodeLibre = 0;
  static constexpr int32_t CodeIndisponible = -1;
  static constexpr int32_t CodeFermeture = -2;
  // The class library's "no colour".
  static constexpr int32_t CouleurAucune = 0x1FFFFFFF;

  TTableInt RepasAdultes{true, nullptr};  // adult meals served that day to the stay of the row
  TTableInt RepasEnfants{true, nullptr};  // child meals
  TTableInt RepasOfferts{true, nullptr};  // offered meals
  TTableInt Sejours{true, nullptr};       // the cell codes
  TJour DernierJour = 0;                  // last day of the range
  TJour PremierJour = 0;                  // first day of the range
  THebergement* Hebergement = nullptr;    // the unit of the row
  int32_t Couleur = CouleurAucune;        // the unit's colour, copied at build
  std::string Nom;                        // the unit's name (Windows-1252), copied at build

  int NombreJours() const { return Sejours.Nombre(); }
  // The cell code; 0 out of the range.
  int32_t CodeJour(int Index) const;
  // The stay whose Id is the code, nullptr when the code is 0 or negative.
  TSejour* SejourDuJour(int Index) const;
  bool EstIndisponible(int Index) const { return CodeJour(Index) == CodeIndisponible; }
  bool EstFermeture(int Index) const { return CodeJour(Index) == CodeFermeture; }
  int32_t RepasAdultesJour(int Index) const { return Valeur(RepasAdultes, Index); }
  int32_t RepasEnfantsJour(int Index) const { return Valeur(RepasEnfants, Index); }
  int32_t RepasOffertsJour(int Index) const { return Valeur(RepasOfferts, Index); }
  // True when the stay could occupy this row from this day: each of its
  // nights from Index on lies in the range and is free or the stay's own.
  bool EstLibrePour(int Index, const TSejour& Sejour) const;
  // The row's position in the grid order (the table's TriNom index).
  int Position() const;

  // The unit's name upper-cased (A-Z), the key of the grid order.
  std::string NomTri;

private:
  static int32_t Valeur(const TTableInt& Table, int Index);
};

// The meal totals of each day of the range: the sums over all rows of the
// meals that were given to a stay.
class TTotalTable {
public:
  TTableInt Adultes{true, nullptr};
  TTableInt Enfants{true, nullptr};
  TTableInt Offerts{true, nullptr};
};

// The rows, one per unit, owned. Made with the open base as owner (the
// rows read the base through it).
class TTableLignePlanning : public TTableArticle {
public:
  TTableLignePlanning(TComposant* AOwner, bool PossedeArticles = true);
  ~TTableLignePlanning() override;

  std::vector<uint8_t> JoursRendezVous;  // per day: an active agenda event falls on it
  int32_t NombreJours = 0;               // DernierJour - PremierJour + 1
  int TriNom = 0;  // visible rows first, then the unit's name upper-cased; a row without unit first
  std::unique_ptr<TTotalTable> Totaux;
  TJour DernierJour = 0;
  TJour PremierJour = 0;
  // The accommodation-kind filter (the main window's
  // GenreHebergementPlanning; nullptr for every kind), which the build and
  // AppliquerFiltreGenre read.
  const TGenreHebergement* GenreFiltre = nullptr;

  void Vider() override;

  // Rebuilds everything for the range (see the file's head).
  void Remplir(TJour PremierJour, TJour DernierJour);

  TLignePlanning* LignePosition(int I) const { return static_cast<TLignePlanning*>(ArticleParPosition(I)); }
  // The row at a position of TriNom (the grid's row for a grid line).
  TLignePlanning* LigneSelonIndex(int Position) const;
  // The row of a unit; nullptr when none.
  TLignePlanning* LigneParHebergement(const THebergement* Hebergement) const;
  TLignePlanning* LigneParIdHebergement(int32_t IdHebergement) const;
  // Each row visible when the filter is nullptr or is the unit's kind.
  void AppliquerFiltreGenre();
  // True as soon as one of the base's selected stays has its unit's row
  // visible; False without selected stay.
  bool SelectionVisible() const;
  bool EstJourRendezVous(int Index) const;
  int32_t TotalAdultes(int Index) const;
  int32_t TotalEnfants(int Index) const;
  int32_t TotalOfferts(int Index) const;
  // Adds to the sales selection every sale owning a meal day record of that
  // day (with its stays, service bookings and guest).
  void SelectionnerRepasDuJour(TJour Jour);

  // The base the rows are built from, nullptr when none.
  TKOVABase* BaseLignes() const;

private:
  bool FiltreAccepte(const THebergement* Hebergement) const;
  void AjouterLignes(TKOVABase& Base, class TJaugePlanning& Jauge);
  void AjouterRepas(TKOVABase& Base, class TJaugePlanning& Jauge);
  void AjouterFermetures(TKOVABase& Base);
  void MarquerRendezVous(TKOVABase& Base);

  std::unordered_map<int32_t, TLignePlanning*> ParHebergement;
};

// One row of the meal hint: a meal day record of the day.
class TAffichageRepas : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdRepas = 0;  // 0 for a record whose line has no meal
  int32_t Quantite = 0;
  int32_t IdVente = 0;
};

// The meals of one day, for the hint of the meals grid; made with the open
// base as owner. One index: by sale, then by meal.
class TTableAffichageRepas : public TTableArticle {
public:
  explicit TTableAffichageRepas(TComposant* AOwner, bool PossedeArticles = true);

  TJour Jour = 0;

  // When the day changes: stored, and the table refilled with one row per
  // meal day record of that day.
  void SetJour(TJour Jour);
  TAffichageRepas* LigneTriee(int I) const { return static_cast<TAffichageRepas*>(Article(I, 0, false)); }
  // "Table d'hôtes du " + the short date + " :" and CR LF, then one line
  // per sale: the guest's name, " : ", then "meal x quantity " for each of
  // its rows, and CR LF. Empty when the table has no row. UTF-8.
  std::string Texte() const;
};
