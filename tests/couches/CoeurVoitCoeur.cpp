#include "LibKOVA/core/Article.h"
