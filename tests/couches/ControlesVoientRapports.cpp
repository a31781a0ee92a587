#include "reports/QRRapport.h"
