#pragma once
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "network/Reseau.h"
#include "shell/ReseauQt.h"
#include "support/qt/SupportQt.h"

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

// Fixture of the network tests over a fixture of the test support: short
// time limits, a server of the test's own (stopped at the end, whatever
// happened), its authority trusted.
template <class Base>
class TestReseauSur : public Base {
protected:
  void SetUp() override {
    Base::SetUp();
    // As the program does at start: the windows keep working meanwhile.
    InstallerAttenteReseauQt();
    DelaisAvant = DelaisReseau();
    DelaisReseau() = {2000, 2000, 2000};
    Racine = this->Dossier + "racine/";
    std::filesystem::create_directories(Racine);
  }
  void TearDown() override {
    Serveur.Arreter();
    DelaisReseau() = DelaisAvant;
    AutoritesCertification().clear();
    InstallerAttenteReseau(nullptr);
    Base::TearDown();
  }

  // Starts a server of that kind in Dossier + "serveur/" and trusts its
  // authority; a file server serves Racine to the user bob (s3cret).
  void DemarrerServeur(const QString& Genre, const QStringList& Options = {}) {
    QStringList options = Options;
    if (Genre == "ftp")
      options = QStringList{"--racine", QString::fromStdString(Racine), "--auth", "bob:s3cret"} + options;
    ASSERT_TRUE(Serveur.Demarrer(Genre, this->Dossier + "serveur/", options)) << Serveur.Sortie.toStdString();
    AutoritesCertification() = Serveur.AutoriteConfiance();
  }

  TServeurLocal Serveur;
  std::string Racine;  // the file server's root

private:
  TDelaisReseau DelaisAvant;
};

using TestReseau = TestReseauSur<TestQt>;
