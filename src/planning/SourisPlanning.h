#pragma once
// What the mouse work on the general planning reads and says, apart from
// the widget: the runs of free (or unavailable) nights a gesture may cover,
// the nights a resize may reach, and the texts of the hints, of the status
// bar and of the questions. The widget (FichePlanningSouris.cpp) turns
// pixels into day indexes and back, and calls these.
//
// Plain C++: tested without a display (tests/planning).

#include <string>

#include "LibKOVA/core/Dates.h"

class TLignePlanning;
class TSejour;

// "samedi 12 décembre 2026" (UTF-8).
std::string DateLongue(TJour Jour);

// A day of the row counts as free when no stay, no unavailability and no
// closure holds it. The last index of the run that starts at Index and goes
// on to the right over free days (Indisponibles: over unavailable days),
// never past the row's range; Index itself when the next day does not
// qualify.
int FinPlage(const TLignePlanning& Ligne, int Index, bool Indisponibles);
// The first index of the run of free days that ends at Index, walking left.
int DebutPlageLibre(const TLignePlanning& Ligne, int Index);

// The hint of a range being dragged: "Arrivée le " + long date of the first
// night, "Départ le " + long date of the day after the last night, and the
// number of nights + " nuit(s)", on three lines (CR LF). UTF-8.
std::string ConseilPlage(TJour PremiereNuit, TJour DerniereNuit);
// The hint of the idle pointer: the long date of Jour, then, over a stay,
// its nights, its guest, the arrival hour on its first night, the persons
// of that night and the remarks of its sale. UTF-8.
std::string ConseilJour(TJour Jour, const TSejour* Sejour, TJour NuitSejour);

// What the status bar says over a stay (Selectionne: that stay is selected;
// AucunSelectionne: no stay is) and over a free cell. UTF-8.
std::string TexteBarreSejour(bool AucunSelectionne, bool Selectionne);
extern const char* const TexteBarreLibre;

// The question before adding (Ajout) or removing an unavailability of the
// unit of that name (Windows-1252, cut to fit the message). UTF-8.
std::string QuestionIndisponibilite(bool Ajout, const std::string& NomHebergement);

extern const char* const QuestionDeplacer;
extern const char* const QuestionDuree;
extern const char* const MessagePlaceOccupee;
