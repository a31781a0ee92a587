#pragma once
#include "accounting/QREtat.h"

class TTableDataResultat;

// The printed income statement, in landscape: on each page the house name
// and the title with the label of year n; a heading row (charges and
// products with the labels of years n and n-1), then one band per row of
// the statement, charges on the left and products on the right, with the
// same proportions as the screen; the page number and the maker's mark at
// the foot. The columns are 5u, u, u, 5u, u, u.
class TQRResultat : public TQREtat {
public:
  static constexpr int NombreColonnes = 6;

  TQRResultat();
  ~TQRResultat() override;

  // The statement printed (not owned); the title takes the label of its
  // year n, which is also the report's title.
  void SetDataResultat(const TTableDataResultat* Donnees);
  const TTableDataResultat* DataResultat() const { return FDonnees; }

protected:
  void ImprimerEntete(int Rang) override;
  bool LireLigne(int Position, TLigneImprimee& Ligne) const override;

private:
  const TTableDataResultat* FDonnees = nullptr;
};
