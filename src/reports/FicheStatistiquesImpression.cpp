// The print of the statistics window, apart from its buttons: the report
// layer and the painted buttons both name the text alignments.
#include "reports/FicheStatistiques.h"
#include "reports/QRGraphe.h"

bool TFicheStatistiques::Imprimer() {
  // The chart shown, made again at the page's size in the font of the
  // printouts.
  return ApercuGraphe(
      [this](const QString& Chemin, QSize Taille) {
        return CreerGraphe(Graphe, QStringLiteral("Times New Roman"))->EnregistrerSvg(Chemin, Taille);
      },
      this);
}
