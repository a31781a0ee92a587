#pragma once
// What the stays list and the guests list ask of the model: the stay's
// price and the day records of a sale's meal lines, which the priced stays
// and the meal lines answer. Each question is one member of
// TLiensListesAVenir; the answers in force (LiensListes()) are the model's
// (LiensListesNeutres(), in LiensListesAVenir.cpp). The lists (src/planning)
// ask through the functions of the same names below. A test may install
// answers of its own for its duration (TLiensListesAVenirTemporaires).

#include <cstdint>
#include <functional>

#include "LibKOVA/core/Dates.h"

class TSejour;
class TVente;

namespace avenir {

// One day record of a meal line of a sale's current invoice: the item of
// its line (a meal of the base; 0 or an Id that names no meal for an
// offered meal), its day and its quantity.
struct TRepasVente {
  int32_t IdRepas = 0;
  TJour Jour = 0;
  int32_t Quantite = 0;
};

// Answers True to stop the walk.
using TSurRepasVente = std::function<bool(const TRepasVente& Repas)>;

struct TLiensListesAVenir {
  // --- stay pricing ------------------------------------------------------------------------------

  // TSejour.MontantTTC: the accommodation price less its discount and the
  // partner share, plus the extra-bed price less its discount (hundredths).
  // Built: TSejour.NetTotal.
  std::function<int32_t(const TSejour&)> MontantTTCSejour;

  // --- meal lines and their day records ----------------------------------------------------------

  // TVente.PourChaqueRepas: each day record of the meal lines of the sale's
  // current invoice until the callback answers True; answers the last
  // result. Built: the records of the invoice's meal lines.
  std::function<bool(const TVente&, const TSurRepasVente&)> PourChaqueRepasVente;
};

// The answers in force.
TLiensListesAVenir& LiensListes();
// The answers of the model.
TLiensListesAVenir LiensListesNeutres();

// Installs answers for the life of a scope (tests): the answers in force at
// its start come back at its end.
class TLiensListesAVenirTemporaires {
public:
  TLiensListesAVenirTemporaires() : Avant(LiensListes()) {}
  ~TLiensListesAVenirTemporaires() { LiensListes() = Avant; }
  TLiensListesAVenirTemporaires(const TLiensListesAVenirTemporaires&) = delete;
  TLiensListesAVenirTemporaires& operator=(const TLiensListesAVenirTemporaires&) = delete;

private:
  TLiensListesAVenir Avant;
};

// --- the questions, as the lists ask them ---

inline int32_t MontantTTCSejour(const TSejour& Sejour) { return LiensListes().MontantTTCSejour(Sejour); }
inline bool PourChaqueRepasVente(const TVente& Vente, const TSurRepasVente& Fonction) {
  return LiensListes().PourChaqueRepasVente(Vente, Fonction);
}

}  // namespace avenir
