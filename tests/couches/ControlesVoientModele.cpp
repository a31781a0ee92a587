#include "model/KOVABase.h"
