#pragma once
// The stay fees list (view 30600000, " Frais des séjours"): the fee kinds of
// the open base with the sale amount each applies to and whether new stays
// get it; beside it, under the navigation bar, the dated amounts of the
// kind the bar stands on (view 30601000, MontantFrais.h). The kind dialog
// creates a kind with its first amount, or changes one. Every rule is in
// AffFraisGeneraux.h; these widgets copy its rows and run its commands.

#include <QDialog>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "accounting/AffFraisGeneraux.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QRect;
class TApplicationEvents;
class TFraisGeneraux;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;
class TTableVues;

class TFicheListeFraisGeneraux : public QWidget {
  Q_OBJECT
public:
  explicit TFicheListeFraisGeneraux(QWidget* AOwner = nullptr);
  ~TFicheListeFraisGeneraux() override;

  static constexpr int HauteurTitre = 20;
  static constexpr int HauteurBoutons = 24;

  std::unique_ptr<TTableAffFrais> Table;
  // The index, among the selected kinds, of the kind the navigation bar
  // stands on: the amounts view shows it.
  int32_t PositionNavigation = 0;

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  QWidget* PanelListe = nullptr;
  QWidget* PanelBoutonListe = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVAListe* ListeFraisGeneraux = nullptr;
  // The navigation bar at its top, the amounts view below.
  QWidget* PanelAffichage = nullptr;

  void CreerColonnes();
  // Rows, buttons, bar, amounts view.
  void Actualiser();
  void Retailler();
  void ListeFraisGenerauxSurSelection();
  void SynchroniserSelection();
  // The navigation bar's change event.
  void SurNavigation(QObject* Sender);
  void NumeroFraisChange(int32_t Position);
  void BtnAjouterMouseUp();
  // True when a kind was changed.
  bool BtnModifierMouseUp();
  void BtnSupprimerMouseUp();
  void SupprimerSelection();
  void ToutSelectionner();
  // The kind the bar stands on, nullptr when none is selected.
  TFraisGeneraux* FraisCourant() const;

  // The three cells' callbacks (a double click on a row's cell).
  void RenommerEnPlace(const QRect& Rect, int Ligne);
  void ChoisirApplication(int Ligne);
  void BasculerAppliquerATous(int Ligne);

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  void DessinerEntete(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  TAffFrais* LigneDonnees(int Ligne) const;
  // The rows rebuilt from the base, the grid repainted, scrolled to the
  // selection.
  void Reconstruire();
};

// The kind dialog: creation ("Nouveaux frais : ", with the first amount and
// "Suivant") or modification (the amounts hidden).
class TFicheSaisieFraisGeneraux : public QDialog {
  Q_OBJECT
public:
  explicit TFicheSaisieFraisGeneraux(QWidget* AOwner = nullptr);

  // The state the controls show; Libelle is Windows-1252.
  std::string Libelle;
  int32_t MontantFixe = 0;      // hundredths
  int32_t MontantPourcent = 0;  // hundredths of a percent
  uint8_t AppliquerATous = 0;
  uint8_t Application = 0;
  uint8_t ModeCreation = 1;
  uint8_t SaisieSuivante = 1;

  QGroupBox* GBLibelle = nullptr;
  QLineEdit* EditLibelle = nullptr;
  QGroupBox* GBApplication = nullptr;
  QComboBox* CBApplication = nullptr;
  QCheckBox* CBAppliquer = nullptr;
  QGroupBox* GBMontant = nullptr;
  QLabel* LabelFixe = nullptr;
  QLineEdit* EditMontantFixe = nullptr;
  QLabel* LabelPourcent = nullptr;
  QLineEdit* EditMontantPourcent = nullptr;
  QWidget* PanelFermer = nullptr;
  QWidget* PanelBtnFermer = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnSuivant = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;
  TApplicationEvents* AppEvents = nullptr;

  // The modification form: the amounts hidden, the dialog shorter.
  void PasserEnModification();
  void AfficherValeurs();
  void EditLibelleChange();
  void CBAppliquerMouseUp();
  void CBApplicationDrawItem(QPainter& Canvas, const QRect& Rect, int Index) const;
  void CBApplicationCloseUp();
  // A "," or "." typed in an amount becomes the decimal separator.
  bool EditMontantKeyPress(QObject* Edit, QEvent* E);
  void EditMontantFixeKeyUp();
  void EditMontantPourcentKeyUp();
  // Tag 0 "Valider", 1 "Suivant", 2 "Annuler".
  void BtnFicheMouseUp(int Tag);
  // Esc closes with Cancel, Enter with OK, wherever the focus is.
  void AppEventsMessage(QObject* Cible, QEvent* Message, bool& Handled);

  // What the dialog holds, as the rules take it.
  TSaisieFrais Saisie() const;

protected:
  void showEvent(QShowEvent* E) override;
  void hideEvent(QHideEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void LireMontant(QLineEdit* Edit, int32_t& Valeur);
};

// The creation dialog under that caption: True when a kind was created;
// Suivant := whether it closed with "Suivant".
bool SaisirNouveauxFrais(const char* Caption, bool& Suivant);
// The modification dialog on the kind: True when its label was stored.
bool ModifierFrais(const char* Caption, TFraisGeneraux* Frais);

// The list on show, nullptr when none.
TFicheListeFraisGeneraux* FicheListeFraisGeneraux();

void EnregistrerListeFraisGeneraux(TTableVues& Table);
