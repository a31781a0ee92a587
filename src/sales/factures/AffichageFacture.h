#pragma once
// The screen of one customer invoice (or pre-invoice) of a sale: its live
// preview, the print options of the configuration and of the sale, the
// footer, and the commands that validate it, turn a pre-invoice into an
// invoice, print it and export it as PDF. Validating numbers the invoice
// (sealing a definitive one) and asks the main window to offer to lock the
// sale; a validated invoice is never changed again, so its screen then
// offers print and PDF only.

#include <functional>
#include <memory>

#include "sales/factures/FicheDocument.h"

class QCheckBox;
class QLabel;
class TFacture;
class TQRFactureClient;
class TVente;

class TFrameAffichageFacture : public TFicheDocument {
  Q_OBJECT
public:
  explicit TFrameAffichageFacture(QWidget* AOwner = nullptr);
  ~TFrameAffichageFacture() override;

  QCheckBox* CBFactureEconomique = nullptr;
  QCheckBox* CBAvecTitreBloc = nullptr;
  QCheckBox* CBAvecTotaux = nullptr;
  QCheckBox* CBPartenaire = nullptr;
  QCheckBox* CBAvecParticipant = nullptr;
  QCheckBox* CBAvecSupplementParJour = nullptr;  // hidden and disabled
  QWidget* PanelZoom = nullptr;
  TBtnGraphique* BtnPrecedent = nullptr;
  TBtnGraphique* BtnSuivant = nullptr;
  TBtnGraphique* BtnValider = nullptr;
  TBtnGraphique* BtnTransformer = nullptr;
  TBtnGraphique* BtnImprimer = nullptr;
  TBtnGraphique* BtnExportPDF = nullptr;
  QLabel* PanelFacture = nullptr;  // the title strip

  TFacture* Facture = nullptr;
  TVente* Vente = nullptr;
  std::unique_ptr<TQRFactureClient> QRFactureClient;

  // After a pre-invoice became an invoice (the tab is relabelled).
  std::function<void()> SurChangementLibelle;

  // Nothing for the invoice shown; else the layout loaded with it, its sale
  // looked up, the controls and the preview refreshed.
  void SetFacture(TFacture* AFacture);
  void ActualiserControles() override;
  // The text of the title strip.
  QString TitreFacture() const;

  void CBFactureEconomiqueMouseUp();
  void CBAvecTitreBlocMouseUp();
  void CBAvecTotauxMouseUp();
  void CBAvecParticipantMouseUp();
  void CBPartenaireMouseUp();
  void BtnPrecedentMouseUp();
  void BtnSuivantMouseUp();
  void QRPreview1PageAvailable(int Page);
  void BtnValiderMouseUp();
  void BtnTransformerMouseUp();

protected:
  TQRFacture* Rapport() override;
  std::vector<std::string> PiedDocument() const override;
  void SetPiedDocument(const std::vector<std::string>& Lignes) override;
  void AppliquerPiedDefaut(TParametreCFG& CFG, const std::vector<std::string>& Lignes) override;
  TKOVABase* BaseDocument() const override;

private:
  // The page buttons from the page shown.
  void ActualiserPages();
  // After a validation: while the house's name and address are not typed
  // (and invoices are not printed on the house's own paper), the offer to
  // type them in the parameters, the letterhead printed again after.
  void ProposerIdentite();
};

// The single invoice of a sale shown by the sale editor (the first one).
void AfficherFrameFacture(TFrameAffichageFacture*& Frame, QWidget* Panneau);
void LibererFrameFacture(TFrameAffichageFacture*& Frame);
