#pragma once
// What the grid's sources share (KOVAListe.cpp: binding, columns;
// KOVAListeDisposition.cpp: rows, geometry, layout and scroll bars;
// KOVAListeDessin.cpp: painting and drawing operations): its measures, its
// colours and the rectangle helpers. Included by them only.
#include <QColor>
#include <QRect>

namespace {

constexpr int EpaisseurBarre = 16;
constexpr int PasBarre = 10;  // a bar's arrow step, in pixels (its track moves a page)
constexpr int LargeurUpDown = 14;

const QColor GrisLigne(128, 128, 128);
const QColor GrisClair(226, 226, 226);
const QColor Argent(192, 192, 192);
const QColor VertCreation(213, 255, 213);
const QColor VertSelection(119, 255, 119);
const QColor VertModifiable(225, 255, 225);

inline int Droite(const QRect& R) { return R.x() + R.width(); }
inline int Bas(const QRect& R) { return R.y() + R.height(); }
inline QRect RectLTRB(int G, int H, int D, int B) { return QRect(G, H, D - G, B - H); }

}  // namespace
