#pragma once
#include <string>

// "Beside the program": the folder of the executable, or the folder named by
// the environment variable KOVA_DOSSIER when it is set. Ends with "/".
std::string DossierProgramme();
// The user's configuration folder for this program (where the path of the
// last data file is kept): $XDG_CONFIG_HOME/Tesmora/ or ~/.config/Tesmora/.
std::string DossierConfiguration();

bool FichierExiste(const std::string& Chemin);
bool DossierExiste(const std::string& Chemin);
// Creates the folder and its parents; true when it exists afterwards.
bool CreerDossier(const std::string& Chemin);
// "a/b/c.kov" -> "a/b/", "c.kov", ".kov", "c".
std::string ExtraireDossier(const std::string& Chemin);
std::string ExtraireNomFichier(const std::string& Chemin);
std::string ExtraireExtension(const std::string& Chemin);
std::string ChangerExtension(const std::string& Chemin, const std::string& Extension);
std::string SansExtension(const std::string& NomFichier);
// Adds a trailing "/" when missing (not to an empty text).
std::string AvecSeparateur(const std::string& Dossier);
