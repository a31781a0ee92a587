/*
 * Draws a header label, stepping the font down until the text fits.
 */
#include "accounting/EnteteEtat.h"

#include <QFontMetrics>
#include <QPainter>

#include "LibKOVA/controls/KOVAListe.h"

void EcrireLibelleExerciceEntete(TKOVAListe* S, const QString& Texte, const QRect& Rect) {
  QPainter* P = S->Canvas();
  if (!P) return;
  P->save();
  QFont F = P->font();
  // A label still too wide at the minimum size is drawn at that size.
  while (F.pointSize() > PoliceMinimumEnteteEtat && QFontMetrics(F).horizontalAdvance(Texte) > Rect.width() - 4)
    F.setPointSize(F.pointSize() - 1);
  P->setFont(F);
  S->EcrireTexte(Texte, Rect, 2, 1, true);
  P->restore();
}
