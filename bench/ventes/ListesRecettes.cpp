// The receipts and products lists of a year of the bench establishment as
// the screens show them: the display table filled with its group rows, the
// grid's columns rebuilt and the screen painted offscreen; the products
// list also with the tourist-tax lines.
#include <benchmark/benchmark.h>

#include "../BancQt.h"
#include "../Etablissement.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dates.h"
#include "model/KOVABase.h"
#include "sales/listes/ListeFacture.h"
#include "sales/listes/ListeProduit.h"

namespace {

TKOVABase& AnneeRecettes() {
  static TKOVABase& b = []() -> TKOVABase& {
    TKOVABase& B = banc::Base();
    const int An = AnneeDe(B.PremierJour()) + 4;
    B.DebutPeriode = EncoderDate(An, 1, 1);
    B.FinPeriode = EncoderDate(An, 12, 31);
    return B;
  }();
  return b;
}

template <class TListe>
void ListeAfficheeRecettes(benchmark::State& State, TListe& Liste) {
  Liste.resize(1366, 640);
  Liste.show();
  for (auto _ : State) {
    Liste.Actualiser();
    Liste.repaint();
    benchmark::DoNotOptimize(Liste.Table.Nombre());
  }
  State.counters["lignes"] = Liste.Table.Nombre();
}

void BM_ListeRecettesAnnee(benchmark::State& State) {
  TMereBanc Mere(&AnneeRecettes());
  InstallerFicheMere(&Mere);
  {
    TFicheListeFacture Liste;
    ListeAfficheeRecettes(State, Liste);
  }
  InstallerFicheMere(nullptr);
}
BENCHMARK(BM_ListeRecettesAnnee)->Unit(benchmark::kMillisecond);

void ListeProduitsAnnee(benchmark::State& State, bool AvecTaxes) {
  TMereBanc Mere(&AnneeRecettes());
  InstallerFicheMere(&Mere);
  {
    TFicheListeProduit Liste;
    Liste.Table.AvecTaxes = AvecTaxes;
    ListeAfficheeRecettes(State, Liste);
  }
  InstallerFicheMere(nullptr);
}

void BM_ListeProduitsAnnee(benchmark::State& State) { ListeProduitsAnnee(State, false); }
BENCHMARK(BM_ListeProduitsAnnee)->Unit(benchmark::kMillisecond);

void BM_ListeProduitsAnneeAvecTaxes(benchmark::State& State) { ListeProduitsAnnee(State, true); }
BENCHMARK(BM_ListeProduitsAnneeAvecTaxes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }
