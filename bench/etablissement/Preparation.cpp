// The books made ready after the bench establishment's file is opened
// (200 units, ten years; KOVA_BANC_ANNEES sets the years): every invoice
// priced and every fiscal year's end kept, in steps of 40 ms as the main
// window runs them, timed whole with its longest step and its longest
// piece (a year's walk); then, from a base so made ready, the first general
// ledger, the first sales journal and the first balance sheet of the last
// full year; and the ledger and the balance sheet asked at once after the
// file is opened. Each iteration opens the file again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

#include "FichierBanc.h"
#include "LibKOVA/core/Dates.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/livres/DataBilan.h"
#include "model/livres/Ecriture.h"
#include "model/livres/GrandLivre.h"
#include "model/livres/PreparationLivres.h"

namespace {

using THorloge = std::chrono::steady_clock;

double Ms(THorloge::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

generation::TTaille Taille() {
  generation::TTaille t;
  if (const char* a = std::getenv("KOVA_BANC_ANNEES"); a && std::atoi(a) > 0) t.Annees = std::atoi(a);
  return t;
}

// The last full fiscal year: the one before the clock's.
TExercice* DerniereAnneePleine(TKOVABase& B) {
  const TTableExercice& t = *B.TableExercice;
  return t.Nombre() >= 2 ? t.ExerciceTrie(t.Nombre() - 2) : nullptr;
}

// A base opened and made ready; the preparation's figures into the
// counters.
std::unique_ptr<TKOVABase> OuvrirPrete(benchmark::State& State) {
  std::unique_ptr<TKOVABase> b = OuvrirBanc(Taille());
  TPreparationLivres& p = b->PreparationLivres();
  THorloge::duration tranche{};
  int tranches = 0;
  const THorloge::time_point debut = THorloge::now();
  for (bool fini = false; !fini; ++tranches) {
    const THorloge::time_point d = THorloge::now();
    fini = p.Avancer(std::chrono::milliseconds(40));
    tranche = std::max(tranche, THorloge::now() - d);
  }
  State.counters["preparation_ms"] = Ms(THorloge::now() - debut);
  State.counters["tranche_max_ms"] = Ms(tranche);
  State.counters["piece_max_ms"] = Ms(p.PlusLonguePiece());
  State.counters["tranches"] = tranches;
  return b;
}

// The preparation itself, from a file just opened.
void Preparation(benchmark::State& State) {
  for (auto _ : State) {
    State.PauseTiming();
    std::unique_ptr<TKOVABase> b = OuvrirBanc(Taille());
    State.ResumeTiming();
    TPreparationLivres& p = b->PreparationLivres();
    while (!p.Avancer(std::chrono::milliseconds(40))) {
    }
    State.PauseTiming();
    State.counters["piece_max_ms"] = Ms(p.PlusLonguePiece());
    b.reset();
    State.ResumeTiming();
  }
}
BENCHMARK(Preparation)->Unit(benchmark::kMillisecond)->Iterations(2);

// A statement of the last full year asked for the first time at once after
// the file is opened (Prete false: nothing made ready, as a user who opens
// the ledger first thing) or once the preparation is done (Prete true): Faire(base, year) makes the statement's table and
// answers what fills it (untimed), which then runs timed and gives the
// table's row count.
template <class Faire>
void PremierEtat(benchmark::State& State, Faire&& F, bool Prete = true) {
  for (auto _ : State) {
    State.PauseTiming();
    std::unique_ptr<TKOVABase> b = Prete ? OuvrirPrete(State) : OuvrirBanc(Taille());
    TExercice* e = DerniereAnneePleine(*b);
    if (!e) {
      State.SkipWithError("no full year");
      return;
    }
    auto remplir = F(*b, *e);
    State.ResumeTiming();
    const int lignes = remplir();
    State.PauseTiming();
    State.counters["lignes"] = lignes;
    remplir = {};
    b.reset();
    State.ResumeTiming();
  }
}

// The first general ledger of that year.
std::function<int()> GrandLivre(TKOVABase& B, TExercice& E) {
  B.TableExercice->SelectionnerSeul(E.Id);
  auto t = std::make_shared<TTableData>();
  t->BaseDonnees = &B;
  return std::function<int()>([t] {
    t->Calculer();
    return t->Nombre();
  });
}
void PremierGrandLivre(benchmark::State& State) { PremierEtat(State, GrandLivre); }
BENCHMARK(PremierGrandLivre)->Unit(benchmark::kMillisecond)->Iterations(2);
void GrandLivreAussitot(benchmark::State& State) { PremierEtat(State, GrandLivre, false); }
BENCHMARK(GrandLivreAussitot)->Unit(benchmark::kMillisecond)->Iterations(2);

// The first sales journal of that year.
void PremierJournalVentes(benchmark::State& State) {
  PremierEtat(State, [](TKOVABase& B, TExercice& E) {
    B.TableExercice->SelectionnerSeul(E.Id);
    auto t = std::make_shared<TTableEcritureJournal>();
    t->BaseEcritures = &B;
    TJournal* j = B.TableJournaux->JournalVentes();
    return std::function<int()>([t, j] {
      t->RemplirJournalVentes(j);
      return t->Nombre();
    });
  });
}
BENCHMARK(PremierJournalVentes)->Unit(benchmark::kMillisecond)->Iterations(2);

// The first balance sheet of that year (beside the year before).
std::function<int()> Bilan(TKOVABase& B, TExercice& E) {
  auto t = std::make_shared<TTableDataBilan>(&B);
  return std::function<int()>([t, e = &E] {
    t->SetExercice(e);
    return t->Nombre();
  });
}
void PremierBilan(benchmark::State& State) { PremierEtat(State, Bilan); }
BENCHMARK(PremierBilan)->Unit(benchmark::kMillisecond)->Iterations(2);
void BilanAussitot(benchmark::State& State) { PremierEtat(State, Bilan, false); }
BENCHMARK(BilanAussitot)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
