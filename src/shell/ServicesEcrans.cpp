/*
 * Holds the program's one set of entries, made at first call.
 */
#include "shell/ServicesEcrans.h"

TServicesEcrans& ServicesEcrans() {
  static TServicesEcrans Services;
  return Services;
}
