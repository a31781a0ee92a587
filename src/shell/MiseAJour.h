#pragma once
#include <cstdint>
#include <string>

#include "network/Signature.h"

// Updates: the program's own version, the version file of the server, and
// the check of a downloaded installer against the signature made with the
// maker's release key.

struct TVersion {
  int32_t Majeur = 0, Mineur = 0, Release = 0, Build = 0;
};
// The version of this program.
inline constexpr TVersion VersionProgramme{5, 1, 4, 1};

// True when V is newer than Reference, the four numbers compared in the
// order major, minor, release, build.
bool VersionPlusRecente(const TVersion& V, const TVersion& Reference = VersionProgramme);

// The server's update folder and version file. The installer's and the
// utility's names come with the signature check (network/Signature.h).
inline constexpr const char* DossierMiseAJour = "www/KOVAUpgradeV5";
inline constexpr const char* NomFichierVersion = "VAZEZA00.viz";

// A new folder only the user can enter, under the system's temporary
// folder; empty when none could be made.
std::string CreerDossierPrive();
// Removes a folder and what it holds (nothing when empty).
void SupprimerDossier(const std::string& Dossier);
