#pragma once
// The service packages screen (view 30510000): the packages in name order
// with their price at the tariff date, red when no invoice uses them; on
// the right, under the shared navigation bar that walks the selected
// packages, the tariffs of the package at the bar's position (the rates
// view, 30301000) or its links with the services. (Unit
// FicListeForfaitPrestation of the former layout.)

#include <QWidget>
#include <cstdint>

#include "sales/articles/AffForfait.h"

class QDateEdit;
class QLabel;
class QRect;
class TFrameLienForfait;
class TKOVAListe;
class TKOVASpeedButton;
class TTableVues;

class TFicheListeForfaitPrestation : public QWidget {
  Q_OBJECT
public:
  explicit TFicheListeForfaitPrestation(QWidget* AOwner = nullptr);
  ~TFicheListeForfaitPrestation() override;

  static constexpr const char* TexteInfo = "Sélectionnez un article dans la liste pour afficher ses tarifs";

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelTitre = nullptr;
  QLabel* LabelTitre = nullptr;
  QDateEdit* DTPDateTarif = nullptr;
  QWidget* PanelBtnAffichage = nullptr;
  TKOVASpeedButton* BtnAffTarif = nullptr;
  TKOVASpeedButton* BtnAffLien = nullptr;
  QWidget* PanelListe = nullptr;
  TKOVAListe* ListeForfait = nullptr;
  QWidget* PanelBoutonListe = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimerNul = nullptr;
  QWidget* PanelFondAffichage = nullptr;
  QWidget* PanelAffichage = nullptr;
  QLabel* LabelInfo = nullptr;
  // The links with the services, shown here in the links view.
  TFrameLienForfait* FrameLien = nullptr;

  TTableAffForfaitPrestation TableAff;
  int32_t Position = 0;

  void CreerColonnes();
  void Actualiser();
  void Retailler();
  void ToutSelectionner();
  void ReporterSelection();
  void ListeForfaitSurSelection() { ReporterSelection(); }
  void ListeForfaitSurTriChange(int Colonne);
  void NavigationChangee(int32_t APosition) { SetPosition(APosition); }
  void SetPosition(int32_t APosition);
  void ForfaitAjoute();
  void SupprimerSelection();
  void SupprimerNonUtilises();
  void BtnAjouterMouseUp();
  void BtnModifierMouseUp();
  void BtnSupprimerMouseUp();
  void BtnSupprimerNulMouseUp();
  void BtnAffichageMouseUp(int Tag);
  void DTPDateTarifChange();
  // A double click on a data cell (Ligne: 0 the first shown).
  void DoubleClic(int Colonne, int Ligne);
  // The refill of the display table with the rate date, and the list shown again.
  void Remplir();
  int32_t LargeurVue() const;

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  TJour FJour = 0;
};

TFicheListeForfaitPrestation* FicheListeForfaitPrestation();
void EnregistrerListeForfaitPrestation(TTableVues& Table);
