#pragma once
#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>

#include "LibKOVA/core/Dates.h"
#include "shell/AffReference.h"

class QColorDialog;
class QLabel;
class TKOVABase;
class TKOVABitBtn;
class TKOVAListe;
class TPeriode;
class TSaison;
class TTablePeriode;

// The box of a change of the periods that would price a validated invoice
// otherwise (the change is undone).

// "Gestion des saisons :": the seasons of the open base and, year by year,
// the periods that give each day to a season. The band at the top draws the
// displayed year week by week in the season colours; every change made to a
// period of the displayed year is made again on the same dates of each
// following year of the base. Shown as a modal dialog (GererSaisons) or
// with its main panel docked into another page (AfficherSaison).
class TFicheSaison : public QDialog {
  Q_OBJECT
public:
  explicit TFicheSaison(QWidget* AOwner = nullptr);
  ~TFicheSaison() override;

  int16_t Annee = 0;    // the displayed year
  uint8_t Modifie = 0;  // something changed
  // Set by a docking host.
  std::function<void(QObject* Sender)> SurModification;
  std::function<void(QObject* Sender)> SurDebutEdition;
  std::function<void(QObject* Sender)> SurFinEdition;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelAnnee = nullptr;
  QLabel* LabelAn = nullptr;
  TKOVABitBtn* BtnPrecedent = nullptr;
  TKOVABitBtn* BtnCourant = nullptr;
  TKOVABitBtn* BtnSuivant = nullptr;
  TKOVABitBtn* BtnSelection = nullptr;
  TKOVAListe* GraphePeriode = nullptr;
  QWidget* PanelSaison = nullptr;
  QWidget* PanelPeriode = nullptr;
  QLabel* LabelSelection = nullptr;
  TKOVAListe* ListeSaison = nullptr;
  TKOVAListe* ListePeriode = nullptr;
  TKOVABitBtn* BtnAjouterSaison = nullptr;
  TKOVABitBtn* BtnSupprimerSaison = nullptr;
  TKOVABitBtn* BtnModifierSaison = nullptr;
  TKOVABitBtn* BtnAjouterPeriode = nullptr;
  TKOVABitBtn* BtnSupprimerPeriode = nullptr;
  TKOVABitBtn* BtnModifierPeriode = nullptr;
  TKOVABitBtn* BtnFermer = nullptr;
  QColorDialog* ColorDialog1 = nullptr;

  // The seasons in name order and the selected season's periods that meet
  // the displayed year (not owned).
  std::unique_ptr<TTableAffSaison> TableAffSaison;
  std::unique_ptr<TTablePeriode> TablePeriodeAnnee;

  void Actualiser();
  void SignalerModification();
  void SetAnnee(int16_t Valeur);
  // The selected season's periods of the displayed year, read again.
  void ChargerPeriodes();

  // --- commands ---
  void AjouterSaison();
  void ModifierSaison();
  void SupprimerSaison();
  // Suite: asked after a season was modified; validated as it opened, it
  // writes nothing.
  void AjouterPeriode(bool Suite = false);
  void ModifierPeriode();
  void SupprimerPeriode();
  // The double-clicks of the lists, by data row.
  void ChoisirCouleur(int Ligne);
  void RenommerSaison(int Ligne);
  // The season of that Id named Nom (kept by its cell's editor): its boxes when refused.
  void NommerSaison(int32_t IdSaison, const QString& Nom);
  void ModifierDebutPeriode(int Ligne);
  void ModifierFinPeriode(int Ligne);

  void ListeSaisonSurSelection();
  void ListePeriodeSurSelection();

  // The selected season of the base; nullptr when none.
  TSaison* SaisonSelectionnee() const;
  TPeriode* PeriodeSelectionnee() const;
  // True while the screen is its own window (not docked).
  bool EnDialogue() const;

protected:
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void CreerComposants();
  void CreerColonnes();
  void DisposerBande();
  void DisposerListes();
  void DessinerBandeEntete(const QRect& R, int Colonne);
  void DessinerBandeCellule(const QRect& R, int Colonne);
  void DessinerCouleurSaison(const QRect& R, int Ligne);
  void DessinerNomSaison(const QRect& R, int Ligne);
  void DessinerDatePeriode(const QRect& R, int Colonne, int Ligne);
  void RemplirSaisons();
  // The season dialog, then the first period of the season it validated.
  void SaisirSaison(bool Modification);
  // A change of the periods made in every year the base holds from the
  // displayed one; nothing without a selected season.
  template <class F>
  void Reporter(F&& Changement);

  int FColonneConseil = -1;
};

// The modal dialog: True when something changed.
bool GererSaisons();
// The screen's main panel docked into a page (the screen made when needed,
// a hidden dialog of the page that goes with it), and freed.
TFicheSaison* AfficherSaison(QWidget* Panneau);
void LibererSaison(QWidget* Panneau);
