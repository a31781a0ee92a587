#pragma once
// The list frame of the tourist-tax screens: the list of the unit's taxes
// over the buttons "Ajouter...", "Modifier...", "Supprimer" and "Liste des
// tarifs...", the last one asking the owning screen to open the rate
// history of the selected tax.

#include <functional>

#include "LibKOVA/controls/FicheListe.h"

class TFrameListeTaxe : public TFrameListeRessource {
  Q_OBJECT
public:
  explicit TFrameListeTaxe(QWidget* AOwner = nullptr);

  TKOVASpeedButton* BtnListeTarif = nullptr;
  // Fired when the button is released: the sender and the mouse button.
  std::function<void(QObject* Sender, Qt::MouseButton Button)> SurListeTarif;

  void BtnListeTarifMouseUp(Qt::MouseButton Button);
};
