// The text imports of guests, receipts and units into a new file, each
// file read, cut and checked, then every line imported (the figures of
// smaller files beside, to show the growth): 100,000 guest lines
// (names met again, 2,000 cities, 60 countries, 500 companies; with or
// without the Ids and codes a guests export gives), 100,000 receipt lines
// (25,000 guests, ten supplements, dated over two years) or 9,000 without a
// date, which makes them all today's (a day numbers at most 9,999 sales),
// and 20,000 unit lines (five kinds, two of them new). Beside them, guests
// and receipts that all share one surname (12,500 to 50,000 lines): each
// line looks for the guests of that name with its first name and address;
// and 100,000 such lines with gaps (one guest in seven without first name,
// one in eleven without address).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../Banc.h"
#include "LibKOVA/core/Dates.h"
#include "exchange/ImportTxt.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Supplement.h"
#include "model/Vente.h"

namespace {

std::unique_ptr<TKOVABase> NouveauFichier() {
  auto B = std::make_unique<TKOVABase>();
  B->PreparerNouveauFichier();
  return B;
}

// Guest lines in the fields' order (Id, code, kind, civility, name, first
// name, two address lines, postcode, city, country, two phones, fax, mail,
// company, note); one line in ten repeats an earlier guest. UnNom: every
// guest named "Martin", told apart by first name and address only.
// Lacunes: one guest in seven without first name, one in eleven without
// address.
std::string FichierHotes(int Lignes, bool AvecIdEtCode, bool UnNom = false, bool Lacunes = false) {
  std::string T;
  T.reserve(static_cast<size_t>(Lignes) * 160);
  static const char* const Civilites[] = {"M.", "Mme", "Mme et M.", ""};
  for (int i = 0; i < Lignes; ++i) {
    const int h = i % 10 == 9 ? i / 2 : i;
    const std::string n = std::to_string(h);
    T += (AvecIdEtCode ? std::to_string(1000 + h) + "\t" + std::to_string(20000000 + h) : std::string("\t")) + "\t\t" +
         Civilites[h % 4] + (UnNom ? std::string("\tMartin") : "\tNom " + std::to_string(h % 30011)) + "\t" +
         (Lacunes && h % 7 == 3 ? std::string() : "Prenom " + std::to_string(h % 997)) + "\t" +
         (Lacunes && h % 11 == 5 ? std::string() : n + " rue des Lilas") + "\t\t" + std::to_string(10000 + h % 80000) + "\tVille " +
         std::to_string(h % 2000) + "\tPays " + std::to_string(h % 60) + "\t01" + n + "\t06" + n + "\t\thote" + n +
         "@exemple.fr\tSociete " + std::to_string(h % 500) + "\tnote " + n + "\n";
  }
  return T;
}

// Arguments: the lines, and whether they carry Ids and codes.
void ImportHotes(benchmark::State& State, bool UnNom, bool Lacunes = false) {
  PreparerBanc();
  const bool AvecIdEtCode = State.range(1) != 0;
  const std::string Fichier = FichierHotes(static_cast<int>(State.range(0)), AvecIdEtCode, UnNom, Lacunes);
  int Hotes = 0;
  std::unique_ptr<TKOVABase> B;
  std::unique_ptr<TDonneesImportTxt> D;
  for (auto _ : State) {
    State.PauseTiming();
    D.reset();
    B = NouveauFichier();
    const int Avant = B->TableHote->Nombre();
    D = std::make_unique<TDonneesImportTxt>(B.get());
    D->Genre = GI_Hote;
    D->Contenu = Fichier;
    State.ResumeTiming();
    D->LireFichier();
    D->Importer();
    State.PauseTiming();
    Hotes = B->TableHote->Nombre() - Avant;
    State.ResumeTiming();
  }
  State.counters["hotes"] = Hotes;
  State.counters["refus"] = static_cast<double>(D->Bilan.Signalees.size());
}
void BM_ImportHotes(benchmark::State& State) { ImportHotes(State, false); }
void BM_ImportHotesUnNom(benchmark::State& State) { ImportHotes(State, true); }
void BM_ImportHotesUnNomLacunes(benchmark::State& State) { ImportHotes(State, true, true); }
BENCHMARK(BM_ImportHotes)
    ->Args({25000, 0})
    ->Args({50000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_ImportHotesUnNom)
    ->Args({12500, 0})
    ->Args({25000, 0})
    ->Args({50000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ImportHotesUnNomLacunes)
    ->Args({25000, 0})
    ->Args({50000, 0})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

constexpr int NombreSupplementsBanc = 10;

// Receipt lines in the fields' order (sale number, date, amount, three VAT
// amounts, name, first name, two address lines, postcode, city, country,
// label); each guest has four receipts. UnNom: every guest named "Client",
// told apart by first name and address only. Lacunes: one guest in seven
// without first name, one in eleven without address.
std::string FichierRecettes(int Lignes, bool Datees, bool UnNom = false, bool Lacunes = false) {
  std::string T;
  T.reserve(static_cast<size_t>(Lignes) * 120);
  for (int i = 0; i < Lignes; ++i) {
    const int h = i % 25000;
    const std::string n = std::to_string(h);
    T += "\t" + (Datees ? DateCourte(EncoderDate(2027, 1, 1) + i % 730) : std::string()) + "\t" +
         std::to_string(20 + i % 300) + ",50\t\t\t\tClient" + (UnNom ? std::string() : " " + n) + "\t" +
         (Lacunes && h % 7 == 3 ? std::string() : "Prenom " + std::to_string(h % 997)) + "\t" +
         (Lacunes && h % 11 == 5 ? std::string() : n + " avenue Foch") + "\t\t" + std::to_string(10000 + h % 80000) + "\tVille " +
         std::to_string(h % 2000) + "\tPays " + std::to_string(h % 60) + "\tSupplement " +
         std::to_string(i % (NombreSupplementsBanc + 1)) + "\n";
  }
  return T;
}

// Arguments: the lines, and whether they are dated.
void ImportRecettes(benchmark::State& State, bool UnNom, bool Lacunes = false) {
  PreparerBanc();
  const bool Datees = State.range(1) != 0;
  const std::string Fichier = FichierRecettes(static_cast<int>(State.range(0)), Datees, UnNom, Lacunes);
  int Ventes = 0;
  std::unique_ptr<TKOVABase> B;
  std::unique_ptr<TDonneesImportTxt> D;
  for (auto _ : State) {
    State.PauseTiming();
    D.reset();
    B = NouveauFichier();
    for (int s = 0; s < NombreSupplementsBanc; ++s)
      B->TableSupplement->Renommer(B->TableSupplement->NouveauSupplement(), "Supplement " + std::to_string(s));
    const int Avant = B->TableVente->Nombre();
    D = std::make_unique<TDonneesImportTxt>(B.get());
    D->Genre = GI_Recette;
    D->Contenu = Fichier;
    State.ResumeTiming();
    D->LireFichier();
    D->Importer();
    State.PauseTiming();
    Ventes = B->TableVente->Nombre() - Avant;
    State.ResumeTiming();
  }
  State.counters["ventes"] = Ventes;
  State.counters["refus"] = static_cast<double>(D->Bilan.Signalees.size());
}
void BM_ImportRecettes(benchmark::State& State) { ImportRecettes(State, false); }
void BM_ImportRecettesUnNom(benchmark::State& State) { ImportRecettes(State, true); }
void BM_ImportRecettesUnNomLacunes(benchmark::State& State) { ImportRecettes(State, true, true); }
BENCHMARK(BM_ImportRecettes)
    ->Args({25000, 1})
    ->Args({50000, 1})
    ->Args({100000, 1})
    ->Args({9000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_ImportRecettesUnNom)
    ->Args({12500, 1})
    ->Args({25000, 1})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ImportRecettesUnNomLacunes)
    ->Args({25000, 1})
    ->Args({50000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Unit lines (name, kind, meter); the kinds in other capitals than the
// base's, two of them new.
std::string FichierHebergements(int Lignes) {
  static const char* const Genres[] = {"chambre", "GITE", "Appartement", "Roulotte", "Cabane"};
  std::string T;
  for (int i = 0; i < Lignes; ++i)
    T += "Logement " + std::to_string(i) + "\t" + Genres[i % 5] + "\t" + (i % 3 ? "Non" : "Oui") + "\n";
  return T;
}

// Argument: the lines.
void BM_ImportHebergements(benchmark::State& State) {
  PreparerBanc();
  const std::string Fichier = FichierHebergements(static_cast<int>(State.range(0)));
  int Unites = 0;
  std::unique_ptr<TKOVABase> B;
  std::unique_ptr<TDonneesImportTxt> D;
  for (auto _ : State) {
    State.PauseTiming();
    D.reset();
    B = NouveauFichier();
    const int Avant = B->TableHebergement->Nombre();
    D = std::make_unique<TDonneesImportTxt>(B.get());
    D->Genre = GI_Hebergement;
    D->Contenu = Fichier;
    State.ResumeTiming();
    D->LireFichier();
    D->Importer();
    State.PauseTiming();
    Unites = B->TableHebergement->Nombre() - Avant;
    State.ResumeTiming();
  }
  State.counters["unites"] = Unites;
}
BENCHMARK(BM_ImportHebergements)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
