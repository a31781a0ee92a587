#include "LibKOVA/core/Messages.h"

#include <cstdio>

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
}  // namespace

void InstallerInterfaceMessages(TInterfaceMessages* I) { gInterface = I ? I : &gConsole; }
TInterfaceMessages* InterfaceMessages() { return gInterface; }

void AfficherErreur(const std::string& T) { gInterface->Montrer(T, mtErreur, mbOK, false); }
void AfficherAvertissement(const std::string& T) { gInterface->Montrer(T, mtAvertissement, mbOK, false); }
void AfficherInformation(const std::string& T) { gInterface->Montrer(T, mtInformation, mbOK, false); }
bool DemanderConfirmation(const std::string& T) {
  return gInterface->Montrer(T, mtConfirmation, mbOui | mbNon, false) == mrOui;
}
int AfficherMessage(const std::string& T, int Type, uint32_t Boutons) {
  return gInterface->Montrer(T, Type, Boutons, true);
}
void AfficherErreurStandard(const std::string& T) { gInterface->ErreurStandard(T); }
