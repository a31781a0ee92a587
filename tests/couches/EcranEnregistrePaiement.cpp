// A screen records a payment's amount as the payment dialog does.
#include "model/Paiement.h"
#include "model/VentePaiement.h"

bool Sonde(TPaiement& Paiement) {
  TSaisiePaiement Saisie = SaisiePaiement(Paiement);
  Saisie.Montant = Paiement.Montant() + 100;
  return EnregistrerPaiement(Paiement, Saisie);
}
