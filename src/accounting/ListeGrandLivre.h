#pragma once
#include <QWidget>
#include <memory>

#include "model/livres/GrandLivre.h"

class QFileDialog;
class TFicheAffichageExercice;
class TKOVAListe;
class TKOVASpeedButton;
class TQRLivre;

// The general-ledger page of the statements screen: the fiscal-year
// selector on top, the ledger of the base's current fiscal year in a grid
// (one block per account), and below it the commands to open the document
// behind a posting, print the ledger or export it to PDF. The ledger is
// computed when the page is made, on every fiscal year picked in its
// selector and after a document edited from it reports a change. The
// ledgers are kept with the open file (the last two fiscal years looked
// at), so that a page made again, another year and back, or a refresh
// after a change brings the kept ledger up to date rather than making it
// anew.
class TFicheListeGrandLivre : public QWidget {
  Q_OBJECT
public:
  static constexpr int HauteurLigne = 20;

  // Makes the ledger table and computes it, then the grid.
  explicit TFicheListeGrandLivre(QWidget* AOwner = nullptr);
  ~TFicheListeGrandLivre() override;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelExercice = nullptr;
  QWidget* PanelCommande = nullptr;
  QWidget* PanelImprimer = nullptr;
  TKOVAListe* ListeGrandLivre = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnImprimer = nullptr;
  TKOVASpeedButton* BtnPDF = nullptr;
  TFicheAffichageExercice* Selecteur = nullptr;
  // The ledger shown: the open file's kept one of the current fiscal year
  // (the page's own without a file).
  TTableData& Table() const { return *FTable; }

  void CreerColonnes();
  // The selector's title, and "Modifier" enabled with a selected posting.
  void ActualiserBoutons();
  // A fiscal year picked: the ledger computed again for it.
  void SurChangementExercice();
  // The ledger brought up to date (another year, documents changed since)
  // and the grid redrawn, the selection emptied.
  void Actualiser();
  void ListeGrandLivreSurSelection() { SelectionnerLigne(); }
  // A posting selected: it and its document become the base's selection;
  // any other row is not selectable.
  void SelectionnerLigne();
  void BtnModifierMouseUp() { Modifier(); }
  // The editor of the selected posting's document; the ledger computed
  // again when it reports a change.
  void Modifier();
  void BtnImprimerMouseUp();
  void BtnExportPDFMouseUp();
  void PanelPrincipalResize();
  // The printout of the ledger as it stands.
  std::unique_ptr<TQRLivre> PreparerImpression() const;

protected:
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  // The kept ledger of the current fiscal year bound to the grid.
  void LierTable();
  TTableData* FTable = nullptr;
  std::unique_ptr<TTableData> FTablePropre;
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
};

// The page's procedures, called by the statements screen that docks it and
// keeps it in Fiche: made and docked into the panel; undocked and freed
// (nothing when Fiche is nullptr); the grid redrawn from the ledger as it
// stands (not computed again).
void AfficherListeGrandLivre(TFicheListeGrandLivre*& Fiche, QWidget* Panneau);
void LibererListeGrandLivre(TFicheListeGrandLivre*& Fiche);
void ActualiserListeGrandLivre(TFicheListeGrandLivre* Fiche);
// The statements screen's page, nullptr when none is shown.
TFicheListeGrandLivre* FicheListeGrandLivre();
