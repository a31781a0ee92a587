#pragma once
#include <string>

// The user's text of a connection that could not be opened: "Echec de la
// connexion." then, on a line of its own, why, as far as libcurl (Code) and
// the system (Errno, the error of the last attempt, 0 when unknown) told:
// a name not found, a server that refuses, one that does not answer, a
// network out of reach. Hote and Port name the server.
std::string TexteEchecConnexion(int Code, long Errno, const std::string& Hote, int Port);
