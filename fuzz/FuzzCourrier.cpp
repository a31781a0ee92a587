// The letter file reader (".crg" models, ".cgh" letters) over any bytes;
// what it accepts is written and read back to the same bytes.
#include "LibKOVA/core/Flux.h"
#include "fuzz/Commun.h"
#include "model/Courrier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  fuzz::Preparer();
  TCourrier lettre;
  TFluxMemoire flux(Donnees, Taille);
  if (!lettre.LireCourrierDepuisFlux(flux)) return 0;
  // Written as the program writes a letter file: in the current layout and
  // with its version numbers.
  lettre.Version = 1;
  lettre.SousVersion = 2;
  TFluxMemoire a;
  lettre.EcrireCourrierDansFlux(a);
  TCourrier relue;
  TFluxMemoire fa(a.Donnees().data(), a.Donnees().size());
  fuzz::Verifier(relue.LireCourrierDepuisFlux(fa));
  TFluxMemoire b;
  relue.EcrireCourrierDansFlux(b);
  fuzz::Verifier(a.Donnees() == b.Donnees());
  return 0;
}
