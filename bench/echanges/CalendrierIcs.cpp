// Calendar files over a generated establishment (tools/: 200 units, ten
// years): the export's preview of a year's arrivals (the stays walked,
// each row's texts and sort keys made, the rows sorted), and 2,000 events
// of a file read and diagnosed (each one's checks, the units' free nights,
// the conflicts between events); and 16,000 events of new guests read,
// diagnosed and imported into a new file of 50 units (one guest, one sale,
// one stay each). Then 32,000 events of a file each of whose unit names
// the base does not know: every name mapped onto a unit and applied, and
// one click of the dialog's box of confirmed events (the filter applied to
// every event).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../Banc.h"
#include "Annonces.h"
#include "GenerationEtablissement.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TableInt.h"
#include "exchange/ExportIcs.h"
#include "exchange/ImportIcs.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"

namespace {

TKOVABase& BaseCalendrier() {
  static std::unique_ptr<TKOVABase> B = generation::Generer(generation::TTaille{});
  return *B;
}

void BM_ApercuExportAnnee(benchmark::State& State) {
  PreparerBanc();
  TKOVABase& B = BaseCalendrier();
  B.DebutPeriode = EncoderDate(2025, 1, 1);
  B.FinPeriode = EncoderDate(2025, 12, 31);
  TTableAffSejourICS T(&B);
  for (auto _ : State) {
    T.Remplir();
    benchmark::DoNotOptimize(T.Nombre());
  }
  State.counters["lignes"] = T.Nombre();
}
BENCHMARK(BM_ApercuExportAnnee)->Unit(benchmark::kMillisecond);

// Events of two nights on the base's units from 2027 on, some on the same
// unit and night as another (conflicts), some on unknown units.
std::string Evenements(const TKOVABase& B, int Nombre) {
  std::string T = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
  const int Unites = B.TableHebergement->Nombre();
  for (int i = 0; i < Nombre; ++i) {
    const TJour Arrivee = EncoderDate(2027, 1, 1) + 3 * (i / Unites) + (i % 17 == 0 ? 1 : 0);
    const auto Date = [](TJour J) {
      int a = 0, m = 0, j = 0;
      DecoderDate(J, a, m, j);
      return std::to_string(a * 10000 + m * 100 + j);
    };
    T += "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:" + Date(Arrivee) + "\r\nDTEND;VALUE=DATE:" + Date(Arrivee + 2) +
         "\r\nSUMMARY:Famille " + std::to_string(i % 400) + "\r\nLOCATION:" +
         (i % 50 == 0 ? std::string("Inconnu") : B.TableHebergement->HebergementPosition(i % Unites)->Nom) +
         "\r\nSTATUS:" + (i % 3 ? "TENTATIVE" : "CONFIRMED") +
         "\r\nDESCRIPTION:2 adultes -0 enfants -0 offerts.\r\n"
         "END:VEVENT\r\n";
  }
  return T + "END:VCALENDAR\r\n";
}

void BM_Lecture2000Evenements(benchmark::State& State) {
  PreparerBanc();
  TKOVABase& B = BaseCalendrier();
  B.DebutPeriode = EncoderDate(2027, 1, 1);
  B.FinPeriode = EncoderDate(2027, 12, 31);
  const std::string Texte = Evenements(B, 2000);
  TTableImportICS T(&B);
  for (auto _ : State) {
    T.LireTexteICS(Texte);
    T.Diagnostiquer();
    benchmark::DoNotOptimize(T.NombreVisibles);
  }
  State.counters["evenements"] = T.Nombre();
}
BENCHMARK(BM_Lecture2000Evenements)->Unit(benchmark::kMillisecond);

// A year of one-night bookings on 50 units, each of its own guest.
std::string EvenementsNouveauxHotes(TJour Premier, int Nombre, int Unites) {
  std::string T = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
  T.reserve(static_cast<size_t>(Nombre) * 200);
  const auto Date = [](TJour J) {
    int a = 0, m = 0, j = 0;
    DecoderDate(J, a, m, j);
    return std::to_string(a * 10000 + m * 100 + j);
  };
  for (int i = 0; i < Nombre; ++i) {
    const TJour Arrivee = Premier + i / Unites;
    T += "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:" + Date(Arrivee) + "\r\nDTEND;VALUE=DATE:" + Date(Arrivee + 1) +
         "\r\nSUMMARY:Voyageur " + std::to_string(i) + "\r\nLOCATION:Logement " + std::to_string(i % Unites) +
         "\r\nSTATUS:CONFIRMED\r\nEND:VEVENT\r\n";
  }
  return T + "END:VCALENDAR\r\n";
}

void BM_Import16000Evenements(benchmark::State& State) {
  PreparerBanc();
  constexpr int Unites = 50;
  constexpr int Nombre = 16000;
  std::string Texte;
  int Importes = 0;
  // The previous round's file and tables are let go before the clock runs.
  std::unique_ptr<TKOVABase> B;
  std::unique_ptr<TTableImportICS> T;
  std::unique_ptr<TTableInt> Ventes;
  for (auto _ : State) {
    State.PauseTiming();
    Ventes.reset();
    T.reset();
    B = std::make_unique<TKOVABase>();
    B->PreparerNouveauFichier();
    for (int u = 0; u < Unites; ++u)
      B->TableHebergement->CreerHebergement("Logement " + std::to_string(u), 0xFFFFFF, 0, 2, 1);
    B->DebutPeriode = B->PremierJour();
    B->FinPeriode = B->DernierJour();
    if (Texte.empty()) Texte = EvenementsNouveauxHotes(B->PremierJour(), Nombre, Unites);
    T = std::make_unique<TTableImportICS>(B.get());
    Ventes = std::make_unique<TTableInt>(false, nullptr);
    State.ResumeTiming();
    T->LireTexteICS(Texte);
    T->Diagnostiquer();
    TDonneesImportICS D(*T, *Ventes);
    D.Grouper();
    D.PreparerCorrespondances();
    D.Importer();
    Importes = D.NombreImportes;
  }
  State.counters["importes"] = Importes;
}
BENCHMARK(BM_Import16000Evenements)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every name mapped onto the unit its number gives, then applied.
void BM_Correspondances32000Evenements(benchmark::State& State) {
  PreparerBanc();
  int Valides = 0, Noms = 0;
  std::unique_ptr<TAnnonces> A;
  for (auto _ : State) {
    State.PauseTiming();
    A.reset();
    A = std::make_unique<TAnnonces>();
    TTableCorrespondance& M = A->D->Correspondances;
    Noms = M.Nombre();
    for (int i = 0; i < M.Nombre(); ++i) {
      TCorrespondance* C = M.Ligne(i);
      C->ValeurKOVA = "Logement " + std::to_string(std::stoi(C->ValeurImportee.substr(8)) % UnitesAnnonces);
    }
    State.ResumeTiming();
    A->D->AppliquerCorrespondances();
    State.PauseTiming();
    Valides = 0;
    for (int i = 0; i < A->T->Nombre(); ++i) Valides += A->T->Evenement(i)->Diagnostic == DICS_Aucun;
    State.ResumeTiming();
  }
  State.counters["noms"] = Noms;
  State.counters["valides"] = Valides;
}
BENCHMARK(BM_Correspondances32000Evenements)->Unit(benchmark::kMillisecond)->Iterations(3);

// One click of the box: the confirmed events hidden, or shown again.
void BM_CaseConfirmes32000Evenements(benchmark::State& State) {
  PreparerBanc();
  TAnnonces A;
  for (auto _ : State) {
    A.T->SetAvecConfirme(!A.T->AvecConfirme);
    A.T->AppliquerFiltre();
    benchmark::DoNotOptimize(A.T->NombreVisibles);
  }
  State.counters["evenements"] = A.T->Nombre();
}
BENCHMARK(BM_CaseConfirmes32000Evenements)->Unit(benchmark::kMillisecond);

}  // namespace
