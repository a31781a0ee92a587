/*
 * Shows one invoice or pre-invoice and carries out the commands on it. SetFacture hands the
 * invoice to the frame and to its layout, then Actualiser refreshes the screen; the protected
 * overrides are how the base form reaches the invoice, and they answer null or empty while there
 * is none. Handlers write to the configuration, the invoice or the sale first and refresh
 * afterwards, so ticks, title and buttons are read back from the stored state. Changes to the
 * sale's documents are then reported through MarquerModifiee or Signaler.
 */
#include "sales/factures/AffichageFacture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteQt.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "model/Vente.h"
#include "reports/QRApercu.h"
#include "reports/QRFactureClient.h"
#include "shell/Ancrage.h"
#include "shell/Evenements.h"
#include "shell/FicheParametres.h"
#include "shell/FicheSaisie.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "reports/QREntete.h"
#include "model/EnteteCourrier.h"

namespace {

// A configuration option switched to the box's state when they differ.
void OptionConfiguration(const QCheckBox* Case, uint8_t TParametreCFG::*Champ, void (TParametreCFG::*Fixer)(uint8_t)) {
  // Both sides are compared as booleans, so the setter runs only for a real change: box ticked and
  // field 0 calls it with 1, box ticked and field 1 calls nothing. Without a configuration the
  // click has no effect.
  TParametreCFG* C = ConfigurationDocuments();
  if (C && Case->isChecked() != ((C->*Champ) != 0)) (C->*Fixer)(Case->isChecked() ? 1 : 0);
}

}  // namespace

TFrameAffichageFacture::TFrameAffichageFacture(QWidget* AOwner)
    : TFicheDocument(AOwner), QRFactureClient(std::make_unique<TQRFactureClient>()) {
  CBFactureEconomique = Case(QString::fromUtf8("impression économique"));
  CBAvecTitreBloc = Case(QString::fromUtf8("avec titres blocs"));
  CBAvecTotaux = Case(QString::fromUtf8("avec totaux partiels"));
  CBPartenaire = Case(QString::fromUtf8("avec montant du partenaire"));
  CBAvecParticipant = Case(QString::fromUtf8("avec les participants"));
  CBAvecSupplementParJour = Case(QString::fromUtf8("avec les suppléments/jour"));
  CBAvecSupplementParJour->setEnabled(false);
  CBAvecSupplementParJour->hide();
  // The boxes use clicked, which setChecked does not emit, so ActualiserControles can set the
  // ticks without running these handlers.
  connect(CBFactureEconomique, &QCheckBox::clicked, this, [this] { CBFactureEconomiqueMouseUp(); });
  connect(CBAvecTitreBloc, &QCheckBox::clicked, this, [this] { CBAvecTitreBlocMouseUp(); });
  connect(CBAvecTotaux, &QCheckBox::clicked, this, [this] { CBAvecTotauxMouseUp(); });
  connect(CBPartenaire, &QCheckBox::clicked, this, [this] { CBPartenaireMouseUp(); });
  connect(CBAvecParticipant, &QCheckBox::clicked, this, [this] { CBAvecParticipantMouseUp(); });

  PanelZoom = BoutonsPagesApercu(BtnPrecedent, BtnSuivant);
  BtnPrecedent->OnClick = [this](QObject*) { BtnPrecedentMouseUp(); };
  BtnSuivant->OnClick = [this](QObject*) { BtnSuivantMouseUp(); };

  BtnValider = Bouton(GBDocument, QString::fromUtf8("Valider la facture"));
  BtnTransformer = Bouton(GBDocument, QString::fromUtf8("Transformer en facture"));
  BtnImprimer = Bouton(GBDocument, QString::fromUtf8("Imprimer"));
  BtnExportPDF = Bouton(GBDocument, QString::fromUtf8("Exporter au format PDF"));
  for (TBtnGraphique* B : {BtnValider, BtnTransformer, BtnImprimer, BtnExportPDF}) ColonneDocument->addWidget(B);
  BtnValider->OnClick = [this](QObject*) { BtnValiderMouseUp(); };
  BtnTransformer->OnClick = [this](QObject*) { BtnTransformerMouseUp(); };
  BtnImprimer->OnClick = [this](QObject*) { BtnImprimerMouseUp(); };
  BtnExportPDF->OnClick = [this](QObject*) { BtnExportPDFMouseUp(); };
  TerminerColonne();

  PanelFacture = new QLabel(PanelFondPreview);
  PanelFacture->setFont(PoliceSaisie(14, true));
  PanelFacture->setAlignment(Qt::AlignCenter);
  PanelFacture->setFixedHeight(26);
  // Index 0 puts the title strip ahead of what the base form already placed in this column.
  ColonneApercu->insertWidget(0, PanelFacture);

  QRPreview1->SurPageDisponible = [this](int Page) { QRPreview1PageAvailable(Page); };
  // Scrolling changes the page shown without going through the page buttons, so they are
  // recomputed here as well as when a page becomes available.
  connect(QRPreview1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ActualiserPages(); });
  // Must stay last: it dereferences every box and button made above. With no invoice yet, the
  // validate, transform, print and PDF buttons start disabled.
  ActualiserControles();
}

TFrameAffichageFacture::~TFrameAffichageFacture() {
  // The preview stops reporting its pages to a frame being destroyed.
  QRPreview1->SurPageDisponible = nullptr;
}

void TFrameAffichageFacture::SetFacture(TFacture* AFacture) {
  // An invoice that changed in place is not reloaded by passing it again; the caller has to
  // prepare the layout and refresh, as BtnTransformerMouseUp does.
  if (AFacture == Facture) return;
  Facture = AFacture;
  // The sale and the layout are set before Actualiser because the refresh reads both.
  Vente = Facture ? Facture->Vente() : nullptr;
  QRFactureClient->SetFacture(Facture);
  Actualiser();
}

// The layout object lives as long as the frame, but is offered only while there is an invoice to
// print.
TQRFacture* TFrameAffichageFacture::Rapport() { return Facture ? QRFactureClient.get() : nullptr; }

// A base that is not null implies an invoice that is not null, which is why the command handlers
// test only the base before using Facture.
TKOVABase* TFrameAffichageFacture::BaseDocument() const { return Facture ? Facture->BaseFacture() : nullptr; }

std::vector<std::string> TFrameAffichageFacture::PiedDocument() const {
  return Facture ? Facture->Lignes() : std::vector<std::string>();
}

void TFrameAffichageFacture::SetPiedDocument(const std::vector<std::string>& Lignes) {
  if (Facture) Facture->SetLignes(Lignes);
}

// The new default goes to the configuration and to the invoice table of the open base, so that
// both hold the same text. The configuration receives it even when no invoice is shown; the lines
// of the current invoice are not touched here.
void TFrameAffichageFacture::AppliquerPiedDefaut(TParametreCFG& CFG, const std::vector<std::string>& Lignes) {
  CFG.PiedFacture = Lignes;
  if (TKOVABase* B = BaseDocument()) B->TableFacture->PiedDefaut() = Lignes;
}

// The number and date appear only once validated: a definitive invoice reads "Facture à valider"
// before and "Facture n°... du ..." after, and a pre-invoice follows the same pattern with its own
// words.
QString TFrameAffichageFacture::TitreFacture() const {
  if (!Facture) return QString();
  const QString Numero =
      VersQString(Facture->NumeroTexte()) + QStringLiteral(" du ") + VersQString(Facture->DateTexte());
  if (Facture->Definitive())
    return Facture->Validee() ? QString::fromUtf8("Facture n°") + Numero : QString::fromUtf8("Facture à valider");
  return Facture->Validee() ? QString::fromUtf8("Pré-facture n°") + Numero : QString::fromUtf8("pré-facture à valider");
}

void TFrameAffichageFacture::ActualiserControles() {
  TFicheDocument::ActualiserControles();
  const TParametreCFG* C = ConfigurationDocuments();
  CBFactureEconomique->setChecked(C && C->FactureEconomique);
  CBAvecTitreBloc->setChecked(C && C->AvecTitresBlocs);
  CBAvecTotaux->setChecked(C && C->AvecTotauxPartiels);
  for (QCheckBox* B : {CBFactureEconomique, CBAvecTitreBloc, CBAvecTotaux}) B->setEnabled(C != nullptr);

  CBAvecParticipant->setChecked(Facture && Facture->AvecParticipants());
  CBAvecParticipant->setEnabled(Facture != nullptr);
  CBPartenaire->setChecked(Vente && Vente->AvecMontantPartenaire());
  // The partner amount can be chosen only for a sale the partner prepaid; otherwise the box still
  // shows the sale's option but is greyed.
  CBPartenaire->setEnabled(Vente && Vente->PrepayeePartenaire());
  BtnValider->SetLegende(Facture && !Facture->Definitive() ? QString::fromUtf8("Valider la pré-facture")
                                                         : QString::fromUtf8("Valider la facture"));
  // Validation and output exclude each other: until the invoice is validated only this button is
  // on, afterwards only print and PDF are.
  BtnValider->setEnabled(Facture && !Facture->Validee());
  const TKOVABase* B = BaseDocument();
  BtnTransformer->setEnabled(B && B->TableFacture->PeutTransformer(Facture));
  const bool Validee = Facture && Facture->Validee();
  BtnImprimer->setEnabled(Validee);
  BtnExportPDF->setEnabled(Validee);
  PanelFacture->setText(TitreFacture());
  ActualiserPages();
}

void TFrameAffichageFacture::ActualiserPages() {
  // Pages count from 1. With 3 pages, page 1 allows only "next", page 3 only "previous" and page 2
  // both; with no page both are off. These limits keep the two page handlers, which simply add or
  // subtract 1, within the document.
  const int Page = QRPreview1->PageNumber(), Total = QRPreview1->TotalPages();
  BtnPrecedent->setEnabled(Total > 0 && Page > 1);
  BtnSuivant->setEnabled(Total > 0 && Page < Total);
}

void TFrameAffichageFacture::QRPreview1PageAvailable(int) { ActualiserPages(); }

// --- options ---------------------------------------------------------------------------------

void TFrameAffichageFacture::CBFactureEconomiqueMouseUp() {
  // The option is stored before the refresh, which would otherwise put the old tick back. It
  // belongs to the configuration and not to the invoice, so MarquerModifiee is not called; the
  // next two options work the same way.
  OptionConfiguration(CBFactureEconomique, &TParametreCFG::FactureEconomique, &TParametreCFG::SetFactureEconomique);
  Actualiser();
}

void TFrameAffichageFacture::CBAvecTitreBlocMouseUp() {
  OptionConfiguration(CBAvecTitreBloc, &TParametreCFG::AvecTitresBlocs, &TParametreCFG::SetAvecTitresBlocs);
  Actualiser();
}

void TFrameAffichageFacture::CBAvecTotauxMouseUp() {
  OptionConfiguration(CBAvecTotaux, &TParametreCFG::AvecTotauxPartiels, &TParametreCFG::SetAvecTotauxPartiels);
  Actualiser();
}

void TFrameAffichageFacture::CBAvecParticipantMouseUp() {
  if (!Facture) return;
  // The new value is the opposite of the invoice's own, the box not being read; the refresh then
  // sets the tick from the invoice.
  Facture->FixerAvecParticipants(Facture->AvecParticipants() ? 0 : 1);
  Actualiser();
  MarquerModifiee(false);
}

void TFrameAffichageFacture::CBPartenaireMouseUp() {
  if (!Vente) return;
  // Compared with the sale's option first, so the setter, which may refuse, is called only for a
  // real change, and the sale is marked as modified only when it accepts.
  const uint8_t Etat = CBPartenaire->isChecked() ? 1 : 0;
  // Refused in the model's box, the tick back on the sale's option.
  if (Etat != Vente->AvecMontantPartenaire() && Vente->FixerAvecMontantPartenaire(Etat)) MarquerModifiee(false);
  Actualiser();
}

// --- pages -----------------------------------------------------------------------------------

void TFrameAffichageFacture::BtnPrecedentMouseUp() {
  QRPreview1->SetPageNumber(QRPreview1->PageNumber() - 1);
  ActualiserPages();
}

void TFrameAffichageFacture::BtnSuivantMouseUp() {
  QRPreview1->SetPageNumber(QRPreview1->PageNumber() + 1);
  ActualiserPages();
}

// --- validation ------------------------------------------------------------------------------

void TFrameAffichageFacture::BtnValiderMouseUp() {
  TKOVABase* B = BaseDocument();
  if (!B || Facture->Validee()) return;
  // Read before validating: it chooses the table's method here and is passed to Signaler at the
  // end.
  const bool Definitive = Facture->Definitive() != 0;
  const bool Ok = Definitive ? B->TableFacture->Valider(Facture) : B->TableFacture->ValiderPreFacture(Facture);
  // Refreshed on refusal too, so the screen shows the state the invoice really has.
  Actualiser();
  // Other refusals get no message from here. In every case of refusal the letterhead offer, the
  // lock request and Signaler are skipped.
  if (!Ok) {
    // Refused because a figure passes one record's limit: said once.
    if (!Facture->MontantsDansLesLimites()) AfficherErreur(TFacture::MessageMontantHorsLimite);
    return;
  }
  // Before the page is told: telling it may make a new form of it.
  ProposerIdentite();
  // The message carries the sale's Id rather than a pointer. It also has to precede Signaler,
  // since it still reads a member of this frame.
  if (Vente) PosterMessage(DestinataireDocuments(WM_APP_RequeteVerrouillage), WM_APP_RequeteVerrouillage, Vente->Id, 0);
  Signaler(Definitive);
}

void TFrameAffichageFacture::ProposerIdentite() {
  TAccesFicheMere* M = FicheMere();
  const TParametreCFG* C = ConfigurationDocuments();
  // A house printing on its own paper needs no letterhead, so it is never asked.
  if (!M || !C || C->PapierPerso || !M->GetEnteteCourrier()) return;
  const TypeEnteteCourrier& E = *M->GetEnteteCourrier();
  // Takes its text by value because SupprimerEspaces modifies its argument; the stored letterhead
  // stays as typed.
  const auto Vide = [](std::string T) {
    SupprimerEspaces(T);
    return T.empty();
  };
  // One filled field is enough to stay silent: a name of two spaces with an empty address leads to
  // the question, a name alone does not.
  if (!Vide(E.Nom) || !Vide(E.Adresse)) return;
  if (!DemanderConfirmation("Le nom et l'adresse de votre établissement, en tête de vos factures, ne sont pas "
                            "saisis.\nVoulez vous les saisir maintenant ?"))
    return;
  // Every tab, on "Identité".
  AfficherParametres(2 | 4 | 8 | 16, 1);
  // The letterhead is fetched again rather than taken from E, which was obtained before the
  // parameters were shown.
  QRFactureClient->Entete->SetEntete(M->GetEnteteCourrier());
  Actualiser();
}

void TFrameAffichageFacture::BtnTransformerMouseUp() {
  TKOVABase* B = BaseDocument();
  if (!B) return;
  // There are three outcomes: null, where nothing more happens; another invoice, shown in place of
  // this one; or the same object, now changed.
  TFacture* Definitive = B->TableFacture->Transformer(Facture);
  if (!Definitive) return;
  if (Definitive != Facture) {
    // A validated pre-invoice stays: the invoice made after it is shown,
    // to be validated, and the sale's documents are laid out again.
    SetFacture(Definitive);
    if (SurChangementLibelle) SurChangementLibelle();
    Signaler(true);
    return;
  }
  // Same object: SetFacture would return at once on the equal pointer, so the layout is prepared
  // again directly.
  QRFactureClient->Preparer();
  if (SurChangementLibelle) SurChangementLibelle();
  Actualiser();
  MarquerModifiee(true);
}

// --- docking ---------------------------------------------------------------------------------

void AfficherFrameFacture(TFrameAffichageFacture*& Frame, QWidget* Panneau) { AncrerPiece(Frame, Panneau); }
void LibererFrameFacture(TFrameAffichageFacture*& Frame) { LibererPiece(Frame); }
