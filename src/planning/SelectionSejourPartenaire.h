#pragma once
#include <memory>

#include <QWidget>

#include "shell/PagesVente.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TFacture;
class TKOVAListe;
class TKOVASpeedButton;
class TRelationFactureCoffret;
class TRelationVentePartenaire;
class TTableAffRelationFactureCoffret;
class TTableAffSelectionCoffret;
class TTableSelectionProduit;
class TVente;

// The partners page of the sale editor (with the gift-box or the partners
// module). Its upper half records the gift-box vouchers with which the
// guest pays the current invoice, their reference and their reimbursement
// by the partner; its lower half attaches the product of a selling partner
// (agency, platform) with the partner's reference, the prepayment to the
// partner and the statements of the partner's payment. A sale uses either
// gift boxes or a partner product, never both.
class TFicheSelectionSejourPartenaire : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSelectionSejourPartenaire(QWidget* AOwner = nullptr);
  ~TFicheSelectionSejourPartenaire() override;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelCoffret = nullptr;
  QWidget* PanelSep = nullptr;
  QWidget* PanelPartenaire = nullptr;
  QWidget* PanelListeCoffret = nullptr;
  QWidget* PanelCoffretFacture = nullptr;
  QWidget* PanelCmdCoffretFacture = nullptr;
  QWidget* PanelListePartenaire = nullptr;
  TKOVAListe* ListeCoffret = nullptr;
  TKOVAListe* ListeCoffretFacture = nullptr;
  TKOVAListe* ListeProduitPRT = nullptr;
  TKOVASpeedButton* BtnAjouterCFR = nullptr;
  TKOVASpeedButton* BtnEnleverCFR = nullptr;
  TKOVASpeedButton* BtnImprimerCoffret = nullptr;
  TKOVASpeedButton* SBModifierCoffret = nullptr;
  TKOVASpeedButton* BtnAjouterPRT = nullptr;
  TKOVASpeedButton* BtnEnleverPRT = nullptr;
  QLabel* PanelProduit = nullptr;
  QLineEdit* EditReference = nullptr;
  TKOVASpeedButton* BtnModifierReference = nullptr;
  QCheckBox* CheckPrepaiement = nullptr;
  QComboBox* CBReleveBQ = nullptr;
  QComboBox* CBReleveTVA = nullptr;
  TKOVASpeedButton* BtnGererReleveBQ = nullptr;
  TKOVASpeedButton* BtnGererReleveTVA = nullptr;
  TKOVASpeedButton* BtnImpressionPRT = nullptr;

  TVente* Vente = nullptr;
  // The invoice whose vouchers show: the sale's current one.
  TFacture* Facture = nullptr;
  bool Verrouillee = false;
  TEvenementsPageVente Evenements;

  // Another sale: its lock state, its current invoice and both halves.
  void SetVente(TVente* AVente);
  void Actualiser();
  void ActualiserCoffret();
  void ActualiserPartenaire();
  // The gift boxes selected in the picker recorded on the sale.
  void AjouterCoffrets();

  void BtnAjouterCFRMouseUp();
  void BtnEnleverCFRMouseUp();
  void ListeCoffretSurSelection();
  void ListeCoffretSurDoubleClick();
  void ListeCoffretFactureSurSelection();
  void SBModifierCoffretMouseUp();
  void BtnImprimerCoffretMouseUp();
  void ListeProduitPRTSurSelection();
  void ListeProduitPRTSurDoubleClick();
  void BtnAjouterPRTMouseUp();
  void BtnEnleverPRTMouseUp();
  void CheckPrepaiementMouseUp();
  void EditReferenceChange();
  void BtnModifierReferenceMouseUp();
  void BtnImpressionPRTMouseUp();
  void BtnGererReleveBQMouseUp();
  void BtnGererReleveTVAMouseUp();
  void PanelPrincipalResize();
  void PanelCoffretResize();
  void PanelListeCoffretResize();
  void PanelCoffretFactureResize();
  void PanelCmdCoffretFactureResize();
  void PanelListePartenaireResize();
  void PanelPartenaireResize();

  // The in-place actions of the vouchers' columns (double-click).
  void ModifierReferenceEnPlace(const QRect& Rect, int Ligne);
  void BasculerRembourse(int Ligne);
  void ModifierDateRemboursement(int Ligne);

  TTableAffSelectionCoffret* TableCoffret() const { return FTableCoffret.get(); }
  TTableAffRelationFactureCoffret* TableRelation() const { return FTableRelation.get(); }
  TTableSelectionProduit* TableProduit() const { return FTableProduit.get(); }

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  std::unique_ptr<TTableAffSelectionCoffret> FTableCoffret;
  std::unique_ptr<TTableAffRelationFactureCoffret> FTableRelation;
  std::unique_ptr<TTableSelectionProduit> FTableProduit;

  void CreerColonnes();
  TRelationVentePartenaire* Relation() const;
  TRelationFactureCoffret* CoffretLigne(int Ligne) const;
  TRelationFactureCoffret* CoffretSelectionne() const;
  void ChangerReference(TRelationFactureCoffret* Coffret, const std::string& Texte);
  void RemplirReleves(const TRelationVentePartenaire* R);
  void ViderReleves(bool Actifs);
  void Modifie();
};

void AfficherSelectionSejourPartenaire(QWidget* Panneau);
void LibererSelectionSejourPartenaire();
// The page on show, nullptr when none.
TFicheSelectionSejourPartenaire* FicheSelectionSejourPartenaire();
