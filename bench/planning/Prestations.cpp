// The service planning of a busy establishment: four services open all day
// and ten years of bookings (eight a day, each on its own guest's sale, two
// a service), 29,200 bookings in all. Another day's time rows with a column
// per service and that day's bookings list, built as the calendar and the
// jump buttons build them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../Banc.h"
#include "model/Facture.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"
#include "planning/LignePrestation.h"

namespace {

constexpr int NombreJours = 3650;

std::unique_ptr<TKOVABase> Construire() {
  PreparerBanc();
  auto B = std::make_unique<TKOVABase>();
  B->PreparerNouveauFichier();
  int32_t Services[4];
  for (int s = 0; s < 4; ++s) {
    TPrestation* p = B->TablePrestation->NouvellePrestation();
    p->Renommer("Service " + std::to_string(s));
    p->PremierCreneau = 8 * 12;
    p->DernierCreneau = 20 * 12 - 1;
    B->TablePrestation->ChangerCle(p, &TPrestation::Pas,
                                   static_cast<uint8_t>(s % 2 ? TPrestation::Pas15 : TPrestation::Pas30));
    Services[s] = p->Id;
  }
  THote* h = B->TableHote->CreerHote("HOTE", "", 0);
  for (int j = 0; j < NombreJours; ++j) {
    const TJour Jour = B->PremierJour() + j;
    const int32_t DebutJour = B->TableSupplementPrestation->CreneauDuJour(Jour);
    for (int k = 0; k < 8; ++k) {
      TVente* v = B->TableVente->CreerVente(h->Id, Jour, 0);
      B->TableRelationFacturePrestation->AjouterReservation(v->Facture()->Id, Services[k % 4], DebutJour + (9 + k) * 12,
                                                            12);
    }
  }
  return B;
}

TKOVABase& Base() {
  static std::unique_ptr<TKOVABase> B = Construire();
  return *B;
}

// One day after another, a month apart, across the ten years.
void BM_JourDuPlanningPrestation(benchmark::State& Etat) {
  TKOVABase& B = Base();
  TTableLignePrestation Lignes(&B);
  TTableAffSupplementPrestation Reservations(&B);
  int i = 0;
  for (auto _ : Etat) {
    const TJour Jour = B.PremierJour() + (i++ * 31) % NombreJours;
    Lignes.SetJour(Jour);
    Reservations.SetJour(Jour);
    benchmark::DoNotOptimize(Lignes.Nombre() + Reservations.Nombre());
  }
  Etat.counters["reservations"] = B.TableSupplementPrestation->Nombre();
}
BENCHMARK(BM_JourDuPlanningPrestation)->Unit(benchmark::kMillisecond);

}  // namespace
