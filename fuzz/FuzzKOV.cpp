// The data file reader and the upgrade of older files over any bytes: never
// a crash, a hang or a huge allocation; and what it accepts and upgrades,
// the writer writes at exactly the size it announces, and reads back.
#include "LibKOVA/core/Flux.h"
#include "fuzz/Commun.h"
#include "model/KOVABase.h"

namespace {
std::string Ecrire(TKOVABase& B) {
  TFluxMemoire f;
  fuzz::Verifier(B.EcrireFlux("Ecriture en cours", f));
  fuzz::Verifier(f.Position() == B.TailleFichier());
  return f.Texte();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  fuzz::Preparer();
  TKOVABase lue;
  TFluxMemoire flux(Donnees, Taille);
  if (!lue.LireFlux(flux)) return 0;
  // What opening a file does next: the upgrade of an older file.
  lue.MettreAJourFichier();
  // Written, read back and written again: the second reading accepts what
  // the writer wrote, and from then on the bytes no longer change.
  const std::string a = Ecrire(lue);
  TKOVABase b;
  TFluxMemoire fa(a.data(), a.size());
  fuzz::Verifier(b.LireFlux(fa));
  const std::string octetsB = Ecrire(b);
  TKOVABase c;
  TFluxMemoire fb(octetsB.data(), octetsB.size());
  fuzz::Verifier(c.LireFlux(fb));
  fuzz::Verifier(Ecrire(c) == octetsB);
  return 0;
}
