#pragma once
#include <QImage>
#include <cstdint>

#include "shell/FicheSaisie.h"

class QLabel;
class QRadioButton;
class TFicheSaisieLibelle;
class TKOVASpeedButton;
class TNaturePaiement;

// The payment-nature dialog: a nature's name (the docked label page), its
// icon and its destination, bank or cash. The nature shown is the first
// selected nature, a new one when none is; it is made only when saved
// ("Suivant", or the close with "Valider"), and "Suivant" then starts a new
// one. The modification mode hides "Suivant".
class TFicheSaisieNaturePaiement : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieNaturePaiement(QWidget* AOwner = nullptr);
  ~TFicheSaisieNaturePaiement() override;

  QWidget* PanelLibelle = nullptr;
  TFicheSaisieLibelle* PageLibelle = nullptr;  // docked into PanelLibelle
  QWidget* PanelImage = nullptr;
  QLabel* Image1 = nullptr;
  TKOVASpeedButton* BtnSelectionImage = nullptr;
  QWidget* PanelDestination = nullptr;
  QRadioButton* RbBanque = nullptr;  // Tag 0
  QRadioButton* RbCaisse = nullptr;  // Tag 1

  uint8_t Caisse = 0;
  QImage Icone;  // null: none

  // The nature table's selection emptied; shown modally in creation mode.
  int Ajouter();
  // Without "Suivant", on the first selected nature; shown modally.
  int Modifier();

  // The fields show the first selected nature (a new one when none is).
  void Charger();
  // The radio buttons, the icon, "Valider" and "Suivant" (active while the
  // name is not blank).
  void Actualiser();
  void ChoisirDestination(int Tag);
  // The picture chooser: a square of 18 pixels at least, kept at 18 x 18.
  void BtnSelectionImageClick();
  // Makes the nature (no nature selected) or changes the selected one;
  // refusals shown, the dialog staying open.
  bool Enregistrer();
  void done(int R) override;
};
