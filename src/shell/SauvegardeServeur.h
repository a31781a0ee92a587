#pragma once
#include <cstdint>
#include <string>

#include "network/ClientFTP.h"

class TParametreLOG;
class TTableFichierKOVA;
class TFichierKOVA;

// The data file's copies on the maker's server: one folder per backup
// password, one copy per file name.

// The remote folder of a backup folder name (Windows-1252): "www/ClientKOVA/"
// and the name, the whole cut to 55 characters, as UTF-8. Empty when the
// name cannot name one folder (blank, ".", "..", or holding "/", "\" or a
// control character): nothing is then sent nor listed.
std::string DossierDistantSauvegarde(const std::string& DossierSauvegarde);
// The name of a data file's copy: "*" and the file's name.
std::string NomDistantSauvegarde(const std::string& CheminFichier);
// The name of a copy while it is being sent; the copy of the same name
// stays whole until the new one is complete.
std::string NomProvisoire(const std::string& NomDistant);

// The connection settings of the connection parameters: the server text
// ("host", "host:port"; "ftps://host" requires TLS), the user and the
// password, and the mode. False when the server text is no host.
bool ParametresFTP(const TParametreLOG& LOG, bool Passif, TParametresFTP& Parametres);

// One attempt at a backup: the folder (made when missing), the file sent
// under a provisional name, then put in place of the previous copy once the
// server holds all of it. True when the server's copy has the expected
// size. Leaves the client connected or not as the exchange went.
bool EnvoyerSauvegarde(TClientFTP& Client, const std::string& CheminLocal, const std::string& DossierDistant,
                       const std::string& NomDistant, int64_t Attendu);

// The copies of the folder: the files whose name ends with ".kov" (names
// that could leave the folder are skipped). False when the folder could not
// be listed (the table is then empty).
bool ListerSauvegardes(TClientFTP& Client, const std::string& DossierDistant, TTableFichierKOVA& Table);

// Downloads a listed copy into Chemin: first into a new file beside it,
// which replaces Chemin only once complete and of the listed size; on
// failure Chemin is left as it was, and Raison (when given) says why.
bool TelechargerSauvegarde(TClientFTP& Client, const TFichierKOVA& Fichier, const std::string& Chemin,
                           std::string* Raison = nullptr);
