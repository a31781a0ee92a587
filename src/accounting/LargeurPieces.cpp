#include "accounting/LargeurPieces.h"

#include <QFontMetrics>
#include <algorithm>
#include <unordered_set>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"

int LargeurColonnePieces(const TKOVAListe& Grille, int Largeur, int Lignes, const std::function<std::string(int)>& Texte) {
  // The longest texts are measured, each once: the widest is among them
  // (the pieces are digits and capitals, whose widths differ little).
  std::vector<std::string> Textes;
  Textes.reserve(size_t(std::max(Lignes, 0)));
  size_t Longueur = 0;
  for (int i = 0; i < Lignes; ++i) {
    Textes.push_back(Texte(i));
    Longueur = std::max(Longueur, Textes.back().size());
  }
  if (Longueur == 0) return Largeur;
  const QFontMetrics M(Grille.font());
  std::unordered_set<std::string> Mesures;
  int Plus = 0;
  for (const std::string& T : Textes)
    if (T.size() + 3 >= Longueur && Mesures.insert(T).second) Plus = std::max(Plus, M.horizontalAdvance(VersQString(T)));
  // The cell writes its text 2 pixels in from either edge.
  return std::max(Largeur, Plus + 6);
}
