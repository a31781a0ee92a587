/*
 * Paints reports band by band onto a paged device or onto a series of page images.
 * DessinerRapports begins one painter, scaled so that everything above it works in report pixels,
 * and runs a TMoteurRapport for each report. The engine fires the before-print event, then asks
 * for rows one at a time, keeps the height reached in Y and changes page when a band does not fit.
 * Each band asks its pieces for their box in its width, shifts that box to the page and has the
 * piece draw itself. Fonts are copied downwards when objects are made, so a report's font has to
 * be set before its pieces are created.
 */
#include "reports/QRRapport.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "reports/Polices.h"
#include "reports/Unites.h"

// --- pieces --------------------------------------------------------------------------

TQRElement::TQRElement(TQRBande* Parent) : Bande(Parent) {}
TQRElement::~TQRElement() = default;

void TQRElement::SetBounds(int G, int H, int L, int Ht) {
  Gauche = G;
  Haut = H;
  Largeur = L;
  Hauteur = Ht;
}

namespace {

// Rounds up, but forgives floating-point noise: 42.2 gives 43, while 42.0000000001 stays 42
// instead of gaining a pixel.
int Plafond(double V) { return int(std::ceil(V - 1e-9)); }

int DrapeauxAlignement(TAlignementTexte A) {
  switch (A) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

}  // namespace

// The band's font is copied here, so a later change of the band's font does not reach this label.
// An empty label still gets the height of one line.
TQRLabel::TQRLabel(TQRBande* Parent) : TQRElement(Parent) {
  if (Parent) Font = Parent->Font;
  AjusterTaille();
}

// Assigning Caption directly changes the text but leaves the box as it was; the size follows only
// through the setters or AjusterTaille.
void TQRLabel::SetCaption(const QString& Texte) {
  Caption = Texte;
  if (AutoSize) AjusterTaille();
}

void TQRLabel::SetFont(const QFont& Police) {
  Font = Police;
  if (AutoSize) AjusterTaille();
}

// Does not look at AutoSize: the callers decide. The top left corner stays put, so the box grows
// to the right and downwards.
void TQRLabel::AjusterTaille() {
  Largeur = Plafond(LargeurTexte(Font, Caption));
  Hauteur = Plafond(HauteurLigne(Font));
}

// AlignToBand replaces Gauche and keeps the rest. For a label 100 wide in a band of 718, the left
// edge becomes 618 on the right, 309 in the centre and 0 otherwise.
QRect TQRLabel::BoiteDansZone(int LargeurZone) const {
  if (AlignClient) return QRect(0, 0, LargeurZone, Hauteur);
  QRect R = Rect();
  if (AlignToBand) {
    switch (Alignment) {
      case taRightJustify: R.moveLeft(LargeurZone - R.width()); break;
      case taCenter: R.moveLeft((LargeurZone - R.width()) / 2); break;
      default: R.moveLeft(0); break;
    }
  }
  return R;
}

// Shared with TQRExpr, which only changes what TexteImprime answers. The background is filled
// before the test for empty text, so an opaque label without text still covers what lies under it.
void TQRLabel::Imprimer(TContexteDessin& C, const QRect& Boite) {
  QPainter& P = C.P;
  const QString Texte = TexteReel(Font, TexteImprime(C));
  if (!Transparent) P.fillRect(Boite, Color);
  if (Texte.isEmpty()) return;
  P.setFont(PolicePourPeripherique(Font, C.Peripherique));
  P.setPen(CouleurPolice);
  if (LabelAngle) {
    // Along the rising diagonal, centred in the box.
    P.save();
    P.translate(QRectF(Boite).center());
    // Painter angles turn clockwise, hence the minus sign: a square box gives -45 degrees, text
    // climbing to the right.
    P.rotate(-qRadiansToDegrees(std::atan2(double(Boite.height()), double(Boite.width()))));
    const double L = LargeurTexte(Font, TexteImprime(C)), H = HauteurLigne(Font);
    P.drawText(QRectF(-L / 2, -H / 2, L, H), Qt::AlignCenter | Qt::TextDontClip, Texte);
    P.restore();
    return;
  }
  int Drapeaux = DrapeauxAlignement(Alignment) | Qt::AlignTop | Qt::TextSingleLine;
  // A fitted box must not cut a letter when the device's metrics come out slightly wider than the
  // measured ones; a box of fixed size does clip its text.
  if (AutoSize) Drapeaux |= Qt::TextDontClip;
  P.drawText(QRectF(Boite), Drapeaux, Texte);
}

// An expression other than PAGENUMBER, whatever its case, prints as empty text. The number
// restarts at 1 for each report of a job.
QString TQRExpr::TexteImprime(const TContexteDessin& C) const {
  if (Expression.compare("PAGENUMBER", Qt::CaseInsensitive) == 0) return QString::number(C.Page);
  return QString();
}

QRect TQRExpr::BoiteDansZone(int LargeurZone) const {
  // The text is known only on the page: an auto-sized box is as wide as
  // the area, the alignment then places the text in it.
  if (AutoSize && AlignToBand) return QRect(0, Haut, LargeurZone, Hauteur);
  return TQRLabel::BoiteDansZone(LargeurZone);
}

void TQRShape::Paint(QPainter& P) const {
  // Saved and restored so that the pen and brush do not leak into whatever is drawn next.
  P.save();
  P.setPen(Pen);
  P.setBrush(Brush);
  DessinerForme(P, Shape, QRect(0, 0, Largeur, Hauteur), true, TailleCoin(Largeur, RoundFactor));
  P.restore();
}

void TQRShape::Print(QPainter& P, const QRect& Boite) const {
  P.save();
  P.setPen(Pen);
  P.setBrush(Brush);
  // The corner size comes from the control's width in screen pixels, which
  // report pixels are.
  DessinerForme(P, Shape, Boite, false, TailleCoin(Largeur, RoundFactor));
  P.restore();
}

void TQRImage::Imprimer(TContexteDessin& C, const QRect& Boite) {
  if (Picture.isNull()) return;
  QPainter& P = C.P;
  P.save();
  // Intersecting keeps a clip already set on the painter, and cuts an unstretched picture larger
  // than its box at the box's edges.
  P.setClipRect(Boite, Qt::IntersectClip);
  // Stretching ignores the picture's proportions. Otherwise a picture of 200 by 100 pixels covers
  // 200 by 100 report pixels, whatever the device's resolution.
  if (Stretch)
    P.drawImage(QRectF(Boite), Picture);
  else
    P.drawImage(QRectF(QPointF(Boite.topLeft()), QSizeF(Picture.size())), Picture);
  P.restore();
}

TQRRichText::TQRRichText(TQRBande* Parent) : TQRElement(Parent), FDocument(std::make_unique<QTextDocument>()) {
  // Qt's default document margin would push the text inwards from the edges of the box.
  FDocument->setDocumentMargin(0);
}
TQRRichText::~TQRRichText() = default;

void TQRRichText::Imprimer(TContexteDessin& C, const QRect& Boite) {
  // A copy whose fonts are the ones drawn, laid out in report pixels.
  std::unique_ptr<QTextDocument> D(FDocument->clone());
  D->setDefaultFont(PoliceReelle(FDocument->defaultFont()));
  for (QTextBlock B = D->begin(); B.isValid(); B = B.next())
    for (auto it = B.begin(); !it.atEnd(); ++it) {
      const QTextFragment Fr = it.fragment();
      const QStringList Familles = Fr.charFormat().fontFamilies().toStringList();
      // Holds just the families and the hinting, so merging it leaves each fragment's size, weight
      // and colour alone.
      QTextCharFormat F;
      F.setFontFamilies({FamilleReelle(Familles.isEmpty() ? FDocument->defaultFont().family() : Familles.first())});
      F.setFontHintingPreference(QFont::PreferNoHinting);
      QTextCursor Curseur(D.get());
      Curseur.setPosition(Fr.position());
      Curseur.setPosition(Fr.position() + Fr.length(), QTextCursor::KeepAnchor);
      Curseur.mergeCharFormat(F);
    }
  // Line breaks are measured on the reference device rather than on the target, so the text wraps
  // alike on screen and on paper.
  D->documentLayout()->setPaintDevice(const_cast<QPaintDevice*>(&PeripheriqueReference()));
  D->setTextWidth(Boite.width());
  QPainter& P = C.P;
  P.save();
  P.translate(Boite.topLeft());
  // Text below the bottom of the box is cut, not carried over to the next page.
  D->drawContents(&P, QRectF(0, 0, Boite.width(), Boite.height()));
  P.restore();
}

TQRMemo::TQRMemo(TQRBande* Parent) : TQRElement(Parent) {
  if (Parent) Font = Parent->Font;
}

void TQRMemo::Imprimer(TContexteDessin& C, const QRect& Boite) {
  QPainter& P = C.P;
  if (!Transparent) P.fillRect(Boite, Color);
  if (Lines.isEmpty()) return;
  P.setFont(PolicePourPeripherique(Font, C.Peripherique));
  P.setPen(CouleurPolice);
  double Y = Boite.top();
  const int Drapeaux = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  for (const QString& L : Lines) {
    const QString T = TexteReel(Font, L);
    // The height is practically unlimited, so wrapping alone decides how far a line goes. Nothing
    // clips at the bottom of the box: a long memo runs past it.
    const QRectF Zone(Boite.left(), Y, Boite.width(), 1e6);
    // A blank line is measured as a space; measured as empty it could take no height and the next
    // line would move up into its place.
    const QRectF Occupe = P.boundingRect(Zone, Drapeaux, T.isEmpty() ? QStringLiteral(" ") : T);
    P.drawText(Zone, Drapeaux, T);
    Y += Occupe.height();
  }
}

// --- bands ---------------------------------------------------------------------------

TQRBande::TQRBande(TQRRapport* R, TTypeBande T) : Rapport(R), Type(T), Font(R->Font) {}
TQRBande::~TQRBande() = default;

void TQRBande::SetHauteurMM(double Millimetres) { Hauteur = MMVersPixelsEntiers(Millimetres); }

int TQRBande::Largeur() const { return Rapport->Width(); }

// Compares addresses without reading the piece. Once found, the piece is destroyed and the
// caller's pointer to it must not be used again.
void TQRBande::Retirer(const TQRElement* Element) {
  auto it = std::find_if(Elements.begin(), Elements.end(), [&](const auto& E) { return E.get() == Element; });
  if (it != Elements.end()) Elements.erase(it);
}

QPaintDevice* TCiblePagination::Peripherique() { return &FPeripherique; }
bool TCiblePagination::NouvellePage() { return FPeripherique.newPage(); }

// --- the report and its pages --------------------------------------------------------

TQRRapport::TQRRapport() = default;
TQRRapport::~TQRRapport() = default;

// Pieces already made keep the font they copied from their band, and those of ElementsPage are not
// touched: call this before filling the bands.
void TQRRapport::SetFont(const QFont& Police) {
  Font = Police;
  for (TQRBande* B : {&BandeTitre, &BandeEnfantTitre, &BandeEntetePage, &BandeEnteteColonne, &BandeDetail, &BandeResume,
                      &BandePiedPage})
    B->Font = Police;
}

// The paper's sizes are kept as for portrait and swapped here: A4 is 794 pixels wide in portrait
// and 1123 in landscape.
int TQRRapport::LargeurPage() const {
  return MMVersPixelsEntiers(Orientation == QPageLayout::Portrait ? LargeurPapierMM : HauteurPapierMM);
}
int TQRRapport::HauteurPage() const {
  return MMVersPixelsEntiers(Orientation == QPageLayout::Portrait ? HauteurPapierMM : LargeurPapierMM);
}
int TQRRapport::MargeGauche() const { return MMVersPixelsEntiers(MargeGaucheMM); }
int TQRRapport::MargeHaut() const { return MMVersPixelsEntiers(MargeHautMM); }
// Each length is rounded before subtracting, so margins and width add up exactly: A4 with margins
// of 10 mm gives 794 - 38 - 38 = 718.
int TQRRapport::Width() const { return LargeurPage() - MargeGauche() - MMVersPixelsEntiers(MargeDroiteMM); }
int TQRRapport::HauteurUtile() const { return HauteurPage() - MargeHaut() - MMVersPixelsEntiers(MargeBasMM); }

void TQRRapport::ConfigurerPage(QPagedPaintDevice& Peripherique) const {
  // The size is given as for portrait and the orientation is applied by the layout below, so the
  // two sides must not be swapped here as well.
  const QPageSize Taille(QSizeF(LargeurPapierMM, HauteurPapierMM), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyOrientationMatch);
  Peripherique.setPageLayout(QPageLayout(Taille, Orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void TQRRapport::AvantImpression() {
  if (SurAvantImpression) SurAvantImpression();
}

void TQRRapport::BesoinDonnees(bool& MoreData) {
  // Reset first, so that a report without a callback prints no rows instead of looping for ever.
  MoreData = false;
  if (SurBesoinDonnees) SurBesoinDonnees(MoreData);
}

namespace {

// The painter begun on the device, in report pixels.
bool CommencerPeinture(QPainter& P, QPaintDevice* D) {
  if (!D || !P.begin(D)) return false;
  P.setRenderHint(QPainter::Antialiasing, true);
  P.setRenderHint(QPainter::TextAntialiasing, true);
  // At 1200 dots per inch the scale is 12.5, so a box 100 wide covers 1250 device pixels.
  P.setWorldTransform(QTransform::fromScale(EchelleX(*D), EchelleY(*D)));
  return true;
}

// The next page of the target; the painter follows onto it when the pages
// are separate devices.
bool PageSuivante(QPainter& P, TCiblePages& Cible) {
  if (!Cible.NouvellePage()) return false;
  // A paged device keeps its painter across pages, with scale and hints. A separate device needs a
  // new begin, which resets both, hence CommencerPeinture again.
  if (!Cible.PagesSeparees()) return true;
  P.end();
  return CommencerPeinture(P, Cible.Peripherique());
}

}  // namespace

// Prints the bands of one report page after page.
class TMoteurRapport {
public:
  TMoteurRapport(TQRRapport& R, QPainter& P, QPaintDevice& D, TCiblePages& C)
      : Rapport(R), Cible(C), Contexte{P, D, 1} {}

  void Executer() {
    // Runs before the first header is drawn, so whatever the event fills in already shows on page
    // 1.
    Rapport.AvantImpression();
    DebutPage();
    TQRBande& Detail = Rapport.BandeDetail;
    if (Detail.Enabled)
      for (;;) {
        bool Suite = false;
        // The row is fetched before its place is known, so the callback may still set the band's
        // height. If the row then changes page, the footer of the page being left is drawn after
        // the callback has run.
        Rapport.BesoinDonnees(Suite);
        if (!Suite) break;
        Placer(Detail.Hauteur);
        ImprimerBande(Detail);
      }
    TQRBande& Resume = Rapport.BandeResume;
    if (Resume.Enabled) {
      Placer(Resume.Hauteur);
      // With the limit at 1000 and a summary 200 high, a Y of 300 moves down to 800. The maximum
      // keeps the band from climbing over rows already printed.
      if (Resume.AlignToBottom) Y = std::max(Y, Bas() - Resume.Hauteur);
      ImprimerBande(Resume);
    }
    FinPage();
    Rapport.FNombrePages = Contexte.Page;
  }

private:
  TQRRapport& Rapport;
  TCiblePages& Cible;
  TContexteDessin Contexte;
  int Y = 0;           // top of the next band, from the top margin
  int DebutCorps = 0;  // where the bands below the headers start

  // The lowest point bands may reach, measured from the top margin: the usable height less the
  // footer, when there is one.
  int Bas() const {
    const TQRBande& Pied = Rapport.BandePiedPage;
    return Rapport.HauteurUtile() - (Pied.Enabled ? Pied.Hauteur : 0);
  }

  // A band that does not fit goes to the next page, unless the page is
  // still empty (a band taller than a page is printed cut rather than
  // never).
  void Placer(int Hauteur) {
    // A band ending exactly on the limit fits: with the limit at 1007 and Y at 980, a height of 27
    // stays and 28 changes page.
    if (Y + Hauteur > Bas() && Y > DebutCorps) {
      // The footer and overlays belong to the page being left, so they are drawn before the device
      // moves on and while Page still holds the old number. Page then grows before DebutPage,
      // which prints the title on page 1 alone.
      FinPage();
      PageSuivante(Contexte.P, Cible);
      ++Contexte.Page;
      DebutPage();
    }
  }

  void DebutPage() {
    Y = 0;
    ImprimerBande(Rapport.BandeEntetePage);
    // Disabling the title also drops its child band, even if that one is enabled.
    if (Contexte.Page == 1 && Rapport.BandeTitre.Enabled) {
      ImprimerBande(Rapport.BandeTitre);
      ImprimerBande(Rapport.BandeEnfantTitre);
    }
    ImprimerBande(Rapport.BandeEnteteColonne);
    DebutCorps = Y;
  }

  // The footer sits at a fixed height, wherever the rows stopped. The overlays come last so that
  // they lie on top of the bands; they are placed by their bounds, without BoiteDansZone, so
  // AlignToBand has no effect on them.
  void FinPage() {
    TQRBande& Pied = Rapport.BandePiedPage;
    if (Pied.Enabled) {
      Y = Rapport.HauteurUtile() - Pied.Hauteur;
      ImprimerBande(Pied);
    }
    const QRect Zone(Rapport.MargeGauche(), Rapport.MargeHaut(), Rapport.Width(), Rapport.HauteurUtile());
    for (auto& E : Rapport.ElementsPage)
      if (E->Enabled) E->Imprimer(Contexte, E->AlignClient ? Zone : E->Rect().translated(Zone.topLeft()));
  }

  void ImprimerBande(TQRBande& B) {
    // A disabled band takes up no height, so the following bands move up.
    if (!B.Enabled) return;
    const QPoint Origine(Rapport.MargeGauche(), Rapport.MargeHaut() + Y);
    const int Largeur = Rapport.Width();
    for (auto& E : B.Elements) {
      if (!E->Enabled) continue;
      QRect Boite = E->BoiteDansZone(Largeur);
      // Overrides the piece's own answer, which for a label keeps the text's height, with the full
      // height of the band.
      if (E->AlignClient) Boite = QRect(0, 0, Largeur, B.Hauteur);
      E->Imprimer(Contexte, Boite.translated(Origine));
    }
    // Advances by the band's height, not by what its pieces cover: a piece taller than its band
    // runs into the next one.
    Y += B.Hauteur;
  }
};

// Null reports are skipped without leaving a blank page. A new page is started between reports
// only, since the device opens on its first page.
bool DessinerRapports(const std::vector<TQRRapport*>& Rapports, TCiblePages& Cible) {
  QPaintDevice* D = Cible.Peripherique();
  QPainter P;
  if (!CommencerPeinture(P, D)) return false;
  bool Premier = true;
  for (TQRRapport* R : Rapports) {
    if (!R) continue;
    if (!Premier) PageSuivante(P, Cible);
    Premier = false;
    // The first device stands for every page's (same size and resolution).
    TMoteurRapport M(*R, P, *D, Cible);
    M.Executer();
  }
  return P.end();
}

bool TQRRapport::Dessiner(TCiblePages& Cible) { return DessinerRapports({this}, Cible); }
