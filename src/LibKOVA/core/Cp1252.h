#pragma once
#include <string>
#include <string_view>

// Texts of the model are byte strings in the Windows-1252 code page, exactly
// as the data file stores them. Texts meant for people (messages, captions,
// exception texts) and file paths are UTF-8. These helpers cross the border.

// Windows-1252 bytes to UTF-8. The five bytes that code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) are kept as the control characters of the
// same value, so that any byte string survives a round trip.
std::string Cp1252VersUtf8(std::string_view Texte);

// UTF-8 to Windows-1252. Answers false when a character has no place in the
// code page (or the UTF-8 is malformed); Resultat then holds "?" in its place.
bool Utf8VersCp1252(std::string_view Texte, std::string& Resultat);

// True when the bytes are well-formed UTF-8 (no byte out of a sequence, no
// longer form than needed, no surrogate).
bool EstUtf8Valide(std::string_view Texte);

// The same for texts known to fit (literals of the program); characters that
// do not fit become "?".
std::string CP(std::string_view Utf8);

// True when every character of a UTF-8 text has a place in Windows-1252.
bool EstRepresentableCp1252(std::string_view Utf8);

// Case folding of the letters A-Z only, as every comparison of names does.
std::string MajusculesAZ(std::string_view Texte);
std::string MinusculesAZ(std::string_view Texte);
int ComparerSansCasse(std::string_view A, std::string_view B);
