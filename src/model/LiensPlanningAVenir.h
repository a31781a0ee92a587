#pragma once
// What the general planning asks of the tables around it: the
// closures of the establishment, the day records of the sales' meal lines
// and the agenda events. Each question is one member of
// TLiensPlanningAVenir; the answers in force (LiensPlanning()) are those of
// the tables (LiensPlanningNeutres(), in LiensPlanningAVenir.cpp). The
// planning (src/planning) asks through the functions of the same names
// below. A test may install answers of its own for its duration
// (TLiensPlanningAVenirTemporaires).

#include <cstdint>
#include <functional>

#include "LibKOVA/core/Dates.h"

class TKOVABase;

namespace avenir {

// One day record of a meal line (TSupplementRepas) as the planning reads it.
struct TRepasJour {
  TJour Jour = 0;
  int32_t Quantite = 0;
  // The item of its meal line: a meal of the base (adult or child by the
  // meal's kind), else (0 or an Id that names no meal) an offered meal.
  int32_t IdRepas = 0;
  int32_t IdVente = 0;    // the sale of its meal line
  int32_t IdFacture = 0;  // the invoice of its meal line
  // Its meal line belongs to its sale's current invoice.
  bool DansFactureCourante = true;
};

// One agenda event (TEvenement).
struct TEvenementAgenda {
  int32_t Id = 0;
  TJour Date = 0;
  // Low 7 bits: 0 none, 1 weekly, 2 monthly, 3 quarterly, 4 half-yearly,
  // 5 yearly.
  uint8_t Recurrence = 0;
  uint8_t Suspendu = 0;
};

// The callbacks of the walks: answer True to stop.
using TSurPeriode = std::function<bool(TJour Premier, TJour Dernier)>;
using TSurRepasJour = std::function<bool(const TRepasJour& Repas)>;
using TSurEvenement = std::function<bool(const TEvenementAgenda& Evenement)>;

struct TLiensPlanningAVenir {
  // --- closures (TTableFermeture) ---------------------------------------------------------------

  // Each closure of the establishment overlapping [De, A] (its first and
  // last day, TTableFermeture.PourChaqueFermeture) until the callback
  // answers True; answers the last result. Answered by the closures table.
  std::function<bool(const TKOVABase&, TJour, TJour, const TSurPeriode&)> PourChaqueFermeture;

  // --- meal day records (TSupplementRepas of the meal lines) ------------------------------------

  // The records whose day lies in [De, A], in day order, through their day
  // index.
  std::function<bool(const TKOVABase&, TJour, TJour, const TSurRepasJour&)> PourChaqueRepasJour;
  // Their number.
  std::function<int(const TKOVABase&, TJour, TJour)> NombreRepasJour;

  // --- agenda events (TTableEvenement) ----------------------------------------------------------

  // Every event of the base in Id order.
  std::function<bool(const TKOVABase&, const TSurEvenement&)> PourChaqueEvenement;
  // TEvenement::ProchaineOccurrence: the next occurrence after the
  // day, 0 when it does not recur or the next one lies past the base's
  // last day.
  std::function<TJour(const TKOVABase&, const TEvenementAgenda&, TJour)> OccurrenceSuivante;
};

// The answers in force.
TLiensPlanningAVenir& LiensPlanning();
// The answers of the tables.
TLiensPlanningAVenir LiensPlanningNeutres();

// Installs answers for the life of a scope (tests): the answers in force at
// its start come back at its end.
class TLiensPlanningAVenirTemporaires {
public:
  TLiensPlanningAVenirTemporaires() : Avant(LiensPlanning()) {}
  ~TLiensPlanningAVenirTemporaires() { LiensPlanning() = Avant; }
  TLiensPlanningAVenirTemporaires(const TLiensPlanningAVenirTemporaires&) = delete;
  TLiensPlanningAVenirTemporaires& operator=(const TLiensPlanningAVenirTemporaires&) = delete;

private:
  TLiensPlanningAVenir Avant;
};

// --- the questions, as the planning asks them ---

inline bool PourChaqueFermeture(const TKOVABase& Base, TJour De, TJour A, const TSurPeriode& Fonction) {
  return LiensPlanning().PourChaqueFermeture(Base, De, A, Fonction);
}
inline bool PourChaqueRepasJour(const TKOVABase& Base, TJour De, TJour A, const TSurRepasJour& Fonction) {
  return LiensPlanning().PourChaqueRepasJour(Base, De, A, Fonction);
}
inline int NombreRepasJour(const TKOVABase& Base, TJour De, TJour A) {
  return LiensPlanning().NombreRepasJour(Base, De, A);
}
inline bool PourChaqueEvenement(const TKOVABase& Base, const TSurEvenement& Fonction) {
  return LiensPlanning().PourChaqueEvenement(Base, Fonction);
}
inline TJour OccurrenceSuivante(const TKOVABase& Base, const TEvenementAgenda& Evenement, TJour Jour) {
  return LiensPlanning().OccurrenceSuivante(Base, Evenement, Jour);
}

}  // namespace avenir
