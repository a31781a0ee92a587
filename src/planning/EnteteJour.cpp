/*
 * Paints one header cell at a time, as the grid asks for it, from the day that the cell's column
 * stands for. The month row rebuilds the whole month's title for each cell and lets only that
 * cell's slice through; the day row picks a background from the weekday or the holiday, then
 * writes the number. The brush that the caller left on the painter is the ordinary background, and
 * the painter's state is given back unchanged.
 */
#include "planning/EnteteJour.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Calendrier.h"
#include "LibKOVA/core/TableInt.h"

namespace {
// $0080FF.
constexpr TCouleur Orange = 0x0080FF;
}  // namespace

void DessinerEnteteJour(TKOVAListe* Liste, const QRect& Rect, int Colonne, const TTableInt& Jours, bool LigneJour) {
  QPainter* P = Liste ? Liste->Canvas() : nullptr;
  if (!P) return;
  const int Fixes = Liste->NombreColonnesFixes();
  const int Rang = Colonne - Fixes;
  if (Rang < 0 || Rang >= Jours.Nombre()) return;
  const TJour Jour = Jours.Element(Rang);
  P->save();
  if (!LigneJour) {
    // One text over the month's columns.
    const int Mois = MoisDe(Jour), Annee = AnneeDe(Jour);
    // The year counts too, so that January 2023 and January 2024 are never joined when the table
    // skips the days between.
    auto MemeMois = [&](int R) { return MoisDe(Jours.Element(R)) == Mois && AnneeDe(Jours.Element(R)) == Annee; };
    int Premier = Rang, Dernier = Rang;
    while (Premier > 0 && MemeMois(Premier - 1)) --Premier;
    while (Dernier + 1 < Jours.Nombre() && MemeMois(Dernier + 1)) ++Dernier;
    QRect Mois2 = Liste->RectangleColonnes(Rect, Premier + Fixes, Dernier + Fixes);
    Mois2.setLeft(std::min(Mois2.left(), Rect.left()));
    // Inside the month the grid's line on the cell's left goes under the
    // band, so that it does not cross the month's name.
    QRect Bande = Rect;
    if (Rang > Premier) Bande.setLeft(Rect.left() - 1);
    P->fillRect(Bande, P->brush());
    // The year is padded to two digits: 2007 gives 7, then "07".
    const QString Texte = QString::fromStdString(NomMois(Mois)) + QLatin1Char(' ') +
                          QString::number(Annee % 100).rightJustified(2, QLatin1Char('0'));
    // The text is laid out over the full month but clipped to this cell, so the slices painted by
    // neighbouring cells line up as one title.
    P->setClipRect(Bande);
    Liste->EcrireTexte(Texte, Mois2, 2, 0, true);
    P->restore();
    return;
  }
  const int JourSemaine = JourDeLaSemaine(Jour);
  QString Texte = QString::number(JourDe(Jour));
  QFont Police = P->font();
  Police.setBold(false);
  P->setFont(Police);
  // The weekend is tested before the holidays: a holiday falling on a Sunday keeps the orange and
  // the "D".
  if (JourSemaine == 7) {
    P->setBrush(VersQColor(Orange));
    Texte = QLatin1Char('D') + Texte;
    P->fillRect(Rect, P->brush());
  } else if (JourSemaine == 6) {
    P->fillRect(Rect, P->brush());
    P->setBrush(VersQColor(Orange));
    P->setPen(VersQColor(Orange));
    const QPolygon Triangle(
        {QPoint(Rect.right(), Rect.top()), QPoint(Rect.right(), Rect.bottom()), QPoint(Rect.left(), Rect.bottom())});
    P->drawPolygon(Triangle);
    P->setBrush(Qt::NoBrush);
  } else if (EstJourFerie(Jour)) {
    P->setBrush(Qt::red);
    P->fillRect(Rect, P->brush());
  } else {
    P->fillRect(Rect, P->brush());
  }
  // Saturday's triangle left the pen orange, which would hide part of the number.
  P->setPen(Qt::black);
  Liste->EcrireTexte(Texte, Rect, 2, 1, true);
  P->restore();
}
