#pragma once
// Told of each text a grid had to cut to fit its cell (the text asked, the
// text written with its final ".", the cell): empty in the program; the
// layout tests set it while they paint a window, to find cut column
// titles.
#include <QRect>
#include <QString>
#include <functional>

class TKOVAListe;

using TSurTexteCoupe =
    std::function<void(const TKOVAListe& Liste, const QString& Texte, const QString& Ecrit, const QRect& Cellule)>;
TSurTexteCoupe& SurTexteCoupe();
