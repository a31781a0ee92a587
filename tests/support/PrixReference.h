#pragma once
// An invoice's figures from the per-total functions, one call each: the
// reference that the one-pass pricing and the kept figures must equal.
#include <string>
#include <vector>

#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Groupes.h"
#include "model/Paiement.h"
#include "model/Vente.h"
#include "model/PrixFacture.h"

inline TPrixFacture PrixReference(const TFacture& F) {
  TPrixFacture p;
  p.MontantSejours = F.MontantSejours();
  p.MontantBrutClientSejours = F.MontantBrutClientSejours();
  p.RemisesSejours = F.RemisesSejours();
  p.PartPartenaireSejours = F.PartPartenaireSejours();
  p.NetPartenaireSejours = F.NetPartenaireSejours();
  p.DuSejours = F.DuSejours();
  p.TVASejours = F.TVASejours();
  p.RegleSejours = F.RegleSejours();
  p.TotalTaxeSejour = F.TotalTaxeSejour();
  p.TotalCompteurs = F.TotalCompteurs();
  p.MontantRepas = F.MontantRepas();
  p.MontantSupplements = F.MontantSupplements();
  p.MontantPrestations = F.MontantPrestations();
  p.MontantSupplementsEx = F.MontantSupplementsEx();
  p.TVASupplementsEx = F.TVASupplementsEx();
  p.MontantBrut = F.MontantBrut();
  p.MontantBrutClient = F.MontantBrutClient();
  p.TotalRemises = F.TotalRemises();
  p.TotalPartPartenaire = F.TotalPartPartenaire();
  p.TotalNetPartenaire = F.TotalNetPartenaire();
  p.TotalDu = F.TotalDu();
  p.TotalTVAClient = F.TotalTVAClient();
  p.TotalHTClient = F.TotalHTClient();
  p.TotalTVAPartenaire = F.TotalTVAPartenaire();
  p.TotalHTPartenaire = F.TotalHTPartenaire();
  p.TotalRegle = F.TotalRegle();
  p.TotalCoffrets = F.TotalCoffrets();
  p.Recu = F.Recu();
  p.ResteDu = F.ResteDu();
  // The sale's payments and the credit notes imputed on its invoices, walked here.
  if (const TVente* v = F.Vente()) {
    std::vector<TKOVAArticle*> paiements, avoirs;
    v->PourChaquePaiement(&paiements, AjouterArticleListe);
    for (int i = 0; const TFacture* f = v->FactureNumero(i); ++i) f->PourChaqueAvoirImpute(&avoirs, AjouterArticleListe);
    int64_t s = 0;
    for (const TKOVAArticle* a : paiements) s += static_cast<const TPaiement*>(a)->Montant();
    p.PaiementsVente = BornerMontant(s);
    s = 0;
    for (const TKOVAArticle* a : avoirs) s += static_cast<const TFactureAvoir*>(a)->Montant();
    p.AvoirsVente = BornerMontant(s);
  }
  return p;
}

// The name of the first figure that differs, "" when none (for messages).
inline std::string DifferencePrix(const TPrixFacture& A, const TPrixFacture& B) {
  const char* c = A.PremiereDifference(B);
  return c ? c : "";
}
