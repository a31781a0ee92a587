#include "shell/Session.h"

#include <cmath>

#include "LibKOVA/core/Cp1252.h"
#include "model/FluxTable.h"

namespace {

int64_t EnMillisecondes(TDateHeure D) {
  // Far outside any date the program handles: held at the limits rather
  // than converted with an overflow.
  const long double ms = static_cast<long double>(D) * 86400000.0L;
  if (!std::isfinite(static_cast<double>(D)) || ms > 9.0e18L) return INT64_MAX / 2;
  if (ms < -9.0e18L) return INT64_MIN / 2;
  return std::llround(ms);
}

}  // namespace

bool EstSansNom(const std::string& Nom) { return MinusculesAZ(Nom) == MinusculesAZ(NomSansNom); }

std::string NomAffiche(const std::string& Nom) {
  if (EstSansNom(Nom)) return NomSansNom;
  std::string n = Nom;
  const size_t p = n.find_last_of("/\\");
  if (p != std::string::npos) n = n.substr(p + 1);
  return MinusculesAZ(n);
}

std::string TexteTitre(bool FichierOuvert, const std::string& Nom, bool Modifie) {
  if (!FichierOuvert) return "KOVA V5";
  std::string t = "KOVA V5 : " + NomAffiche(Nom);
  if (Modifie) t += " (Modifiée)";
  return t;
}

bool NomFichierValide(const std::string& Nom) {
  const std::string n = Rogner(Nom);
  if (n.empty()) return false;
  if (n.find('/') != std::string::npos || n.find('\\') != std::string::npos) return false;
  if (n.find("..") != std::string::npos) return false;
  // A name of control characters only would be trimmed away; one holding
  // some would make a file nobody can type again.
  for (char c : n)
    if (static_cast<unsigned char>(c) < ' ') return false;
  return true;
}

int64_t IntervalleCopieMs(uint8_t Frequence) {
  switch (Frequence) {
    case 1: return 15 * 60 * 1000;
    case 2: return 30 * 60 * 1000;
    case 3: return 60 * 60 * 1000;
    default: return 0;
  }
}

bool CopieTemporaireDue(TDateHeure Maintenant, TDateHeure HeureModification, uint8_t Frequence,
                        bool ModificationEnAttente) {
  const int64_t intervalle = IntervalleCopieMs(Frequence);
  if (intervalle == 0 || !ModificationEnAttente) return false;
  // Both taken as times of day.
  constexpr int64_t Jour = 86400000;
  const int64_t ecoule = EnMillisecondes(Maintenant - JourDe(Maintenant)) -
                         EnMillisecondes(HeureModification - JourDe(HeureModification));
  return (ecoule < 0 ? ecoule + Jour : ecoule) > intervalle;
}
