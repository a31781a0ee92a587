/*
 * Paints a hollow rectangular frame along the edges of the widget and lets mouse events pass to
 * what lies beneath. The setters store a value and queue a repaint only when it changes.
 */
#include "LibKOVA/controls/Gabarit.h"

#include <QPainter>

TGabarit::TGabarit(QWidget* AOwner) : QWidget(AOwner) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(50, 50);
}

void TGabarit::SetCouleur(TCouleur C) {
  if (C == FCouleur) return;
  FCouleur = C;
  update();
}

void TGabarit::SetEpaisseur(int E) {
  if (E == FEpaisseur) return;
  FEpaisseur = E;
  update();
}

void TGabarit::SetStyle(TGabaritStyle S) {
  if (S == FStyle) return;
  FStyle = S;
  update();
}

void TGabarit::Paint(QPainter& Canvas) {
  const QColor C = VersQColor(FCouleur);
  // A pen of width 0 is Qt's cosmetic pen, one pixel wide whatever the painter's scale.
  Canvas.setPen(QPen(C, FEpaisseur <= 1 ? 0 : FEpaisseur, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  Canvas.setBrush(Qt::NoBrush);
  const int W = width(), H = height();
  // Each outline: up the left side and across the top, then down the right
  // side and back along the bottom.
  auto Contour = [&](int G, int T, int D, int B) {
    const QPoint P1[] = {QPoint(G, B), QPoint(G, T), QPoint(D, T)};
    const QPoint P2[] = {QPoint(D, T), QPoint(D, B), QPoint(G, B)};
    Canvas.drawPolyline(P1, 3);
    Canvas.drawPolyline(P2, 3);
  };
  // The two outlines are one pixel apart diagonally: at 50 by 50 they span 1 to 49 and 0 to 48.
  Contour(1, 1, W - 1, H - 1);
  Contour(0, 0, W - 2, H - 2);
}

void TGabarit::paintEvent(QPaintEvent*) {
  QPainter P(this);
  Paint(P);
}
