#include <QApplication>
#include <string>
#include <vector>

#include "LibKOVA/controls/Instance.h"
#include "LibKOVA/controls/InterfacesQt.h"
#include "upgrade/FicheUpgrade.h"
#include "upgrade/Processus.h"

// KOVAUpgrade: started by the main program with the path of the installer
// it has downloaded and checked as its one argument.
int main(int argc, char** argv) {
  QApplication Application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("KOVAUpgrade"));
  // A second instance ends without a word.
  if (InstanceDejaActive(QStringLiteral("KOVAUpgrade"))) return 0;
  InstallerInterfacesQt();
  InstallerAttente(AttenteFicheUpgrade);
  TFicheUpgrade Fiche(std::vector<std::string>(argv + 1, argv + argc));
  Fiche.show();
  const int Resultat = QApplication::exec();
  LibererInstance();
  return Resultat;
}
