// The calendar import dialog on 32,000 events of a new file (Annonces.h),
// shown offscreen: one click of its box of confirmed events (the filter
// applied to every event, the list refreshed and painted again).
#include <benchmark/benchmark.h>

#include <QCheckBox>

#include "../Banc.h"
#include "../BancQt.h"
#include "Annonces.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "exchange/FicheImportIcs.h"

namespace {

void BM_ClicConfirmes32000Evenements(benchmark::State& State) {
  PreparerBanc();
  TAnnonces A;
  TMereBanc Mere(A.B.get());
  InstallerFicheMere(&Mere);
  {
    TFicheImportICS F(*A.T, A.Ventes);
    F.show();
    F.Repeindre();
    F.ListeImport->repaint();
    for (auto _ : State) {
      F.CBConfirme->click();
      F.ListeImport->repaint();
      benchmark::DoNotOptimize(A.T->NombreVisibles);
    }
    State.counters["evenements"] = A.T->Nombre();
  }
  InstallerFicheMere(nullptr);
}
BENCHMARK(BM_ClicConfirmes32000Evenements)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }
