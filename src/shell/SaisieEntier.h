#pragma once
#include <QString>
#include <cstdint>
#include <string>

#include "shell/FicheSaisie.h"

class QLabel;
class QLineEdit;
class TEditMasque;

// The integer and amount entry dialogs. Captions and labels are UTF-8.

// How the integer dialog reads its edit: trimmed, every space removed
// ("1 2" is 12), then a whole number with an optional sign. False when the
// text is not such a number or lies beyond the int32 range.
bool LireEntierSaisi(std::string Texte, int32_t& Valeur);
// How the amount dialog reads its edit, in hundredths: the trimmed text, ","
// and "." alike as the decimal separator, kept to four decimals (the fifth
// rounds, ties to even), then the hundredths beyond the second decimal
// dropped ("12,5" and "12.5" are 1250, "0,129" is 12, "1,239" is 123). An
// empty text is 0. False when the text is not a decimal number or the amount
// lies beyond the int32 range.
bool LireMontantSaisi(const std::string& Texte, int32_t& Montant);

class TFicheSaisieEntier : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieEntier(QWidget* AOwner = nullptr);

  QLabel* LabelNombre = nullptr;
  TEditMasque* EditNombre = nullptr;
  // A few words above the number on what it is for; hidden when empty.
  QLabel* LabelNote = nullptr;
  uint8_t StrictementPositif = 0;
  int32_t Valeur = 0;  // the last accepted value

  void SetMasque(const std::string& Masque);
  void SetValeur(int32_t V);
  void SetNote(const QString& Note);
  // Reads the edit: the value read becomes the accepted value, unless it is
  // not a number (" Vous devez saisir un nombre entier.") or it is 0 while
  // the value must be above 0 (" Vous devez saisir un nombre entier
  // supérieur à 0."); the edit then shows the accepted value again.
  void LireEdit();
  void FormShow();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  bool EnLecture = false;
};

class TFicheSaisieMontant : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieMontant(QWidget* AOwner = nullptr);

  QLabel* LabelMontant = nullptr;
  QLineEdit* EditMontant = nullptr;
  int32_t Montant = 0;  // the last amount read

  void SetMontant(int32_t M);
  // Reads the edit after each change: the amount read, or the box
  // " Vous devez saisir un nombre." and the last amount shown again.
  void LireEdit();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

// True on OK, Valeur then receiving the last accepted value. Masque is an
// edit mask ("99;1; ": two digits); Note, when given, says above the number
// what it is for.
bool SaisirEntier(const std::string& Caption, const std::string& Libelle, int32_t& Valeur, const std::string& Masque,
                  bool StrictementPositif, const std::string& Note = {});
// True on OK, Montant (hundredths) then receiving the last amount read.
bool SaisirMontant(const std::string& Caption, int32_t& Montant);
// An amount being changed ("Modifier"): True only when validated on another
// amount than Montant, so that the dialog validated as it opened writes
// nothing and marks nothing modified.
bool ModifierMontant(const std::string& Caption, int32_t& Montant);
