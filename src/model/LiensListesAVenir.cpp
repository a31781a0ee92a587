// The answers of LiensListesAVenir.h, given by the priced stays and the
// meal lines.

#include "model/LiensListesAVenir.h"

#include "model/Facture.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"

namespace avenir {

TLiensListesAVenir LiensListesNeutres() {
  TLiensListesAVenir l;
  // --- stay pricing: the stay's net of discounts and partner shares ---
  l.MontantTTCSejour = [](const TSejour& S) { return S.NetTotal(); };
  // --- meal lines: the day records of the current invoice's meal lines ---
  l.PourChaqueRepasVente = [](const TVente& V, const TSurRepasVente& Fonction) {
    const TFacture* F = V.Facture();
    if (!F) return false;
    struct TContexte {
      const TSurRepasVente* Fonction;
      int32_t IdRepas;
    } c{&Fonction, 0};
    return F->PourChaqueLigneRepas(&c, [](void*, TKOVAArticle* Ligne, void* P) {
      auto& c = *static_cast<TContexte*>(P);
      const auto* L = static_cast<const TRelationFactureRessource*>(Ligne);
      c.IdRepas = L->IdArticle;
      return L->PourChaqueJour(&c, [](void*, TKOVAArticle* Jour, void* P) {
        const auto& c = *static_cast<const TContexte*>(P);
        const auto* J = static_cast<const TSupplementRessource*>(Jour);
        return (*c.Fonction)(TRepasVente{c.IdRepas, J->Jour, J->Quantite});
      });
    });
  };
  return l;
}

TLiensListesAVenir& LiensListes() {
  static TLiensListesAVenir liens = LiensListesNeutres();
  return liens;
}

}  // namespace avenir
