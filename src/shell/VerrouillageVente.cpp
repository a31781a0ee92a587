/*
 * Fills the sale-lock entries of the services with lambdas that look nothing up until they are
 * called. The search by Id asks the base open at that moment, while the other entries go through
 * the table that the sale itself reports.
 */
#include "shell/VerrouillageVente.h"

#include "model/KOVABase.h"
#include "model/Vente.h"
#include "shell/FicheMere.h"
#include "shell/ServicesEcrans.h"

namespace {

TTableVente* Ventes() {
  TFicheMere* M = TFicheMere::Instance();
  TKOVABase* B = M ? M->GetBaseCourante() : nullptr;
  return B ? B->TableVente.get() : nullptr;
}

}  // namespace

void InstallerVerrouillageVente(TServicesEcrans& S) {
  S.VenteParId = [](int32_t Id) -> TVente* {
    TTableVente* T = Ventes();
    return T ? T->VenteParId(Id) : nullptr;
  };
  S.PeutVerrouiller = [](TVente* Vente) {
    const TTableVente* T = Vente ? Vente->Table() : nullptr;
    // No sale or no table answers 1, never 0, so nothing unknown passes for lockable.
    return T ? T->PeutVerrouiller(Vente) : 1;
  };
  S.Verrouiller = [](TVente* Vente) {
    if (TTableVente* T = Vente ? Vente->Table() : nullptr) T->Verrouiller(Vente);
  };
  S.PeutDeverrouiller = [](TVente* Vente) {
    const TTableVente* T = Vente ? Vente->Table() : nullptr;
    return T && T->PeutDeverrouiller(Vente);
  };
  S.Deverrouiller = [](TVente* Vente) {
    if (TTableVente* T = Vente ? Vente->Table() : nullptr) T->Deverrouiller(Vente);
  };
}
