// The settlement page of a guest with 50 sales in a base of 2,000 sales:
// the guest's invoice list (an invoice per sale, a payment on each, a free
// credit note on every fifth) filled again, alone and as the page shows it
// (rows, totals, offscreen paint).
#include <benchmark/benchmark.h>

#include <QWidget>
#include <memory>

#include "../Banc.h"
#include "../BancQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"
#include "sales/reglement/AffFactureClient.h"
#include "sales/reglement/DetailVentePaiement.h"

namespace {

// Both benchmarks share one base, built on first use and kept for the process, so its construction
// stays outside the timed loops. One fills the display table directly from the client; the other
// reaches the same kind of list through a widget, starting from the client's latest sale, and
// paints it.
constexpr int VentesDuClient = 50;
constexpr int AutresVentes = 1950;

// Client and Derniere point at records reached through Base and own nothing, so they are usable
// only while Base lives.
struct TEtablissement {
  std::unique_ptr<TKOVABase> Base = std::make_unique<TKOVABase>();
  THote* Client = nullptr;
  TVente* Derniere = nullptr;

  TEtablissement() {
    PreparerBanc();
    Base->PreparerNouveauFichier();
    THebergement* Unite = Base->TableHebergement->CreerHebergement("Chambre 1", 0xFFFFFF, 0, 2, 0);
    Client = Base->TableHote->CreerHote("Dupont", "", 0);
    const TJour Debut = Base->PremierJour() + 30;
    for (int i = 0; i < VentesDuClient + AutresVentes; ++i) {
      // Spreads the client's sales evenly among the others: i = 0, 40, ... 1960 gives exactly 50
      // of the 2,000.
      const bool DuClient = i % 40 == 0 && i / 40 < VentesDuClient;
      const THote* H = DuClient ? Client : Base->TableHote->CreerHote("Hote " + std::to_string(i), "", 0);
      if (!H) continue;
      // One unit serves every sale: starts two days apart keep the one-day stays from overlapping.
      const TJour Jour = Debut + 2 * i;
      TVente* V = Base->TableVente->CreerVente(H->Id, Jour, 0);
      Base->TableSejour->CreerSejour(V->Facture()->Id, Jour, Jour + 1, Unite);
      auto P = Base->TablePaiement->NouveauPaiement(V);
      TSaisiePaiement Saisie = SaisiePaiement(*P);
      Saisie.Montant = 5000;
      TTablePaiement::TResultatMontant Resultat;
      // The sale takes ownership of the payment only once it is recorded; after a failure the sale
      // stays without one.
      if (EnregistrerPaiement(*P, Saisie, nullptr, &Resultat)) V->AjouterPaiement(std::move(P));
      if (DuClient) {
        Derniere = V;
        // Client sales fall on multiples of 40, so multiples of 200 pick every fifth: ten credit
        // notes, from i = 0 to 1800.
        if (i % 200 == 0) Base->TableFactureAvoir->Valider(Base->TableFactureAvoir->CreerAvoir(V->Id, 1000));
      }
    }
  }
};

TEtablissement& Etablissement() {
  static TEtablissement E;
  return E;
}

void BM_ListeFacturesClient(benchmark::State& State) {
  TEtablissement& E = Etablissement();
  // Declared outside the loop, so each pass refills the same table.
  TTableAffFactureClient T;
  for (auto _ : State) {
    T.Remplir(E.Base.get(), E.Client);
    benchmark::DoNotOptimize(T.TotalNonSolde);
  }
  State.counters["lignes"] = T.Nombre();
}
BENCHMARK(BM_ListeFacturesClient)->Unit(benchmark::kMillisecond);

void BM_ListeFacturesClientAffichee(benchmark::State& State) {
  TEtablissement& E = Etablissement();
  TMereBanc Mere(E.Base.get());
  InstallerFicheMere(&Mere);
  TFrameListeFactureClient Liste;
  Liste.resize(500, 233);
  Liste.SetVente(E.Derniere);
  Liste.show();
  for (auto _ : State) {
    Liste.Actualiser();
    // repaint() paints at once, whereas update() would only queue the paint and leave it out of
    // the timing.
    Liste.repaint();
    benchmark::DoNotOptimize(Liste.Table.TotalRecu);
  }
  State.counters["lignes"] = Liste.Table.Nombre();
  InstallerFicheMere(nullptr);
}
BENCHMARK(BM_ListeFacturesClientAffichee)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }
