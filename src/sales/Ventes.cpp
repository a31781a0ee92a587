#include "sales/Ventes.h"

#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "sales/AffichageCompteHote.h"
#include "sales/AffichageDetailFacture.h"
#include "sales/AffichageFacturation.h"
#include "sales/AffichageListeRessource.h"
#include "sales/AssistantArticle.h"
#include "sales/DetailVentePaiement.h"
#include "sales/FicheAffichageTarifArticle.h"
#include "sales/FicheAuditPaiement.h"
#include "sales/ListeCoffret.h"
#include "sales/ListeCompteur.h"
#include "sales/ListeDepense.h"
#include "sales/ListeFacture.h"
#include "sales/ListeForfaitPrestation.h"
#include "sales/ListeHebergement.h"
#include "sales/ListePartenaire.h"
#include "sales/ListeProduit.h"
#include "sales/ListeTaxeSejour.h"
#include "sales/ListeVente.h"
#include "sales/PageFacture.h"
#include "sales/SaisieDepense.h"
#include "sales/SaisieHebergementTaxe.h"
#include "sales/SaisieVenteRapide.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

void EnregistrerVuesVentes(TTableVues& Table) {
  EnregistrerListeVente(Table);
  EnregistrerListeDepense(Table);
  EnregistrerListeFacture(Table);
  EnregistrerListeProduit(Table);
  EnregistrerTaxeHebergement(Table);
  EnregistrerTarifArticle(Table);
  EnregistrerListePartenaire(Table);
  EnregistrerListeCoffret(Table);
  EnregistrerListesRessourcePrix(Table);
  EnregistrerListeCompteur(Table);
  EnregistrerListeForfaitPrestation(Table);
  EnregistrerListeHebergement(Table);
  EnregistrerCompteHote(Table);
  EnregistrerDetailFacture(Table);
  EnregistrerListeTaxeSejour(Table);
}

void InstallerEcransVentes() {
  EnregistrerVuesVentes(TableVues());
  InstallerPageFacturation(PagesVente());
  InstallerPageCaisse(PagesVente());
  InstallerPagesFacture(ServicesEcrans(), PagesVente());
  InstallerAssistantArticle(ServicesEcrans());
  InstallerAuditPaiement(ServicesEcrans());
  InstallerVenteRapide(ServicesEcrans());
  ServicesEcrans().SaisirDepense = SaisirDepense;
  ServicesEcrans().VueTarifPrestation = CreerVueTarifPrestation;
}
