#pragma once
// What the two reimbursement requests addressed to a partner share (the
// partner invoice of a prepaid sale, the gift-box voucher used on a sale):
// one record printed by its own layout, the record's memo as the footer,
// the window "Demande de remboursement : " and, at the top of the left
// column, the box "Date solde :" whose check box "Soldé le " tells whether
// the partner paid. Each screen adds how the day shows (a label or a date
// picker), its document buttons and what its check box does.

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/controls/KitEcran.h"
#include "sales/factures/FicheDocument.h"

// TPiece: the record (its Base, LignesMemo and SetLignesMemo); TRapportPiece:
// its printed layout (SetFacture of the record).
template <class TPiece, class TRapportPiece>
class TFichePiecePartenaire : public TFicheDocument {
public:
  ~TFichePiecePartenaire() override = default;

  QGroupBox* GBSolde = nullptr;  // "Date solde :"
  QCheckBox* CBSolde = nullptr;
  // The box's row (or column) of controls, the check box first.
  QBoxLayout* LigneSolde = nullptr;

  TPiece* Piece = nullptr;
  std::unique_ptr<TRapportPiece> RapportPiece;

  // The record stored and loaded: the layout, the controls, the preview.
  void SetPiece(TPiece* APiece) {
    Piece = APiece;
    RapportPiece->SetFacture(Piece);
    Actualiser();
  }

  virtual void CBSoldeMouseUp() = 0;

protected:
  // EnLigne: the box's controls side by side, else one under the other.
  TFichePiecePartenaire(QWidget* AOwner, bool EnLigne)
      : TFicheDocument(AOwner), RapportPiece(std::make_unique<TRapportPiece>()) {
    setWindowTitle(QStringLiteral("Demande de remboursement : "));
    resize(976, 720);
    GBSolde = Groupe(QStringLiteral("Date solde :"));
    LigneSolde = new QBoxLayout(EnLigne ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, GBSolde);
    CBSolde = new QCheckBox(QString::fromUtf8("Soldé le "), GBSolde);
    CBSolde->setFont(PoliceSaisie());
    LigneSolde->addWidget(CBSolde);
    connect(CBSolde, &QCheckBox::clicked, this, [this] { CBSoldeMouseUp(); });
  }

  TQRFacture* Rapport() override { return Piece ? RapportPiece.get() : nullptr; }
  TKOVABase* BaseDocument() const override { return Piece ? Piece->Base() : nullptr; }
  std::vector<std::string> PiedDocument() const override {
    return Piece ? Piece->LignesMemo() : std::vector<std::string>();
  }
  void SetPiedDocument(const std::vector<std::string>& Lignes) override {
    if (!Piece) return;
    Piece->SetLignesMemo(Lignes);
    RapportPiece->SetFacture(Piece);
  }
};

// The screen shown modally on the record, then freed.
template <class TFiche, class TPiece>
void OuvrirPiecePartenaire(TPiece* Piece) {
  TFiche Fiche;
  Fiche.SetPiece(Piece);
  Fiche.exec();
}
