#include "sales/CompositionTarif.h"
