#include "accounting/Comptabilite.h"

#include "accounting/SelectionSejourComptabilite.h"
#include "shell/PagesVente.h"

void InstallerEcransComptabilite() { InstallerPageComptabilite(PagesVente()); }
