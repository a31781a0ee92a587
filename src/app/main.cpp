#include <QApplication>
#include <QMainWindow>

#include "LibKOVA/controls/Instance.h"
#include "LibKOVA/controls/InterfacesQt.h"
#include "LibKOVA/core/Messages.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("KOVA");
  QApplication::setApplicationDisplayName("KOVA");
  InstallerInterfacesQt();
  if (InstanceDejaActive()) {
    AfficherAvertissement("Accès refusé. Une session KOVA est déjà en exécution");
    return 0;
  }
  QMainWindow fenetre;
  fenetre.setWindowTitle("KOVA");
  fenetre.resize(1024, 700);
  fenetre.show();
  const int r = QApplication::exec();
  LibererInstance();
  return r;
}
