// Reading, writing and sizing large stored tables of real records: a chart of
// accounts (two strings each) and dated values (five integers each), as the
// data file's readers and writers handle them.
#include <benchmark/benchmark.h>

#include <string>

#include "LibKOVA/core/Flux.h"
#include "model/Commission.h"
#include "model/Compte.h"

namespace {

// Times three stream operations on a filled table: Ecrire writes it, Lire reads it back and Taille
// asks for its size. Each is a template over the table type and the function that fills it, so one
// body serves both kinds of record. The record count comes from the benchmark's Arg, and filling
// happens before the timed loop.
void RemplirComptes(TTableCompte& T, int N) {
  for (int i = 0; i < N; ++i) T.AjouterCompte(std::to_string(1000000 + i), "Compte " + std::to_string(i));
}

// The first argument cycles through 0 to 96 while the next two rise with i: i = 100 passes 3,
// 40100, 100 and 0.
void RemplirValeurs(TTableCommission& T, int N) {
  for (int i = 0; i < N; ++i) T.AjouterValeurDatee(i % 97, 40000 + i, i, 0);
}

template <class TTable, void (*Remplir)(TTable&, int)>
void Ecrire(benchmark::State& State) {
  TTable t(nullptr);
  Remplir(t, static_cast<int>(State.range(0)));
  for (auto _ : State) {
    // A fresh stream per pass, so each write starts from an empty one instead of extending the
    // last.
    TFluxMemoire f;
    benchmark::DoNotOptimize(t.EcrireFlux(f));
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

template <class TTable, void (*Remplir)(TTable&, int)>
void Lire(benchmark::State& State) {
  TTable source(nullptr);
  Remplir(source, static_cast<int>(State.range(0)));
  TFluxMemoire f;
  source.EcrireFlux(f);
  for (auto _ : State) {
    // A new table per pass keeps records from piling up; building and destroying it count in the
    // time.
    TTable t(nullptr);
    TFluxMemoire l(f.Donnees().data(), f.Donnees().size());
    int32_t n = 0;
    benchmark::DoNotOptimize(t.LireFlux(l, n));
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

template <class TTable, void (*Remplir)(TTable&, int)>
void Taille(benchmark::State& State) {
  TTable t(nullptr);
  Remplir(t, static_cast<int>(State.range(0)));
  // Only the time per call is reported, with no item rate as in Ecrire and Lire.
  for (auto _ : State) benchmark::DoNotOptimize(t.TailleFlux());
}

// Name() replaces the template instantiation in the report and in filters.
BENCHMARK(Ecrire<TTableCompte, RemplirComptes>)->Name("EcrireComptes")->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(Lire<TTableCompte, RemplirComptes>)->Name("LireComptes")->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(Taille<TTableCompte, RemplirComptes>)->Name("TailleComptes")->Arg(200000);
BENCHMARK(Ecrire<TTableCommission, RemplirValeurs>)
    ->Name("EcrireValeursDatees")
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Lire<TTableCommission, RemplirValeurs>)
    ->Name("LireValeursDatees")
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Taille<TTableCommission, RemplirValeurs>)->Name("TailleValeursDatees")->Arg(500000);

}  // namespace
