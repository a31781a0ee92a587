#include "planning/Planning.h"

#include "planning/FichePlanningGeneral.h"
#include "planning/ListeHote.h"
#include "planning/ListeSejour.h"

void EnregistrerVuesPlanning(TTableVues& Table) {
  EnregistrerPlanningGeneral(Table);
  EnregistrerListeSejour(Table);
  EnregistrerListeHote(Table);
}
