// The tourist-tax register of a year of the bench establishment: every unit
// taxes its adults (0,80) and children (0,40) at a flat rate, each stay of
// the year has a line per night and tax (two adults, one child), so about
// 73,000 nights' lines over some 6,000 stays.
#include <benchmark/benchmark.h>

#include <map>
#include <utility>
#include <vector>

#include "../Etablissement.h"
#include "model/Hebergement.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"
#include "sales/taxe/AffTaxeSejour.h"

namespace {

TKOVABase& AnneeTaxee() {
  static TKOVABase& b = []() -> TKOVABase& {
    TKOVABase& B = banc::Base();
    const int An = AnneeDe(B.PremierJour()) + 4;
    B.DebutPeriode = EncoderDate(An, 1, 1);
    B.FinPeriode = EncoderDate(An, 12, 31);
    std::map<int32_t, std::pair<int32_t, int32_t>> Taxes;  // unit -> adults', children's tax
    for (int i = 0; i < B.TableHebergement->Nombre(); ++i) {
      const int32_t U = B.TableHebergement->ArticleParPosition(i)->Id;
      Taxes[U] = {B.TableTaxeSejourForfaitaire->AjouterTaxe(U, 1, 1, 0, 0, 80, B.PremierJour())->Id,
                  B.TableTaxeSejourForfaitaire->AjouterTaxe(U, 2, 1, 0, 0, 40, B.PremierJour())->Id};
    }
    std::vector<TKOVAArticle*> Sejours;
    B.TableSejour->PourChaqueSejourEntre(B.DebutPeriode, B.FinPeriode, &Sejours, AjouterArticleListe);
    TTableSupplementTaxe& Lignes = *B.TableSupplementTaxeForfaitaire;
    for (TKOVAArticle* X : Sejours) {
      const auto* S = static_cast<const TSejour*>(X);
      const auto T = Taxes.find(S->IdHebergement());
      if (T == Taxes.end()) continue;
      for (TJour J = S->PremiereNuit(); J <= S->DerniereNuit(); ++J) {
        Lignes.AjouterLigne(S->Id, T->second.first, 2, J);
        Lignes.AjouterLigne(S->Id, T->second.second, 1, J);
      }
    }
    return B;
  }();
  return b;
}

void BM_RegistreTaxesAnnee(benchmark::State& State) {
  TKOVABase& B = AnneeTaxee();
  for (auto _ : State) {
    TTableAffichageTaxe T;
    T.Remplir(B);
    benchmark::DoNotOptimize(T.TotalMontant);
    State.counters["lignes"] = T.Nombre();
  }
}
BENCHMARK(BM_RegistreTaxesAnnee)->Unit(benchmark::kMillisecond);

}  // namespace
