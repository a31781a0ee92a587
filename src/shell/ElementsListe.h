#pragma once
// Pieces that the pick list, the reference-list editor and the payment-nature
// dialog build alike.
#include <QImage>
#include <QPixmap>
#include <QString>
#include <string>

#include "LibKOVA/controls/KOVAListe.h"

class QWidget;
class TKOVABitBtn;

// A bold push button of a modal window with its glyph ("COCHE_VERTE",
// "CROIX_ROUGE"...) that closes it with that result; Enter is the window's.
TKOVABitBtn* BoutonFenetre(QWidget* Parent, const QString& Texte, const char* Glyphe, int Resultat);
// The white article grid filling the panel: rows of 20 pixels, a vertical
// scroll bar only, one row chosen at a time, and the edit options given.
TKOVAListe* GrilleSelection(QWidget* Panneau, TOptionsListe Options);
// A payment nature's icon (the bytes of a BMP file) as the lists draw it:
// transparent where it has the colour of its top-left pixel; null when
// there is none.
QPixmap IconeNature(const std::string& Bmp);
QPixmap IconeNature(const QImage& Image);
