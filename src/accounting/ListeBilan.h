#pragma once
// The balance sheet page: the fiscal-year selector on top, the balance
// sheet of year n and n-1 in a two-sided grid with two header rows (assets
// left with gross, depreciation, net n and net n-1; liabilities right with
// n and n-1), and under it, per side, the commands that lay the statement
// out (add, modify, delete, move a heading down or up) with the printout
// and its PDF export. A click in a half of a row selects that side's
// heading; a double click opens it in the heading editor. The statement is
// computed when the page is made, on a year picked in the selector and
// after each change of its headings, links or depreciation.
#include <QWidget>
#include <memory>

#include "model/DataBilan.h"

class QGroupBox;
class TFicheAffichageExercice;
class TKOVAListe;
class TKOVASpeedButton;
class TQRBilan;
class TRubriqueBilan;

class TFicheListeBilan : public QWidget {
  Q_OBJECT
public:
  static constexpr int HauteurLigne = 20;

  // The statement of the base's current fiscal year, computed, the grid
  // and the selector.
  explicit TFicheListeBilan(QWidget* AOwner = nullptr);
  ~TFicheListeBilan() override;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelExercice = nullptr;
  QWidget* PanelCommande = nullptr;
  TKOVAListe* ListeBilan = nullptr;
  QGroupBox* GBActif = nullptr;
  TKOVASpeedButton* BtnAjouterActif = nullptr;
  TKOVASpeedButton* BtnModifierActif = nullptr;
  TKOVASpeedButton* BtnSupprimerActif = nullptr;
  TKOVASpeedButton* BtnDescendreActif = nullptr;
  TKOVASpeedButton* BtnMonterActif = nullptr;
  QGroupBox* GBPassif = nullptr;
  TKOVASpeedButton* BtnAjouterPassif = nullptr;
  TKOVASpeedButton* BtnModifierPassif = nullptr;
  TKOVASpeedButton* BtnSupprimerPassif = nullptr;
  TKOVASpeedButton* BtnDescendrePassif = nullptr;
  TKOVASpeedButton* BtnMonterPassif = nullptr;
  TKOVASpeedButton* BtnImprimer = nullptr;
  TKOVASpeedButton* BtnPDF = nullptr;
  TFicheAffichageExercice* SelecteurExercice = nullptr;
  std::unique_ptr<TTableDataBilan> DataBilan;

  void CreerColonnes();
  // The selector's title, the grid repainted, the commands' states.
  void Actualiser();
  void PanelPrincipalResize();
  // b, the width of an amount column.
  int LargeurColonne() const;
  // A click on a cell (Ligne: the grid's row, 0 and 1 the header rows).
  void SelectionnerCellule(int Colonne, int Ligne);
  void ListeBilanSurMouseUp(int Colonne, int Ligne) { SelectionnerCellule(Colonne, Ligne); }
  // A blank heading at the end of the side, opened in the editor.
  void AjouterRubrique(uint8_t Cote);
  // The heading in the editor, in modification mode; nothing for nullptr.
  void ModifierRubrique(TRubriqueBilan* Rubrique);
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
  std::unique_ptr<TQRBilan> PreparerImpression() const;

protected:
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void DessinerEntete(TKOVAListe* S, const QRect& Cellule, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void OuvrirEditeur(TRubriqueBilan* Rubrique, bool Modification);
};

// The page's procedures, for the statements screen that docks it.
void AfficherListeBilan(QWidget* Panneau);
// Nothing when the page is not shown.
void LibererListeBilan();
// The grid repainted (not computed again).
void ActualiserListeBilan();
// The page shown, nullptr when none.
TFicheListeBilan* FicheListeBilan();
