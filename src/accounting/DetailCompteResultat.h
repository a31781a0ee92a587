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
  // On the account's rows (none without an account).
  explicit TFicheDetailCompteResultat(QWidget* AOwner = nullptr, TCompte* Compte = nullptr);
  ~TFicheDetailCompteResultat() override;

private:
  // The rows shown, held should the file go first.
  std::shared_ptr<TTableEcritureResultat> FTenue;

public:
  // The account's rows: the open file's kept ones (TableDetailCompte).
  TTableEcritureResultat& Table;

protected:
  TTableDetailEtat& Lignes() override { return Table; }
  std::string TexteColonne(const TKOVAArticle& Article, int Colonne) const override;
  std::string TexteTotal(int Colonne) const override;
};

// Opens the window on the account, modally; True when a record was changed
// from it.
bool AfficherDetailCompteResultat(TCompte* Compte);
