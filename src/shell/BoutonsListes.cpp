#include "shell/BoutonsListes.h"

#include <QPainter>
#include <QWidget>

#include "shell/Glyphes.h"

void PreparerFicheListe(QWidget* Fiche, const QString& Nom) {
  Fiche->setObjectName(Nom);
  Fiche->setFont(QFont(QStringLiteral("Arial"), 8));
  Fiche->setAutoFillBackground(true);
  QPalette Blanc = Fiche->palette();
  Blanc.setColor(QPalette::Window, Qt::white);
  Fiche->setPalette(Blanc);
}

QPixmap GlypheImprimer() { return GlypheProgramme(QStringLiteral("IMPRIMER")); }

QPixmap GlypheExporter() { return GlypheProgramme(QStringLiteral("ENREGISTRER")); }

QPixmap GlypheStatistiques() {
  // Three bars of a chart on a base line.
  QPixmap Image(16, 16);
  Image.fill(Qt::transparent);
  QPainter P(&Image);
  P.fillRect(QRect(2, 8, 3, 6), QColor(0, 102, 204));
  P.fillRect(QRect(6, 3, 3, 11), QColor(204, 51, 0));
  P.fillRect(QRect(10, 6, 3, 8), QColor(0, 153, 51));
  P.setPen(Qt::black);
  P.drawLine(1, 14, 14, 14);
  return Image;
}
