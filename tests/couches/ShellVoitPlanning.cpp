#include "planning/AffPlanning.h"
