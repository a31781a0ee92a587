#include "accounting/SelectionSejourComptabilite.h"
#include "planning/EditeurVente.h"
#include "planning/Planning.h"
#include "planning/SelectionSejourHebergement.h"
#include "planning/SelectionSejourPrestation.h"
#include "sales/AffichageFacturation.h"
#include "sales/AssistantArticle.h"
#include "sales/DetailVentePaiement.h"
#include "sales/FicheAuditPaiement.h"
#include "sales/PageFacture.h"
#include "shell/Application.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"

// KOVA_CG: no command-line argument is read. The screen folders put their
// entries in place, then register their views.
int main(int argc, char** argv) {
  InstallerEditeurVente(ServicesEcrans(), PagesVente());
  InstallerPageComptabilite(PagesVente());
  InstallerPageFacturation(PagesVente());
  InstallerAssistantArticle(ServicesEcrans());
  InstallerPageHebergement(ServicesEcrans(), PagesVente());
  InstallerPagePrestation(PagesVente());
  InstallerPageCaisse(PagesVente());
  InstallerAuditPaiement(ServicesEcrans());
  InstallerPagesFacture(ServicesEcrans(), PagesVente());
  return LancerKOVA(argc, argv, [](TTableVues& Vues) {
    EnregistrerVuesPlanning(Vues);
    InstallerServicesPlanning(ServicesEcrans());
  });
}
