#pragma once
// The preview embedded in a screen: the pages of a report drawn once into
// images at the report's own resolution, then shown one under the other at
// a zoom, so that a zoom change or a page move only paints again.

#include <QImage>
#include <QScrollArea>
#include <functional>
#include <vector>

class TQRRapport;
class TPagesApercu;

class TQRPreview : public QScrollArea {
  Q_OBJECT
public:
  explicit TQRPreview(QWidget* Parent = nullptr);
  ~TQRPreview() override;

  static constexpr int ZoomMinimum = 25;
  static constexpr int ZoomMaximum = 100;
  static constexpr int Ecart = 12;  // screen pixels around and between the pages

  // The report's pages drawn anew (false when they could not be drawn: the
  // preview is then empty); each page drawn is announced by
  // SurPageDisponible with its number from 1.
  bool Previsualiser(TQRRapport& Rapport);
  // No page shown.
  void Vider();

  // Percent of the report's own size, 25 to 100.
  int Zoom() const { return FZoom; }
  void SetZoom(int Pourcentage);
  // The page at the top of the view (1 to TotalPages, 0 without page), and
  // the view moved to the top of a page.
  int PageNumber() const;
  void SetPageNumber(int Page);
  int TotalPages() const { return static_cast<int>(FPages.size()); }
  // A page as drawn (at 100 %), from 1; a null image out of range.
  QImage Page(int Numero) const;

  std::function<void(int Page)> SurPageDisponible;

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  friend class TPagesApercu;
  std::vector<QImage> FPages;
  std::vector<QImage> FReduites;  // the pages at the zoom, made when first painted
  int FZoom = 75;
  TPagesApercu* FSurface;

  QSize TaillePage() const;  // one page at the zoom
  int HautPage(int Index) const;
  const QImage& Reduite(int Index);
  void Dimensionner();
};
