// The neutral answers of LiensBanqueAVenir.h. A table built later puts its
// real answer in place of the neutral one here.

#include "model/LiensBanqueAVenir.h"

namespace avenir {

namespace {
// A kind of record of which nothing is booked anywhere.
TGenreComptabilise GenreVide() {
  TGenreComptabilise g;
  g.ParcourirReleveBancaire = [](TKOVABase&, int32_t, void*, TFonctionParcours, void*) { return false; };
  g.ParcourirReleveTVA = [](TKOVABase&, int32_t, void*, TFonctionParcours, void*) { return false; };
  g.FixerPointe = [](TKOVAArticle&, uint8_t) {};
  g.MontantBanque = [](const TKOVAArticle&) { return int64_t{0}; };
  g.IdVente = [](const TKOVAArticle&) { return 0; };
  return g;
}
}  // namespace

TLiensBanqueAVenir LiensBanqueNeutres() {
  TLiensBanqueAVenir l;
  // --- payments, gift-box vouchers, partner-sale relations ---
  l.Paiements = GenreVide();
  l.Coffrets = GenreVide();
  l.RelationsPartenaire = GenreVide();
  l.RelationPartenaireReglee = [](const TKOVAArticle&) { return false; };
  // --- partners ---
  l.PartenaireAvecCompteBancaire = [](TKOVABase&, int32_t) { return false; };
  // --- sales ---
  l.GroupesTVAClient = [](TKOVABase&, int32_t, TTableGroupeTVA&) {};
  l.GroupesTVAPartenaire = [](TKOVABase&, int32_t, TTableGroupeTVA&) {};
  // --- the chart's bank account ---
  l.ReporterPaiementsSurCompteBanque = [](TKOVABase&, TCompte*) {};
  return l;
}

TLiensBanqueAVenir& LiensBanque() {
  static TLiensBanqueAVenir liens = LiensBanqueNeutres();
  return liens;
}

}  // namespace avenir
