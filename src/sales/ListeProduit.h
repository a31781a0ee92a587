#pragma once
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "sales/AffProduit.h"
#include "sales/FactureVentes.h"

class QCheckBox;
class QLabel;
class QRect;
class TFichePageFacture;
class TFrameAffichageFacture;
class TKOVAListe;
class TKOVASpeedButton;
class TQRListe;
class TTableGraphe;
class TTableVues;

// The products list (view 40300000): what the sales of the working period
// sold, one row per revenue account of each item line of their current
// invoices (the tourist-tax lines on request), under the group rows of the
// sort column, with the totals line under the grid. It shares the sales
// list's frame: the invoices beside the grid, the commands on the selected
// sales, the printout and its PDF, the text export, the charts. Every text,
// key and sum is the display table's (Table); this form builds its controls
// and copies the table onto them.
class TFicheListeProduit : public QWidget, public TPanneauFactures {
  Q_OBJECT
public:
  explicit TFicheListeProduit(QWidget* AOwner = nullptr);
  ~TFicheListeProduit() override;

  static constexpr int HauteurLigne = 20;
  static constexpr int HauteurTitre = 22;
  static constexpr int HauteurBoutons = 42;

  TTableAffProduit Table;


  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  TKOVASpeedButton* BtnDates = nullptr;
  QWidget* PanelBtnAffichage = nullptr;
  TKOVASpeedButton* BtnAffFacture = nullptr;
  TKOVAListe* ListePrestation = nullptr;
  TKOVAListe* ListeTotaux = nullptr;
  QLabel* LabelTotaux = nullptr;
  // "afficher les taxes de séjours": the form's TCheckBox, mirroring
  // TFicheMere::ProduitsAvecTaxes.
  QCheckBox* CBAvecTaxe = nullptr;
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

  void ListePrestationSurSelection();
  void SynchroniserSelection();
  void ListePrestationSurMouseDown(Qt::KeyboardModifiers Touches, int Ligne);
  void ListePrestationSurTriChange(int Colonne);
  void ListePrestationSurDoubleClick(int Ligne);
  void ListePrestationSurLeftTopGrilleChanged();
  void BasculerPointage(int Ligne);


  void CBAvecTaxeMouseUp();
  void SupprimerSelection();
  void PointerSelection();
  void BtnEnleverMouseUp();
  void BtnToutExtraireMouseUp();
  void BtnModifierDatesMouseUp();
  void BtnAjouterMouseUp();
  bool ModifierSelection();
  void BtnExporterMouseUp();
  // The chart data of the rows as they stand, its title and the charts
  // allowed.
  uint8_t RemplirStatistiques(TTableGraphe& Graphe, std::string& Titre) const;
  void BtnStatistiquesMouseUp();
  void Imprimer();
  // The printout written to the PDF file that ExporterPDF's SaveDialog
  // asks for (nothing when it is cancelled).
  void BtnPDFMouseUp();
  void ToutSelectionner();
  int NombreSelectionnes() const { return Table.NombreVentesSelectionnees(); }

  std::unique_ptr<TQRListe> PreparerImpression();
  // The width of each amount column of the printout.
  static int LargeurMontantImprime(int LargeurPage, int MargeGauche, int MargeDroite, bool Partenaires, bool TVA,
                                   bool Coffrets);
  QString TitrePeriode() const;
  // The text of a cell of the totals line (0 the "brut" column).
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
  int FPremiereColonneMontant = 11;  // the shown number of "brut"
};

void AfficherListeProduit(QWidget* Panneau);
void LibererListeProduit();
void ActualiserListeProduit();
void RetaillerListeProduit();
TFicheListeProduit* FicheListeProduit();

void EnregistrerListeProduit(TTableVues& Table);
