#include "accounting/Comptabilite.h"

#include "accounting/AffichageComptabilite.h"
#include "accounting/SelectionSejourComptabilite.h"
#include "shell/PagesVente.h"
#include "shell/Vues.h"

void EnregistrerVuesComptabilite(TTableVues& Table) { EnregistrerAffichageComptabilite(Table); }

void InstallerEcransComptabilite() {
  EnregistrerVuesComptabilite(TableVues());
  InstallerPageComptabilite(PagesVente());
}
