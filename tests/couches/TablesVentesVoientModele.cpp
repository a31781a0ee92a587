#include "model/KOVABase.h"
#include "sales/ActionsFacturation.h"
#include "sales/AffVente.h"
#include "shell/AffReference.h"
