// The connection file reader ("KOVAConnect.log") over any bytes; what it
// accepts is written and read back.
#include "LibKOVA/core/Flux.h"
#include "fuzz/Commun.h"
#include "model/ParametreLOG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  fuzz::Preparer();
  TParametreLOG log;
  TFluxMemoire flux(Donnees, Taille);
  const bool lu = log.LireLOGDepuisFlux(flux);
  if (lu) {
    TFluxMemoire ecrit;
    if (log.EcrireLOGDansFlux(ecrit)) {
      TParametreLOG relu;
      TFluxMemoire f(ecrit.Donnees().data(), ecrit.Donnees().size());
      fuzz::Verifier(relu.LireLOGDepuisFlux(f));
      relu.Modifie = 0;
    }
  }
  log.Modifie = 0;
  return 0;
}
