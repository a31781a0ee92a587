/*
 * Connects this folder's screens to the shell: InstallerEcransEchanges fills the table of views,
 * then puts the import and export functions in the shared services and installs the
 * correspondence.
 */
#include "exchange/Echanges.h"

#include "exchange/Correspondance.h"
#include "exchange/FicheExportTxt.h"
#include "exchange/FicheImportFormulaire.h"
#include "exchange/FicheExportIcs.h"
#include "exchange/FicheImportIcs.h"
#include "exchange/FicheImportTxt.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

void EnregistrerVuesEchanges(TTableVues& Table) {
  EnregistrerVuesCorrespondance(Table);
}

void InstallerEcransEchanges() {
  EnregistrerVuesEchanges(TableVues());
  // The services are slots reached through ServicesEcrans, so they must be filled before a screen
  // uses one; installing again simply overwrites them.
  ServicesEcrans().ExecuterImportTxt = ExecuterImportTxt;
  ServicesEcrans().ExecuterExportTxt = ExecuterExportTxt;
  ServicesEcrans().ExecuterImportFormulaire = ExecuterImportFormulaire;
  ServicesEcrans().ImporterCalendrier = ImporterCalendrier;
  ServicesEcrans().ExecuterExportIcs = ExecuterExportIcs;
  ServicesEcrans().ExecuterSaisieModeleExportICS = ExecuterSaisieModeleExportICS;
  InstallerEditionCorrespondance();
  InstallerCorrespondance(ServicesEcrans(), PagesVente());
}
