// Reading and growing large tables: the reader's bulk path and one-by-one
// additions through a name index.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Flux.h"

namespace {

// Times filling a table whose index sorts on visibility and then name, using a minimal record that
// holds just a name. Two benchmarks take the bulk path, AjouterLu between DebutChargement and
// FinChargement, with Ids rising or falling; the third calls Ajouter for each record. All draw
// their names from Noms() before timing, but copying a name into its record is timed.
struct TEnr : TKOVAArticle {
  using TKOVAArticle::TKOVAArticle;
  std::string Nom;
};

// The casts are unchecked, so a table using this comparison must hold only TEnr records. Order is
// by character, not by number: "Nom10" sorts before "Nom9".
int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto& a = static_cast<const TEnr*>(A)->Nom;
  const auto& b = static_cast<const TEnr*>(B)->Nom;
  return a < b ? -1 : (a > b ? 1 : 0);
}

struct TTableEnr : TTableArticle {
  TTableEnr() : TTableArticle(nullptr, true) { AjouterIndex(false, {ComparerVisibilite, ComparerNom}); }
};

// The fixed seed gives the same names on every run. The random part scatters them in name order,
// and the index after the dash keeps them distinct even if the generator repeats a value.
std::vector<std::string> Noms(size_t n) {
  std::mt19937 g(42);
  std::vector<std::string> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = "Nom" + std::to_string(g()) + "-" + std::to_string(i);
  return v;
}

void ChargementEnBloc(benchmark::State& state) {
  const auto noms = Noms(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    TTableEnr t;
    t.DebutChargement();
    for (size_t i = 0; i < noms.size(); ++i) {
      auto a = std::make_unique<TEnr>(&t);
      // Ids start at 1 and rise with the load order.
      a->Id = static_cast<int32_t>(i + 1);
      a->Nom = noms[i];
      t.AjouterLu(std::move(a));
    }
    t.FinChargement();
    benchmark::DoNotOptimize(t.Nombre());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ChargementEnBloc)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A damaged or hostile file may hold its Ids in any order.
void ChargementIdsDecroissants(benchmark::State& state) {
  const auto noms = Noms(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    TTableEnr t;
    t.DebutChargement();
    for (size_t i = 0; i < noms.size(); ++i) {
      auto a = std::make_unique<TEnr>(&t);
      // With 1,000,000 names the first record gets Id 1000000 and the last gets 1.
      a->Id = static_cast<int32_t>(noms.size() - i);
      a->Nom = noms[i];
      t.AjouterLu(std::move(a));
    }
    t.FinChargement();
    benchmark::DoNotOptimize(t.Nombre());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ChargementIdsDecroissants)->Arg(1000000)->Unit(benchmark::kMillisecond);

void AjoutUnParUn(benchmark::State& state) {
  const auto noms = Noms(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    TTableEnr t;
    for (const auto& n : noms) {
      // No Id is assigned before Ajouter, unlike in the bulk loads.
      auto a = std::make_unique<TEnr>(&t);
      a->Nom = n;
      t.Ajouter(true, std::move(a));
    }
    benchmark::DoNotOptimize(t.Nombre());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AjoutUnParUn)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
