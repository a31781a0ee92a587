#include "exchange/Echanges.h"
