// The neutral answers of LiensListesAVenir.h. A table or rule built later
// puts its real answer in place of the neutral one here.

#include "model/LiensListesAVenir.h"

#include <algorithm>

#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/LiensAVenir.h"
#include "model/Vente.h"

namespace avenir {

TLiensListesAVenir LiensListesNeutres() {
  TLiensListesAVenir l;
  // --- stay pricing ---
  l.MontantTTCSejour = [](const TSejour&) { return 0; };
  // --- meal lines ---
  l.PourChaqueRepasVente = [](const TVente&, const TSurRepasVente&) { return false; };
  // --- closures: the stays' own question, one day at a time, over the days
  // the base accepts ---
  l.NbJoursFermes = [](const TKOVABase& B, TJour De, TJour A) {
    int32_t n = 0;
    const int64_t debut = std::max<int64_t>(De, B.PremierJour()), fin = std::min<int64_t>(A, B.DernierJour());
    for (int64_t j = debut; j <= fin; ++j)
      if (FermetureEntre(B, static_cast<TJour>(j), static_cast<TJour>(j))) ++n;
    return n;
  };
  // --- re-issue: none yet ---
  l.FactureModifiable = [](TVente& V) -> TFacture* {
    TFacture* f = V.Facture();
    return f && f->NonValidee() ? f : nullptr;
  };
  return l;
}

TLiensListesAVenir& LiensListes() {
  static TLiensListesAVenir liens = LiensListesNeutres();
  return liens;
}

}  // namespace avenir
