#include "planning/Planning.h"

#include "planning/FichePlanningGeneral.h"

void EnregistrerVuesPlanning(TTableVues& Table) { EnregistrerPlanningGeneral(Table); }
