#pragma once
// The VAT statements screen (view 40700000, "  Relevé des taxes  (TVA) :"):
// every VAT statement of the base, the commands to add the coming months or
// quarters and to delete the statements that nothing uses (in red), the
// check mark of a statement, and in its right part the VAT movements view
// of the selected statement, docked there. The rules are in AffReleves.h;
// the dialog asks the statements' frequency and up to which month they are
// made.
#include <QWidget>

#include "LibKOVA/core/Dates.h"
#include "shell/AffBancaire.h"
#include "shell/FicheSaisie.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TKOVAListe;
class TFicheAffichageMouvementTaxe;
class TKOVASpeedButton;
class TTableVues;

class TFicheListeReleveTVA : public QWidget {
  Q_OBJECT
public:
  static constexpr int HauteurLigne = 20;
  static constexpr int ColonnePointe = 4;

  explicit TFicheListeReleveTVA(QWidget* AOwner = nullptr);
  ~TFicheListeReleveTVA() override;

  TTableAffReleveTVA Table;

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  TKOVAListe* ListeReleve = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  // Where the VAT movements view is docked.
  QWidget* PanelAffichage = nullptr;
  // The VAT movements of the selected statement, docked in PanelAffichage
  // while the screen is shown.
  TFicheAffichageMouvementTaxe* VueTaxe = nullptr;

  void FormCreate();
  void FormDestroy();
  void InitialiserColonnes();
  // The panel and "Supprimer" while a row is selected, the VAT movements
  // view rebuilt for it.
  void ActualiserAffichage();
  // ActualiserAffichage, then the grid scrolled to the selection (the rows
  // are not made again).
  void Actualiser();
  void Retailler();
  void ListeReleveSurSelection();
  void BtnAjouterMouseUp();
  void SupprimerSelection();
  // Every statement selected.
  void ToutSelectionner();
  // A double click on the "." of a data row.
  void BasculerPointe(int Ligne);

protected:
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  // A data cell's text, the check-mark column excepted.
  void EcrireCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DoubleClic(int Colonne, int Ligne);
  // The rows made again, the grid scrolled to the selection, the panel.
  void Reconstruire();
};

// "Nouveau relevé : ": the frequency of the statements (the base's option,
// changed at once), the first day, and the month and year of the end.
class TFicheSaisieReleveTVA : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieReleveTVA(QWidget* AOwner = nullptr);

  TJour Debut = 0;
  int Annee = 0;
  int Mois = 0;

  QGroupBox* GBFrequence = nullptr;
  QRadioButton* RBMensuel = nullptr;
  QRadioButton* RBTrimestriel = nullptr;
  QLabel* LabelDu = nullptr;
  QLabel* PanelDateDebut = nullptr;
  QLabel* LabelAu = nullptr;
  QComboBox* ComboMoisFin = nullptr;
  QComboBox* ComboAnFin = nullptr;

  // The first day; the chosen year and month those of the first day; both
  // lists filled and the base's frequency shown.
  void Preparer(TJour ADebut);
  void RemplirAnnees();
  void RemplirMois();
  void ComboMoisFinSelect(int Index);
  void ComboAnFinSelect(int Index);
  // Tag 0 monthly, 1 quarterly.
  void RBFrequenceMouseUp(int Tag);
  TJour Fin() const;

private:
  bool Trimestriel() const;
};

// The dialog: True on "Valider", Fin then the last day of the chosen month.
bool SaisirReleveTVA(TJour& Debut, TJour& Fin);

// The four procedures of view 40700000.
void AfficherListeReleveTVA(QWidget* Panneau);
void LibererListeReleveTVA();
void ActualiserListeReleveTVA();
void RetaillerListeReleveTVA();
TFicheListeReleveTVA* FicheListeReleveTVA();

void EnregistrerListeReleveTVA(TTableVues& Table);
