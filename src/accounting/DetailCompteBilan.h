#pragma once
// The modal window "Détail du compte sélectionné" of the balance sheet:
// every debit and credit posting of the current fiscal year on one account
// and its sub-accounts, grouped by piece, with a sub-total and balance per
// record and the grand totals (debit, credit, balance) under the grid.
#include "accounting/AffDetailBilan.h"
#include "accounting/DetailCompte.h"

class TCompte;

class TFicheDetailCompteBilan : public TFicheDetailCompte {
  Q_OBJECT
public:
  // On the account's rows (none without an account).
  explicit TFicheDetailCompteBilan(QWidget* AOwner = nullptr, TCompte* Compte = nullptr);
  ~TFicheDetailCompteBilan() override;

private:
  // The rows shown, held should the file go first.
  std::shared_ptr<TTableDetailCompte> FTenue;

public:
  // The account's rows: the open file's kept ones (TableDetailCompte).
  TTableDetailCompte& Table;

protected:
  TTableDetailEtat& Lignes() override { return Table; }
  std::string TexteColonne(const TKOVAArticle& Article, int Colonne) const override;
  std::string TexteTotal(int Colonne) const override;
};

// Opens the window on the account, modally; True when a record was changed
// from it.
bool AfficherDetailCompteBilan(TCompte* Compte);
