#include "LibKOVA/core/Article.h"
#include "LibKOVA/controls/Dessin.h"
