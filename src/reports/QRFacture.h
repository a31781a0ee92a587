#pragma once
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reports/QRRapport.h"

class TQREntete;
class TQRFacture;
class TFacture;
class TFactureAvoir;
class TRelationFactureCoffret;
class TRelationVentePartenaire;

// The font of the invoices, and the grey of their boxes.
inline constexpr const char* PoliceFacture = "ms reference sans serif";
extern const QColor GrisFacture;

// A rounded frame of the invoice blocks (clear brush), and a transparent
// label, made in the band.
TQRShape* CadreArrondi(TQRBande* B, double Arrondi, QColor Couleur);
TQRLabel* LabelTransparent(TQRBande* B, const QFont& F, QColor Couleur = Qt::black);

// The title block, in the title's child band: a frame, the number line,
// the customer line and the date line, filled from the first document set
// in the order invoice, credit note, gift-box voucher, partner sale.
class TQRTitreFacture {
public:
  explicit TQRTitreFacture(TQRBande* Bande);

  TQRShape* Cadre;
  TQRLabel* LigneNumero;
  TQRLabel* LigneClient;
  TQRLabel* LigneDate;

  // The documents are not owned. Each setter refreshes only when the
  // document changes; nullptr unsets.
  void SetFacture(const TFacture* Facture);
  void SetAvoir(const TFactureAvoir* Avoir);
  void SetCoffret(const TRelationFactureCoffret* Coffret);
  void SetRelationPartenaire(const TRelationVentePartenaire* Relation);
  // The three lines read again from the document.
  void Actualiser();

private:
  const TFacture* FFacture = nullptr;
  const TFactureAvoir* FAvoir = nullptr;
  const TRelationFactureCoffret* FCoffret = nullptr;
  const TRelationVentePartenaire* FPartenaire = nullptr;
};

// The legal mentions of the configuration, in a grey frame of the summary
// band: legal status, SIRET, intra-community VAT number and CCI, each
// placed only when not empty, and the NAF/APE code always last.
class TQrMentionLegale {
public:
  explicit TQrMentionLegale(TQRBande* Bande);

  TQRShape* Cadre;
  TQRLabel* LabelStatut;
  TQRLabel* LabelSiret;
  TQRLabel* LabelTVAIntra;
  TQRLabel* LabelCCI;
  TQRLabel* LabelAPE;

  static constexpr int Pas = 18;
  void SetBoundsRect(const QRect& R);
};

// The footer text: rich text in a grey frame.
class TQRPiedDePage {
public:
  explicit TQRPiedDePage(TQRBande* Bande);

  TQRShape* FQRShape;
  TQRRichText* FQRRichText;

  // The lines of a rich text (RTF, or plain text), kept with its format.
  void SetTexte(const std::vector<std::string>& Lignes);
  void SetBoundsRect(const QRect& R);
};

// A memo of the signature box.
class TQRMemoSignature : public TQRMemo {
public:
  using TQRMemo::TQRMemo;
};

// The signature box across the bottom of the summary band: the caption and
// the document's seal cut into lines.
class TQRSignature {
public:
  explicit TQRSignature(TQRBande* Bande);

  TQRShape* FQRShape;
  TQRLabel* FQRTitre;
  TQRMemoSignature* FQRMemo;

  // The seal text (Windows-1252), printed unchanged, cut into the memo's
  // lines: each line takes characters while it is narrower than the memo's
  // width less 10 (and at least one).
  void SetSignature(const std::string& Texte);
};

// The maker's mark at the foot of the page, right-aligned in its band.
class TQRCopyRight : public TQRLabel {
public:
  explicit TQRCopyRight(TQRBande* PiedPage);
  // A mark made in the report's page footer, at the bottom of the band.
  static TQRCopyRight* Creer(TQRRapport& Rapport);
};

// The stamp across the page of a document not validated; not printed
// until a layout enables it.
class TQRValider : public TQRLabel {
public:
  TQRValider();
};

// The base of every printed invoice: a title band with the letterhead and a
// child band with the title block (and the address block of the layouts),
// a detail band for the document lines, a summary band at the bottom of the
// last page with the legal mentions, the footer and the signature, and a
// page footer with the maker's mark.
class TQRFacture : public TQRRapport {
public:
  TQRFacture();
  ~TQRFacture() override;

  std::unique_ptr<TQREntete> Entete;
  std::unique_ptr<TQRTitreFacture> TitreFacture;
  std::unique_ptr<TQrMentionLegale> MentionLegale;
  std::unique_ptr<TQRPiedDePage> PiedDePage;
  std::unique_ptr<TQRSignature> Signature;
  TQRCopyRight* Marque;
  TQRValider* Valider;
  int32_t NumeroLigne = 0;  // the next document line to print

  static constexpr int HauteurTitre = 195;
  static constexpr int HauteurEnfant = 104;
  static constexpr int HauteurResume = 144;
  static constexpr int HauteurDetail = 18;
  static constexpr int HauteurPied = 10;
  static constexpr int LargeurMentions = 160;
  static constexpr int HauteurBlocsResume = 96;

  // The need-data handler: each layout prints its next line.
  virtual void LigneSuivante(bool& MoreData) = 0;
  // Before the preview: the title band is printed unless the paper is
  // custom; the title block is refreshed. Layouts call it first.
  virtual void Preparer();
  // A label (a shape) of the detail band, set as the layouts' columns are.
  void InitialiserLabel(TQRLabel*& Label);
  void InitialiserCadre(TQRShape*& Shape, uint8_t Genre);
  // The before-print handler: the lines start again.
  void DebutImpression() { NumeroLigne = 0; }

protected:
  void AvantImpression() override;
  void BesoinDonnees(bool& MoreData) override { LigneSuivante(MoreData); }
};
