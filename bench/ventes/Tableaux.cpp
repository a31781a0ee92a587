// The display tables of a year of the bench establishment: the sales,
// receipts and expenses lists filled, and a new sort column of the sales
// list.
#include <benchmark/benchmark.h>

#include "../Etablissement.h"
#include "model/ComposantTarif.h"
#include "model/Depense.h"
#include "model/TarifCompose.h"
#include "sales/AffDepense.h"
#include "sales/AffFacture.h"
#include "sales/AffProduit.h"
#include "sales/AffVente.h"

namespace {

// The establishment with its fifth year as the working period and 3,000
// expenses of two components in that year.
TKOVABase& Annee() {
  static TKOVABase& b = []() -> TKOVABase& {
    TKOVABase& B = banc::Base();
    const int An = AnneeDe(B.PremierJour()) + 4;
    B.DebutPeriode = EncoderDate(An, 1, 1);
    B.FinPeriode = EncoderDate(An, 12, 31);
    TTableComposantTarif& C = *B.TableComposantTarifDepense;
    for (int i = 0; i < 3000; ++i) {
      TDepense* D = B.TableDepense->AjouterDepense(B.DebutPeriode + i % 365);
      if (!D || !D->TarifDepense()) continue;
      D->TarifDepense()->Composants().front()->Montant = 1000 + i;
      C.AjouterComposant(D->TarifDepense()->Id, D->TarifDepense()->Composants().front()->IdCompte, 500);
    }
    return B;
  }();
  return b;
}

void BM_VentesAnnee(benchmark::State& State) {
  TKOVABase& B = Annee();
  for (auto _ : State) {
    TTableAffVente T;
    T.Remplir(B);
    benchmark::DoNotOptimize(T.Nombre());
    State.counters["lignes"] = T.Nombre();
  }
}
BENCHMARK(BM_VentesAnnee)->Unit(benchmark::kMillisecond);

// The same after a change: every invoice priced again.
void BM_VentesAnneeFroid(benchmark::State& State) {
  TKOVABase& B = Annee();
  for (auto _ : State) {
    B.NoterChangementPrix();
    TTableAffVente T;
    T.Remplir(B);
    benchmark::DoNotOptimize(T.Nombre());
  }
}
BENCHMARK(BM_VentesAnneeFroid)->Unit(benchmark::kMillisecond);

void BM_VentesNouveauTri(benchmark::State& State) {
  TKOVABase& B = Annee();
  TTableAffVente T;
  T.Remplir(B);
  int Colonne = 0;
  for (auto _ : State) {
    Colonne = Colonne == 2 ? 7 : 2;  // name, then an amount, in turn
    T.SetColonneTri(B, Colonne);
    benchmark::DoNotOptimize(T.Nombre());
  }
}
BENCHMARK(BM_VentesNouveauTri)->Unit(benchmark::kMillisecond);

void BM_RecettesAnnee(benchmark::State& State) {
  TKOVABase& B = Annee();
  for (auto _ : State) {
    TTableAffFacture T;
    T.Remplir(B);
    State.counters["lignes"] = T.Nombre();
  }
}
BENCHMARK(BM_RecettesAnnee)->Unit(benchmark::kMillisecond);

void BM_RecettesAnneeFroid(benchmark::State& State) {
  TKOVABase& B = Annee();
  for (auto _ : State) {
    B.NoterChangementPrix();
    TTableAffFacture T;
    T.Remplir(B);
    benchmark::DoNotOptimize(T.Nombre());
  }
}
BENCHMARK(BM_RecettesAnneeFroid)->Unit(benchmark::kMillisecond);

void BM_RecettesNouveauTri(benchmark::State& State) {
  TKOVABase& B = Annee();
  TTableAffFacture T;
  T.Remplir(B);
  int Colonne = 0;
  for (auto _ : State) {
    Colonne = Colonne == 2 ? 6 : 2;
    T.SetColonneTri(B, Colonne);
    benchmark::DoNotOptimize(T.Nombre());
  }
}
BENCHMARK(BM_RecettesNouveauTri)->Unit(benchmark::kMillisecond);

void BM_DepensesAnnee(benchmark::State& State) {
  TKOVABase& B = Annee();
  for (auto _ : State) {
    TTableAffDepense T;
    T.Regroupement = true;
    T.Remplir(B);
    State.counters["lignes"] = T.Nombre();
  }
}
BENCHMARK(BM_DepensesAnnee)->Unit(benchmark::kMillisecond);

void BM_DepensesNouveauTri(benchmark::State& State) {
  TKOVABase& B = Annee();
  TTableAffDepense T;
  T.Regroupement = true;
  T.Remplir(B);
  int Colonne = 0;
  for (auto _ : State) {
    Colonne = Colonne == 7 ? 9 : 7;
    T.SetColonneTri(B, Colonne);
    benchmark::DoNotOptimize(T.Nombre());
  }
}
BENCHMARK(BM_DepensesNouveauTri)->Unit(benchmark::kMillisecond);

void BM_ProduitsAnnee(benchmark::State& State) {
  TKOVABase& B = Annee();
  for (auto _ : State) {
    TTableAffProduit T;
    T.Remplir(B);
    State.counters["lignes"] = T.Nombre();
  }
}
BENCHMARK(BM_ProduitsAnnee)->Unit(benchmark::kMillisecond);

void BM_ProduitsNouveauTri(benchmark::State& State) {
  TKOVABase& B = Annee();
  TTableAffProduit T;
  T.Remplir(B);
  int Colonne = 0;
  for (auto _ : State) {
    Colonne = Colonne == 5 ? 9 : 5;  // the item (grouped), then the quantity
    T.SetColonneTri(Colonne);
    benchmark::DoNotOptimize(T.Nombre());
  }
}
BENCHMARK(BM_ProduitsNouveauTri)->Unit(benchmark::kMillisecond);

}  // namespace
