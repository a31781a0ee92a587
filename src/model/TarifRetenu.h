#pragma once
// What the walks of a stay's nights share: a tariff looked up again only
// where it may change, and the extra beds a night's tariff counts.

#include <climits>
#include <cstdint>
#include <optional>

#include "LibKOVA/core/Dates.h"

class TTarifCompose;

// A tariff of a day for a number of persons, looked up again only when the
// persons change or the day leaves the days the last answer holds for:
// Chercher(Jour, Personnes, &Jusqua) answers and lowers Jusqua to the last
// of them (as THebergement::TarifDuJour does). The nights of a stay walk
// the days in order, most of them on the tariff of the night before.
class TTarifRetenu {
public:
  template <class FChercher>
  TTarifCompose* operator()(TJour Jour, int32_t Personnes, FChercher&& Chercher) {
    if (!cherche || Personnes != personnes || Jour < du || Jour > au) {
      TJour jusqua = INT32_MAX;
      tarif = Chercher(Jour, Personnes, &jusqua);
      cherche = true;
      personnes = Personnes;
      du = Jour;
      au = jusqua;
    }
    return tarif;
  }

private:
  bool cherche = false;
  int32_t personnes = 0;
  TJour du = 0, au = 0;
  TTarifCompose* tarif = nullptr;
};

// The persons above which a night's tariff counts extra beds: its person
// level's, when the tariff is active and has one; none otherwise.
std::optional<int32_t> SeuilLitsSupp(const TTarifCompose* Tarif);

// The extra beds of a night of Personnes persons on a tariff of that
// threshold (THebergement::NbLitsSuppJour).
inline int32_t LitsSupp(const std::optional<int32_t>& Seuil, int32_t Personnes) {
  return Seuil && *Seuil < Personnes ? Personnes - *Seuil : 0;
}
