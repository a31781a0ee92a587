/*
 * Keeps one implementation pointer and one shown flag, through which the free functions and the
 * suspension object act. The pointer is never null, since a silent object stands in when nothing
 * is installed, so calls go through it untested.
 */
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/PatienceSuspendue.h"

namespace {
class TPatienceMuette : public TInterfacePatience {
public:
  void Montrer(const std::string&, int) override {}
  void Cacher() override {}
  void SetTitre(const std::string&) override {}
  void SetMaximum(int) override {}
  void SetPosition(int) override {}
  void Avancer(int) override {}
  void DemarrerJauge2(int) override {}
  void SetPositionJauge2(int) override {}
  void AvancerJauge2(int) override {}
};
TPatienceMuette gMuette;
TInterfacePatience* gInterface = &gMuette;
bool gMontree = false;
}  // namespace

void InstallerInterfacePatience(TInterfacePatience* I) {
  // The window is hidden through the implementation that showed it, before the pointer moves on.
  if (gMontree) TerminerPatience();
  gInterface = I ? I : &gMuette;
}

void DemarrerPatience(const std::string& Titre, int Maximum) {
  gMontree = true;
  gInterface->Montrer(Titre, Maximum);
}

void TerminerPatience() {
  if (!gMontree) return;
  // Cleared before Cacher runs, so FichePatience already answers nullptr during the hiding.
  gMontree = false;
  gInterface->Cacher();
}

TInterfacePatience* FichePatience() { return gMontree ? gInterface : nullptr; }

TPatienceSuspendue::TPatienceSuspendue() : FInterface(gInterface), FMontree(gMontree) {
  gInterface = &gMuette;
  gMontree = false;
}

TPatienceSuspendue::~TPatienceSuspendue() {
  gInterface = FInterface;
  gMontree = FMontree;
}
