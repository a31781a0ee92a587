#pragma once
// A list's column fitted to its widest text: the screens give the texts
// that may be the widest of a column (its figures at their greatest and
// least, its longest labels, its titles), the fonts they are written in and
// the room the cell keeps beside its text, and get the column's width.
#include <QFontMetrics>
#include <QString>
#include <initializer_list>
#include <vector>

// The widest a column of names or labels is fitted to: a longer text is
// cut there and shown whole in its tooltip.
constexpr int LargeurTexteLimite = 360;

// The width that shows each of Textes whole in each of the fonts measured
// (a row's text in the grid's font, its italic, a heading's bold): the
// widest advance, Marges added (the cell writes its text 2 pixels in from
// either edge, inside its grid line), Minimum at least.
int LargeurColonneTextes(std::initializer_list<QFontMetrics> Metriques, const std::vector<QString>& Textes, int Marges,
                         int Minimum = 0);
