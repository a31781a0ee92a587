#pragma once
// An invoice's figures from the per-total functions, one call each: the
// reference that the one-pass pricing and the kept figures must equal.
#include <string>

#include "model/Facture.h"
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
  return p;
}

// The name of the first figure that differs, "" when none (for messages).
inline std::string DifferencePrix(const TPrixFacture& A, const TPrixFacture& B) {
  const char* c = A.PremiereDifference(B);
  return c ? c : "";
}
