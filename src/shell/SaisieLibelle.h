#pragma once
#include <QString>
#include <functional>
#include <string>

#include "shell/FicheSaisie.h"

class QLabel;
class QLineEdit;
class TEditMasque;

// The label dialog (also docked as a page into other forms) and the code
// and label dialog. Captions are UTF-8; labels and codes are the model's
// Windows-1252 texts.

class TFicheSaisieLibelle : public TFicheSaisie {
  Q_OBJECT
public:
  static constexpr int LongueurMax = 120;

  explicit TFicheSaisieLibelle(QWidget* AOwner = nullptr);

  QLabel* LabelLibelle = nullptr;
  TEditMasque* EditLibelle = nullptr;
  // Fired after each change of the label kept (for the forms that dock it).
  std::function<void(QObject* Sender)> SurModification;

  // The label kept (trimmed as typed). The edit takes 120 characters, or
  // as many as the label it was given: a key or a paste that would make it
  // longer is refused whole in one box, the edit keeping what it had.
  const QString& Libelle() const { return FLibelle; }
  // Keeps the text whole; when it differs from the label kept, stores it
  // and refreshes.
  void SetLibelle(const QString& Texte);
  void FocaliserLibelle();
  // "Valider" and "Suivant" (and Enter and PageDown) active only while the
  // edit holds more than blanks; the edit shows the label kept.
  void Actualiser();
  void FormShow();
  // The caller's label check, given the label kept (Controle when set, else
  // TFicheMere::SurControleLibelle; none accepts every label), asked before
  // closing with anything but Cancel and before "Suivant".
  bool ControleLibelle();
  std::function<bool(const std::string&)> Controle;
  void done(int R) override;

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void EditLibelleChange();
  void LibelleEdite(const QString& Texte);
  void DisposerPanneau();

  QString FLibelle;
  // The edit's text before the last key or paste, and the most characters
  // it takes.
  QString FTexteGarde;
  qsizetype FLimite = LongueurMax;
};

// Creates the page when Page is nullptr and docks its main panel into
// Parent.
void AfficherFicheSaisieLibelle(TFicheSaisieLibelle*& Page, QWidget* Parent);
// Docks the main panel back into its form and frees the form; nothing when
// Page is nullptr.
void LibererFicheSaisieLibelle(TFicheSaisieLibelle*& Page);

class TFicheSaisieCodeLibelle : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieCodeLibelle(QWidget* AOwner = nullptr);

  QLabel* LabelCode = nullptr;
  QLabel* LabelNom = nullptr;
  TEditMasque* EditCode = nullptr;
  TEditMasque* EditNom = nullptr;
  // The caller's write of the trimmed code and label on "Valider": the
  // model's answer; refused (told by the model or the caller), the dialog
  // stays open on what was typed. None: the texts are given back whole.
  std::function<bool(const std::string& Code, const std::string& Libelle)> Controle;

  // "Valider" is enabled only while both edits hold a character.
  void Actualiser();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

// True on OK, Libelle then receiving the edit's text as typed. AvecSuivant:
// "Suivant" keeps each label through the caller's check (which records it)
// and starts the next. Ecrire (when given, without "Suivant") writes the
// trimmed text on "Valider": refused (its box said why), the dialog stays
// open on what was typed.
bool SaisirLibelle(const std::string& Caption, std::string& Libelle, bool AvecSuivant,
                   std::function<bool(const std::string&)> Ecrire = {});
// True on OK; Code and Libelle receive the trimmed texts, whole. Controle
// (when given) writes them on "Valider": refused, the dialog stays open.
bool SaisirCodeLibelle(const std::string& Caption, std::string& Code, std::string& Libelle,
                       std::function<bool(const std::string&, const std::string&)> Controle = {});
// A text being changed ("Modifier"): as SaisirLibelle without "Suivant",
// but True only when validated on another text than the edit opened on, so
// that the dialog validated as it opened writes nothing, refuses nothing
// and marks nothing modified. Ecrire (when given) writes the trimmed text
// on "Valider", but the text it opened on: refused (its box said why), the
// dialog stays open on what was typed.
bool ModifierLibelle(const std::string& Caption, std::string& Libelle,
                     std::function<bool(const std::string&)> Ecrire = {});
