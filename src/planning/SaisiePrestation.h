#pragma once
#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "planning/PlanningPrestation.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QGroupBox;
class TKOVABitBtn;
class TKOVAListe;
class TPrestation;

// The service dialog: its label, colour, step and opening hours, each
// change made on the service at once.
class TFicheSaisiePrestation : public QDialog {
  Q_OBJECT
public:
  static constexpr int ContexteAide = 12020;

  TFicheSaisiePrestation(const std::string& Caption, TPrestation* APrestation, QWidget* AOwner = nullptr);
  ~TFicheSaisiePrestation() override;

  TPrestation* Prestation = nullptr;
  uint8_t Modifie = 0;

  QGroupBox* GBLibelle = nullptr;
  QWidget* PanelCouleur = nullptr;
  QLineEdit* EditLibelle = nullptr;
  QGroupBox* GBHeure = nullptr;
  QComboBox* ComboPasHoraire = nullptr;
  QComboBox* ComboDebut = nullptr;
  QComboBox* ComboFin = nullptr;
  QWidget* PanelTarif = nullptr;
  QWidget* VueTarif = nullptr;
  QWidget* PanelBoutons = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;
  // The colour dialog's stand-in for tests: answers the colour chosen, or
  // -1 for Cancel. Empty: the system colour dialog.
  std::function<int32_t(int32_t Couleur)> ChoisirCouleur;

  void AfficherPrestation();
  // "Valider" acts only with a name, a start before the end and a day.
  void ActualiserValider();
  // ModifierPrestation's form: no "Annuler", Esc does nothing.
  void SansAnnuler();

  void EditLibelleChange();
  void ComboPasHoraireChange(int Index);
  void ComboDebutChange(int Index);
  void ComboFinChange(int Index);
  void PanelCouleurMouseUp();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
  void showEvent(QShowEvent* E) override;
  void keyPressEvent(QKeyEvent* E) override;

private:
  bool FAffichage = false;
  bool FSansAnnuler = false;
};

// The dialog on a new service: True when closed with "Valider" after a
// change. The edits made stay on the service whatever the answer.
bool SaisirPrestation(const std::string& Caption, TPrestation* Prestation);
// The same without "Annuler".
bool ModifierPrestation(const std::string& Caption, TPrestation* Prestation);

// The booking dialog "Rendez vous": a day's column of one service, where
// dragging down books a slot for the sale.
class TFicheReservationPrestation : public QDialog {
  Q_OBJECT
public:
  explicit TFicheReservationPrestation(int32_t AIdVente, QWidget* AOwner = nullptr);
  ~TFicheReservationPrestation() override;

  int32_t IdVente = 0;
  int32_t CreneauDebut = 0;
  int32_t CreneauFin = 0;
  TDragPrestation Drag;
  uint8_t Reserve = 0;
  std::unique_ptr<TTableLignePrestation> Lignes;

  QComboBox* CBPrestation = nullptr;
  QDateEdit* DateTimePicker1 = nullptr;
  TKOVAListe* ListePlanning = nullptr;
  TKOVABitBtn* BtnValider = nullptr;

  TJour Jour() const;
  void CBPrestationChange(int Index);
  void DateTimePicker1Change();
  void ListeMouseDown(Qt::MouseButton Bouton, int Colonne, int Ligne);
  void ListeMouseMove(int Y);
  void ListeMouseUp();

private:
  void Reconstruire();
};

// True when a booking was added to the sale.
bool SaisirReservationPrestation(int32_t IdVente);
