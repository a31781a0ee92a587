// The text import over a generated establishment (tools/: 200 units, a
// year, 2,000 guests): a stays file of 10,000 lines read into the dialog
// (cut, every cell checked, the grid and its combos made and painted
// offscreen), and 1,000 stay lines imported (guests found or made, units
// found, sales and stays made). Then, on the bench establishment (200
// units, ten years), a stays file of 100,000 lines whose unit column holds
// as many distinct names the base does not know: read, cut and checked,
// each name mapped onto a unit, and every line imported; and one cell of
// that file edited in the dialog.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <fstream>
#include <memory>
#include <string>

#include "../Banc.h"
#include "../BancQt.h"
#include "../etablissement/FichierBanc.h"
#include "GenerationEtablissement.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Tas.h"
#include "exchange/FicheImportTxt.h"
#include "exchange/ImportTxt.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"

namespace {

// The benchmark runs with the heap settings of the program.
[[maybe_unused]] const bool TasRegle = (tas::ReglerTas(), true);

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

// 100,000 stay lines from 2030 on, a week apart on each unit, whose unit
// names ("Logement n") the base does not know; 5,000 guests' names.
std::string FichierCorrespondances(int Lignes, int Unites) {
  std::string Texte;
  Texte.reserve(static_cast<size_t>(Lignes) * 80);
  for (int i = 0; i < Lignes; ++i) {
    const TJour Arrivee = EncoderDate(2030, 1, 1) + 7 * (i / Unites);
    Texte += std::string(i % 3 ? "Non" : "Oui") + "\tImport " + std::to_string(i % 5000) + "\t\tLogement " +
             std::to_string(i) + "\t" + DateCourte(Arrivee) + "\t" + DateCourte(Arrivee + 2) + "\t2\t" +
             std::to_string(i % 2) + "\t0\tligne " + std::to_string(i) + "\n";
  }
  return Texte;
}

constexpr int LignesCorrespondances = 100000;

// Each imported name mapped onto the unit its line was meant for, as the
// mapping dialog does, then applied.
void Correspondre(TDonneesImportTxt& D, const TKOVABase& B) {
  TTableCorrespondance& M = D.Correspondances[TC_Hebergement];
  const int Unites = B.TableHebergement->Nombre();
  for (int i = 0; i < M.Nombre(); ++i) {
    TCorrespondance* C = M.Ligne(i);
    const int n = std::stoi(C->ValeurImportee.substr(9));
    C->ValeurKOVA = B.TableHebergement->HebergementPosition(n % Unites)->Nom;
  }
  D.AppliquerCorrespondance(CIS_NomHebergement);
}

// Argument 1: every line imported after the mapping; 0: read and mapped
// only.
void BM_Import100000LignesCorrespondance(benchmark::State& State) {
  const bool Importer = State.range(0) != 0;
  std::string Fichier;
  int Sejours = 0, Valeurs = 0;
  for (auto _ : State) {
    State.PauseTiming();
    std::unique_ptr<TKOVABase> B = OuvrirBanc();
    if (Fichier.empty()) Fichier = FichierCorrespondances(LignesCorrespondances, B->TableHebergement->Nombre());
    const int Avant = B->TableSejour->Nombre();
    State.ResumeTiming();
    TDonneesImportTxt D(B.get());
    D.Contenu = Fichier;
    D.LireFichier();
    Valeurs = D.Correspondances[TC_Hebergement].Nombre();
    Correspondre(D, *B);
    if (Importer) D.ImporterSejours();
    State.PauseTiming();
    Sejours = B->TableSejour->Nombre() - Avant;
    B.reset();
    State.ResumeTiming();
  }
  State.counters["valeurs"] = Valeurs;
  State.counters["sejours"] = Sejours;
}
BENCHMARK(BM_Import100000LignesCorrespondance)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same file in the dialog, its names not yet mapped: one "Confirmé"
// cell switched (its column checked, its values to map gathered again, the
// grid repainted).
void BM_EditionCellule100000Lignes(benchmark::State& State) {
  std::unique_ptr<TKOVABase> B = OuvrirBanc();
  TMereBanc Mere(B.get());
  InstallerFicheMere(&Mere);
  const std::string Chemin = EcrireFichier(
      "correspondances-100000.txt", FichierCorrespondances(LignesCorrespondances, B->TableHebergement->Nombre()));
  TFicheImportTxt F(B.get());
  F.show();
  F.ChargerFichier(Chemin);
  F.ListeImport->repaint();
  const int Ligne = F.ListeImport->NombreLignesFixes() + 1;
  for (auto _ : State) {
    F.EditerCellule(0, Ligne);
    F.ListeImport->repaint();
  }
  State.counters["valeurs"] = F.Donnees.Correspondances[TC_Hebergement].Nombre();
  InstallerFicheMere(nullptr);
}
BENCHMARK(BM_EditionCellule100000Lignes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }
