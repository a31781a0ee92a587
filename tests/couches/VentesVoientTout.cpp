#include "LibKOVA/controls/KOVAListe.h"
#include "model/KOVABase.h"
#include "sales/CompositionTarif.h"
#include "shell/FicheSaisie.h"
