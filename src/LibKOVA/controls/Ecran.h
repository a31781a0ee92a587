#pragma once

class QPaintDevice;
class QWidget;

// Millimetres to pixels on a device (screen, printer, PDF), rounded half to
// even, from the device's resolution and physical size.
int MillimetresVersPixelsVertical(const QPaintDevice& Dc, long double Millimetres);
int MillimetresVersPixelsHorizontal(const QPaintDevice& Dc, long double Millimetres);
// Millimetres to screen pixels at the screen's logical resolution (96 pixels
// per inch on a standard display); the callers truncate.
long double MillimetresVersPixelsEcran(long double Millimetres);

// The screen-size class of the main window (0 to 6) and three font sizes in
// points (small, large, medium), worked out by ClasseEcran whenever the main
// window's display panel is resized.
extern int TypeEcran;
extern int TaillePolicePetite;
extern int TaillePoliceGrande;
extern int TaillePoliceMoyenne;

// From the main window's outer size.
void ClasseEcran(const QWidget& FenetrePrincipale);
void ClasseEcran(int Largeur, int Hauteur);
