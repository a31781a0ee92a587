#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Dates.h"

// One item of a remote folder's listing. The name is UTF-8 as listed.
struct TEntreeFTP {
  std::string Nom;
  bool EstFichier = false;
  int64_t Taille = 0;
  TDateHeure Date = 0;  // last change, local time
};

// Parsers of the two listing forms (machine listing first, the classic
// "ls -l" form when the server has no machine listing). Lines that cannot
// be read are skipped. Maintenant (local time) gives the year of the
// classic form's recent dates.
std::vector<TEntreeFTP> AnalyserListeMLSD(const std::string& Texte);
std::vector<TEntreeFTP> AnalyserListeLIST(const std::string& Texte, TDateHeure Maintenant);

// The lines of a server's text, without their line ends; empty lines left
// out.
std::vector<std::string> LignesServeur(const std::string& Texte);
