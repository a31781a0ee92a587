#pragma once
// The expense editor: a modal dialog that creates expenses (with, for a
// recurring one, its schedule of due dates) or modifies the selected ones.
// Its three pages, "Facture", "Comptabilité" and "Echéancier", each in a
// file of its own, are forms of their own made when their button is
// pressed and freed when another one is; they change the stored expense
// directly (no working copy): cancelling a new expense deletes it, and
// modifying forbids cancelling once something changed.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "LibKOVA/controls/FicheListe.h"
#include "model/Echeance.h"
#include "sales/depenses/SaisieDepenseComptabilite.h"
#include "sales/depenses/SaisieDepenseFacture.h"

class TDepense;
class TFicheSaisieDepenseEcheancier;
class TKOVASpeedButton;

class TFicheSaisieDepense : public TFicheListe {
  Q_OBJECT
public:
  explicit TFicheSaisieDepense(QWidget* AOwner = nullptr);
  ~TFicheSaisieDepense() override;

  enum TPage : int { PageFacture = 0, PageComptabilite = 1, PageEcheancier = 2 };

  TDepense* Depense = nullptr;
  TTableEcheance Echeancier;
  uint8_t Modifie = 0;
  uint8_t SuivantEnregistre = 0;
  uint8_t Nouvelle = 0;
  int PageActive = PageFacture;

  QWidget* PanelNav = nullptr;
  QWidget* PageControl1 = nullptr;  // the three page buttons
  TKOVASpeedButton* BtnFacture = nullptr;
  TKOVASpeedButton* BtnComptabilite = nullptr;
  TKOVASpeedButton* BtnEcheancier = nullptr;
  QWidget* TabFacture = nullptr;
  QWidget* TabComptabilite = nullptr;
  QWidget* TabEcheancier = nullptr;
  TFicheSaisieDepenseFacture* FicheFacture = nullptr;
  TFicheSaisieDepenseComptabilite* FicheComptabilite = nullptr;
  TFicheSaisieDepenseEcheancier* FicheEcheancier = nullptr;

  // A new expense of today: True when OK closed the dialog or "Suivant"
  // saved at least one expense.
  bool NouvelleDepense();
  // The selected expenses: False at once when none is selected; else True
  // when OK closed the dialog.
  bool ModifierDepense();
  // Prepares the dialog without showing it (the two above then exec()).
  bool PreparerNouvelle();
  bool PreparerModification();

  // The check: passes untouched in modify mode; else the first missing
  // component, payment nature or label says so; passing, the schedule's
  // due dates become expenses.
  bool Verifier();
  bool ControlerSuivant();
  void AnnulerNouvelle();
  // Whether what the dialog wrote stays: not for a new expense cancelled,
  // which goes with what was typed in it, unless "Suivant" recorded others.
  bool EcritGarde() const;
  void FermetureAutorisee(bool& CanClose);
  void PageModifiee();
  void CompteDefautModifie();
  // Leaving the page needs a component, a nature and a label.
  bool PageControl1Changing();
  void PageControl1Change(int Page);
  // Asks to show that page: nothing when the check refuses to leave.
  void ChoisirPage(int Page);
  // The active page filled with the expense.
  void AfficherPage();
  void SetDepense(TDepense* ADepense);
  void MettreAJourTitre();

private:
  void LibererPages();
  bool ControlerChamps();

protected:
  void showEvent(QShowEvent* E) override;
};

// The main window's expense editor, as the screens' services give it.
bool SaisirDepense(bool Nouvelle, std::function<void(int32_t, int32_t)> SurModification);
