/*
 * Joins lines into one text and cuts it back; a line that itself holds a break comes back as
 * several.
 */
#include "model/LignesTexte.h"

std::string LignesVersTexte(const std::vector<std::string>& Lignes) {
  size_t n = 0;
  for (const auto& l : Lignes) n += l.size() + 2;
  std::string t;
  t.reserve(n);
  for (const auto& l : Lignes) {
    t += l;
    t += "\r\n";
  }
  return t;
}

std::vector<std::string> TexteVersLignes(std::string_view Texte) {
  std::vector<std::string> lignes;
  size_t i = 0;
  while (i < Texte.size()) {
    size_t j = i;
    while (j < Texte.size() && Texte[j] != '\r' && Texte[j] != '\n') ++j;
    lignes.emplace_back(Texte.substr(i, j - i));
    // CR then LF is passed as one break; "a\n\nb" still gives an empty middle line.
    if (j < Texte.size() && Texte[j] == '\r') ++j;
    if (j < Texte.size() && Texte[j] == '\n') ++j;
    i = j;
  }
  return lignes;
}
