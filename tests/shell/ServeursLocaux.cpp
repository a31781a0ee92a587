/*
 * Starts the Python test server as a child process and reads from its output the line that says it
 * is ready and on which port. What the server received is read back from files in Dossier, so
 * Journal and Mails depend on that directory and not on the process.
 */
#include "ServeursLocaux.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include "support/Support.h"

QString Python() {
  return QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

bool TServeurLocal::Demarrer(const QString& Genre, const std::string& ADossier, const QStringList& Options) {
  Dossier = ADossier;
  QDir().mkpath(QString::fromStdString(Dossier));
  QStringList args{QStringLiteral(KOVA_SERVEURS_PY), Genre, "--dossier", QString::fromStdString(Dossier)};
  args += Options;
  Processus.setProcessChannelMode(QProcess::SeparateChannels);
  Processus.start(Python(), args);
  if (!Processus.waitForStarted(5000)) {
    Sortie = Processus.errorString();
    return false;
  }
  QByteArray lu;
  // Waits up to about ten seconds, 200 rounds of 50 ms, for a whole line; a server that has ended
  // cuts the wait short.
  for (int i = 0; i < 200 && !lu.contains('\n'); ++i) {
    if (!Processus.waitForReadyRead(50) && Processus.state() != QProcess::Running) break;
    lu += Processus.readAllStandardOutput();
  }
  const QByteArray ligne = lu.trimmed();
  if (!ligne.startsWith("PRET ")) {
    Sortie = QString::fromUtf8(lu + Processus.readAllStandardError());
    Arreter();
    return false;
  }
  // "PRET 2121" gives 2121. Text that is no number gives 0, which counts as a failed start.
  Port = ligne.mid(5).toInt();
  return Port > 0;
}

void TServeurLocal::Arreter() {
  if (Processus.state() == QProcess::NotRunning) return;
  Processus.terminate();
  if (!Processus.waitForFinished(2000)) {
    Processus.kill();
    Processus.waitForFinished(2000);
  }
}

std::string TServeurLocal::Journal() const { return LireTout(Dossier + "journal.txt"); }

std::vector<QJsonObject> TServeurLocal::Mails() const {
  std::vector<QJsonObject> r;
  QDir d(QString::fromStdString(Dossier));
  // The order of arrival rests on the file names sorting that way.
  for (const QString& nom : d.entryList({"mail-*.json"}, QDir::Files, QDir::Name)) {
    QFile f(d.filePath(nom));
    if (f.open(QIODevice::ReadOnly)) r.push_back(QJsonDocument::fromJson(f.readAll()).object());
  }
  return r;
}
