/*
 * Sets up a statements grid from a column description and three callbacks: one reads a row's
 * state, one writes its texts, one receives double clicks. The cell painter reads the state first,
 * then draws either the tick or the text.
 */
#include "accounting/GrilleReleves.h"

#include <QPainter>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "shell/FicheAffichage.h"
#include "shell/OutilsEcran.h"

namespace {

void DessinerEnteteReleves(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne, const TGrilleReleves& D) {
  QPainter* P = S->Canvas();
  if (!P) return;
  P->save();
  QFont Gras = P->font();
  Gras.setBold(true);
  P->setFont(Gras);
  DessinerEnteteDeuxLignes(S, Rect, Colonne, Ligne, D.Titres, D.SousTitres, D.Nombre);
  if (Colonne == D.Nombre - 1) {
    // The check-mark picture over both header rows.
    const int H0 = S->HauteurLigne(0), H1 = S->HauteurLigne(1);
    // Both header rows work out the same zone: with rows of 20 pixels, row 0 at top 0 and row 1 at
    // 20 - 20 = 0, 39 high. The clip then lets each cell draw only its own half.
    const QRect Zone(Rect.left(), Ligne == 0 ? Rect.top() : Rect.top() - H0, Rect.width(), H0 + H1 - 1);
    P->setClipRect(Rect, Qt::IntersectClip);
    DessinerGlyphe(S, Zone, &TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE");
  }
  P->restore();
}

}  // namespace

void InitialiserGrilleReleves(TKOVAListe& G, const TGrilleReleves& D,
                              std::function<bool(int Ligne, TEtatReleve& Etat)> LireLigne,
                              std::function<void(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne)> EcrireTexte,
                              std::function<void(int Colonne, int Ligne)> DoubleClic) {
  // The description is copied into the painters, but its arrays are only pointed to: they must
  // last as long as the grid. A row for which LireLigne answers false stays blank.
  auto Cellule = [D, LireLigne, EcrireTexte](TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
    TEtatReleve Etat;
    QPainter* P = S->Canvas();
    if (!P || !LireLigne(Ligne, Etat)) return;
    if (Colonne == D.Nombre - 1) {
      if (Etat.Pointe) DessinerGlyphe(S, Rect, &TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE");
      return;
    }
    if (Etat.Rouge) P->setPen(Qt::red);
    EcrireTexte(S, Rect, Colonne, Ligne);
  };
  G.SupprimerColonnes();
  for (int c = 0; c < D.Nombre; ++c)
    G.AjouterColonne(
        U8(D.Titres[c]), U8(D.SousTitres[c]), D.Largeurs[c], D.Largeurs[c], 0,
        [D](TKOVAListe* S, const QRect& R, int Co, int Li) { DessinerEnteteReleves(S, R, Co, Li, D); }, {},
        [Cellule, c](TKOVAListe* S, const QRect& R, int, int Li) { Cellule(S, R, c, Li); }, {}, {},
        [DoubleClic, c](TKOVAListe*, const QRect&, int, int Li, int, int, bool& Continuer) {
          Continuer = false;
          DoubleClic(c, Li);
        });
  G.SetNombreLignesFixes(2);
}
