#pragma once
#include <array>

#include "reports/QRRapport.h"

class TTableData;

// The printed general ledger, built in code from the ledger's table: on
// each page the house name and the title with the fiscal year's label;
// then one detail band per row of the table, whose pieces each row kind
// turns on or off (the account's header, the column titles, a posting, the
// account's total, a blank line); the page number and the maker's mark at
// the foot.
class TQRLivre : public TQRRapport {
public:
  static constexpr int NombreColonnes = 8;

  TQRLivre();
  ~TQRLivre() override;

  TQRLabel* LabelMaison = nullptr;
  TQRLabel* LabelTitre = nullptr;
  TQRLabel* LabelEnteteCompte = nullptr;
  std::array<TQRLabel*, NombreColonnes> LabelsColonnes{};
  std::array<TQRShape*, NombreColonnes + 1> TraitsVerticaux{};
  TQRShape* TraitHaut = nullptr;
  TQRShape* TraitBas = nullptr;
  TQRExpr* NumeroPage = nullptr;

  // The table printed (not owned); the title takes the current fiscal
  // year's label, which is also the report's title.
  void SetDonnees(const TTableData* Donnees);
  const TTableData* Donnees() const { return FDonnees; }

  // The columns cut the band's width in twentieths: 2, 1, 9, 1, 1, 2, 2, 2.
  int LargeurColonne(int Colonne) const;
  int PositionColonne(int Colonne) const;
  // The rules and labels placed at the column edges.
  void PlacerTraits();
  // The band's pieces set for the row at that position.
  void PreparerLigne(int Position);

protected:
  void AvantImpression() override;

private:
  const TTableData* FDonnees = nullptr;
  int FLigne = 0;
};
