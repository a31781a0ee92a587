// The day pages of the sale editor on a 60-night stay with the host table
// booked every night and five supplements every day, in a small generated
// establishment (tools/): each page filled and painted, and "+" of a
// supplement over the whole stay.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <string>

#include "../Banc.h"
#include "../BancQt.h"
#include "GenerationEtablissement.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/Vente.h"
#include "planning/AffSupplement.h"
#include "planning/EditeurVente.h"
#include "planning/SelectionSejourSupplement.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"

namespace {

constexpr int NombreNuits = 60;
constexpr int NombreSupplements = 5;

struct TBanc {
  std::unique_ptr<TKOVABase> Base;
  TVente* Vente = nullptr;
};

TBanc& Banc() {
  static TBanc b = [] {
    PreparerBanc();
    TBanc r;
    r.Base = generation::Generer(generation::Petite());
    TKOVABase& B = *r.Base;
    static TMereBanc mere(&B);
    InstallerFicheMere(&mere);
    InstallerEditeurVente(ServicesEcrans(), PagesVente());
    THebergement* U = B.TableHebergement->CreerHebergement("Gite", 0xFFFFFF, 1, 2, 1);
    THote* H = B.TableHote->CreerHote("Martin", "", 0);
    const TJour Debut = B.PremierJour() + 400;
    r.Vente = B.TableVente->CreerVente(H->Id, Debut, 0);
    B.TableSejour->CreerSejour(r.Vente->Facture()->Id, Debut, Debut + NombreNuits - 1, U);
    r.Vente->ReserverRepasSejour();
    for (int s = 0; s < NombreSupplements; ++s) {
      TSupplement* Sup = B.TableSupplement->NouveauSupplement();
      B.TableSupplement->Renommer(Sup, "Option " + std::to_string(s));
      for (int n = 0; n < NombreNuits; ++n) r.Vente->FixerSupplementJour(Sup->Id, Debut + n, 1);
    }
    return r;
  }();
  return b;
}

// A page created on the sale in a host of the editor's size, painted, freed.
void AfficherPage(benchmark::State& State) {
  TBanc& b = Banc();
  QWidget Hote;
  Hote.resize(940, 560);
  const TPageVente& Page = PagesVente().Pages[size_t(State.range(0))];
  for (auto _ : State) {
    Page.Afficher(&Hote);
    Page.SetVente(b.Vente, TEvenementsPageVente{});
    QPixmap Image = Hote.grab();
    benchmark::DoNotOptimize(Image);
    Page.Liberer();
  }
}
BENCHMARK(AfficherPage)->Arg(PageOccupation)->Arg(PageRepas)->Arg(PageSupplement)->Unit(benchmark::kMillisecond);

// "+" then "-" of a supplement over the 60 nights, the grid repainted.
void PlusSurLeSejour(benchmark::State& State) {
  TBanc& b = Banc();
  QWidget Hote;
  Hote.resize(940, 560);
  Hote.show();
  const TPageVente& Page = PagesVente().Pages[PageSupplement];
  Page.Afficher(&Hote);
  Page.SetVente(b.Vente, TEvenementsPageVente{});
  TFicheSelectionSejourSupplement* P = FicheSelectionSejourSupplement();
  for (auto _ : State) {
    P->BoutonLigneClick(0);
    QPixmap Image = P->ListeSupplement->grab();
    benchmark::DoNotOptimize(Image);
    State.PauseTiming();
    P->BoutonLigneClick(1);
    State.ResumeTiming();
  }
  Page.Liberer();
}
BENCHMARK(PlusSurLeSejour)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }
