// The priced extras' lists of the bench establishment with their used
// flags: 200 stay packages booked by one stay in four, 100 supplements and
// 50 meals on one invoice in three, 100 service packages sold through the
// service lines of 3,000 invoices; and the package links of its 200 units.
#include <benchmark/benchmark.h>

#include "../Etablissement.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "sales/articles/AffForfait.h"
#include "sales/articles/AffLienForfait.h"
#include "sales/articles/AffRepasSupplement.h"

namespace {

// Adds priced extras and their sales to the shared bench base, then times the lists that show
// them. AvecExtras does the filling on its first call and returns the same base afterwards, so the
// benchmarks all read one data set, prepared before their loops start. The four list benchmarks
// fill a new display table on each pass, while BM_LiensForfait keeps one table and switches it
// from package to package.
TKOVABase& AvecExtras() {
  // The static's initialiser runs once; running the lambda again would add a second set of extras
  // to the same base.
  static TKOVABase& b = []() -> TKOVABase& {
    TKOVABase& B = banc::Base();
    std::vector<TForfaitSejour*> Sejours;
    for (int i = 0; i < 200; ++i) {
      TForfaitSejour* F = B.TableForfaitSejour->NouveauForfait();
      B.TableForfaitSejour->Renommer(F, "Forfait " + std::to_string(i));
      Sejours.push_back(F);
    }
    int n = 0;
    // Walks a copy of the pointer list, so the loop holds whatever the additions do to the table's
    // own list. The test has already raised n when the index is taken: stay 0 gets package 1 and
    // stay 4 gets package 5. Packages 150 to 199 are never chosen, which leaves unused rows in the
    // list.
    for (TKOVAArticle* a : std::vector<TKOVAArticle*>(B.TableSejour->Articles))
      if (n++ % 4 == 0) B.TableRelationSejourForfait->AjouterRelation(static_cast<TSejour*>(a), Sejours[n % 150]);
    std::vector<int32_t> Supplements, Repas;
    for (int i = 0; i < 100; ++i) {
      TSupplement* S = B.TableSupplement->NouveauSupplement();
      B.TableSupplement->Renommer(S, "Supplement " + std::to_string(i));
      Supplements.push_back(S->Id);
    }
    for (int i = 0; i < 50; ++i) {
      TRepas* R = B.TableRepas->NouveauRepas();
      B.TableRepas->Renommer(R, "Repas " + std::to_string(i));
      Repas.push_back(R->Id);
    }
    std::vector<TForfaitPrestation*> Prestations;
    for (int i = 0; i < 100; ++i) {
      TForfaitPrestation* F = B.TableForfaitPrestation->NouveauForfait();
      B.TableForfaitPrestation->Renommer(F, "Forfait prestation " + std::to_string(i));
      Prestations.push_back(F);
    }
    TPrestation* Sauna = B.TablePrestation->NouvellePrestation();
    Sauna->Renommer("Sauna");
    int k = 0;
    for (TKOVAArticle* a : std::vector<TKOVAArticle*>(B.TableFacture->Articles)) {
      const int i = k++;
      // The index was raised before this test, so skipped invoices still count and the sold ones
      // are 0, 3, 6 and so on.
      if (i % 3 != 0) continue;
      const auto* F = static_cast<const TFacture*>(a);
      const TJour Jour = B.PremierJour() + i % 3000;
      // Invoice 81 takes supplement 1 and, below, meal 1. The last 20 supplements and the last 10
      // meals are never sold here, so both lists mix used and unused rows.
      B.TableRelationFactureSupplement->AjouterQuantiteLigne(F->Id, Supplements[i % 80], Jour, 1);
      B.TableRelationFactureRepas->AjouterQuantiteLigne(F->Id, Repas[i % 40], Jour, 1);
      // Invoices 0, 30, 60 and so on get a booking, up to 3,000 of them.
      if (i % 30 == 0 && i / 30 < 3000) {
        // Slots are counted from the base's first day, 288 to a day. Invoice 30 falls 30 days in
        // and starts at 30 * 288 + 120 = 8760.
        const int32_t Debut = (Jour - B.PremierJour()) * 288 + 120;
        B.TableRelationFacturePrestation->AjouterReservation(F->Id, Sauna->Id, Debut, 12);
        // The package goes on the invoice's service line, which is looked up once the booking has
        // been added; if none is found, no package is set.
        if (TRelationFactureRessource* L = B.TableRelationFacturePrestation->TrouverLigne(F->Id, Sauna->Id))
          L->FixerForfait(Prestations[i % 60]);
      }
    }
    return B;
  }();
  return b;
}

void BM_ListeForfaitsSejour(benchmark::State& State) {
  TKOVABase& B = AvecExtras();
  for (auto _ : State) {
    TTableAffForfaitSejour T;
    // The base has to be set before Remplir, which takes no argument here, unlike the supplement
    // and meal tables.
    T.Base = &B;
    T.Remplir();
    benchmark::DoNotOptimize(T.Nombre());
    State.counters["lignes"] = T.Nombre();
  }
}
BENCHMARK(BM_ListeForfaitsSejour)->Unit(benchmark::kMillisecond);

void BM_ListeSupplements(benchmark::State& State) {
  TKOVABase& B = AvecExtras();
  for (auto _ : State) {
    // A new table on each pass makes every fill start from nothing.
    TTableAffSupplement T;
    T.Remplir(B);
    benchmark::DoNotOptimize(T.Nombre());
    State.counters["lignes"] = T.Nombre();
  }
}
BENCHMARK(BM_ListeSupplements)->Unit(benchmark::kMillisecond);

void BM_ListeRepas(benchmark::State& State) {
  TKOVABase& B = AvecExtras();
  for (auto _ : State) {
    TTableAffRepas T;
    T.Remplir(B);
    benchmark::DoNotOptimize(T.Nombre());
    State.counters["lignes"] = T.Nombre();
  }
}
BENCHMARK(BM_ListeRepas)->Unit(benchmark::kMillisecond);

void BM_ListeForfaitsPrestation(benchmark::State& State) {
  TKOVABase& B = AvecExtras();
  for (auto _ : State) {
    TTableAffForfaitPrestation T;
    T.Base = &B;
    T.Remplir();
    benchmark::DoNotOptimize(T.Nombre());
    State.counters["lignes"] = T.Nombre();
  }
}
BENCHMARK(BM_ListeForfaitsPrestation)->Unit(benchmark::kMillisecond);

void BM_LiensForfait(benchmark::State& State) {
  TKOVABase& B = AvecExtras();
  TTableAffLienForfait T;
  T.Base = &B;
  int i = 0;
  for (auto _ : State) {
    // Steps through positions 0 to 199, which the 200 packages created above guarantee, then
    // returns to 0, so the package changes on each pass.
    T.SetForfaitSejour(B.TableForfaitSejour->ForfaitPosition(i++ % 200));
    benchmark::DoNotOptimize(T.Nombre());
  }
}
BENCHMARK(BM_LiensForfait)->Unit(benchmark::kMillisecond);

}  // namespace
