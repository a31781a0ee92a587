#pragma once
// The gift-box invoice: the invoice frame with the partner's block and a
// grid of five columns asking the partner that sold the gift box to
// reimburse one voucher.

#include <array>
#include <memory>

#include "reports/LignesPartenaire.h"
#include "reports/QRCadresFacture.h"
#include "reports/QRFacture.h"

class TRelationFactureCoffret;

class TQRFactureCoffret : public TQRFacture {
public:
  TQRFactureCoffret();
  ~TQRFactureCoffret() override;

  const TRelationFactureCoffret* Bon = nullptr;
  std::unique_ptr<TQRPartenaire> Partenaire;
  int32_t LargeurColonne;  // the detail band's width div 12
  TQRShape* LigneHaut;
  std::array<TQRShape*, NbColonnesCoffret> Separateurs{};
  TQRShape* BordDroit;
  TQRShape* LigneBas;
  std::array<TQRLabel*, NbColonnesCoffret> Labels{};
  std::unique_ptr<TTableLigneFactureCoffret> Lignes;
  // The exemption mention, without VAT statements (BoiteMentionTVA).
  std::unique_ptr<TQRAffichageTVA> MentionTVA;

  // The voucher printed: title, title block, partner block, lines.
  void SetFacture(const TRelationFactureCoffret* Bon);
  void Preparer() override;
  void LigneSuivante(bool& MoreData) override;
  // The pieces of the detail band set for that line.
  void Placer(const TLigneFactureCoffret& L);
};
