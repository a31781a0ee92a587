// The expenses list of a year as the screen shows it: 3,000 expenses of two
// lines each (two VAT rates; one in twenty an expense report), the display
// table filled with its month rows, both grids rebuilt and the screen
// painted offscreen; and the same deployed (a row per composition line).
#include <benchmark/benchmark.h>

#include <memory>

#include "../Banc.h"
#include "../BancQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dates.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/KOVABase.h"
#include "model/TarifCompose.h"
#include "sales/depenses/ListeDepense.h"

namespace {

constexpr int NombreDepenses = 3000;

struct TAnneeDepenses {
  std::unique_ptr<TKOVABase> Base = std::make_unique<TKOVABase>();

  TAnneeDepenses() {
    PreparerBanc();
    Base->PreparerNouveauFichier();
    const int An = AnneeDe(Base->PremierJour()) + 1;
    Base->DebutPeriode = EncoderDate(An, 1, 1);
    Base->FinPeriode = EncoderDate(An, 12, 31);
    TTableComposantTarif& C = *Base->TableComposantTarifDepense;
    const TCompte* Taux1 = Base->TableCompte->ChercherParNumero("6072");
    const TCompte* Taux2 = Base->TableCompte->ChercherParNumero("6073");
    for (int i = 0; i < NombreDepenses; ++i) {
      TDepense* D = Base->TableDepense->AjouterDepense(Base->DebutPeriode + i % 365);
      if (!D || !D->TarifDepense()) continue;
      D->Libelle = "Achat " + std::to_string(i);
      D->NoteDeFrais = i % 20 == 0 ? 1 : 0;
      TComposantTarif* Premier = D->TarifDepense()->Composants().front();
      C.SetCompte(Premier, Taux1);
      Premier->SetMontant(1000 + i);
      C.AjouterComposant(D->TarifDepense()->Id, Taux2 ? Taux2->Id : 0, 500 + i % 7);
    }
  }
};

TAnneeDepenses& Annee() {
  static TAnneeDepenses A;
  return A;
}

void ListeAffichee(benchmark::State& State, bool Deploye) {
  TAnneeDepenses& A = Annee();
  TMereBanc Mere(A.Base.get());
  InstallerFicheMere(&Mere);
  {
    TFicheListeDepense Liste;
    Liste.resize(1366, 640);
    Liste.SetDeploye(Deploye);
    Liste.show();
    for (auto _ : State) {
      Liste.Actualiser();
      Liste.repaint();
      benchmark::DoNotOptimize(Liste.Table.TotalTTC);
    }
    State.counters["lignes"] = Liste.Table.Nombre();
  }
  InstallerFicheMere(nullptr);
}

void BM_ListeDepensesAnnee(benchmark::State& State) { ListeAffichee(State, false); }
BENCHMARK(BM_ListeDepensesAnnee)->Unit(benchmark::kMillisecond);

void BM_ListeDepensesAnneeDeployee(benchmark::State& State) { ListeAffichee(State, true); }
BENCHMARK(BM_ListeDepensesAnneeDeployee)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }
