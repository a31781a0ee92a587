#pragma once
#include <cstdint>
#include <string>

// The program's message boxes. The model and the core call these functions;
// they forward to the installed implementation: the program's own message
// form at start-up, a scripted one in tests. Texts are UTF-8.

enum TTypeMessage : int {
  mtAvertissement = 0,
  mtErreur = 1,
  mtInformation = 2,
  mtConfirmation = 3,
  mtPersonnalise = 4,
};

// Button set: bit n for the n-th button, in the order they are laid out.
enum : uint32_t {
  mbOui = 1u << 0,
  mbNon = 1u << 1,
  mbOK = 1u << 2,
  mbAnnuler = 1u << 3,
  mbAbandonner = 1u << 4,
  mbRetenter = 1u << 5,
  mbIgnorer = 1u << 6,
  mbTous = 1u << 7,
  mbNonPourTout = 1u << 8,
  mbOuiPourTout = 1u << 9,
  mbAide = 1u << 10,
};

// Modal results.
enum : int {
  mrAucun = 0,
  mrOK = 1,
  mrAnnuler = 2,
  mrAbandonner = 3,
  mrRetenter = 4,
  mrIgnorer = 5,
  mrOui = 6,
  mrNon = 7,
  mrTous = 8,
  mrNonPourTout = 9,
  mrOuiPourTout = 10,
};

class TInterfaceMessages {
public:
  virtual ~TInterfaceMessages() = default;
  // Shows a modal box and answers the modal result of the button pressed
  // (2 when closed without a button). Centrer: centred on the screen.
  virtual int Montrer(const std::string& Texte, int Type, uint32_t Boutons, bool Centrer) = 0;
  // The class library's standard error dialog (title "Erreur", one "OK"),
  // used where the program does not use its own form.
  virtual void ErreurStandard(const std::string& Texte) = 0;
};

// Installs the implementation (not owned); nullptr restores the default one,
// which writes to the standard error and answers "Annuler".
void InstallerInterfaceMessages(TInterfaceMessages* Interface);
TInterfaceMessages* InterfaceMessages();

void AfficherErreur(const std::string& Texte);
void AfficherAvertissement(const std::string& Texte);
void AfficherInformation(const std::string& Texte);
bool DemanderConfirmation(const std::string& Texte);
int AfficherMessage(const std::string& Texte, int Type, uint32_t Boutons);
void AfficherErreurStandard(const std::string& Texte);
