// The planning's delete command over the sales of a large establishment
// (60,000 sales and their stays on 200 units): 1,000 selected stays of
// current invoices, one sale in two with the adults' meals of its nights,
// deleted with their meals after the questions answered Oui.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "../Etablissement.h"
#include "LibKOVA/core/Messages.h"
#include "model/RelationFactureRessource.h"
#include "shell/SelectionSejours.h"

namespace {

constexpr int Selection = 1000;
constexpr int32_t RepasAdulte = 1;

// Every question answered Oui.
class TOui : public TInterfaceMessages {
public:
  int Montrer(const std::string&, int, uint32_t, bool) override { return mrOui; }
  void ErreurStandard(const std::string&) override {}
};

void SupprimerMilleSejoursSelectionnes(benchmark::State& State) {
  const std::unique_ptr<TKOVABase> b = banc::Etablissement();
  TOui Oui;
  InstallerInterfaceMessages(&Oui);
  // The stays of the sales' current invoices, in a random order, taken
  // 1,000 at a time.
  std::vector<int32_t> Sejours;
  for (const TKOVAArticle* a : b->TableSejour->Articles) {
    const auto* s = static_cast<const TSejour*>(a);
    const TVente* v = s->Vente();
    if (v && v->Facture() && v->Facture()->Id == s->IdFacture()) Sejours.push_back(s->Id);
  }
  std::shuffle(Sejours.begin(), Sejours.end(), std::mt19937(7));
  size_t Suivant = 0;
  int Supprimes = 0;
  for (auto _ : State) {
    State.PauseTiming();
    TTableSejour& T = *b->TableSejour;
    T.ViderSelection();
    for (int i = 0; i < Selection && Suivant < Sejours.size(); ++i, ++Suivant) {
      TSejour* s = T.ChercherParId(Sejours[Suivant]);
      T.Selectionner(s->Id);
      if (i % 2 == 0)
        for (TJour j = s->PremiereNuit(); j <= s->DerniereNuit(); ++j)
          b->TableRelationFactureRepas->AjouterQuantiteLigne(s->IdFacture(), RepasAdulte, j, 2);
    }
    const int Avant = T.Nombre();
    State.ResumeTiming();
    SupprimerSejoursDeLaSelection(*b);
    State.PauseTiming();
    Supprimes += Avant - T.Nombre();
    State.ResumeTiming();
  }
  State.counters["sejours"] = benchmark::Counter(Supprimes, benchmark::Counter::kAvgIterations);
  InstallerInterfaceMessages(nullptr);
}
BENCHMARK(SupprimerMilleSejoursSelectionnes)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
