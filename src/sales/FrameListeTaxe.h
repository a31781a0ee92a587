#pragma once
// The list frame of the tourist-tax screens: the list of the unit's taxes
// and, below it, the button "Liste des tarifs..." that asks the owning
// screen to open the taxes' rate list.

#include <QFrame>
#include <functional>

class TKOVAListe;
class TKOVASpeedButton;

class TFrameListeTaxe : public QFrame {
  Q_OBJECT
public:
  explicit TFrameListeTaxe(QWidget* AOwner = nullptr);

  TKOVAListe* Liste = nullptr;
  TKOVASpeedButton* BtnListeTarif = nullptr;
  // Fired when the button is released: the sender and the mouse button.
  std::function<void(QObject* Sender, Qt::MouseButton Button)> SurListeTarif;

  void BtnListeTarifMouseUp(Qt::MouseButton Button);
};
