#pragma once
// The columns of the small grids of the tariff dialogs: two header rows, the
// first one's title spanning the neighbouring columns that share it
// ("Compte" over the number and the label).

#include <QRect>
#include <functional>
#include <vector>

class TKOVAListe;

struct TColonneGrille {
  const char* Titre;      // UTF-8; neighbours with the same title share one cell
  const char* SousTitre;  // UTF-8
  int Largeur;
  int Alignement;  // 0 left, 1 right, 2 centre
};

// Adds the columns (no callbacks but the header's and the cells' painters)
// and the two header rows of 20 pixels.
void CreerColonnesGrille(TKOVAListe& Liste, const std::vector<TColonneGrille>& Colonnes,
                         const std::function<void(TKOVAListe*, const QRect&, int, int)>& DessinCellule);
// The header painter: row 0 the title over its span, row 1 the subtitle.
void DessinerEnteteGrille(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne,
                          const std::vector<TColonneGrille>& Colonnes);
