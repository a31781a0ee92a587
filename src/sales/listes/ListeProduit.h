#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sales/listes/AffProduit.h"
#include "sales/listes/ListePeriode.h"

class QCheckBox;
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
class TFicheListeProduit : public TListeVentesPeriode<TTableAffProduit> {
  Q_OBJECT
public:
  explicit TFicheListeProduit(QWidget* AOwner = nullptr);

  TKOVAListe*& ListePrestation = Grille;
  TKOVASpeedButton*& BtnDates = BtnModifierDates;
  // "afficher les taxes de séjours": the form's TCheckBox, mirroring
  // TFicheMere::ProduitsAvecTaxes.
  QCheckBox* CBAvecTaxe = nullptr;

  // The grid stays where it is.
  void Rafraichir(bool AllerALaSelection) override;
  void Disposer() override;
  void PlacerTotaux() override;

  void CBAvecTaxeMouseUp();
  // The chart data of the rows as they stand, its title and the charts
  // allowed.
  uint8_t RemplirStatistiques(TTableGraphe& Graphe, std::string& Titre) const;
  void BtnStatistiquesMouseUp();

  std::unique_ptr<TQRListe> PreparerImpression() override;
  // The width of each amount column of the printout.
  static int LargeurMontantImprime(int LargeurPage, int MargeGauche, int MargeDroite, bool Partenaires, bool TVA,
                                   bool Coffrets);
  // The text of a cell of the totals line (0 the "brut" column).
  QString TexteTotal(int Colonne) const override;

protected:
  void LireReglages() override;
  void CreerTotaux() override;
  void TrierTable(TKOVABase* B, int Colonne) override;
  TVente* VenteAPointer(TKOVABase& B, int Ligne) const override;
  void RelireApresModification() override;
  void SurDoubleClicGrille(int Ligne) override;
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) override;
  void ImprimerLigne(TQRListe& L, int Rang, const std::vector<int>& Colonnes) override;
  std::vector<TVente*> VentesSelectionnees() const override;
};

TFicheListeProduit* FicheListeProduit();

void EnregistrerListeProduit(TTableVues& Table);
