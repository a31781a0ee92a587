/*
 * Paints the program's icons and welcome pictures with QPainter instead of reading image files. A
 * drawing function passes a lambda to Dessiner, which hands it a painter on a transparent pixmap
 * and returns the finished picture; Ecrire adds the lettering. Fabriques ties names to these
 * functions, and GlypheProgramme looks a name up and draws its picture afresh on each call.
 * GlypheTuile makes the lettered tiles that ImagesObservation and IconeProgramme collect. QPixmap
 * needs a QGuiApplication, so the application object must exist before a picture is asked for.
 */
#include "shell/Glyphes.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <functional>
#include <map>

namespace {

QPixmap Vide(int L, int H) {
  // A QPixmap created with a size holds undefined pixels, so the fill is required; a transparent
  // colour also gives the pixmap its alpha channel.
  QPixmap P(L, H);
  P.fill(Qt::transparent);
  return P;
}

// Draws on a transparent picture with antialiasing.
QPixmap Dessiner(int L, int H, const std::function<void(QPainter&)>& Trace) {
  // Trace runs before this function returns, which is why the lambdas may capture their function's
  // parameters by reference. The size must be positive, since a painter cannot open on an empty
  // pixmap. Many coordinates in the drawings end in .5: a pen 1 wide centred there covers exactly
  // one row or column of pixels, while on a whole number antialiasing would spread it over two at
  // half strength.
  QPixmap P = Vide(L, H);
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  G.setRenderHint(QPainter::TextAntialiasing);
  Trace(G);
  return P;
}

// A bold text centred in a rectangle.
void Ecrire(QPainter& G, const QRectF& R, const QString& Texte, int Pixels, const QColor& Encre,
            const QString& Police = QStringLiteral("Arial"), bool Italique = false) {
  QFont F(Police);
  // Pixels rather than points keep the letters in proportion to the picture whatever the screen's
  // resolution. The font and pen stay changed on the painter afterwards, so a caller that goes on
  // drawing must set its own pen again, as Alerte does on each turn.
  F.setPixelSize(Pixels);
  F.setBold(true);
  F.setItalic(Italique);
  G.setFont(F);
  G.setPen(Encre);
  G.drawText(R, Qt::AlignCenter, Texte);
}

QPixmap Coche(const QColor& C) {
  return Dessiner(16, 16, [&](QPainter& G) {
    G.setPen(QPen(C, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The round caps reach half the pen width, 1.3, beyond the end points: the right end at 13.5
    // goes to 14.8 and still fits in 16.
    G.drawPolyline(QPolygonF{QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)});
  });
}

QPixmap Croix(const QColor& C) {
  return Dessiner(16, 16, [&](QPainter& G) {
    G.setPen(QPen(C, 2.6, Qt::SolidLine, Qt::RoundCap));
    G.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    G.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
  });
}

QPixmap Fleche(bool Gauche) {
  return Dessiner(16, 16, [&](QPainter& G) {
    G.setPen(Qt::NoPen);
    G.setBrush(QColor(40, 90, 170));
    // The two outlines mirror each other about x = 8: the tip at 3 becomes 13, the base of the
    // head at 9 becomes 7. A change to one has to be repeated in the other.
    QPolygonF F = Gauche ? QPolygonF{QPointF(3, 8),   QPointF(9, 2),  QPointF(9, 6), QPointF(13, 6),
                                     QPointF(13, 10), QPointF(9, 10), QPointF(9, 14)}
                         : QPolygonF{QPointF(13, 8), QPointF(7, 2),  QPointF(7, 6), QPointF(3, 6),
                                     QPointF(3, 10), QPointF(7, 10), QPointF(7, 14)};
    G.drawPolygon(F);
  });
}

// A small card with a short text: the payment-nature icons.
QPixmap Carte(const QString& Texte, const QColor& Fond, const QColor& Encre = Qt::white) {
  return Dessiner(24, 16, [&](QPainter& G) {
    G.setPen(QPen(Fond.darker(140), 1));
    G.setBrush(Fond);
    G.drawRoundedRect(QRectF(0.5, 1.5, 23, 13), 2.5, 2.5);
    // Four letters need smaller type to stay inside the card: "ANCV" is set at 7 pixels, "CHQ" at
    // 8.
    Ecrire(G, QRectF(0, 1, 24, 14), Texte, Texte.size() > 3 ? 7 : 8, Encre);
  });
}

QPixmap Information() {
  return Dessiner(16, 16, [](QPainter& G) {
    G.setPen(QPen(QColor(20, 60, 160), 1));
    G.setBrush(QColor(70, 130, 220));
    G.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    Ecrire(G, QRectF(0, 1, 16, 15), QStringLiteral("i"), 12, Qt::white, QStringLiteral("Times New Roman"), true);
  });
}

QPixmap Palette() {
  return Dessiner(16, 16, [](QPainter& G) {
    G.setPen(QPen(QColor(120, 80, 40), 1));
    G.setBrush(QColor(230, 200, 150));
    G.drawEllipse(QRectF(1.5, 2.5, 13, 11));
    const QColor Teintes[] = {Qt::red, Qt::blue, QColor(0, 160, 0), QColor(240, 200, 0)};
    const QPointF Points[] = {QPointF(5, 6), QPointF(8.5, 5), QPointF(11.5, 7), QPointF(10.5, 10.5)};
    G.setPen(Qt::NoPen);
    // Teintes and Points are read in pairs by the same index, so a further dab of paint needs an
    // entry in both and a higher bound.
    for (int i = 0; i < 4; ++i) {
      G.setBrush(Teintes[i]);
      G.drawEllipse(Points[i], 1.6, 1.6);
    }
  });
}

QPixmap Argent() {
  return Dessiner(16, 16, [](QPainter& G) {
    G.setPen(QPen(QColor(150, 110, 0), 1));
    G.setBrush(QColor(250, 205, 40));
    G.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    Ecrire(G, QRectF(0, 0, 16, 16), QStringLiteral("€"), 10, QColor(130, 90, 0));
  });
}

// Also enlarged to 24 x 24 for IMPRIMER in Fabriques, so a change here shows under both names.
QPixmap Imprimante() {
  return Dessiner(16, 16, [](QPainter& G) {
    G.setPen(QPen(QColor(60, 60, 60), 1));
    G.setBrush(Qt::white);
    G.drawRect(QRectF(4.5, 1.5, 7, 5));
    G.setBrush(QColor(150, 150, 160));
    G.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    // The lower sheet must come after the body: it starts at y = 10.5 while the body runs to 12.5,
    // and its top would otherwise be covered.
    G.setBrush(Qt::white);
    G.drawRect(QRectF(4.5, 10.5, 7, 4));
  });
}

QPixmap BoiteAuxLettres() {
  return Dessiner(16, 16, [](QPainter& G) {
    G.setPen(QPen(QColor(50, 70, 120), 1));
    G.setBrush(QColor(250, 250, 235));
    G.drawRect(QRectF(1.5, 3.5, 13, 9));
    // drawPolyline ignores the brush, so the flap stays two lines across the envelope instead of a
    // filled triangle.
    G.drawPolyline(QPolygonF{QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)});
  });
}

QPixmap Telephone(bool Sonne) {
  return Dessiner(16, 16, [Sonne](QPainter& G) {
    G.setPen(QPen(QColor(30, 30, 30), 1));
    G.setBrush(Sonne ? QColor(220, 60, 40) : QColor(60, 60, 70));
    // The handset is one closed outline, symmetrical about x = 8: a high arc from 2 to 14, then
    // back along the underside through a flatter arc. Moving a point on one side means moving its
    // twin, such as 11 and 5.
    QPainterPath Combine;
    Combine.moveTo(2, 6);
    Combine.cubicTo(2, 2, 14, 2, 14, 6);
    Combine.lineTo(11, 7);
    Combine.lineTo(10.5, 5.5);
    Combine.cubicTo(8.5, 4.8, 7.5, 4.8, 5.5, 5.5);
    Combine.lineTo(5, 7);
    Combine.closeSubpath();
    G.drawPath(Combine);
    G.drawRoundedRect(QRectF(3.5, 8.5, 9, 6), 1.5, 1.5);
    if (Sonne) {
      G.setPen(QPen(QColor(220, 60, 40), 1));
      G.drawLine(QPointF(0.5, 1.5), QPointF(2, 3));
      G.drawLine(QPointF(15.5, 1.5), QPointF(14, 3));
    }
  });
}

QPixmap PieceJointe() {
  return Dessiner(16, 16, [](QPainter& G) {
    G.setPen(QPen(QColor(90, 90, 100), 1.4, Qt::SolidLine, Qt::RoundCap));
    // The clip is a single open stroke wound inwards. drawPath fills even an open path when a
    // brush is set, so the brush has to stay off.
    G.setBrush(Qt::NoBrush);
    QPainterPath T;
    T.moveTo(10, 4);
    T.lineTo(10, 11);
    T.cubicTo(10, 14.5, 5, 14.5, 5, 11);
    T.lineTo(5, 3.5);
    T.cubicTo(5, 1, 8.5, 1, 8.5, 3.5);
    T.lineTo(8.5, 10);
    T.cubicTo(8.5, 11.5, 6.5, 11.5, 6.5, 10);
    T.lineTo(6.5, 5);
    G.drawPath(T);
  });
}

QPixmap Compteur() {
  return Dessiner(16, 16, [](QPainter& G) {
    G.setPen(QPen(QColor(40, 40, 40), 1));
    G.setBrush(QColor(245, 245, 245));
    G.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    G.setPen(QPen(QColor(200, 30, 30), 1.6, Qt::SolidLine, Qt::RoundCap));
    G.drawLine(QPointF(8, 8), QPointF(11.5, 4.5));
    G.setPen(Qt::NoPen);
    G.setBrush(QColor(40, 40, 40));
    // The hub comes last so that it covers the start of the needle, which begins at the same
    // centre.
    G.drawEllipse(QPointF(8, 8), 1.3, 1.3);
  });
}

QPixmap Coffret() {
  return Dessiner(16, 16, [](QPainter& G) {
    G.setPen(QPen(QColor(120, 20, 40), 1));
    G.setBrush(QColor(210, 40, 70));
    G.drawRect(QRectF(2.5, 6.5, 11, 8));
    G.drawRect(QRectF(1.5, 4.5, 13, 3));
    G.setPen(Qt::NoPen);
    G.setBrush(QColor(250, 210, 60));
    // The ribbon crosses both lid and box, from y = 4.5 to 14.5, so both must already be painted.
    G.drawRect(QRectF(7, 4.5, 2, 10));
    G.setPen(QPen(QColor(250, 210, 60), 1.2));
    G.setBrush(Qt::NoBrush);
    G.drawEllipse(QRectF(4.5, 1.5, 3.5, 3));
    G.drawEllipse(QRectF(8, 1.5, 3.5, 3));
  });
}

QPixmap Avoir() {
  return Dessiner(16, 16, [](QPainter& G) {
    G.setPen(QPen(QColor(70, 70, 70), 1));
    G.setBrush(Qt::white);
    G.drawRect(QRectF(2.5, 0.5, 11, 15));
    Ecrire(G, QRectF(2, 0, 12, 16), QStringLiteral("A"), 10, QColor(200, 30, 30));
  });
}

QPixmap Point() {
  return Dessiner(16, 16, [](QPainter& G) {
    G.setPen(Qt::NoPen);
    G.setBrush(QColor(30, 30, 30));
    G.drawEllipse(QPointF(8, 8), 2.5, 2.5);
  });
}

QPixmap Verrou(bool Ferme) {
  return Dessiner(16, 16, [Ferme](QPainter& G) {
    G.setPen(QPen(QColor(90, 90, 90), 1.8));
    G.setBrush(Qt::NoBrush);
    QPainterPath Anse;
    // Closed, both legs of the shackle go down to y = 8, and the body painted afterwards from 7.5
    // hides their ends. Open, the right leg stops at 3, which leaves a visible gap above the body.
    if (Ferme) {
      Anse.moveTo(4.5, 8);
      Anse.lineTo(4.5, 5);
      Anse.cubicTo(4.5, 0.5, 11.5, 0.5, 11.5, 5);
      Anse.lineTo(11.5, 8);
    } else {
      Anse.moveTo(4.5, 8);
      Anse.lineTo(4.5, 4);
      Anse.cubicTo(4.5, -0.5, 11.5, -0.5, 11.5, 3);
    }
    G.drawPath(Anse);
    G.setPen(QPen(QColor(140, 100, 0), 1));
    G.setBrush(Ferme ? QColor(240, 190, 40) : QColor(160, 200, 110));
    G.drawRoundedRect(QRectF(2.5, 7.5, 11, 8), 1.5, 1.5);
  });
}

// The glyphs of the main window's file buttons, 24 x 24.
QPixmap Document(bool Nouveau) {
  return Dessiner(24, 24, [Nouveau](QPainter& G) {
    QPainterPath Page;
    Page.moveTo(5.5, 2.5);
    Page.lineTo(14.5, 2.5);
    Page.lineTo(19.5, 7.5);
    Page.lineTo(19.5, 21.5);
    Page.lineTo(5.5, 21.5);
    Page.closeSubpath();
    G.setPen(QPen(QColor(70, 80, 100), 1));
    G.setBrush(Qt::white);
    G.drawPath(Page);
    // The polyline adds the fold: with the slanted edge of the page from (14.5, 2.5) to (19.5,
    // 7.5), it closes a small triangle at the corner.
    G.drawPolyline(QPolygonF{QPointF(14.5, 2.5), QPointF(14.5, 7.5), QPointF(19.5, 7.5)});
    if (Nouveau) {
      G.setPen(Qt::NoPen);
      G.setBrush(QColor(250, 200, 30));
      // The badge lies over the page and passes its right edge: 17 + 5 = 22 against 19.5. It has
      // to follow the page, or the white fill would cut into it.
      G.drawEllipse(QPointF(17, 17), 5, 5);
      G.setPen(QPen(Qt::white, 2));
      G.drawLine(QPointF(17, 14), QPointF(17, 20));
      G.drawLine(QPointF(14, 17), QPointF(20, 17));
    } else {
      G.setPen(QPen(QColor(150, 160, 180), 1));
      // y takes the values 11, 14 and 17, giving three lines of text below the fold.
      for (int y = 11; y <= 18; y += 3) G.drawLine(QPointF(8, y + 0.5), QPointF(17, y + 0.5));
    }
  });
}

QPixmap Dossier() {
  return Dessiner(24, 24, [](QPainter& G) {
    G.setPen(QPen(QColor(160, 110, 0), 1));
    G.setBrush(QColor(240, 190, 60));
    QPainterPath D;
    D.moveTo(2.5, 5.5);
    D.lineTo(9.5, 5.5);
    D.lineTo(11.5, 7.5);
    D.lineTo(20.5, 7.5);
    D.lineTo(20.5, 19.5);
    D.lineTo(2.5, 19.5);
    D.closeSubpath();
    G.drawPath(D);
    G.setBrush(QColor(250, 215, 110));
    // The front flap is a slanted shape sharing the folder's bottom edge. Painted over the back,
    // it leaves the tab and a strip above y = 10.5 in the darker yellow.
    G.drawPolygon(QPolygonF{QPointF(5.5, 10.5), QPointF(22.5, 10.5), QPointF(20.5, 19.5), QPointF(2.5, 19.5)});
  });
}

QPixmap Disquette() {
  return Dessiner(24, 24, [](QPainter& G) {
    G.setPen(QPen(QColor(20, 40, 90), 1));
    G.setBrush(QColor(50, 90, 170));
    G.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 1.5, 1.5);
    G.setBrush(Qt::white);
    G.drawRect(QRectF(6.5, 3.5, 11, 7));
    G.setBrush(QColor(200, 205, 215));
    G.drawRect(QRectF(7.5, 14.5, 9, 6));
  });
}

QPixmap Quitter() {
  return Dessiner(24, 24, [](QPainter& G) {
    G.setPen(QPen(QColor(90, 60, 30), 1));
    G.setBrush(QColor(190, 140, 90));
    G.drawRect(QRectF(4.5, 2.5, 11, 19));
    G.setPen(Qt::NoPen);
    G.setBrush(QColor(200, 40, 40));
    // Painted after the door, so that the shaft, which starts at x = 11, crosses the door's right
    // edge at 15.5 and seems to lead out.
    G.drawPolygon(QPolygonF{QPointF(22, 12), QPointF(16, 7), QPointF(16, 10), QPointF(11, 10), QPointF(11, 14),
                            QPointF(16, 14), QPointF(16, 17)});
  });
}

QPixmap FlecheBas() {
  return Dessiner(9, 6, [](QPainter& G) {
    G.setPen(Qt::NoPen);
    G.setBrush(QColor(40, 40, 40));
    G.drawPolygon(QPolygonF{QPointF(0.5, 0.5), QPointF(8.5, 0.5), QPointF(4.5, 5)});
  });
}

QPixmap Alerte() {
  // Two images side by side: quiet, then in alert.
  return Dessiner(40, 20, [](QPainter& G) {
    // The first turn paints the left 20 pixels in grey, the second the right 20 in red. Each x is
    // shifted by 20 * i, so the tip moves from 10 to 30. The result is a strip of 40 x 20, and
    // showing a single state means taking one half of it.
    for (int i = 0; i < 2; ++i) {
      const QColor C = i ? QColor(230, 40, 30) : QColor(190, 190, 190);
      G.setPen(QPen(C.darker(150), 1));
      G.setBrush(C);
      G.drawPolygon(QPolygonF{QPointF(10 + 20 * i, 1.5), QPointF(18.5 + 20 * i, 18.5), QPointF(1.5 + 20 * i, 18.5)});
      Ecrire(G, QRectF(20 * i, 5, 20, 14), QStringLiteral("!"), 11, Qt::white);
    }
  });
}

QPixmap VenteRapide() {
  return Dessiner(24, 24, [](QPainter& G) {
    G.setPen(QPen(QColor(30, 100, 40), 1));
    G.setBrush(QColor(70, 170, 80));
    G.drawRoundedRect(QRectF(2.5, 6.5, 19, 12), 2, 2);
    G.setPen(QPen(Qt::white, 1));
    G.setBrush(Qt::NoBrush);
    G.drawEllipse(QPointF(12, 12.5), 3.5, 3.5);
  });
}

QPixmap Engrenage(const QColor& C) {
  return Dessiner(24, 24, [C](QPainter& G) {
    G.setPen(Qt::NoPen);
    G.setBrush(C);
    // With the origin at the centre, one tooth can be repeated by turning the axes: eight steps of
    // 45 degrees make a full 360, so they end where they began. A tooth spans 5 to 10 from the
    // centre; the disc of radius 7 painted next hides its inner part and leaves 3 showing. The
    // middle is white paint, not a hole, and stays white on a coloured background.
    G.translate(12, 12);
    for (int i = 0; i < 8; ++i) {
      G.drawRect(QRectF(-1.8, -10, 3.6, 5));
      G.rotate(45);
    }
    G.drawEllipse(QPointF(0, 0), 7, 7);
    G.setBrush(Qt::white);
    G.drawEllipse(QPointF(0, 0), 3, 3);
  });
}

QPixmap Calendrier() {
  return Dessiner(24, 24, [](QPainter& G) {
    G.setPen(QPen(QColor(60, 60, 80), 1));
    G.setBrush(Qt::white);
    G.drawRect(QRectF(2.5, 4.5, 19, 17));
    G.setBrush(QColor(200, 50, 50));
    G.drawRect(QRectF(2.5, 4.5, 19, 5));
    G.setPen(QPen(QColor(150, 150, 170), 1));
    // The uprights fall at 7.5, 12.5 and 17.5 and the rows at 13.5 and 17.5. They start below the
    // red band, which ends at 9.5, and stop short of the frame at 21.5.
    for (int x = 7; x < 21; x += 5) G.drawLine(QPointF(x + 0.5, 11), QPointF(x + 0.5, 20));
    for (int y = 13; y < 21; y += 4) G.drawLine(QPointF(4, y + 0.5), QPointF(20, y + 0.5));
  });
}

QPixmap Maison() {
  return Dessiner(24, 24, [](QPainter& G) {
    G.setPen(QPen(QColor(110, 50, 20), 1));
    G.setBrush(QColor(200, 80, 40));
    G.drawPolygon(QPolygonF{QPointF(12, 2.5), QPointF(22.5, 11.5), QPointF(1.5, 11.5)});
    G.setBrush(QColor(240, 225, 190));
    G.drawRect(QRectF(4.5, 11.5, 15, 10));
    G.setBrush(QColor(120, 80, 40));
    G.drawRect(QRectF(10.5, 15.5, 4, 6));
  });
}

QPixmap Comptes() {
  return Dessiner(24, 24, [](QPainter& G) {
    G.setPen(QPen(QColor(40, 60, 40), 1));
    G.setBrush(QColor(230, 240, 220));
    G.drawRect(QRectF(3.5, 2.5, 17, 19));
    G.setPen(QPen(QColor(60, 120, 60), 1));
    // Four ruled lines, at 7.5, 11.5, 15.5 and 19.5; the upright after them sets off a narrower
    // column on the right.
    for (int y = 7; y < 20; y += 4) G.drawLine(QPointF(6, y + 0.5), QPointF(18, y + 0.5));
    G.drawLine(QPointF(13.5, 4), QPointF(13.5, 20));
  });
}

// "Gérer la liste...": a small list with its lines.
QPixmap GererListe() {
  return Dessiner(16, 16, [](QPainter& G) {
    G.setPen(QColor(60, 60, 60));
    G.setBrush(Qt::white);
    G.drawRect(1, 1, 13, 13);
    G.setPen(QColor(0, 70, 170));
    for (int y = 4; y <= 11; y += 3) G.drawLine(4, y, 11, y);
  });
}

// The table is built on the first call and kept until the program ends. It holds functions, not
// pictures, because a QPixmap in static storage would outlive the QGuiApplication it depends on.
// Names are compared exactly, case included: "BMP_Avoir" is found, "BMP_AVOIR" is not. A name
// listed twice would keep only one of its entries.
const std::map<QString, std::function<QPixmap()>>& Fabriques() {
  static const std::map<QString, std::function<QPixmap()>> F{
      {QStringLiteral("INFORMATION"), Information},
      {QStringLiteral("COCHE_VERTE"), [] { return Coche(QColor(20, 150, 40)); }},
      {QStringLiteral("COCHE_GRISE"), [] { return Coche(QColor(150, 150, 150)); }},
      {QStringLiteral("CROIX_GRISE"), [] { return Croix(QColor(150, 150, 150)); }},
      {QStringLiteral("CROIX_ROUGE"), [] { return Croix(QColor(210, 30, 30)); }},
      {QStringLiteral("PALETTE"), Palette},
      {QStringLiteral("GERER_LISTE"), GererListe},
      {QStringLiteral("BMPARGENT"), Argent},
      {QStringLiteral("FLECHEG"), [] { return Fleche(true); }},
      {QStringLiteral("FLECHED"), [] { return Fleche(false); }},
      {QStringLiteral("CB_ACTIF"), [] { return Carte(QStringLiteral("CB"), QColor(30, 80, 170)); }},
      {QStringLiteral("CHEQ_ACTIF"), [] { return Carte(QStringLiteral("CHQ"), QColor(90, 140, 90)); }},
      {QStringLiteral("CHEQUEVACANCE"), [] { return Carte(QStringLiteral("ANCV"), QColor(0, 150, 160)); }},
      {QStringLiteral("ESP_ACTIF"), [] { return Carte(QStringLiteral("ESP"), QColor(60, 160, 60)); }},
      {QStringLiteral("VIR_ACTIF"), [] { return Carte(QStringLiteral("VIR"), QColor(110, 80, 160)); }},
      {QStringLiteral("INT_ACTIF"), [] { return Carte(QStringLiteral("WEB"), QColor(230, 130, 20)); }},
      {QStringLiteral("PAYPALACTIF"), [] { return Carte(QStringLiteral("PP"), QColor(0, 70, 140)); }},
      {QStringLiteral("TIPACTIF"), [] { return Carte(QStringLiteral("TIP"), QColor(150, 110, 60)); }},
      {QStringLiteral("MANDATACTIF"), [] { return Carte(QStringLiteral("MDT"), QColor(200, 170, 30), Qt::black); }},
      {QStringLiteral("PRELACTIF"), [] { return Carte(QStringLiteral("PRL"), QColor(120, 120, 130)); }},
      {QStringLiteral("PRINTER"), Imprimante},
      {QStringLiteral("MAILBOX"), BoiteAuxLettres},
      {QStringLiteral("PHONE16"), [] { return Telephone(false); }},
      {QStringLiteral("PHONERNG16"), [] { return Telephone(true); }},
      {QStringLiteral("BMPPIECEJOINTE"), PieceJointe},
      {QStringLiteral("BMPCOMPTEUR"), Compteur},
      {QStringLiteral("BMP_COFFRET"), Coffret},
      {QStringLiteral("BMP_Avoir"), Avoir},
      {QStringLiteral("BMP_Point"), Point},
      {QStringLiteral("BMP_VERROU"), [] { return Verrou(true); }},
      {QStringLiteral("BMP_DEVERROU"), [] { return Verrou(false); }},
      {QStringLiteral("NOUVEAU"), [] { return Document(true); }},
      {QStringLiteral("OUVRIR"), Dossier},
      {QStringLiteral("ENREGISTRER"), Disquette},
      {QStringLiteral("IMPRIMER"),
       [] { return Imprimante().scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation); }},
      {QStringLiteral("QUITTER"), Quitter},
      {QStringLiteral("FLECHE_BAS"), FlecheBas},
      {QStringLiteral("ALERTE"), Alerte},
      {QStringLiteral("VENTE_RAPIDE"), VenteRapide},
      {QStringLiteral("PLANNINGS"), Calendrier},
      {QStringLiteral("RESSOURCES"), Maison},
      {QStringLiteral("COMPTABILITE"), Comptes},
      {QStringLiteral("OPTIONS"), [] { return Engrenage(QColor(90, 110, 140)); }},
      {QStringLiteral("PARAMETRES"), [] { return Engrenage(QColor(150, 100, 60)); }},
  };
  return F;
}

}  // namespace

// An unknown name gives a transparent 16 x 16 picture, not a null one, so a misspelt name shows up
// as an empty place and raises no error. The size depends on the name: most glyphs are 16 or 24
// square, but the payment cards are 24 x 16, FLECHE_BAS is 9 x 6 and ALERTE 40 x 20, so callers
// must not count on one size.
QPixmap GlypheProgramme(const QString& Nom) {
  const auto& F = Fabriques();
  auto it = F.find(Nom);
  return it == F.end() ? Vide(16, 16) : it->second();
}

QPixmap GlypheTuile(const QString& Sigle, const QColor& Couleur, int Taille) {
  return Dessiner(Taille, Taille, [&](QPainter& G) {
    // The gradient runs from top to bottom over the full height, lighter than Couleur at the top
    // and darker at the bottom, so one base colour gives the whole tile, border included.
    QLinearGradient Degrade(0, 0, 0, Taille);
    Degrade.setColorAt(0, Couleur.lighter(135));
    Degrade.setColorAt(1, Couleur.darker(115));
    G.setPen(QPen(Couleur.darker(160), 1));
    G.setBrush(Degrade);
    // The inset of half a pixel keeps the border entirely inside the pixmap. Dividing by 6.0 keeps
    // the fraction in the corner radius: a tile of 32 gets 5.33.
    G.drawRoundedRect(QRectF(0.5, 0.5, Taille - 1, Taille - 1), Taille / 6.0, Taille / 6.0);
    // Whole-number division sets the letter height: a tile of 32 writes one or two letters at 16
    // pixels and longer texts at 32 * 3 / 8 = 12, so that three letters still fit the width.
    Ecrire(G, QRectF(0, 0, Taille, Taille), Sigle, Sigle.size() > 2 ? Taille * 3 / 8 : Taille / 2, Qt::white);
  });
}

QList<QPixmap> ImagesObservation() {
  // By theme: transport, parking, baby, guests present, well-being, sport,
  // preparations, contract and luggage, diets, services, courses, notices,
  // free entries, celebrations.
  const QColor Transport(40, 100, 180), Parking(90, 90, 110), Bebe(210, 90, 140), Presence(40, 140, 80),
      BienEtre(30, 150, 150), Sport(220, 120, 30), Preparation(150, 90, 40), Pratique(60, 70, 130),
      Regime(110, 140, 30), Service(70, 120, 200), Stage(120, 70, 160), Avis(0, 150, 190), Divers(130, 130, 130),
      Fete(200, 60, 60);
  // A picture's place in the returned list is its row in this table, so an entry inserted in the
  // middle shifts all the later ones; a caller that selects by position would then show the wrong
  // picture. Couleur is a reference to one of the colours above, which must therefore be declared
  // before the table and live as long as it does.
  const struct {
    const char* Sigle;
    const QColor& Couleur;
  } Icones[] = {
      {"AÉR", Transport},  {"GA", Transport},    {"TX", Transport},   {"P", Parking},      {"GR", Parking},
      {"LB", Bebe},        {"CH", Bebe},         {"VRP", Presence},   {"1", Presence},     {"2", Presence},
      {"FN", Presence},    {"EN", Presence},     {"TW", Preparation}, {"LD", Preparation}, {"BB", Bebe},
      {"HA", Presence},    {"AN", Presence},     {"BE", BienEtre},    {"ÉQ", Sport},       {"PL", Sport},
      {"RA", Sport},       {"SKI", Sport},       {"TE", Sport},       {"VÉL", Sport},      {"CAF", Preparation},
      {"CT", Pratique},    {"BAG", Pratique},    {"RÉV", Pratique},   {"VIN", Preparation}, {"APÉ", Preparation},
      {"PDJ", Preparation}, {"RC", Preparation}, {"PN", Preparation}, {"SEL", Regime},     {"SUC", Regime},
      {"VÉG", Regime},     {"WF", Service},      {"SP", Service},     {"TV", Service},     {"MU", Stage},
      {"PE", Stage},       {"PO", Stage},        {"CU", Stage},       {"PÊ", Stage},       {"AM", Avis},
      {"AT", Avis},        {"i", Avis},          {"!", Fete},         {"D1", Divers},      {"D2", Divers},
      {"D3", Divers},      {"D4", Divers},       {"BBQ", Fete},       {"FÊ", Fete},        {"ANN", Fete},
      {"MAR", Fete},
  };
  QList<QPixmap> Images;
  // Decoding from UTF-8 matters for the length as well as the accents: "VÉL" counts as 3
  // characters here although it takes 4 bytes, and GlypheTuile picks the letter size from that
  // count.
  for (const auto& I : Icones) Images.append(GlypheTuile(QString::fromUtf8(I.Sigle), I.Couleur, 32));
  return Images;
}

QIcon IconeProgramme() {
  QIcon I;
  // Each size is drawn on its own instead of being scaled from one picture, so the border stays 1
  // pixel wide and the letter follows the tile: 8 pixels high at 16, 32 at 64. QIcon then chooses
  // among the four for the size requested.
  for (int T : {16, 32, 48, 64}) I.addPixmap(GlypheTuile(QStringLiteral("K"), QColor(30, 90, 160), T));
  return I;
}

QPixmap ImageFondAccueil() {
  return Dessiner(800, 600, [](QPainter& G) {
    // The sky's gradient is given in the picture's own coordinates, 0 to 600, so a change of
    // height has to be made here, in the fill and in the bottom corners of both hills.
    QLinearGradient Ciel(0, 0, 0, 600);
    Ciel.setColorAt(0, QColor(18, 52, 98));
    Ciel.setColorAt(0.55, QColor(38, 104, 160));
    Ciel.setColorAt(1, QColor(116, 170, 200));
    G.fillRect(QRect(0, 0, 800, 600), Ciel);
    // Hills at the bottom, as a landscape seen from a lodging.
    G.setPen(Qt::NoPen);
    // Only the upper edge of a hill is curved; the path then drops to the two bottom corners and
    // closes, which makes the area below the crest fillable. The farther hill is painted first,
    // its crest between about 430 and 470, and the nearer one covers its foot.
    QPainterPath Colline1;
    Colline1.moveTo(0, 470);
    Colline1.cubicTo(200, 400, 360, 430, 520, 470);
    Colline1.cubicTo(640, 500, 720, 450, 800, 440);
    Colline1.lineTo(800, 600);
    Colline1.lineTo(0, 600);
    Colline1.closeSubpath();
    // An alpha of 200 out of 255 lets some sky through and makes this hill look more distant; the
    // nearer one, at 230, is denser.
    G.setBrush(QColor(44, 96, 80, 200));
    G.drawPath(Colline1);
    QPainterPath Colline2;
    Colline2.moveTo(0, 540);
    Colline2.cubicTo(180, 500, 420, 520, 800, 500);
    Colline2.lineTo(800, 600);
    Colline2.lineTo(0, 600);
    Colline2.closeSubpath();
    G.setBrush(QColor(30, 70, 58, 230));
    G.drawPath(Colline2);
  });
}

QPixmap ImageLogoAccueil() {
  return Dessiner(96, 96, [](QPainter& G) {
    // The gradient's radius of 46 just exceeds the circle's 45, so the fade spans the whole disc.
    // The white goes from nearly opaque at the centre, behind the letters, to faint at the rim,
    // where the background shows through.
    QRadialGradient Halo(48, 48, 46);
    Halo.setColorAt(0, QColor(255, 255, 255, 230));
    Halo.setColorAt(1, QColor(255, 255, 255, 40));
    G.setPen(QPen(QColor(255, 255, 255, 180), 2));
    G.setBrush(Halo);
    G.drawEllipse(QRectF(3, 3, 90, 90));
    Ecrire(G, QRectF(0, 0, 96, 96), QStringLiteral("KOVA"), 24, QColor(20, 60, 110));
  });
}
