/*
 * Turns millimetres into pixels and sorts a window size into a class with matching font sizes. The
 * two device functions pass one axis's figures to Convertir, while the screen one uses logical
 * resolution alone and returns an unrounded value. The class and font sizes are globals that hold
 * their starting values until ClasseEcran first runs.
 */
#include "LibKOVA/controls/Ecran.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QWidget>
#include <cmath>

int TypeEcran = 0;
int TaillePolicePetite = 10;
int TaillePoliceGrande = 24;
int TaillePoliceMoyenne = 20;

namespace {

// mm x pixels / physical millimetres; a device that does not tell its
// physical size is measured by its logical resolution instead.
int Convertir(long double Mm, int Pixels, int PixelsMm, int Dpi) {
  long double V;
  if (PixelsMm > 0)
    V = Mm * Pixels / PixelsMm;
  else
    V = Mm * (Dpi > 0 ? Dpi : 96) / 25.4L;
  V = std::nearbyint(V);  // the default rounding: half to even
  // Written as a negation so that a NaN also gives 0; converting an out-of-range value to int
  // would be undefined.
  if (!(V > -2147483648.0L && V < 2147483647.0L)) return 0;
  return int(V);
}

}  // namespace

int MillimetresVersPixelsVertical(const QPaintDevice& Dc, long double Mm) {
  return Convertir(Mm, Dc.height(), Dc.heightMM(), Dc.logicalDpiY());
}

int MillimetresVersPixelsHorizontal(const QPaintDevice& Dc, long double Mm) {
  return Convertir(Mm, Dc.width(), Dc.widthMM(), Dc.logicalDpiX());
}

long double MillimetresVersPixelsEcran(long double Mm) {
  const QScreen* E = QGuiApplication::primaryScreen();
  const long double Ppp = E ? static_cast<long double>(E->logicalDotsPerInch()) : 96.0L;
  return Mm * Ppp / 25.4L;
}

void ClasseEcran(int L, int H) {
  // Reset first, or a window widened past 800 would keep the small sizes.
  TaillePolicePetite = 10;
  TaillePoliceGrande = 24;
  TaillePoliceMoyenne = 20;
  if (L <= 800) {
    TypeEcran = 0;
    TaillePolicePetite = 8;
    TaillePoliceGrande = 20;
    TaillePoliceMoyenne = 16;
  } else if (L <= 1024) {
    TypeEcran = 1;
  } else if (L <= 1152) {
    TypeEcran = 2;
  } else if (L <= 1280) {
    // Height counts only in this width band: 1280 x 800 gives 4, 1280 x 1024 gives 5.
    TypeEcran = H <= 768 ? 3 : H <= 960 ? 4 : 5;
  } else {
    TypeEcran = 6;
  }
}

void ClasseEcran(const QWidget& F) {
  const QRect R = F.frameGeometry();
  ClasseEcran(R.width(), R.height());
}
