#pragma once
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// A server of tests/shell/serveurs.py on 127.0.0.1, started by the test and
// stopped when the object goes (also when the test fails: the server ends
// by itself when the test process ends, whatever the way).
class TServeurLocal {
public:
  TServeurLocal() = default;
  ~TServeurLocal() { Arreter(); }
  TServeurLocal(const TServeurLocal&) = delete;
  TServeurLocal& operator=(const TServeurLocal&) = delete;

  // Starts "serveurs.py Genre --dossier Dossier Options..." and waits for
  // its port; false (with the server's words in Sortie) when it did not
  // come up.
  bool Demarrer(const QString& Genre, const std::string& Dossier, const QStringList& Options = {});
  void Arreter();

  int Port = 0;
  std::string Dossier;
  QString Sortie;

  // "127.0.0.1:port".
  std::string Adresse() const { return "127.0.0.1:" + std::to_string(Port); }
  // The authority the tests trust, and the one they do not.
  std::string AutoriteConfiance() const { return Dossier + "ca.pem"; }
  // The commands the server received (passwords left out), one a line.
  std::string Journal() const;
  // The mails received so far, in order of arrival (see serveurs.py).
  std::vector<QJsonObject> Mails() const;

private:
  QProcess Processus;
};

// The Python interpreter that has the servers' modules (the system's).
QString Python();
