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
//   2. A thin widget (TFicheAccueil below): it builds its controls once and
//      copies the table onto them; paint callbacks read rows, never decide.
//      A command of the widget calls the shell's services (TFicheMere,
//      TFicheMenu) or posts an application message (Evenements.h).
//   3. Its four procedures, named after the screen: Afficher... (the
//      panel the engine gives): create the form into its own global
//      pointer, dock it with DockerEcran (Vues.h) and fill it; when the view
//      has children (details beside a list), give the view its own panel:
//      TFicheAffichage::Instance()->Vue(Tag)->Panneau = the child panel.
//      Liberer...: clear that panel, delete the form (it owns its display
//      table). Actualiser...: refill from the base. Retailler...: re-lay
//      out, often nothing.
//   4. Its registration by Tag: Enregistrer... (TTableVues&) registers the
//      four procedures (ProceduresEcran, Vues.h) and, for a list, the menu
//      commands that act on it and the width its detail asks (Imprimer,
//      ModifierSelection, SupprimerSelection, ToutSelectionner,
//      NombreSelectionnes, Largeur: TProceduresVue in
//      LibKOVA/controls/Affichage.h). Each screen folder offers one function
//      that registers all its screens; the program block (LancerKOVA,
//      Application.cpp) calls it before CompleterVuesVides, which gives an
//      empty view to the Tags nobody registered. The windows and model
//      operations that the menus open (options, agenda, quick sale...) are
//      filled in the same way into ServicesEcrans (ServicesEcrans.h).
//   5. Its tests: the display table in tests/<folder> without a display;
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

// The four procedures of view 10000000.
void AfficherAccueil(QWidget* Panneau);
void LibererAccueil();
// Reads the last data file's path and the buttons' states again.
void ActualiserAccueil();
void RetaillerAccueil();
// The page on show, nullptr when none.
TFicheAccueil* FicheAccueil();

void EnregistrerAccueil(TTableVues& Table);
