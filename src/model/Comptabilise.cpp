/*
 * Lends three of the base's tables through one common interface; the base keeps ownership of them.
 */
#include "model/Comptabilise.h"

#include "model/CoffretCadeau.h"
#include "model/KOVABase.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"

std::array<const TTableComptabilisee*, 3> TablesComptabilisees(const TKOVABase& Base) {
  return {Base.TablePaiement.get(), Base.TableRelationFactureCoffret.get(), Base.TableRelationVentePartenaire.get()};
}
