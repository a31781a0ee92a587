#pragma once
#include "accounting/QREtat.h"

class TTableDataBilan;

// The printed balance sheet, in landscape: on each page the house name and
// the title with the label of year n; two heading rows (the years over the
// amounts, then "Actif", "Brut", "Amortissement & provisions", "Net",
// "Passif"), then one band per row of the statement, assets on the left
// with gross, depreciation, net n and net n-1, liabilities on the right
// with n and n-1, in the same proportions as the screen; the page number
// and the maker's mark at the foot. The columns are 4u, u, u, u, u, 4u, u,
// u.
class TQRBilan : public TQREtat {
public:
  static constexpr int NombreColonnes = 8;

  TQRBilan();
  ~TQRBilan() override;

  // The statement printed (not owned); the title takes the label of its
  // year n, which is also the report's title.
  void SetDataBilan(const TTableDataBilan* Donnees);
  const TTableDataBilan* DataBilan() const { return FDonnees; }

  void ImprimerEnteteExercices();
  void ImprimerEnteteColonnes();

protected:
  void ImprimerEntete(int Rang) override;
  bool LireLigne(int Position, TLigneImprimee& Ligne) const override;

private:
  const TTableDataBilan* FDonnees = nullptr;
};
