#pragma once
#include <QWidget>
#include <memory>
#include <vector>

#include "LibKOVA/core/Dates.h"

class QCalendarWidget;
class QCheckBox;
class QLabel;
class TAffEvenement;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;
class TTableAgenda;
class TTableVues;

// The agenda screen (view 20300000, "Agenda : "): a week or six weeks of
// day boxes, each listing the units' occupation, the service bookings and
// the events of its day; on the left a month calendar on the planning's
// date, the three check boxes that show or hide each kind of row, and the
// rows of the planning's date with the event commands. Its date and its
// zoom are the main window's, shared with the other plannings.
class TFichePlanningAgenda : public QWidget {
  Q_OBJECT
public:
  explicit TFichePlanningAgenda(QWidget* AOwner = nullptr);
  ~TFichePlanningAgenda() override;

  std::unique_ptr<TTableAgenda> Agenda;

  QWidget* PanelGauche = nullptr;
  QCalendarWidget* Calendrier1 = nullptr;
  std::vector<QCheckBox*> CBAffichage;  // Tags 0 occupation, 1 services, 2 events
  TKOVASpeedButton* BtnZoomPlus = nullptr;
  TKOVASpeedButton* BtnZoomMoins = nullptr;
  TKOVAListe* ListeEvenement = nullptr;
  TKOVABitBtn* BtnAjouter = nullptr;
  TKOVABitBtn* BtnModifier = nullptr;
  TKOVABitBtn* BtnSupprimer = nullptr;
  TKOVABitBtn* BtnHistorique = nullptr;
  QWidget* PanelAffichage = nullptr;
  std::vector<TKOVAListe*> Boites;  // box i has Tag i

  // The planning's date (today when unset), within the base's span.
  TJour DatePlanning() const;
  // The agenda set on the planning's date and rebuilt, the screen refreshed.
  void Actualiser();
  void ActualiserInterface();
  // The boxes made again for the zoom (7 or 42), then laid out.
  void CreerBoites();
  void RetaillerPlanningAgenda();
  // Each box's column as wide as the box leaves it.
  void AjusterColonnes();

  // --- commands ---
  void Calendrier1Click();
  void BtnAjouterMouseUp();
  void BtnModifierMouseUp();
  void BtnSupprimerMouseUp();
  void BtnHistoriqueMouseUp();
  void BtnZoomMouseUp();
  void CBAffichageMouseUp(int Tag);

  // The event of the first selected row of the left list; nullptr when it
  // is not an event row.
  TAffEvenement* LigneEvenementChoisie() const;

protected:
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void CreerComposants();
  void Reconstruire(bool Modifie);
  bool FMiseEnPage = false;
};

// Paints a row of the agenda (a day box's or the left list's).
void DessinerLigneAgenda(TKOVAListe* S, const QRect& R, const TAffEvenement& Ligne);

// View 20300000 laid out again (through the table of views).
void RetaillerPlanningAgenda();
void EnregistrerPlanningAgenda(TTableVues& Table);
