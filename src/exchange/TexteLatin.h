#pragma once
// Texts that come from outside in UTF-8 (calendar feeds, text files, mail
// forms) made into the model's Windows-1252 bytes without losing more than
// needed: a letter the code page lacks becomes its closest Latin letter.
#include <string>
#include <string_view>

// The UTF-8 text in Windows-1252. A character the code page holds is kept; a
// Latin letter it lacks loses its marks (ř → r, ő → o) or is spelt with
// plain Latin letters (ł → l, đ → d); any other character (a Chinese one, a
// malformed sequence) becomes "?", and a combining mark that fits no letter
// is dropped. Answers True when some character was changed so (a letter
// and its separate accent composed into one of the code page is no change).
bool Utf8VersCp1252Latin(std::string_view Utf8, std::string& Resultat);

// The text without its leading and trailing blanks (spaces and tabs).
std::string SansBlancsAutour(std::string_view Texte);
