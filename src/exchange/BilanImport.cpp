/*
 * Counts the lines of an import that made a record and keeps the others with a shortened reason
 * for the final report.
 */
#include "exchange/BilanImport.h"

#include <string_view>

void TBilanImport::Noter(int32_t Ligne, TIssueLigne Issue) {
  if (Issue.Faite) {
    ++Faites;
    return;
  }
  std::string Motif = std::move(Issue.Motif);
  // The reason without the words a box starts with.
  for (const std::string_view Debut : {"Import impossible.\r\n", "Création impossible.\r\n"})
    if (Motif.compare(0, Debut.size(), Debut) == 0) Motif.erase(0, Debut.size());
  // A reason made of "Import impossible." and its line break alone is empty by now, and the line
  // must still have something to show.
  if (Motif.empty()) Motif = "Ligne non importée.";
  Signalees.push_back({Ligne, std::move(Motif)});
}

std::string TBilanImport::Texte() const {
  if (Signalees.empty()) return {};
  std::string T = std::to_string(Signalees.size()) +
                  (Signalees.size() == 1 ? " ligne n'a pas été importée :" : " lignes n'ont pas été importées :");
  for (const TLigneSignalee& R : Signalees) T += "\r\nLigne " + std::to_string(R.Ligne) + " : " + R.Motif;
  return T;
}
