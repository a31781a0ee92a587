#include "model/KOVABase.h"
#include "reports/Graphe.h"
#include "shell/AffReference.h"
#include "shell/ListeReference.h"
