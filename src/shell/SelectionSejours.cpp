#include "shell/SelectionSejours.h"

int TSelectionSejours::NombreSejours(TKOVABase&) const { return 0; }
TJour TSelectionSejours::PremiereNuit(TKOVABase&, int) const { return 0; }
bool TSelectionSejours::VenteVerrouillee(TKOVABase&, int) const { return false; }
bool TSelectionSejours::AvecRepas(TKOVABase&, int) const { return false; }
bool TSelectionSejours::AvecSupplements(TKOVABase&, int) const { return false; }
void TSelectionSejours::SupprimerSejour(TKOVABase&, int, bool, bool) {}
int TSelectionSejours::NombreReservations(TKOVABase&) const { return 0; }
TJour TSelectionSejours::JourReservation(TKOVABase&, int) const { return 0; }

namespace {
TSelectionSejours* gAcces = nullptr;
}

void InstallerSelectionSejours(TSelectionSejours* Acces) { gAcces = Acces; }

TSelectionSejours& SelectionSejours() {
  static TSelectionSejours DeLaBase;
  return gAcces ? *gAcces : DeLaBase;
}
