// The neutral answers of LiensEditeurAVenir.h. The model puts its real
// answer in place of the neutral one here when it is built.

#include "model/LiensEditeurAVenir.h"

#include "model/Facture.h"
#include "model/LiensVenteAVenir.h"
#include "model/Vente.h"

namespace avenir {

TLiensEditeurAVenir LiensEditeurNeutres() {
  TLiensEditeurAVenir l;
  // --- amounts ---
  l.TotalGeneral = [](const TVente& v) {
    const TFacture* f = v.Facture();
    return f ? LiensVente().TotalFacture(*f, TTotalFacture::TotalDu) : 0;
  };
  l.MontantPayeParPartenaire = [](const TVente&) { return 0; };
  // --- accounting entries ---
  l.EcrituresVente = [](const TVente&, std::vector<TLigneEcriture>& Lignes) { Lignes.clear(); };
  return l;
}

TLiensEditeurAVenir& LiensEditeur() {
  static TLiensEditeurAVenir liens = LiensEditeurNeutres();
  return liens;
}

int32_t TotalRecu(const TVente& Vente) { return LiensVente().TotalRecuVente(Vente); }

}  // namespace avenir
