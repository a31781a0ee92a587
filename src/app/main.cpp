#include "planning/Planning.h"
#include "shell/Application.h"
#include "shell/ServicesEcrans.h"

// KOVA_CG: no command-line argument is read. The screen folders register
// their views.
int main(int argc, char** argv) {
  return LancerKOVA(argc, argv, [](TTableVues& Vues) {
    EnregistrerVuesPlanning(Vues);
    InstallerServicesPlanning(ServicesEcrans());
  });
}
