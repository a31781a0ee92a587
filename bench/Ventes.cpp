// The sales of a large establishment: 60,000 sales over ten years, each
// with its invoice and one stay on one of 200 units, one sale in five with a
// validated invoice and its re-issue (so that a stay of an older invoice
// must be told apart). The sales list of a year, the current invoice of a
// sale, whether a unit is free over a week and a month's planning once
// every stay asks for its sale's current invoice, a sale made and deleted,
// and opening the whole file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Etablissement.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Texte.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/OccupationSejour.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"

namespace {

using namespace banc;

struct TJours {
  std::mt19937 Alea{12};
  TJour Debut(const TKOVABase& B, int Nuits) {
    return static_cast<TJour>(B.PremierJour() + Alea() % static_cast<unsigned>(NombreNuits - Nuits));
  }
};

// The sales list of a year: the sales dated in it, each with its guest's
// name and its current invoice.
void VentesDUneAnnee(benchmark::State& State) {
  TKOVABase& b = Base();
  int annee = 0;
  for (auto _ : State) {
    const TJour de = PremierJourAnnee(b.AnneeCreation() + annee % 10);
    ++annee;
    struct TCompte {
      int Ventes = 0;
      size_t Noms = 0;
      int Factures = 0;
    } c;
    b.TableVente->PourChaqueEntreDates(de, de + 364, &c, [](void*, TKOVAArticle* A, void* P) {
      auto& c = *static_cast<TCompte*>(P);
      const auto* v = static_cast<TVente*>(A);
      ++c.Ventes;
      c.Noms += v->NomHote().size();
      c.Factures += v->Facture() != nullptr;
      return false;
    });
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(VentesDUneAnnee)->Unit(benchmark::kMillisecond);

void FactureCourante(benchmark::State& State) {
  TKOVABase& b = Base();
  std::mt19937 alea(5);
  int n = 0;
  for (auto _ : State)
    n += b.TableVente->Vente(static_cast<int>(alea() % static_cast<unsigned>(b.TableVente->Nombre())))->Facture() !=
         nullptr;
  benchmark::DoNotOptimize(n);
}
BENCHMARK(FactureCourante);

void EstLibreUneSemaine(benchmark::State& State) {
  TKOVABase& b = Base();
  TJours jours;
  std::mt19937 alea(3);
  int libres = 0;
  for (auto _ : State) {
    const THebergement* h = b.TableHebergement->HebergementPosition(static_cast<int>(alea() % NombreUnites));
    const TJour de = jours.Debut(b, 7);
    libres += h->EstLibre(de, de + 6);
  }
  benchmark::DoNotOptimize(libres);
}
BENCHMARK(EstLibreUneSemaine);

void PlanningDUnMois(benchmark::State& State) {
  TKOVABase& b = Base();
  TJours mois;
  for (auto _ : State) {
    const TJour de = mois.Debut(b, 31);
    int n = 0;
    b.TableSejour->PourChaqueSejourEntre(de, de + 30, &n, CompterArticles);
    for (TKOVAArticle* h : b.TableHebergement->Articles)
      static_cast<THebergement*>(h)->PourChaqueSejour(de, de + 30, &n, CompterArticles);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(PlanningDUnMois)->Unit(benchmark::kMicrosecond);

// A sale made (its number of the day, its piece code, its invoice), then
// deleted with its invoice.
void CreerPuisSupprimerUneVente(benchmark::State& State) {
  TKOVABase& b = Base();
  TJours jours;
  for (auto _ : State) {
    TVente* v = b.TableVente->CreerVente(1, jours.Debut(b, 1), 0);
    b.TableVente->SupprimerVente(v);
  }
}
BENCHMARK(CreerPuisSupprimerUneVente)->Unit(benchmark::kMicrosecond);

void OuvrirLeFichier(benchmark::State& State) {
  std::string octets;
  {
    TFluxMemoire f;
    Base().EcrireFlux("Ecriture en cours", f);
    octets = f.Texte();
  }
  for (auto _ : State) {
    TKOVABase b;
    TFluxMemoire f(octets.data(), octets.size());
    benchmark::DoNotOptimize(b.LireFlux(f));
  }
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(octets.size()));
}
BENCHMARK(OuvrirLeFichier)->Unit(benchmark::kMillisecond);

// Asks each accommodation tariff of a random unit and day for two persons
// the question; the validated invoices' nights of its unit answer it.
template <class F>
void MesurerTarifs(benchmark::State& State, unsigned Graine, F&& Question) {
  TKOVABase& b = Base();
  TJours jours;
  std::mt19937 alea(Graine);
  int oui = 0;
  for (auto _ : State) {
    const THebergement* h = b.TableHebergement->HebergementPosition(static_cast<int>(alea() % NombreUnites));
    const TTarifCompose* t = b.TableTarifHebergement->TarifParPersonnes(jours.Debut(b, 1), h->Id, 2);
    oui += t && Question(*b.TableTarifHebergement, t);
  }
  benchmark::DoNotOptimize(oui);
}

// Whether a tariff may still change: the check every edit of a tariff's
// composition runs.
void TarifModifiable(benchmark::State& State) {
  MesurerTarifs(State, 7,
                [](TTableTarifCompose& T, const TTarifCompose* t) { return T.TarifModifiable(t, Aujourdhui()); });
}
BENCHMARK(TarifModifiable)->Unit(benchmark::kMillisecond);

// The first day a new tariff of the group may start (the rates view's
// "Ajouter..."): the last night a validated invoice prices with the group's
// latest tariff.
void JourNouveauTarif(benchmark::State& State) {
  MesurerTarifs(State, 9, [](TTableTarifCompose& T, const TTarifCompose* t) {
    return T.PremierJourNouveauTarif(t->IdElement(), t->IdNiveau(), t->IdSaison()) > 0;
  });
}
BENCHMARK(JourNouveauTarif)->Unit(benchmark::kMillisecond);

// Whether a validated invoice uses the tariff at all.
void TarifUtiliseSurFactureValidee(benchmark::State& State) {
  MesurerTarifs(State, 8, [](TTableTarifCompose& T, const TTarifCompose* t) { return T.EstUtilise(t->Id); });
}
BENCHMARK(TarifUtiliseSurFactureValidee)->Unit(benchmark::kMillisecond);

// The same establishment where each validated invoice also bills two adult
// meals a night of its stay (added once, after the other measures).
TKOVABase& BaseAvecRepas() {
  static TKOVABase& b = []() -> TKOVABase& {
    TKOVABase& base = Base();
    for (TKOVAArticle* a : std::vector<TKOVAArticle*>(base.TableSejour->Articles)) {
      const auto* s = static_cast<TSejour*>(a);
      const TFacture* f = base.TableFacture->FactureParId(s->IdFacture());
      if (!f || f->NonValidee()) continue;
      for (TJour j = s->PremiereNuit(); j <= s->DerniereNuit(); ++j)
        base.TableRelationFactureRepas->AjouterQuantiteLigne(f->Id, 1, j, 2);
    }
    return base;
  }();
  return b;
}

// The check on the adult meal's tariff of a random day: its validated
// invoice meals are those of a fifth of the sales.
void TarifRepasModifiable(benchmark::State& State) {
  TKOVABase& b = BaseAvecRepas();
  TJours jours;
  int modifiables = 0;
  for (auto _ : State) {
    const TJour j = jours.Debut(b, 1);
    modifiables += b.TableTarifRepas->TarifModifiable(b.TableTarifRepas->TarifDuJour(j, 1, 0, 0), j);
  }
  benchmark::DoNotOptimize(modifiables);
}
BENCHMARK(TarifRepasModifiable)->Unit(benchmark::kMillisecond);

}  // namespace
