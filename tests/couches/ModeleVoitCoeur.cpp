#include "LibKOVA/core/Article.h"
#include "model/KOVABase.h"
