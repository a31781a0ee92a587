/*
 * Finds a column width by measuring every text in every font given and keeping the widest advance.
 */
#include "LibKOVA/controls/LargeurColonne.h"

#include <algorithm>

int LargeurColonneTextes(std::initializer_list<QFontMetrics> Metriques, const std::vector<QString>& Textes, int Marges,
                         int Minimum) {
  // -1 means nothing was measured, and then Minimum is returned without margins. An empty text
  // measures 0 and still gets them. Widest 55, Marges 6, Minimum 50 gives 61.
  int Plus = -1;
  for (const QFontMetrics& M : Metriques)
    for (const QString& T : Textes) Plus = std::max(Plus, M.horizontalAdvance(T));
  return Plus < 0 ? Minimum : std::max(Minimum, Plus + Marges);
}
