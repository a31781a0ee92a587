#pragma once
// The service bookings of one sale, as the sale editor's services page
// shows and changes them, decided without a display: the table of the
// sale's bookings, which arrows of a booking act, what an arrow does, and
// the deletion of a booking from its sale.
//
// A slot is free for a service when no booking of that same service (on
// its sale's current invoice) covers it; the bookings of other services do
// not count.

#include <cstdint>

#include "model/SupplementRessource.h"

class TKOVABase;
class TPrestation;
class TVente;

// Refers to the bookings of the sale's current invoice (owned by the base),
// in start order. The sale is kept by Id, so a deleted sale gives an empty
// table.
class TTablePrestationVente : public TTableSupplementPrestation {
public:
  explicit TTablePrestationVente(TComposant* AOwner);

  int32_t IdVente = 0;

  // Stores the sale's Id (0 for none) and refills.
  void SetVente(TVente* Vente);
  TVente* Vente() const;
  // The bookings of the sale's current invoice, again.
  void Actualiser();
  TSupplementPrestation* ReservationTriee(int I) const { return ReservationParDebut(I); }
};

// True when no booking of the service other than Sauf covers a slot of
// De .. A (True when A < De).
bool CreneauxLibresPrestation(const TKOVABase& Base, int32_t IdPrestation, int32_t De, int32_t A,
                              const TSupplementPrestation* Sauf = nullptr);

// The three moving columns of the page and their arrows (Bas: later).
enum class TColonneFleche : uint8_t { Jour, Debut, Fin };
struct TFlechesReservation {
  bool JourBas = false, JourHaut = false;
  bool DebutBas = false, DebutHaut = false;
  bool FinBas = false, FinHaut = false;
  bool operator==(const TFlechesReservation&) const = default;
};

// Which arrows of the booking act: none while the sale is locked or its
// invoice validated (a sealed invoice never changes).
TFlechesReservation FlechesReservation(const TSupplementPrestation& Reservation, bool Verrouillee);
bool FlecheActive(const TFlechesReservation& F, TColonneFleche Colonne, bool Bas);

// Moves the booking as the arrow says (a day, or one step of its service
// at its start or end), through the bookings table's key change; False
// when the arrow does not act or the change is refused.
bool DeplacerReservation(TSupplementPrestation& Reservation, TColonneFleche Colonne, bool Bas);

// Removes the booking from its sale's current invoice (its service line
// kept, adjusted or removed); False, and nothing removed, when the invoice
// is validated.
bool SupprimerReservationVente(TSupplementPrestation*& Reservation);
