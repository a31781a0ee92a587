#pragma once
// The two discount dialogs of the "Facturation" page: a discount asked as a
// rate or as a fixed amount, and a billed item's partner rate with whether
// it applies. Both close with Enter (Valider) and Esc (Annuler), and read a
// "," or "." typed in their edits as the decimal separator.

#include <cstdint>

#include "shell/FicheSaisie.h"

class QGroupBox;
class QEvent;
class QLabel;
class QLineEdit;
class TKOVASpeedButton;

class TFicheSaisieRemise : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieRemise(QWidget* AOwner = nullptr);

  QLabel* LabelPourcent = nullptr;
  QLineEdit* EditPourcent = nullptr;
  QLabel* LabelForfait = nullptr;
  QLineEdit* EditFixe = nullptr;

  // Shows the rate and the amount.
  void SetValeurs(int32_t Taux, int32_t Montant);
  // Both edits: a "," or "." typed is the decimal comma (True when the key
  // was one).
  bool EditeurOnKeyPress(QObject* Edit, QEvent* E);
  // Typing in one edit clears the other to "0,00".
  void EditPourcentKeyUp();
  void EditFixeKeyUp();
  // "Valider" only while each edit is empty or holds a number.
  void ActualiserValidation();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

// True when closed with Valider; then each edit that is not empty gives its
// variable (rate in hundredths of a percent, amount in hundredths).
bool SaisirRemise(int32_t& Taux, int32_t& Montant);

class TFicheSaisieRemisePartenaire : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieRemisePartenaire(QWidget* AOwner = nullptr);

  QGroupBox* GBActivation = nullptr;
  TKOVASpeedButton* BtnActif = nullptr;     // Tag 0
  TKOVASpeedButton* BtnNonActif = nullptr;  // Tag 1
  QGroupBox* GBMontant = nullptr;
  QLineEdit* EditPourcent = nullptr;
  QLabel* LabelPourcent = nullptr;

  bool Actif = true;
  int32_t Taux = -1;  // hundredths of a percent, -1 none

  void SetValeurs(bool AActif, int32_t ATaux);
  // The buttons' state and the edit (enabled and showing the rate only
  // while active).
  void Afficher();
  // A "," or "." typed is the decimal comma (True when the key was one).
  bool EditMontantKeyPress(QObject* Edit, QEvent* E);
  // Tag 0 "activée", 1 "désactivée".
  void BtnActivationMouseUp(int Tag);
  // After each change of the edit: empty, no rate; a number, the rate;
  // else " Vous devez saisir un nombre." and the rate shown again.
  void EditPourcentKeyUp();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

// True when closed with Valider; then the active flag, and the rate when
// active (-1 when not).
bool SaisirRemisePartenaire(bool& Actif, int32_t& Taux);
