/*
 * Routes the service table's parameters entry to the shell's own dialog.
 */
#include "shell/FenetresReglages.h"

#include "shell/FicheParametres.h"
#include "shell/ServicesEcrans.h"

void InstallerFenetresReglages(TServicesEcrans& S) {
  S.AfficherParametres = [](int Onglets, int Page) { AfficherParametres(Onglets, Page); };
}
