#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sales/listes/AffFacture.h"
#include "sales/listes/ListePeriode.h"

class QLabel;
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
class TFicheListeFacture : public TListeVentesPeriode<TTableAffFacture> {
  Q_OBJECT
public:
  explicit TFicheListeFacture(QWidget* AOwner = nullptr);

  TKOVAListe*& ListeFacture = Grille;
  QLabel* LabelDateEstimee = nullptr;

  void PlacerTotaux() override;
  // The chart data of the rows as they stand and its title.
  void RemplirStatistiques(TTableGraphe& Graphe, std::string& Titre) const;
  void BtnStatistiquesMouseUp();
  std::unique_ptr<TQRListe> PreparerImpression() override;
  // The text of a cell of the totals line (0 received, 1 not settled).
  QString TexteTotal(int Colonne) const override;

protected:
  void CreerTotaux() override;
  TVente* VenteAPointer(TKOVABase& B, int Ligne) const override;
  std::vector<TVente*> VentesAMasquer() const override;
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) override;
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) override;
  void ImprimerLigne(TQRListe& L, int Rang, const std::vector<int>& Colonnes) override;
  std::vector<TVente*> VentesSelectionnees() const override;
};

TFicheListeFacture* FicheListeFacture();

void EnregistrerListeFacture(TTableVues& Table);
