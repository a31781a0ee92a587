#include "LibKOVA/controls/Dessin.h"
