#pragma once
// One credit note of a sale as a credit-note invoice: its preview, its
// validation (number and seal, once every invoice of its sale is a
// validated invoice) and its deletion while it is not validated, which
// tells the sale editor to show its pages again. Docked in a credit-note
// tab of the sale's invoice pages.

#include <memory>

#include "sales/factures/FicheDocument.h"

class QLabel;
class TFactureAvoir;
class TQRFactureAvoir;

// The question before deleting a credit note; the state of one not attached.
inline constexpr const char* QuestionSupprimerAvoir = "Souhaitez vous supprimer la sélection ?";
inline constexpr const char* TexteNonSoldee = "Non soldée";

class TFicheAffichageFactureAvoir : public TFicheDocument {
  Q_OBJECT
public:
  explicit TFicheAffichageFactureAvoir(QWidget* AOwner = nullptr);
  ~TFicheAffichageFactureAvoir() override;

  QGroupBox* GBSolde = nullptr;  // "Date solde :"
  QLabel* LabelDateSolde = nullptr;
  TBtnGraphique* BtnImprimer = nullptr;
  TBtnGraphique* BtnExportPDF = nullptr;
  TBtnGraphique* BtnValider = nullptr;
  TBtnGraphique* BtnSupprimer = nullptr;

  TFactureAvoir* Avoir = nullptr;
  std::unique_ptr<TQRFactureAvoir> QRFactureAvoir;

  // The credit note stored and loaded: the layout, the controls, the
  // preview at the shared zoom.
  void SetAvoir(TFactureAvoir* AAvoir);
  void ActualiserControles() override;

  void FormShow();
  void BtnValiderMouseUp();
  void BtnSupprimerMouseUp();

protected:
  void showEvent(QShowEvent* E) override;
  TQRFacture* Rapport() override;
  std::vector<std::string> PiedDocument() const override;
  void SetPiedDocument(const std::vector<std::string>& Lignes) override;
  void AppliquerPiedDefaut(TParametreCFG& CFG, const std::vector<std::string>& Lignes) override;
  TKOVABase* BaseDocument() const override;
};

// The screen made into the variable, its main panel docked on the tab; and
// undocked and freed (the variable then nullptr).
void AfficherFactureAvoir(TFicheAffichageFactureAvoir*& Fiche, QWidget* Onglet);
void LibererFactureAvoir(TFicheAffichageFactureAvoir*& Fiche);
