#pragma once
#include <QWidget>

#include "shell/AffAccueil.h"

class QLabel;
class TKOVASpeedButton;
class TTableVues;

// The home page: the screen of view 10000000, shown while no file is open,
// with the ways in: a new file, a file to open, the last file used, a file
// to restore.
//
// HOW A SCREEN TAKES ITS PLACE
// ----------------------------
// Every screen is a view of the display engine, known by its 8-digit Tag
// (TableAffichage.h lists the fifty). The home page is the model to copy:
//   1. Its display table, plain C++ next to the screen (AffAccueil.h): what
//      each row or item shows, its enabled state, its place, its sort keys,
//      filled from the open base (TFicheMere::Instance()->GetBaseCourante(),
//      or BaseCourante() of the core) by one fill operation. A list
//      screen's table is a TTableArticle of TAff... rows pointing to stored
//      articles by Id (TTableAffSejour of TAffSejour). Every decision lives
//      there and is tested in tests/<folder> without a display.
//   2. A thin widget (TFicheAccueil below), made with the screen's panel as
//      its parent: it builds its controls once and copies the table onto
//      them; paint callbacks read rows, never decide. A command of the
//      widget calls the shell's services (TFicheMere, TFicheMenu) or posts
//      an application message (Evenements.h).
//   3. Its declaration, once, in its folder's registration
//      (EnregistrerAccueil below): EnregistrerEcran<TFicheAccueil> (Vues.h)
//      with its Tag and what it does on each event: Montrer once docked
//      (fill it; when the view has children, lend them a panel:
//      TFicheAffichage::Instance()->Vue(Tag)->Panneau = the child panel),
//      Liberer before it goes (keep what outlives it, give the panel
//      back), Actualiser (refill from the base), Retailler (re-lay out),
//      and for a list the menu commands that act on it (Imprimer,
//      ModifierSelection, SupprimerSelection, ToutSelectionner,
//      NombreSelectionnes, Largeur). The table of views keeps the one
//      widget: made by the first show, deleted with the main window or by
//      Liberer (another view shown, the base closed). No screen keeps a
//      pointer to its window; EcranVue<TFicheAccueil>(Tag) finds it.
//   4. Others reach it through the table of views by its Tag:
//      TableVues().Afficher(10000000, Panneau), Liberer, Actualiser,
//      Retailler. A free function that only forwards to one of them (or
//      to EcranVue) is written when code outside the screen calls it, and
//      only then.
//   5. Its folder's one installation function (InstallerEcransShell,
//      InstallerEcransPlanning, ...) registers every screen of the folder
//      and fills the windows and model operations it gives the others in
//      ServicesEcrans (ServicesEcrans.h) and the sale editor's pages
//      (PageEditeur, PagesVente.h); app/main.cpp calls those installations
//      and nothing else, and LancerKOVA gives the empty view to the Tags
//      nobody registered. A menu command whose screen is not built yet is
//      disabled with the status tip TexteEcranAbsent (ServicesEcrans.h).
//   6. Its tests: the display table in tests/<folder> without a display;
//      the widget under QT_QPA_PLATFORM=offscreen (TestShell of
//      tests/shell/SupportShell.h: the three forms, scripted messages); its
//      Tag resolving to it rather than to the empty view.
// A screen never shows another one itself: it sets the byte that remembers
// the sub-view (TFicheAffichage's TEtatAffichage) and asks the display form
// (AfficherSousVue, AfficherSection) or the engine to show it.
class TFicheAccueil : public QWidget {
  Q_OBJECT
public:
  explicit TFicheAccueil(QWidget* AOwner = nullptr);

  TTableAffAccueil Table;

  QWidget* PanelAccueil = nullptr;
  QLabel* ImageFond = nullptr;
  QLabel* ImageLogo = nullptr;
  QLabel* LabelKOVA = nullptr;
  QLabel* LabelGestion = nullptr;
  QLabel* LabelPlanning = nullptr;
  QLabel* LabelHebergement = nullptr;
  TKOVASpeedButton* BtnNouveau = nullptr;
  TKOVASpeedButton* BtnOuvrir = nullptr;
  TKOVASpeedButton* BtnReOuvrir = nullptr;
  TKOVASpeedButton* BtnRestaurer = nullptr;

  // Copies the display table onto the controls.
  void Appliquer();
  void PanelAccueilResize();

  void BtnNouveauClick();
  void BtnOuvrirClick();
  void BtnReOuvrirClick();
  void BtnRestaurerClick();

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  QWidget* Controle(TTableAffAccueil::TLigne Ligne) const;
};

void EnregistrerAccueil(TTableVues& Table);
