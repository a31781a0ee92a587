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

#include "Banc.h"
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

constexpr int NombreUnites = 200;
constexpr int NombreVentes = 60000;
constexpr int NombreNuits = 3650;

// The establishment, loaded in bulk as a reader does: 2,000 guests; per
// sale, its number and code, its invoice (and for one sale in five a
// validated invoice followed by its re-issue, each with a copy of the
// stay), one stay of 1 to 7 nights laid after the previous one of its unit.
std::unique_ptr<TKOVABase> Etablissement() {
  PreparerBanc();
  auto b = std::make_unique<TKOVABase>();
  b->PreparerNouveauFichier();
  for (int u = 1; u <= NombreUnites; ++u)
    b->TableHebergement->CreerHebergement("Chambre " + std::to_string(u), 0xFFFFFF, 0, 2, 1);
  for (int h = 1; h <= 2000; ++h) b->TableHote->CreerHote("Hote " + std::to_string(h), "", 0);
  const int32_t exercice = b->TableExercice->ExerciceCourant()->Id;
  std::mt19937 alea(2026);
  std::vector<int64_t> prochaine(NombreUnites + 1, 0);
  TTableVente& ventes = *b->TableVente;
  TTableFacture& factures = *b->TableFacture;
  TTableSejour& sejours = *b->TableSejour;
  TTableOccupationSejour& nuits = *b->TableOccupationSejour;
  for (TTableArticle* t : std::vector<TTableArticle*>{&ventes, &factures, &sejours, &nuits}) t->DebutChargement();
  int32_t idFacture = 0, idSejour = 0, idNuit = 0;
  std::string code;
  auto sejour = [&](int32_t Facture, int U, int64_t Debut, int64_t Fin) {
    auto s = std::make_unique<TSejour>(&sejours);
    s->Id = ++idSejour;
    s->IdFacture = Facture;
    s->IdHebergement = U;
    s->PremiereNuit = static_cast<TJour>(b->PremierJour() + Debut);
    s->DerniereNuit = static_cast<TJour>(b->PremierJour() + Fin);
    for (TJour j = s->PremiereNuit; j <= s->DerniereNuit; ++j) {
      auto o = std::make_unique<TOccupationSejour>(&nuits);
      o->Id = ++idNuit;
      o->IdSejour = s->Id;
      o->Jour = j;
      o->NbAdultes = 2;
      nuits.AjouterLu(std::move(o));
    }
    sejours.AjouterLu(std::move(s));
  };
  auto facture = [&](int32_t Vente, uint8_t Validee, TDateHeure Date) {
    auto f = std::make_unique<TFacture>(&factures);
    f->Id = ++idFacture;
    f->IdVente = Vente;
    f->Definitive = Validee;
    f->Validee = Validee;
    f->Date = Date;
    factures.AjouterLu(std::move(f));
    return idFacture;
  };
  for (int32_t id = 1, u = 1; id <= NombreVentes; u = u % NombreUnites + 1) {
    const int64_t debut = prochaine[static_cast<size_t>(u)] + alea() % 12;
    const int64_t fin = debut + alea() % 7;
    if (fin >= NombreNuits) break;
    prochaine[static_cast<size_t>(u)] = fin + 1;
    auto v = std::make_unique<TVente>(&ventes);
    v->Id = id;
    v->IdHote = static_cast<int32_t>(1 + alea() % 2000);
    v->IdExercice = exercice;
    v->Date = static_cast<TJour>(b->PremierJour() + std::max<int64_t>(0, debut - 30));
    v->Numero = id;  // unique; the numbers of a day are not what is measured
    code = CodeAlphaSuivant(code);
    v->Code = code;
    ventes.AjouterLu(std::move(v));
    if (id % 5 == 0) sejour(facture(id, 1, b->PremierJour() + debut - 20.0), u, debut, fin);
    sejour(facture(id, 0, b->PremierJour() + debut - 10.0), u, debut, fin);
    ++id;
  }
  for (TTableArticle* t : std::vector<TTableArticle*>{&ventes, &factures, &sejours, &nuits}) t->FinChargement();
  return b;
}

TKOVABase& Base() {
  static const std::unique_ptr<TKOVABase> b = Etablissement();
  return *b;
}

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
      const TFacture* f = base.TableFacture->FactureParId(s->IdFacture);
      if (!f || f->NonValidee()) continue;
      for (TJour j = s->PremiereNuit; j <= s->DerniereNuit; ++j)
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
