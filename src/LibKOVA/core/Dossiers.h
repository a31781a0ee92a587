#pragma once
#include <string>
#include <vector>

// Where things are kept. What the program ships (its help pages, the
// update utility) stays beside the executable; what the user makes goes to
// the user's folders, the same ones Qt names for the organisation
// "Tesmora" and the application "KOVA". The environment variable
// KOVA_DOSSIER, when set, stands for all three (tests set it). Each ends
// with "/".
//
// The executable's folder (read-only data of the program).
std::string DossierProgramme();
// The user's data ("Bases KOVA" with the temporary copies, the letter
// models' "Courrier"): $XDG_DATA_HOME/Tesmora/KOVA/ or
// ~/.local/share/Tesmora/KOVA/.
std::string DossierDonnees();
// The installation's settings (configuration, connection file, the
// installation key): $XDG_CONFIG_HOME/Tesmora/KOVA/ or ~/.config/Tesmora/KOVA/.
std::string DossierReglages();
// The user's configuration folder for this program (where the path of the
// last data file is kept): $XDG_CONFIG_HOME/Tesmora/ or ~/.config/Tesmora/.
std::string DossierConfiguration();

// What an earlier version kept in the executable's folder, taken over by the
// user's folders: each entry Nom of Ancien not yet in Nouveau is moved there
// (renamed, or copied then removed; a folder is taken entry by entry). An
// entry already in Nouveau is left where it is, as is one that cannot be
// copied: nothing is overwritten and nothing removed before its copy is
// complete. Answers the names moved.
std::vector<std::string> ReprendreAnciensFichiers(const std::string& Ancien, const std::string& Nouveau,
                                                  const std::vector<std::string>& Noms);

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
