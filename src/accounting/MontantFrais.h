#pragma once
// The amounts view of the stay fees list (view 30601000): the dated amounts
// of the fee kind on which the list's navigation bar stands, from the
// earliest start day to the latest, with "Ajouter...", "Modifier" and
// "Supprimer", and the amount dialog they open. The rules are in
// AffFraisGeneraux.h.

#include <QDialog>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "LibKOVA/core/Dates.h"
#include "accounting/AffFraisGeneraux.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRect;
class TApplicationEvents;
class TFraisGeneraux;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;
class TTableVues;

class TFicheAffichageMontantFrais : public QWidget {
  Q_OBJECT
public:
  explicit TFicheAffichageMontantFrais(QWidget* AOwner = nullptr);
  ~TFicheAffichageMontantFrais() override;

  static constexpr int HauteurTitre = 22;
  static constexpr int HauteurBoutons = 24;

  std::unique_ptr<TTableAffMontantFrais> Table;
  // The kind shown, nullptr when no kind is selected.
  TFraisGeneraux* Frais = nullptr;

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  TKOVAListe* ListeMontant = nullptr;
  QWidget* PanelBoutonListe = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;

  void CreerColonnes();
  // The kind at the list's navigation position, its rows, the buttons.
  void Actualiser();
  void ActiverBoutons();
  void ListeMontantSurSelection();
  // The width that shows every column.
  int LargeurNecessaire() const;
  void BtnAjouterMouseUp();
  // True when the amount was changed.
  bool ModifierSelectionTarif();
  void BtnSupprimerMouseUp();
  void PanelPrincipalResize() {}

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  void DessinerEntete(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  // Reports what a command ended with; True when the base changed.
  bool Conclure(TIssueMontant Issue, bool Ajout);
};

// The amount dialog: from which day, the amount and the rate.
class TFicheSaisieMontantFrais : public QDialog {
  Q_OBJECT
public:
  explicit TFicheSaisieMontantFrais(QWidget* AOwner = nullptr);

  TJour Jour = 0;
  int32_t Fixe = 0;     // hundredths
  int32_t Pourcent = 0; // hundredths of a percent

  QGroupBox* GBDate = nullptr;
  QLabel* LabelDate = nullptr;
  QDateEdit* DTPDate = nullptr;
  QGroupBox* GBMontant = nullptr;
  QLabel* LabelFixe = nullptr;
  QLineEdit* EditFixe = nullptr;
  QLabel* LabelPourcent = nullptr;
  QLineEdit* EditPourcent = nullptr;
  QLabel* LabelSignePourcent = nullptr;
  QWidget* PanelFermer = nullptr;
  QWidget* PanelBtnFermer = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;
  TApplicationEvents* AppEvent = nullptr;

  // The state shown: the picker on the day (disabled on the base's first
  // day), both amounts written as money.
  void Afficher();
  void DTPDateChange();
  bool EditMontantKeyPress(QObject* Edit, QEvent* E);
  void EditFixeKeyUp();
  void EditPourcentKeyUp();
  void AppEventMessage(QObject* Cible, QEvent* Message, bool& Handled);

protected:
  void showEvent(QShowEvent* E) override;
  void hideEvent(QHideEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void LireMontant(QLineEdit* Edit, int32_t& Valeur);
};

// True when closed with OK; the values then hold the dialog's.
bool SaisirMontantFrais(const char* Caption, TJour& Jour, int32_t& Fixe, int32_t& Pourcent);

// View 30601000 laid out again (through the table of views).
void RetaillerMontantFrais();
// The view on show, nullptr when none.
TFicheAffichageMontantFrais* FicheAffichageMontantFrais();

void EnregistrerMontantFrais(TTableVues& Table);
