#include "exchange/Echanges.h"

#include "shell/Vues.h"

void EnregistrerVuesEchanges(TTableVues& Table) {
  (void)Table;
}

void InstallerEcransEchanges() {
  EnregistrerVuesEchanges(TableVues());
}
