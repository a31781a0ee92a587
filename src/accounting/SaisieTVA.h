#pragma once
// The VAT rate dialog: the direction, rate, code, label and two accounts of
// one rate of the open base. To add, the caller creates the rate first and
// leaves "Suivant" shown (cancelling deletes the rate being entered unless
// something refers to it); to modify, it hides "Suivant". Rate, direction
// and accounts are written into the rate as they change; label and code by
// the check. Every change stored marks the base modified. Cancelled (Esc,
// "Annuler", the close box), the rate gets back what it held when the
// dialog took it. The value and the direction of a rate that a validated
// invoice depends on stay as they are.
#include <cstdint>
#include <string>

#include "shell/FicheSaisie.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPainter;
class QRadioButton;
class TKOVABase;
class TKOVASpeedButton;
class TTVA;


class TFicheSaisieTVA : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieTVA(QWidget* AOwner = nullptr);

  QRadioButton* RBCollecte = nullptr;    // Tag 0
  QRadioButton* RBDeductible = nullptr;  // Tag 1
  QLineEdit* EditTaux = nullptr;
  QLineEdit* EditCode = nullptr;
  QLineEdit* EditLibelle = nullptr;
  QComboBox* CBCompteTVA = nullptr;
  TKOVASpeedButton* BtnCompteTVA = nullptr;
  QComboBox* CBCompteCPS = nullptr;
  TKOVASpeedButton* BtnCompteCPS = nullptr;

  // The rate being entered (not owned).
  TTVA* TVA = nullptr;
  void SetTVA(TTVA* ATVA);

  void FormCreate();
  void FormShow();
  void Actualiser();
  // Draws item Index of an account combo: number "-" label, bold for a
  // grouping account, else italic for a number ending in 9, the account's
  // VAT rate and "%" 50 pixels from the right.
  void CBCompteDrawItem(QPainter& Canvas, const QRect& Rect, int Index, bool Selectionne);
  void EditTauxKeyPress();
  void EditTauxKeyUp();
  void EditTauxExit();
  void RBGenreMouseUp(int Tag);
  void CBCompteTVAChange(int Index);
  void CBCompteCPSChange(int Index);
  void BtnCompteTVAMouseUp();
  void BtnCompteCPSMouseUp();
  bool Controler();
  bool ControlerSuivant();
  void SelectionnerTVA();
  void FocaliserTaux();
  void Afficher();
  void Annuler();
  void Fermer(bool& CanClose);
  // The rate on show was cancelled (everything it was given put back).
  bool Annulee() const { return FAnnulee; }

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
  void showEvent(QShowEvent* E) override;

private:
  QButtonGroup* FGroupeSens = nullptr;
  // The rate enters a validated invoice (known when the dialog takes it).
  bool FFigee = false;
  // What the rate held when the dialog took it, put back on cancel.
  struct TValeursTVA {
    uint8_t Sens = 0;
    int32_t Taux = 0;
    int32_t IdCompte = 0, IdCompteGeneral = 0;
    std::string Code, Libelle;
  } FAvant;
  // The base's note of a change as the dialog found it when it took the
  // rate, put back by a cancel once the rate is restored: a cancelled
  // dialog leaves the file as it was, not marked modified. Not when the
  // chart's list editor, opened from the dialog, changed the accounts
  // (those changes stay).
  struct TNoteModification {
    uint8_t Modifie = 0, StructureModifiee = 0, EnAttente = 0;
    double Date = 0, Heure = 0;
  } FNoteAvant;
  bool FComptesModifies = false;
  bool FAnnulee = false;
  void Restaurer();
  void RemplirComptes(QComboBox& Combo);
  // The chart's list editor; the first account chosen goes to the rate's
  // own account (Propre) or its general account.
  void GererComptes(bool Propre);
};

// The dialog on a rate, with or without "Suivant"; SurValidation runs after
// each "Suivant" and when it closes, but for a cancel (nothing to take).
void ExecuterSaisieTVA(TTVA* TVA, bool AvecSuivant, std::function<void()> SurValidation);
