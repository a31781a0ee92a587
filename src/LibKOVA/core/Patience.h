#pragma once
#include <string>

// The single progress window. DemarrerPatience shows it (or re-captions and
// re-ranges it when shown), TerminerPatience hides and frees it. Long
// operations guard their steps with the window's existence:
//   if (auto* p = FichePatience()) p->Avancer(1);
// The calls forward to the installed implementation: the progress form at
// start-up, a recording one in tests, a silent one otherwise.

class TInterfacePatience {
public:
  virtual ~TInterfacePatience() = default;
  virtual void Montrer(const std::string& Titre, int Maximum) = 0;  // create or reuse, show
  virtual void Cacher() = 0;                                        // hide and free
  virtual void SetTitre(const std::string& Titre) = 0;
  virtual void SetMaximum(int N) = 0;
  virtual void SetPosition(int P) = 0;
  virtual void Avancer(int Pas) = 0;
  virtual void DemarrerJauge2(int N) = 0;
  virtual void SetPositionJauge2(int P) = 0;
  virtual void AvancerJauge2(int Pas) = 0;
};

void InstallerInterfacePatience(TInterfacePatience* Interface);  // nullptr: silent
void DemarrerPatience(const std::string& Titre, int Maximum);
void TerminerPatience();
// The shown window, nullptr when none.
TInterfacePatience* FichePatience();

// Shows the window for the life of a scope and ends it at the scope's exit,
// also when an exception leaves it.
class TPatienceGuard {
public:
  TPatienceGuard(const std::string& Titre, int Maximum) { DemarrerPatience(Titre, Maximum); }
  ~TPatienceGuard() { TerminerPatience(); }
  TPatienceGuard(const TPatienceGuard&) = delete;
  TPatienceGuard& operator=(const TPatienceGuard&) = delete;
};
