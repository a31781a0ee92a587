#include "model/NomPris.h"

#include "LibKOVA/core/Messages.h"

void RefuserNomPris(TRefusNom Refus) { AfficherErreur(TexteNomPris(Refus)); }
