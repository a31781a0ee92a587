#pragma once
#include <QFont>
#include <QString>
#include <functional>

class QPaintDevice;
struct TPolice;

// Fonts of the reports. The layouts name the fonts of the house
// ("Times New Roman", "Arial", "ms reference sans serif", "Wingdings"...);
// a family the system lacks is drawn in a fixed substitute of the same
// metrics or look (the Liberation and DejaVu fonts of Debian), and the
// symbols of "Wingdings" become the Unicode characters they show. Widths
// are measured in report pixels, unhinted, so that what is measured is what
// every device draws.

// The family drawn for a family named by a layout.
QString FamilleReelle(const QString& Famille);
// The font drawn: family substituted, hinting off.
QFont PoliceReelle(const QFont& Police);
// The text drawn for a text in that font (the symbol fonts' characters).
QString TexteReel(const QFont& Police, const QString& Texte);
// The device texts are measured and laid out on: 96 pixels to the inch.
const QPaintDevice& PeripheriqueReference();
// Width of the text in report pixels, and the height of a line of the font.
double LargeurTexte(const QFont& Police, const QString& Texte);
double HauteurLigne(const QFont& Police);
// The font to set on a painter that draws in report pixels on that device:
// its size undoes the device's resolution, which the painter's scale gives.
QFont PolicePourPeripherique(const QFont& Police, const QPaintDevice& Peripherique);
// A stored font (name, size, style; its colour is apart) as a report font.
QFont PoliceDe(const TPolice& Police);
QFont Police(const QString& Famille, double Points, bool Gras = false);

// Tests: every text drawn and measured in this one family (empty: off), so
// that widths do not depend on the fonts a machine has.
void ImposerPolice(const QString& Famille);

// The text cut to the width: unchanged when it fits; else the longest
// beginning that, followed by "...", is not wider, followed by "..." ("..."
// alone when nothing fits). Mesure answers a text's width; it is called a
// number of times that grows with the logarithm of the length, not once per
// character removed.
QString CouperAvecPoints(const QString& Texte, double Largeur, const std::function<double(const QString&)>& Mesure);
