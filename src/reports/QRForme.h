#pragma once
#include <QColor>
#include <QRect>
#include <cstdint>

class QPainter;

// The shape kinds of the reports, by ordinal (the ordinal is stored and
// compared). Every printed frame, separator and line is one of them; three
// are hatched after the planning's states (a booking, a closure, an
// unavailable period).
enum TQRShapeType : uint8_t {
  qrsRectangle = 0,
  qrsCircle = 1,
  qrsVertLine = 2,
  qrsHorLine = 3,
  qrsTopAndBottom = 4,
  qrsLeft = 5,
  qrsRight = 6,
  qrsTop = 7,
  qrsBottom = 8,
  qrsReservation = 9,
  qrsFermeture = 10,
  qrsIndispo = 11,
  qrsRightAndLeft = 12,
  qrsRoundRect = 13,
  qrsLeftDiagonal = 14,
  qrsRightDiagonal = 15,
};

// Hatching of the hatched kinds: pitch and line width in pixels of the
// device drawn on, screen or printer alike.
inline constexpr int PasHachureReservation = 10;
inline constexpr int PasHachureFermeture = 3;
inline constexpr int EpaisseurHachure = 2;

// The corner size of a rounded rectangle: the control's width in screen
// pixels times the rounding factor, truncated.
int TailleCoin(int LargeurEcran, double RoundFactor);

// Draws a shape of that kind in the box with the painter's pen and brush.
// Ecran: the box is the control's own client area and the bottom and right
// lines of qrsTopAndBottom, qrsBottom and qrsRightAndLeft are drawn one
// pixel inside it; otherwise (printing) on the box's edges. CoinRond is the
// corner size of qrsRoundRect. A kind outside the table draws nothing.
void DessinerForme(QPainter& P, uint8_t Forme, const QRect& Boite, bool Ecran, int CoinRond);
