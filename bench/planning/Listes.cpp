// The stays list and the guests list over the bench establishment: the
// stays arriving in a year filled with their totals and rates, the same rows
// re-sorted by another column, and every guest listed under its country.
#include <benchmark/benchmark.h>

#include <string>

#include "../Etablissement.h"
#include "model/Ressource.h"
#include "planning/AffHote.h"
#include "planning/AffSejour.h"

namespace {

using namespace banc;

// The bench base with one guest in three given one of ten countries, so
// that the guests list has headings to count.
TKOVABase& BaseAvecPays() {
  static TKOVABase& b = []() -> TKOVABase& {
    TKOVABase& b = Base();
    for (int p = 0; p < 10; ++p) b.TablePays->AjouterPays("Pays " + std::to_string(p));
    for (int i = 0; i < b.TableHote->Nombre(); i += 3)
      b.TableHote->HotePosition(i)->SetPays(b.TablePays->PaysPosition(i % 10));
    return b;
  }();
  return b;
}

TJour DebutAnnee(const TKOVABase& b, int64_t i) { return PremierJourAnnee(b.AnneeCreation() + int(i % 9)); }

void SejoursDUneAnnee(benchmark::State& State) {
  TKOVABase& b = BaseAvecPays();
  TTableAffSejour t;
  int64_t n = 0;
  for (auto _ : State) {
    const TJour de = DebutAnnee(b, n++);
    t.Remplir(b, de, PremierJourAnnee(AnneeDe(de) + 1) - 1);
  }
  State.counters["lignes"] = t.Nombre();
}
BENCHMARK(SejoursDUneAnnee)->Unit(benchmark::kMillisecond);

// The rows of a year re-sorted, in turn by country and by amount.
void SejoursRetries(benchmark::State& State) {
  TKOVABase& b = BaseAvecPays();
  TTableAffSejour t;
  const TJour de = DebutAnnee(b, 3);
  t.Remplir(b, de, PremierJourAnnee(AnneeDe(de) + 1) - 1);
  int64_t n = 0;
  for (auto _ : State) t.SetColonneTri(n++ % 2 ? csPays : ColonneVisible(csMontant, t.AvecRepas));
  State.counters["lignes"] = t.Nombre();
}
BENCHMARK(SejoursRetries)->Unit(benchmark::kMillisecond);

void Hotes(benchmark::State& State) {
  TKOVABase& b = BaseAvecPays();
  TTableAffHote t(&b);
  t.SetColonneTri(chPays);
  for (auto _ : State) t.Remplir();
  State.counters["lignes"] = t.Nombre();
}
BENCHMARK(Hotes)->Unit(benchmark::kMillisecond);

}  // namespace
