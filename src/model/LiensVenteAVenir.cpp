// The neutral answers of LiensVenteAVenir.h. A table built later puts its
// real answer in place of the neutral one here.

#include "model/LiensVenteAVenir.h"

namespace avenir {

namespace {
template <class T>
TParcours<T> AucunParcours() {
  return [](const T&, void*, TFonctionParcours, void*) { return false; };
}
}  // namespace

TLiensVenteAVenir LiensVenteNeutres() {
  TLiensVenteAVenir l;
  // --- payments ---
  l.PourChaquePaiementVente = AucunParcours<TVente>();
  l.PourChaquePaiementFacture = AucunParcours<TFacture>();
  l.AffecterPaiementsFacture = [](TVente&, TFacture&) {};
  l.SupprimerPaiementsFacture = [](TFacture&) {};
  // --- credit notes ---
  l.PourChaqueAvoirVente = AucunParcours<TVente>();
  l.PourChaqueAvoirImputeFacture = AucunParcours<TFacture>();
  l.ImputerAvoirFacture = [](TKOVAArticle&, TFacture&) { return false; };
  // --- gift-box vouchers ---
  l.PourChaqueCoffretFacture = AucunParcours<TFacture>();
  l.SupprimerCoffretsFacture = [](TFacture&) {};
  l.CodeCoffret = [](const TKOVAArticle&) { return std::string(); };
  l.CoffretPropre = [](const TKOVAArticle&) { return false; };
  l.FactureDeCoffret = [](const TKOVAArticle&) { return 0; };
  l.ValeurCoffret = [](const TKOVAArticle&) { return 0; };
  l.CopierCoffret = [](const TKOVAArticle&, TFacture&) {};
  l.PartenaireCoffretUtilise = [](const TKOVABase&, int32_t) { return false; };
  // --- partner relation ---
  l.RelationPartenaireVente = [](const TVente&) -> TKOVAArticle* { return nullptr; };
  l.ProduitPartenaireVente = [](const TVente&) -> TKOVAArticle* { return nullptr; };
  l.PartenaireVente = [](const TVente&) -> TKOVAArticle* { return nullptr; };
  l.FacturePartenaireNumerotee = [](const TVente&) { return false; };
  // --- invoice lines ---
  l.PourChaqueLigne = [](const TFacture&, TGenreLigne, void*, TFonctionParcours, void*) { return false; };
  l.LigneActive = [](const TKOVAArticle&) { return false; };
  l.LigneAvecTauxPartenaire = [](const TKOVAArticle&) { return false; };
  l.RegleLigne = [](const TKOVAArticle&) { return 0; };
  l.FixerRegleLigne = [](TKOVAArticle&, int32_t) {};
  l.SupprimerLignesFacture = [](TFacture&) {};
  l.PourChaqueReservationFacture = AucunParcours<TFacture>();
  // --- extra supplements ---
  l.PourChaqueSupplementExFacture = AucunParcours<TFacture>();
  l.SupprimerLiensSupplementExFacture = [](TFacture&) {};
  // --- conversion of old files ---
  l.ConvertirLignesVente4999 = [](TVente&, TFacture&) {};
  // --- totals and amounts ---
  l.TotalFacture = [](const TFacture&, TTotalFacture) { return 0; };
  l.TotalRecuVente = [](const TVente&) { return 0; };
  l.AcompteVente = [](const TVente&) { return 0; };
  // --- expenses and movements ---
  l.PlusGrandCodeDepense = [](const TKOVABase&, std::string&) { return false; };
  l.PlusGrandCodeMouvement = [](const TKOVABase&, std::string&) { return false; };
  return l;
}

TLiensVenteAVenir& LiensVente() {
  static TLiensVenteAVenir liens = LiensVenteNeutres();
  return liens;
}

}  // namespace avenir
