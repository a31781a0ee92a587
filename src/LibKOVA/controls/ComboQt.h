#pragma once
#include "LibKOVA/core/ListeCombo.h"

class QComboBox;

// Copies the items that a table filled (Windows-1252 texts) into a combo box
// and chooses the item the table chose (none for -1).
void RemplirComboBox(QComboBox& Combo, const TListeCombo& Liste);
