// Opening and saving a data base: a new base with its default content, read
// from memory and from its file, written to memory and saved to its file
// (through the checked temporary file, fsync included).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "model/KOVABase.h"

namespace {

// Times a base's trip to bytes and back, in memory and through a file. Each benchmark reaches
// Dossier() before it constructs a TKOVABase, directly or through OctetsNouvelleBase(), so the
// environment variables and the fixed clock are in place by then. The static runs that setup once
// per process, whichever benchmark comes first, and all of them share the one folder.
std::string Dossier() {
  static const std::string d = [] {
    // A writable array, because mkdtemp replaces the six X in place.
    char modele[] = "/tmp/kova-bench-XXXXXX";
    std::string r = ::mkdtemp(modele);
    ::setenv("KOVA_DOSSIER", r.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (r + "/config").c_str(), 1);
    FixerHorloge(EncoderDate(2026, 12, 12) + EncoderHeure(10, 0));
    return r + "/";
  }();
  return d;
}

std::string OctetsNouvelleBase() {
  Dossier();
  TKOVABase b;
  b.PreparerNouveauFichier();
  TFluxMemoire f;
  b.EcrireFlux("Ecriture en cours", f);
  return f.Texte();
}

void EcrireEnMemoire(benchmark::State& State) {
  Dossier();
  TKOVABase b;
  b.PreparerNouveauFichier();
  for (auto _ : State) {
    TFluxMemoire f;
    b.EcrireFlux("Ecriture en cours", f);
    benchmark::DoNotOptimize(f.Position());
  }
  // The byte count per pass comes from the base's own TailleFichier(), not from the stream.
  State.SetBytesProcessed(State.iterations() * b.TailleFichier());
}
BENCHMARK(EcrireEnMemoire);

void LireEnMemoire(benchmark::State& State) {
  const std::string octets = OctetsNouvelleBase();
  for (auto _ : State) {
    // A new base per pass, so its construction and destruction are timed along with the read.
    TKOVABase b;
    TFluxMemoire f(octets.data(), octets.size());
    benchmark::DoNotOptimize(b.LireFlux(f));
  }
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(octets.size()));
}
BENCHMARK(LireEnMemoire);

void Enregistrer(benchmark::State& State) {
  const std::string chemin = Dossier() + "Bench.kov";
  TKOVABase b;
  b.PreparerNouveauFichier();
  for (auto _ : State) benchmark::DoNotOptimize(b.Enregistrer(chemin));
}
BENCHMARK(Enregistrer)->Unit(benchmark::kMillisecond);

void Ouvrir(benchmark::State& State) {
  const std::string chemin = Dossier() + "Bench.kov";
  {
    // Writes its own file rather than relying on Enregistrer, so it also works when run alone
    // through a filter. The inner scope destroys this base before timing starts.
    TKOVABase b;
    b.PreparerNouveauFichier();
    b.Enregistrer(chemin);
  }
  for (auto _ : State) {
    TKOVABase b;
    benchmark::DoNotOptimize(b.Ouvrir(chemin));
  }
}
BENCHMARK(Ouvrir)->Unit(benchmark::kMillisecond);

void BaseVide(benchmark::State& State) {
  Dossier();
  for (auto _ : State) {
    // PreparerNouveauFichier() is not called here, unlike in the other benchmarks; one pass covers
    // two constructions, a write and a read.
    TKOVABase b;
    TFluxMemoire f;
    b.EcrireFlux("Ecriture en cours", f);
    TKOVABase r;
    TFluxMemoire l(f.Donnees().data(), f.Donnees().size());
    benchmark::DoNotOptimize(r.LireFlux(l));
  }
}
BENCHMARK(BaseVide);

}  // namespace
