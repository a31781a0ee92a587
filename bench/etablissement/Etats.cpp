// The income statement and the balance sheet of the bench establishment's
// last full fiscal year and the year before it (200 units, ten years): each
// computed whole, from the year's expenses, sales and movements to its rows,
// as the statement screens compute them when shown; the general ledger of
// that year, from its documents to its closed account blocks; the sales
// journal of that year as the journals screen fills it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "FichierBanc.h"
#include "LibKOVA/core/Dates.h"
#include "model/DataBilan.h"
#include "model/DataResultat.h"
#include "model/Ecriture.h"
#include "model/Exercice.h"
#include "model/GrandLivre.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/Vente.h"

namespace {

// KOVA_BANC_ANNEES sets the establishment's years (ten by default).
TKOVABase& Base() {
  static std::unique_ptr<TKOVABase> b = [] {
    generation::TTaille t;
    if (const char* a = std::getenv("KOVA_BANC_ANNEES"); a && std::atoi(a) > 0) t.Annees = std::atoi(a);
    return OuvrirBanc(t);
  }();
  return *b;
}

TExercice* Annee(benchmark::State& State) {
  TExercice* e = Base().TableExercice->ChercherParDate(EncoderDate(2025, 6, 30));
  if (!e) State.SkipWithError("no fiscal year 2025");
  return e;
}

void Compter(benchmark::State& State, const TExercice& Exercice, int Lignes) {
  State.counters["lignes"] = Lignes;
  State.counters["ventes_n"] = Base().TableVente->CompterExercice(Exercice.Id);
}

void CompteDeResultat(benchmark::State& State) {
  TExercice* e = Annee(State);
  if (!e) return;
  TTableDataResultat t(&Base());
  for (auto _ : State) t.SetExercice(e);
  Compter(State, *e, t.Nombre());
}
BENCHMARK(CompteDeResultat)->Unit(benchmark::kMillisecond);

void Bilan(benchmark::State& State) {
  TExercice* e = Annee(State);
  if (!e) return;
  TTableDataBilan t(&Base());
  for (auto _ : State) t.SetExercice(e);
  Compter(State, *e, t.Nombre());
}
BENCHMARK(Bilan)->Unit(benchmark::kMillisecond);

void GrandLivre(benchmark::State& State) {
  TExercice* e = Annee(State);
  if (!e) return;
  // The ledger reads the base's current fiscal year.
  Base().TableExercice->SelectionnerSeul(e->Id);
  TTableData t;
  t.BaseDonnees = &Base();
  for (auto _ : State) t.Calculer();
  Compter(State, *e, t.Nombre());
}
BENCHMARK(GrandLivre)->Unit(benchmark::kMillisecond);

// The same ledger after a change: every invoice of the year priced again.
void GrandLivreFroid(benchmark::State& State) {
  TExercice* e = Annee(State);
  if (!e) return;
  Base().TableExercice->SelectionnerSeul(e->Id);
  TTableData t;
  t.BaseDonnees = &Base();
  for (auto _ : State) {
    Base().NoterChangementPrix();
    t.Calculer();
  }
  Compter(State, *e, t.Nombre());
}
BENCHMARK(GrandLivreFroid)->Unit(benchmark::kMillisecond);

// The sales journal of the year: every sale's entries in the sales
// journal, with their piece headers and totals (the invoice figures kept
// from the previous run, as after the screen's first fill).
void JournalVentes(benchmark::State& State) {
  TExercice* e = Annee(State);
  if (!e) return;
  Base().TableExercice->SelectionnerSeul(e->Id);
  TJournal* j = Base().TableJournaux->JournalVentes();
  TTableEcritureJournal t;
  t.BaseEcritures = &Base();
  t.RemplirJournalVentes(j);
  for (auto _ : State) t.RemplirJournalVentes(j);
  Compter(State, *e, t.Nombre());
}
BENCHMARK(JournalVentes)->Unit(benchmark::kMillisecond);

// The same after a change: every invoice of the year priced again.
void JournalVentesFroid(benchmark::State& State) {
  TExercice* e = Annee(State);
  if (!e) return;
  Base().TableExercice->SelectionnerSeul(e->Id);
  TJournal* j = Base().TableJournaux->JournalVentes();
  TTableEcritureJournal t;
  t.BaseEcritures = &Base();
  for (auto _ : State) {
    Base().NoterChangementPrix();
    t.RemplirJournalVentes(j);
  }
  Compter(State, *e, t.Nombre());
}
BENCHMARK(JournalVentesFroid)->Unit(benchmark::kMillisecond);

}  // namespace
