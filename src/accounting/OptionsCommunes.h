#pragma once
// What the accounting pages of the options window share.
#include <cstdint>

class QLabel;
class QString;
class QWidget;
class TKOVAListe;

// The reference-list editor on a list kind with its commands: True when
// closed with "Valider"; Modifie set when the list changed. False, nothing
// changed, while no editor is installed.
bool GererListeOptions(uint8_t Genre, bool& Modifie);
// A page's panel: white, Arial 13 pixels.
void PreparerPanneauOptions(QWidget& Panneau);

// What a list page stacks on its panel, top to bottom: a grey bold title 22
// pixels high, the grid (one row selected, edited in place, vertical bar)
// in a panel that takes the room left, and a panel 26 pixels high for the
// page's buttons.
struct TPageListeOptions {
  QLabel* Titre = nullptr;
  QWidget* PanelListe = nullptr;
  TKOVAListe* Liste = nullptr;
  QWidget* PanelBouton = nullptr;
};
// The panel prepared as above and the page's widgets laid out on it.
TPageListeOptions ConstruirePageListeOptions(QWidget& Panneau, const QString& Titre);
