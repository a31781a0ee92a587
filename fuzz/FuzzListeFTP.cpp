// The parsers of a file server's folder listings (machine and classic forms)
// over any bytes: every item read has a name, a size and a valid date or
// none, and the machine form written again from the items reads back the
// same names and sizes.
#include <string>

#include "LibKOVA/core/Dates.h"
#include "fuzz/Commun.h"
#include "network/ListeFTP.h"

namespace {

bool DateAdmise(TDateHeure D) {
  if (D == 0) return true;
  int a, m, j;
  DecoderDate(JourDe(D), a, m, j);
  return DateValide(a, m, j);
}

void VerifierEntree(const TEntreeFTP& E) {
  fuzz::Verifier(!E.Nom.empty());
  fuzz::Verifier(E.Nom.find('\n') == std::string::npos);
  fuzz::Verifier(E.Taille >= 0);
  fuzz::Verifier(DateAdmise(E.Date));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  fuzz::Preparer();
  const std::string texte(reinterpret_cast<const char*>(Donnees), Taille);

  const auto machine = AnalyserListeMLSD(texte);
  std::string ecrit;
  for (const TEntreeFTP& e : machine) {
    VerifierEntree(e);
    ecrit += std::string(e.EstFichier ? "type=file" : "type=dir") + ";size=" + std::to_string(e.Taille) + "; " + e.Nom +
             "\r\n";
  }
  const auto relu = AnalyserListeMLSD(ecrit);
  fuzz::Verifier(relu.size() == machine.size());
  for (size_t i = 0; i < relu.size() && i < machine.size(); ++i) {
    fuzz::Verifier(relu[i].Nom == machine[i].Nom);
    fuzz::Verifier(relu[i].Taille == machine[i].Taille);
    fuzz::Verifier(relu[i].EstFichier == machine[i].EstFichier);
  }

  for (const TEntreeFTP& e : AnalyserListeLIST(texte, EncoderDate(2026, 3, 10) + EncoderHeure(12, 0))) {
    VerifierEntree(e);
    fuzz::Verifier(e.Date != 0);
  }
  return 0;
}
