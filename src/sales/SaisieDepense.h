#pragma once
// The expense editor: a modal dialog that creates expenses (with, for a
// recurring one, its schedule of due dates) or modifies the selected ones.
// Its three pages, "Facture", "Comptabilité" and "Echéancier", are forms of
// their own made when their button is pressed and freed when another one
// is; they change the stored expense directly (no working copy): cancelling
// a new expense deletes it, and modifying forbids cancelling once something
// changed.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "LibKOVA/controls/FicheListe.h"
#include "model/Echeance.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class TDepense;
class TFicheAffCompositionTarif;
class TFicheAffichageCompte;
class TFicheSaisieDepense;
class TFicheSaisieDepenseEcheancier;
class TFicheSaisieLibelle;
class TKOVAListe;
class TKOVASpeedButton;
class TTableEcritureDepense;

// The invoice page: label, invoice, payment, composition, expense report.
class TFicheSaisieDepenseFacture : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSaisieDepenseFacture(TFicheSaisieDepense* Editeur, QWidget* AOwner = nullptr);
  ~TFicheSaisieDepenseFacture() override;

  TFicheSaisieDepense* Editeur = nullptr;
  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelLibelle = nullptr;
  TFicheSaisieLibelle* FicheLibelle = nullptr;
  QGroupBox* GBFacture = nullptr;
  QLineEdit* EditNumeroFacture = nullptr;
  QDateEdit* Calendar = nullptr;
  QComboBox* CBFournisseur = nullptr;
  TKOVASpeedButton* BtnFournisseur = nullptr;
  QGroupBox* GBPaiement = nullptr;
  QLineEdit* EditNumeroPiece = nullptr;
  QComboBox* ComboNature = nullptr;
  TKOVASpeedButton* BtnNature = nullptr;
  QComboBox* CBCompteBQ = nullptr;
  TKOVASpeedButton* BtnCompteBQ = nullptr;
  QComboBox* CBReleveBancaire = nullptr;
  TKOVASpeedButton* BtnReleveBancaire = nullptr;
  QLabel* LabelReleveTVA = nullptr;
  QComboBox* CBReleveTVA = nullptr;
  TKOVASpeedButton* BtnReleveTVA = nullptr;
  QWidget* PanelComposition = nullptr;
  TFicheAffCompositionTarif* FicheComposition = nullptr;
  QGroupBox* GBNoteDeFrais = nullptr;
  QCheckBox* CBNoteDeFrais = nullptr;
  QWidget* PanelRembourse = nullptr;
  QCheckBox* CBRembourse = nullptr;
  QLabel* PanelDate = nullptr;
  TKOVASpeedButton* BtnModifierForfait = nullptr;

  // Every control from the expense.
  void Afficher();
  void FocaliserLibelle();

  void LibelleChange();
  void EditNumeroFactureChange();
  void EditNumeroPieceChange();
  void CalendarChange();
  void CBFournisseurSelect(int Index);
  void BtnFournisseurMouseUp();
  void ComboNatureSelect(int Index);
  void BtnNatureMouseUp();
  void CBCompteBQSelect(int Index);
  void BtnCompteBQMouseUp();
  void CBReleveBancaireSelect(int Index);
  void BtnReleveBancaireMouseUp();
  void CBReleveTVASelect(int Index);
  void BtnReleveTVAMouseUp();
  void CBNoteDeFraisMouseUp();
  void CBRembourseMouseUp();
  void BtnModifierForfaitMouseUp();

private:
  TDepense* Depense() const;
  // The page's notice to the editor, then the page filled again.
  void Notifier(bool Remplir = true);
  // A supplier account becomes the expense's; any other is refused.
  bool AffecterFournisseur(const class TCompte* Compte);
  bool FRemplissage = false;
};

// The accounting page: the expense tariffs' default account, the fiscal
// year, the lettering code and the entries the expense makes.
class TFicheSaisieDepenseComptabilite : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSaisieDepenseComptabilite(TFicheSaisieDepense* Editeur, QWidget* AOwner = nullptr);
  ~TFicheSaisieDepenseComptabilite() override;

  TFicheSaisieDepense* Editeur = nullptr;
  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelCompte = nullptr;
  TFicheAffichageCompte* FicheCompte = nullptr;
  QWidget* PanelExercice = nullptr;
  QWidget* Selecteur = nullptr;  // the fiscal-year selector, when its folder gives one
  QGroupBox* GBLettrage = nullptr;
  QLabel* LabelLettrage = nullptr;
  QGroupBox* GBEcriture = nullptr;
  QWidget* PanelEcriture = nullptr;
  TKOVAListe* ListeMouvement = nullptr;
  std::unique_ptr<TTableEcritureDepense> Ecritures;

  void Afficher();
  // The texts of an entry row's cells (UTF-8): code, label, journal,
  // debit, credit.
  QString TexteCellule(int Colonne, int Ligne) const;

private:
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void Disposer();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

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
