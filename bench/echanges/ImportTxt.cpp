// The text import over a generated establishment (tools/: 200 units, a
// year, 2,000 guests): a stays file of 10,000 lines read into the dialog
// (cut, every cell checked, the grid and its combos made and painted
// offscreen), and 1,000 stay lines imported (guests found or made, units
// found, sales and stays made).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <fstream>
#include <memory>
#include <string>

#include "../Banc.h"
#include "../BancQt.h"
#include "GenerationEtablissement.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "exchange/FicheImportTxt.h"
#include "exchange/ImportTxt.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"

namespace {

generation::TTaille TailleImport() {
  generation::TTaille T;
  T.Unites = 200;
  T.Annees = 1;
  T.Hotes = 2000;
  T.Noms = 200;
  return T;
}

// Lines of stays on the base's units, a week apart from 2028 on, guests of
// the generated names and new ones.
std::string FichierSejours(const TKOVABase& B, int Lignes) {
  std::string Texte = CP("Confirmé\tNom\tn°\tHébergement\tArrivée\tDépart\tAdultes\tEnfants\tOfferts\tCommentaire\n");
  const int Unites = B.TableHebergement->Nombre();
  for (int i = 0; i < Lignes; ++i) {
    const TJour Arrivee = EncoderDate(2028, 1, 1) + 7 * (i / Unites);
    Texte += std::string(i % 3 ? "Non" : "Oui") + "\tFamille " + std::to_string(i % 400) + "\t\t" +
             B.TableHebergement->HebergementPosition(i % Unites)->Nom + "\t" + DateCourte(Arrivee) + "\t" +
             DateCourte(Arrivee + 2) + "\t2\t" + std::to_string(i % 2) + "\t0\tligne " + std::to_string(i) + "\n";
  }
  return Texte;
}

std::string EcrireFichier(const std::string& Nom, const std::string& Texte) {
  const std::string Chemin = std::string(std::getenv("KOVA_DOSSIER")) + "/" + Nom;
  std::ofstream(Chemin, std::ios::binary) << Texte;
  return Chemin;
}

void BM_LectureEtAffichage10000Lignes(benchmark::State& State) {
  PreparerBanc();
  std::unique_ptr<TKOVABase> B = generation::Generer(TailleImport());
  TMereBanc Mere(B.get());
  InstallerFicheMere(&Mere);
  const std::string Chemin = EcrireFichier("sejours-10000.txt", FichierSejours(*B, 10000));
  TFicheImportTxt F(B.get());
  F.show();
  for (auto _ : State) {
    F.ChargerFichier(Chemin);
    F.ListeImport->repaint();
    benchmark::DoNotOptimize(F.Donnees.TableCourante().Nombre());
  }
  State.counters["lignes"] = F.Donnees.TableCourante().Nombre();
  InstallerFicheMere(nullptr);
}
BENCHMARK(BM_LectureEtAffichage10000Lignes)->Unit(benchmark::kMillisecond);

void BM_Import1000Sejours(benchmark::State& State) {
  PreparerBanc();
  for (auto _ : State) {
    State.PauseTiming();
    std::unique_ptr<TKOVABase> B = generation::Generer(TailleImport());
    const int Sejours = B->TableSejour->Nombre();
    TDonneesImportTxt D(B.get());
    D.Contenu = FichierSejours(*B, 1000);
    D.ImporterLigne1 = false;
    D.LireFichier();
    State.ResumeTiming();
    D.ImporterSejours();
    State.PauseTiming();
    State.counters["sejours"] = B->TableSejour->Nombre() - Sejours;
    B.reset();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_Import1000Sejours)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }
