// The answers of LiensEditeurAVenir.h: the sale's own amounts and the
// entries derived from it.

#include "model/LiensEditeurAVenir.h"

#include "model/EcritureGeneree.h"
#include "model/LiensVenteAVenir.h"
#include "model/Vente.h"

namespace avenir {

TLiensEditeurAVenir LiensEditeurNeutres() {
  TLiensEditeurAVenir l;
  // --- amounts ---
  l.TotalGeneral = [](const TVente& v) { return v.TotalGeneral(); };
  l.MontantPayeParPartenaire = [](const TVente& v) { return v.MontantPayeParPartenaire(); };
  // --- accounting entries ---
  l.EcrituresVente = [](const TVente& v, std::vector<TLigneEcriture>& Lignes) {
    Lignes.clear();
    TTableEcritureVente ecritures;
    ecritures.BaseEcritures = v.BaseVente();
    // Deriving the entries reads the sale without changing it.
    ecritures.SetVente(const_cast<TVente*>(&v));
    for (int i = 0; i < ecritures.Nombre(); ++i) {
      const TEcritureGeneree* e = ecritures.EcritureTriee(i);
      Lignes.push_back({e->Groupe, e->IdCompte, e->IdJournal, e->Debit, e->Credit, e->Genre});
    }
  };
  return l;
}

TLiensEditeurAVenir& LiensEditeur() {
  static TLiensEditeurAVenir liens = LiensEditeurNeutres();
  return liens;
}

int32_t TotalRecu(const TVente& Vente) { return LiensVente().TotalRecuVente(Vente); }

}  // namespace avenir
