// Calendar files over a generated establishment (tools/: 200 units, ten
// years): the export's preview of a year's arrivals (the stays walked,
// each row's texts and sort keys made, the rows sorted), and 2,000 events
// of a file read and diagnosed (each one's checks, the units' free nights,
// the conflicts between events).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../Banc.h"
#include "GenerationEtablissement.h"
#include "LibKOVA/core/Dates.h"
#include "exchange/ExportIcs.h"
#include "exchange/ImportIcs.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"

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

}  // namespace
