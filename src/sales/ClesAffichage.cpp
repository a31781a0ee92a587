#include "sales/ClesAffichage.h"

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"

namespace {
constexpr int64_t Decalage = DecalageCleNombre;
}

std::string CleNombre(int64_t Valeur) {
  if (Valeur < -Decalage) Valeur = -Decalage;
  if (Valeur > Decalage - 1) Valeur = Decalage - 1;
  return CompleterZeros(std::to_string(static_cast<uint64_t>(Valeur + Decalage)), 19);
}

std::string CleMax() { return CleNombre(std::numeric_limits<int32_t>::max()); }

std::string TexteMontant64(int64_t Montant) {
  if (Montant >= std::numeric_limits<int32_t>::min() && Montant <= std::numeric_limits<int32_t>::max())
    return FormaterMontant(static_cast<int32_t>(Montant));
  const uint64_t m = Montant < 0 ? 0 - static_cast<uint64_t>(Montant) : static_cast<uint64_t>(Montant);
  return (Montant < 0 ? "-" : "") + std::to_string(m / 100) + "," + CompleterZeros(std::to_string(m % 100), 2);
}

std::string TexteMontantPositif(int64_t Montant) { return Montant > 0 ? TexteMontant64(Montant) : std::string(); }

std::string TexteMoisAnnee(TJour Jour) {
  return CP(NomMois(MoisDe(Jour))) + " " + CompleterZeros(std::to_string(AnneeDe(Jour)), 4);
}

std::string TexteMoisCourtAnnee(TJour Jour) {
  return CP(NomMoisCourt(MoisDe(Jour))) + " " + CompleterZeros(std::to_string(AnneeDe(Jour)), 4);
}

TJour DebutMois(TJour Jour) { return PremierJourMois(AnneeDe(Jour), MoisDe(Jour)); }
