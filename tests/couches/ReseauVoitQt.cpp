#include <QString>
#include "network/Reseau.h"
