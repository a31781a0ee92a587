// A screen writing a payment's amount itself: refused by the build.
#include "model/Paiement.h"
#include "model/VentePaiement.h"

void Sonde(TPaiement& Paiement) { Paiement.SetMontant(Paiement.Montant() + 100); }
