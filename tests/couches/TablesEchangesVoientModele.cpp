#include "accounting/AffJournaux.h"
#include "exchange/ImportTxt.h"
#include "model/KOVABase.h"
#include "sales/listes/AffVente.h"
