// The neutral answers of LiensPlanningAVenir.h. A table built later puts its
// real answer in place of the neutral one here.

#include "model/LiensPlanningAVenir.h"

namespace avenir {

TLiensPlanningAVenir LiensPlanningNeutres() {
  TLiensPlanningAVenir l;
  // --- closures ---
  l.PourChaqueFermeture = [](const TKOVABase&, TJour, TJour, const TSurPeriode&) { return false; };
  // --- meal day records ---
  l.PourChaqueRepasJour = [](const TKOVABase&, TJour, TJour, const TSurRepasJour&) { return false; };
  l.NombreRepasJour = [](const TKOVABase&, TJour, TJour) { return 0; };
  // --- agenda events ---
  l.PourChaqueEvenement = [](const TKOVABase&, const TSurEvenement&) { return false; };
  l.OccurrenceSuivante = [](const TKOVABase&, const TEvenementAgenda&, TJour) { return TJour(0); };
  return l;
}

TLiensPlanningAVenir& LiensPlanning() {
  static TLiensPlanningAVenir liens = LiensPlanningNeutres();
  return liens;
}

}  // namespace avenir
