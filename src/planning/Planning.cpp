#include "planning/Planning.h"

#include "planning/FicheFermeture.h"
#include "planning/FichePlanningGeneral.h"
#include "planning/FicheSaison.h"
#include "planning/ListeAutreRessource.h"
#include "planning/ListeHote.h"
#include "planning/ListeSejour.h"
#include "planning/PlanningPrestation.h"
#include "planning/SaisieHote.h"
#include "shell/ServicesEcrans.h"

void EnregistrerVuesPlanning(TTableVues& Table) {
  EnregistrerPlanningGeneral(Table);
  EnregistrerListeSejour(Table);
  EnregistrerListeHote(Table);
  EnregistrerListeAutreRessource(Table);
  EnregistrerPlanningPrestation(Table);
}

void InstallerServicesPlanning(TServicesEcrans& Services) {
  Services.GererFermetures = GererFermetures;
  Services.GererSaisons = GererSaisons;
  InstallerSaisieAjoutHote(SaisirAjoutHote);
}
