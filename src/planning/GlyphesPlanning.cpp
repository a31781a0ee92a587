/*
 * Paints small icons in code instead of loading images. GlyphePlanning looks a name up in the
 * table built by Fabriques and runs the function stored there; a name it doesn't hold goes to
 * GlypheProgramme. The functions draw through Dessiner, some by way of Calendrier, Loupe or
 * Hachures. Each name found in the table is painted afresh at every request, as no pixmap is kept.
 */
#include "planning/GlyphesPlanning.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

#include "shell/Glyphes.h"

namespace {

// Taille is the side in pixels. The transparent fill is needed because a new QPixmap holds
// undefined content. P is declared before G, so the painter is gone before the pixmap it draws on.
QPixmap Dessiner(int Taille, const std::function<void(QPainter&)>& Trace) {
  QPixmap P(Taille, Taille);
  P.fill(Qt::transparent);
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  Trace(G);
  return P;
}

// A small calendar page, with what the glyph adds on it.
QPixmap Calendrier(const std::function<void(QPainter&)>& Dessus) {
  return Dessiner(24, [&](QPainter& G) {
    // With a pen one pixel wide, coordinates ending in .5 put the outline on whole pixels: an edge
    // at 2.5 covers 2 to 3.
    G.setPen(QPen(QColor(60, 60, 70), 1));
    G.setBrush(Qt::white);
    G.drawRoundedRect(QRectF(2.5, 4.5, 19, 17), 2, 2);
    G.setBrush(QColor(200, 50, 40));
    G.drawRect(QRectF(2.5, 4.5, 19, 5));
    G.setPen(QPen(QColor(160, 160, 170), 1));
    for (int y : {13, 17})
      for (int x : {6, 10, 14, 18}) G.drawPoint(QPointF(x, y));
    // Dessus runs last with the grey pen and red brush still set, so it must choose its own;
    // JOUR_COURANT clears the brush, or its ring would be filled red.
    Dessus(G);
  });
}

QPixmap Loupe(bool Plus) {
  return Dessiner(24, [Plus](QPainter& G) {
    G.setPen(QPen(QColor(60, 60, 70), 2));
    G.setBrush(QColor(220, 235, 250));
    G.drawEllipse(QRectF(3, 3, 13, 13));
    G.setPen(QPen(QColor(60, 60, 70), 3.5, Qt::SolidLine, Qt::RoundCap));
    G.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
    G.setPen(QPen(QColor(30, 90, 160), 2));
    G.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
    // The horizontal bar alone makes the minus; this one crosses it at (9.5, 9.5), the centre of
    // the lens, to make the plus.
    if (Plus) G.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
  });
}

QPixmap Hachures(const QColor& Couleur) {
  return Dessiner(24, [&](QPainter& G) {
    G.setPen(QPen(QColor(60, 60, 70), 1));
    G.setBrush(Qt::white);
    G.drawRect(QRectF(3.5, 5.5, 17, 13));
    G.setClipRect(QRectF(4, 6, 16, 12));
    G.setPen(QPen(Couleur, 1.5));
    // Strokes start left of the frame so that the lower left corner is hatched too: the one from x
    // = -4 enters the clip at (4, 14) and ends at (8, 18). The clip keeps them off the outline.
    for (int x = -12; x < 24; x += 4) G.drawLine(QPointF(x, 6), QPointF(x + 12, 18));
  });
}

// The table is built on the first call and holds functions, not pixmaps, so nothing is painted
// before a glyph is asked for.
const std::map<QString, std::function<QPixmap()>>& Fabriques() {
  static const std::map<QString, std::function<QPixmap()>> F = {
      {QStringLiteral("JOUR_COURANT"),
       [] {
         return Calendrier([](QPainter& G) {
           G.setPen(QPen(QColor(30, 90, 200), 2));
           G.setBrush(Qt::NoBrush);
           G.drawEllipse(QRectF(8, 11, 8, 8));
         });
       }},
      {QStringLiteral("ALLER_SELECTION"),
       [] {
         return Dessiner(24, [](QPainter& G) {
           G.setPen(QPen(QColor(200, 30, 30), 2));
           G.setBrush(Qt::NoBrush);
           G.drawRoundedRect(QRectF(3, 7, 18, 10), 3, 3);
           G.setPen(Qt::NoPen);
           G.setBrush(QColor(40, 40, 40));
           G.drawRect(QRectF(4, 8, 16, 3));
         });
       }},
      {QStringLiteral("MODIFIER"),
       [] {
         return Dessiner(24, [](QPainter& G) {
           G.setPen(QPen(QColor(60, 60, 70), 1));
           G.setBrush(QColor(240, 200, 60));
           QPainterPath Crayon;
           Crayon.moveTo(5, 19);
           Crayon.lineTo(6, 14);
           Crayon.lineTo(16, 4);
           Crayon.lineTo(20, 8);
           Crayon.lineTo(10, 18);
           Crayon.closeSubpath();
           G.drawPath(Crayon);
         });
       }},
      {QStringLiteral("SUPPRIMER"),
       [] {
         return Dessiner(24, [](QPainter& G) {
           G.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
           G.drawLine(QPointF(6, 6), QPointF(18, 18));
           G.drawLine(QPointF(18, 6), QPointF(6, 18));
         });
       }},
      {QStringLiteral("AJOUTER"),
       [] {
         return Calendrier([](QPainter& G) {
           G.setPen(QPen(QColor(20, 140, 40), 3, Qt::SolidLine, Qt::RoundCap));
           G.drawLine(QPointF(12, 11), QPointF(12, 19));
           G.drawLine(QPointF(8, 15), QPointF(16, 15));
         });
       }},
      {QStringLiteral("INDISPONIBLE"), [] { return Hachures(QColor(128, 128, 128)); }},
      {QStringLiteral("FERMETURE"), [] { return Hachures(Qt::black); }},
      {QStringLiteral("ZOOM_PLUS"), [] { return Loupe(true); }},
      {QStringLiteral("ZOOM_MOINS"), [] { return Loupe(false); }},
      {QStringLiteral("DECALAGE"),
       [] {
         return Dessiner(24, [](QPainter& G) {
           G.setPen(QPen(QColor(60, 60, 70), 1));
           G.setBrush(Qt::white);
           G.drawRect(QRectF(2.5, 5.5, 9, 13));
           G.drawRect(QRectF(11.5, 5.5, 9, 13));
           G.setPen(Qt::NoPen);
           G.setBrush(QColor(30, 90, 160));
           // The two pages meet at x = 11.5, and this block from 7 to 16 is centred on that edge.
           G.drawRect(QRectF(7, 9, 9, 6));
         });
       }},
      {QStringLiteral("ANNEE_COURANTE"),
       [] {
         return Dessiner(16, [](QPainter& G) {
           G.setPen(Qt::NoPen);
           G.setBrush(QColor(30, 90, 160));
           G.drawEllipse(QRectF(4, 4, 8, 8));
         });
       }},
      {QStringLiteral("SELECTION_ANNEE"),
       [] {
         return Dessiner(16, [](QPainter& G) {
           G.setPen(Qt::NoPen);
           G.setBrush(QColor(60, 60, 70));
           for (int x : {3, 8, 13}) G.drawEllipse(QPointF(x, 11), 1.3, 1.3);
         });
       }},
      {QStringLiteral("BMP_RDV"),
       [] {
         return Dessiner(16, [](QPainter& G) {
           G.setPen(QPen(QColor(120, 70, 0), 1));
           G.setBrush(QColor(255, 200, 40));
           QPainterPath Cloche;
           Cloche.moveTo(3, 12);
           Cloche.cubicTo(5, 10, 4, 3, 8, 3);
           Cloche.cubicTo(12, 3, 11, 10, 13, 12);
           Cloche.closeSubpath();
           G.drawPath(Cloche);
           // This circle spans y from 12 to 15, so it hangs just under the closed edge of the path
           // at 12.
           G.drawEllipse(QPointF(8, 13.5), 1.5, 1.5);
         });
       }},
  };
  return F;
}

}  // namespace

QPixmap GlyphePlanning(const QString& Nom) {
  const auto& F = Fabriques();
  auto it = F.find(Nom);
  return it == F.end() ? GlypheProgramme(Nom) : it->second();
}
