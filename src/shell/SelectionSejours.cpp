#include "shell/SelectionSejours.h"

#include "model/KOVABase.h"
#include "model/Sejour.h"

// The stays selected in the base's stays table. Their sales' state and the
// re-issue of a validated invoice come with the sales: until then no sale
// is locked or holds lines, and no invoice is validated, so a stay is
// deleted as it stands.
int TSelectionSejours::NombreSejours(TKOVABase& Base) const { return Base.TableSejour->NombreSelectionnes(); }
TJour TSelectionSejours::PremiereNuit(TKOVABase& Base, int I) const {
  const TSejour* s = Base.TableSejour->SejourSelectionne(I);
  return s ? s->PremiereNuit : 0;
}
bool TSelectionSejours::VenteVerrouillee(TKOVABase&, int) const { return false; }
bool TSelectionSejours::AvecRepas(TKOVABase&, int) const { return false; }
bool TSelectionSejours::AvecSupplements(TKOVABase&, int) const { return false; }
void TSelectionSejours::SupprimerSejour(TKOVABase& Base, int I, bool Repas, bool Supplements) {
  TSejour* s = Base.TableSejour->SejourSelectionne(I);
  if (s)
    Base.TableSejour->SupprimerSejour(s, Repas, Supplements);
  else
    Base.TableSejour->Deselectionner(Base.TableSejour->IdSelectionne(I));
}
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
