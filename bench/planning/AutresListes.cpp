// The guest origins and companies lists with their usage counts, over the
// guests of a large establishment: each guest names one of the default
// origins and one of 300 companies (one guest in four names none).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../Banc.h"
#include "LibKOVA/core/Dates.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Ressource.h"
#include "planning/AffRessourceHote.h"

namespace {

std::unique_ptr<TKOVABase> Etablissement(int Hotes) {
  PreparerBanc();
  auto b = std::make_unique<TKOVABase>();
  b->PreparerNouveauFichier();
  for (int s = 1; s <= 300; ++s) b->TableSociete->AjouterSociete("Societe " + std::to_string(s));
  const int Provenances = b->TableProvenance->Nombre();
  TTableHote& T = *b->TableHote;
  T.DebutChargement();
  for (int h = 1; h <= Hotes; ++h) {
    auto H = std::make_unique<THote>(&T);
    H->Id = h;
    H->Code = std::to_string(10000000 + h);
    H->Nom = "Hote " + std::to_string(h);
    if (h % 4) {
      H->IdProvenance = b->TableProvenance->ProvenancePosition(h % Provenances)->Id;
      H->IdSociete = b->TableSociete->SocietePosition(h % 300)->Id;
    }
    T.AjouterLu(std::move(H));
  }
  T.FinChargement();
  return b;
}

template <class TTable>
void Remplir(benchmark::State& State) {
  const auto b = Etablissement(static_cast<int>(State.range(0)));
  TTable Table(b.get());
  for (auto _ : State) {
    Table.Remplir();
    benchmark::DoNotOptimize(Table.Nombre());
  }
}

void ProvenancesComptees(benchmark::State& State) { Remplir<TTableAffProvenance>(State); }
void SocietesComptees(benchmark::State& State) { Remplir<TTableAffSociete>(State); }

}  // namespace

// 2,000 guests as in the sales benchmark's establishment, and ten times more.
BENCHMARK(ProvenancesComptees)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(SocietesComptees)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
