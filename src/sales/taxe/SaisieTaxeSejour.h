#pragma once
// The rate dialog of a tourist tax: one dated setting (start day, applies
// flag, the two ledger accounts, and the amount of a flat-rate tax or the
// rate and ceiling of a percentage tax). It changes nothing by itself: the
// caller presets it, shows it modally and applies its values after OK.

#include <QDialog>
#include <QFrame>
#include <cstdint>
#include <string>

#include "LibKOVA/core/Dates.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class TCompte;
class TKOVABitBtn;
class TKOVASpeedButton;

// A typed amount or rate: "," and "." alike, the digits past the second
// decimal dropped (Trunc(value x 100): "12,349" is 1234, "5.5" is 550). An
// empty text is 0. False for a text that is no number.
bool LireValeurTaxeSejour(const std::string& Texte, int32_t& Valeur);
// A ceiling, or a value typed in place in the tax lists, read with
// TexteVersCentimes (which reports an unreadable text itself). False for
// such a text: the caller keeps the value it had rather than 0.
bool LireCentimesTaxeSejour(const std::string& Texte, int32_t& Valeur);

// The two accounts of a setting, chosen among the accounts of class 4.
class TFrameSaisieCompteTaxeSejour : public QFrame {
  Q_OBJECT
public:
  explicit TFrameSaisieCompteTaxeSejour(QWidget* AOwner = nullptr);

  QLabel* LabelCompteDBT = nullptr;
  QComboBox* CBCompteCLT = nullptr;
  TKOVASpeedButton* BtnCompteCLT = nullptr;
  QLabel* LabelCompteCRD = nullptr;
  QComboBox* CBCompteRVS = nullptr;
  TKOVASpeedButton* BtnCompteRVS = nullptr;

  TCompte* CompteCollecte = nullptr;
  TCompte* CompteReversion = nullptr;

  // Both combos filled with the class-4 accounts.
  void RemplirCombos();
  // Each combo shows its account (its rank among the class-4 accounts).
  void Afficher();
  void CBCompteCLTClick();
  void CBCompteRVSClick();
  void BtnCompteCLTMouseUp();
  void BtnCompteRVSMouseUp();

private:
  void GererComptes(bool Collecte);
};

class TFicheSaisieTaxeSejour : public QDialog {
  Q_OBJECT
public:
  explicit TFicheSaisieTaxeSejour(QWidget* AOwner = nullptr);

  QWidget* PanelDate = nullptr;
  QCheckBox* CBActivation = nullptr;
  QDateEdit* DTPDateActivation = nullptr;
  QWidget* PanelMontant = nullptr;
  QWidget* PanelCompte = nullptr;
  QWidget* PanelFermer = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;
  TFrameSaisieCompteTaxeSejour* FrameCompte = nullptr;

  TJour DateMinimum = 0;
  TJour DateMaximum = 0;
  TJour DateActivation = 0;
  uint8_t Active = 1;

  void SetDateMinimum(TJour Jour);
  void SetDateActivation(TJour Jour);
  void SetActive(uint8_t Valeur);
  void SetCompteCollecte(TCompte* Compte);
  void SetCompteReversion(TCompte* Compte);
  TCompte* CompteCollecte() const;
  TCompte* CompteReversion() const;
  // The picker shows DateActivation, the check box Active; the subclasses
  // show their values too.
  virtual void Afficher();

  void DTPDateActivationChange();
  void CBActivationMouseUp();
  int ShowModal() { return exec(); }

protected:
  void reject() override;
  void keyPressEvent(QKeyEvent* E) override;
};

// Amount of a flat-rate setting.
class TFrameSaisieMontantTaxeForfaitaire : public QFrame {
  Q_OBJECT
public:
  explicit TFrameSaisieMontantTaxeForfaitaire(QWidget* AOwner = nullptr);
  QLabel* LabelMontant = nullptr;
  QLineEdit* EditMontant = nullptr;
  QLabel* LabelDevise = nullptr;
};

// Rate and ceiling of a percentage setting.
class TFrameSaisieMontantTaxePourcent : public QFrame {
  Q_OBJECT
public:
  explicit TFrameSaisieMontantTaxePourcent(QWidget* AOwner = nullptr);
  QLabel* LabelMontant = nullptr;
  QLineEdit* EditPourcent = nullptr;
  QLabel* LabelPourcent = nullptr;
  QLabel* LabelPlafond = nullptr;
  QLineEdit* EditPlafond = nullptr;
  QLabel* LabelDevise = nullptr;
};

class TFicheSaisieTaxeForfaitaire : public TFicheSaisieTaxeSejour {
  Q_OBJECT
public:
  explicit TFicheSaisieTaxeForfaitaire(QWidget* AOwner = nullptr);

  TFrameSaisieMontantTaxeForfaitaire* FrameMontant = nullptr;
  int32_t Montant = 0;  // hundredths per person and night

  void SetMontant(int32_t Valeur);
  void Afficher() override;
  void EditMontantKeyUp();
  void EditMontantExit();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

class TFicheSaisieTaxePourcentage : public TFicheSaisieTaxeSejour {
  Q_OBJECT
public:
  explicit TFicheSaisieTaxePourcentage(QWidget* AOwner = nullptr);

  TFrameSaisieMontantTaxePourcent* FrameMontant = nullptr;
  int32_t Taux = 0;     // hundredths of a percent
  int32_t Plafond = 0;  // hundredths per night

  void SetTaux(int32_t Valeur);
  void SetPlafond(int32_t Valeur);
  void Afficher() override;
  void EditPourcentKeyUp();
  void EditPlafondKeyUp();
  void EditExit();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

// "," or "." typed into an amount edit gives the decimal comma; true when
// the key was one of them (and was handled).
bool EditKeyPress(QLineEdit* Edit, QKeyEvent* E);

class TTableTaxeSejour;
class TTaxeSejour;
class TTarifTaxeSejour;

// What the "Modifier..." commands do with the dialog closed by "Valider":
// each value is offered to the rate table in this order, each call made
// whatever the others answered: start day, applies flag, amount (or rate
// then ceiling), collection account, pay-back account. The unit's tax
// lines then follow from the earlier of the old and new start days, the
// tax taking over the unit when it applies from there. Answers
// ModificationAucune (every value unchanged or refused),
// ModificationFaite, or ModificationRefusee before anything changed (the
// setting would apply from a day from which the other kind holds nights of
// a validated invoice).
enum : int { ModificationAucune = 0, ModificationFaite = 1, ModificationRefusee = 2 };
int AppliquerFicheTaxeSejour(TTableTaxeSejour& Taxes, TTaxeSejour& Taxe, TTarifTaxeSejour& Tarif,
                             const TFicheSaisieTaxeSejour& Fiche);
