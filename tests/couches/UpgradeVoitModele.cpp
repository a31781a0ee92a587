#include "model/KOVABase.h"
#include "upgrade/Processus.h"
