#include "LibKOVA/controls/Dessin.h"
#include "model/KOVABase.h"
#include "reports/QRRapport.h"
