#pragma once
// The two small dialogs of the reference-list editor's currencies and fiscal
// years: they edit the values handed to them and check nothing; the caller
// stores them and refuses a name in use or a wrong period.
#include <string>

#include "LibKOVA/core/Dates.h"
#include "shell/FicheSaisie.h"

class QDateEdit;
class QLineEdit;

// "Code :" (3 characters) and "Libellé : " (50). "Valider", and Enter in
// either field, act only while both hold something; Esc cancels.
class TFicheSaisieDevise : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieDevise(QWidget* AOwner = nullptr);

  QLineEdit* EditSymbole = nullptr;
  QLineEdit* EditLibelle = nullptr;

  void ActualiserBoutons();
  void EditChaineChange();
  // Esc: as "Annuler"; Enter: as "Valider" while it is enabled.
  void EditKeyUp(int Touche);
  void FormShow();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
  void showEvent(QShowEvent* E) override;
};

// "Libellé : ", "du : " and "au : "; Enter validates and Esc cancels.
class TFicheSaisieExercice : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieExercice(QWidget* AOwner = nullptr);

  QLineEdit* EditLibelle = nullptr;
  QDateEdit* DTPDebut = nullptr;
  QDateEdit* DTPFin = nullptr;
};

// True on OK: Symbole and Nom then hold the trimmed texts (3 and 50
// characters, Windows-1252); on cancel they keep their values. Caption is
// UTF-8 ("Ajouter : ", "Modifier : ").
bool SaisirDevise(const std::string& Caption, std::string& Symbole, std::string& Nom);
// True on OK. Whatever the answer, Libelle receives the label as typed (50
// characters, not trimmed, Windows-1252) and the two days the pickers'
// days; the callers use them on True only.
bool SaisirExercice(std::string& Libelle, TJour& Debut, TJour& Fin);
