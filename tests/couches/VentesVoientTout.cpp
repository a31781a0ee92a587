#include "LibKOVA/controls/KOVAListe.h"
#include "model/KOVABase.h"
#include "sales/tarifs/CompositionTarif.h"
#include "shell/FicheSaisie.h"
