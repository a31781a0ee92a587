/*
 * Turns a report's painting into a list of operations that tests can search. Enregistrer builds a
 * device from the report's paper size and has the report draw on it through a page target.
 * QPainter then drives the engine, which keeps the latest pen, brush and transform and appends one
 * operation per shape to the device, stamped with the device's page. The engine holds a plain
 * pointer back to the device that owns it, and the queries filter the list in paint order.
 */
#include "Enregistreur.h"

#include <QPaintEngine>
#include <QTextItem>

class TMoteurEnregistreur : public QPaintEngine {
public:
  // Claiming all features keeps QPainter from emulating any, so shapes arrive in logical
  // coordinates and the engine must map them itself.
  explicit TMoteurEnregistreur(TPeripheriqueEnregistreur* D) : QPaintEngine(QPaintEngine::AllFeatures), Dev(D) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }

  void updateState(const QPaintEngineState& S) override {
    const QPaintEngine::DirtyFlags F = S.state();
    // Only the parts flagged as changed are copied; the others keep the value of an earlier
    // update.
    if (F & DirtyTransform) Matrice = S.transform();
    if (F & DirtyPen) Crayon = S.pen();
    if (F & DirtyBrush) Pinceau = S.brush();
    if (F & DirtyFont) Police = S.font();
  }

  void drawRects(const QRectF* R, int N) override {
    // Under a rotation mapRect gives the upright bounding box, not the turned rectangle.
    for (int i = 0; i < N; ++i) Ajouter(TOperation::Rectangle, [&](TOperation& O) { O.Rect = Matrice.mapRect(R[i]); });
  }
  void drawRects(const QRect* R, int N) override {
    for (int i = 0; i < N; ++i) {
      const QRectF F(R[i]);
      drawRects(&F, 1);
    }
  }
  void drawLines(const QLineF* L, int N) override {
    for (int i = 0; i < N; ++i) Ajouter(TOperation::Ligne, [&](TOperation& O) { O.Segment = Matrice.map(L[i]); });
  }
  void drawLines(const QLine* L, int N) override {
    for (int i = 0; i < N; ++i) {
      const QLineF F(L[i]);
      drawLines(&F, 1);
    }
  }
  void drawEllipse(const QRectF& R) override {
    Ajouter(TOperation::Ellipse, [&](TOperation& O) { O.Rect = Matrice.mapRect(R); });
  }
  void drawEllipse(const QRect& R) override { drawEllipse(QRectF(R)); }
  void drawPath(const QPainterPath& C) override {
    Ajouter(TOperation::Chemin, [&](TOperation& O) {
      O.Trace = Matrice.map(C);
      // The bounds are taken after the mapping, so they are in device pixels like the path.
      O.Rect = O.Trace.boundingRect();
    });
  }
  void drawPolygon(const QPointF* P, int N, PolygonDrawMode) override {
    Ajouter(TOperation::Polygone, [&](TOperation& O) {
      QPolygonF Poly;
      for (int i = 0; i < N; ++i) Poly << Matrice.map(P[i]);
      O.Trace.addPolygon(Poly);
      O.Rect = Poly.boundingRect();
    });
  }
  void drawPolygon(const QPoint* P, int N, PolygonDrawMode M) override {
    QPolygonF Poly;
    for (int i = 0; i < N; ++i) Poly << QPointF(P[i]);
    // The points go on unmapped because the other overload maps them; mapping here too would apply
    // the transform twice.
    drawPolygon(Poly.constData(), N, M);
  }
  void drawTextItem(const QPointF& P, const QTextItem& T) override {
    Ajouter(TOperation::Texte, [&](TOperation& O) {
      O.Chaine = T.text();
      O.Point = Matrice.map(P);
      O.Police = T.font();
    });
  }
  void drawPixmap(const QRectF& R, const QPixmap&, const QRectF&) override {
    Ajouter(TOperation::Image, [&](TOperation& O) { O.Rect = Matrice.mapRect(R); });
  }
  void drawImage(const QRectF& R, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    Ajouter(TOperation::Image, [&](TOperation& O) { O.Rect = Matrice.mapRect(R); });
  }

private:
  TPeripheriqueEnregistreur* Dev;
  QTransform Matrice;
  QPen Crayon;
  QBrush Pinceau;
  QFont Police;

  // Fills the fields shared by all kinds, then lets Remplir set those of its own kind before the
  // operation is stored.
  template <typename F>
  void Ajouter(TOperation::TGenre G, F Remplir) {
    TOperation O;
    O.Genre = G;
    O.Page = Dev->Pages;
    O.Crayon = Crayon;
    O.Pinceau = Pinceau;
    Remplir(O);
    Dev->Operations.push_back(std::move(O));
  }
};

TPeripheriqueEnregistreur::TPeripheriqueEnregistreur(QSizeF T, int D)
    : TailleMM(T), Dpi(D), FMoteur(std::make_unique<TMoteurEnregistreur>(this)) {}
// Defined here, where the engine is a complete type, as the unique_ptr needs to delete it.
TPeripheriqueEnregistreur::~TPeripheriqueEnregistreur() = default;

QPaintEngine* TPeripheriqueEnregistreur::paintEngine() const { return FMoteur.get(); }

int TPeripheriqueEnregistreur::metric(PaintDeviceMetric M) const {
  switch (M) {
    // Millimetres to pixels, rounded to the nearest: 210 mm at 96 dpi is 793.7, so 794.
    case PdmWidth: return int(TailleMM.width() / 25.4 * Dpi + 0.5);
    case PdmHeight: return int(TailleMM.height() / 25.4 * Dpi + 0.5);
    case PdmWidthMM: return int(TailleMM.width());
    case PdmHeightMM: return int(TailleMM.height());
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return Dpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
  }
}

// Page 0 means every page. The pointers lead into Operations, so drawing anything more may
// invalidate them.
std::vector<const TOperation*> TPeripheriqueEnregistreur::DeGenre(TOperation::TGenre G, int Page) const {
  std::vector<const TOperation*> R;
  for (const TOperation& O : Operations)
    if (O.Genre == G && (Page == 0 || O.Page == Page)) R.push_back(&O);
  return R;
}

QStringList TPeripheriqueEnregistreur::Textes(int Page) const {
  QStringList R;
  for (const TOperation* O : DeGenre(TOperation::Texte, Page)) R << O->Chaine;
  return R;
}

// Exact match on one whole text item; the first one drawn wins, and nullptr means none.
const TOperation* TPeripheriqueEnregistreur::TexteEgal(const QString& T) const {
  for (const TOperation* O : DeGenre(TOperation::Texte))
    if (O->Chaine == T) return O;
  return nullptr;
}

std::unique_ptr<TPeripheriqueEnregistreur> Enregistrer(TQRRapport& Rapport, int Dpi) {
  // The paper size is held upright, so landscape swaps it: 210 x 297 becomes 297 x 210.
  const bool Portrait = Rapport.Orientation == QPageLayout::Portrait;
  const QSizeF Taille = Portrait ? QSizeF(Rapport.LargeurPapierMM, Rapport.HauteurPapierMM)
                                 : QSizeF(Rapport.HauteurPapierMM, Rapport.LargeurPapierMM);
  auto D = std::make_unique<TPeripheriqueEnregistreur>(Taille, Dpi);
  TCibleEnregistreur C(*D);
  Rapport.Dessiner(C);
  // Only the ownership moves, not the device, so the engine's pointer to it stays valid.
  return D;
}
