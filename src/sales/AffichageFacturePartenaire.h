#pragma once
// The partner invoice of a sale made through a partner and prepaid to it:
// the reimbursement request addressed to the partner, its validation (its
// number from the shared series) and the day the partner paid. Docked in
// the partner tab of the sale's invoice pages, or shown modally from the
// sale editor's partner page.

#include <memory>

#include "sales/FicheDocument.h"

class QCheckBox;
class QLabel;
class TQRFacturePRT;
class TRelationVentePartenaire;

// Shown when the payment is recorded before the invoice is validated.
inline constexpr const char* MessageValiderAvantSolde = "Vous devez valider la facture avant de la solder.";

class TFicheAffichageFacturePartenaire : public TFicheDocument {
  Q_OBJECT
public:
  explicit TFicheAffichageFacturePartenaire(QWidget* AOwner = nullptr);
  ~TFicheAffichageFacturePartenaire() override;

  QGroupBox* GBSolde = nullptr;  // "Date solde :"
  QCheckBox* CBSolde = nullptr;
  QLabel* LabelDateSolde = nullptr;
  QWidget* PanelPage = nullptr;
  TBtnGraphique* SBPagePrecedente = nullptr;
  TBtnGraphique* SBPageSuivante = nullptr;
  TBtnGraphique* BtnValider = nullptr;
  TBtnGraphique* BtnExportPDF = nullptr;
  TBtnGraphique* BtnImpFacture = nullptr;

  TRelationVentePartenaire* Relation = nullptr;
  std::unique_ptr<TQRFacturePRT> QRFacturePRT;

  // The relation stored and loaded: the layout, the controls, the preview.
  void SetRelationPartenaire(TRelationVentePartenaire* ARelation);
  void ActualiserControles() override;

  void SBPageSuivanteMouseUp();
  void SBPagePrecedenteMouseUp();
  void BtnValiderMouseUp();
  void CBSoldeMouseUp();

protected:
  TQRFacture* Rapport() override;
  std::vector<std::string> PiedDocument() const override;
  void SetPiedDocument(const std::vector<std::string>& Lignes) override;
  void AppliquerPiedDefaut(TParametreCFG& CFG, const std::vector<std::string>& Lignes) override;
  TKOVABase* BaseDocument() const override;
};

// The screen shown modally on the relation, then freed.
void OuvrirFacturePartenaire(TRelationVentePartenaire* Relation);
// The screen made into the variable, its main panel docked on the tab; and
// undocked and freed (the variable then nullptr).
void AfficherFacturePartenaire(TFicheAffichageFacturePartenaire*& Fiche, QWidget* Onglet);
void LibererFacturePartenaire(TFicheAffichageFacturePartenaire*& Fiche);
