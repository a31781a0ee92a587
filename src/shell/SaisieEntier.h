#pragma once
#include <cstdint>
#include <string>

// The integer entry dialog: a caption, a label, the value in an edit of as
// many digits as the edit mask has ("9999;1; ": four). True on "Valider",
// Valeur then receiving the number typed; False on "Annuler" (Valeur
// untouched). With StrictementPositif, 0 is refused with a message and the
// dialog stays open. Texts are UTF-8.
bool SaisirEntier(const std::string& Caption, const std::string& Libelle, int32_t& Valeur, const std::string& Masque,
                  bool StrictementPositif);
