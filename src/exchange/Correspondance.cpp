#include "exchange/Correspondance.h"

#include "exchange/SelectionSejourSuivi.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

void EnregistrerVuesCorrespondance(TTableVues& Table) { (void)Table; }

void InstallerCorrespondance(TServicesEcrans& Services, TPagesVente& Pages) {
  (void)Services;
  InstallerPageSuivi(Pages);
}
