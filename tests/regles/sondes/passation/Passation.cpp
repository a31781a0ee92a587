// A posting module that reads a display table: refused.
#include "model/livres/GrandLivre.h"
