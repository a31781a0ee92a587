// The counters list of the bench establishment with its used flags: 30
// counters, each stay reading two of the first twenty (the last ten read
// by none), each counter with three dated tariffs.
#include <benchmark/benchmark.h>

#include "../Etablissement.h"
#include "model/Compteur.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/TarifCompose.h"
#include "sales/articles/AffCompteur.h"

namespace {

TKOVABase& AvecCompteurs() {
  static TKOVABase& b = []() -> TKOVABase& {
    TKOVABase& B = banc::Base();
    std::vector<int32_t> Compteurs;
    for (int i = 0; i < 30; ++i) {
      TCompteur* C = B.TableCompteur->NouveauCompteur();
      B.TableCompteur->Renommer(C, "Compteur " + std::to_string(i));
      for (int k = 1; k <= 2; ++k) B.TableTarifCompteur->AjouterTarif(B.PremierJour() + 365 * k, C->Id, 0, 0);
      Compteurs.push_back(C->Id);
    }
    int n = 0;
    for (TKOVAArticle* a : std::vector<TKOVAArticle*>(B.TableSejour->Articles)) {
      const int i = n++;
      B.TableSupplementCompteur->FixerReleves(a->Id, Compteurs[static_cast<size_t>(i % 20)], 120, 100);
      B.TableSupplementCompteur->FixerReleves(a->Id, Compteurs[static_cast<size_t>((i + 7) % 20)], 50, 10);
    }
    return B;
  }();
  return b;
}

void BM_ListeCompteurs(benchmark::State& State) {
  TKOVABase& B = AvecCompteurs();
  for (auto _ : State) {
    TTableAffListeCompteur T;
    T.JourTarif = B.PremierJour() + 400;
    T.Remplir(B);
    benchmark::DoNotOptimize(T.Nombre());
    State.counters["lignes"] = T.Nombre();
  }
  State.counters["releves"] = B.TableSupplementCompteur->Nombre();
}
BENCHMARK(BM_ListeCompteurs)->Unit(benchmark::kMillisecond);

}  // namespace
