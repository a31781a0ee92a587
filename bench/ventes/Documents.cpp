// The invoice screen of a sale whose invoice prints on three pages (a stay
// and a supplement line on each of its nights): the first preview of a tab
// (the screen made on its invoice, the pages drawn, the view painted), and
// a zoom change (the view painted again at the new zoom). The view is
// painted into an image (grab), as the offscreen platform paints nothing
// by itself.
#include <benchmark/benchmark.h>

#include <QSlider>
#include <QTabWidget>
#include <QWidget>
#include <memory>

#include "../Banc.h"
#include "../BancQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/ComposantTarif.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "reports/QRApercu.h"
#include "sales/factures/AffichageFacture.h"
#include "sales/factures/PageFacture.h"

namespace {

// Nights of the stay: one supplement line each, three pages in all.
constexpr int NombreNuits = 110;

void Prix(TTarifCompose* T, int32_t Montant) { T->Composants()[0]->SetMontant(Montant); }

// A base with a sale of two invoices (the first validated), the second
// billing the long stay and its supplements.
struct TVenteBanc {
  std::unique_ptr<TKOVABase> B = std::make_unique<TKOVABase>();
  TMereBanc Mere{B.get()};
  TVente* Vente = nullptr;

  TVenteBanc() {
    PreparerBanc();
    B->PreparerNouveauFichier();
    InstallerFicheMere(&Mere);
    THebergement* Unite = B->TableHebergement->CreerHebergement("Chambre 1", 0xFFFFFF, 0, 2, 0);
    const int32_t Saison = B->TableSaison->SaisonSelonIndex(0)->Id;
    const int32_t Niveau = B->TableTarifParPersonne->NiveauDePersonnes(2)->Id;
    Prix(B->TableTarifHebergement->TarifDuJour(B->PremierJour(), Unite->Id, Saison, Niveau), 8000);
    THote* Hote = B->TableHote->CreerHote("Dupont", "", 0);
    const TJour Debut = B->PremierJour() + 400;
    Vente = B->TableVente->CreerVente(Hote->Id, Debut, 0);
    TFacture* F = Vente->Facture();
    B->TableFacture->MarquerDefinitive(F);
    B->TableSejour->CreerSejour(F->Id, Debut, Debut + NombreNuits - 1, Unite);
    for (int n = 0; n < NombreNuits; ++n) {
      TSupplement* X = B->TableSupplement->NouveauSupplement();
      B->TableSupplement->Renommer(X, "Supplement " + std::to_string(n));
      Prix(X->TarifDuJour(B->PremierJour()), 300 + n);
      B->TableRelationFactureSupplement->AjouterQuantiteLigne(F->Id, X->Id, Debut + n, 1);
    }
  }
  ~TVenteBanc() { InstallerFicheMere(nullptr); }
};

// The invoice's tab chosen: its screen made, its preview drawn and painted.
void BM_PremierePageDUnOnglet(benchmark::State& State) {
  TVenteBanc V;
  QWidget Hote;
  Hote.resize(1200, 800);
  TFichePageFacture* Page = nullptr;
  AfficherPageFacture(Page, &Hote);
  Hote.show();
  int Pages = 0;
  for (auto _ : State) {
    Page->SetVente(nullptr);
    Page->SetVente(V.Vente);
    benchmark::DoNotOptimize(Page->FrameFacture->QRPreview1->grab());
    Pages = Page->FrameFacture->QRPreview1->TotalPages();
  }
  State.counters["pages"] = Pages;
  LibererPageFacture(Page);
}
BENCHMARK(BM_PremierePageDUnOnglet)->Unit(benchmark::kMillisecond);

// The zoom moved between two of its stops, the view painted again.
void BM_ChangementDeZoom(benchmark::State& State) {
  TVenteBanc V;
  TFrameAffichageFacture F;
  F.resize(1200, 800);
  F.SetFacture(V.Vente->Facture());
  F.show();
  int Zoom = 50;
  for (auto _ : State) {
    Zoom = Zoom == 50 ? 100 : 50;
    F.TrackBar1->setValue(Zoom);
    benchmark::DoNotOptimize(F.QRPreview1->grab());
  }
  State.counters["pages"] = F.QRPreview1->TotalPages();
}
BENCHMARK(BM_ChangementDeZoom)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }
