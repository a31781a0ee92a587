#pragma once
// The service planning's rows and lists, decided without a display: the
// time rows of one day with one column per service (a booking Id, -1 for an
// unavailable slot, 0 for a free one), the list of the day's bookings, and
// the rules the grid and the booking dialog follow (the window of the day,
// the row of a slot, the reach of a drag, the cell's background and text,
// the columns' sizes).
//
// TIME ROWS
// The day's window runs from the services' earliest first slot F to their
// latest last slot, in rows of the finest step k of the services
// (TTablePrestation::PasLePlusFin): row r covers the slots F + r x
// slots(k) .. F + (r + 1) x slots(k) - 1 of the day and is labelled with
// its start time ("09h15").

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TableInt.h"

class TKOVABase;
class TPrestation;
class TSupplementPrestation;
class TVente;

// The slots of a step index (0..3: 1, 2, 3, 6; 6 beyond 3) and its minutes.
int32_t CreneauxDuPas(uint8_t Pas);
int32_t MinutesDuPas(uint8_t Pas);

// --- time rows ---------------------------------------------------------------------------------

class TLignePrestation : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  // One entry per column: a booking Id (> 0), -1 unavailable, 0 free.
  TTableInt Prestations{true, nullptr};

  // The booking whose Id is in the column; nullptr for a free or
  // unavailable entry, a column that does not exist or a booking gone.
  TSupplementPrestation* ReservationColonne(int Colonne) const;
  bool EstIndisponible(int Colonne) const;
  int32_t Entree(int Colonne) const;
};

// Owns its rows; one index in Id order (the rows' order). Made with the
// open base as owner.
class TTableLignePrestation : public TTableArticle {
public:
  explicit TTableLignePrestation(TComposant* AOwner);

  TJour Jour = 0;
  int32_t PremierCreneau = 0;  // F, a slot of the day
  int32_t DernierCreneau = 0;
  int TriId = 0;
  uint8_t Pas = 0;  // step index k
  // The service of each column, in name order (one column when the rows
  // were built for one service).
  std::vector<int32_t> IdsColonnes;

  // Rebuilds the rows for Jour: every service (TousServices) or only the
  // first selected service of the base (the booking dialog).
  void Remplir(bool TousServices);
  // Stores the day and rebuilds the rows of every service when it changed.
  void SetJour(TJour AJour);
  TLignePrestation* LigneSelonIndex(int Ligne) const;
  // The slot of the day where a row starts: F + row x minutes(k) div 5.
  int32_t CreneauDeLigne(int Ligne) const;
  // The row that holds a slot of the day (may lie outside the rows).
  int LigneDuCreneau(int32_t CreneauJour) const;
  int NombreColonnes() const { return static_cast<int>(IdsColonnes.size()); }
  TPrestation* PrestationColonne(int Colonne) const;
  // The row's label: its start time.
  std::string HeureLigne(int Ligne) const;

private:
  bool FSansService = false;
};

// --- the day's bookings ---------------------------------------------------------------------

class TAffSupplementPrestation : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdReservation = 0;
  std::string Heure;   // the start time
  std::string Client;  // the guest of the booking's sale (Windows-1252)
  int32_t Creneau = 0;
  int32_t Couleur = 0;
};

// Owns its rows; one index: the start slot, then the guest without regard
// to case.
class TTableAffSupplementPrestation : public TTableArticle {
public:
  explicit TTableAffSupplementPrestation(TComposant* AOwner);

  TJour Jour = 0;

  void SetJour(TJour AJour);
  // One row per booking of Jour on its sale's current invoice, selected
  // when the booking is.
  void Remplir();
  // The rows whose booking's sale is selected become the selection.
  void SynchroniserSelection();
  TAffSupplementPrestation* LigneTriee(int I) const {
    return static_cast<TAffSupplementPrestation*>(Article(I, 0, false));
  }
  TSupplementPrestation* Reservation(const TAffSupplementPrestation* Ligne) const;
  TVente* VenteLigne(const TAffSupplementPrestation* Ligne) const;
};

// --- rules of the grid ----------------------------------------------------------------------

// The cell's background: 0xE6E6E6 when the row's slot lies outside the
// service's hours (before its first slot, or at or after its last slot),
// else white (0xFFFFFF), as stored colours.
uint32_t FondCellulePrestation(const TPrestation& Prestation, int32_t CreneauJour);

// The text of a booking's first row: "<guest> de 09h00 à 10h00" (UTF-8).
std::string TexteReservationPrestation(const TSupplementPrestation& Reservation);

// The last row a drag that starts at Ligne in the column may reach: rows
// are added while the next one holds no booking and, in the unavailability
// mode, is free when adding (Ajout) and unavailable when removing; outside
// the mode it must be free.
int LigneFinDrag(const TTableLignePrestation& Lignes, int Colonne, int Ligne, bool ModeIndisponibilite, bool Ajout);

// The slots a drag from row De to row A books: [first, end) from the day's
// first slot.
struct TCreneauxDrag {
  int32_t Premier = 0;
  int32_t Fin = 0;
  bool operator==(const TCreneauxDrag&) const = default;
};
TCreneauxDrag CreneauxDrag(const TTableLignePrestation& Lignes, int32_t CreneauDuJour, int De, int A);

// The services' column width: (width - 2 x border - columns - 60) div
// services, held in 180..400; the row height: (height - 2 x border - lines)
// div time rows, held in 20..40.
int LargeurColonnePrestation(int LargeurGrille, int Bordure, int NombreColonnes, int NombreServices);
int HauteurLignePrestation(int HauteurPanneau, int Bordure, int NombreLignes, int NombreLignesHoraires);

// How a booking's cell is drawn in its row: shortened at the top or the
// bottom when the row before or after holds another booking; its top or
// bottom side drawn when the row before or after does not hold it; its text
// in its first row.
struct TBordsReservation {
  bool RaccourciHaut = false, RaccourciBas = false;
  bool CoteHaut = false, CoteBas = false;
  bool operator==(const TBordsReservation&) const = default;
};
TBordsReservation BordsReservation(int32_t Precedente, int32_t Courante, int32_t Suivante);
