/*
 * Drives the screen where a partner invoice is previewed, validated and marked as paid.
 * SetRelationPartenaire starts the work: it keeps the relation, hands it to the report and calls
 * Actualiser. The overrides of TFicheDocument supply the report, the base and the footer lines of
 * the current relation, and answer null or empty while there is none. Validation must come before
 * payment, because the payment date is refused until Numerotee is set. Both actions then refresh
 * the screen and call Signaler.
 */
#include "sales/AffichageFacturePartenaire.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "model/Partenaire.h"
#include "reports/QRApercu.h"
#include "reports/QRFacturePartenaire.h"
#include "shell/Ancrage.h"
#include "shell/FicheSaisie.h"
#include "shell/SaisieDate.h"

// ActualiserControles closes the construction because it uses BtnValider, CBSolde and
// LabelDateSolde, which must exist by then. Relation is still null at that point, so the button
// and the box start disabled.
TFicheAffichageFacturePartenaire::TFicheAffichageFacturePartenaire(QWidget* AOwner)
    : TFicheDocument(AOwner), QRFacturePRT(std::make_unique<TQRFacturePRT>()) {
  setWindowTitle(QStringLiteral("Demande de remboursement : "));
  resize(976, 720);
  GBSolde = Groupe(QStringLiteral("Date solde :"));
  auto* S = new QHBoxLayout(GBSolde);
  CBSolde = new QCheckBox(QString::fromUtf8("Soldé le "), GBSolde);
  CBSolde->setFont(PoliceSaisie());
  LabelDateSolde = new QLabel(GBSolde);
  LabelDateSolde->setFont(PoliceSaisie());
  S->addWidget(CBSolde);
  S->addWidget(LabelDateSolde, 1);
  // Qt emits clicked for a user's click but not for setChecked, so ActualiserControles can set the
  // box without coming back into CBSoldeMouseUp.
  connect(CBSolde, &QCheckBox::clicked, this, [this] { CBSoldeMouseUp(); });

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
  ActualiserControles();
}

TFicheAffichageFacturePartenaire::~TFicheAffichageFacturePartenaire() = default;

void TFicheAffichageFacturePartenaire::SetRelationPartenaire(TRelationVentePartenaire* ARelation) {
  Relation = ARelation;
  QRFacturePRT->SetFacture(Relation);
  Actualiser();
}

TQRFacture* TFicheAffichageFacturePartenaire::Rapport() { return Relation ? QRFacturePRT.get() : nullptr; }
// Null without a relation, so a caller that has tested the base may read Relation without a second
// test.
TKOVABase* TFicheAffichageFacturePartenaire::BaseDocument() const { return Relation ? Relation->Base() : nullptr; }

std::vector<std::string> TFicheAffichageFacturePartenaire::PiedDocument() const {
  return Relation ? Relation->LignesMemo() : std::vector<std::string>();
}

void TFicheAffichageFacturePartenaire::SetPiedDocument(const std::vector<std::string>& Lignes) {
  if (!Relation) return;
  Relation->SetLignesMemo(Lignes);
  // The report is given the relation again so that it takes the new footer lines into account.
  QRFacturePRT->SetFacture(Relation);
}

// The default lines go to the settings and also to the open base's table, so that the two agree
// without reopening the base.
void TFicheAffichageFacturePartenaire::AppliquerPiedDefaut(TParametreCFG& CFG, const std::vector<std::string>& Lignes) {
  CFG.PiedPartenaire() = Lignes;
  if (TKOVABase* B = BaseDocument()) B->TableRelationVentePartenaire->PiedDefaut = Lignes;
}

void TFicheAffichageFacturePartenaire::ActualiserControles() {
  TFicheDocument::ActualiserControles();
  const bool Regle = Relation && Relation->EstRegle();
  BtnValider->setEnabled(Relation && !Relation->Numerotee);
  CBSolde->setChecked(Regle);
  // Once the payment date is set the box is disabled, so this screen offers no way to clear it.
  CBSolde->setEnabled(Relation && !Regle);
  LabelDateSolde->setText(Regle ? VersQString(Relation->DateReglementTexte()) : QString());
}

void TFicheAffichageFacturePartenaire::SBPageSuivanteMouseUp() {
  QRPreview1->SetPageNumber(QRPreview1->PageNumber() + 1);
}

void TFicheAffichageFacturePartenaire::SBPagePrecedenteMouseUp() {
  QRPreview1->SetPageNumber(QRPreview1->PageNumber() - 1);
}

void TFicheAffichageFacturePartenaire::BtnValiderMouseUp() {
  TKOVABase* B = BaseDocument();
  if (!B || Relation->Numerotee) return;
  B->TableRelationVentePartenaire->NumeroterFacture(Relation);
  Actualiser();
  Signaler(true);
}

// The box has already flipped when this runs. An unnumbered invoice gets the message, a numbered
// and unpaid one the date question, and the closing ActualiserControles sets the box back from the
// relation.
void TFicheAffichageFacturePartenaire::CBSoldeMouseUp() {
  TKOVABase* B = BaseDocument();
  if (B && !Relation->Numerotee) {
    AfficherInformation(MessageValiderAvantSolde);
  } else if (B && !Relation->EstRegle()) {
    TJour Jour = Aujourdhui();
    if (SaisirDate("Date solde :", Jour, B->PremierJour(), B->DernierJour())) {
      B->TableRelationVentePartenaire->FixerDateReglement(Relation, Jour);
      Actualiser();
      Signaler(true);
    }
  }
  // A cancelled date leaves the box as it was.
  ActualiserControles();
}

void OuvrirFacturePartenaire(TRelationVentePartenaire* Relation) {
  TFicheAffichageFacturePartenaire Fiche;
  Fiche.SetRelationPartenaire(Relation);
  Fiche.exec();
}

void AfficherFacturePartenaire(TFicheAffichageFacturePartenaire*& Fiche, QWidget* Onglet) {
  AncrerPiece(Fiche, Onglet);
}
void LibererFacturePartenaire(TFicheAffichageFacturePartenaire*& Fiche) { LibererPiece(Fiche); }
