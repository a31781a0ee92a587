#pragma once
#include <cstdint>

// What model code that has no owner chain to a base reaches through the main
// window: the open bases, the configuration, the connection parameters, the
// letterhead and the view state shared by the screens. The main window
// implements this interface and installs itself; tests install their own.

class TKOVABase;
class TParametreCFG;
class TParametreLOG;
class TypeEnteteCourrier;
class TAffichage;

class TAccesFicheMere {
public:
  virtual ~TAccesFicheMere() = default;
  // The open base at that position of the list of open bases; nullptr when
  // the index is out of range. Never raises.
  virtual TKOVABase* GetBase(int Index) const = 0;
  // The current base, nullptr when no file is open.
  TKOVABase* GetBaseCourante() const { return GetBase(0); }
  virtual TypeEnteteCourrier* GetEnteteCourrier() const = 0;
  virtual TParametreCFG* GetParametreCFG() const = 0;
  virtual TParametreLOG* GetParametreLOG() const = 0;
  // The agenda's display node, nullptr when there is none.
  virtual TAffichage* AffichageAgenda() const { return nullptr; }
  // True when the agenda is the active view (its display node's Actif).
  virtual bool AgendaActif() const { return false; }

  // View state set by the planning and agenda screens: the week view, and
  // the agenda's check boxes "occupation des hébergements", "autres
  // plannings" and "les rendez-vous" (0 = off).
  uint8_t ZoomReduit = 0;
  uint8_t AgendaOccupation = 0;
  uint8_t AgendaAutresPlannings = 0;
  uint8_t AgendaRendezVous = 0;
};

void InstallerFicheMere(TAccesFicheMere* FicheMere);
// The installed main window, nullptr when none.
TAccesFicheMere* FicheMere();
// Shorthand for FicheMere()->GetBaseCourante(), nullptr without a main window.
TKOVABase* BaseCourante();
