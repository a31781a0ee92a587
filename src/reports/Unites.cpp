/*
 * Derives a device's scale from its logical resolution: 600 dots per inch give 6.25.
 */
#include "reports/Unites.h"

#include <QPaintDevice>

double EchelleX(const QPaintDevice& Peripherique) { return Peripherique.logicalDpiX() / PixelsParPouce; }
double EchelleY(const QPaintDevice& Peripherique) { return Peripherique.logicalDpiY() / PixelsParPouce; }
