#include "sales/Ventes.h"

#include "sales/AffichageFacturation.h"
#include "sales/AssistantArticle.h"
#include "sales/DetailVentePaiement.h"
#include "sales/FicheAuditPaiement.h"
#include "sales/PageFacture.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"

void InstallerEcransVentes() {
  InstallerPageFacturation(PagesVente());
  InstallerPageCaisse(PagesVente());
  InstallerPagesFacture(ServicesEcrans(), PagesVente());
  InstallerAssistantArticle(ServicesEcrans());
  InstallerAuditPaiement(ServicesEcrans());
}
