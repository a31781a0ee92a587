#include "LibKOVA/core/Tas.h"
#include "accounting/Comptabilite.h"
#include "exchange/Echanges.h"
#include "planning/Planning.h"
#include "sales/Ventes.h"
#include "shell/Application.h"

// KOVA_CG: no command-line argument is read. Each folder installs its
// screens, then the program runs.
int main(int argc, char** argv) {
  tas::ReglerTas();
  InstallerEcransShell();
  InstallerEcransPlanning();
  InstallerEcransVentes();
  InstallerEcransComptabilite();
  InstallerEcransEchanges();
  return LancerKOVA(argc, argv);
}
