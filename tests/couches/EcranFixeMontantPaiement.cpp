// A screen writing a payment's amount through its table, past the
// recording's checks: refused by the build.
#include "model/Paiement.h"
#include "model/VentePaiement.h"

bool Sonde(TTablePaiement& Table, TPaiement& Paiement) {
  return Table.FixerMontant(&Paiement, Paiement.Montant() + 100) == TTablePaiement::MontantAccepte;
}
