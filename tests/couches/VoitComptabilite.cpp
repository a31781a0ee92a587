#include "accounting/AffEcritureVente.h"
