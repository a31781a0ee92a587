// The follow-up page of a sale in a base of 20,000 letters written for
// 2,000 sales and 20 letter models: the page made, docked, given the sale
// (its letter rows picked among the 20,000) and painted offscreen; and the
// letter rows alone.
#include <benchmark/benchmark.h>

#include <QWidget>
#include <memory>

#include "../Banc.h"
#include "../BancQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dates.h"
#include "exchange/SelectionSejourSuivi.h"
#include "model/Courrier.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/SuiviSejour.h"
#include "model/Vente.h"
#include "shell/PagesVente.h"

namespace {

constexpr int NombreVentes = 2000;
constexpr int LettresParVente = 10;

struct TBaseLettres {
  std::unique_ptr<TKOVABase> Base = std::make_unique<TKOVABase>();
  TVente* Vente = nullptr;

  TBaseLettres() {
    PreparerBanc();
    Base->PreparerNouveauFichier();
    const TJour J = EncoderDate(2027, 3, 1);
    for (int m = 0; m < 20; ++m) {
      auto c = std::make_unique<TCourrier>(Base->TableCourrierModele.get());
      c->Code = "Modele " + std::to_string(m);
      c->Titre = "M" + std::to_string(m);
      c->Objet = c->Code;
      Base->TableCourrierModele->Ajouter(true, std::move(c));
    }
    for (int v = 0; v < NombreVentes; ++v) {
      THote* H = Base->TableHote->CreerHote("Hote " + std::to_string(v), "", 0);
      // The modulo spreads the sales over 300 days from 1 March 2027, six or seven a day: v = 1000
      // falls on J + 100, 9 June 2027.
      TVente* Ve = Base->TableVente->CreerVente(H->Id, J + v % 300, 0);
      for (int n = 1; n <= LettresParVente; ++n) {
        auto c = std::make_unique<TCourrier>(Base->TableCourrierBase.get());
        // The code is the one field set here that tells which sale a letter belongs to: a sale of
        // Id 42 gets 42_1 to 42_10, while titles and subjects repeat from sale to sale.
        c->Code = std::to_string(Ve->Id) + "_" + std::to_string(n);
        c->Titre = "Hote M1 " + std::to_string(n);
        c->Objet = "Modele 1";
        c->Personnalise = 1;
        Base->TableCourrierBase->Ajouter(true, std::move(c));
      }
      // Keeps the middle sale, v = 1000, with as many letters before it as after, give or take one
      // sale. The loop below dereferences Vente, so this index must be one that v reaches.
      if (v == NombreVentes / 2) Vente = Ve;
    }
    // Forty entries on consecutive days, receptions and sent mails in turn. Even s gives the odd
    // numbers 1 to 19, each twice (s = 2 and s = 22 both give 3).
    for (int s = 0; s < 40; ++s) {
      if (s % 2)
        Vente->TableSuivi->AjouterReception(1, "demande " + std::to_string(s % 5), J + s);
      else
        Vente->TableSuivi->AjouterSuivi(gsMailEnvoye, false, nullptr, 1 + s % 20, J + s);
    }
  }
};

TBaseLettres& Lettres() {
  static TBaseLettres B;
  return B;
}

void BM_PageSuiviOuverte(benchmark::State& State) {
  TBaseLettres& B = Lettres();
  TMereBanc Mere(B.Base.get());
  InstallerFicheMere(&Mere);
  InstallerPageSuivi(PagesVente());
  QWidget Panneau;
  Panneau.resize(1100, 560);
  Panneau.show();
  for (auto _ : State) {
    AfficherSelectionSejourSuivi(&Panneau);
    auto* P = PageAffichee<TFicheSelectionSejourSuivi>(PageSuivi);
    P->SetVente(B.Vente);
    Panneau.repaint();
    P->PanelPrincipal->repaint();
    benchmark::DoNotOptimize(P->Courriers.NombreCourriersVente);
    State.counters["lignes"] = P->Courriers.Nombre();
    // Freed in each round so that the next one makes the page anew. P is not to be used after
    // this, which is why the row count is read before it.
    LibererSelectionSejourSuivi();
  }
  // The page registry and the installed main window outlive this function but Mere does not, so
  // both are reset before returning.
  PagesVente() = TPagesVente{};
  InstallerFicheMere(nullptr);
}
BENCHMARK(BM_PageSuiviOuverte)->Unit(benchmark::kMillisecond);

void BM_LignesCourrierVente(benchmark::State& State) {
  TBaseLettres& B = Lettres();
  // One table serves all rounds, so later rounds time a refill rather than a first fill.
  TTableAffCourrierHote T;
  for (auto _ : State) {
    T.Remplir(*B.Base->TableCourrierModele, *B.Base->TableCourrierBase, B.Vente->Id);
    benchmark::DoNotOptimize(T.NombreCourriersVente);
  }
  State.counters["lignes"] = T.Nombre();
}
BENCHMARK(BM_LignesCourrierVente)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }
