#include "exchange/Echanges.h"

#include "exchange/FicheImportTxt.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

void EnregistrerVuesEchanges(TTableVues& Table) {
  (void)Table;
}

void InstallerEcransEchanges() {
  EnregistrerVuesEchanges(TableVues());
  ServicesEcrans().ExecuterImportTxt = ExecuterImportTxt;
  InstallerEditionCorrespondance();
}
