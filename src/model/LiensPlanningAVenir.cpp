// The answers of LiensPlanningAVenir.h. A table built later puts its
// real answer in place of the neutral one here.

#include "model/LiensPlanningAVenir.h"

#include <limits>

#include "model/Fermeture.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/SupplementRessource.h"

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
  l.PourChaqueRepasJour = [](const TKOVABase& B, TJour De, TJour A, const TSurRepasJour& F) {
    if (!B.TableSupplementRepas) return false;
    auto Appel = [](void*, TKOVAArticle* Article, void* Param) {
      const auto* s = static_cast<const TSupplementRepas*>(Article);
      TRepasJour r;
      r.Jour = s->Jour;
      r.Quantite = s->Quantite;
      // A record whose line is gone (a damaged file) is read as an offered
      // meal of no sale, off every current invoice.
      const TRelationFactureRessource* l = s->Ligne();
      r.IdRepas = l ? l->IdArticle : 0;
      r.IdVente = l ? l->IdVente() : 0;
      r.IdFacture = l ? l->IdFacture : 0;
      r.DansFactureCourante = l && l->SurFactureCourante();
      return (*static_cast<const TSurRepasJour*>(Param))(r);
    };
    return B.TableSupplementRepas->PourChaqueEntre(De, A, const_cast<TSurRepasJour*>(&F), Appel);
  };
  l.NombreRepasJour = [](const TKOVABase& B, TJour De, TJour A) {
    if (!B.TableSupplementRepas || A < De) return 0;
    // Days lie inside the base's span, far from the end of the range.
    const TJour Fin = A < std::numeric_limits<TJour>::max() ? A + 1 : A;
    return B.TableSupplementRepas->NombreEntre(De, Fin);
  };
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
