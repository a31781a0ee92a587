#pragma once
#include <string>

#include "shell/FicheSaisie.h"

class QComboBox;
class QLabel;
class TClasseCompte;
class TCompte;
class TEditMasque;
class TKOVASpeedButton;
class TTVA;

// The account dialog: an account of the chart, its class, number, label and
// VAT rate. In creation mode the account is made in the open base (numbered
// with its class's number) when the dialog opens and after each "Suivant";
// "Annuler" or Esc deletes the one being entered. The modification mode
// hides "Suivant". Each account validated becomes the only selected account.
class TFicheSaisieCompte : public TFicheSaisie {
  Q_OBJECT
public:
  // The chosen class is the selected account class (the class at storage
  // position 1 selected first when none is).
  explicit TFicheSaisieCompte(QWidget* AOwner = nullptr);

  QLabel* LabelClasse = nullptr;
  QLabel* LabelCode = nullptr;
  QLabel* LabelLibelle = nullptr;
  QLabel* LabelTVA = nullptr;
  QComboBox* CBClasse = nullptr;
  TEditMasque* EditCode = nullptr;
  TEditMasque* EditLibelle = nullptr;
  QComboBox* CBTVA = nullptr;
  TKOVASpeedButton* BtnTVA = nullptr;

  TClasseCompte* Classe = nullptr;  // the class chosen
  std::string Code;                 // the code kept, string[10]
  std::string Libelle;              // the label kept, string[120]
  TTVA* TVA = nullptr;              // the VAT rate chosen, nullptr for none
  TCompte* Compte = nullptr;        // the account being entered
  bool Creation = false;

  // A new account of the chosen class, caption "Ajouter un compte.", shown
  // modally; nothing (mrAnnuler) when the class's number is taken.
  int AjouterCompte();
  // The first selected account (nothing when none), caption "Modifier un
  // compte.", without "Suivant"; shown modally.
  int ModifierCompte();

  // The edits and the VAT combo show what is kept.
  void Actualiser();
  void EditCodeChange();
  void EditLibelleChange();
  void CBTVAChange(int Index);
  void CBClasseChange(int Index);
  // The VAT-rate list ("Gérer la liste...").
  void BtnTVAClick();
  // The account takes the code, the label and the VAT rate; refusals shown.
  bool Controler();
  // Nothing being entered (no account could be made after "Suivant"):
  // nothing to check.
  bool PeutValider() override { return !Compte || Controler(); }
  void done(int R) override;

private:
  void RemplirTVA();
  void Prendre(TCompte* ACompte);
  bool Refus(const std::string& Message, TEditMasque* Edit, bool Information);
};
