/*
 * Previews one credit note and lets the user print, export, validate or delete it. SetAvoir and
 * each showing of the form lead to FormShow, which gives the credit note to the layout and
 * refreshes. Avoir may be null, before the first SetAvoir or after a deletion, and the overrides
 * then answer null or empty. Validation and deletion go through the credit-note table of the base,
 * reached by way of the sale.
 */
#include "sales/factures/AffichageFactureAvoir.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Messages.h"
#include "model/FactureAvoir.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "model/Vente.h"
#include "reports/QRFactureClient.h"
#include "shell/Ancrage.h"
#include "shell/Evenements.h"
#include "shell/FicheSaisie.h"

TFicheAffichageFactureAvoir::TFicheAffichageFactureAvoir(QWidget* AOwner)
    : TFicheDocument(AOwner), QRFactureAvoir(std::make_unique<TQRFactureAvoir>()) {
  setWindowTitle(QStringLiteral("Facture d'avoir"));
  GBSolde = Groupe(QStringLiteral("Date solde :"));
  auto* S = new QHBoxLayout(GBSolde);
  LabelDateSolde = new QLabel(GBSolde);
  LabelDateSolde->setFont(PoliceSaisie());
  S->addWidget(LabelDateSolde);

  BtnImprimer = Bouton(GBDocument, QStringLiteral("Imprimer"));
  BtnExportPDF = Bouton(GBDocument, QStringLiteral("Exporter au format PDF"));
  BtnValider = Bouton(GBDocument, QStringLiteral("Valider la facture"));
  BtnSupprimer = Bouton(GBDocument, QStringLiteral("Supprimer"));
  for (TBtnGraphique* B : {BtnImprimer, BtnExportPDF, BtnValider, BtnSupprimer}) ColonneDocument->addWidget(B);
  BtnImprimer->OnClick = [this](QObject*) { BtnImprimerMouseUp(); };
  BtnExportPDF->OnClick = [this](QObject*) { BtnExportPDFMouseUp(); };
  BtnValider->OnClick = [this](QObject*) { BtnValiderMouseUp(); };
  BtnSupprimer->OnClick = [this](QObject*) { BtnSupprimerMouseUp(); };
  TerminerColonne();
  ActualiserControles();
}

// Defined here because the header only forward-declares TQRFactureAvoir, and unique_ptr needs the
// complete type to delete it.
TFicheAffichageFactureAvoir::~TFicheAffichageFactureAvoir() = default;

// There is no test for the same pointer, so passing the current credit note again reloads it.
void TFicheAffichageFactureAvoir::SetAvoir(TFactureAvoir* AAvoir) {
  Avoir = AAvoir;
  FormShow();
}

void TFicheAffichageFactureAvoir::FormShow() {
  QRFactureAvoir->SetAvoir(Avoir);
  Actualiser();
}

// The credit note is loaded again at each showing, so changes made while the form was hidden
// appear.
void TFicheAffichageFactureAvoir::showEvent(QShowEvent* E) {
  TFicheDocument::showEvent(E);
  FormShow();
}

TQRFacture* TFicheAffichageFactureAvoir::Rapport() { return Avoir ? QRFactureAvoir.get() : nullptr; }

// Null without a credit note or without its sale, so a handler that has a base also has a credit
// note.
TKOVABase* TFicheAffichageFactureAvoir::BaseDocument() const {
  const TVente* V = Avoir ? Avoir->Vente() : nullptr;
  return V ? V->BaseVente() : nullptr;
}

std::vector<std::string> TFicheAffichageFactureAvoir::PiedDocument() const {
  return Avoir ? Avoir->Lignes() : std::vector<std::string>();
}

void TFicheAffichageFactureAvoir::SetPiedDocument(const std::vector<std::string>& Lignes) {
  if (Avoir) Avoir->SetLignes(Lignes);
}

void TFicheAffichageFactureAvoir::AppliquerPiedDefaut(TParametreCFG& CFG, const std::vector<std::string>& Lignes) {
  CFG.PiedAvoir() = Lignes;
  if (TKOVABase* B = BaseDocument()) B->TableFactureAvoir->PiedDefaut() = Lignes;
}

void TFicheAffichageFactureAvoir::ActualiserControles() {
  TFicheDocument::ActualiserControles();
  const bool Validee = Avoir && Avoir->Validee;
  BtnImprimer->setEnabled(Validee);
  BtnExportPDF->setEnabled(Validee);
  // A credit note waits for its sale: while one of the invoices is still to be validated this
  // button stays grey, though deletion remains possible.
  BtnValider->setEnabled(Avoir && !Validee && !Avoir->AvecFactureNonValidee());
  BtnSupprimer->setEnabled(Avoir && !Validee);
  LabelDateSolde->setText(Avoir && Avoir->EstImputee() ? VersQString(Avoir->DateImputationTexte())
                                                       : QString::fromUtf8(TexteNonSoldee));
}

void TFicheAffichageFactureAvoir::BtnValiderMouseUp() {
  TKOVABase* B = BaseDocument();
  // Repeats the conditions of the button, so a call from elsewhere obeys them too.
  if (!B || Avoir->Validee || Avoir->AvecFactureNonValidee()) return;
  const bool Ok = B->TableFactureAvoir->Valider(Avoir);
  Actualiser();
  if (Ok) Signaler(true);
}

void TFicheAffichageFactureAvoir::BtnSupprimerMouseUp() {
  TKOVABase* B = BaseDocument();
  if (!B || Avoir->Validee) return;
  if (!DemanderConfirmation(QuestionSupprimerAvoir)) return;
  // The screen shows nothing from now on: the sale editor frees it when it
  // shows its pages again.
  TFactureAvoir* A = Avoir;
  // The form and the layout both let go of the credit note before the table deletes it, so no
  // repaint in between can read a freed object; A keeps the pointer for the call.
  Avoir = nullptr;
  QRFactureAvoir->SetAvoir(nullptr);
  // On refusal the credit note still exists: it is put back and FormShow returns it to the layout.
  // Nothing is marked or posted.
  if (!B->TableFactureAvoir->SupprimerAvoir(A)) {
    Avoir = A;
    FormShow();
    return;
  }
  MarquerModifiee(true);
  PosterMessage(DestinataireDocuments(WM_APP_AvoirSupprime), WM_APP_AvoirSupprime, 0, 0);
}

void AfficherFactureAvoir(TFicheAffichageFactureAvoir*& Fiche, QWidget* Onglet) { AncrerPiece(Fiche, Onglet); }
void LibererFactureAvoir(TFicheAffichageFactureAvoir*& Fiche) { LibererPiece(Fiche); }
