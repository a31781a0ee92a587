#pragma once
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "LibKOVA/core/Dates.h"

class QCheckBox;
class QDateEdit;
class QPlainTextEdit;
class QRadioButton;
class TEvenement;
class TKOVABitBtn;

// "Nouvel événement": the date of an event's first occurrence, its
// frequency, its suspended flag and its text (on one line; the model takes
// 255 characters at most). "Valider" is enabled only with a text; Esc
// closes with Cancel, Enter with OK while "Valider" is enabled, so that no
// event without a text is ever kept.
class TFicheSaisieEvenement : public QDialog {
  Q_OBJECT
public:
  explicit TFicheSaisieEvenement(QWidget* AOwner = nullptr);
  ~TFicheSaisieEvenement() override;

  uint8_t Frequence = 0;  // the recurrence kind, 0 to 5
  uint8_t Suspendu = 0;
  // Called once on OK (Valider, Enter): the writes through the model. False
  // (a refusal the model has told) keeps the dialog open on what was typed.
  std::function<bool()> Enregistrer;

  QDateEdit* DTPDate = nullptr;
  std::array<QRadioButton*, 6> RadioFrequence{};  // Tags 0 to 5
  QCheckBox* CBSuspendu = nullptr;
  QPlainTextEdit* MemoTexte = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;

  // The state shown again: the frequency's button checked, the check box as
  // the flag, "Valider" enabled when the text is not empty.
  void Actualiser();
  TJour Date() const;
  void SetDate(TJour Jour);
  // The text in the file's code page.
  std::string Texte() const;
  void SetTexte(const std::string& Cp1252);
  void done(int R) override;

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void MemoTexteChange();
  QString FTexteAccepte;
  bool FEnChangement = false;
  bool FEnregistre = false;
};

// The dialog for a new event on that day; on OK the event is added to the
// open base's events with a new Id. True when added.
bool SaisirEvenement(TJour Jour);
// The dialog filled from the event; on OK each of text, date, frequency
// and suspended flag that differs is copied back, the event re-placed in
// its table's order when its date or frequency changed; a text the model
// refuses keeps the dialog open, nothing written. True when something
// changed.
bool ModifierEvenement(TEvenement* Evenement);
