/*
 * Keeps a strip of totals aligned with the amount columns of a grid that scrolls sideways.
 * PlaceTotaux works out the position from the grid's scroll state, and PlacerLigneTotaux applies
 * it to the strip, then to its label.
 */
#include "sales/listes/TotauxPeriode.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cstdint>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"

void DessinerTotalPeriode(TKOVAListe* S, const QRect& Rect, const QString& Texte) {
  QPainter* P = S->Canvas();
  QFont Gras = P->font();
  Gras.setBold(true);
  P->setFont(Gras);
  S->EcrireTexte(Texte, Rect, 1, 1, true);
}

// The strip's column holds on to Texte and calls it at each paint, so whatever it captures must
// outlive Totaux.
void AjouterTotalPeriode(TKOVAListe& Totaux, int Largeur, std::function<QString(int Colonne)> Texte) {
  Totaux.AjouterColonne(
      {}, {}, Largeur, Largeur, 0, {}, {},
      [Texte = std::move(Texte)](TKOVAListe* S, const QRect& R, int C, int) { DessinerTotalPeriode(S, R, Texte(C)); },
      {}, {}, {});
}

TPlaceTotaux PlaceTotaux(const TKOVAListe& Grille, int PremiereMontant) {
  const QRect G = Grille.geometry();
  // The widths of the shown columns from the first one in view up to the
  // first amount column.
  int Decalage = 0;
  // With columns of 70, 60, 80 and 20 before the first amount, an unscrolled grid gives an offset
  // of 230. Scrolled one 90-wide column past that amount, the offset is -90.
  const int Premiere = std::max(0, Grille.ColonneGauche);
  for (int d = Premiere; d < PremiereMontant; ++d) Decalage += Grille.LargeurColonne(Grille.NumeroCreation(d));
  for (int d = PremiereMontant; d < Premiere; ++d) Decalage -= Grille.LargeurColonne(Grille.NumeroCreation(d));
  return {G.left() + Grille.LargeurBordure() + Decalage, G.right() + 1 - Grille.LargeurBordure(), G.bottom() + 1,
          &Grille, PremiereMontant};
}

int PlacerLibelleTotaux(QLabel& Libelle, const TPlaceTotaux& Place) {
  const int Largeur = Libelle.fontMetrics().horizontalAdvance(Libelle.text()) + 2;
  Libelle.setGeometry(std::max(0, Place.Gauche - 4 - Largeur), Place.Haut + 4, Largeur, Libelle.sizeHint().height());
  return Largeur;
}

int PlacerLigneTotaux(TKOVAListe& Totaux, QLabel& Libelle, const TPlaceTotaux& Place, int LargeurMax) {
  if (!Place.Grille) {
    Totaux.setGeometry(Place.Gauche, Place.Haut, std::max(0, std::min(LargeurMax, Place.Droite - Place.Gauche)),
                       Totaux.HauteurTotale());
    return PlacerLibelleTotaux(Libelle, Place);
  }
  const int GaucheGrille = Place.Grille->geometry().left();
  // Summed in 64 bits because the default LargeurMax, INT_MAX, would overflow an int once Gauche
  // is added.
  const int Droite = int(std::min<int64_t>(Place.Droite, int64_t(Place.Gauche) + LargeurMax));
  TPlaceTotaux Montree = Place;
  Montree.Gauche = PlacerTotauxSousColonnes(
      Totaux, *Place.Grille, Place.Premiere,
      QRect(GaucheGrille, Place.Haut, std::max(0, Droite - GaucheGrille), Totaux.HauteurTotale()));
  // The label follows the left edge actually given to the strip, not the one first computed.
  return PlacerLibelleTotaux(Libelle, Montree);
}
