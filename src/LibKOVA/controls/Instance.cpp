#include "LibKOVA/controls/Instance.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

struct TInstance {
  std::unique_ptr<QLockFile> Verrou;
  std::unique_ptr<QLocalServer> Serveur;
};
TInstance gInstance;

QString NomEffectif(const QString& Nom) {
  QString N = Nom.isEmpty() ? QGuiApplication::applicationDisplayName() : Nom;
  if (N.isEmpty()) N = QStringLiteral("KOVA");
  return N;
}

// One instance per user: the name carries the user's id; characters that do
// not belong in a file or socket name are replaced.
QString Cle(const QString& Nom) {
  QString N = NomEffectif(Nom);
  for (QChar& C : N)
    if (!C.isLetterOrNumber() && C != QLatin1Char('-') && C != QLatin1Char('_')) C = QLatin1Char('_');
#ifdef Q_OS_UNIX
  const QString Utilisateur = QString::number(::getuid());
#else
  const QString Utilisateur = qEnvironmentVariable("USERNAME");
#endif
  return N + QLatin1Char('-') + Utilisateur;
}

}  // namespace

QString NomServeurInstance(const QString& Nom) { return Cle(Nom) + QStringLiteral(".instance"); }

QString CheminVerrouInstance(const QString& Nom) {
  return QDir(QDir::tempPath()).filePath(Cle(Nom) + QStringLiteral(".lock"));
}

bool InstanceDejaActive(const QString& Nom) {
  const QString Serveur = NomServeurInstance(Nom);
  // A running instance answers on its socket.
  {
    QLocalSocket Sonde;
    Sonde.connectToServer(Serveur);
    if (Sonde.waitForConnected(1000)) {
      Sonde.disconnectFromServer();
      return true;
    }
  }
  // One that has not opened its socket yet (or cannot) still holds the lock.
  auto Verrou = std::make_unique<QLockFile>(CheminVerrouInstance(Nom));
  Verrou->setStaleLockTime(0);  // held for the life of the program
  if (!Verrou->tryLock(200)) {
    if (Verrou->error() == QLockFile::LockFailedError) return true;
    // The lock cannot be written (no temporary folder): nothing tells of
    // another instance; go on without the lock.
    Verrou.reset();
  }
  // This process is the running instance. A socket left by an instance that
  // died is removed before listening.
  auto S = std::make_unique<QLocalServer>();
  S->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(Serveur);
  if (S->listen(Serveur))
    QObject::connect(S.get(), &QLocalServer::newConnection, S.get(), [Srv = S.get()] {
      while (QLocalSocket* C = Srv->nextPendingConnection()) {
        QObject::connect(C, &QLocalSocket::disconnected, C, &QObject::deleteLater);
        C->disconnectFromServer();
      }
    });
  gInstance.Serveur = std::move(S);
  gInstance.Verrou = std::move(Verrou);
  return false;
}

void LibererInstance() {
  gInstance.Serveur.reset();
  if (gInstance.Verrou) gInstance.Verrou->unlock();
  gInstance.Verrou.reset();
}
