// The display tables of a year of the bench establishment: the sales,
// receipts and expenses lists filled, and a new sort column of the sales
// list; the accommodation units list of 200 units.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../Etablissement.h"
#include "model/ComposantTarif.h"
#include "model/Depense.h"
#include "model/Hebergement.h"
#include "model/Saison.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "sales/depenses/AffDepense.h"
#include "sales/hebergement/AffHebergement.h"
#include "sales/listes/AffFacture.h"
#include "sales/listes/AffProduit.h"
#include "sales/listes/AffVente.h"

namespace {

// The establishment with its fifth year as the working period and 3,000
// expenses of two components in that year.
TKOVABase& Annee() {
  static TKOVABase& b = []() -> TKOVABase& {
    TKOVABase& B = banc::Base();
    const int An = AnneeDe(B.PremierJour()) + 4;
    B.DebutPeriode = EncoderDate(An, 1, 1);
    B.FinPeriode = EncoderDate(An, 12, 31);
    TTableComposantTarif& C = *B.TableComposantTarifDepense;
    for (int i = 0; i < 3000; ++i) {
      TDepense* D = B.TableDepense->AjouterDepense(B.DebutPeriode + i % 365);
      if (!D || !D->TarifDepense()) continue;
      D->TarifDepense()->Composants().front()->SetMontant(1000 + i);
      C.AjouterComposant(D->TarifDepense()->Id, D->TarifDepense()->Composants().front()->IdCompte(), 500);
    }
    return B;
  }();
  return b;
}

void BM_VentesAnnee(benchmark::State& State) {
  TKOVABase& B = Annee();
  for (auto _ : State) {
    TTableAffVente T;
    T.Remplir(B);
    benchmark::DoNotOptimize(T.Nombre());
    State.counters["lignes"] = T.Nombre();
  }
}
BENCHMARK(BM_VentesAnnee)->Unit(benchmark::kMillisecond);

// The same after a change: every invoice priced again.
void BM_VentesAnneeFroid(benchmark::State& State) {
  TKOVABase& B = Annee();
  for (auto _ : State) {
    B.NoterChangementPrix();
    TTableAffVente T;
    T.Remplir(B);
    benchmark::DoNotOptimize(T.Nombre());
  }
}
BENCHMARK(BM_VentesAnneeFroid)->Unit(benchmark::kMillisecond);

void BM_VentesNouveauTri(benchmark::State& State) {
  TKOVABase& B = Annee();
  TTableAffVente T;
  T.Remplir(B);
  int Colonne = 0;
  for (auto _ : State) {
    Colonne = Colonne == 2 ? 7 : 2;  // name, then an amount, in turn
    T.SetColonneTri(B, Colonne);
    benchmark::DoNotOptimize(T.Nombre());
  }
}
BENCHMARK(BM_VentesNouveauTri)->Unit(benchmark::kMillisecond);

void BM_RecettesAnnee(benchmark::State& State) {
  TKOVABase& B = Annee();
  for (auto _ : State) {
    TTableAffFacture T;
    T.Remplir(B);
    State.counters["lignes"] = T.Nombre();
  }
}
BENCHMARK(BM_RecettesAnnee)->Unit(benchmark::kMillisecond);

void BM_RecettesAnneeFroid(benchmark::State& State) {
  TKOVABase& B = Annee();
  for (auto _ : State) {
    B.NoterChangementPrix();
    TTableAffFacture T;
    T.Remplir(B);
    benchmark::DoNotOptimize(T.Nombre());
  }
}
BENCHMARK(BM_RecettesAnneeFroid)->Unit(benchmark::kMillisecond);

void BM_RecettesNouveauTri(benchmark::State& State) {
  TKOVABase& B = Annee();
  TTableAffFacture T;
  T.Remplir(B);
  int Colonne = 0;
  for (auto _ : State) {
    Colonne = Colonne == 2 ? 6 : 2;
    T.SetColonneTri(B, Colonne);
    benchmark::DoNotOptimize(T.Nombre());
  }
}
BENCHMARK(BM_RecettesNouveauTri)->Unit(benchmark::kMillisecond);

void BM_DepensesAnnee(benchmark::State& State) {
  TKOVABase& B = Annee();
  for (auto _ : State) {
    TTableAffDepense T;
    T.Regroupement = true;
    T.Remplir(B);
    State.counters["lignes"] = T.Nombre();
  }
}
BENCHMARK(BM_DepensesAnnee)->Unit(benchmark::kMillisecond);

void BM_DepensesNouveauTri(benchmark::State& State) {
  TKOVABase& B = Annee();
  TTableAffDepense T;
  T.Regroupement = true;
  T.Remplir(B);
  int Colonne = 0;
  for (auto _ : State) {
    Colonne = Colonne == 7 ? 9 : 7;
    T.SetColonneTri(B, Colonne);
    benchmark::DoNotOptimize(T.Nombre());
  }
}
BENCHMARK(BM_DepensesNouveauTri)->Unit(benchmark::kMillisecond);

void BM_ProduitsAnnee(benchmark::State& State) {
  TKOVABase& B = Annee();
  for (auto _ : State) {
    TTableAffProduit T;
    T.Remplir(B);
    State.counters["lignes"] = T.Nombre();
  }
}
BENCHMARK(BM_ProduitsAnnee)->Unit(benchmark::kMillisecond);

void BM_ProduitsNouveauTri(benchmark::State& State) {
  TKOVABase& B = Annee();
  TTableAffProduit T;
  T.Remplir(B);
  int Colonne = 0;
  for (auto _ : State) {
    Colonne = Colonne == 5 ? 9 : 5;  // the item (grouped), then the quantity
    T.SetColonneTri(Colonne);
    benchmark::DoNotOptimize(T.Nombre());
  }
}
BENCHMARK(BM_ProduitsNouveauTri)->Unit(benchmark::kMillisecond);

// 200 units with four seasons and four person levels: the accommodation
// list's 3,200 rows filled at a day (each row's extra-bed tariff and four
// tariffs of the day looked up, the rows sorted by unit and season).
TKOVABase& Hebergements() {
  static std::unique_ptr<TKOVABase> b = [] {
    auto B = std::make_unique<TKOVABase>();
    B->PreparerNouveauFichier();
    for (const char* Nom : {"Basse", "Moyenne", "Haute"}) B->TableSaison->CreerSaison(Nom, 0);
    for (int Personnes : {1, 3, 4}) B->TableTarifParPersonne->AjouterNiveau(Personnes);
    for (int i = 0; i < 200; ++i) B->TableHebergement->CreerHebergement("Chambre " + std::to_string(i), 0, 0, 2, 1);
    // A second tariff of each group later in the first year.
    const TJour Juin = B->PremierJour() + 150;
    for (const TKOVAArticle* h : B->TableHebergement->Articles)
      for (const TKOVAArticle* s : B->TableSaison->Articles)
        for (const TKOVAArticle* n : B->TableTarifParPersonne->Articles)
          B->TableTarifHebergement->AjouterTarif(Juin, h->Id, s->Id, n->Id);
    B->TableHebergement->SelectionnerSeul(B->TableHebergement->HebergementSelonIndex(100)->Id);
    return B;
  }();
  return *b;
}

void BM_ListeHebergements(benchmark::State& State) {
  TKOVABase& B = Hebergements();
  TTableAffHebergement T;
  for (auto _ : State) {
    T.Remplir(&B, B.PremierJour() + 200);
    benchmark::DoNotOptimize(T.Nombre());
  }
  State.counters["lignes"] = T.Nombre();
}
BENCHMARK(BM_ListeHebergements)->Unit(benchmark::kMillisecond);

}  // namespace
