#pragma once
#include <QWidget>
#include <functional>
#include <memory>

#include "planning/PrestationVente.h"

class QLabel;
class TKOVAListe;
class TKOVASpeedButton;
class TVente;
struct TPagesVente;

// The services page of the sale editor: the sale's service bookings, moved
// by day and by step with the arrows, their booking date and confirmation
// changed by a click, new ones booked through the booking dialog and the
// selected ones deleted. The moves mark the sale modified when the page is
// left; adding and deleting at once.
class TFicheSelectionSejourPrestation : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSelectionSejourPrestation(QWidget* AOwner = nullptr);
  ~TFicheSelectionSejourPrestation() override;

  QWidget* PanelPrincipal = nullptr;
  QLabel* LabelTitre = nullptr;
  QWidget* PanelListePrestation = nullptr;
  TKOVAListe* ListePrestation = nullptr;
  QWidget* PanelCommande = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnEnlever = nullptr;

  TVente* Vente = nullptr;
  bool Verrouillee = false;
  bool Modifie = false;
  std::unique_ptr<TTablePrestationVente> Table;
  std::function<void(QObject* Sender)> SurModification;

  void SetVente(TVente* AVente);
  void ActualiserPage();
  void ListePrestationSurSelection() { ActualiserPage(); }
  bool ListePrestationSurUpDownActif(int Colonne, int Ligne, bool Bas);
  void ListePrestationSurClickUpDown(int Colonne, int Ligne, bool Bas);
  void BtnAjouterMouseUp();
  void BtnEnleverMouseUp();
  void PanelPrincipalResize();
  // The cell clicks of "Réservation du" and "Confirmé".
  void ModifierDateReservation(int Ligne);
  void BasculerConfirme(int Ligne);

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void CreerColonnes();
  TSupplementPrestation* ReservationLigne(int Ligne) const;
};

void AfficherSelectionSejourPrestation(QWidget* Panneau);
// Fires the change event when an arrow or a click changed a booking, then
// frees the page.
void LibererSelectionSejourPrestation();
TFicheSelectionSejourPrestation* FicheSelectionSejourPrestation();
// Puts the page in its slot of the editor's pages.
void InstallerPagePrestation(TPagesVente& Pages);
