// The sale editor over the benchmarks' large establishment (tools/): 200
// units, 20,000 guests (a surname shared by about ten of them) and ten years
// of sales with their stays, lines, payments and invoices. Opening the editor on a sale,
// showing its contact page (the guest form with its lists) and its
// accounting page, and the known-guest look-up that runs when a name is
// left in the guest form.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../BancQt.h"
#include "../etablissement/FichierBanc.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "accounting/SelectionSejourComptabilite.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "planning/EditeurVente.h"
#include "planning/SelectionSejour.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"

namespace {

constexpr int NombreNoms = generation::TTaille{}.Noms;

// The main window as the model and the screens reach it: one open base.
TKOVABase& Base() {
  static const std::unique_ptr<TKOVABase> b = [] {
    auto base = OuvrirBanc();
    static TMereBanc mere(base.get());
    InstallerFicheMere(&mere);
    InstallerEditeurVente(ServicesEcrans(), PagesVente());
    InstallerPageComptabilite(PagesVente());
    return base;
  }();
  return *b;
}

// The editor on the sale at a spread position of the table, alone in the
// selection, as ModifierSelectionVente opens it before its modal loop:
// shown and painted.
void Ouvrir(TFicheSelectionSejour& E, TKOVABase& B, int& Tour) {
  const int n = B.TableVente->Nombre();
  B.TableVente->SelectionnerVente(B.TableVente->Vente((Tour++ * 7919) % n));
  E.ModeModification = true;
  E.AllerAVente(0);
  E.show();
  QCoreApplication::processEvents();
}

// The editor opened on a sale, then closed.
void OuvrirEditeur(benchmark::State& State) {
  TKOVABase& b = Base();
  int tour = 0;
  for (auto _ : State) {
    TFicheSelectionSejour E;
    Ouvrir(E, b, tour);
    E.done(mrAnnuler);
  }
  State.counters["ventes"] = b.TableVente->Nombre();
}
BENCHMARK(OuvrirEditeur)->Unit(benchmark::kMillisecond);

// A page of the editor shown (the page before freed), and painted.
void AfficherPage(benchmark::State& State) {
  TKOVABase& b = Base();
  int tour = 0;
  TFicheSelectionSejour E;
  Ouvrir(E, b, tour);
  const bool Comptabilite = State.range(0) == PageComptabilite;
  for (auto _ : State) {
    if (Comptabilite)
      E.BtnComptabiliteMouseUp();
    else
      E.BtnContactMouseUp();
    QCoreApplication::processEvents();
    State.PauseTiming();
    E.BtnPlanningMouseUp();
    QCoreApplication::processEvents();
    State.ResumeTiming();
  }
  E.done(mrAnnuler);
}
BENCHMARK(AfficherPage)->Arg(PageContact)->Arg(PageComptabilite)->Unit(benchmark::kMillisecond);

// The guests known under a name, as the guest form asks when its name is
// left: about ten of 20,000 guests.
void HoteConnu(benchmark::State& State) {
  Base();
  std::mt19937 alea(3);
  size_t trouves = 0;
  for (auto _ : State) {
    const std::string nom = "famille " + std::to_string(alea() % NombreNoms);
    TTableHote homonymes(nullptr, false);
    Base().TableHote->ChercherHomonymes(homonymes, nom, "", "", "");
    trouves += size_t(homonymes.Nombre());
  }
  State.counters["par nom"] = double(trouves) / double(State.iterations());
}
BENCHMARK(HoteConnu)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }
