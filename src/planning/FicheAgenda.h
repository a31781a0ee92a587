#pragma once
#include <QDialog>
#include <memory>

#include "LibKOVA/core/Dates.h"

class QDateEdit;
class QLabel;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;
class TTableAffEvenement;
class TTableAffSejour;

// "Agenda KOVA": the guests arriving and leaving on one day and the day's
// events, with the moves to the previous or next day and to the previous
// or next day that concerns something. Opened by the main window when a
// file is opened and today concerns something.
class TFicheAgenda : public QDialog {
  Q_OBJECT
public:
  explicit TFicheAgenda(QWidget* AOwner = nullptr);
  ~TFicheAgenda() override;

  TJour DateAgenda = 0;
  std::unique_ptr<TTableAffSejour> Departs;
  std::unique_ptr<TTableAffSejour> Arrivees;
  std::unique_ptr<TTableAffEvenement> Evenements;

  QDateEdit* DTPAgenda = nullptr;
  TKOVASpeedButton* BtnJourPrecedent = nullptr;
  TKOVASpeedButton* BtnJourSuivant = nullptr;
  TKOVASpeedButton* BtnEvenementPrecedent = nullptr;
  TKOVASpeedButton* BtnEvenementSuivant = nullptr;
  TKOVAListe* ListeArrivee = nullptr;
  TKOVAListe* ListeDepart = nullptr;
  TKOVAListe* ListeEvenement = nullptr;
  QLabel* LabelAucuneArrivee = nullptr;
  QLabel* LabelAucunDepart = nullptr;
  QLabel* LabelAucunEvenement = nullptr;
  TKOVABitBtn* BtnAjouter = nullptr;
  TKOVABitBtn* BtnModifier = nullptr;
  TKOVABitBtn* BtnSupprimer = nullptr;
  TKOVABitBtn* BtnHistorique = nullptr;
  TKOVABitBtn* BtnFermer = nullptr;

  // The day shown: its events, its arrivals and departures, the window
  // refreshed.
  void SetDateAgenda(TJour Jour);
  void Actualiser();
  void DTPAgendaChange();
  // -1 or 1 day.
  void ChangerJour(int Sens);
  // The previous (-1) or next (1) day with an event, an arrival or a
  // departure, under the progress window.
  void ChercherEvenement(int Sens);
  // The sales of the selected stay rows selected, the planning set on them.
  void SelectionnerSejours(TKOVAListe* Liste);
  void BtnAjouterMouseUp();
  void BtnModifierMouseUp();
  void BtnSupprimerMouseUp();
  void BtnHistoriqueMouseUp();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void RemplirEvenements();
  void ApresChangement(bool Change);
  bool FSynchro = false;
};

// The day window shown modally on today.
void OuvrirAgenda();
