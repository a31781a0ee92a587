#pragma once
#include <QWidget>
#include <cstdint>
#include <memory>

#include "planning/LignePrestation.h"

class QCalendarWidget;
class QLabel;
class TKOVAListe;
class TKOVASpeedButton;
class TTableVues;

// The state of a drag down a service column, shared by the service
// planning and the booking dialog.
struct TDragPrestation {
  int LigneDebut = 0;     // first row of the drag
  int LigneFin = 0;       // last row it may reach
  int LigneCourante = 0;  // row reached
  int ColonneDrag = 0;    // grid column of the drag (0: none)
  uint8_t EnDrag = 0;
};

// How the time cells of a service column are painted: the background
// (grey outside the service's hours when AvecHeures), the unavailable slots
// hatched, the bookings in the service's colour with their sides and their
// text, and the rows of a drag under way. Colonne is the column of the rows
// table, Ligne its row.
struct TPeintureDrag {
  const TDragPrestation* Drag = nullptr;
  int ColonneGrille = 0;  // the grid column being painted
  bool ModeIndisponibilite = false;
  bool AjoutIndisponibilite = false;
};
void DessinerCellulePrestation(TKOVAListe* S, const QRect& R, const TTableLignePrestation& Lignes, int Colonne,
                               int Ligne, bool AvecHeures, const TPeintureDrag& Drag);
// The data row a drag reaches for a pointer at Y: held between the drag's
// first and last rows (the pointer is kept to the column by our handlers).
int LigneDragEnY(TKOVAListe* S, const TDragPrestation& Drag, int Y);
// A move while dragging: the row reached, the grid scrolled one row at its
// edges, the column repainted.
void SuivreDrag(TKOVAListe* G, TDragPrestation& Drag, int Y);
// The grid's first column: the rows' start times (60 pixels).
void AjouterColonneHeures(TKOVAListe* G, const TTableLignePrestation& Lignes);

// The service planning (view 20200000): the services with their commands,
// a calendar with jumps between booking days and the day's bookings on the
// left; the one-day time grid with a column per service on the right, where
// dragging down a column books a slot through the sale editor or, in the
// unavailability mode, adds or removes an unavailability.
class TFichePlanningPrestation : public QWidget {
  Q_OBJECT
public:
  explicit TFichePlanningPrestation(QWidget* AOwner = nullptr);
  ~TFichePlanningPrestation() override;

  // --- state ---
  TDragPrestation Drag;
  uint8_t AjoutIndisponibilite = 0;
  uint8_t ModeIndisponibilite = 0;
  std::unique_ptr<TTableLignePrestation> Lignes;
  std::unique_ptr<TTableAffSupplementPrestation> Reservations;

  // --- components ---
  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelOptions = nullptr;
  QWidget* PanelListePrestation = nullptr;
  TKOVAListe* ListePrestation = nullptr;
  TKOVASpeedButton* BtnAjouterPrestation = nullptr;
  TKOVASpeedButton* BtnModifierPrestation = nullptr;
  TKOVASpeedButton* BtnSupprimerPrestation = nullptr;
  QWidget* PanelCalendrier = nullptr;
  QCalendarWidget* Calendrier1 = nullptr;
  QWidget* PanelNav = nullptr;
  TKOVASpeedButton* SBPremier = nullptr;
  TKOVASpeedButton* SBPrecedent = nullptr;
  TKOVASpeedButton* SBSuivant = nullptr;
  TKOVASpeedButton* SBDernier = nullptr;
  QWidget* PanelListeReservation = nullptr;
  QLabel* PanelTitreListe = nullptr;
  TKOVAListe* ListeReservation = nullptr;
  QWidget* PanelPlanning = nullptr;
  TKOVAListe* ListePlanningsAnnexes = nullptr;
  QLabel* LabelInfoPlanning = nullptr;
  QWidget* PanelCommande = nullptr;
  TKOVASpeedButton* BtnReservation = nullptr;
  TKOVASpeedButton* BtnIndisponibilite = nullptr;
  TKOVASpeedButton* BtnFermeture = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;

  TJour DatePlanning() const;
  // The rows rebuilt for every service (new columns), the list refilled.
  void Reconstruire();
  // The planning's day taken again, the rows and the list rebuilt, the
  // interface refreshed (the view's refresh).
  void Actualiser();
  void ActualiserInterface();
  void AllerAuJour(TJour Jour);

  // --- handlers ---
  void Calendrier1Click();
  void SbNavMouseUp(int Tag);
  void BtnAjouterPrestationMouseUp();
  void BtnModifierPrestationMouseUp();
  void BtnSupprimerPrestationMouseUp();
  void BtnReservationMouseUp();
  void BtnIndisponibiliteClick();
  void BtnFermetureMouseUp();
  void BtnModifierClick();
  void BtnSupprimerClick();
  void ListePrestationSurSelection();
  void ListeReservationSurSelection();
  void PanelPlanningResize();
  void PanelOptionsResize();
  // The last column of each list takes the rest of its width.
  void PanelListePrestationResize();
  void PanelListeReservationResize();
  void PanelCommandeResize();

  // The grid's mouse (columns and rows as the grid counts them, fixed ones
  // included).
  void GrilleMouseDown(Qt::MouseButton Bouton, int Colonne, int Ligne);
  void GrilleMouseMove(int Y);
  void GrilleMouseUp(Qt::KeyboardModifiers Shift, int Colonne, int Ligne);
  void GrilleDoubleClick(int Colonne, int Ligne);

protected:
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void CreerComposants();
  void CreerColonnesGrille();
  void SetModeIndisponibilite(bool Mode);
  void ApresChangement();
  bool FMiseEnPage = false;
};

void EnregistrerPlanningPrestation(TTableVues& Table);
