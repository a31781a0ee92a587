// The neutral answers of LiensPlanningAVenir.h. A table built later puts its
// real answer in place of the neutral one here.

#include "model/LiensPlanningAVenir.h"

#include "model/Fermeture.h"
#include "model/KOVABase.h"

namespace avenir {

TLiensPlanningAVenir LiensPlanningNeutres() {
  TLiensPlanningAVenir l;
  // --- closures ---
  l.PourChaqueFermeture = [](const TKOVABase& B, TJour De, TJour A, const TSurPeriode& F) {
    if (!B.TableFermeture) return false;
    auto Appel = [](void*, TKOVAArticle* Article, void* Param) {
      const auto* f = static_cast<const TFermeture*>(Article);
      return (*static_cast<const TSurPeriode*>(Param))(f->PremierJour, f->DernierJour);
    };
    return B.TableFermeture->PourChaqueFermeture(De, A, const_cast<TSurPeriode*>(&F), Appel);
  };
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
