#pragma once
// What the accounting pages of the options window share.
#include <cstdint>

class QWidget;
class TFicheOptions;

// The options window a tab sheet belongs to, nullptr when none.
TFicheOptions* FenetreOptions(QWidget* Onglet);
// The reference-list editor on a list kind with its commands: True when
// closed with "Valider"; Modifie set when the list changed. False, nothing
// changed, while no editor is installed.
bool GererListeOptions(uint8_t Genre, bool& Modifie);
// A page's panel: white, Arial 13 pixels.
void PreparerPanneauOptions(QWidget& Panneau);
