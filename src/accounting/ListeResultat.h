#pragma once
// The income statement page: the fiscal-year selector on top, the statement
// of year n and n-1 in a two-sided grid (charges left, products right), and
// under it, per side, the commands that lay the statement out (add, modify,
// delete, move a heading down or up) with the printout and its PDF export.
// A click in a half of a row selects that side's heading; a double click
// opens it in the heading editor. The statement is computed when the page
// is made, on a year picked in the selector and after each change of its
// headings.
#include <QWidget>
#include <memory>

#include "model/DataResultat.h"

class QGroupBox;
class TFicheAffichageExercice;
class TKOVAListe;
class TKOVASpeedButton;
class TQRResultat;
class TRubriqueResultat;

class TFicheListeResultat : public QWidget {
  Q_OBJECT
public:
  static constexpr int HauteurLigne = 20;

  // The statement of the base's current fiscal year, computed, the grid
  // and the selector.
  explicit TFicheListeResultat(QWidget* AOwner = nullptr);
  ~TFicheListeResultat() override;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelExercice = nullptr;
  QWidget* PanelCommande = nullptr;
  TKOVAListe* ListeBilan = nullptr;
  QGroupBox* GBActif = nullptr;
  TKOVASpeedButton* BtnAjouterCharge = nullptr;
  TKOVASpeedButton* BtnModifierCharge = nullptr;
  TKOVASpeedButton* BtnSupprimerCharge = nullptr;
  TKOVASpeedButton* BtnDescendreCharge = nullptr;
  TKOVASpeedButton* BtnMonterCharge = nullptr;
  QGroupBox* GBPassif = nullptr;
  TKOVASpeedButton* BtnAjouterProduit = nullptr;
  TKOVASpeedButton* BtnModifierProduit = nullptr;
  TKOVASpeedButton* BtnSupprimerProduit = nullptr;
  TKOVASpeedButton* BtnDescendreProduit = nullptr;
  TKOVASpeedButton* BtnMonterProduit = nullptr;
  TKOVASpeedButton* BtnImprimer = nullptr;
  TKOVASpeedButton* BtnPDF = nullptr;
  TFicheAffichageExercice* SelecteurExercice = nullptr;
  std::unique_ptr<TTableDataResultat> DataResultat;

  void CreerColonnes();
  // The selector's title, the grid repainted, the commands' states.
  void Actualiser();
  void PanelPrincipalResize();
  // b, the width of an amount column.
  int LargeurColonne() const;
  // A click on a cell (Ligne: the grid's row, 0 the header row).
  void SelectionnerCellule(int Colonne, int Ligne);
  void ListeBilanSurMouseUp(int Colonne, int Ligne) { SelectionnerCellule(Colonne, Ligne); }
  // A blank heading at the end of the side, opened in the editor.
  void AjouterRubrique(uint8_t Cote);
  // The heading in the editor, in modification mode; nothing for nullptr.
  void ModifierRubrique(TRubriqueResultat* Rubrique);
  void ModifierSelection(uint8_t Cote);
  void SupprimerRubrique(uint8_t Cote);
  void MonterRubrique(uint8_t Cote);
  void DescendreRubrique(uint8_t Cote);
  // The editor's report: the statement computed again when its level is not
  // 0, the page refreshed, the base marked modified.
  void RubriqueModifiee(QObject* Sender);
  // A year picked: the statement of the base's current year.
  void ExerciceChange();
  void BtnImprimerMouseUp();
  void BtnPDFMouseUp();
  std::unique_ptr<TQRResultat> PreparerImpression() const;

protected:
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void OuvrirEditeur(TRubriqueResultat* Rubrique, bool Modification);
};

// The page's procedures, for the statements screen that docks it.
void AfficherListeResultat(QWidget* Panneau);
// Nothing when the page is not shown.
void LibererListeResultat();
// The grid repainted (not computed again).
void ActualiserListeResultat();
// The page shown, nullptr when none.
TFicheListeResultat* FicheListeResultat();

