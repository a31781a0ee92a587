/*
 * Adds a "Liste des tarifs..." button to the inherited list frame and passes each release on it to
 * the owning screen, with the mouse button unfiltered.
 */
#include "sales/taxe/FrameListeTaxe.h"

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KitEcran.h"

TFrameListeTaxe::TFrameListeTaxe(QWidget* AOwner) : TFrameListeRessource(AOwner) {
  setObjectName(QStringLiteral("FrameListeTaxe"));
  BtnListeTarif = new TKOVASpeedButton(PanelBoutonListe);
  BtnListeTarif->SetCaption(QStringLiteral("Liste des tarifs..."));
  BtnListeTarif->SetFlat(true);
  BtnListeTarif->setFont(PoliceSaisie(13, true));
  BtnListeTarif->setGeometry(308, 1, 150, 22);
  BtnListeTarif->OnMouseUp = [this](QWidget*, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
    BtnListeTarifMouseUp(Button);
  };
}

void TFrameListeTaxe::BtnListeTarifMouseUp(Qt::MouseButton Button) {
  // Calling an empty std::function would throw, so an unset handler is skipped.
  if (SurListeTarif) SurListeTarif(this, Button);
}
