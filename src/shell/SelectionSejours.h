#pragma once
#include "LibKOVA/core/Dates.h"

class TKOVABase;

// What the main window's shared commands read and change of the open base's
// stays and service bookings: the selected stays in selection order with
// their sales' state, the deletion of a stay, and the selected service
// bookings (whose tables will answer these questions themselves). The
// stays are the base's; the sales and the service bookings are not built
// yet: until they are, no sale is locked or holds lines and no booking is
// selected. Tests install their own.
class TSelectionSejours {
public:
  virtual ~TSelectionSejours() = default;

  // --- the selected stays, I counted in selection order ---
  virtual int NombreSejours(TKOVABase& Base) const;
  virtual TJour PremiereNuit(TKOVABase& Base, int I) const;
  // Its sale is locked (TVente.Verrouillee).
  virtual bool VenteVerrouillee(TKOVABase& Base, int I) const;
  // Its sale's current invoice has meal lines (TVente.AvecRepas), supplement
  // lines (TVente.AvecSupplements).
  virtual bool AvecRepas(TKOVABase& Base, int I) const;
  virtual bool AvecSupplements(TKOVABase& Base, int I) const;
  // Deletes the stay from its sale's current invoice, the invoice being
  // re-issued first when it is validated (TVente.FactureModifiable), so a
  // sealed invoice never changes; with the meal and supplement lines of its
  // nights when asked (TTableSejour.SupprimerSejour). The stay leaves the
  // selection.
  virtual void SupprimerSejour(TKOVABase& Base, int I, bool Repas, bool Supplements);

  // --- the selected service bookings ---
  virtual int NombreReservations(TKOVABase& Base) const;
  // Its day (TSupplementPrestation.Jour).
  virtual TJour JourReservation(TKOVABase& Base, int I) const;
};

// The access in place; nullptr puts the base's own back.
void InstallerSelectionSejours(TSelectionSejours* Acces);
TSelectionSejours& SelectionSejours();
