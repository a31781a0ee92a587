#include "sales/Ventes.h"

#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "sales/articles/AffichageListeRessource.h"
#include "sales/articles/AssistantArticle.h"
#include "sales/articles/ListeCompteur.h"
#include "sales/articles/ListeForfaitPrestation.h"
#include "sales/compte/AffichageCompteHote.h"
#include "sales/compte/AffichageDetailFacture.h"
#include "sales/depenses/ListeDepense.h"
#include "sales/depenses/SaisieDepense.h"
#include "sales/facturation/AffichageFacturation.h"
#include "sales/facturation/SaisieVenteRapide.h"
#include "sales/factures/PageFacture.h"
#include "sales/hebergement/ListeHebergement.h"
#include "sales/listes/ListeFacture.h"
#include "sales/listes/ListeProduit.h"
#include "sales/listes/ListeVente.h"
#include "sales/partenaires/ListeCoffret.h"
#include "sales/partenaires/ListePartenaire.h"
#include "sales/reglement/DetailVentePaiement.h"
#include "sales/reglement/FicheAuditPaiement.h"
#include "sales/tarifs/FicheAffichageTarifArticle.h"
#include "sales/taxe/ListeTaxeSejour.h"
#include "sales/taxe/SaisieHebergementTaxe.h"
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
