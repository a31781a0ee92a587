#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "network/CleEssai.h"
#include "support/Support.h"

// Fixture of the update utility's tests: a temporary folder as the folder
// beside the program, a download folder in it that only the user may enter,
// waits recorded without being spent, the programs it starts recorded, and
// the processes the test starts ended at the end.
class TestUpgrade : public TestKova {
protected:
  void SetUp() override;
  void TearDown() override;

  // A wait asked for, and whether the main program's executable was still
  // in its place at that moment.
  struct TAttenteVue {
    int Ms;
    bool AncienEnPlace;
  };
  std::vector<TAttenteVue> Attentes;
  std::vector<std::string> Lances;  // what ExecuterProgramme started
  std::vector<pid_t> Enfants;

  std::string Prive;   // the download folder, "…/"
  std::string Ancien;  // the main program beside the utility
  TCleEssai Cle;

  // Starts a program with its arguments; IgnorerTerm: it ignores SIGTERM.
  pid_t Demarrer(const std::string& Programme, const std::vector<std::string>& Arguments, bool IgnorerTerm = false);
  // A copy of /bin/sleep under another name, started for ten minutes.
  pid_t DemarrerDormeur(const std::string& Chemin, bool IgnorerTerm = false);
  // Writes the installer (a shell script with Corps after its first lines,
  // which record its arguments) into Dossier, signed with Signataire (none
  // when nullptr).
  void EcrireInstallateur(const std::string& DossierCible, const std::string& Corps, const TCleEssai* Signataire);
  // The arguments the installer received; empty when it never ran.
  std::string ArgumentsInstallateur() const;
};

// Copies a file, keeping it executable.
void CopierExecutable(const std::string& Source, const std::string& Cible);
