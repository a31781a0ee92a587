#pragma once
#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <cstdint>

class QPainter;

// Drawing and colour helpers shared by the grid, the month calendar, the
// planning screens and the printed shapes.
//
// Colours are kept as the data files store them: 32-bit values 0x00BBGGRR
// (red in the low byte). System colours carry 0x80000000 plus the index of
// the system colour; clNone means "keep the current colour". VersQColor is
// the one conversion to Qt.
//
// Rectangles follow the convention of the drawing routines: the right and
// bottom edges are excluded, i.e. a QRect r covers x from r.left() to
// r.left() + r.width() - 1. Every routine restores the pen and brush it
// changes unless said otherwise.

using TCouleur = uint32_t;

constexpr TCouleur clNone = 0x1FFFFFFFu;
constexpr TCouleur clDefault = 0x20000000u;
constexpr TCouleur clBlack = 0x000000u;
constexpr TCouleur clMaroon = 0x000080u;
constexpr TCouleur clGreen = 0x008000u;
constexpr TCouleur clOlive = 0x008080u;
constexpr TCouleur clNavy = 0x800000u;
constexpr TCouleur clPurple = 0x800080u;
constexpr TCouleur clTeal = 0x808000u;
constexpr TCouleur clGray = 0x808080u;
constexpr TCouleur clSilver = 0xC0C0C0u;
constexpr TCouleur clRed = 0x0000FFu;
constexpr TCouleur clLime = 0x00FF00u;
constexpr TCouleur clYellow = 0x00FFFFu;
constexpr TCouleur clBlue = 0xFF0000u;
constexpr TCouleur clFuchsia = 0xFF00FFu;
constexpr TCouleur clAqua = 0xFFFF00u;
constexpr TCouleur clWhite = 0xFFFFFFu;

// System colours (resolved through the application's palette).
constexpr TCouleur clSysteme = 0x80000000u;
constexpr TCouleur clWindow = clSysteme | 5;
constexpr TCouleur clWindowText = clSysteme | 8;
constexpr TCouleur clWindowFrame = clSysteme | 6;
constexpr TCouleur clHighlight = clSysteme | 13;
constexpr TCouleur clHighlightText = clSysteme | 14;
constexpr TCouleur clBtnFace = clSysteme | 15;
constexpr TCouleur clBtnShadow = clSysteme | 16;
constexpr TCouleur clGrayText = clSysteme | 17;
constexpr TCouleur clBtnText = clSysteme | 18;
constexpr TCouleur clBtnHighlight = clSysteme | 20;
constexpr TCouleur cl3DDkShadow = clSysteme | 21;
constexpr TCouleur cl3DLight = clSysteme | 22;
constexpr TCouleur clInfoBk = clSysteme | 24;

constexpr TCouleur RGBCouleur(int R, int G, int B) {
  return uint32_t(R & 0xFF) | (uint32_t(G & 0xFF) << 8) | (uint32_t(B & 0xFF) << 16);
}
constexpr int RougeDe(TCouleur C) { return int(C & 0xFF); }
constexpr int VertDe(TCouleur C) { return int((C >> 8) & 0xFF); }
constexpr int BleuDe(TCouleur C) { return int((C >> 16) & 0xFF); }

// A system colour becomes its current RGB value; others are unchanged
// (clNone and clDefault too).
TCouleur CouleurVersRGB(TCouleur C);
// The one helper from stored colours to Qt (system colours resolved;
// clNone gives an invalid QColor).
QColor VersQColor(TCouleur C);
TCouleur DepuisQColor(const QColor& C);

// A colour in the HLS model of the Windows colour dialog, each value on
// 0..240. A grey has saturation 0 and hue 160.
struct TCouleurHLS {
  uint16_t Teinte = 0;
  uint16_t Luminance = 0;
  uint16_t Saturation = 0;
};

TCouleurHLS RGBVersHLS(TCouleur C);
TCouleur HLSVersRGB(const TCouleurHLS& H);
int TeinteVersValeur(int M1, int M2, int Teinte);
// Yellow or black, whichever reads better on that background.
TCouleur CouleurTexteContraste(TCouleur C);

// Line from P1 to P2 (both ends drawn). clNone keeps the painter's pen
// colour. The brush becomes empty and is not restored.
void TracerLigne(QPainter& Canvas, QPoint P1, QPoint P2, TCouleur Couleur, int Epaisseur);
void LigneHorizontale(QPainter& Canvas, int Y, int X1, int X2, TCouleur Couleur, int Epaisseur);
void LigneVerticale(QPainter& Canvas, int X, int Y1, int Y2, TCouleur Couleur, int Epaisseur);
// Filled triangle with a black outline, apex up (Haut) or down.
void DessinerTriangle(QPainter& Canvas, const QRect& R, TCouleur Couleur, bool Haut);
// Fills the rectangle less its leftmost column and top row.
void RemplirRectangle(QPainter& Canvas, const QRect& R, TCouleur Couleur);
// 45-degree hatching (down to the right) of the rectangle shrunk by 2 pixels
// on each side; a line passes through every point where x - y is a multiple
// of Pas, so neighbouring hatched rectangles join.
void HachurerRectangle(QPainter& Canvas, TCouleur Couleur, const QRect& R, int Pas, int Epaisseur);
// The same hatching without the inset (grid cells); pen and brush restored.
void HachurerZone(QPainter& Canvas, TCouleur Couleur, const QRect& R, int Pas, int Epaisseur);
// Left-to-right luminance gradient from Couleur1 toward Couleur2.
void DegradeLuminance(QPainter& Canvas, const QRect& R, TCouleur Couleur1, TCouleur Couleur2);

// The rectangle of a picture of that size centred in a cell (half the spare
// width and height, rounded toward zero), never left of or above the cell's
// origin; its size is the picture's. The list screens draw their icons there.
QRect CentrerImage(const QRect& Cellule, const QSize& Taille);
void CentrerImage(const QRect& Cellule, const QPixmap& Image, QRect& Rectangle);
