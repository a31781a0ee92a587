/*
 * Shows the reimbursement request of a gift box in a document window, with its settled date,
 * printing and PDF export. SetCoffret supplies the record and feeds the report; until then the
 * accessors return null or empty values and the settled controls are disabled. User changes go
 * through the base's table, after which the form refreshes and signals the change.
 */
#include "sales/AffichageFactureCoffret.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/core/Horloge.h"
#include "model/CoffretCadeau.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "reports/QRFactureCoffret.h"
#include "shell/Ancrage.h"
#include "shell/FicheSaisie.h"
#include "shell/SaisieDate.h"

TFicheAffichageFactureCoffret::TFicheAffichageFactureCoffret(QWidget* AOwner)
    : TFicheDocument(AOwner), QRFactureCoffret(std::make_unique<TQRFactureCoffret>()) {
  setWindowTitle(QStringLiteral("Demande de remboursement : "));
  resize(976, 720);
  GBSolde = Groupe(QStringLiteral("Date solde :"));
  auto* S = new QVBoxLayout(GBSolde);
  CBSolde = new QCheckBox(QString::fromUtf8("Soldé le "), GBSolde);
  CBSolde->setFont(PoliceSaisie());
  DTPSolde = CreerChampDate(GBSolde);
  S->addWidget(CBSolde);
  S->addWidget(DTPSolde);
  // Qt emits clicked for user action but not for setChecked, so refreshing the box does not toggle
  // the record.
  connect(CBSolde, &QCheckBox::clicked, this, [this] { CBSoldeMouseUp(); });
  // The day is read when the user leaves the picker or picks in its
  // calendar, never while the screen sets it.
  connect(DTPSolde, &QDateEdit::editingFinished, this, [this] { DTPSoldeCloseUp(); });
  connect(DTPSolde->calendarWidget(), &QCalendarWidget::clicked, this, [this] { DTPSoldeCloseUp(); });

  BtnImprimer = Bouton(GBDocument, QStringLiteral("Imprimer"));
  BtnExportPDF = Bouton(GBDocument, QStringLiteral("Exporter au format PDF"));
  for (TBtnGraphique* B : {BtnImprimer, BtnExportPDF}) ColonneDocument->addWidget(B);
  BtnImprimer->OnClick = [this](QObject*) { BtnImprimerMouseUp(); };
  BtnExportPDF->OnClick = [this](QObject*) { BtnExportPDFMouseUp(); };
  TerminerColonne();
  AjouterPanelFermer();
  ActualiserControles();
}

TFicheAffichageFactureCoffret::~TFicheAffichageFactureCoffret() = default;

void TFicheAffichageFactureCoffret::SetCoffret(TRelationFactureCoffret* ACoffret) {
  Coffret = ACoffret;
  // The report must hold the record before Actualiser redraws from it.
  QRFactureCoffret->SetFacture(Coffret);
  Actualiser();
}

// The form keeps ownership of the report; callers get a plain pointer.
TQRFacture* TFicheAffichageFactureCoffret::Rapport() { return Coffret ? QRFactureCoffret.get() : nullptr; }
TKOVABase* TFicheAffichageFactureCoffret::BaseDocument() const { return Coffret ? Coffret->Base() : nullptr; }

std::vector<std::string> TFicheAffichageFactureCoffret::PiedDocument() const {
  return Coffret ? Coffret->LignesMemo() : std::vector<std::string>();
}

void TFicheAffichageFactureCoffret::SetPiedDocument(const std::vector<std::string>& Lignes) {
  if (!Coffret) return;
  Coffret->SetLignesMemo(Lignes);
  // Handed over again so that the report takes in the new footer lines.
  QRFactureCoffret->SetFacture(Coffret);
}

void TFicheAffichageFactureCoffret::AppliquerPiedDefaut(TParametreCFG& CFG, const std::vector<std::string>& Lignes) {
  CFG.PiedCoffret() = Lignes;
  // The configuration and the open base each hold the default, so both are updated.
  if (TKOVABase* B = BaseDocument()) B->TableRelationFactureCoffret->PiedDefaut = Lignes;
}

void TFicheAffichageFactureCoffret::ActualiserControles() {
  TFicheDocument::ActualiserControles();
  const bool Rembourse = Coffret && Coffret->Rembourse;
  // Setting the date from code must not be taken for user input.
  const QSignalBlocker Bloque(DTPSolde);
  CBSolde->setChecked(Rembourse);
  CBSolde->setEnabled(Coffret != nullptr);
  DTPSolde->setEnabled(Rembourse);
  // An unsettled record shows today's date as a disabled placeholder.
  DTPSolde->setDate(VersQDate(Rembourse ? Coffret->DateRemboursement : Aujourdhui()));
}

void TFicheAffichageFactureCoffret::CBSoldeMouseUp() {
  TKOVABase* B = BaseDocument();
  if (!B) return;
  B->TableRelationFactureCoffret->BasculerRembourse(Coffret);
  Actualiser();
  Signaler(true);
}

void TFicheAffichageFactureCoffret::DTPSoldeCloseUp() {
  TKOVABase* B = BaseDocument();
  // A base exists only when Coffret does, so Coffret needs no test of its own.
  if (!B || !Coffret->Rembourse) return;
  const TJour Jour = DepuisQDate(DTPSolde->date());
  // Picking in the calendar and then leaving the field can both call this; the unchanged day stops
  // a second write.
  if (Jour == Coffret->DateRemboursement) return;
  B->TableRelationFactureCoffret->FixerDateRemboursement(Coffret, Jour);
  Actualiser();
  Signaler(true);
}

void OuvrirFactureCoffret(TRelationFactureCoffret* Coffret) {
  // The form lives on the stack, and exec blocks until it is closed.
  TFicheAffichageFactureCoffret Fiche;
  Fiche.SetCoffret(Coffret);
  Fiche.exec();
}

void AfficherFactureCoffret(TFicheAffichageFactureCoffret*& Fiche, QWidget* Onglet) { AncrerPiece(Fiche, Onglet); }
void LibererFactureCoffret(TFicheAffichageFactureCoffret*& Fiche) { LibererPiece(Fiche); }
