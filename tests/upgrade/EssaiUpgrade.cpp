/*
 * Builds the surroundings the update tests run in and cleans them up. SetUp lays out the folders
 * and replaces waiting and program launching with recording hooks; the helpers then start real
 * processes or write a signed script. Started processes are kept in Enfants, which TearDown uses
 * to kill and reap them before the base fixture finishes.
 */
#include "upgrade/EssaiUpgrade.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "LibKOVA/controls/LibUpgrade.h"
#include "LibKOVA/core/Dossiers.h"
#include "upgrade/DeroulementMiseAJour.h"
#include "upgrade/Processus.h"

extern char** environ;

void CopierExecutable(const std::string& Source, const std::string& Cible) {
  EcrireTout(Cible, LireTout(Source));
  ::chmod(Cible.c_str(), 0755);
}

void TestUpgrade::SetUp() {
  TestKova::SetUp();
  Prive = Dossier + "telechargement/";
  ASSERT_EQ(::mkdir(Prive.c_str(), 0700), 0);
  Ancien = Dossier + NomProgrammePrincipal;
  CopierExecutable("/bin/sleep", Ancien);
  // A wait costs a little real time, so that the processes started have
  // time to act, but far less than it stands for.
  InstallerAttente([this](int Ms) {
    // Noted before sleeping, so AncienEnPlace describes the moment the wait was asked for.
    Attentes.push_back({Ms, FichierExiste(Ancien)});
    std::this_thread::sleep_for(std::chrono::microseconds(Ms >= 1000 ? 250 : 2000));
  });
  InstallerLanceurProgramme([this](const std::string& Programme, const std::vector<std::string>&) {
    Lances.push_back(Programme);
    return true;
  });
}

void TestUpgrade::TearDown() {
  for (pid_t p : Enfants) {
    ::kill(p, SIGKILL);
    ::waitpid(p, nullptr, 0);
  }
  // The hooks capture this fixture, so they must not stay installed after it.
  InstallerAttente(nullptr);
  InstallerSignaleur(nullptr);
  InstallerLanceurProgramme(nullptr);
  ::chmod(Dossier.c_str(), 0755);
  TestKova::TearDown();
}

pid_t TestUpgrade::Demarrer(const std::string& Programme, const std::vector<std::string>& Arguments,
                            bool IgnorerTerm) {
  std::vector<std::string> a{Programme};
  a.insert(a.end(), Arguments.begin(), Arguments.end());
  std::vector<char*> argv;
  // These pointers refer into the strings of a, which must therefore not change until execve.
  for (std::string& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // An ignored signal stays ignored across execve, so the started program inherits this.
    if (IgnorerTerm) ::signal(SIGTERM, SIG_IGN);
    ::execve(Programme.c_str(), argv.data(), environ);
    ::_exit(127);
  }
  if (pid > 0) Enfants.push_back(pid);
  // Until it runs the program asked for (and not this one's copy).
  for (int i = 0; i < 2000 && pid > 0; ++i) {
    char lien[64];
    std::snprintf(lien, sizeof lien, "/proc/%d/exe", static_cast<int>(pid));
    std::string c(4096, '\0');
    const ssize_t n = ::readlink(lien, c.data(), c.size());
    // readlink adds no terminator, hence the comparison over n characters. The link holds a
    // resolved path, so Programme must be absolute and free of links; otherwise the loop runs out
    // after 2000 tries and the number is returned anyway.
    if (n > 0 && c.compare(0, static_cast<size_t>(n), Programme) == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pid;
}

pid_t TestUpgrade::DemarrerDormeur(const std::string& Chemin, bool IgnorerTerm) {
  if (!FichierExiste(Chemin)) CopierExecutable("/bin/sleep", Chemin);
  return Demarrer(Chemin, {"600"}, IgnorerTerm);
}

void TestUpgrade::EcrireInstallateur(const std::string& DossierCible, const std::string& Corps,
                                     const TCleEssai* Signataire) {
  const std::string script = "#!/bin/sh\nprintf '%s' \"$*\" > '" + Dossier + "arguments'\n" + Corps + "\n";
  EcrireTout(DossierCible + NomInstallateur, script);
  // Signs the exact bytes written, so a later change to the script no longer matches.
  if (Signataire != nullptr) EcrireTout(DossierCible + NomSignature, Signataire->Signer(script));
}

std::string TestUpgrade::ArgumentsInstallateur() const {
  return FichierExiste(Dossier + "arguments") ? LireTout(Dossier + "arguments") : std::string();
}
