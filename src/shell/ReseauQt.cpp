/*
 * Keeps the main thread's events running while it waits for a network job: wake-ups are posted as
 * queued calls, and the nested loop ends once Vider returns true.
 */
#include "shell/ReseauQt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>

#include "network/Reseau.h"

namespace {

class TAttenteQt : public TAttenteReseau {
public:
  bool Attendre(TTravailReseau& Travail) override {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread()) return false;
    QObject contexte;
    QEventLoop boucle;
    Travail.SurReveil([&] {
      QMetaObject::invokeMethod(
          &contexte,
          [&] {
            if (Travail.Vider()) boucle.quit();
          },
          Qt::QueuedConnection);
    });
    boucle.exec();
    // Cleared while boucle and contexte, captured by reference, still exist.
    Travail.SurReveil(nullptr);
    return true;
  }
};

}  // namespace

void InstallerAttenteReseauQt() {
  static TAttenteQt attente;
  InstallerAttenteReseau(&attente);
}
