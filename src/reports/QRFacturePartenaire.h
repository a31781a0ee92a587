#pragma once
// The partner invoice: the invoice frame with the partner's block and a
// grid of nine columns, one line per partner-rated item of the partner
// sale's current invoice, and the total of the house's net share.

#include <array>
#include <memory>

#include "reports/LignesPartenaire.h"
#include "reports/QRCadresFacture.h"
#include "reports/QRFacture.h"

class TRelationVentePartenaire;
class TFacture;

class TQRFacturePRT : public TQRFacture {
public:
  TQRFacturePRT();
  ~TQRFacturePRT() override;

  const TRelationVentePartenaire* Relation = nullptr;
  const TFacture* Facture = nullptr;
  std::unique_ptr<TQRPartenaire> Partenaire;
  int32_t LargeurColonne;  // the detail band's width div 12
  TQRShape* LigneHaut;
  std::array<TQRShape*, NbColonnesPRT> Separateurs{};
  TQRShape* BordDroit;
  TQRShape* LigneBas;
  std::array<TQRLabel*, NbColonnesPRT> Labels{};
  std::unique_ptr<TTableLigneFacturePRT> Lignes;
  // The VAT box beside the legal mentions (BoiteTVAApresMentions): the
  // rates of the rate rows, as on the guest's invoice; the exemption
  // mention without VAT statements.
  std::unique_ptr<TQRAffichageTVA> BoiteTVA;

  // The partner sale printed: title, title block, partner block, lines.
  void SetFacture(const TRelationVentePartenaire* Relation);
  void Preparer() override;
  void LigneSuivante(bool& MoreData) override;
  // The pieces of the detail band set for that line.
  void Placer(const TLigneFacturePRT& L);
};
