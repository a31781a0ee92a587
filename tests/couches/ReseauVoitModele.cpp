#include "model/KOVABase.h"
#include "network/Reseau.h"
