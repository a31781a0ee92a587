#include "LibKOVA/controls/Dessin.h"
#include "model/KOVABase.h"
#include "shell/EnteteCourrier.h"
#include "network/ClientFTP.h"
