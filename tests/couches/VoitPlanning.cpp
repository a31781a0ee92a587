#include "planning/SaisieHote.h"
