#pragma once
// The reimbursement request of one gift-box voucher used on a sale,
// addressed to the partner that sold the gift box, with whether and when
// the partner reimbursed it. Docked in a voucher tab of the sale's invoice
// pages, or shown modally from the sale editor's partner page. A voucher is
// not validated: it has no validation and no page buttons.

#include "model/CoffretCadeau.h"
#include "reports/QRFactureCoffret.h"
#include "sales/factures/FichePiecePartenaire.h"

class QDateEdit;

class TFicheAffichageFactureCoffret : public TFichePiecePartenaire<TRelationFactureCoffret, TQRFactureCoffret> {
  Q_OBJECT
public:
  explicit TFicheAffichageFactureCoffret(QWidget* AOwner = nullptr);
  ~TFicheAffichageFactureCoffret() override;

  // Under "Soldé le ": the day of the reimbursement.
  QDateEdit* DTPSolde = nullptr;
  TBtnGraphique* BtnImprimer = nullptr;
  TBtnGraphique* BtnExportPDF = nullptr;

  void SetCoffret(TRelationFactureCoffret* Coffret) { SetPiece(Coffret); }
  void ActualiserControles() override;

  void CBSoldeMouseUp() override;
  // The day picked in DTPSolde.
  void DTPSoldeCloseUp();

protected:
  void AppliquerPiedDefaut(TParametreCFG& CFG, const std::vector<std::string>& Lignes) override;
};

// The screen shown modally on the voucher, then freed.
void OuvrirFactureCoffret(TRelationFactureCoffret* Coffret);
// The screen made into the variable, its main panel docked on the tab; and
// undocked and freed (the variable then nullptr).
void AfficherFactureCoffret(TFicheAffichageFactureCoffret*& Fiche, QWidget* Onglet);
void LibererFactureCoffret(TFicheAffichageFactureCoffret*& Fiche);
