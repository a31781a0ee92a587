#pragma once
#include <array>

#include "accounting/QREtat.h"

class TTableDataResultat;

// The printed income statement, in landscape: on each page the house name
// and the title with the label of year n; a heading row (charges and
// products with the labels of years n and n-1), then one band per row of
// the statement, charges on the left and products on the right, with the
// same proportions as the screen; the page number and the maker's mark at
// the foot.
class TQRResultat : public TQREtat {
public:
  static constexpr int NombreColonnes = 6;

  TQRResultat();
  ~TQRResultat() override;

  std::array<TQRLabel*, NombreColonnes> Libelles{};
  std::array<TQRShape*, NombreColonnes + 1> TraitsVerticaux{};
  TQRShape* TraitHaut = nullptr;
  TQRShape* TraitBas = nullptr;
  TQRShape* SoulignementCharge = nullptr;
  TQRShape* SoulignementProduit = nullptr;

  // The statement printed (not owned); the title takes the label of its
  // year n, which is also the report's title.
  void SetDataResultat(const TTableDataResultat* Donnees);
  const TTableDataResultat* DataResultat() const { return FDonnees; }

  // u := detail band width div 14; the columns are 5u, u, u, 5u, u, u.
  int LargeurColonne(int Colonne) const override;
  // The need-data event: the heading row, then each row of the statement.
  void DonneesSuivantes(bool& Suite);
  void ImprimerEntete();
  void PlacerLibelles();
  void ImprimerLigne(int Position);

protected:
  void AvantImpression() override;

private:
  const TTableDataResultat* FDonnees = nullptr;
  int FCompteur = 0;
};
