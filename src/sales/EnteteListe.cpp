/*
 * Gives a small grid its columns and paints its two-row header. CreerColonnesGrille replaces the
 * columns of the list and ties their headers to DessinerEnteteGrille, which reads the column
 * descriptions again at each repaint. The header callbacks hold a reference to Colonnes, not a
 * copy, so the vector must outlive the columns made from it.
 */
#include "sales/EnteteListe.h"

#include <QPainter>
#include <cstring>

#include "LibKOVA/controls/KOVAListe.h"

namespace {
constexpr int HauteurLigne = 20;
}

void CreerColonnesGrille(TKOVAListe& Liste, const std::vector<TColonneGrille>& Colonnes,
                         const std::function<void(TKOVAListe*, const QRect&, int, int)>& DessinCellule) {
  Liste.SupprimerColonnes();
  Liste.SetHauteurLigneDefaut(HauteurLigne);
  for (const TColonneGrille& C : Colonnes)
    Liste.AjouterColonne(
        QString::fromUtf8(C.Titre), QString::fromUtf8(C.SousTitre), C.Largeur, C.Largeur, 0,
        [&Colonnes](TKOVAListe* S, const QRect& R, int Co, int Li) { DessinerEnteteGrille(S, R, Co, Li, Colonnes); },
        {}, DessinCellule, {}, {}, {});
  Liste.SetNombreLignesFixes(2);
}

void DessinerEnteteGrille(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne,
                          const std::vector<TColonneGrille>& Colonnes) {
  const int N = static_cast<int>(Colonnes.size());
  if (!S || Colonne < 0 || Colonne >= N) return;
  if (Ligne != 0) {
    S->EcrireTexte(QString::fromUtf8(Colonnes[size_t(Colonne)].SousTitre), Rect, 2, 1, true);
    return;
  }
  // The span of the neighbours that share the title, painted whole from
  // each of its cells so that the last one painted leaves it entire.
  int De = Colonne, A = Colonne;
  // The search stops at the first different neighbour on either side. Titles "Compte", "Compte",
  // "Montant" give De 0 and A 1 for both of the first two columns, and 2 and 2 for the third.
  const char* Titre = Colonnes[size_t(Colonne)].Titre;
  while (De > 0 && std::strcmp(Colonnes[size_t(De - 1)].Titre, Titre) == 0) --De;
  while (A + 1 < N && std::strcmp(Colonnes[size_t(A + 1)].Titre, Titre) == 0) ++A;
  QRect Bloc = S->RectangleColonnes(Rect, De, A);
  if (QPainter* P = S->Canvas(); P && De != A) {
    Bloc.setRight(Bloc.right() - 1);
    P->fillRect(Bloc, P->brush());
  }
  S->EcrireTexte(QString::fromUtf8(Titre), Bloc, 2, 1, true);
}
