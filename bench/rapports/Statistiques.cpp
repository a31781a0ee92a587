// The statistics window over ten years of sales (60,000 sales, one point a
// day, one a month): the chart data filled as a list screen fills it, then
// the window opened on each chart and painted once. Opening must take under
// 200 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "LibKOVA/core/Dates.h"
#include "reports/FicheStatistiques.h"
#include "reports/Graphe.h"

namespace {

constexpr int Ventes = 60000;

void Remplir(TTableGraphe& T) {
  T.EnCentimes = true;
  T.Debut = EncoderDate(2015, 1, 1);
  T.Fin = EncoderDate(2024, 12, 31);
  const int Jours = T.Fin - T.Debut + 1;
  uint32_t Graine = 1;
  for (int i = 0; i < Ventes; ++i) {
    Graine = Graine * 1103515245u + 12345u;
    const TJour J = T.Debut + int(int64_t(i) * Jours / Ventes);
    const int32_t Montant = int32_t(Graine >> 12) % 150000 + 2000;
    CumulerParCle(T.SerieDatee, DateCourte(J), J, Montant);
    CumulerParCle(T.SerieLibellee, LibelleMois(J), PremierJourMois(AnneeDe(J), MoisDe(J)), Montant);
  }
}

void DonneesDixAns(benchmark::State& Etat) {
  for (auto _ : Etat) {
    TTableGraphe T;
    Remplir(T);
    benchmark::DoNotOptimize(T.SerieDatee.NombrePoints());
  }
}
BENCHMARK(DonneesDixAns)->Unit(benchmark::kMillisecond);

void OuvertureDixAns(benchmark::State& Etat) {
  TTableGraphe T;
  Remplir(T);
  const int Genre = int(Etat.range(0));
  for (auto _ : Etat) {
    TFicheStatistiques F;
    F.Titre = "Evolution des recettes du : 01/01/2015 au 31/12/2024 par date facture.";
    F.Masque = MasqueTousGraphes;
    F.Table = &T;
    F.Graphe = Genre;
    F.Actualiser();
    F.show();
    benchmark::DoNotOptimize(F.grab());
    F.close();
  }
  Etat.counters["points"] = Genre == ggCourbe ? T.SerieDatee.NombrePoints() : T.SerieLibellee.NombrePoints();
}
BENCHMARK(OuvertureDixAns)->Arg(ggCourbe)->Arg(ggSecteur)->Arg(ggHisto)->Unit(benchmark::kMillisecond);

}  // namespace
