#pragma once
// Each Windows-1252 character's advance in a font, as the plain C++ tables
// measure their rows' texts with it (LibKOVA/core/LargeursTextes.h).
#include "LibKOVA/core/LargeursTextes.h"

class QFont;

// Measured once per font, each advance rounded up to a 64th of a pixel.
const TAvancesTexte& AvancesPolice(const QFont& Police);
