#pragma once
// The reimbursement request of one gift-box voucher used on a sale,
// addressed to the partner that sold the gift box, with whether and when
// the partner reimbursed it. Docked in a voucher tab of the sale's invoice
// pages, or shown modally from the sale editor's partner page. A voucher is
// not validated: it has no validation and no page buttons.

#include <memory>

#include "sales/FicheDocument.h"

class QCheckBox;
class QDateEdit;
class TQRFactureCoffret;
class TRelationFactureCoffret;

class TFicheAffichageFactureCoffret : public TFicheDocument {
  Q_OBJECT
public:
  explicit TFicheAffichageFactureCoffret(QWidget* AOwner = nullptr);
  ~TFicheAffichageFactureCoffret() override;

  QGroupBox* GBSolde = nullptr;  // "Date solde :"
  QCheckBox* CBSolde = nullptr;
  QDateEdit* DTPSolde = nullptr;
  TBtnGraphique* BtnImprimer = nullptr;
  TBtnGraphique* BtnExportPDF = nullptr;

  TRelationFactureCoffret* Coffret = nullptr;
  std::unique_ptr<TQRFactureCoffret> QRFactureCoffret;

  // The voucher stored and loaded: the layout, the controls, the preview.
  void SetCoffret(TRelationFactureCoffret* ACoffret);
  void ActualiserControles() override;

  void CBSoldeMouseUp();
  // The day picked in DTPSolde.
  void DTPSoldeCloseUp();

protected:
  TQRFacture* Rapport() override;
  std::vector<std::string> PiedDocument() const override;
  void SetPiedDocument(const std::vector<std::string>& Lignes) override;
  void AppliquerPiedDefaut(TParametreCFG& CFG, const std::vector<std::string>& Lignes) override;
  TKOVABase* BaseDocument() const override;
};

// The screen shown modally on the voucher, then freed.
void OuvrirFactureCoffret(TRelationFactureCoffret* Coffret);
// The screen made into the variable, its main panel docked on the tab; and
// undocked and freed (the variable then nullptr).
void AfficherFactureCoffret(TFicheAffichageFactureCoffret*& Fiche, QWidget* Onglet);
void LibererFactureCoffret(TFicheAffichageFactureCoffret*& Fiche);
