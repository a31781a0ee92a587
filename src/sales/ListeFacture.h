#pragma once
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "sales/AffFacture.h"
#include "sales/FactureVentes.h"

class QLabel;
class QRect;
class TFichePageFacture;
class TFrameAffichageFacture;
class TKOVAListe;
class TKOVASpeedButton;
class TQRListe;
class TTableGraphe;
class TTableVues;

// The receipts list (view 40100000, "Liste des recettes par facture"): for
// every visible sale with an invoice dated in the working period, what was
// received on it line by line (payments, invoices awaiting payment, gift-box
// vouchers, the partner's share) under the heading and sale rows of the
// sort column, with the received and not-settled totals under the grid. It
// shares the sales list's frame: the invoices beside the grid, the commands
// on the selected sales, the printout and its PDF, the text export, the
// charts (for the sort columns before the piece number). Every text, key and
// sum is the display table's (Table); this form builds its controls and
// copies the table onto them.
class TFicheListeFacture : public QWidget, public TPanneauFactures {
  Q_OBJECT
public:
  explicit TFicheListeFacture(QWidget* AOwner = nullptr);
  ~TFicheListeFacture() override;

  static constexpr int HauteurLigne = 20;
  static constexpr int HauteurTitre = 22;
  static constexpr int HauteurBoutons = 42;

  TTableAffFacture Table;


  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  TKOVASpeedButton* BtnModifierDates = nullptr;
  QWidget* PanelBtnAffichage = nullptr;
  TKOVASpeedButton* BtnAffFacture = nullptr;
  TKOVAListe* ListeFacture = nullptr;
  TKOVAListe* ListeTotaux = nullptr;
  QLabel* LabelTotaux = nullptr;
  QLabel* LabelDateEstimee = nullptr;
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

  void Actualiser();
  void CreerColonnes();
  void Rafraichir(bool AllerALaSelection) override;
  void Disposer() override;
  void PanelPrincipalResize() { Disposer(); }
  void PlacerTotaux();
  void PlacerBoutons();

  void ListeFactureSurSelection();
  void SynchroniserSelection();
  void ListeFactureSurMouseDown(Qt::KeyboardModifiers Touches, int Ligne);
  void ListeFactureSurTriChange(int Colonne);
  void ListeFactureSurDoubleClick(int Ligne);
  void ListeFactureSurLeftTopGrilleChanged();
  void BasculerPointage(int Ligne);


  void SupprimerSelection();
  void PointerSelection();
  void BtnEnleverMouseUp();
  void BtnToutExtraireMouseUp();
  void BtnModifierDatesMouseUp();
  void BtnAjouterMouseUp();
  bool ModifierSelection();
  void BtnExporterMouseUp();
  // The chart data of the rows as they stand and its title.
  void RemplirStatistiques(TTableGraphe& Graphe, std::string& Titre) const;
  void BtnStatistiquesMouseUp();
  void Imprimer();
  // The printout written to the PDF file that ExporterPDF's SaveDialog
  // asks for (nothing when it is cancelled).
  void BtnPDFMouseUp();
  void ToutSelectionner();
  int NombreSelectionnes() const { return Table.NombreVentesSelectionnees(); }

  std::unique_ptr<TQRListe> PreparerImpression();
  QString TitrePeriode() const;
  // The text of a cell of the totals line (0 received, 1 not settled).
  QString TexteTotal(int Colonne) const;

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  int Interne(int Affichee) const { return Table.IndexColonneInterne(Affichee); }
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void ImprimerLigne(TQRListe& L, int Rang, const std::vector<int>& Colonnes);
  std::vector<TVente*> VentesSelectionnees() const override;
  QWidget* PanneauFactures() const override { return PanelAffichage; }
  void RelireLignes(TKOVABase& Base) override;
  std::vector<const char*> FTitres, FSousTitres;
  int FPremiereColonneMontant = cfPercu;  // the shown number of "perçu"
};

void AfficherListeFacture(QWidget* Panneau);
void LibererListeFacture();
void ActualiserListeFacture();
void RetaillerListeFacture();
TFicheListeFacture* FicheListeFacture();

void EnregistrerListeFacture(TTableVues& Table);
