#pragma once
#include <cstdint>
#include <vector>

#include "shell/AffAlerte.h"

class TKOVABase;

// The sales of the base's deposit-alert list (TTableVente.AlertesAcompte),
// in its order, as the alert list shows them.
std::vector<TLigneAlerte> LignesAlertesAcompte(const TKOVABase& Base);

// The selections of the base's tables cleared (TTableVente.ViderSelections),
// then each of these sales added to the sales table's selection with its
// stays, service bookings and guest (TTableVente.AjouterALaSelection).
void SelectionnerVentes(TKOVABase& Base, const std::vector<int32_t>& IdVentes);
