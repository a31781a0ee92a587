#include "LibKOVA/core/Messages.h"

#include <cassert>
#include <cstdio>

#include "LibKOVA/core/Cp1252.h"

namespace {
class TMessagesConsole : public TInterfaceMessages {
public:
  int Montrer(const std::string& Texte, int, uint32_t, bool) override {
    std::fprintf(stderr, "KOVA: %s\n", Texte.c_str());
    return mrAnnuler;
  }
  void ErreurStandard(const std::string& Texte) override { std::fprintf(stderr, "KOVA: %s\n", Texte.c_str()); }
};
TMessagesConsole gConsole;
TInterfaceMessages* gInterface = &gConsole;

// A box's text is UTF-8: a model text (Windows-1252) or a literal passed
// through CP() would show garbled. Debug builds stop on it; the tests'
// scripted boxes fail the test that shows one.
const std::string& Verifie(const std::string& Texte) {
  assert(EstUtf8Valide(Texte) && "a message box's text must be UTF-8");
  return Texte;
}
}  // namespace

void InstallerInterfaceMessages(TInterfaceMessages* I) { gInterface = I ? I : &gConsole; }
TInterfaceMessages* InterfaceMessages() { return gInterface; }

void AfficherErreur(const std::string& T) { gInterface->Montrer(Verifie(T), mtErreur, mbOK, false); }
void AfficherAvertissement(const std::string& T) { gInterface->Montrer(Verifie(T), mtAvertissement, mbOK, false); }
void AfficherInformation(const std::string& T) { gInterface->Montrer(Verifie(T), mtInformation, mbOK, false); }
bool DemanderConfirmation(const std::string& T) {
  return gInterface->Montrer(Verifie(T), mtConfirmation, mbOui | mbNon, false) == mrOui;
}
int AfficherMessage(const std::string& T, int Type, uint32_t Boutons) {
  return gInterface->Montrer(Verifie(T), Type, Boutons, true);
}
void AfficherErreurStandard(const std::string& T) { gInterface->ErreurStandard(Verifie(T)); }
