// The neutral answers of LiensVenteAVenir.h. A table built later puts its
// real answer in place of the neutral one here.

#include "model/LiensVenteAVenir.h"

#include "model/Depense.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"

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
  // --- expenses and movements: the last of their code index ---
  l.PlusGrandCodeDepense = [](const TKOVABase& B, std::string& Code) {
    const TDepense* d = B.TableDepense->DepenseTrie(B.TableDepense->Nombre() - 1, TTableDepense::IndexCode);
    if (d) Code = d->Code;
    return d != nullptr;
  };
  l.PlusGrandCodeMouvement = [](const TKOVABase& B, std::string& Code) {
    const TTableMouvementCompte& t = *B.TableMouvementCompte;
    const TMouvementCompte* m = t.MouvementTrie(t.Nombre() - 1, TTableMouvementCompte::IndexCode);
    if (m) Code = m->Code;
    return m != nullptr;
  };
  return l;
}

TLiensVenteAVenir& LiensVente() {
  static TLiensVenteAVenir liens = LiensVenteNeutres();
  return liens;
}

}  // namespace avenir
