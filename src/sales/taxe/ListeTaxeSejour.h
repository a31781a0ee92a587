#pragma once
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "sales/taxe/AffTaxeSejour.h"

class QLabel;
class QRect;
class TKOVAListe;
class TKOVASpeedButton;
class TQRListe;
class TTableVues;

// "Liste des taxes" (view 40800000): the tourist-tax register of the working
// period, one row per stay and tax, the totals under the list, a check-off
// mark per stay, and the printed "Registre de logeur taxe de séjour au
// réel". Every text and sum is the display table's (Table).
class TFicheListeTaxeSejour : public QWidget {
  Q_OBJECT
public:
  explicit TFicheListeTaxeSejour(QWidget* AOwner = nullptr);
  ~TFicheListeTaxeSejour() override;

  static constexpr int HauteurLigne = 20;
  static constexpr int HauteurTitre = 22;
  static constexpr int HauteurBoutons = 54;
  static constexpr int ColonnePointage = 9;

  TTableAffichageTaxe Table;

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  TKOVASpeedButton* BtnModifierDates = nullptr;
  TKOVAListe* ListeTaxe = nullptr;
  QLabel* LabelTotaux = nullptr;
  TKOVAListe* ListeTotaux = nullptr;
  QWidget* PanelBouton = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnPointer = nullptr;
  TKOVASpeedButton* BtnImprimer = nullptr;
  TKOVASpeedButton* BtnPDF = nullptr;
  TKOVASpeedButton* BtnExporter = nullptr;

  // Filled again from the open base, then the screen refreshed.
  void Actualiser();
  // Title, both lists, then the selection handler.
  void Rafraichir();
  QString TitrePeriode() const;
  // The text of a cell of the totals line.
  QString TexteTotal(int Colonne) const;

  void ListeTaxeSurSelection();
  void ListeTaxeSurHScrollBarScroll() { PlacerTotaux(); }
  void ToutSelectionner();
  int NombreSelectionnes() const { return Table.NombreSelectionnes(); }
  bool ModifierSelection();
  void BtnPointerMouseUp();
  // The "." cell of a data row (0 the first): the row's mark switched.
  void BasculerPointage(int Ligne);
  void BtnModifierDatesMouseUp();
  void Imprimer();
  void BtnPDFMouseUp();
  std::unique_ptr<TQRListe> PreparerImpression();

  void PanelPrincipalResize();
  void PlacerTotaux();

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void ImprimerLigne(TQRListe& L, int Rang);
};

// The screen of view 40800000 while it is shown, nullptr else.
TFicheListeTaxeSejour* FicheListeTaxeSejour();

void EnregistrerListeTaxeSejour(TTableVues& Table);
