#include "reports/QRForme.h"

#include <QPainter>
#include <cmath>

#include "LibKOVA/controls/Dessin.h"

int TailleCoin(int LargeurEcran, double RoundFactor) { return int(std::trunc(LargeurEcran * RoundFactor)); }

namespace {

// Hatching in device pixels: the box is taken to the device, drawn there
// without the report's scale, and the scale comes back.
void Hachurer(QPainter& P, const QRect& Boite, int Pas) {
  const QRect SurPeripherique = P.worldTransform().mapRect(QRectF(Boite)).toRect();
  P.save();
  P.setWorldTransform(QTransform());
  HachurerRectangle(P, DepuisQColor(P.pen().color()), SurPeripherique, Pas, EpaisseurHachure);
  P.restore();
}

}  // namespace

void DessinerForme(QPainter& P, uint8_t Forme, const QRect& Boite, bool Ecran, int CoinRond) {
  const int G = Boite.left(), H = Boite.top();
  const int D = G + Boite.width(), B = H + Boite.height();
  // On screen the bottom and right lines stay inside the client area.
  const int BasInterieur = Ecran ? B - 1 : B, DroiteInterieure = Ecran ? D - 1 : D;
  switch (Forme) {
    case qrsRectangle: P.drawRect(Boite); break;
    case qrsCircle: P.drawEllipse(Boite); break;
    case qrsVertLine: {
      const int X = G + Boite.width() / 2;
      P.drawLine(X, H, X, B);
      break;
    }
    case qrsHorLine: {
      const int Y = H + Boite.height() / 2;
      P.drawLine(G, Y, D, Y);
      break;
    }
    case qrsTopAndBottom:
      P.drawLine(G, H, D, H);
      P.drawLine(G, BasInterieur, D, BasInterieur);
      break;
    case qrsLeft: P.drawLine(G, H, G, B); break;
    case qrsRight: P.drawLine(D, H, D, B); break;
    case qrsTop: P.drawLine(G, H, D, H); break;
    case qrsBottom: P.drawLine(G, BasInterieur, D, BasInterieur); break;
    case qrsReservation:
      P.drawRect(Boite);
      Hachurer(P, Boite, PasHachureReservation);
      break;
    case qrsFermeture:
    case qrsIndispo: Hachurer(P, Boite, PasHachureFermeture); break;
    case qrsRightAndLeft:
      P.drawLine(G, H, G, B);
      P.drawLine(DroiteInterieure, H, DroiteInterieure, B);
      break;
    case qrsRoundRect:
      // The corner size is the width and height of the corner's ellipse.
      P.drawRoundedRect(QRectF(Boite), CoinRond / 2.0, CoinRond / 2.0, Qt::AbsoluteSize);
      break;
    case qrsLeftDiagonal: P.drawLine(D, H, G, B); break;
    case qrsRightDiagonal: P.drawLine(G, H, D, B); break;
    default: break;
  }
}
