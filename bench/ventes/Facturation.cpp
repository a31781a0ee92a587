// The billing page of a sale with a stay of 60 nights for three adults,
// two meals and two supplements every night, in a small generated
// establishment (tools/): after a discount typed on the stay, the rows
// rebuilt from the invoice and the page repainted offscreen.
#include <benchmark/benchmark.h>

#include <QWidget>
#include <memory>

#include "../Banc.h"
#include "../BancQt.h"
#include "GenerationEtablissement.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/ComposantTarif.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "sales/facturation/ActionsFacturation.h"
#include "sales/facturation/AffichageFacturation.h"
#include "shell/PagesVente.h"

namespace {

// Times one edit on a billing page, from the typed discount to the repainted widget. The setup
// prices a unit, two meals and two supplements, bills them on one invoice with the stay, then
// shows the page for that sale. Each pass finds the stay's row in the page's table, sets a new
// rate through FixerTauxRemise, and lets Actualiser rebuild the rows before the repaint. The page
// is reached through a shared instance, which has to be released at the end.
constexpr int NombreNuits = 60;

// Sets the amount of the first component only, so the tariff must already have one.
void Prix(TTarifCompose* T, int32_t Montant) { T->Composants()[0]->SetMontant(Montant); }

void BM_ActionEtRafraichissement(benchmark::State& State) {
  PreparerBanc();
  std::unique_ptr<TKOVABase> B = generation::Generer(generation::Petite());
  B->AvecPartenaires = 1;
  B->AvecCoffrets = 1;
  TMereBanc Mere(B.get());
  InstallerFicheMere(&Mere);
  THebergement* Unite = B->TableHebergement->CreerHebergement("Suite", 0xFFFFFF, 0, 2, 0);
  Unite->Capacite = 4;
  const int32_t Saison = B->TableSaison->SaisonSelonIndex(0)->Id;
  const int32_t Niveau = B->TableTarifParPersonne->NiveauDePersonnes(2)->Id;
  Prix(B->TableTarifHebergement->TarifDuJour(B->PremierJour(), Unite->Id, Saison, Niveau), 8000);
  THote* Hote = B->TableHote->CreerHote("Dupont", "", 0);
  const TJour Debut = B->PremierJour() + 400;
  TVente* Vente = B->TableVente->CreerVente(Hote->Id, Debut, 0);
  TFacture* F = Vente->Facture();
  TSejour* S = B->TableSejour->CreerSejour(F->Id, Debut, Debut + NombreNuits - 1, Unite);
  B->TableSejour->SetNbAdultes(S, 3);
  for (int k = 0; k < 2; ++k) {
    TRepas* R = B->TableRepas->NouveauRepas();
    B->TableRepas->Renommer(R, "Repas " + std::to_string(k));
    Prix(R->TarifDuJour(B->PremierJour()), 1500 + k);
    TSupplement* X = B->TableSupplement->NouveauSupplement();
    B->TableSupplement->Renommer(X, "Supplement " + std::to_string(k));
    Prix(X->TarifDuJour(B->PremierJour()), 300 + k);
    // Two rounds of 60 nights with two calls each make 240 additions to the invoice, the meals
    // counted 3 a night for the three adults.
    for (int n = 0; n < NombreNuits; ++n) {
      B->TableRelationFactureRepas->AjouterQuantiteLigne(F->Id, R->Id, Debut + n, 3);
      B->TableRelationFactureSupplement->AjouterQuantiteLigne(F->Id, X->Id, Debut + n, 1);
    }
  }
  QWidget Hote2;
  Hote2.resize(1100, 460);
  TPagesVente Pages;
  InstallerPageFacturation(Pages);
  Pages.Pages[PageFacturation].Afficher(&Hote2);
  Pages.Pages[PageFacturation].SetVente(Vente, {});
  Hote2.show();
  // Fetched after the page has been displayed and given its sale, so the loop works on the page
  // set up above.
  TFrameAffichageFacturation* Page = TFrameAffichageFacturation::Instance();
  int32_t Taux = 0;
  for (auto _ : State) {
    // The rate goes 100, 200, up to 4900, then 0 and round again, so two passes in a row never set
    // the same value and each one has a real change to apply.
    Taux = (Taux + 100) % 5000;
    // Looked up again on each pass, since Actualiser rebuilds the rows and a pointer kept from the
    // pass before could be stale.
    const TAffFacturation* L = Page->Table.Chercher(GenreHebergement, S->Id);
    FixerTauxRemise(*Vente, *L, Taux, TOrigineSaisie::Cellule);
    Page->Actualiser();
    Hote2.repaint();
    benchmark::DoNotOptimize(Page->Table.TotalDu);
  }
  // The page is released while its parent widget, the sale and the base still exist. The base is
  // declared first among the locals that use it, so it is destroyed after them.
  TFrameAffichageFacturation::Liberer();
  InstallerFicheMere(nullptr);
}
BENCHMARK(BM_ActionEtRafraichissement)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }
