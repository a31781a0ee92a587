#include "sales/tarifs/CompositionTarif.h"
