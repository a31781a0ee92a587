#pragma once
// The dialog that enters one component of a tariff: its account (chosen by
// class, then account) and its amount with VAT or without it. It works on
// the component itself: every change is written to it at once.

#include <cstdint>
#include <functional>

#include "LibKOVA/controls/FicheListe.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TComposantTarif;
class TKOVASpeedButton;
class TTableComposantTarif;

class TFicheSaisieComposantTarif : public TFicheListe {
  Q_OBJECT
public:
  explicit TFicheSaisieComposantTarif(QWidget* AOwner = nullptr);

  static constexpr const char* MessageNombre = " Vous devez saisir un nombre.";

  QLabel* LabelClasse = nullptr;
  QLabel* LabelCompte = nullptr;
  QLabel* LabelMontantBrut = nullptr;
  QLabel* LabelMontantHT = nullptr;
  QComboBox* CBClasse = nullptr;
  QComboBox* CBCompte = nullptr;
  TKOVASpeedButton* BtnCompte = nullptr;
  QLineEdit* EditMontantBrut = nullptr;
  QLineEdit* EditMontantHT = nullptr;

  TComposantTarif* Composant = nullptr;  // the component entered
  TTableComposantTarif* TableComposant = nullptr;
  int32_t IdTarif = 0;
  uint8_t Modification = 0;        // an existing component is changed
  uint8_t PlanComptableEdite = 0;  // the chart of accounts was edited from here
  // The host's event, after each component kept ("Suivant", or closing
  // with OK).
  std::function<void(QObject* Sender)> SurValidationHote;

  void FormCreate();
  void SetComposant(TComposantTarif* AComposant);
  // Modification mode: "Suivant" hidden.
  void SetModification(bool B);
  void FormShow();
  // The edits (but the one being typed in) and the combo show the
  // component; "Valider" and "Suivant" enabled with an account and an
  // amount of at least 0,01.
  void Actualiser();
  void EditMontantKeyPress(QLineEdit* Edit, QKeyEvent* E, bool& Traite);
  void EditMontantBrutKeyUp();
  void EditMontantHTKeyUp();
  void CBClasseSelect(int Index);
  void CBCompteSelect(int Index);
  void BtnCompteMouseUp();
  // The check before keeping the component: an account, an amount above 0.
  bool Controler();
  void done(int R) override;

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void LireMontant(QLineEdit* Edit, bool HorsTaxe);
  void RemplirComptes();
  void RemplirCombos();
  // In creation mode, the component entered goes.
  void AbandonnerComposant();
  int32_t IdClasseSelectionnee() const;

  QLineEdit* EditEnCours = nullptr;  // the edit being typed in
};
