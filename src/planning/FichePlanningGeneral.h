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
// (FichePlanningSouris.cpp) keeps its gesture fields in the table
// (EtatSouris and the others); the texts and runs it reads are in
// SourisPlanning.h.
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

  // --- mouse work on the grid (FichePlanningSouris.cpp) ---
  // The grid's mouse events, in the grid's coordinates. Every point a
  // gesture reads is first held inside the gesture's bounds (the pointer is
  // not confined by the platform), so a release past a free run books the
  // run only and a resize never crosses a neighbour.
  void ListePlanningSurMouseDown(Qt::MouseButton Bouton, Qt::KeyboardModifiers Shift, int X, int Y);
  void ListePlanningSurMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
  void ListePlanningSurMouseUp(Qt::MouseButton Bouton, Qt::KeyboardModifiers Shift, int X, int Y);
  void ListePlanningSurDoubleClick(int X, int Y);
  void ListePlanningSurClickDroit() {}
  // The drag timer (600 ms after a press on a stay): the stay is picked up.
  void TimerDragSejourTimer();
  // Ends any gesture: state, edge and side cleared, timer stopped, ghost
  // hidden, no stay held, default cursor.
  void AnnulerGeste();
  // The day index under a point of the grid (the half-cell rule applied
  // when DemiCelluleAppliquee), -1 outside the day columns.
  int JourSousSouris(int X, int Y, bool DemiCelluleAppliquee = true) const;
  // The last hint shown on the grid (UTF-8), for the status of the pointer.
  std::string Conseil;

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
  // The bounds of the gesture under way (grid coordinates); empty at rest.
  QRect ZoneGeste;
  QPoint Borner(int X, int Y) const;
  void FixerZoneGeste(int Gauche, int Droite, int Y);
  // Pixels of the grid: the left edge of a day column's cells, the width
  // of a day column, the half shift of the half-cell display.
  int GaucheColonne(int Colonne) const;
  int LargeurJour() const;
  int DemiDecalage() const;
  int LigneSousSouris(int Y) const;
  // The grid scrolled to a left column and top line, the meals grid along.
  void DefilerGeste(int Colonne, int Ligne);
  void MontrerConseil(const std::string& Texte, int X, int Y);
  void MontrerGabarit(int Colonne, int Ligne, int NombreColonnes);
  void TerminerGeste(int Ligne);
  void RelacherPlage(int X, int Y);
  void RelacherDeplacement(int X, int Y);
  void RelacherRedimension(int X);
  void CliquerSejour(Qt::KeyboardModifiers Shift, int X, int Y);
  // The sale of the stay under a point (half-cell rule), nullptr when none.
  TVente* VenteSousSouris(int X, int Y) const;
  // While the planning scrolls the meals grid along (its scroll event is
  // the user's only).
  bool FSynchroRepasBloquee = false;
};

// The screen on show, nullptr when none.
TFichePlanningGeneral* FichePlanningGeneral();

// Registers view 20100000 with its menu commands (modify, delete the
// selection).
void EnregistrerPlanningGeneral(TTableVues& Table);
