/*
 * Provides the base page of the printed invoices and the blocks it is made of: title lines, legal
 * mentions, footer text, signature, maker's mark and stamp. The TQRFacture constructor builds the
 * blocks in their bands, reading the letterhead and the legal mentions through FicheMere() when it
 * gives something. A derived layout calls Preparer before the preview and answers LigneSuivante
 * for the detail lines. NumeroLigne is the position in those lines and goes back to zero when a
 * print run starts.
 */
#include "reports/QRFacture.h"

#include <QTextDocument>
#include <algorithm>

#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/controls/TexteRiche.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dates.h"
#include "model/CoffretCadeau.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/LignesTexte.h"
#include "model/ParametreCFG.h"
#include "model/Partenaire.h"
#include "reports/Polices.h"
#include "reports/QREntete.h"
#include "reports/QRListe.h"

namespace {

QString U(const char* Utf8) { return QString::fromUtf8(Utf8); }

const QColor Argent = VersQColor(clSilver);

}  // namespace

// The extern declaration in the header gives this constant external linkage, which a const at
// namespace scope would otherwise lack.
const QColor GrisFacture = VersQColor(clGray);

TQRShape* CadreArrondi(TQRBande* B, double Arrondi, QColor Couleur) {
  TQRShape* S = B->Creer<TQRShape>();
  S->Shape = qrsRoundRect;
  S->RoundFactor = Arrondi;
  S->Pen = QPen(Couleur, 1);
  S->Brush = Qt::NoBrush;
  return S;
}

TQRLabel* LabelTransparent(TQRBande* B, const QFont& F, QColor Couleur) {
  TQRLabel* L = B->Creer<TQRLabel>();
  L->Transparent = true;
  L->SetFont(F);
  L->CouleurPolice = Couleur;
  return L;
}

// --- title block -------------------------------------------------------------------------

TQRTitreFacture::TQRTitreFacture(TQRBande* B) {
  Cadre = CadreArrondi(B, 0.1, Qt::black);
  Cadre->SetBounds(0, 28, 260, 72);
  LigneNumero = LabelTransparent(B, Police(PoliceFacture, 9, true));
  LigneNumero->SetBounds(4, 30, 0, 0);
  LigneClient = LabelTransparent(B, Police(PoliceFacture, 9, true));
  LigneClient->SetBounds(4, 54, 0, 0);
  LigneDate = LabelTransparent(B, Police(PoliceFacture, 8));
  LigneDate->SetBounds(4, 78, 0, 0);
  Actualiser();
}

namespace {

// The kept document replaced; true when it changed.
template <typename T>
bool Changer(const T*& Garde, const T* Source) {
  // Only addresses are compared: a document changed in place counts as unchanged, and its lines
  // are refreshed by calling Actualiser, as TQRFacture::Preparer does.
  const bool Change = Garde != Source;
  Garde = Source;
  return Change;
}

}  // namespace

void TQRTitreFacture::SetFacture(const TFacture* F) {
  if (Changer(FFacture, F)) Actualiser();
}

void TQRTitreFacture::SetAvoir(const TFactureAvoir* A) {
  if (Changer(FAvoir, A)) Actualiser();
}

void TQRTitreFacture::SetCoffret(const TRelationFactureCoffret* C) {
  if (Changer(FCoffret, C)) Actualiser();
}

void TQRTitreFacture::SetRelationPartenaire(const TRelationVentePartenaire* R) {
  if (Changer(FPartenaire, R)) Actualiser();
}

// The first document set wins, so a credit note given while an invoice is still set does not show
// until SetFacture(nullptr). A line without a value gets an empty caption, which also clears the
// text of the former document.
void TQRTitreFacture::Actualiser() {
  QString Numero, Client, Date;
  if (FFacture) {
    const TFacture& F = *FFacture;
    // The number and the date exist once the invoice is validated.
    if (F.Validee()) {
      // Validated but not final gives the pre-invoice wording; before validation the number and
      // date lines stay blank and only the customer line is filled.
      Numero = (F.Definitive() ? U("Facture n°") : U("Pré-facture n°")) + VersQString(F.NumeroTexte());
      Date = "le " + VersQString(F.DateTexte());
    }
    Client = U("Client n°: ") + VersQString(F.CodeHote());
  } else if (FAvoir) {
    const TFactureAvoir& A = *FAvoir;
    Numero = U("Facture d'avoir n°: ") + VersQString(A.NumeroTexte());
    Client = U("Client n°: ") + VersQString(A.CodeHote());
    Date = "le " + VersQString(A.DateTexte());
  } else if (FCoffret) {
    Date = "le " + VersQString(DateCourte(FCoffret->DateUtilisation));
    Numero = U("Facture n° : ") + VersQString(FCoffret->CodeCoffret.substr(0, TRelationFactureCoffret::LongueurCode));
  } else if (FPartenaire) {
    const TRelationVentePartenaire& R = *FPartenaire;
    Date = "le " + VersQString(R.DateTexte());
    Numero = U("Facture n° : ") + (R.Numerotee ? VersQString(R.NumeroFactureTexte()) : QString());
  }
  LigneNumero->SetCaption(Numero);
  LigneClient->SetCaption(Client);
  LigneDate->SetCaption(Date);
}

// --- legal mentions --------------------------------------------------------------------

TQrMentionLegale::TQrMentionLegale(TQRBande* B) {
  Cadre = CadreArrondi(B, 0.1, GrisFacture);
  const QFont F = Police(PoliceFacture, 8);
  LabelStatut = LabelTransparent(B, F, GrisFacture);
  LabelSiret = LabelTransparent(B, F, GrisFacture);
  LabelTVAIntra = LabelTransparent(B, F, GrisFacture);
  LabelCCI = LabelTransparent(B, F, GrisFacture);
  LabelAPE = LabelTransparent(B, F, GrisFacture);
  // The mentions are read once, at construction, so an existing report does not follow a later
  // change of the configuration.
  if (TAccesFicheMere* M = FicheMere())
    if (TParametreCFG* C = M->GetParametreCFG()) {
      LabelStatut->SetCaption(VersQString(C->MentionStatut));
      LabelSiret->SetCaption(VersQString(C->MentionSiret));
      LabelTVAIntra->SetCaption(VersQString(C->MentionTVAIntra));
      LabelCCI->SetCaption(VersQString(C->MentionCCI));
      LabelAPE->SetCaption(VersQString(C->MentionAPE));
    }
}

// Call it after the captions are set, since an empty one is skipped. In a box 96 high at top 0,
// five mentions stand at 4, 22, 40, 58 and 76, each 16 high, and end at 92; with one of the first
// four empty, the APE line moves up to 58.
void TQrMentionLegale::SetBoundsRect(const QRect& R) {
  Cadre->SetBounds(R.left(), R.top(), R.width(), R.height());
  int Haut = R.top() + 4;
  // An empty mention leaves no gap: the next one moves up.
  // A mention wider than the box is cut at its edge rather than written
  // over the box beside it.
  const auto Placer = [&](TQRLabel* L) {
    L->AutoSize = false;
    L->SetBounds(R.left() + 4, Haut, std::max(0, R.width() - 8), Pas - 2);
  };
  for (TQRLabel* L : {LabelStatut, LabelSiret, LabelTVAIntra, LabelCCI})
    if (!L->Caption.isEmpty()) {
      Placer(L);
      Haut += Pas;
    }
  Placer(LabelAPE);
}

// --- footer text -------------------------------------------------------------------------

TQRPiedDePage::TQRPiedDePage(TQRBande* B) {
  FQRShape = CadreArrondi(B, 0.01, GrisFacture);
  FQRRichText = B->Creer<TQRRichText>();
  FQRRichText->Document().setDefaultFont(Police(PoliceFacture, 7));
}

void TQRPiedDePage::SetTexte(const std::vector<std::string>& Lignes) {
  LireRTF(LignesVersTexte(Lignes), FQRRichText->Document());
}

void TQRPiedDePage::SetBoundsRect(const QRect& R) {
  FQRShape->SetBounds(R.left(), R.top(), R.width(), R.height());
  const QRect Interieur = R.adjusted(2, 2, -2, -2);
  FQRRichText->SetBounds(Interieur.left(), Interieur.top(), Interieur.width(), Interieur.height());
}

// --- signature ---------------------------------------------------------------------------

TQRSignature::TQRSignature(TQRBande* B) {
  const int W = B->Largeur();
  FQRShape = CadreArrondi(B, 0.01, GrisFacture);
  // The box starts where the blocks above it end (HauteurBlocsResume, 96) and its 48 complete the
  // band's 144, so these numbers must change together.
  FQRShape->SetBounds(0, 96, W, 48);
  QFont F = Police(PoliceFacture, 7);
  F.setItalic(true);
  FQRTitre = LabelTransparent(B, F, GrisFacture);
  FQRTitre->SetCaption(" Signature : ");
  FQRTitre->SetBounds(4, 96, FQRTitre->Largeur, FQRTitre->Hauteur);
  FQRMemo = B->Creer<TQRMemoSignature>();
  FQRMemo->Font = Police(PoliceFacture, 7);
  FQRMemo->Transparent = true;
  // The memo begins 8 after the caption's width and ends 4 before the band's right edge: in a band
  // 700 wide with a caption of 50, it goes from 58 to 696.
  FQRMemo->SetBounds(FQRTitre->Largeur + 8, 96, W - FQRTitre->Largeur - 12, 48);
}

void TQRSignature::SetSignature(const std::string& Texte) {
  FQRMemo->Lines.clear();
  const QString T = VersQString(Texte);
  const double Limite = FQRMemo->Largeur - 10;
  const QFont& F = FQRMemo->Font;
  // A line takes characters while it is narrower than the limit: it ends
  // with the first character that makes it reach the limit. The widths of
  // the beginnings grow with their length, so that character is found by
  // halving; a line holds one character at least.
  qsizetype Debut = 0;
  while (Debut < T.size()) {
    const QString Reste = T.mid(Debut);
    qsizetype Bas = 1, Haut = Reste.size();  // the answer lies in [Bas, Haut]
    // For ten characters of which the fourth reaches the limit, the range goes from [1, 10] to [1,
    // 5], [4, 5] and [4, 4], so four are taken. When none reaches it, Bas ends at the full length
    // and the rest makes the last line.
    while (Bas < Haut) {
      const qsizetype Milieu = Bas + (Haut - Bas) / 2;
      if (LargeurTexte(F, Reste.left(Milieu)) >= Limite)
        Haut = Milieu;
      else
        Bas = Milieu + 1;
    }
    // A character outside the basic plane takes two UTF-16 units; a cut between them would leave
    // two broken halves, so the line takes one unit more.
    if (Bas < Reste.size() && Reste[Bas - 1].isHighSurrogate()) ++Bas;
    FQRMemo->Lines << Reste.left(Bas);
    Debut += Bas;
  }
}

// --- mark and stamp ----------------------------------------------------------------------

TQRCopyRight::TQRCopyRight(TQRBande* PiedPage) : TQRLabel(PiedPage) {
  Transparent = true;
  SetFont(Police(PoliceFacture, 6));
  AlignToBand = true;
  Alignment = taRightJustify;
  SetCaption(U(TexteMarque));
}

TQRCopyRight* TQRCopyRight::Creer(TQRRapport& Rapport) {
  auto* Marque = Rapport.BandePiedPage.Creer<TQRCopyRight>();
  // A mark taller than the band starts at its top instead of above it.
  Marque->Haut = std::max(0, Rapport.BandePiedPage.Hauteur - Marque->Hauteur);
  return Marque;
}

// Made without a band, since it belongs to the page: TQRFacture puts it in ElementsPage.
TQRValider::TQRValider() : TQRLabel(nullptr) {
  AlignClient = true;
  Transparent = true;
  AutoSize = false;
  LabelAngle = true;
  SetFont(Police(PoliceFacture, 72, true));
  CouleurPolice = Qt::black;
  SetCaption(U("À VALIDER"));
  Enabled = false;
}

// --- the frame ---------------------------------------------------------------------------

TQRFacture::TQRFacture() {
  SetFont(Police(PoliceFacture, 8));
  BandeEntetePage.Enabled = false;
  BandeEnteteColonne.Enabled = false;
  BandeTitre.Hauteur = HauteurTitre;
  BandeEnfantTitre.Hauteur = HauteurEnfant;
  BandeResume.AlignToBottom = true;
  BandeResume.Hauteur = HauteurResume;
  BandeDetail.Hauteur = HauteurDetail;
  BandePiedPage.Hauteur = HauteurPied;

  Entete = std::make_unique<TQREntete>(&BandeTitre);
  if (TAccesFicheMere* M = FicheMere()) Entete->SetEntete(M->GetEnteteCourrier());
  TitreFacture = std::make_unique<TQRTitreFacture>(&BandeEnfantTitre);
  MentionLegale = std::make_unique<TQrMentionLegale>(&BandeResume);
  PiedDePage = std::make_unique<TQRPiedDePage>(&BandeResume);
  Signature = std::make_unique<TQRSignature>(&BandeResume);
  Marque = BandePiedPage.Creer<TQRCopyRight>();
  auto Tampon = std::make_unique<TQRValider>();
  // The plain pointer is taken before the move, because ElementsPage then becomes the owner and
  // Tampon is left empty.
  Valider = Tampon.get();
  ElementsPage.push_back(std::move(Tampon));

  MentionLegale->SetBoundsRect(QRect(0, 0, LargeurMentions, HauteurBlocsResume));
  PiedDePage->SetBoundsRect(QRect(LargeurMentions, 0, BandeResume.Largeur() - LargeurMentions, HauteurBlocsResume));
}

// Defined here, where TQREntete is a complete type, as its unique_ptr needs in order to delete it.
TQRFacture::~TQRFacture() = default;

// A missing configuration counts as ordinary paper. The title block is refreshed unconditionally
// because its setters ignore a document whose address has not changed.
void TQRFacture::Preparer() {
  TParametreCFG* C = FicheMere() ? FicheMere()->GetParametreCFG() : nullptr;
  const bool Imprime = !(C && C->PapierPerso);
  BandeTitre.Enabled = Imprime;
  BandeEnfantTitre.Enabled = Imprime;
  TitreFacture->Actualiser();
}

// The pointer is passed by reference so that the new label lands directly in the layout's own
// column variable.
void TQRFacture::InitialiserLabel(TQRLabel*& Label) {
  Label = BandeDetail.Creer<TQRLabel>();
  Label->AutoSize = false;
  Label->Transparent = true;
  Label->CouleurPolice = Qt::black;
  Label->SetFont(Police(PoliceFacture, 8));
}

void TQRFacture::InitialiserCadre(TQRShape*& Shape, uint8_t Genre) {
  Shape = BandeDetail.Creer<TQRShape>();
  Shape->Shape = Genre;
  Shape->Pen = QPen(Argent, 1);
  Shape->Brush = Qt::NoBrush;
}

void TQRFacture::AvantImpression() {
  // A preview may be drawn several times; without this reset a second run would start after the
  // last line and print none.
  DebutImpression();
  TQRRapport::AvantImpression();
}
