/*
 * Turns a sale's parts into the captions and amounts of the balance block, choosing wording that
 * names the guest when a partner still owes something.
 */
#include "sales/reglement/AffSoldeVente.h"

#include "model/Vente.h"

TSoldeCaisse SoldeCaisse(const TVente* Vente) {
  TSoldeCaisse S;
  // Without a sale, default parts go through the same steps.
  const TPartsVente P = Vente ? Vente->Parts() : TPartsVente();
  S.Soldee = P.SoldeeClient();
  S.NonSolde = P.ResteClient;
  S.DuPartenaire = P.RestePartenaire;
  S.DuParPartenaire = P.RestePartenaire > 0;
  S.LibellePartenaire = "dû par le partenaire : ";
  if (!S.DuParPartenaire) {
    S.Titre = S.Soldee ? " Vente soldée :" : " Vente non soldée :";
    S.LibelleNonSolde = "montant non soldé : ";
  } else {
    // The guest's part and the partner's, each named.
    S.Titre = S.Soldee ? " Soldée par l'hôte :" : " Non soldée par l'hôte :";
    S.LibelleNonSolde = "dû par l'hôte : ";
  }
  return S;
}
