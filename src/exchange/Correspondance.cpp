/*
 * Registers the letter and mail views, and gives the shell a way to save the letter model being
 * edited, along with the sale editor's follow-up page.
 */
#include "exchange/Correspondance.h"

#include "exchange/AffichageCourrier.h"
#include "exchange/ListeCourrier.h"
#include "exchange/ListeMail.h"
#include "exchange/SelectionSejourSuivi.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

void EnregistrerVuesCorrespondance(TTableVues& Table) {
  EnregistrerListeCourrier(Table);
  EnregistrerAffichageCourrier(Table);
  EnregistrerListeMail(Table);
}

void InstallerCorrespondance(TServicesEcrans& Services, TPagesVente& Pages) {
  Services.EcrireCourrierModifie = [] {
    // The page may not exist, and there is then nothing to write.
    if (auto* P = EcranVue<TFicheAffichageCourrier>(TFicheAffichageCourrier::Tag)) P->EnregistrerSiModifie();
  };
  InstallerPageSuivi(Pages);
}
