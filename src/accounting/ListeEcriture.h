#pragma once
// The statements screen (view 41200000): a strip of three page buttons on
// the left ("Bilan", "Compte de résultat", "Grand livre des écritures")
// and a page panel on the right in which it docks one of the three
// statement pages. The page shown lives in the display form
// (TEtatAffichage::SousVueResultat: 0 balance sheet, 1 income statement,
// 2 general ledger), so that leaving and coming back shows the same page;
// the button bar's menu sets it too. Exactly one page is docked at a time:
// every path that shows a page first frees the pages; a refresh brings the
// page docked up to date in place.
#include <QWidget>
#include <cstdint>
#include <vector>

class QLabel;
class TFicheListeGrandLivre;
class TKOVASpeedButton;
class TTableVues;

class TFicheListeEcriture : public QWidget {
  Q_OBJECT
public:
  static constexpr int LargeurBoutons = 250;
  static constexpr int HauteurTitre = 22;

  explicit TFicheListeEcriture(QWidget* AOwner = nullptr);
  ~TFicheListeEcriture() override;

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  QWidget* ScrollBox1 = nullptr;
  QWidget* PanelAffichage = nullptr;
  // The page buttons, in Tag order (owned by the strip).
  std::vector<TKOVASpeedButton*> Boutons;
  // The general ledger page while it is docked in PanelAffichage.
  TFicheListeGrandLivre* GrandLivre = nullptr;

  // The page remembered by the display form (0 without one).
  static uint8_t PageEtats();
  void CreerBoutons();
  // Buttons stacked from the top, Min(100, Max(25, h div 2)) high.
  void PlacerBoutons();
  // The page of PageEtats docked and computed, its button bold with the
  // green tick.
  void AfficherPage();
  void AfficherBilan();
  void AfficherResultat();
  void AfficherGrandLivre();
  // The page of PageEtats brought up to date in place when it is the one
  // docked (its kept table goes on); else docked as AfficherPage does.
  void ActualiserPage();
  // The three pages freed (each does nothing when not shown).
  void LibererPages();
  // Nothing for the page shown; else the pages freed and the Tag's page
  // shown.
  void BtnAffichageMouseUp(int Tag);
  // The printout of the page shown.
  void Imprimer();

protected:
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

// The screen of view 41200000 while it is shown, nullptr else.
TFicheListeEcriture* FicheListeEcriture();

// The screen as view 41200000.
void EnregistrerListeEcriture(TTableVues& Table);
