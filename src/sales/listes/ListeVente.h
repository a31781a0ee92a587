#pragma once
#include <memory>
#include <vector>

#include "sales/listes/AffVente.h"
#include "sales/listes/ListePeriode.h"

class TTableVues;

// "Liste des ventes" (view 40200000): the sales whose accounting date lies
// in the working period, one row each with its amounts, grouped under the
// subtotal rows of the sort column, the totals line under the grid, and
// beside it, on demand, the invoices of the selected sales. The commands act
// on the selected sales: add, edit, delete, check off, hide, show all, the
// period, the printout and its PDF, the text export. Every text, key and
// sum is the display table's (Table); this form builds its controls and
// copies the table onto them.
class TFicheListeVente : public TListeVentesPeriode<TTableAffVente> {
  Q_OBJECT
public:
  explicit TFicheListeVente(QWidget* AOwner = nullptr);

  TKOVAListe*& ListeVente = Grille;

  void PlacerTotaux() override;
  std::unique_ptr<TQRListe> PreparerImpression() override;
  // The text of a cell of the totals line (0 the first amount column).
  QString TexteTotal(int Colonne) const override;

protected:
  void CreerTotaux() override;
  TVente* VenteAPointer(TKOVABase& B, int Ligne) const override;
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) override;
  void ImprimerLigne(TQRListe& L, int Rang, const std::vector<int>& Colonnes) override;
  std::vector<TVente*> VentesSelectionnees() const override;
};

// The list on show, nullptr when none.
TFicheListeVente* FicheListeVente();

void EnregistrerListeVente(TTableVues& Table);
