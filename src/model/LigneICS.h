#pragma once
// The two writing steps of an iCalendar content line, shared by the stay's
// event and the calendar's head.
#include <string>

class TFlux;

// A text value of a property: backslash, semicolon and comma escaped, every
// line break (CR LF, CR or LF) written \n, the other control characters
// (which no text value may hold) left out, so that a text can never end the
// line or start another property. A text without these characters comes
// back unchanged.
std::string EchapperTexteICS(const std::string& Texte);

// One content line, given in the model's Windows-1252 bytes, written in
// UTF-8 as calendar programs read it, ended by CR LF and folded so that no
// line is longer than 75 bytes: the rest goes on the next lines, each
// starting with a space, and no character's bytes are parted. Raises
// EErreurEcriture on a write error of the stream.
void EcrireLigneICS(TFlux& Flux, const std::string& Ligne);
