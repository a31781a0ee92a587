#pragma once
#include <QTabBar>
#include <QWidget>
#include <memory>

#include "planning/AffPlanning.h"
#include "planning/GrillePlanning.h"

class QComboBox;
class QLabel;
class QTimer;
class TEditMasque;
class TGabarit;
class TKOVAListe;
class TKOVASpeedButton;
class TTableVues;

// The tabs under the grids: one width for every tab (the layout decides it).
class TOngletsPlanning : public QTabBar {
  Q_OBJECT
public:
  explicit TOngletsPlanning(QWidget* AOwner = nullptr);
  int LargeurOnglet = 60;

protected:
  QSize tabSizeHint(int Index) const override;
  QSize minimumTabSizeHint(int Index) const override { return tabSizeHint(Index); }
  void paintEvent(QPaintEvent* Event) override;
};

// The general planning (view 20100000): the accommodation units down the
// side, the nights of one year across (extended to whole weeks), each stay a
// block over its nights; under the grid the day totals of the meals, the
// tabs of the weeks or months and the year navigation; above it the
// commands, the kind filter, and the comment and observations of the
// selected sale. Every decision is the display table's (Table); this form
// builds its controls, copies the table onto them and paints through the
// painters of GrillePlanning.h. The booking work with the mouse on the grid
// comes apart: the gesture fields wait in the table (EtatSouris and the
// others), the grid's mouse events and the drag timer are free for it.
class TFichePlanningGeneral : public QWidget {
  Q_OBJECT
public:
  explicit TFichePlanningGeneral(TKOVABase* Base, QWidget* AOwner = nullptr);
  ~TFichePlanningGeneral() override;

  TAffPlanning Table;
  TPeintrePlanning Peintre;

  // --- components ---
  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelTitre = nullptr;
  QWidget* PanelTop = nullptr;
  QLabel* LabelTitre = nullptr;
  QWidget* PanelCommande = nullptr;
  QWidget* PanelBouton = nullptr;
  TKOVASpeedButton* BtnAtteindreJourCourant = nullptr;
  TKOVASpeedButton* BtnAtteindreSelection = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnIndisponibilite = nullptr;
  TKOVASpeedButton* BtnFermeture = nullptr;
  TKOVASpeedButton* BtnZoomPlus = nullptr;
  TKOVASpeedButton* BtnZoomMoins = nullptr;
  TKOVASpeedButton* BtnDecalage = nullptr;
  QWidget* PanelGenre = nullptr;
  QComboBox* ComboGenre = nullptr;
  QWidget* PanelBas = nullptr;
  QWidget* PanelObservations = nullptr;
  QLabel* LabelObservation = nullptr;
  QComboBox* ComboObservation = nullptr;
  QWidget* PanelCommentaire = nullptr;
  QLabel* LabelCommentaire = nullptr;
  TEditMasque* EditCommentaire = nullptr;
  TGrillePlanning* ListePlanning = nullptr;
  TGabarit* GabaritSejour = nullptr;
  QLabel* LabelSelection = nullptr;
  TKOVAListe* ListeRepas = nullptr;
  TOngletsPlanning* TabControlPlanning = nullptr;
  QWidget* PanelNav = nullptr;
  QLabel* LabelAn = nullptr;
  QWidget* PanelDate = nullptr;
  TKOVASpeedButton* BtnPrecedent = nullptr;
  TKOVASpeedButton* BtnCourant = nullptr;
  TKOVASpeedButton* BtnSuivant = nullptr;
  TKOVASpeedButton* BtnSelection = nullptr;
  QTimer* TimerDragSejour = nullptr;
  // Drawn on the event days (the picture "BMP_RDV").
  QPixmap ImageRendezVous;

  // The meals module of the base (the meals grid and the counts on stays).
  bool AvecRepas() const;
  bool VueSemaine() const;

  // --- operations ---
  void SetDateCourante(TJour Jour);
  void ActualiserInterface();
  void RetaillerInterface();
  void PreparerColonnes();
  void PreparerOnglets();
  void SelectionnerOnglet();
  void CalerGrille();
  // The rows rebuilt for the shown range, what paint kept forgotten.
  void Reconstruire();
  // The sale editor on the selected sales: True when it changed something.
  bool ModifierSelection();
  void SupprimerSelection();

  // --- handlers ---
  void BtnPrecedentMouseUp();
  void BtnSuivantMouseUp();
  void BtnCourantMouseUp();
  void BtnAtteindreJourCourantMouseUp();
  void BtnSelectionMouseUp();
  void BtnAtteindreSelectionMouseUp();
  void BtnModifierMouseUp();
  void BtnSupprimerMouseUp();
  void BtnAjouterMouseUp();
  void BtnIndisponibiliteMouseUp();
  void BtnFermetureMouseUp();
  void BtnZoomMoinsMouseUp();
  void BtnZoomPlusMouseUp();
  void BtnDecalageMouseUp();
  void ComboGenreSelect(int Index);
  void TabControlPlanningChange(int Index);
  void TabControlPlanningMouseMove(const QPoint& Position);
  void ListeRepasSurLeftTopGrilleChanged(TKOVAListe* Sender, int ColonneGauche, int LigneHaut);
  void ListeRepasSurMouseMove(TKOVAListe* Sender, Qt::KeyboardModifiers Shift, int Colonne, int Ligne, int X, int Y);
  void ListeRepasModification(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne, int X, int Y,
                              bool& Continuer);
  void ComboObservationClick(int Index);
  void ComboObservationDrawItem(class QPainter& P, const QRect& Rect, int Index);
  void EditCommentaireChange(const QString& Texte);
  void EditCommentaireKeyUp();
  void PanelBoutonMouseMove();
  void PanelBasResize();

protected:
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void CreerComposants();
  void CreerBoutons();
  void CreerBarreBas();
  void CreerGrilles();
  void CreerNavigation();
  void RemplirGenres();
  // After a change from the planning: the rows rebuilt, the interface
  // refreshed, the base marked modified (Modifie) or not.
  void ApresChangement(bool Modifie);
  void MarquerModifie();
  bool FMiseEnPage = false;
  // While the planning scrolls the meals grid along (its scroll event is
  // the user's only).
  bool FSynchroRepasBloquee = false;
};

// The four procedures of view 20100000.
void AfficherPlanningGeneral(QWidget* Panneau);
void LibererPlanningGeneral();
void ActualiserPlanningGeneral();
void RetaillerPlanningGeneral();
// The screen on show, nullptr when none.
TFichePlanningGeneral* FichePlanningGeneral();

// Registers view 20100000 with its menu commands (modify, delete the
// selection).
void EnregistrerPlanningGeneral(TTableVues& Table);
