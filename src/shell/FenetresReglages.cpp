#include "shell/FenetresReglages.h"

#include "shell/APropos.h"
#include "shell/FicheOptions.h"
#include "shell/FicheParametres.h"
#include "shell/ListeAlerte.h"
#include "shell/ServicesEcrans.h"

void InstallerFenetresReglages(TServicesEcrans& S) {
  S.AfficherParametres = [](int Onglets, int Page) { AfficherParametres(Onglets, Page); };
  S.OuvrirOptions = [] { OuvrirOptions(); };
  S.OuvrirListeAlerte = [] { OuvrirListeAlerte(); };
  S.AfficherAPropos = [] { AfficherAPropos(); };
}
