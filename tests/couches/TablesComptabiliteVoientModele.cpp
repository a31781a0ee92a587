#include "accounting/AffEcritureVente.h"
#include "model/KOVABase.h"
#include "shell/AffReference.h"
