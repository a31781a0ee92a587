/*
 * Draws a report once into images and shows them in a scrolling surface. Previsualiser collects
 * the pages through TCibleImages and moves them into FPages; TPagesApercu then paints reduced
 * copies, which Reduite makes when a page first comes into view. FReduites keeps one slot per page
 * and is reset whenever the pages or the zoom change. Dimensionner must follow such a change,
 * because the scroll range and the page positions depend on the surface's size.
 */
#include "reports/QRApercu.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <deque>

#include "reports/QRRapport.h"
#include "reports/Unites.h"

namespace {

// Each page an image of the report's size at its own resolution. The images
// stay where they were made (a deque), since the drawing holds the first as
// the reference of every page.
class TCibleImages : public TCiblePages {
public:
  // The first page exists from the start, so Peripherique has an image to answer before any call
  // to NouvellePage.
  TCibleImages(int Largeur, int Hauteur) : FLargeur(Largeur), FHauteur(Hauteur) { Ajouter(); }

  QPaintDevice* Peripherique() override { return &Images.back(); }
  bool NouvellePage() override {
    Ajouter();
    return true;
  }
  bool PagesSeparees() const override { return true; }

  std::deque<QImage> Images;

private:
  int FLargeur, FHauteur;

  void Ajouter() {
    // At least one pixel each way: an image of zero size is null and cannot be painted on.
    QImage I(std::max(1, FLargeur), std::max(1, FHauteur), QImage::Format_ARGB32_Premultiplied);
    const int PointsParMetre = int(PixelsParPouce / MillimetresParPouce * 1000 + 0.5);
    I.setDotsPerMeterX(PointsParMetre);
    I.setDotsPerMeterY(PointsParMetre);
    I.fill(Qt::white);
    Images.push_back(std::move(I));
  }
};

}  // namespace

// The pages one under the other, painted at the zoom.
class TPagesApercu : public QWidget {
public:
  explicit TPagesApercu(TQRPreview* Apercu) : QWidget(Apercu), FApercu(Apercu) {}

protected:
  void paintEvent(QPaintEvent* E) override {
    QPainter P(this);
    P.fillRect(E->rect(), palette().color(QPalette::Dark));
    const QSize T = FApercu->TaillePage();
    const int X = std::max(TQRPreview::Ecart, (width() - T.width()) / 2);
    for (int i = 0; i < FApercu->TotalPages(); ++i) {
      const QRect Zone(X, FApercu->HautPage(i), T.width(), T.height());
      // Pages outside the exposed area are skipped before Reduite is called, so their reduced
      // copies are not made yet.
      if (!Zone.intersects(E->rect())) continue;
      P.fillRect(Zone.translated(3, 3), Qt::black);
      P.drawImage(Zone.topLeft(), FApercu->Reduite(i));
    }
  }

private:
  TQRPreview* FApercu;
};

TQRPreview::TQRPreview(QWidget* Parent) : QScrollArea(Parent), FSurface(new TPagesApercu(this)) {
  setWidget(FSurface);
  setWidgetResizable(false);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setBackgroundRole(QPalette::Dark);
  Dimensionner();
}

TQRPreview::~TQRPreview() = default;

bool TQRPreview::Previsualiser(TQRRapport& Rapport) {
  TCibleImages Cible(Rapport.LargeurPage(), Rapport.HauteurPage());
  const bool Ok = Rapport.Dessiner(Cible);
  FPages.clear();
  if (Ok)
    for (QImage& I : Cible.Images) FPages.push_back(std::move(I));
  FReduites.assign(FPages.size(), QImage());
  Dimensionner();
  FSurface->update();
  // Announced once all pages are stored and the surface is sized, so a handler can already call
  // Page or SetPageNumber. TotalPages is read again at each turn, so the loop ends if a handler
  // empties the preview.
  if (SurPageDisponible)
    for (int i = 1; i <= TotalPages(); ++i) SurPageDisponible(i);
  return Ok;
}

void TQRPreview::Vider() {
  FPages.clear();
  FReduites.clear();
  Dimensionner();
  FSurface->update();
}

void TQRPreview::SetZoom(int Pourcentage) {
  Pourcentage = std::clamp(Pourcentage, ZoomMinimum, ZoomMaximum);
  if (Pourcentage == FZoom) return;
  // Read before FZoom changes, since the page number is worked out from the page height at the
  // current zoom. SetPageNumber comes after Dimensionner, because the scroll bar holds its value
  // within the range of the resized surface.
  const int Page = PageNumber();
  FZoom = Pourcentage;
  FReduites.assign(FPages.size(), QImage());
  Dimensionner();
  SetPageNumber(Page);
  FSurface->update();
}

QSize TQRPreview::TaillePage() const {
  if (FPages.empty()) return QSize(0, 0);
  // The first page stands for all: TCibleImages makes them the same size.
  const QSize S = FPages.front().size();
  return QSize(std::max(1, S.width() * FZoom / 100), std::max(1, S.height() * FZoom / 100));
}

int TQRPreview::HautPage(int Index) const { return Ecart + Index * (TaillePage().height() + Ecart); }

int TQRPreview::PageNumber() const {
  if (FPages.empty()) return 0;
  const int Pas = TaillePage().height() + Ecart;
  // The page whose top is nearest above the view's top (half a gap of
  // tolerance, so that a page moved to is the page shown).
  const int Y = verticalScrollBar()->value() + Ecart / 2;
  // With pages 600 high and gaps of 12 the step is 612: a scroll value of 605 gives (605 + 6) /
  // 612 + 1 = 1, and 606 gives 2.
  return std::clamp(Y / Pas + 1, 1, TotalPages());
}

void TQRPreview::SetPageNumber(int Page) {
  if (FPages.empty()) return;
  Page = std::clamp(Page, 1, TotalPages());
  // One gap above the page stays visible. Near the end the scroll bar stops at its maximum, so a
  // last page shorter than the view does not reach the top.
  verticalScrollBar()->setValue(HautPage(Page - 1) - Ecart);
}

QImage TQRPreview::Page(int Numero) const {
  if (Numero < 1 || Numero > TotalPages()) return QImage();
  return FPages[size_t(Numero - 1)];
}

const QImage& TQRPreview::Reduite(int Index) {
  QImage& R = FReduites[size_t(Index)];
  if (R.isNull()) {
    const QImage& I = FPages[size_t(Index)];
    // At 100 % the copy shares its pixels with the page, so nothing is scaled or duplicated.
    R = FZoom == 100 ? I : I.scaled(TaillePage(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return R;
}

void TQRPreview::resizeEvent(QResizeEvent* E) {
  QScrollArea::resizeEvent(E);
  Dimensionner();
}

void TQRPreview::Dimensionner() {
  const QSize T = TaillePage();
  const int n = TotalPages();
  // At least as wide as the view, so that paintEvent can centre the pages. HautPage(n) is where a
  // page after the last would start, which leaves a gap below the last one.
  FSurface->resize(std::max(T.width() + 2 * Ecart, viewport()->width()), n ? HautPage(n) : 0);
}
