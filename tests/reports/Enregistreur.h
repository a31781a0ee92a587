#pragma once
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

#include "reports/QRRapport.h"

// A paint device that records the drawing operations it receives, mapped to
// device pixels, page by page: tests check what is drawn where, not pixels.
struct TOperation {
  enum TGenre { Rectangle, Ligne, Ellipse, Chemin, Polygone, Texte, Image } Genre = Rectangle;
  int Page = 1;
  QRectF Rect;         // rectangle, ellipse, image target, the path's bounds
  QLineF Segment;      // line
  QPainterPath Trace;  // path, polygon (device pixels)
  QString Chaine;      // text
  QPointF Point;       // text: start of the baseline
  QFont Police;        // text
  QPen Crayon;
  QBrush Pinceau;
};

class TMoteurEnregistreur;

class TPeripheriqueEnregistreur : public QPaintDevice {
public:
  // A sheet of that size in millimetres at that resolution.
  explicit TPeripheriqueEnregistreur(QSizeF TailleMM = QSizeF(210, 297), int Dpi = 96);
  ~TPeripheriqueEnregistreur() override;

  std::vector<TOperation> Operations;
  int Pages = 1;
  QSizeF TailleMM;
  int Dpi;

  QPaintEngine* paintEngine() const override;
  std::vector<const TOperation*> DeGenre(TOperation::TGenre G, int Page = 0) const;
  // The texts drawn, in order (of one page, or of all when 0).
  QStringList Textes(int Page = 0) const;
  const TOperation* TexteEgal(const QString& T) const;

protected:
  int metric(PaintDeviceMetric M) const override;

private:
  std::unique_ptr<TMoteurEnregistreur> FMoteur;
};

class TCibleEnregistreur : public TCiblePages {
public:
  explicit TCibleEnregistreur(TPeripheriqueEnregistreur& P) : D(P) {}
  QPaintDevice* Peripherique() override { return &D; }
  bool NouvellePage() override {
    ++D.Pages;
    return true;
  }

private:
  TPeripheriqueEnregistreur& D;
};

// Draws the report on a fresh recorder of its page size and answers it.
std::unique_ptr<TPeripheriqueEnregistreur> Enregistrer(TQRRapport& Rapport, int Dpi = 96);
