#pragma once
#include <QDialog>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Messages.h"

class QLabel;
class TKOVABitBtn;

// The program's own message box: title and icon from the message type, the
// message word-wrapped within half the screen's width, the chosen buttons
// centred below it. Enter presses the default button (OK, else Oui, else
// Retenter), Esc the cancel button (Annuler, else Non, else OK); closing
// the window answers 2. Ctrl+C copies the box as text.
class TMessageForme : public QDialog {
  Q_OBJECT
public:
  explicit TMessageForme(QWidget* AOwner = nullptr);

  // The texts as shown (title, message, captions with their "&").
  QString Titre;
  QString Message;
  std::vector<TKOVABitBtn*> Boutons;
  QLabel* Image = nullptr;       // the icon, nullptr for the custom type
  QWidget* Etiquette = nullptr;  // the message label
  TKOVABitBtn* BoutonDefaut = nullptr;
  TKOVABitBtn* BoutonAnnuler = nullptr;
  int HelpContext = 0;

  // The text that Ctrl+C puts on the clipboard.
  QString TexteCopie() const;

  void reject() override;  // window closed without a button: result 2

protected:
  void keyPressEvent(QKeyEvent* E) override;
};

// Caption and modal result of a button kind (bit number 0..10).
QString LegendeBouton(int Numero);
int ResultatBouton(int Numero);
// Title of a message type (the application's title for the custom type).
QString TitreMessage(int Type);

// Builds the box without showing it; the caller shows it modally and frees
// it. Texte is UTF-8.
TMessageForme* CreerMessageForme(const std::string& Texte, int Type, uint32_t Boutons);
