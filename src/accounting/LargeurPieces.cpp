/*
 * Widens a column to fit its longest piece number, measured by character advances.
 */
#include "accounting/LargeurPieces.h"

#include <algorithm>

#include "LibKOVA/controls/AvancesPolice.h"
#include "LibKOVA/controls/KOVAListe.h"

const TAvancesTexte& AvancesPieces(const TKOVAListe& Grille) { return AvancesPolice(Grille.font()); }

// The cell writes its text 2 pixels in from either edge.
int LargeurColonnePourPieces(int Largeur, int LargeurPiece) {
  // A 60-pixel piece needs 66, so a 50-pixel column grows and an 80-pixel one stays. With no
  // piece, the width is unchanged.
  return LargeurPiece > 0 ? std::max(Largeur, LargeurPiece + 6) : Largeur;
}

int LargeurColonnePieces(const TKOVAListe& Grille, int Largeur, int Lignes, const std::function<std::string(int)>& Texte) {
  const TAvancesTexte& A = AvancesPieces(Grille);
  int Plus = 0;
  for (int i = 0; i < Lignes; ++i) Plus = std::max(Plus, A.Largeur(Texte(i)));
  return LargeurColonnePourPieces(Largeur, Plus);
}
