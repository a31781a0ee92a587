// The prices and tourist taxes of a busy unit: 1,000 stays of 1 to 4 nights
// over eight years, a flat-rate tax for its adults and a percentage tax, so
// about 2,500 lines of each kind. One stay's price and VAT, one stay's tax
// lines renewed, and whether a dated setting is used by validated invoices
// (which walks the tax's lines of its period); and a tax switched on a unit
// of ten years of open stays.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "LibKOVA/core/Horloge.h"
#include "model/ComposantTarif.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/SupplementTaxe.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "model/Facture.h"

namespace {

constexpr int NombreSejours = 1000;

struct TEtablissement {
  std::unique_ptr<TKOVABase> Base;
  THebergement* Unite = nullptr;
  TTaxeSejourPourcentage* Taxe = nullptr;
};

TEtablissement& Etablissement() {
  static TEtablissement e = [] {
    char modele[] = "/tmp/kova-bench-XXXXXX";
    const std::string r = ::mkdtemp(modele);
    ::setenv("KOVA_DOSSIER", r.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (r + "/config").c_str(), 1);
    FixerHorloge(EncoderDate(2026, 12, 12) + EncoderHeure(10, 0));
    TEtablissement x;
    x.Base = std::make_unique<TKOVABase>();
    TKOVABase& b = *x.Base;
    b.PreparerNouveauFichier();
    x.Unite = b.TableHebergement->CreerHebergement("Chambre", 0xFFFFFF, 0, 2, 1);
    const TTarifParPersonne* n = b.TableTarifParPersonne->NiveauDePersonnes(2);
    b.TableTarifHebergement->TarifDuJour(b.PremierJour(), x.Unite->Id, b.TableSaison->SaisonSelonIndex(0)->Id, n->Id)
        ->Composants()[0]
        ->SetMontant(8000);
    b.TableTaxeSejourForfaitaire->AjouterTaxe(x.Unite->Id, 1, 1, 0, 0, 80, b.PremierJour());
    x.Taxe = b.TableTaxeSejourPourcentage->AjouterTaxe(x.Unite->Id, 1, 0, 0, 500, 150, b.PremierJour());
    std::mt19937 alea(2026);
    TJour jour = b.PremierJour();
    for (int i = 0; i < NombreSejours; ++i) {
      const TJour debut = jour + static_cast<TJour>(alea() % 2);
      const TJour fin = debut + static_cast<TJour>(alea() % 4);
      b.TableSejour->CreerSejour(1, debut, fin, x.Unite);
      jour = fin + 1;
    }
    return x;
  }();
  return e;
}

TSejour* SejourAuHasard(std::mt19937& Alea) {
  TKOVABase& b = *Etablissement().Base;
  return b.TableSejour->SejourPosition(static_cast<int>(Alea() % static_cast<unsigned>(b.TableSejour->Nombre())));
}

void PrixDUnSejour(benchmark::State& State) {
  std::mt19937 alea(7);
  for (auto _ : State) {
    const TSejour* s = SejourAuHasard(alea);
    benchmark::DoNotOptimize(s->MontantDu() + s->TVADu());
  }
}
BENCHMARK(PrixDUnSejour)->Unit(benchmark::kMicrosecond);

void RenouvelerLesLignesDUnSejour(benchmark::State& State) {
  std::mt19937 alea(8);
  TKOVABase& b = *Etablissement().Base;
  for (auto _ : State) b.TableSejour->CreerLignesTaxe(SejourAuHasard(alea));
  State.counters["lignes"] = static_cast<double>(b.TableSupplementTaxePourcentage->Nombre());
}
BENCHMARK(RenouvelerLesLignesDUnSejour)->Unit(benchmark::kMicrosecond);

void UsageDUnReglage(benchmark::State& State) {
  TEtablissement& e = Etablissement();
  const TTarifTaxeSejour* r = e.Taxe->TarifDuJour(e.Base->PremierJour());
  for (auto _ : State) benchmark::DoNotOptimize(e.Base->TableTarifTaxeSejourPourcentage->TarifUtilise(r->Id));
}
BENCHMARK(UsageDUnReglage)->Unit(benchmark::kMicrosecond);

// A unit with ten years of stays on open invoices (one sale a month, its
// stays of 1 to 4 nights laid one after the other), taxed per adult and
// child and by a percentage: its adults' tax switched off and on again from
// its second day. Switched on, the tax takes over the unit from then (the
// percentage tax stops) and every stay of the ten years renews its tax
// lines of both kinds.
struct TUniteOuverte {
  std::unique_ptr<TKOVABase> Base;
  TTaxeSejour* Adultes = nullptr;
};

TUniteOuverte& UniteOuverte() {
  static TUniteOuverte e = [] {
    Etablissement();  // the folders and the clock
    TUniteOuverte x;
    x.Base = std::make_unique<TKOVABase>();
    TKOVABase& b = *x.Base;
    b.PreparerNouveauFichier();
    THebergement* h = b.TableHebergement->CreerHebergement("Gite", 0xFFFFFF, 0, 2, 1);
    x.Adultes = b.TableTaxeSejourForfaitaire->AjouterTaxe(h->Id, 1, 1, 0, 0, 80, b.PremierJour());
    b.TableTaxeSejourForfaitaire->AjouterTaxe(h->Id, 2, 1, 0, 0, 40, b.PremierJour());
    b.TableTaxeSejourPourcentage->AjouterTaxe(h->Id, 1, 0, 0, 500, 150, b.PremierJour() + 1);
    const THote* hote = b.TableHote->CreerHote("Client", "", 0);
    std::mt19937 alea(2027);
    TJour jour = b.PremierJour();
    const TJour fin10 = b.PremierJour() + 3650;
    int32_t facture = 0;
    TJour mois = -1;
    while (jour < fin10) {
      if (jour / 30 != mois) {
        mois = jour / 30;
        facture = b.TableVente->CreerVente(hote->Id, jour, 0)->Facture()->Id;
      }
      const TJour fin = jour + static_cast<TJour>(alea() % 4);
      if (TSejour* s = b.TableSejour->CreerSejour(facture, jour, fin, h)) b.TableSejour->SetNbEnfants(s, 1);
      jour = fin + 1 + static_cast<TJour>(alea() % 2);
    }
    return x;
  }();
  return e;
}

void BasculerLaTaxeDUnHebergement(benchmark::State& State) {
  TUniteOuverte& e = UniteOuverte();
  TKOVABase& b = *e.Base;
  TTableTaxeSejourForfaitaire& forfaits = *b.TableTaxeSejourForfaitaire;
  const TJour jour = b.PremierJour() + 1;
  bool fait = true;
  for (auto _ : State) {
    fait = forfaits.ActiverTaxe(e.Adultes, jour, false) && fait;
    fait = forfaits.ActiverTaxe(e.Adultes, jour, true) && fait;
  }
  if (!fait) State.SkipWithError("switch refused");
  State.counters["sejours"] = static_cast<double>(b.TableSejour->Nombre());
  State.counters["lignes"] = static_cast<double>(b.TableSupplementTaxeForfaitaire->Nombre());
}
BENCHMARK(BasculerLaTaxeDUnHebergement)->Unit(benchmark::kMillisecond);

}  // namespace
