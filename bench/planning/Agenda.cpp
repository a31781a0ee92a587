// The agenda of the bench establishment (200 units, 60,000 sales over ten
// years) with 120 events of the ten years (one-off ones, and monthly ones
// suspended): the month view's 42 days of rows (a unit row per unit and
// day, the stays' nights, the bookings and the events), the week view, and
// the day window's search of the next or previous busy day across the
// file's span: from the last busy day (stays and events end after ten
// years) to the file's last day, some 11,500 days walked each way.
#include <benchmark/benchmark.h>

#include <memory>

#include "../BancQt.h"
#include "../Etablissement.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/AffEvenement.h"
#include "model/Evenement.h"
#include "planning/DispositionAgenda.h"

namespace {

// The main window as the agenda sees it: the bench base open, the agenda
// the active view with its three kinds of rows shown.
// The agenda module on.
class TMereAgenda : public TMereBanc {
public:
  bool AgendaActif() const override { return true; }
};

TKOVABase& BaseAgenda() {
  static TMereAgenda Mere;
  static const bool Pret = [] {
    TKOVABase& B = banc::Base();
    for (int i = 0; i < 120; ++i) {
      auto e = std::make_unique<TEvenement>(B.TableEvenement.get());
      e->Date = B.PremierJour() + i * 24;
      e->Recurrence = i % 4 == 0 ? TEvenement::Mensuelle : TEvenement::Ponctuel;
      e->Suspendu = e->Recurrence == TEvenement::Mensuelle ? 1 : 0;
      e->Texte = "Evenement " + std::to_string(i);
      B.TableEvenement->Ajouter(true, std::move(e));
    }
    Mere.Base = &B;
    Mere.AgendaOccupation = Mere.AgendaAutresPlannings = Mere.AgendaRendezVous = 1;
    InstallerFicheMere(&Mere);
    return true;
  }();
  (void)Pret;
  return *Mere.Base;
}

// The last day with something: the last departure (the day after the
// latest last night) or the last event.
TJour DernierJourOccupe(TKOVABase& B) {
  TJour d = 0;
  for (const TKOVAArticle* a : B.TableSejour->Articles)
    d = std::max(d, static_cast<const TSejour*>(a)->DerniereNuit() + 1);
  for (const TKOVAArticle* a : B.TableEvenement->Articles) d = std::max(d, static_cast<const TEvenement*>(a)->Date);
  return d;
}

void Vue(benchmark::State& State, bool Semaine) {
  TKOVABase& B = BaseAgenda();
  FicheMere()->ZoomReduit = Semaine ? 1 : 0;
  const TJour Jour = B.PremierJour() + 5 * 365 + 100;
  for (auto _ : State) {
    TTableAgenda A;
    A.Date = Jour;
    A.PremierJour = TTableAgenda::PremierJourAffiche(Jour);
    A.Remplir();
    benchmark::DoNotOptimize(A.JourSelonIndex(0)->Nombre());
  }
  FicheMere()->ZoomReduit = 0;
}

void BM_AgendaMois(benchmark::State& State) { Vue(State, false); }
void BM_AgendaSemaine(benchmark::State& State) { Vue(State, true); }

void BM_EvenementSuivantJusquALaFin(benchmark::State& State) {
  TKOVABase& B = BaseAgenda();
  const TJour Depart = DernierJourOccupe(B);
  TJour Trouve = 0;
  for (auto _ : State) benchmark::DoNotOptimize(Trouve = JourAgendaVoisin(B, Depart, 1));
  State.counters["jours"] = double(B.DernierJour() - Depart);
  State.counters["trouve"] = double(Trouve);
}

void BM_EvenementPrecedentDepuisLaFin(benchmark::State& State) {
  TKOVABase& B = BaseAgenda();
  TJour Trouve = 0;
  for (auto _ : State) benchmark::DoNotOptimize(Trouve = JourAgendaVoisin(B, B.DernierJour(), -1));
  State.counters["jours"] = double(B.DernierJour() - Trouve);
}

}  // namespace

BENCHMARK(BM_AgendaMois)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgendaSemaine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvenementSuivantJusquALaFin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvenementPrecedentDepuisLaFin)->Unit(benchmark::kMillisecond);
