#pragma once
// The changes the closures screen makes to the base's closures, as plain
// steps: a drag over the calendar, and a closure given new first and last
// days (from the period dialog or from one of its cells).

#include "LibKOVA/core/Dates.h"

class TFermeture;
class TTableFermeture;

enum class TResultatFermeture { Inchangee, Changee, Refusee };

// A drag from Depart to Arrivee (either order): from an open day the range
// is closed (merged with the closures it meets or touches), from a closed
// day every day of it is opened. Refused, nothing changed, when a stay or
// a service booking forbids closing the days.
TResultatFermeture GlisserFermeture(TTableFermeture& Table, TJour Depart, TJour Arrivee);

// The closure becomes Du..Au (Du no later than Au): the days gained are
// closed and the days lost opened, in one step that is refused as a whole
// (nothing changed) when a stay or a booking forbids the days gained. The
// closure may merge with its neighbours, so its record may change: find it
// again by its days.
TResultatFermeture ChangerFermeture(TTableFermeture& Table, const TFermeture& Fermeture, TJour Du, TJour Au);
