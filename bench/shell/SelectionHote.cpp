// The guest pick list over a base of 20,000 guests, painted offscreen: its
// opening (the guest rows filled and sorted, the grid bound and painted)
// and each letter typed in its search (the guest found, the grid scrolled
// to it and painted).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Ressource.h"
#include "shell/FicheSelection.h"

namespace {

constexpr int NombreHotes = 20000;

class TAcces : public TAccesFicheMere {
public:
  TKOVABase* Base = nullptr;
  TKOVABase* GetBase(int Index) const override { return Index == 0 ? Base : nullptr; }
  TypeEnteteCourrier* GetEnteteCourrier() const override { return nullptr; }
  TParametreCFG* GetParametreCFG() const override { return nullptr; }
  TParametreLOG* GetParametreLOG() const override { return nullptr; }
};

// A new base with 20,000 guests: names and first names drawn from short
// lists with a number, towns and countries of the default lists.
TKOVABase& Base() {
  static std::unique_ptr<TKOVABase> B = [] {
    char modele[] = "/tmp/kova-bench-XXXXXX";
    const std::string d = ::mkdtemp(modele);
    ::setenv("KOVA_DOSSIER", d.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (d + "/config").c_str(), 1);
    FixerHorloge(EncoderDate(2026, 12, 12) + EncoderHeure(10, 0));
    auto b = std::make_unique<TKOVABase>();
    b->PreparerNouveauFichier();
    static const char* const Noms[] = {"Martin", "Bernard", "Dubois",   "Thomas", "Robert",  "Richard",  "Petit",
                                       "Durand", "Leroy",   "Moreau",   "Simon",  "Laurent", "Lefebvre", "Michel",
                                       "Garcia", "David",   "Bertrand", "Roux",   "Vincent", "Fournier"};
    static const char* const Prenoms[] = {"Anne", "Paul", "Marie", "Jean", "Claire", "Louis", "Julie", "Marc"};
    std::mt19937 g(11);
    TTableHote& H = *b->TableHote;
    for (int i = 0; i < NombreHotes; ++i) {
      auto h = H.NouvelHoteSansInsertion();
      h->Nom = std::string(Noms[g() % 20]) + std::to_string(g() % 5000);
      h->Prenom = Prenoms[g() % 8];
      h->Adresse1 = std::to_string(g() % 200) + " rue des Lilas";
      h->IdVille = b->TableVille->Nombre()
                       ? b->TableVille->VillePosition(static_cast<int>(g() % b->TableVille->Nombre()))->Id
                       : 0;
      h->IdPays =
          b->TablePays->Nombre() ? b->TablePays->PaysPosition(static_cast<int>(g() % b->TablePays->Nombre()))->Id : 0;
      H.AjouterHote(std::move(h));
    }
    return b;
  }();
  return *B;
}

TAcces& Acces() {
  static TAcces A;
  A.Base = &Base();
  InstallerFicheMere(&A);
  return A;
}

// What opening the list does: the form, its kind (the rows filled and
// sorted, the grid bound), its first paint.
void Ouverture(benchmark::State& State) {
  Acces();
  for (auto _ : State) {
    TFicheSelection F;
    F.SetGenre(TFicheSelection::GenreHote);
    F.resize(F.width(), TFicheSelection::Hauteur);
    QImage Image(F.size(), QImage::Format_ARGB32_Premultiplied);
    F.render(&Image);
    benchmark::DoNotOptimize(F.TableHote.Nombre());
    State.counters["Hotes"] = F.TableHote.Nombre();
  }
}
BENCHMARK(Ouverture)->Unit(benchmark::kMillisecond);

// One letter typed in the search: the guest found, chosen, scrolled to and
// painted. The letters of "Vincent123" then back, in turn.
void LettreTapee(benchmark::State& State) {
  Acces();
  TFicheSelection F;
  F.SetGenre(TFicheSelection::GenreHote);
  QImage Image(F.size(), QImage::Format_ARGB32_Premultiplied);
  const QString Nom = QStringLiteral("Vincent123");
  int n = 0;
  for (auto _ : State) {
    n = n % Nom.size() + 1;
    F.EditRechercher->setText(Nom.left(n));
    F.render(&Image);
    benchmark::DoNotOptimize(F.TableHote.NombreSelectionnes());
  }
}
BENCHMARK(LettreTapee)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  InstallerFicheMere(nullptr);
  return 0;
}
