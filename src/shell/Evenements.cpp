/*
 * Queues the application's numbered messages through Qt and recognises them on arrival.
 */
#include "shell/Evenements.h"

#include <QCoreApplication>
#include <QObject>

bool EstMessageApplication(const QEvent* E) {
  if (!E) return false;
  const int n = int(E->type()) - int(QEvent::User);
  // User + 7 gives n = 7 and passes; User + 4 is refused.
  return n >= 2 && n <= 7 && n != 4;
}

void PosterMessage(QObject* Destinataire, int Numero, int64_t WParam, int64_t LParam, const std::string& Chemin) {
  if (!Destinataire) return;
  // Qt takes ownership of a posted event and deletes it after delivery.
  QCoreApplication::postEvent(Destinataire, new TMessageApplication(Numero, WParam, LParam, Chemin));
}
