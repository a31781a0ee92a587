#pragma once
#include <string>
#include <vector>

#include "network/Signature.h"

// What the update utility does once its window shows: checks the installer
// it was given, ends the main program, moves its executable aside, runs the
// installer, waits for it, and either starts the new main program or puts
// the old one back. Plain C++: the waits, the messages and the starts go
// through the installable functions of the layers below, so that tests run
// it without a display and without spending its waits.

// The main program beside the utility, the name its executable is kept
// under while the installer runs, and the installer's parameter.
#ifdef _WIN32
inline constexpr const char* NomProgrammePrincipal = "KOVA_CG.exe";
#else
inline constexpr const char* NomProgrammePrincipal = "KOVA_CG";
#endif
inline constexpr const char* SuffixeCopieAncienne = ".ancien";
inline constexpr const char* ParametreSilencieux = "/SILENT";

// Timings (milliseconds): before each of the tries at moving the old
// executable aside, between two looks at the installer, and the longest the
// installer may run.
inline constexpr int AttenteAvantSuppressionMs = 2000;
inline constexpr int EssaisSuppression = 3;
inline constexpr int AttenteInstallateurMs = 1000;
inline constexpr int DelaiInstallateurMs = 30 * 60 * 1000;

inline constexpr const char* MessageEchecMiseAJour = "Echec de la mise à jour.";
inline constexpr const char* MessageEchecSuppression = "Echec de la suppression de la version courante.";
inline constexpr const char* MessageSucces = "Mise à jour effectuée avec succès.";

enum class TIssueMiseAJour {
  Succes,            // the new main program is in place and was started
  Echec,             // nothing changed (the old main program is where it was)
  EchecSuppression,  // the old executable could not be moved aside
};

class TDeroulementMiseAJour {
public:
  // The key the installer's signature is checked against: the release key.
  // Only tests set another (the utility's start never does).
  TClePublique Cle = ClePubliqueMiseAJour();

  // Runs the whole update with the utility's arguments (the program's name
  // left out), shows its one closing message and answers how it ended.
  TIssueMiseAJour Executer(const std::vector<std::string>& Arguments);

  // The installer's path is accepted only as "setup.exe" in a folder of
  // this user that no one else may enter (as the main program makes for
  // each download); the answer is that folder ("…/"), empty otherwise.
  static std::string DossierPriveInstallateur(const std::string& Chemin);

private:
  std::string Dossier;  // the download folder, removed at the end
  void NettoyerDossierPrive();
};
