#pragma once
// The modal window "Détail du compte sélectionné" of the income statement:
// every posting of the current fiscal year on one account and its
// sub-accounts, grouped by piece, with the amounts including and excluding
// VAT, a sub-total per record and the grand totals under the grid.
#include "accounting/AffDetailResultat.h"
#include "accounting/DetailCompte.h"

class TCompte;

class TFicheDetailCompteResultat : public TFicheDetailCompte {
  Q_OBJECT
public:
  explicit TFicheDetailCompteResultat(QWidget* AOwner = nullptr);
  ~TFicheDetailCompteResultat() override;

  TTableEcritureResultat Table;

protected:
  TTableArticle& Lignes() override { return Table; }
  bool LireLigne(const TKOVAArticle* Article, TLigneDetail& Ligne) const override;
  std::string TexteEntete(const TKOVAArticle& Article) const override;
  std::string TexteColonne(const TKOVAArticle& Article, int Colonne) const override;
  std::string TexteTotal(int Colonne) const override;
  std::pair<bool, bool> Commandes() const override;
  void RemplirLignes() override { Table.Remplir(); }
};

// Opens the window on the account, modally; True when a record was changed
// from it.
bool AfficherDetailCompteResultat(TCompte* Compte);
