#pragma once
#include "LibKOVA/controls/FicheListe.h"
#include "LibKOVA/controls/KitEcran.h"

class QWidget;

// Base of the small modal entry dialogs (date, period, integer, amount,
// code and label, display dates): white, centred on the screen, a dialog
// border with only the system menu, the Arial font, and at the bottom the
// bold "Valider" (OK) and "Annuler" (Cancel, the button Esc presses).
// AvecClavier: Enter closes with OK and Esc with Cancel wherever the focus
// is (the entry-dialog base's key hook); without it only the buttons and
// Esc act. AvecSuivant: "Suivant" stands between them (the entry-dialog
// base's bar, PageDown included).
class TFicheSaisie : public TFicheListe {
  Q_OBJECT
public:
  explicit TFicheSaisie(bool AvecClavier, QWidget* AOwner = nullptr, bool AvecSuivant = false);

  // The body's height (the form's height follows) and, when given, the
  // form's width; both stay fixed.
  void FixerTaille(int HauteurCorps, int Largeur = 0);
  // Asked before the dialog closes with OK; False keeps it open.
  virtual bool PeutValider() { return true; }

  void done(int R) override;

protected:
  void showEvent(QShowEvent* E) override;
};

// The window in front, the owner of the modal dialogs (nullptr when none).
QWidget* FenetreActive();
// Centres a window on the work area of its screen.
void CentrerSurEcran(QWidget& Fenetre);
// The edit style of the entry dialogs: silver, no border.
void StyleEditSaisie(QWidget& Edit);
