#include "shell/MiseAJour.h"
#include "upgrade/Processus.h"
