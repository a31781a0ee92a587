#pragma once
#include "LibKOVA/core/Dates.h"

// The program's one clock. Tests pin it with FixerHorloge; 0 puts the system
// clock back.
TDateHeure Maintenant();
TJour Aujourdhui();
void FixerHorloge(TDateHeure Instant);
