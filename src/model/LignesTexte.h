#pragma once
#include <string>
#include <string_view>
#include <vector>

// Texts kept as lines (footers, letters, attachment lists) are stored as
// their lines each followed by CR LF.

// Every line followed by CR LF.
std::string LignesVersTexte(const std::vector<std::string>& Lignes);
// The lines of a text cut at CR LF, CR or LF; a text ending with a line
// break gives no empty last line.
std::vector<std::string> TexteVersLignes(std::string_view Texte);
