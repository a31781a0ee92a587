#pragma once
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "sales/depenses/AffDepense.h"

class QLabel;
class QRect;
class TKOVAListe;
class TKOVASpeedButton;
class TQRListe;
class TTableGraphe;
class TTableVues;

// "Dépenses" (view 40400000 of the accounting section): the expenses dated
// in the working period, each with, on demand, one row per line of its
// composition, grouped under the subtotal rows of the sort column, with the
// totals under the amount columns. The commands add, modify and delete
// expenses and composition lines, change the period, print the list or
// write it as PDF, export it and chart it. Every text, key and sum is the
// display table's (Table); this form builds its controls and copies the
// table onto them.
class TFicheListeDepense : public QWidget {
  Q_OBJECT
public:
  explicit TFicheListeDepense(QWidget* AOwner = nullptr);
  ~TFicheListeDepense() override;

  static constexpr int HauteurLigne = 20;
  static constexpr int HauteurTitre = 22;
  static constexpr int HauteurBoutons = 40;

  TTableAffDepense Table;
  uint8_t Deploye = 0;  // the composition rows shown

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  TKOVASpeedButton* BtnModifierDates = nullptr;
  TKOVAListe* ListeDepense = nullptr;
  QLabel* LabelTotaux = nullptr;
  TKOVAListe* ListeTotaux = nullptr;
  QWidget* PanelBouton = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnDeployer = nullptr;
  TKOVASpeedButton* BtnStatistiques = nullptr;
  TKOVASpeedButton* BtnImprimer = nullptr;
  TKOVASpeedButton* BtnPDF = nullptr;
  TKOVASpeedButton* BtnExporter = nullptr;

  void InitialiserColonnes();
  // The table filled again from the open base, both grids rebuilt with the
  // selection in view, the title updated.
  void Actualiser();
  void MettreAJourTitre();
  void PanelPrincipalResize();
  void PlacerTotaux();
  void PlacerBoutons();

  void ListeDepenseSurSelection();
  // The base's expense selection made of the selected rows' expenses.
  void SynchroniserSelection();
  void ListeDepenseSurTriChange(int Colonne);
  void ListeDepenseSurLeftTopGrilleChanged() { PlacerTotaux(); }
  void SetDeploye(bool Valeur);

  // The editor's change hook: the list refreshed, the base modified.
  void ApresModification();
  void BtnAjouterMouseUp();
  bool ModifierSelection();
  void SupprimerSelection();
  void SelectionnerTout();
  int NombreSelectionnes() const { return Table.NombreSelectionnes(); }
  void BtnDeployerMouseUp();
  void BtnModifierDatesMouseUp();
  void BtnExporterMouseUp();
  void BtnStatistiquesMouseUp();
  void Imprimer();
  void BtnPDFMouseUp();

  // The printed list of the visible rows as they stand.
  std::unique_ptr<TQRListe> ConfigurerImpression();
  // "Dépenses du " and the working period (UTF-8).
  QString TitrePeriode() const;
  // A cell of the totals line: 0 with VAT, 1 VAT, 2 without VAT.
  QString TexteTotal(int Colonne) const;
  // The chart data of the statistics, with its title (Windows-1252).
  void RemplirStatistiques(TTableGraphe& Graphe, std::string& Titre) const;
  // The visible rows in display order.
  std::vector<const TAffDepense*> LignesVisibles() const;

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  int Interne(int Affichee) const { return Table.IndexColonneInterne(Affichee); }
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void RemplirLigneImpression(TQRListe& L, const TAffDepense& Ligne, const std::vector<int>& Colonnes);
  std::vector<const char*> FTitres, FSousTitres;
};

// The list on show, nullptr when none.
TFicheListeDepense* FicheListeDepense();

void EnregistrerListeDepense(TTableVues& Table);
