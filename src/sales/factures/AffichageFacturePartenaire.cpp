/*
 * Shows a partner's reimbursement request and lets the user number it, then record the day it was
 * paid. The base class keeps the record and its printed layout; here the controls follow two facts
 * read from the record, whether it has its number and whether it is paid. Numbering has to come
 * first, since a payment day is refused before it. A change goes through the partner table of the
 * record's base, then Actualiser redraws the screen and Signaler tells the host.
 */
#include "sales/factures/AffichageFacturePartenaire.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "reports/QRApercu.h"
#include "shell/Ancrage.h"
#include "shell/FicheSaisie.h"
#include "shell/SaisieDate.h"

TFicheAffichageFacturePartenaire::TFicheAffichageFacturePartenaire(QWidget* AOwner)
    : TFichePiecePartenaire(AOwner, true) {
  LabelDateSolde = new QLabel(GBSolde);
  LabelDateSolde->setFont(PoliceSaisie());
  LigneSolde->addWidget(LabelDateSolde, 1);

  PanelPage = BoutonsPagesApercu(SBPagePrecedente, SBPageSuivante);
  SBPagePrecedente->OnClick = [this](QObject*) { SBPagePrecedenteMouseUp(); };
  SBPageSuivante->OnClick = [this](QObject*) { SBPageSuivanteMouseUp(); };

  BtnValider = Bouton(GBDocument, QStringLiteral("Valider la facture"));
  BtnExportPDF = Bouton(GBDocument, QStringLiteral("Exporter au format PDF"));
  BtnImpFacture = Bouton(GBDocument, QStringLiteral("Imprimer"));
  for (TBtnGraphique* B : {BtnValider, BtnExportPDF, BtnImpFacture}) ColonneDocument->addWidget(B);
  BtnValider->OnClick = [this](QObject*) { BtnValiderMouseUp(); };
  BtnExportPDF->OnClick = [this](QObject*) { BtnExportPDFMouseUp(); };
  BtnImpFacture->OnClick = [this](QObject*) { BtnImprimerMouseUp(); };
  TerminerColonne();
  AjouterPanelFermer();
  // Called last because this class's version runs here and uses the controls made above. No record
  // is set yet, so the button and the box start disabled.
  ActualiserControles();
}

TFicheAffichageFacturePartenaire::~TFicheAffichageFacturePartenaire() = default;

void TFicheAffichageFacturePartenaire::AppliquerPiedDefaut(TParametreCFG& CFG, const std::vector<std::string>& Lignes) {
  CFG.PiedPartenaire() = Lignes;
  // The open base keeps its own copy of the default footer, so it is updated along with the
  // configuration.
  if (TKOVABase* B = BaseDocument()) B->TableRelationVentePartenaire->PiedDefaut = Lignes;
}

void TFicheAffichageFacturePartenaire::ActualiserControles() {
  TFicheDocument::ActualiserControles();
  const bool Regle = Piece && Piece->EstRegle();
  BtnValider->setEnabled(Piece && !Piece->Numerotee);
  CBSolde->setChecked(Regle);
  CBSolde->setEnabled(Piece && !Regle);
  LabelDateSolde->setText(Regle ? VersQString(Piece->DateReglementTexte()) : QString());
}

void TFicheAffichageFacturePartenaire::SBPageSuivanteMouseUp() {
  QRPreview1->SetPageNumber(QRPreview1->PageNumber() + 1);
}

void TFicheAffichageFacturePartenaire::SBPagePrecedenteMouseUp() {
  QRPreview1->SetPageNumber(QRPreview1->PageNumber() - 1);
}

void TFicheAffichageFacturePartenaire::BtnValiderMouseUp() {
  TKOVABase* B = BaseDocument();
  // BaseDocument answers nullptr without a record, so testing B first also protects the reads of
  // Piece.
  if (!B || Piece->Numerotee) return;
  B->TableRelationVentePartenaire->NumeroterFacture(Piece);
  Actualiser();
  Signaler(true);
}

// Qt has already toggled the box when this runs. The last call sets it back from the record, so a
// refusal, a cancelled date or a click without effect leaves no false tick.
void TFicheAffichageFacturePartenaire::CBSoldeMouseUp() {
  TKOVABase* B = BaseDocument();
  if (B && !Piece->Numerotee) {
    AfficherInformation(MessageValiderAvantSolde);
  } else if (B && !Piece->EstRegle()) {
    TJour Jour = Aujourdhui();
    if (SaisirDate("Date solde :", Jour, B->PremierJour(), B->DernierJour())) {
      B->TableRelationVentePartenaire->FixerDateReglement(Piece, Jour);
      Actualiser();
      Signaler(true);
    }
  }
  // A cancelled date leaves the box as it was.
  ActualiserControles();
}

void OuvrirFacturePartenaire(TRelationVentePartenaire* Relation) {
  OuvrirPiecePartenaire<TFicheAffichageFacturePartenaire>(Relation);
}

void AfficherFacturePartenaire(TFicheAffichageFacturePartenaire*& Fiche, QWidget* Onglet) {
  AncrerPiece(Fiche, Onglet);
}
void LibererFacturePartenaire(TFicheAffichageFacturePartenaire*& Fiche) { LibererPiece(Fiche); }
