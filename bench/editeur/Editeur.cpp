// The sale editor over a large establishment: 200 units, 20,000 guests
// (a surname shared by about ten of them) and ten years of sales, each with
// its invoice and a stay of 1 to 7 nights. Opening the editor on a sale,
// showing its contact page (the guest form with its lists) and its
// accounting page, and the known-guest look-up that runs when a name is
// left in the guest form.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../Banc.h"
#include "../BancQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "accounting/SelectionSejourComptabilite.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "planning/EditeurVente.h"
#include "planning/SelectionSejour.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"

namespace {

constexpr int NombreUnites = 200;
constexpr int NombreHotes = 20000;
constexpr int NombreNoms = 2000;
constexpr int NombreNuits = 3650;

// The main window as the model and the screens reach it: one open base.
class TMereBanc : public TAccesFicheMere {
public:
  explicit TMereBanc(TKOVABase* B) : Base(B) {}
  TKOVABase* GetBase(int Index) const override { return Index == 0 ? Base : nullptr; }
  TypeEnteteCourrier* GetEnteteCourrier() const override { return nullptr; }
  TParametreCFG* GetParametreCFG() const override { return nullptr; }
  TParametreLOG* GetParametreLOG() const override { return nullptr; }

private:
  TKOVABase* Base;
};

// Loaded in bulk as a reader does.
std::unique_ptr<TKOVABase> Construire() {
  PreparerBanc();
  auto b = std::make_unique<TKOVABase>();
  b->PreparerNouveauFichier();
  for (int u = 1; u <= NombreUnites; ++u)
    b->TableHebergement->CreerHebergement("Chambre " + std::to_string(u), 0xFFFFFF, 0, 2, 1);
  for (int h = 0; h < NombreHotes; ++h) {
    THote* Hote = b->TableHote->CreerHote("Famille " + std::to_string(h % NombreNoms), "", 0);
    b->TableHote->SetPrenom(Hote, "Prenom " + std::to_string(h / NombreNoms));
  }
  const int32_t exercice = b->TableExercice->ExerciceCourant()->Id;
  std::mt19937 alea(2026);
  TTableVente& ventes = *b->TableVente;
  TTableFacture& factures = *b->TableFacture;
  TTableSejour& sejours = *b->TableSejour;
  for (TTableArticle* t : std::vector<TTableArticle*>{&ventes, &factures, &sejours}) t->DebutChargement();
  std::vector<int64_t> libre(NombreUnites + 1, 0);
  std::string code;
  int32_t id = 0;
  for (int u = 1, pleines = 0; pleines < NombreUnites; u = u % NombreUnites + 1) {
    const int64_t debut = libre[static_cast<size_t>(u)] + alea() % 4;
    const int64_t fin = debut + alea() % 7;
    if (fin >= NombreNuits) {
      ++pleines;
      continue;
    }
    pleines = 0;
    libre[static_cast<size_t>(u)] = fin + 1;
    ++id;
    auto v = std::make_unique<TVente>(&ventes);
    v->Id = id;
    v->Numero = id;
    v->IdHote = static_cast<int32_t>(1 + alea() % NombreHotes);
    v->IdExercice = exercice;
    v->Date = static_cast<TJour>(b->PremierJour() + std::max<int64_t>(0, debut - 30));
    code = CodeAlphaSuivant(code);
    v->Code = code;
    ventes.AjouterLu(std::move(v));
    auto f = std::make_unique<TFacture>(&factures);
    f->Id = id;
    f->IdVente = id;
    f->Date = b->PremierJour() + debut - 10.0;
    factures.AjouterLu(std::move(f));
    auto s = std::make_unique<TSejour>(&sejours);
    s->Id = id;
    s->IdFacture = id;
    s->IdHebergement = u;
    s->PremiereNuit = static_cast<TJour>(b->PremierJour() + debut);
    s->DerniereNuit = static_cast<TJour>(b->PremierJour() + fin);
    sejours.AjouterLu(std::move(s));
  }
  for (TTableArticle* t : std::vector<TTableArticle*>{&ventes, &factures, &sejours}) t->FinChargement();
  return b;
}

TKOVABase& Base() {
  static const std::unique_ptr<TKOVABase> b = [] {
    auto base = Construire();
    static TMereBanc mere(base.get());
    InstallerFicheMere(&mere);
    InstallerEditeurVente(ServicesEcrans(), PagesVente());
    InstallerPageComptabilite(PagesVente());
    return base;
  }();
  return *b;
}

// The editor on the sale at a spread position of the table, alone in the
// selection, as ModifierSelectionVente opens it before its modal loop:
// shown and painted.
void Ouvrir(TFicheSelectionSejour& E, TKOVABase& B, int& Tour) {
  const int n = B.TableVente->Nombre();
  B.TableVente->SelectionnerVente(B.TableVente->Vente((Tour++ * 7919) % n));
  E.ModeModification = true;
  E.AllerAVente(0);
  E.show();
  QCoreApplication::processEvents();
}

// The editor opened on a sale, then closed.
void OuvrirEditeur(benchmark::State& State) {
  TKOVABase& b = Base();
  int tour = 0;
  for (auto _ : State) {
    TFicheSelectionSejour E;
    Ouvrir(E, b, tour);
    E.done(mrAnnuler);
  }
  State.counters["ventes"] = b.TableVente->Nombre();
}
BENCHMARK(OuvrirEditeur)->Unit(benchmark::kMillisecond);

// A page of the editor shown (the page before freed), and painted.
void AfficherPage(benchmark::State& State) {
  TKOVABase& b = Base();
  int tour = 0;
  TFicheSelectionSejour E;
  Ouvrir(E, b, tour);
  const bool Comptabilite = State.range(0) == PageComptabilite;
  for (auto _ : State) {
    if (Comptabilite)
      E.BtnComptabiliteMouseUp();
    else
      E.BtnContactMouseUp();
    QCoreApplication::processEvents();
    State.PauseTiming();
    E.BtnPlanningMouseUp();
    QCoreApplication::processEvents();
    State.ResumeTiming();
  }
  E.done(mrAnnuler);
}
BENCHMARK(AfficherPage)->Arg(PageContact)->Arg(PageComptabilite)->Unit(benchmark::kMillisecond);

// The guests known under a name, as the guest form asks when its name is
// left: about ten of 20,000 guests.
void HoteConnu(benchmark::State& State) {
  Base();
  std::mt19937 alea(3);
  size_t trouves = 0;
  for (auto _ : State) {
    const std::string nom = "famille " + std::to_string(alea() % NombreNoms);
    trouves += ServicesEcrans().ChercherHomonymes(nom, "", "", "").size();
  }
  State.counters["par nom"] = double(trouves) / double(State.iterations());
}
BENCHMARK(HoteConnu)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }
