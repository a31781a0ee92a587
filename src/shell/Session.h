#pragma once
#include <cstdint>
#include <string>

#include "LibKOVA/core/Dates.h"

// The decisions of a session that need no window: the main window's title,
// the name typed for a file, when a temporary copy is due. Plain C++, tested
// without a display. Names and titles are UTF-8 (file names are paths).

// The default name of a base never saved.
inline constexpr const char* NomSansNom = "Sans nom";

// True when the base's name is the default one, whatever its case.
bool EstSansNom(const std::string& Nom);
// The name shown in the title: "Sans nom" for the default name in any case,
// else the file name (without folder) in lower case.
std::string NomAffiche(const std::string& Nom);
// "KOVA V5" without a file; "KOVA V5 : " + the shown name, followed by
// " (Modifiée)" when the base is modified.
std::string TexteTitre(bool FichierOuvert, const std::string& Nom, bool Modifie);

// A name typed for a new file: trimmed, not empty, without a path separator
// ("/" or "\") and without "..", so that the file lands in its folder and
// nowhere else.
bool NomFichierValide(const std::string& Nom);

// The interval of the temporary copy by its setting (0 off, 1: 15 minutes,
// 2: 30, 3: 60), in milliseconds; 0 when off or unknown.
int64_t IntervalleCopieMs(uint8_t Frequence);
// True when the interval has passed since the time of day of the first
// unsaved change. A time of day earlier than the change's is on the next day,
// so that the count goes on across midnight (the idle pass looks far more
// often than once a day). Not due while the setting is off or no change
// waits.
bool CopieTemporaireDue(TDateHeure Maintenant, TDateHeure HeureModification, uint8_t Frequence,
                        bool ModificationEnAttente);

// The close actions of a session: go on (close the file or the window) or
// stay as it is.
enum TActionFermeture : int { caNone = 0, caHide = 1, caFree = 2, caMinimize = 3 };
