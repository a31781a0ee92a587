#pragma once

class QPaintDevice;

// The one unit model of the reports. Positions and sizes of everything
// printed are report pixels: 96 to the inch, the screen pixels the layouts
// are written in. Page sizes and margins are millimetres, and so may band
// heights be. Every conversion between these and a device's pixels is here.

inline constexpr double PixelsParPouce = 96.0;
inline constexpr double MillimetresParPouce = 25.4;

constexpr double MMVersPixels(double Millimetres) { return Millimetres * PixelsParPouce / MillimetresParPouce; }
constexpr double PixelsVersMM(double Pixels) { return Pixels * MillimetresParPouce / PixelsParPouce; }
// Rounded to the nearest whole report pixel.
constexpr int MMVersPixelsEntiers(double Millimetres) {
  const double P = MMVersPixels(Millimetres);
  return int(P >= 0 ? P + 0.5 : P - 0.5);
}

// Device pixels per report pixel, across and down.
double EchelleX(const QPaintDevice& Peripherique);
double EchelleY(const QPaintDevice& Peripherique);
