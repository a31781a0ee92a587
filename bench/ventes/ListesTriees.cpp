// The sales, receipts and products lists of the whole generated
// establishment (200 units; KOVA_BANC_ANNEES years, ten by default) on
// their widgets, offscreen at 1366 x 640, as the user sorts them: each
// list filled once by sale date, then a click on each shown column's
// header in turn (the second to the last, then back to the first), each
// timed from the click to the repaint; and, first, the list filled again
// by its date, as the screen's refresh does, to the repaint. The figures
// are labelled with the list and the column's title.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../BancQt.h"
#include "../etablissement/FichierBanc.h"
#include "LibKOVA/controls/Colonne.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dates.h"
#include "model/KOVABase.h"
#include "sales/listes/ListeFacture.h"
#include "sales/listes/ListeProduit.h"
#include "sales/listes/ListeVente.h"

namespace {

TKOVABase& BaseEntiere() {
  static std::unique_ptr<TKOVABase> b = [] {
    generation::TTaille t;
    if (const char* a = std::getenv("KOVA_BANC_ANNEES"); a && std::atoi(a) > 0) t.Annees = std::atoi(a);
    std::unique_ptr<TKOVABase> B = OuvrirBanc(t);
    // Every sale of the file in the working period.
    B->DebutPeriode = EncoderDate(1990, 1, 1);
    B->FinPeriode = EncoderDate(2099, 12, 31);
    return B;
  }();
  return *b;
}

// The list shown and filled on its first column's benchmark, kept for its
// other columns' (one list at a time).
std::unique_ptr<QWidget>& Courante() {
  static std::unique_ptr<QWidget> L;
  return L;
}

template <class TListe>
TListe& Liste() {
  if (auto* l = dynamic_cast<TListe*>(Courante().get())) return *l;
  static TMereBanc Mere(&BaseEntiere());
  InstallerFicheMere(&Mere);
  Courante().reset();
  auto l = std::make_unique<TListe>();
  l->resize(1366, 640);
  l->show();
  l->Actualiser();
  l->repaint();
  TListe& R = *l;
  Courante() = std::move(l);
  return R;
}

template <class TListe>
void Trier(benchmark::State& State) {
  TListe& L = Liste<TListe>();
  const int Colonne = static_cast<int>(State.range(0));
  for (auto _ : State) {
    L.Grille->TrierSelonColonne(Colonne);
    L.repaint();
  }
  State.counters["lignes"] = L.Table.Nombre();
}

// The list filled again (sorted by its date), to the repaint.
template <class TListe>
void Remplir(benchmark::State& State) {
  TListe& L = Liste<TListe>();
  for (auto _ : State) {
    L.Actualiser();
    L.repaint();
  }
  State.counters["lignes"] = L.Table.Nombre();
}

// Each shown column's benchmark, named by its title (the columns of an
// empty list: those the base's modules show).
template <class TListe>
void Enregistrer(const char* Nom) {
  static TMereBanc Mere(&BaseEntiere());
  InstallerFicheMere(&Mere);
  TListe L;
  const int N = L.Grille->NombreColonnes();
  auto Un = [&](int c) {
    const TColonne* C = L.Grille->Colonne(c);
    const std::string Titre = C ? (C->Titre + QLatin1Char(' ') + C->SousTitre).trimmed().toStdString() : std::string();
    benchmark::RegisterBenchmark((std::string(Nom) + "/" + std::to_string(c) + " " + Titre).c_str(), Trier<TListe>)
        ->Arg(c)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  };
  benchmark::RegisterBenchmark((std::string(Nom) + "/remplir").c_str(), Remplir<TListe>)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  for (int c = 1; c < N; ++c) Un(c);
  Un(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Enregistrer<TFicheListeVente>("Ventes");
  Enregistrer<TFicheListeFacture>("Recettes");
  Enregistrer<TFicheListeProduit>("Produits");
  benchmark::RunSpecifiedBenchmarks();
  Courante().reset();
  benchmark::Shutdown();
  return 0;
}
