#pragma once
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "sales/AffVente.h"
#include "sales/FactureVentes.h"

class QLabel;
class QRect;
class TFichePageFacture;
class TFrameAffichageFacture;
class TKOVAListe;
class TKOVASpeedButton;
class TQRListe;
class TTableVues;

// "Liste des ventes" (view 40200000): the sales whose accounting date lies
// in the working period, one row each with its amounts, grouped under the
// subtotal rows of the sort column, the totals line under the grid, and
// beside it, on demand, the invoices of the selected sales. The commands act
// on the selected sales: add, edit, delete, check off, hide, show all, the
// period, the printout and its PDF, the text export. Every text, key and
// sum is the display table's (Table); this form builds its controls and
// copies the table onto them.
class TFicheListeVente : public QWidget, public TPanneauFactures {
  Q_OBJECT
public:
  explicit TFicheListeVente(QWidget* AOwner = nullptr);
  ~TFicheListeVente() override;

  static constexpr int HauteurLigne = 20;
  static constexpr int HauteurTitre = 22;
  static constexpr int HauteurBoutons = 42;

  TTableAffVente Table;

  // Transient state of the screen.

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  TKOVASpeedButton* BtnModifierDates = nullptr;
  QWidget* PanelBtnAffichage = nullptr;
  TKOVASpeedButton* BtnAffFacture = nullptr;
  TKOVAListe* ListeVente = nullptr;
  TKOVAListe* ListeTotaux = nullptr;
  QLabel* LabelTotaux = nullptr;
  QWidget* PanelAffichage = nullptr;
  QWidget* PanelBouton = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnPointer = nullptr;
  TKOVASpeedButton* BtnToutExtraire = nullptr;
  TKOVASpeedButton* BtnEnlever = nullptr;
  TKOVASpeedButton* BtnStatistiques = nullptr;
  TKOVASpeedButton* BtnImprimer = nullptr;
  TKOVASpeedButton* BtnPDF = nullptr;
  TKOVASpeedButton* BtnExporter = nullptr;

  // The view's refresh: selection emptied, table filled again from the open
  // base, columns rebuilt, the screen refreshed with the selection in view.
  void Actualiser();
  void CreerColonnes();
  // Title, selection, grids, invoice panel and buttons from the table.
  void Rafraichir(bool AllerALaSelection) override;
  void Disposer() override;
  void PanelPrincipalResize() { Disposer(); }
  void PlacerTotaux();
  void PlacerBoutons();

  void ListeVenteSurSelection();
  // The base's selection of sales made of the selected rows' sales.
  void SynchroniserSelection();
  void ListeVenteSurMouseDown(Qt::KeyboardModifiers Touches, int Ligne);
  void ListeVenteSurTriChange(int Colonne);
  void ListeVenteSurDoubleClick(int Ligne);
  void ListeVenteSurLeftTopGrilleChanged();
  // The check-off cell of a data row (0 the first): the sale's mark turned.
  void BasculerPointage(int Ligne);


  void SupprimerSelection();
  // Every selected sale takes the opposite of the first selected one's mark.
  void PointerSelection();
  void BtnPointerMouseUp() { PointerSelection(); }
  void BtnEnleverMouseUp();
  void BtnToutExtraireMouseUp();
  void BtnModifierDatesMouseUp();
  void BtnAjouterMouseUp();
  bool ModifierSelection();
  void BtnExporterMouseUp();
  void Imprimer();
  void BtnPDFMouseUp();
  void ToutSelectionner();
  int NombreSelectionnes() const { return Table.NombreVentesSelectionnees(); }

  // The printed list of the rows as they stand.
  std::unique_ptr<TQRListe> PreparerImpression();
  // The title of the period above the grid (UTF-8).
  QString TitrePeriode() const;
  // The text of a cell of the totals line (0 the first amount column).
  QString TexteTotal(int Colonne) const;

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  // A shown column of the grid to the table's full numbering.
  int Interne(int Affichee) const { return Table.IndexColonneInterne(Affichee); }
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void ImprimerLigne(TQRListe& L, int Rang, const std::vector<int>& Colonnes);
  std::vector<TVente*> VentesSelectionnees() const override;
  QWidget* PanneauFactures() const override { return PanelAffichage; }
  void RelireLignes(TKOVABase& Base) override;
  std::vector<const char*> FTitres, FSousTitres;
  int FPremiereColonneMontant = cvBrut;  // the shown number of the first amount column
};

// The four procedures of view 40200000.
void AfficherListeVente(QWidget* Panneau);
void LibererListeVente();
void ActualiserListeVente();
void RetaillerListeVente();
// The list on show, nullptr when none.
TFicheListeVente* FicheListeVente();

void EnregistrerListeVente(TTableVues& Table);
