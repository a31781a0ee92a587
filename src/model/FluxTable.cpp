/*
 * Trims text and finds the layout version for reading records.
 */
#include "model/FluxTable.h"

#include "model/KOVABase.h"

std::string Rogner(const std::string& Texte) {
  // Bytes compare as unsigned, so those from 0x80 up, as in accented letters, are kept.
  size_t d = 0, f = Texte.size();
  while (d < f && static_cast<uint8_t>(Texte[d]) <= ' ') ++d;
  while (f > d && static_cast<uint8_t>(Texte[f - 1]) <= ' ') --f;
  return Texte.substr(d, f - d);
}

TVersionFichier flux_table::VersionLue(const TComposant* Composant) {
  const TKOVABase* b = KOVABaseProprietaire(Composant);
  return b ? b->Version : VersionFichierCourante;
}
