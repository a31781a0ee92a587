#pragma once
#include <cstdint>

class QComboBox;

// Clears the combo box and fills it with one time label per number from
// Premier to Dernier: half hours ("9h30") when DemiHeures, else hours
// ("7h00").
void RemplirComboHeures(QComboBox* Combo, int32_t Premier, int32_t Dernier, bool DemiHeures);
