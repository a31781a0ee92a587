// The configuration file reader ("KOVA_CG.cfg") over any bytes; what it
// accepts is written and read back.
#include "LibKOVA/core/Flux.h"
#include "fuzz/Commun.h"
#include "model/ParametreCFG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  fuzz::Preparer();
  TParametreCFG cfg;
  TFluxMemoire flux(Donnees, Taille);
  const bool lu = cfg.LireCFGDepuisFlux(flux);
  if (lu) {
    TFluxMemoire ecrit;
    if (cfg.EcrireCFGDansFlux(ecrit)) {
      TParametreCFG relu;
      TFluxMemoire f(ecrit.Donnees().data(), ecrit.Donnees().size());
      fuzz::Verifier(relu.LireCFGDepuisFlux(f));
    }
  }
  // Nothing to save at the end of the run.
  cfg.Modifie = 0;
  return 0;
}
