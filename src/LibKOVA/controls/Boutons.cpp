/*
 * Draws picture buttons and turns mouse input into clicks, group changes and dialog results.
 * TKOVASpeedButton and TKOVABitBtn hand their picture to a TKOVAButtonGlyph, which fetches the cut
 * state images from one shared cache when first drawn, then places and paints picture and caption.
 * TBtnGraphique works apart from these: it paints its own picture and border and leaves the
 * caption to a child label, whose place and colour must be refreshed when the state changes.
 * Setters store a value and ask for a repaint, and the paint events read the stored state. The
 * cache has no lock and holds pixmaps, so all this belongs to the GUI thread.
 */
#include "LibKOVA/controls/Boutons.h"

#include <QAction>
#include <QBitmap>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <algorithm>

namespace {

// Makes a picture transparent where it has the colour of its bottom-left
// pixel, as pictures without alpha channel (BMP) are meant.
QPixmap RendreTransparent(const QPixmap& Image) {
  // A null picture has no bottom-left pixel to read, and a picture with an alpha channel already
  // says what is transparent; both pass unchanged.
  if (Image.isNull() || Image.hasAlphaChannel()) return Image;
  const QImage I = Image.toImage();
  const QColor Fond = I.pixelColor(0, I.height() - 1);
  QPixmap P = Image;
  // MaskInColor makes the matching pixels the transparent ones. Pixels of that colour inside the
  // drawing turn transparent too, not just the surroundings.
  P.setMask(Image.createMaskFromColor(Fond, Qt::MaskInColor));
  return P;
}

// The disabled look of a picture: its shape embossed, highlight one pixel
// down and right, shadow in place.
QPixmap ImageDesactivee(const QPixmap& Haut) {
  if (Haut.isNull()) return Haut;
  QImage Forme = Haut.toImage().convertToFormat(QImage::Format_ARGB32);
  // Paints the shape in one colour: SourceIn replaces the colour of what is already drawn but
  // keeps its alpha, so transparent pixels stay transparent.
  auto Teindre = [&Forme](const QColor& C) {
    QImage T(Forme.size(), QImage::Format_ARGB32);
    T.fill(Qt::transparent);
    QPainter P(&T);
    P.drawImage(0, 0, Forme);
    P.setCompositionMode(QPainter::CompositionMode_SourceIn);
    P.fillRect(T.rect(), C);
    return T;
  };
  QImage Resultat(Forme.size(), QImage::Format_ARGB32);
  Resultat.fill(Qt::transparent);
  QPainter P(&Resultat);
  // The highlight goes first so that the shadow covers it, leaving only a rim at the lower right.
  // The result keeps the picture's size, so a highlight beyond the last row or column is cut off.
  P.drawImage(1, 1, Teindre(VersQColor(clBtnHighlight)));
  P.drawImage(0, 0, Teindre(VersQColor(clBtnShadow)));
  // The painter must let go of the image before it is converted.
  P.end();
  return QPixmap::fromImage(Resultat);
}

QColor Gris201() { return QColor(201, 201, 201); }

}  // namespace

// ---------------------------------------------------------------------------
// Glyphs

TKOVAGlyphList::TKOVAGlyphList(const QPixmap& Image, int NumGlyphs) {
  // A null picture leaves the four state images null, and drawing then skips them.
  if (Image.isNull()) return;
  const int N = std::clamp(NumGlyphs, 1, 4);
  const QPixmap Source = RendreTransparent(Image);
  // Whole-pixel division: a 50 pixel wide picture of 4 images gives 12 pixels each, and the last 2
  // columns are dropped. A picture narrower than its image count gives 0 and leaves the list
  // empty.
  const int L = Source.width() / N;
  if (L <= 0) return;
  QPixmap Parts[4];
  for (int I = 0; I < N; ++I) Parts[I] = Source.copy(I * L, 0, L, Source.height());
  Images[bsUp] = Parts[0];
  // With 2 images, the second serves as disabled while down and held down reuse the first; with 1
  // image the disabled one is embossed from it.
  Images[bsDisabled] = N >= 2 ? Parts[1] : ImageDesactivee(Parts[0]);
  Images[bsDown] = N >= 3 ? Parts[2] : Parts[0];
  Images[bsExclusive] = N >= 4 ? Parts[3] : Parts[0];
}

TKOVAGlyphCache& TKOVAGlyphCache::Instance() {
  static TKOVAGlyphCache Cache;
  return Cache;
}

// Finds or builds the state images of a picture. Copies of one QPixmap share a cacheKey, so
// buttons given the same pixmap get the same list, while the same file loaded twice counts as two
// pictures.
std::shared_ptr<const TKOVAGlyphList> TKOVAGlyphCache::Obtenir(const QPixmap& Image, int NumGlyphs) {
  const qint64 Cle = Image.cacheKey();
  // The cache holds weak references only: a list dies with the last button glyph that uses it.
  // Dead entries are swept here, at each request, so they do not pile up.
  Entrees.erase(std::remove_if(Entrees.begin(), Entrees.end(), [](const TEntree& E) { return E.Liste.expired(); }),
                Entrees.end());
  // The image count is part of the match, because the same picture cut in 2 or in 4 gives
  // different state images.
  for (const TEntree& E : Entrees)
    if (E.Cle == Cle && E.NumGlyphs == NumGlyphs)
      if (auto L = E.Liste.lock()) return L;
  auto L = std::make_shared<const TKOVAGlyphList>(Image, NumGlyphs);
  Entrees.push_back({Cle, NumGlyphs, L});
  return L;
}

// Lists still held by buttons stay alive and usable; they are merely no longer shared with later
// requests.
void TKOVAGlyphCache::Vider() { Entrees.clear(); }

// Counts the lists in use, leaving out dead entries that wait for the next Obtenir to sweep them.
int TKOVAGlyphCache::Nombre() const {
  return int(std::count_if(Entrees.begin(), Entrees.end(), [](const TEntree& E) { return !E.Liste.expired(); }));
}

void TKOVAButtonGlyph::SetGlyph(const QPixmap& Image) {
  FGlyph = Image;
  // Dropping the list makes the next Image call fetch one for the new picture.
  FListe.reset();
}

// Answers whether the count is valid, not whether it changed: setting the present count again
// gives true and keeps the list.
bool TKOVAButtonGlyph::SetNumGlyphs(int N) {
  if (N < 1 || N > 4) return false;
  if (N != FNumGlyphs) {
    FNumGlyphs = N;
    FListe.reset();
  }
  return true;
}

QPixmap TKOVAButtonGlyph::Image(TButtonState Etat) const {
  if (FGlyph.isNull()) return QPixmap();
  // Fetched at the first use, so a button that is never drawn costs no cutting. FListe is mutable
  // to allow this in a const method.
  if (!FListe) FListe = TKOVAGlyphCache::Instance().Obtenir(FGlyph, FNumGlyphs);
  return FListe->Image(Etat);
}

// Worked out from the picture itself, so measuring does not force the state images to be made. A
// 32 pixel wide picture of 2 images measures 16.
QSize TKOVAButtonGlyph::TailleImage() const {
  if (FGlyph.isNull()) return QSize(0, 0);
  return QSize(FGlyph.width() / FNumGlyphs, FGlyph.height());
}

// Works in two steps: centres both parts across the layout axis, then settles Margin and Spacing
// along it. Positions are relative to Client until the very end. The parts are not clipped or
// shrunk, so contents too large for Client run over its edges.
void TKOVAButtonGlyph::Disposer(const QRect& Client, const QSize& TailleTexte, TButtonLayout Layout, int Margin,
                                int Spacing, QRect& RectImage, QRect& RectTexte) const {
  const QSize TI = TailleImage();
  QPoint PosImage, PosTexte;
  const bool Horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
  if (Horizontal) {
    PosTexte.setY((Client.height() - TailleTexte.height() + 1) / 2);
    PosImage.setY((Client.height() - TI.height() + 1) / 2);
  } else {
    PosTexte.setX((Client.width() - TailleTexte.width() + 1) / 2);
    PosImage.setX((Client.width() - TI.width() + 1) / 2);
  }
  // With only one of the two parts there is nothing to separate; a leftover gap would push the
  // lone part off centre.
  if (TailleTexte.width() == 0 || TI.width() == 0) Spacing = 0;
  const int TailleClient = Horizontal ? Client.width() : Client.height();
  const int TailleI = Horizontal ? TI.width() : TI.height();
  const int TailleT = Horizontal ? TailleTexte.width() : TailleTexte.height();
  // For a width of 100, an image of 16 and a text of 40: Spacing -1 gives (100 - 56) / 3 = 14
  // before, between and about after them; Spacing 4 gives (100 - 60 + 1) / 2 = 20, so the image
  // starts at 20 and the text at 40.
  if (Margin == -1) {
    if (Spacing == -1) {
      Margin = (TailleClient - (TailleI + TailleT)) / 3;
      Spacing = Margin;
    } else {
      Margin = (TailleClient - (TailleI + Spacing + TailleT) + 1) / 2;
    }
  } else if (Spacing == -1) {
    // A fixed margin with free spacing centres the text in what the image leaves: with margin 5 in
    // the same example, (100 - 21 - 40) / 2 = 19, so the text starts at 40.
    Spacing = (TailleClient - (Margin + TailleI) - TailleT) / 2;
  }
  switch (Layout) {
    case blGlyphLeft:
      PosImage.setX(Margin);
      PosTexte.setX(PosImage.x() + TI.width() + Spacing);
      break;
    case blGlyphRight:
      // For right and bottom the margin counts from the far edge and the text goes before the
      // image: margin 20 and spacing 4 put the image at 100 - 20 - 16 = 64 and the text at 64 - 4
      // - 40 = 20.
      PosImage.setX(Client.width() - Margin - TI.width());
      PosTexte.setX(PosImage.x() - Spacing - TailleTexte.width());
      break;
    case blGlyphTop:
      PosImage.setY(Margin);
      PosTexte.setY(PosImage.y() + TI.height() + Spacing);
      break;
    case blGlyphBottom:
      PosImage.setY(Client.height() - Margin - TI.height());
      PosTexte.setY(PosImage.y() - Spacing - TailleTexte.height());
      break;
  }
  RectImage = QRect(Client.topLeft() + PosImage, TI);
  RectTexte = QRect(Client.topLeft() + PosTexte, TailleTexte);
}

QRect TKOVAButtonGlyph::Dessiner(QPainter& Canvas, const QRect& Client, QPoint Decalage, const QString& Caption,
                                 TButtonLayout Layout, int Margin, int Spacing, TButtonState Etat,
                                 const QColor& CouleurTexte) const {
  const int Drapeaux = Qt::TextShowMnemonic | Qt::AlignCenter;
  // Measured with the flags it is drawn with, so the accelerator mark adds no width. An empty
  // caption counts as 0 by 0, which makes Disposer drop the spacing.
  const QSize TailleTexte = Caption.isEmpty() ? QSize(0, 0) : Canvas.fontMetrics().size(Drapeaux, Caption);
  QRect RI, RT;
  Disposer(Client, TailleTexte, Layout, Margin, Spacing, RI, RT);
  // The pressed offset is applied after the layout, so it moves picture and caption together
  // without changing their centring.
  RI.translate(Decalage);
  RT.translate(Decalage);
  const QPixmap P = Image(Etat);
  if (!P.isNull()) Canvas.drawPixmap(RI.topLeft(), P);
  if (!Caption.isEmpty()) {
    const QPen Ancien = Canvas.pen();
    if (Etat == bsDisabled) {
      Canvas.setPen(VersQColor(clBtnHighlight));
      // The highlight copy must come before the shadow copy, which covers all but its lower right
      // rim, as in the embossed picture.
      Canvas.drawText(RT.translated(1, 1), Drapeaux, Caption);
      Canvas.setPen(VersQColor(clBtnShadow));
      Canvas.drawText(RT, Drapeaux, Caption);
    } else {
      Canvas.setPen(CouleurTexte);
      Canvas.drawText(RT, Drapeaux, Caption);
    }
    // The canvas belongs to the caller, so its pen is given back as it was.
    Canvas.setPen(Ancien);
  }
  return RT;
}

// ---------------------------------------------------------------------------
// TBtnGraphique

TBtnGraphique::TBtnGraphique(QWidget* AOwner) : QWidget(AOwner) {
  QFont F(QStringLiteral("Arial"));
  F.setPointSize(12);
  F.setBold(true);
  F.setItalic(true);
  QWidget::setFont(F);
  QPalette P = palette();
  P.setColor(QPalette::WindowText, Qt::black);
  setPalette(P);
  setCursor(Qt::PointingHandCursor);

  FLabel = new QLabel(this);
  // The label covers part of the button; without this, presses on the caption would go to the
  // label and not to the button.
  FLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  FLabel->setFont(F);
  FLabel->hide();

  FTimer = new QTimer(this);
  // One blink phase lasts a second, so a full cycle takes two. The timer stays idle until
  // SetClignotement starts it.
  FTimer->setInterval(1000);
  connect(FTimer, &QTimer::timeout, this, &TBtnGraphique::TopTimer);
  MajCouleurLegende();
}

TBtnGraphique::~TBtnGraphique() = default;

void TBtnGraphique::SetForme(TypeBtnForme F) {
  if (F == FForme) return;
  FForme = F;
  // The widget's mask depends on the shape, so it has to be renewed with it, as after a change of
  // corner size.
  AppliquerRegion();
  update();
}

void TBtnGraphique::SetLgAngle(int N) {
  if (N == FLgAngle) return;
  FLgAngle = N;
  AppliquerRegion();
  // Paints at once, where update would wait for the event loop.
  repaint();
}

void TBtnGraphique::SetHtAngle(int N) {
  if (N == FHtAngle) return;
  FHtAngle = N;
  AppliquerRegion();
  repaint();
}

void TBtnGraphique::SetclBord(TCouleur C) {
  if (C == FclBord) return;
  FclBord = C;
  update();
}

void TBtnGraphique::SetclBordHG(TCouleur C) {
  if (C == FclBordHG) return;
  FclBordHG = C;
  update();
}

void TBtnGraphique::SetclBordBD(TCouleur C) {
  if (C == FclBordBD) return;
  FclBordBD = C;
  update();
}

void TBtnGraphique::SetLgBord(int N) {
  if (N < 0 || N == FLgBord) return;
  FLgBord = N;
  update();
}

void TBtnGraphique::SetGlyph(const QPixmap& Image) {
  FGlyph = Image;
  MajCouleurLegende();
  update();
}

void TBtnGraphique::SetNumGlyph(int N) {
  if ((N != 1 && N != 2) || N == FNumGlyph) return;
  FNumGlyph = N;
  MajCouleurLegende();
  update();
}

void TBtnGraphique::SetDown(bool D) {
  if (D == FDown) return;
  FDown = D;
  MajCouleurLegende();
  update();
}

void TBtnGraphique::SetFlat(bool F) {
  if (F == FFlat) return;
  FFlat = F;
  update();
}

void TBtnGraphique::SetLegende(const QString& Texte) {
  if (Texte == FLegende) return;
  FLegende = Texte;
  FLabel->setText(Texte);
  // Only a caption with text shows the label, whose new size then decides its place.
  FLabel->setVisible(!Texte.isEmpty());
  PlacerLegende();
  update();
}

void TBtnGraphique::SetHAlignTexte(TAlignment A) {
  if (A == FHAlignTexte) return;
  FHAlignTexte = A;
  PlacerLegende();
  update();
}

void TBtnGraphique::SetVAlignTexte(TTextLayout A) {
  if (A == FVAlignTexte) return;
  FVAlignTexte = A;
  PlacerLegende();
  update();
}

void TBtnGraphique::SetWordWrap(bool W) {
  if (W == FWordWrap) return;
  FWordWrap = W;
  FLabel->setWordWrap(W);
  PlacerLegende();
  update();
}

void TBtnGraphique::SetColor(TCouleur C) {
  if (C == FColor) return;
  FColor = C;
  update();
}

void TBtnGraphique::SetFont(const QFont& F) {
  QWidget::setFont(F);
  FLabel->setFont(F);
  PlacerLegende();
  update();
}

void TBtnGraphique::SetClignotement(bool Actif) {
  if (!isEnabled() || Actif == Clignotement) return;
  Clignotement = Actif;
  if (Actif)
    FTimer->start();
  else
    FTimer->stop();
  // Blinking starts in its second phase, so a two-part picture changes at once instead of a second
  // later; stopping goes back to the first phase.
  PhaseClignotement = Actif;
  MajCouleurLegende();
  update();
}

void TBtnGraphique::TopTimer() {
  PhaseClignotement = !PhaseClignotement;
  MajCouleurLegende();
  update();
}

// With a single picture this is false in every state. With two, being down or disabled holds the
// right half, so blinking shows no change then.
bool TBtnGraphique::MoitieDroite() const { return FNumGlyph == 2 && (FDown || !isEnabled() || PhaseClignotement); }

void TBtnGraphique::MajCouleurLegende() {
  // A disabled button keeps its caption, greyed, over its stripes or its
  // second picture; the second picture of an enabled button (down or
  // blinking) takes a button-face caption.
  QColor Couleur = palette().color(QPalette::WindowText);
  // Disabled must be tested first: a disabled button with two pictures also answers true to
  // MoitieDroite and would otherwise get the button-face colour.
  if (!isEnabled())
    Couleur = VersQColor(clGray);
  else if (MoitieDroite())
    Couleur = VersQColor(clBtnFace);
  QPalette P = FLabel->palette();
  P.setColor(QPalette::WindowText, Couleur);
  FLabel->setPalette(P);
}

// Sizes the label to its text, then aligns it with a margin that depends on the pressed state, so
// it must run after FEtat changes. For a 20 pixel high caption in a 40 pixel high button, centred
// Y goes from 7 at rest to 9 when pressed, and bottom Y from 15 to 19.
void TBtnGraphique::PlacerLegende() {
  const int M = FEtat == 2 ? 1 : 5;
  if (FWordWrap) {
    // A wrapped caption takes the width between the margins and the height its lines then need.
    // The floor of 1 keeps the width valid on a very narrow button.
    const int L = std::max(1, width() - 2 * M);
    FLabel->resize(L, FLabel->heightForWidth(L));
  } else {
    FLabel->adjustSize();
  }
  const int LL = FLabel->width(), HL = FLabel->height();
  int X = M, Y = M;
  switch (FVAlignTexte) {
    case tlTop: Y = M; break;
    case tlCenter: Y = (height() - M - HL) / 2; break;
    case tlBottom: Y = height() - M - HL; break;
  }
  switch (FHAlignTexte) {
    case taLeftJustify: X = M; break;
    // The floor of 0 keeps the start of an overlong caption visible and lets its end be cut off.
    case taRightJustify: X = std::max(0, width() - M - LL); break;
    case taCenter: X = std::max(0, (width() - M - LL) / 2); break;
  }
  FLabel->move(X, Y);
}

// The mask limits both what is painted and where the mouse is felt to the button's shape.
void TBtnGraphique::AppliquerRegion() {
  const QRect R = rect();
  switch (FForme) {
    case fmRectangle: clearMask(); break;
    case fmRond: setMask(QRegion(R, QRegion::Ellipse)); break;
    case fmRoundRec: {
      QPainterPath Chemin;
      // The angles are full corner widths and heights, while the path wants radii: 15 gives 7.5.
      Chemin.addRoundedRect(QRectF(R), FLgAngle / 2.0, FHtAngle / 2.0);
      setMask(QRegion(Chemin.toFillPolygon().toPolygon()));
      break;
    }
  }
}

void TBtnGraphique::resizeEvent(QResizeEvent*) {
  // Both the mask and the caption's place are computed from the widget's size and would be stale
  // after a resize.
  AppliquerRegion();
  PlacerLegende();
}

// Paints from back to front: face, picture, border, then the stripes of a disabled button. The
// caption is a child widget and so appears above all of it.
void TBtnGraphique::paintEvent(QPaintEvent*) {
  QPainter P(this);
  const int W = width(), H = height();
  P.fillRect(rect(), VersQColor(FColor));
  const bool Presse = FEtat == 2;

  // Picture.
  if (!FGlyph.isNull()) {
    if (FNumGlyph == 1) {
      // Pressing moves a single picture 2 pixels down and right; a two-part picture stays in place
      // and shows its state by the half drawn.
      const int D = Presse ? FLgBord + 2 : FLgBord;
      P.drawPixmap(D, D, FGlyph);
    } else {
      const int L = FGlyph.width() / 2;
      P.drawPixmap(FLgBord, FLgBord, FGlyph, MoitieDroite() ? L : 0, 0, L, FGlyph.height());
    }
  }

  // Border.
  if (!isEnabled() || !FFlat || Survole) {
    QColor HG, BD;
    const QColor Bord = VersQColor(FclBord);
    if (!isEnabled()) {
      HG = BD = Bord;
    } else if (Presse) {
      // Swapping the light and dark sides makes the button look sunken.
      HG = VersQColor(FclBordBD);
      BD = VersQColor(FclBordHG);
    } else {
      HG = VersQColor(FclBordHG);
      BD = VersQColor(FclBordBD);
    }
    const int E = FLgBord;
    P.setBrush(Qt::NoBrush);
    switch (FForme) {
      case fmRectangle: {
        P.setPen(QPen(Bord, 0));
        P.drawRect(0, 0, W - 1, H - 1);
        // Each turn draws one ring of the bevel, the dark lines last, so they own the top-right
        // and bottom-left corner pixels. With W 40 and E 2, the outline is at 0 and 39, the bevel
        // at 1 to 2 and 37 to 38, and the inner outline at 3 and 36.
        for (int I = 1; I <= E; ++I) {
          P.setPen(QPen(HG, 0));
          P.drawLine(I, I, W - 1 - I, I);
          P.drawLine(I, I, I, H - 1 - I);
          P.setPen(QPen(BD, 0));
          P.drawLine(W - 1 - I, I, W - 1 - I, H - 1 - I);
          P.drawLine(I, H - 1 - I, W - 1 - I, H - 1 - I);
        }
        P.setPen(QPen(Bord, 0));
        P.drawRect(E + 1, E + 1, W - 3 - 2 * E, H - 3 - 2 * E);
        break;
      }
      case fmRond: {
        // Without bevel a round shape gets no outline either; Interieur counts on this when it
        // returns the whole face.
        if (E < 1) break;
        // Three rings around one centre, each drawn on whole pixels with
        // smoothed edges: they touch, with no gap and no overlap.
        P.setRenderHint(QPainter::Antialiasing);
        P.setPen(QPen(Bord, 1));
        P.drawEllipse(QRectF(0.5, 0.5, W - 1, H - 1));
        // The pen straddles its path, so the arc runs through the middle of the bevel: with W 40
        // and E 2 it starts at 2 and covers 1 to 3, between the outline at 0 to 1 and the inner
        // outline at 3 to 4.
        const QRectF Arc(1 + E / 2.0, 1 + E / 2.0, W - 2.0 - E, H - 2.0 - E);
        P.setPen(QPen(HG, E, Qt::SolidLine, Qt::FlatCap));
        // Angles count in sixteenths of a degree, counter-clockwise from three o'clock: 45 to 225
        // is the upper left half, and the next arc takes the lower right. Flat caps keep each half
        // from running into the other.
        P.drawArc(Arc, 45 * 16, 180 * 16);
        P.setPen(QPen(BD, E, Qt::SolidLine, Qt::FlatCap));
        P.drawArc(Arc, 225 * 16, 180 * 16);
        P.setPen(QPen(Bord, 1));
        P.drawEllipse(QRectF(E + 1.5, E + 1.5, W - 3.0 - 2 * E, H - 3.0 - 2 * E));
        break;
      }
      case fmRoundRec: {
        if (E < 1) break;
        // The outline, the bevel and the inner outline side by side, their
        // corners around the same centres (each ring's radius the outer one
        // less its inset), with smoothed edges: one border of E + 2 pixels.
        P.setRenderHint(QPainter::Antialiasing);
        const auto Anneau = [&](const QColor& Couleur, qreal Retrait, qreal Epaisseur) {
          // The pen is centred on its path, so the path lies half a thickness further in: an inset
          // of 1 and a thickness of 2 give 2, and a corner radius of 7.5 shrinks to 5.5. The floor
          // of 0 covers bevels wider than the corner.
          const qreal Milieu = Retrait + Epaisseur / 2.0;
          P.setPen(QPen(Couleur, Epaisseur));
          P.drawRoundedRect(QRectF(Milieu, Milieu, W - 2 * Milieu, H - 2 * Milieu),
                            std::max<qreal>(0, FLgAngle / 2.0 - Milieu), std::max<qreal>(0, FHtAngle / 2.0 - Milieu));
        };
        Anneau(Bord, 0, 1);
        Anneau(HG, 1, E);
        Anneau(BD, 1, E);
        Anneau(Bord, 1 + E, 1);
        break;
      }
    }
  }

  // A disabled button with one picture is striped, inside its border.
  if (!isEnabled() && FNumGlyph == 1) {
    // The round shapes switched smoothing on for their rings; the stripes need crisp one-pixel
    // lines.
    P.setRenderHint(QPainter::Antialiasing, false);
    // The clip keeps the straight stripes out of the border's rounded corners. Nothing is painted
    // after them, so it is not undone.
    P.setClipPath(Interieur());
    P.setPen(QPen(VersQColor(clSilver), 0));
    for (int X = 3; X < W; X += 3) P.drawLine(X, FLgBord + 1, X, H - 2 * FLgBord - 2);
  }
}

// What lies inside the border: the whole button for a rounded shape without
// bevel, else the face within the inner outline, its corners rounder by a
// pixel so that no pixel the outline's smoothed corners touch is taken.
QPainterPath TBtnGraphique::Interieur() const {
  const int W = width(), H = height();
  const bool SansBord = FLgBord < 1 && FForme != fmRectangle;
  // The border is an outline, E pixels of bevel and an inner outline: E + 2 in all. A rectangle
  // draws both outlines even with E at 0, so its inset is then still 2.
  const qreal Retrait = SansBord ? 0 : FLgBord + 2;
  const qreal Arrondi = SansBord ? 0 : 1;
  const QRectF Face(Retrait, Retrait, W - 2 * Retrait, H - 2 * Retrait);
  QPainterPath Chemin;
  switch (FForme) {
    case fmRectangle: Chemin.addRect(Face); break;
    case fmRond: Chemin.addEllipse(Face.adjusted(Arrondi / 2, Arrondi / 2, -Arrondi / 2, -Arrondi / 2)); break;
    case fmRoundRec:
      Chemin.addRoundedRect(Face, std::max<qreal>(0, FLgAngle / 2.0 - Retrait + Arrondi),
                            std::max<qreal>(0, FHtAngle / 2.0 - Retrait + Arrondi));
      break;
  }
  return Chemin;
}

void TBtnGraphique::mousePressEvent(QMouseEvent* E) {
  // A button held down by SetDown does not take the pressed look, yet its release still counts as
  // a click.
  if (E->button() == Qt::LeftButton && isEnabled() && !FDown) {
    FEtat = 2;
    PlacerLegende();
    update();
  }
  E->accept();
}

void TBtnGraphique::mouseReleaseEvent(QMouseEvent* E) {
  const bool Gauche = E->button() == Qt::LeftButton;
  // Cleared before the caption is placed, since PlacerLegende reads it to choose the margin.
  FEtat = 0;
  if (Gauche && isEnabled()) {
    PlacerLegende();
    update();
  }
  // Letting go outside the button cancels the click, while the pressed look has already been
  // undone above.
  if (Gauche && isEnabled() && rect().contains(E->position().toPoint())) {
    emit clicked();
    if (OnClick) OnClick(this);
  }
  E->accept();
}

void TBtnGraphique::enterEvent(QEnterEvent*) {
  if (FFlat && isEnabled()) {
    Survole = true;
    update();
  }
}

void TBtnGraphique::leaveEvent(QEvent*) {
  if (FFlat && isEnabled()) {
    Survole = false;
    update();
  }
}

void TBtnGraphique::changeEvent(QEvent* E) {
  // Enabling goes through Qt's own setEnabled, so this event is where the caption colour can
  // follow it.
  if (E->type() == QEvent::EnabledChange) {
    MajCouleurLegende();
    update();
  }
  QWidget::changeEvent(E);
}

// ---------------------------------------------------------------------------
// TKOVASpeedButton

TKOVASpeedButtonActionLink::TKOVASpeedButtonActionLink(TKOVASpeedButton* Bouton, QAction* Action)
    : QObject(Bouton), FBouton(Bouton), FAction(Action) {
  // Without an action the link connects nothing and stays idle.
  if (!Action) return;
  connect(Action, &QAction::changed, this, &TKOVASpeedButtonActionLink::Actualiser);
  connect(Action, &QAction::toggled, this, &TKOVASpeedButtonActionLink::Actualiser);
  connect(Bouton, &QAbstractButton::clicked, Action, [this] {
    if (FAction) FAction->trigger();
  });
  Actualiser();
}

void TKOVASpeedButtonActionLink::Actualiser() {
  // FAction turns null by itself when the action is destroyed; the button then keeps its last
  // state.
  if (!FAction) return;
  FBouton->setText(FAction->text());
  FBouton->setToolTip(FAction->toolTip());
  FBouton->setEnabled(FAction->isEnabled());
  FBouton->setVisible(FAction->isVisible());
  // QAction has no group number of its own, so it comes from a dynamic property. It must be set
  // before the checked state, because SetDown forces a button of group 0 up.
  const QVariant Groupe = FAction->property("GroupIndex");
  if (Groupe.isValid()) FBouton->SetGroupIndex(Groupe.toInt());
  if (FAction->isCheckable()) FBouton->SetDown(FAction->isChecked());
  // The icon only fills an empty picture, so one set on the button is kept, and a later change of
  // the action's icon does not replace it. An icon that lists no sizes is asked for 16 by 16.
  if (!FAction->icon().isNull() && FBouton->Glyph().isNull()) {
    const QList<QSize> Tailles = FAction->icon().availableSizes();
    FBouton->SetGlyph(FAction->icon().pixmap(Tailles.isEmpty() ? QSize(16, 16) : Tailles.first()));
  }
}

TKOVASpeedButton::TKOVASpeedButton(QWidget* AOwner) : QAbstractButton(AOwner) {
  // Without a focus policy, a click leaves the keyboard focus in the field the user was editing.
  setFocusPolicy(Qt::NoFocus);
  resize(23, 22);
  setAttribute(Qt::WA_Hover);
}

TKOVASpeedButton::~TKOVASpeedButton() = default;

void TKOVASpeedButton::SetAllowAllUp(bool A) {
  if (A == FAllowAllUp) return;
  FAllowAllUp = A;
  MettreAJourGroupe();
}

void TKOVASpeedButton::SetGroupIndex(int G) {
  if (G == FGroupIndex) return;
  FGroupIndex = G;
  // A button that is already down when it joins a group releases the one that was down there, and
  // its AllowAllUp is passed on to the whole group.
  MettreAJourGroupe();
}

void TKOVASpeedButton::SetDown(bool D) {
  // Only a grouped button can be held down.
  if (FGroupIndex == 0) D = false;
  if (D == FDown) return;
  // Without AllowAllUp a down button refuses to come up by itself; it is released only when
  // another of its group goes down, through MettreAJourGroupe.
  if (FDown && !FAllowAllUp) return;
  FDown = D;
  update();
  if (D) MettreAJourGroupe();
}

// The buttons of a group share AllowAllUp, and one of them down releases
// the others.
void TKOVASpeedButton::MettreAJourGroupe() {
  if (FGroupIndex == 0 || !parentWidget()) return;
  // Siblings are direct children of the same parent, so equal group numbers in different panels do
  // not affect each other.
  const auto Freres = parentWidget()->findChildren<TKOVASpeedButton*>(Qt::FindDirectChildrenOnly);
  for (TKOVASpeedButton* B : Freres) {
    if (B == this || B->FGroupIndex != FGroupIndex) continue;
    if (FDown && B->FDown) {
      // Written directly, because SetDown would refuse the release when AllowAllUp is off.
      B->FDown = false;
      B->update();
    }
    B->FAllowAllUp = FAllowAllUp;
  }
}

void TKOVASpeedButton::SetFlat(bool F) {
  if (F == FFlat) return;
  FFlat = F;
  update();
}

void TKOVASpeedButton::SetGlyph(const QPixmap& Image) {
  FGlyph.SetGlyph(Image);
  update();
}

void TKOVASpeedButton::SetLayout(TButtonLayout L) {
  if (L == FLayout) return;
  FLayout = L;
  update();
}

void TKOVASpeedButton::SetMargin(int M) {
  if (M == FMargin || M < -1) return;
  FMargin = M;
  update();
}

void TKOVASpeedButton::SetNumGlyphs(int N) {
  // Repaints only for an accepted count, 1 to 4.
  if (FGlyph.SetNumGlyphs(N)) update();
}

void TKOVASpeedButton::SetSpacing(int S) {
  if (S == FSpacing) return;
  FSpacing = S;
  update();
}

void TKOVASpeedButton::SetTransparent(bool T) {
  if (T == FTransparent) return;
  FTransparent = T;
  update();
}

void TKOVASpeedButton::SetColor(TCouleur C) {
  if (C == FColor) return;
  FColor = C;
  update();
}

void TKOVASpeedButton::SetAction(QAction* Action) {
  FActionLink.reset();
  // The link is both a QObject child of the button and owned by this pointer. The member is
  // destroyed first and takes the link off the child list, so it is deleted once.
  if (Action) FActionLink = std::make_unique<TKOVASpeedButtonActionLink>(this, Action);
}

// The order of the tests ranks the states: disabled hides being down, and FDown, the lasting group
// state, hides isDown, the passing mouse press.
TButtonState TKOVASpeedButton::EtatDessin() const {
  if (!isEnabled()) return bsDisabled;
  if (FDown) return bsExclusive;
  if (isDown()) return bsDown;
  return bsUp;
}

void TKOVASpeedButton::paintEvent(QPaintEvent*) {
  QPainter P(this);
  const TButtonState Etat = EtatDessin();
  const bool Enfonce = Etat == bsDown || Etat == bsExclusive;
  const QRect R = rect();
  if (FFlat) {
    // A flat button shows its grey plate when pressed, held down or under the mouse; otherwise it
    // fills its face only if it is not transparent.
    if (Enfonce || (FSurvole && isEnabled())) {
      P.setRenderHint(QPainter::Antialiasing);
      P.setPen(QPen(Gris201(), 1));
      P.setBrush(Gris201());
      P.drawRoundedRect(QRectF(R).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
      P.setRenderHint(QPainter::Antialiasing, false);
    } else if (!FTransparent) {
      P.fillRect(R, VersQColor(FColor));
    }
  } else {
    QStyleOptionButton O;
    O.initFrom(this);
    O.state |= Enfonce ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &O, &P, this);
  }
  QRect Client = R.adjusted(1, 1, -1, -1);
  // The checkered pattern marks a held-down button, mixing highlight and button-face pixels. A
  // flat one under the mouse leaves it out, so its grey plate shows.
  if (Etat == bsExclusive && (!FFlat || !FSurvole)) {
    P.fillRect(Client, VersQColor(clBtnFace));
    P.fillRect(Client, QBrush(VersQColor(clBtnHighlight), Qt::Dense4Pattern));
  }
  const QPoint Decalage = Enfonce ? QPoint(1, 1) : QPoint(0, 0);
  FGlyph.Dessiner(P, Client, Decalage, text(), FLayout, FMargin, FSpacing, Etat, palette().color(QPalette::ButtonText));
}

void TKOVASpeedButton::mousePressEvent(QMouseEvent* E) {
  // Reported before the base class marks the button as pressed, whereas OnMouseUp comes after it,
  // hence after the clicked signal.
  if (OnMouseDown) OnMouseDown(this, E->button(), E->modifiers(), int(E->position().x()), int(E->position().y()));
  QAbstractButton::mousePressEvent(E);
}

void TKOVASpeedButton::mouseMoveEvent(QMouseEvent* E) {
  if (OnMouseMove) OnMouseMove(this, Qt::NoButton, E->modifiers(), int(E->position().x()), int(E->position().y()));
  QAbstractButton::mouseMoveEvent(E);
}

// The Down change has to precede the base call, which clears isDown and emits clicked. In a group
// without AllowAllUp, SetDown refuses to raise a down button, so clicking it again leaves it down
// but still reports the click.
void TKOVASpeedButton::mouseReleaseEvent(QMouseEvent* E) {
  // A grouped button changes its Down state on a click by the mouse, before
  // the click is reported.
  if (E->button() == Qt::LeftButton && isDown() && hitButton(E->position().toPoint()) && FGroupIndex != 0)
    SetDown(!FDown);
  QAbstractButton::mouseReleaseEvent(E);
  if (OnMouseUp) OnMouseUp(this, E->button(), E->modifiers(), int(E->position().x()), int(E->position().y()));
}

void TKOVASpeedButton::mouseDoubleClickEvent(QMouseEvent* E) {
  // Qt's default handling treats the double click as another press, so OnMouseDown fires before
  // OnDblClick.
  QAbstractButton::mouseDoubleClickEvent(E);
  if (OnDblClick) OnDblClick(this);
}

void TKOVASpeedButton::enterEvent(QEnterEvent* E) {
  FSurvole = true;
  update();
  QAbstractButton::enterEvent(E);
}

void TKOVASpeedButton::leaveEvent(QEvent* E) {
  FSurvole = false;
  update();
  QAbstractButton::leaveEvent(E);
}

// ---------------------------------------------------------------------------
// TKOVABitBtn

TKOVABitBtn::TKOVABitBtn(QWidget* AOwner) : QPushButton(AOwner) {
  setAttribute(Qt::WA_Hover);
  // Connected in the constructor, so Clic runs before handlers attached later: with a ModalResult
  // set, the dialog is already done when they are called.
  connect(this, &QAbstractButton::clicked, this, &TKOVABitBtn::Clic);
}

void TKOVABitBtn::SetGlyph(const QPixmap& Image) {
  FGlyph.SetGlyph(Image);
  update();
}

void TKOVABitBtn::SetLayout(TButtonLayout L) {
  if (L == FLayout) return;
  FLayout = L;
  update();
}

void TKOVABitBtn::SetMargin(int M) {
  // -1 means centred, so it is the lowest value accepted.
  if (M == FMargin || M < -1) return;
  FMargin = M;
  update();
}

void TKOVABitBtn::SetNumGlyphs(int N) {
  if (FGlyph.SetNumGlyphs(N)) update();
}

void TKOVABitBtn::SetSpacing(int S) {
  if (S == FSpacing) return;
  FSpacing = S;
  update();
}

TKOVABitBtn* TKOVABitBtn::BoutonAnnulation(QWidget* Fenetre) {
  if (!Fenetre) return nullptr;
  // Searches all levels of children and takes the first enabled match. Comparing window() leaves
  // out buttons of dialogs nested under this window; a Fenetre that is not itself a window matches
  // nothing.
  for (TKOVABitBtn* B : Fenetre->findChildren<TKOVABitBtn*>())
    if (B->FCancel && B->isEnabled() && B->window() == Fenetre) return B;
  return nullptr;
}

void TKOVABitBtn::Clic() {
  // 0 stands for a button that does not close its dialog.
  if (ModalResult == 0) return;
  // In a window that is not a QDialog the cast gives null and the click closes nothing.
  if (auto* D = qobject_cast<QDialog*>(window())) D->done(ModalResult);
}

TButtonState TKOVABitBtn::EtatDessin() const {
  if (!isEnabled()) return bsDisabled;
  if (isDown()) return bsDown;
  return bsUp;
}

void TKOVABitBtn::paintEvent(QPaintEvent*) {
  QPainter P(this);
  P.setRenderHint(QPainter::Antialiasing);
  const TButtonState Etat = EtatDessin();
  const bool Defaut = isDefault() || hasFocus();
  // Shifted by half a pixel so that smoothed one-pixel lines fall on whole pixels.
  QRectF R = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor Cadre = VersQColor(clWindowFrame);
  // The default or focused button gets an extra frame, and its face moves in by a pixel to stay
  // inside it. A pressed face shrinks by one more.
  if (Defaut) {
    P.setPen(QPen(Cadre, 1));
    P.setBrush(Qt::NoBrush);
    P.drawRoundedRect(R, 5, 5);
    R.adjust(1, 1, -1, -1);
  }
  if (Etat == bsDown) {
    P.setPen(QPen(VersQColor(clBtnShadow), 1));
    P.setBrush(VersQColor(clBtnFace));
    P.drawRoundedRect(R.adjusted(1, 1, -1, -1), 5, 5);
  } else {
    P.setPen(QPen(Defaut ? Cadre : QColor(Qt::black), 1));
    P.setBrush(Qt::white);
    P.drawRoundedRect(R, 5, 5);
  }
  // Smoothing was for the rounded frame; it is off while picture and caption are drawn and comes
  // back for the focus line.
  P.setRenderHint(QPainter::Antialiasing, false);
  const QPoint Decalage = Etat == bsDown ? QPoint(1, 1) : QPoint(0, 0);
  FGlyph.Dessiner(P, rect().adjusted(2, 2, -2, -2), Decalage, text(), FLayout, FMargin, FSpacing, Etat,
                  palette().color(QPalette::ButtonText));
  // The dotted line marks the keyboard focus alone; a default button without focus shows only the
  // frame. It is drawn last so that the face does not cover it.
  if (Defaut && hasFocus()) {
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(Cadre, 1, Qt::DotLine));
    P.setBrush(Qt::NoBrush);
    P.drawRoundedRect(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), 4, 4);
  }
}

void TKOVABitBtn::enterEvent(QEnterEvent* E) {
  update();
  QPushButton::enterEvent(E);
}

void TKOVABitBtn::leaveEvent(QEvent* E) {
  update();
  QPushButton::leaveEvent(E);
}
