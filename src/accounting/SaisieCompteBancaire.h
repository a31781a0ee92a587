#pragma once
// The bank-account dialog: a bank account's code and label, the class-5
// account of the chart it is booked to and its journal. To add, the caller
// creates the bank account (with its account, journal and statements)
// first; cancelling deletes it with all of them. Code and label reach the
// bank account when the dialog validates; the account and the journal
// change at once.
#include <cstdint>

#include "shell/FicheSaisie.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TCompteBancaire;
class TKOVABase;
class TKOVASpeedButton;

inline constexpr const char* MessageClasseCinq = "Le compte doit être un compte de la classe 5 (comptes financiers).";

class TFicheSaisieCompteBQ : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieCompteBQ(QWidget* AOwner = nullptr);

  QLineEdit* EditCodeBQ = nullptr;
  QLineEdit* EditLibelleBQ = nullptr;
  QLabel* PanelClasse = nullptr;
  QComboBox* CBCompte = nullptr;
  TKOVASpeedButton* BtnCompte = nullptr;
  QLabel* PanelJournal = nullptr;
  TKOVASpeedButton* BtnJournal = nullptr;

  // The bank account being entered (not owned).
  TCompteBancaire* CompteBancaire = nullptr;
  void SetCompteBancaire(TCompteBancaire* Compte);
  uint8_t Modifie = 0;
  uint8_t ModeModification = 0;
  void SetModeModification(bool Mode);

  void FormCreate();
  void FormShow();
  void Actualiser();
  void ActualiserBoutons();
  void SignalerModification();
  void EditCodeBQChange();
  void EditLibelleBQChange();
  bool Controler();
  bool ControlerSuivant();
  void SelectionnerCompteBancaire();
  void Afficher();
  void Annuler();
  void Fermer(bool& CanClose);
  void BtnCompteMouseUp();
  void CBCompteSelect(int Index);
  void BtnJournalMouseUp();

protected:
  void showEvent(QShowEvent* E) override;

private:
  // The account of the chart made with the bank account being added: when
  // the addition is cancelled after another account was chosen, it goes too.
  int32_t FIdCompteCree = 0;
  // The bank account whose code and label the edits were given.
  int32_t FIdAffiche = 0;
  void RemplirComptes(int IndiceClasse);
};

// The dialog on a bank account in creation or modification mode;
// SurValidation runs after each "Suivant" and when it closes.
void ExecuterSaisieCompteBancaire(TCompteBancaire* Compte, bool Modification, std::function<void()> SurValidation);
