// The planning of a large establishment: 200 accommodation units and
// 130,000 stays over ten years (about 650,000 nights of occupancy). Whether
// a unit is free over a week, every unit free over a week, the rows of a
// month's planning, a booking made and deleted, and opening the whole file;
// beside them the same week answered by walking every stay, for scale.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Banc.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/OccupationSejour.h"
#include "model/Sejour.h"

namespace {

constexpr int NombreUnites = 200;
constexpr int NombreSejours = 130000;
constexpr int NombreNuits = 3650;

// The establishment: units made one by one with their tariffs; stays laid
// night after night on each unit in turn (gaps of 0 to 2 nights, stays of 1
// to 7 nights), loaded in bulk as a reader does, with one occupancy record
// per night.
std::unique_ptr<TKOVABase> Etablissement() {
  PreparerBanc();
  auto b = std::make_unique<TKOVABase>();
  b->PreparerNouveauFichier();
  for (int u = 1; u <= NombreUnites; ++u)
    b->TableHebergement->CreerHebergement("Chambre " + std::to_string(u), 0xFFFFFF, 0, 2, 1);
  std::mt19937 alea(2026);
  std::vector<int64_t> prochaine(NombreUnites + 1, 0);
  TTableSejour& sejours = *b->TableSejour;
  TTableOccupationSejour& nuits = *b->TableOccupationSejour;
  sejours.DebutChargement();
  nuits.DebutChargement();
  int32_t id = 0, idNuit = 0;
  int pleines = 0;  // units in a row whose ten years are full
  for (int u = 1; id < NombreSejours && pleines < NombreUnites; u = u % NombreUnites + 1) {
    const int64_t debut = prochaine[static_cast<size_t>(u)] + alea() % 3;
    const int64_t fin = debut + alea() % 7;
    if (fin >= NombreNuits) {
      ++pleines;
      continue;
    }
    pleines = 0;
    prochaine[static_cast<size_t>(u)] = fin + 1;
    auto s = std::make_unique<TSejour>(&sejours);
    s->Id = ++id;
    s->SetIdFacture(id);
    s->SetIdHebergement(u);
    s->SetNuits(static_cast<TJour>(b->PremierJour() + debut), static_cast<TJour>(b->PremierJour() + fin));
    for (TJour j = s->PremiereNuit(); j <= s->DerniereNuit(); ++j) {
      auto o = std::make_unique<TOccupationSejour>(&nuits);
      o->Id = ++idNuit;
      o->Initialiser(id, j, 2, 0, 0);
      nuits.AjouterLu(std::move(o));
    }
    sejours.AjouterLu(std::move(s));
  }
  sejours.FinChargement();
  nuits.FinChargement();
  return b;
}

TKOVABase& Base() {
  static const std::unique_ptr<TKOVABase> b = Etablissement();
  return *b;
}

// A week (or N nights) starting on a random night of the ten years.
struct TSemaines {
  std::mt19937 Alea{12};
  TJour Debut(const TKOVABase& B, int Nuits) {
    return static_cast<TJour>(B.PremierJour() + Alea() % static_cast<unsigned>(NombreNuits - Nuits));
  }
};

void EstLibreUneSemaine(benchmark::State& State) {
  TKOVABase& b = Base();
  TSemaines semaines;
  std::mt19937 alea(3);
  int libres = 0;
  for (auto _ : State) {
    const THebergement* h = b.TableHebergement->HebergementPosition(static_cast<int>(alea() % NombreUnites));
    const TJour de = semaines.Debut(b, 7);
    libres += h->EstLibre(de, de + 6);
  }
  benchmark::DoNotOptimize(libres);
}
BENCHMARK(EstLibreUneSemaine);

void HebergementsLibresUneSemaine(benchmark::State& State) {
  TKOVABase& b = Base();
  TSemaines semaines;
  for (auto _ : State) {
    const TJour de = semaines.Debut(b, 7);
    int n = 0;
    b.TableHebergement->PourChaqueHebergementLibre(de, de + 6, &n, CompterArticles);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(HebergementsLibresUneSemaine)->Unit(benchmark::kMicrosecond);

// For scale: every unit free over a week, found by walking every stay.
void HebergementsLibresUneSemaineEnParcourantTout(benchmark::State& State) {
  TKOVABase& b = Base();
  TSemaines semaines;
  for (auto _ : State) {
    const TJour de = semaines.Debut(b, 7), a = de + 6;
    std::vector<char> occupe(NombreUnites + 1, 0);
    for (const TKOVAArticle* x : b.TableSejour->Articles) {
      const auto* s = static_cast<const TSejour*>(x);
      if (s->PremiereNuit() <= a && s->DerniereNuit() >= de) occupe[static_cast<size_t>(s->IdHebergement())] = 1;
    }
    benchmark::DoNotOptimize(occupe.data());
  }
}
BENCHMARK(HebergementsLibresUneSemaineEnParcourantTout)->Unit(benchmark::kMicrosecond);

// The rows of a month's planning: the stays of every unit over 31 nights.
void PlanningDUnMois(benchmark::State& State) {
  TKOVABase& b = Base();
  TSemaines mois;
  for (auto _ : State) {
    const TJour de = mois.Debut(b, 31);
    int n = 0;
    for (TKOVAArticle* h : b.TableHebergement->Articles)
      static_cast<THebergement*>(h)->PourChaqueSejour(de, de + 30, &n, CompterArticles);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(PlanningDUnMois)->Unit(benchmark::kMicrosecond);

// One booking of a week made, then deleted (its nights' records too, so
// that the base stays as it was).
void ReserverPuisSupprimer(benchmark::State& State) {
  TKOVABase& b = Base();
  TSemaines semaines;
  THebergement* h = b.TableHebergement->HebergementPosition(17);
  for (auto _ : State) {
    const TJour de = semaines.Debut(b, 7);
    TSejour* s = b.TableSejour->CreerSejour(1, de, de + 6, h);
    const int32_t id = s->Id;
    b.TableSejour->SupprimerSejour(s, false, false);
    for (TJour j = de; j <= de + 6; ++j) b.TableOccupationSejour->SupprimerOccupationJour(id, j);
  }
}
BENCHMARK(ReserverPuisSupprimer)->Unit(benchmark::kMicrosecond);

// The whole file of the establishment read from memory.
void OuvrirLeFichier(benchmark::State& State) {
  std::string octets;
  {
    TFluxMemoire f;
    Base().EcrireFlux("Ecriture en cours", f);
    octets = f.Texte();
  }
  for (auto _ : State) {
    TKOVABase b;
    TFluxMemoire f(octets.data(), octets.size());
    benchmark::DoNotOptimize(b.LireFlux(f));
  }
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(octets.size()));
}
BENCHMARK(OuvrirLeFichier)->Unit(benchmark::kMillisecond);

}  // namespace
