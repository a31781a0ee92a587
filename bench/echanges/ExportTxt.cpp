// The text export over a generated establishment (tools/: 200 units, a
// year, 20,000 guests): the sales preview of the year filled, and every
// guest filled and written to a file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../Banc.h"
#include "GenerationEtablissement.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dates.h"
#include "exchange/ExportTxt.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Vente.h"

namespace {

TKOVABase& BaseExport() {
  // Built on the first call and shared by both benchmarks, each of which calls this before its
  // timed loop, so generating the guests and sales never counts in the figures.
  static std::unique_ptr<TKOVABase> B = [] {
    PreparerBanc();
    generation::TTaille T;
    T.Annees = 1;
    auto b = generation::Generer(T);
    // The period follows the day of the run: a run in 2027 covers 1 January to 31 December 2027,
    // so the row count can change from one year to the next.
    const int An = AnneeDe(Aujourdhui());
    b->DebutPeriode = EncoderDate(An, 1, 1);
    b->FinPeriode = EncoderDate(An, 12, 31);
    return b;
  }();
  return *B;
}

void BM_ApercuVentesAnnee(benchmark::State& State) {
  TKOVABase& B = BaseExport();
  TDonneesExportTxt D(&B);
  for (auto _ : State) {
    D.ChoisirGenre(GE_Ventes);
    benchmark::DoNotOptimize(D.Lignes.Nombre());
  }
  State.counters["lignes"] = D.Lignes.Nombre();
  State.counters["ventes"] = B.TableVente->Nombre();
}
BENCHMARK(BM_ApercuVentesAnnee)->Unit(benchmark::kMillisecond);

void BM_ContactsRemplisEtEcrits(benchmark::State& State) {
  TKOVABase& B = BaseExport();
  // KOVA_DOSSIER must be set by now, as a std::string cannot be built from the null pointer getenv
  // returns for an unset variable.
  const std::string Chemin = std::string(std::getenv("KOVA_DOSSIER")) + "/contacts.csv";
  TDonneesExportTxt D(&B);
  D.SetFormat(FX_Tableur);
  for (auto _ : State) {
    // Chosen again in each round so that the filling is timed together with the writing.
    D.ChoisirGenre(GE_Contacts);
    benchmark::DoNotOptimize(
        D.EcrireFichier(Chemin, D.ToutesPositions(), [](const std::string&) { return true; }, {}));
  }
  State.counters["hotes"] = D.Lignes.Nombre();
}
BENCHMARK(BM_ContactsRemplisEtEcrits)->Unit(benchmark::kMillisecond);

}  // namespace
