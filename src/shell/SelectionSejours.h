#pragma once
#include "LibKOVA/core/Dates.h"

class TKOVABase;
class TSejour;

// What the main window's shared commands do with the open base's selected
// stays and service bookings: move the planning to them, and delete the
// selected stays with the meal and supplement lines of their nights.

// The earliest first night of the selected stays; without a selected stay,
// the earliest day of the selected service bookings; without either, today.
TJour JourDeLaSelection(TKOVABase& Base);

// Deletes the selected stays after asking: the count of the selection
// (False when the user declines), whether to take off the meals of their
// nights (asked at the first stay of an unlocked sale whose current invoice
// has meal lines), whether to delete the supplements of their nights (asked
// at the first stay whose sale's current invoice has supplement lines).
// A stay of a locked sale, or one that SejourModifiable refuses, stays as it
// is and stays selected; every other selected stay is deleted (its copy on
// a re-issued invoice when its own invoice is validated) and leaves the
// selection. The base is marked modified; True.
bool SupprimerSejoursDeLaSelection(TKOVABase& Base);

// The stay that a change asked on a selected stay must act on: the stay
// itself while its invoice is not validated. A validated invoice is sealed
// and never changes: the change goes to the stay's copy on the invoice that
// its sale re-issues (TVente.FactureModifiable); nullptr when the sale
// cannot re-issue it, and the stay is then left as it is.
TSejour* SejourModifiable(TKOVABase& Base, TSejour& Sejour);
