#pragma once
// The partner invoice of a sale made through a partner and prepaid to it:
// the reimbursement request addressed to the partner, its validation (its
// number from the shared series) and the day the partner paid. Docked in
// the partner tab of the sale's invoice pages, or shown modally from the
// sale editor's partner page.

#include "model/Partenaire.h"
#include "reports/QRFacturePartenaire.h"
#include "sales/factures/FichePiecePartenaire.h"

class QLabel;

// Shown when the payment is recorded before the invoice is validated.
inline constexpr const char* MessageValiderAvantSolde = "Vous devez valider la facture avant de la solder.";

class TFicheAffichageFacturePartenaire
    : public TFichePiecePartenaire<TRelationVentePartenaire, TQRFacturePRT> {
  Q_OBJECT
public:
  explicit TFicheAffichageFacturePartenaire(QWidget* AOwner = nullptr);
  ~TFicheAffichageFacturePartenaire() override;

  // Beside "Soldé le ": the day the partner paid.
  QLabel* LabelDateSolde = nullptr;
  QWidget* PanelPage = nullptr;
  TBtnGraphique* SBPagePrecedente = nullptr;
  TBtnGraphique* SBPageSuivante = nullptr;
  TBtnGraphique* BtnValider = nullptr;
  TBtnGraphique* BtnExportPDF = nullptr;
  TBtnGraphique* BtnImpFacture = nullptr;

  void SetRelationPartenaire(TRelationVentePartenaire* Relation) { SetPiece(Relation); }
  void ActualiserControles() override;

  void SBPageSuivanteMouseUp();
  void SBPagePrecedenteMouseUp();
  void BtnValiderMouseUp();
  void CBSoldeMouseUp() override;

protected:
  void AppliquerPiedDefaut(TParametreCFG& CFG, const std::vector<std::string>& Lignes) override;
};

// The screen shown modally on the relation, then freed.
void OuvrirFacturePartenaire(TRelationVentePartenaire* Relation);
// The screen made into the variable, its main panel docked on the tab; and
// undocked and freed (the variable then nullptr).
void AfficherFacturePartenaire(TFicheAffichageFacturePartenaire*& Fiche, QWidget* Onglet);
void LibererFacturePartenaire(TFicheAffichageFacturePartenaire*& Fiche);
