/*
 * Shows a coffret invoice with its refund state, which the user can change with a tick and a date.
 * Both handlers write through TableRelationFactureCoffret, then refresh and signal the change, so
 * the controls show what the piece holds. The date picker is active only while the piece is
 * refunded.
 */
#include "sales/factures/AffichageFactureCoffret.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/core/Horloge.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "shell/Ancrage.h"
#include "shell/SaisieDate.h"

TFicheAffichageFactureCoffret::TFicheAffichageFactureCoffret(QWidget* AOwner) : TFichePiecePartenaire(AOwner, false) {
  DTPSolde = CreerChampDate(GBSolde);
  LigneSolde->addWidget(DTPSolde);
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

void TFicheAffichageFactureCoffret::AppliquerPiedDefaut(TParametreCFG& CFG, const std::vector<std::string>& Lignes) {
  CFG.PiedCoffret() = Lignes;
  if (TKOVABase* B = BaseDocument()) B->TableRelationFactureCoffret->PiedDefaut = Lignes;
}

void TFicheAffichageFactureCoffret::ActualiserControles() {
  TFicheDocument::ActualiserControles();
  const bool Rembourse = Piece && Piece->Rembourse;
  // Silences the picker until the end of the function, so setDate is not taken for an entry by the
  // user.
  const QSignalBlocker Bloque(DTPSolde);
  CBSolde->setChecked(Rembourse);
  CBSolde->setEnabled(Piece != nullptr);
  DTPSolde->setEnabled(Rembourse);
  // Without a refund, today is only displayed in the greyed picker; nothing is written to the
  // piece.
  DTPSolde->setDate(VersQDate(Rembourse ? Piece->DateRemboursement : Aujourdhui()));
}

void TFicheAffichageFactureCoffret::CBSoldeMouseUp() {
  TKOVABase* B = BaseDocument();
  if (!B) return;
  // The table flips the stored state and the box is not read; the refresh then sets the tick from
  // the piece.
  B->TableRelationFactureCoffret->BasculerRembourse(Piece);
  Actualiser();
  Signaler(true);
}

void TFicheAffichageFactureCoffret::DTPSoldeCloseUp() {
  TKOVABase* B = BaseDocument();
  if (!B || !Piece->Rembourse) return;
  const TJour Jour = DepuisQDate(DTPSolde->date());
  // One choice can arrive twice, by the calendar click and then on leaving the field. The first
  // call stores the day; the second finds it equal and stops, so the change is signalled once.
  if (Jour == Piece->DateRemboursement) return;
  B->TableRelationFactureCoffret->FixerDateRemboursement(Piece, Jour);
  Actualiser();
  Signaler(true);
}

void OuvrirFactureCoffret(TRelationFactureCoffret* Coffret) {
  OuvrirPiecePartenaire<TFicheAffichageFactureCoffret>(Coffret);
}

void AfficherFactureCoffret(TFicheAffichageFactureCoffret*& Fiche, QWidget* Onglet) { AncrerPiece(Fiche, Onglet); }
void LibererFactureCoffret(TFicheAffichageFactureCoffret*& Fiche) { LibererPiece(Fiche); }
