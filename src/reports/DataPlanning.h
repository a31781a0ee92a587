#pragma once
// The rows of the printed planning of one month: one per accommodation
// unit, with the stay and the sale occupying each day and the meals taken
// each day, and the month's meal totals. Plain C++: the printout reads
// these rows and decides nothing else.
//
// With the half-cell option (Decalage 1) the stays and sales arrays hold
// one more entry, index 0 being the day before the month, so that a stay
// arriving that day shows its half cell; the meal arrays always hold the
// month's days only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TableInt.h"

class THebergement;
class TKOVABase;

// Meal kinds of the counts: the meal's kind byte 0 and 1, then the meals
// offered (any other kind, or a line whose meal is gone).
inline constexpr int NbGenresRepas = 3;
using TComptesRepas = std::array<std::vector<int32_t>, NbGenresRepas>;

class TDataHebergement : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  THebergement* Hebergement = nullptr;  // not owned
  std::string Nom;                      // 50 characters
  std::vector<int32_t> Sejours;         // stay id per day, 0 when free
  std::vector<int32_t> Ventes;          // sale id per day, 0 when free
  TComptesRepas Repas;                  // meals per day of the month, by kind
};

class TTableDataPlanning : public TTableArticle {
public:
  explicit TTableDataPlanning(TComposant* AOwner = nullptr);

  // The meal day records already counted (each counts once, whatever the
  // number of stays of its invoice).
  TTableInt Comptes{false, nullptr};
  // The month's meal totals per day, by kind.
  TComptesRepas Totaux;

  // The month shown: its first day and number of days, the half-cell option
  // (0 or 1) and the accommodation kind the screens are filtered on (0:
  // every kind). Set before Remplir.
  TJour PremierJour = 0;
  int32_t NbJours = 0;
  int32_t Decalage = 0;
  int32_t IdGenreFiltre = 0;

  TJour DernierJour() const { return PremierJour + NbJours - 1; }
  // Fills the rows from the base: every unit (of the filtered kind) and
  // the stays of their sale's invoice over the month (from the day before
  // with the half-cell option); the meals only with the base's hosts' table
  // option.
  void Remplir(TKOVABase& Base);
  // The row at that position in name order (case of A-Z ignored).
  TDataHebergement* Ligne(int Position) const;

private:
  void AjouterSejours(TKOVABase& Base, TDataHebergement& Ligne);
  // The meal day records of the invoice's meal lines from De to A.
  void CompterRepas(TKOVABase& Base, TDataHebergement& Ligne, int32_t IdFacture, TJour De, TJour A);
};
