// The income statement and the balance sheet of the bench establishment's
// last full fiscal year and the year before it (200 units, ten years): each
// computed whole, from the year's expenses, sales and movements to its rows,
// as the statement screens compute them when shown (the balance sheet from
// the years' ends kept by a first computation; after a change of one
// document, the ends brought up to date by that document; after a change of
// the tariffs, every year walked again; after a price rise of the meal
// billed on nearly every sale, or of the most sold unit's nights, by the
// sales of its invoices not validated with a day the new price reaches);
// the general ledger of that year, from its documents to its closed account
// blocks, the same ways; the sales journal of that year as the journals
// screen fills it; the cash statement of that year (every payment, expense
// and movement since the base's first day walked) and the VAT rows of one
// of its quarters; the products list of that year; the checks that walk the
// validated nights (a tariff's start day, the person levels and their form,
// the periods, the pricing rule), each refused, through the calls the
// screens make; the products and receipts lists of the whole file, filled
// and sorted again by each of their columns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "FichierBanc.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "accounting/AffMouvementCaisse.h"
#include "accounting/AffTaxe.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/NuitsFacture.h"
#include "model/Paiement.h"
#include "model/Periode.h"
#include "model/RelationFactureRessource.h"
#include "model/ReleveTVA.h"
#include "model/Repas.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"
#include "model/livres/DataBilan.h"
#include "model/livres/DataResultat.h"
#include "model/livres/Ecriture.h"
#include "model/livres/EcritureGeneree.h"
#include "model/livres/GrandLivre.h"
#include "model/livres/SoldesExercice.h"
#include "sales/listes/AffFacture.h"
#include "sales/listes/AffProduit.h"

namespace {

// KOVA_BANC_ANNEES sets the establishment's years (ten by default).
TKOVABase& Base() {
  static std::unique_ptr<TKOVABase> b = [] {
    generation::TTaille t;
    if (const char* a = std::getenv("KOVA_BANC_ANNEES"); a && std::atoi(a) > 0) t.Annees = std::atoi(a);
    return OuvrirBanc(t);
  }();
  return *b;
}

TExercice* Annee(benchmark::State& State) {
  TExercice* e = Base().TableExercice->ChercherParDate(EncoderDate(2025, 6, 30));
  if (!e) State.SkipWithError("no fiscal year 2025");
  return e;
}

void Compter(benchmark::State& State, const TExercice& Exercice, int Lignes) {
  State.counters["lignes"] = Lignes;
  State.counters["ventes_n"] = Base().TableVente->CompterExercice(Exercice.Id);
}

void CompteDeResultat(benchmark::State& State) {
  TExercice* e = Annee(State);
  if (!e) return;
  TTableDataResultat t(&Base());
  // The invoice figures kept from a first computation, as after the
  // screen's first fill.
  t.SetExercice(e);
  for (auto _ : State) t.SetExercice(e);
  Compter(State, *e, t.Nombre());
}
BENCHMARK(CompteDeResultat)->Unit(benchmark::kMillisecond);

void Bilan(benchmark::State& State) {
  TExercice* e = Annee(State);
  if (!e) return;
  TTableDataBilan t(&Base());
  t.SetExercice(e);
  for (auto _ : State) t.SetExercice(e);
  Compter(State, *e, t.Nombre());
}
BENCHMARK(Bilan)->Unit(benchmark::kMillisecond);

// One document of 2021 changed back and forth through the calls the
// screens make: a payment's amount as the payment dialog stores it, an
// expense's day, a validated sale's stay discount as its editor sets it
// (the invoice re-issued each time), a guest's name or phone in its form.
// The years before 2021 stay kept; what the document brings is taken out of
// the ends of 2021 and after, and what it brings now put in. Or a price: a
// meal's, a service's, a unit's night, or a rise of the most billed meal's
// or of the most sold unit's nights.
// A payment of 2021 on a sale whose invoice is not validated (the dialog
// refuses another amount on a validated one).
TPaiement* PaiementDe2021() {
  static TPaiement* p = [] {
    for (TKOVAArticle* a : Base().TablePaiement->Articles)
      if (auto* x = static_cast<TPaiement*>(a); x->Date() >= EncoderDate(2021, 3, 1) && x->Montant() > 100 && x->Vente())
        if (const TFacture* f = x->Vente()->Facture(); !f || f->NonValidee()) return x;
    return static_cast<TPaiement*>(nullptr);
  }();
  return p;
}

TDepense* DepenseDe2021() {
  static TDepense* d = [] {
    for (TKOVAArticle* a : Base().TableDepense->Articles)
      if (auto* x = static_cast<TDepense*>(a); x->Date >= EncoderDate(2021, 3, 1) && x->Date <= EncoderDate(2021, 10, 1))
        return x;
    return static_cast<TDepense*>(nullptr);
  }();
  return d;
}

// The stays of a sale's current invoice.
std::vector<TSejour*> Sejours(TVente& V) {
  return ListeParcourue<TSejour>([&](void* P, TFonctionParcours F) { return V.PourChaqueSejour(P, F); });
}

// The sales of 2021 with a stay and a validated invoice: each change takes
// the next, whose invoice its editor re-issues.
const std::vector<TVente*>& VentesDe2021() {
  static const std::vector<TVente*> v = [] {
    std::vector<TVente*> r;
    for (TKOVAArticle* a : Base().TableVente->Articles)
      if (auto* x = static_cast<TVente*>(a); x->Date >= EncoderDate(2021, 3, 1) && x->Date <= EncoderDate(2021, 10, 1))
        if (const TFacture* f = x->Facture(); f && f->Validee() && !Sejours(*x).empty()) r.push_back(x);
    return r;
  }();
  return v;
}

// The meal (or service) tariff a change adds, as the rates view adds one:
// from the first day a new tariff of the group may start (not before
// today), beside the first meal (service) tariff; then taken out again.
bool ChangerTarifAjoute(TTableTarifCompose& t, const TTableArticle& Composants, TTarifCompose*& Ajoute) {
  if (Ajoute) {
    const bool fait = t.SupprimerTarif(Ajoute);
    Ajoute = nullptr;
    return fait;
  }
  const TTarifCompose* r = t.Nombre() > 0 ? static_cast<TTarifCompose*>(t.ArticleParPosition(0)) : nullptr;
  if (!r) return false;
  TJour d = std::max(t.PremierJourNouveauTarif(r->IdElement(), r->IdNiveau(), r->IdSaison()), Aujourdhui());
  TTarifCompose* n = t.AjouterTarif(d, r->IdElement(), r->IdSaison(), r->IdNiveau());
  while (!n && d < INT32_MAX) n = t.AjouterTarif(++d, r->IdElement(), r->IdSaison(), r->IdNiveau());
  if (!n) return false;
  for (TKOVAArticle* a : Composants.Articles)
    if (auto* c = static_cast<TComposantTarif*>(a); c->IdTarif() == n->Id) c->SetMontant(c->Montant() + 250);
  Ajoute = n;
  return true;
}
TTarifCompose* TarifRepasAjoute = nullptr;
bool ChangerRepas() {
  return ChangerTarifAjoute(*Base().TableTarifRepas, *Base().TableComposantTarifRepas, TarifRepasAjoute);
}
TTarifCompose* TarifPrestationAjoute = nullptr;
bool ChangerPrestation() {
  return ChangerTarifAjoute(*Base().TableTarifPrestation, *Base().TableComposantTarifPrestation,
                            TarifPrestationAjoute);
}

// The meal billed on the most invoice lines (breakfast in the bench's
// establishment: on nearly every sale), and the first tariff of its first
// group.
const TTarifCompose* TarifRepasLePlusFacture() {
  static const TTarifCompose* r = [] {
    std::unordered_map<int32_t, int> lignes;
    for (const TKOVAArticle* a : Base().TableRelationFactureRepas->Articles)
      ++lignes[static_cast<const TRelationFactureRessource*>(a)->IdArticle()];
    int32_t repas = 0;
    for (const auto& [id, n] : lignes)
      if (!repas || n > lignes[repas] || (n == lignes[repas] && id < repas)) repas = id;
    const TTarifCompose* t = Base().TableTarifRepas->TarifDeRang(repas, 0);
    if (t) std::fprintf(stderr, "repas %d : %d lignes\n", repas, lignes[repas]);
    return t;
  }();
  return r;
}

// A price rise of that meal as the rates view makes it: a new evolution of
// its tariff from the first day one may start (not before today), with the
// components of the tariff it follows, each raised by 1,00; then taken out
// again.
TTarifCompose* EvolutionRepasAjoutee = nullptr;
bool ChangerRepasFacture() {
  TTableTarifCompose& t = *Base().TableTarifRepas;
  if (EvolutionRepasAjoutee) {
    const bool fait = t.SupprimerTarif(EvolutionRepasAjoutee);
    EvolutionRepasAjoutee = nullptr;
    return fait;
  }
  const TTarifCompose* r = TarifRepasLePlusFacture();
  if (!r) return false;
  TJour d = std::max(t.PremierJourNouveauTarif(r->IdElement(), r->IdNiveau(), r->IdSaison()), Aujourdhui());
  TTarifCompose* n = t.AjouterEvolution(d, r->IdElement(), r->IdSaison(), r->IdNiveau());
  while (!n && d < INT32_MAX) n = t.AjouterEvolution(++d, r->IdElement(), r->IdSaison(), r->IdNiveau());
  if (!n) return false;
  for (TComposantTarif* c : n->Composants())
    if (!c->SetMontant(c->Montant() + 100)) return false;
  EvolutionRepasAjoutee = n;
  return true;
}

// The unit with the most stays, and its tariff of today's nights for two
// persons.
const TTarifCompose* TarifNuitLePlusVendu() {
  static const TTarifCompose* r = [] {
    std::unordered_map<int32_t, int> sejours;
    for (const TKOVAArticle* a : Base().TableSejour->Articles) ++sejours[static_cast<const TSejour*>(a)->IdHebergement()];
    int32_t unite = 0;
    for (const auto& [id, n] : sejours)
      if (!unite || n > sejours[unite] || (n == sejours[unite] && id < unite)) unite = id;
    const TTarifCompose* t = Base().TableTarifHebergement->TarifParPersonnes(Aujourdhui(), unite, 2);
    if (t) std::fprintf(stderr, "hébergement %d : %d séjours\n", unite, sejours[unite]);
    return t;
  }();
  return r;
}

// A price rise of that unit's nights as the rates view makes it: a new
// evolution of that tariff's group from the first day one may start (not
// before today), with the components of the tariff it follows, each raised
// by 1,00; then taken out again.
TTarifCompose* EvolutionNuitAjoutee = nullptr;
bool ChangerNuitFacturee() {
  TTableTarifCompose& t = *Base().TableTarifHebergement;
  if (EvolutionNuitAjoutee) {
    const bool fait = t.SupprimerTarif(EvolutionNuitAjoutee);
    EvolutionNuitAjoutee = nullptr;
    return fait;
  }
  const TTarifCompose* r = TarifNuitLePlusVendu();
  if (!r) return false;
  TJour d = t.PremierJourEvolution(*r);
  TTarifCompose* n = t.AjouterEvolution(d, r->IdElement(), r->IdSaison(), r->IdNiveau());
  while (!n && d < INT32_MAX) n = t.AjouterEvolution(++d, r->IdElement(), r->IdSaison(), r->IdNiveau());
  if (!n) return false;
  for (TComposantTarif* c : n->Composants())
    if (!c->SetMontant(c->Montant() + 100)) return false;
  EvolutionNuitAjoutee = n;
  return true;
}

// A guest of a sale of 2021 changed as its form writes it: its name, then
// its phone, each reported as the form reports it (a new text each time,
// from one run of a benchmark to the next too: the form reports nothing
// unchanged).
bool ChangerHote() {
  static int fois = 0;
  const std::vector<TVente*>& ventes = VentesDe2021();
  THote* h = ventes.empty() ? nullptr : ventes.front()->Hote();
  if (!h) return false;
  ++fois;
  if (fois % 2)
    h->FixerTexte(&THote::Tel1, "06 00 00 " + std::to_string(fois));
  else
    Base().TableHote->SetNom(h, "Famille " + std::to_string(fois));
  Base().SetModifie(false);
  return true;
}

// The first component of a table of tariff components.
TComposantTarif* PremierComposant(TTableArticle& T) {
  return T.Nombre() > 0 ? static_cast<TComposantTarif*>(T.ArticleParPosition(0)) : nullptr;
}

enum TChangement { cPaiement, cDepense, cVente, cRepas, cRepasFacture, cNuitFacture, cTarif, cPrestation, cHote };

// Changes the document; false when there is none.
bool Changer(TChangement Changement, int Fois) {
  switch (Changement) {
    case cPaiement:
      if (TPaiement* p = PaiementDe2021()) {
        TSaisiePaiement s;
        s.Montant = p->Montant() + (Fois % 2 ? -100 : 100);
        s.Date = p->Date();
        s.NumeroPiece = p->Reference;
        s.Nature = p->NaturePaiement();
        s.ReleveBancaire = p->ReleveBancaire();
        s.ReleveTVA = p->ReleveTVA();
        return EnregistrerPaiement(*p, s);
      }
      return false;
    case cDepense:
      if (TDepense* d = DepenseDe2021()) return Base().TableDepense->Redater(d, d->Date + (Fois % 2 ? -1 : 1));
      return false;
    case cVente:
      // The stay's discount, as its sale's editor sets it.
      if (const std::vector<TVente*>& ventes = VentesDe2021(); !ventes.empty()) {
        TVente* v = ventes[size_t(Fois) % ventes.size()];
        const std::vector<TSejour*> sejours = Sejours(*v);
        return !sejours.empty() && v->FixerMontantRemiseHebergement(sejours.front(), Fois % 2 ? 0 : 1000);
      }
      return false;
    case cRepas:
      return ChangerRepas();
    case cRepasFacture:
      return ChangerRepasFacture();
    case cNuitFacture:
      return ChangerNuitFacturee();
    case cPrestation:
      return ChangerPrestation();
    case cHote:
      return ChangerHote();
    case cTarif:
      if (TComposantTarif* c = PremierComposant(*Base().TableComposantTarifHebergement)) {
        c->SetMontant(c->Montant() + (Fois % 2 ? -100 : 100));
        return true;
      }
      return false;
  }
  return false;
}

void BilanApresUnChangement(benchmark::State& State, TChangement Changement) {
  TExercice* e = Annee(State);
  if (!e) return;
  TTableDataBilan t(&Base());
  t.SetExercice(e);
  int fois = 0;
  for (auto _ : State) {
    if (!Changer(Changement, fois++)) {
      State.SkipWithError("no document of 2021 to change");
      return;
    }
    t.SetExercice(e);
  }
  Compter(State, *e, t.Nombre());
}
BENCHMARK_CAPTURE(BilanApresUnChangement, paiement, cPaiement)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BilanApresUnChangement, depense, cDepense)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BilanApresUnChangement, vente, cVente)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BilanApresUnChangement, repas, cRepas)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BilanApresUnChangement, repas_facture, cRepasFacture)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BilanApresUnChangement, tarif, cTarif)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BilanApresUnChangement, prestation, cPrestation)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BilanApresUnChangement, hote, cHote)->Unit(benchmark::kMillisecond);

// The same after a change of the tariffs' side: every invoice priced again
// too.
void BilanFroid(benchmark::State& State) {
  TExercice* e = Annee(State);
  if (!e) return;
  TTableDataBilan t(&Base());
  for (auto _ : State) {
    Base().NoterChangementPrix();
    t.SetExercice(e);
  }
  Compter(State, *e, t.Nombre());
}
BENCHMARK(BilanFroid)->Unit(benchmark::kMillisecond);

void GrandLivre(benchmark::State& State) {
  TExercice* e = Annee(State);
  if (!e) return;
  // The ledger reads the base's current fiscal year.
  Base().TableExercice->SelectionnerSeul(e->Id);
  TTableData t;
  t.BaseDonnees = &Base();
  // The invoice figures kept from a first computation, as after the
  // page's first fill.
  t.Calculer();
  for (auto _ : State) t.Calculer();
  Compter(State, *e, t.Nombre());
}
BENCHMARK(GrandLivre)->Unit(benchmark::kMillisecond);

// The same ledger after one document of 2021 changed (see above); "notes":
// the documents the change marks for the books, on average.
void GrandLivreApresUnChangement(benchmark::State& State, TChangement Changement) {
  TExercice* e = Annee(State);
  if (!e) return;
  Base().TableExercice->SelectionnerSeul(e->Id);
  TTableData t;
  t.BaseDonnees = &Base();
  t.Calculer();
  int fois = 0;
  uint64_t notes = 0;
  for (auto _ : State) {
    const uint64_t avant = Base().SoldesExercices().NombreNotes();
    if (!Changer(Changement, fois++)) {
      State.SkipWithError("no document of 2021 to change");
      return;
    }
    notes += Base().SoldesExercices().NombreNotes() - avant;
    t.Calculer();
  }
  Compter(State, *e, t.Nombre());
  State.counters["notes"] = benchmark::Counter(static_cast<double>(notes), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(GrandLivreApresUnChangement, paiement, cPaiement)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrandLivreApresUnChangement, depense, cDepense)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrandLivreApresUnChangement, vente, cVente)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrandLivreApresUnChangement, repas, cRepas)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrandLivreApresUnChangement, repas_facture, cRepasFacture)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrandLivreApresUnChangement, nuit_facturee, cNuitFacture)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrandLivreApresUnChangement, tarif, cTarif)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrandLivreApresUnChangement, prestation, cPrestation)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrandLivreApresUnChangement, hote, cHote)->Unit(benchmark::kMillisecond);

// The same ledger after a change of the tariffs' side, as the first one
// after the file is opened: every invoice priced again, every year walked.
void GrandLivreFroid(benchmark::State& State) {
  TExercice* e = Annee(State);
  if (!e) return;
  Base().TableExercice->SelectionnerSeul(e->Id);
  TTableData t;
  t.BaseDonnees = &Base();
  for (auto _ : State) {
    Base().NoterChangementPrix();
    t.Calculer();
  }
  Compter(State, *e, t.Nombre());
}
BENCHMARK(GrandLivreFroid)->Unit(benchmark::kMillisecond);

// The sales journal of the year: every sale's entries in the sales
// journal, with their piece headers and totals (the invoice figures kept
// from the previous run, as after the screen's first fill), the listing
// emptied first (a listing kept would be brought up to date instead).
void JournalVentes(benchmark::State& State) {
  TExercice* e = Annee(State);
  if (!e) return;
  Base().TableExercice->SelectionnerSeul(e->Id);
  TJournal* j = Base().TableJournaux->JournalVentes();
  TTableEcritureJournal t;
  t.BaseEcritures = &Base();
  t.RemplirJournalVentes(j);
  for (auto _ : State) {
    t.Reinitialiser(false);
    t.RemplirJournalVentes(j);
  }
  Compter(State, *e, t.Nombre());
}
BENCHMARK(JournalVentes)->Unit(benchmark::kMillisecond);

// The same after a change: every invoice of the year priced again.
void JournalVentesFroid(benchmark::State& State) {
  TExercice* e = Annee(State);
  if (!e) return;
  Base().TableExercice->SelectionnerSeul(e->Id);
  TJournal* j = Base().TableJournaux->JournalVentes();
  TTableEcritureJournal t;
  t.BaseEcritures = &Base();
  for (auto _ : State) {
    Base().NoterChangementPrix();
    t.RemplirJournalVentes(j);
  }
  Compter(State, *e, t.Nombre());
}
BENCHMARK(JournalVentesFroid)->Unit(benchmark::kMillisecond);

// The products list of the year (its sales' current invoices, one row per
// revenue account of each billed item, sorted by date), from the figures
// kept by a first fill.
void ProduitsAnnee(benchmark::State& State) {
  TExercice* e = Annee(State);
  if (!e) return;
  Base().DebutPeriode = e->Debut;
  Base().FinPeriode = e->Fin;
  TTableAffProduit t;
  t.Remplir(Base());
  for (auto _ : State) t.Remplir(Base());
  Compter(State, *e, t.Nombre());
}
BENCHMARK(ProduitsAnnee)->Unit(benchmark::kMillisecond);

// The products list of the whole file (every year's sales) filled sorted
// by date with its day and month subtotals, then sorted again as a click on
// a column's header does: by sale, by guest, by item (each with its
// subtotals), back by date.
TTableAffProduit& ProduitsTout() {
  Base().DebutPeriode = Base().PremierJour();
  Base().FinPeriode = DernierJourAnnee(Base().DerniereAnnee);
  static std::unique_ptr<TTableAffProduit> t = [] {
    auto p = std::make_unique<TTableAffProduit>();
    p->Remplir(Base());
    return p;
  }();
  return *t;
}

void ProduitsToutRemplir(benchmark::State& State) {
  TTableAffProduit& t = ProduitsTout();
  for (auto _ : State) t.Remplir(Base());
  State.counters["lignes"] = t.Nombre();
}
BENCHMARK(ProduitsToutRemplir)->Unit(benchmark::kMillisecond)->Iterations(1);

// Argument: the column's shown number; each case sorts from the column the
// case before left (the date's first).
void ProduitsToutRetri(benchmark::State& State) {
  TTableAffProduit& t = ProduitsTout();
  for (auto _ : State) t.SetColonneTri(static_cast<int>(State.range(0)));
  State.counters["lignes"] = t.Nombre();
}
BENCHMARK(ProduitsToutRetri)->Arg(1)->Arg(2)->Arg(5)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every shown column of the products list in turn, then back by date (a
// column the options hide is skipped).
void ProduitsToutRetriChaqueColonne(benchmark::State& State) {
  TTableAffProduit& t = ProduitsTout();
  if (State.range(0) >= t.NombreColonnesAffichees()) {
    State.SkipWithError("column not shown");
    return;
  }
  for (auto _ : State) t.SetColonneTri(static_cast<int>(State.range(0)));
  State.counters["lignes"] = t.Nombre();
}
BENCHMARK(ProduitsToutRetriChaqueColonne)
    ->DenseRange(1, NombreColonnesProduit - 1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The receipts list of the whole file (every year's invoices) filled sorted
// by sale date with its sale heading rows and month subtotals, then sorted
// again by each shown column in turn as a click on its header does, back
// by sale date.
TTableAffFacture& RecettesTout() {
  Base().DebutPeriode = Base().PremierJour();
  Base().FinPeriode = DernierJourAnnee(Base().DerniereAnnee);
  static std::unique_ptr<TTableAffFacture> t = [] {
    auto p = std::make_unique<TTableAffFacture>();
    p->Remplir(Base());
    return p;
  }();
  return *t;
}

void RecettesToutRemplir(benchmark::State& State) {
  TTableAffFacture& t = RecettesTout();
  for (auto _ : State) t.Remplir(Base());
  State.counters["lignes"] = t.Nombre();
}
BENCHMARK(RecettesToutRemplir)->Unit(benchmark::kMillisecond)->Iterations(1);

void RecettesToutRetri(benchmark::State& State) {
  TTableAffFacture& t = RecettesTout();
  if (State.range(0) >= t.NombreColonnesAffichees()) {
    State.SkipWithError("column not shown");
    return;
  }
  for (auto _ : State) t.SetColonneTri(Base(), static_cast<int>(State.range(0)));
  State.counters["lignes"] = t.Nombre();
}
BENCHMARK(RecettesToutRetri)
    ->DenseRange(1, NombreColonnesFacture - 1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The generated payments all go through the bank: one in three of them
// becomes a cash payment, so that the cash statement has rows to show.
void PaiementsEnEspeces() {
  static const bool Fait = [] {
    TKOVABase& b = Base();
    const TNaturePaiement* espece = nullptr;
    for (int i = 0; i < b.TableNaturePaiement->Nombre() && !espece; ++i)
      if (const TNaturePaiement* n = b.TableNaturePaiement->NatureParType(i); n->Caisse) espece = n;
    for (int i = 0; espece && i < b.TablePaiement->Nombre(); i += 3)
      static_cast<TPaiement*>(b.TablePaiement->ArticleParPosition(i))->SetNaturePaiement(espece);
    return true;
  }();
  (void)Fait;
}

// The cash statement of the year with its month rows.
void Caisse(benchmark::State& State) {
  TExercice* e = Annee(State);
  if (!e) return;
  PaiementsEnEspeces();
  Base().DebutPeriode = e->Debut;
  Base().FinPeriode = e->Fin;
  TTableAffMouvementCaisse t;
  for (auto _ : State) t.Remplir(Base(), false);
  Compter(State, *e, t.Nombre());
}
BENCHMARK(Caisse)->Unit(benchmark::kMillisecond);

// The generated tariffs name no account, hence no VAT rate: the nights are
// put on the account that carries 20 % of VAT, so that every sale has its
// VAT group.
void NuitsAvecTVA() {
  static const bool Fait = [] {
    TKOVABase& b = Base();
    const TCompte* k = b.TableCompte->ChercherParNumero("70612");
    TTableArticle& t = *b.TableComposantTarifHebergement;
    for (int i = 0; k && i < t.Nombre(); ++i) {
      auto* c = static_cast<TComposantTarif*>(t.ArticleParPosition(i));
      c->SetIdCompte(k->Id);
    }
    return true;
  }();
  (void)Fait;
}

class TFicheMereBanc : public TAccesFicheMere {
public:
  TKOVABase* GetBase(int Index) const override { return Index == 0 ? &Base() : nullptr; }
  TypeEnteteCourrier* GetEnteteCourrier() const override { return nullptr; }
  TParametreCFG* GetParametreCFG() const override { return nullptr; }
  TParametreLOG* GetParametreLOG() const override { return nullptr; }
};

// The VAT rows of the quarter from April to June, with the rate subtotals;
// cold: every invoice priced again first.
void ReleveTVA(benchmark::State& State, bool Froid) {
  TExercice* e = Annee(State);
  TReleveTVA* r = e ? Base().TableReleveTVA->ChercherParDate(EncoderDate(2025, 5, 15)) : nullptr;
  if (!r) {
    State.SkipWithError("no VAT statement for May 2025");
    return;
  }
  NuitsAvecTVA();
  TFicheMereBanc fiche;
  InstallerFicheMere(&fiche);
  Base().TableReleveTVA->SelectionnerSeul(r->Id);
  TTableAffTaxe t;
  t.SetColonneTri(7);
  t.Remplir(false);
  for (auto _ : State) {
    if (Froid) Base().NoterChangementPrix();
    t.Remplir(false);
  }
  InstallerFicheMere(nullptr);
  State.counters["lignes"] = t.Nombre();
  State.counters["paiements"] = Base().TablePaiement->CompterDeReleveTVA(r->Id);
}
BENCHMARK_CAPTURE(ReleveTVA, chaud, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReleveTVA, froid, true)->Unit(benchmark::kMillisecond);

// --- the checks that walk the validated nights ---------------------------------------------------
// Each refused as the screens ask it, again and again (what the checks keep
// answers); "froid": the tariffs' side moved before each question
// (NoterChangementPrix), so that nothing kept answers, as for the first
// question after a change of the tariffs; "apres_repas": breakfast's price rise
// (ChangerRepasFacture, not timed) before each question, taken out again
// before the next one, as for the first question after a meal's tariff
// changed.
enum TAvantQuestion { qRien, qTarifs, qRepas };
void AvantQuestion(benchmark::State& State, TAvantQuestion Avant) {
  if (Avant == qTarifs) Base().NoterChangementPrix();
  if (Avant == qRepas) {
    State.PauseTiming();
    if (!ChangerRepasFacture()) State.SkipWithError("no price rise of the meal");
    State.ResumeTiming();
  }
}
// Breakfast's rise, if one is left, taken out again.
void RepasRemis() {
  if (EvolutionRepasAjoutee) ChangerRepasFacture();
}

// The boxes the checks show, counted and kept quiet.
class TMessagesComptes : public TInterfaceMessages {
public:
  int Montrer(const std::string&, int, uint32_t, bool) override {
    ++Nombre;
    return mrOK;
  }
  void ErreurStandard(const std::string&) override { ++Nombre; }
  int Nombre = 0;
};

// A second season, with its tariffs (those of the first season), takes
// July and August of every year, so that validated stays straddle two
// seasons; made once, as the establishment's history (before any check).
const TSaison* SaisonHaute() {
  static const TSaison* s = [] {
    TKOVABase& b = Base();
    const THistoireTarifs histoire;
    const TSaison* premiere = b.TableSaison->SaisonSelonIndex(0);
    TSaison* h = b.TableSaison->CreerSaison("Haute saison", 0x0000FF00);
    if (!premiere || !h) return static_cast<const TSaison*>(nullptr);
    TTableTarifCompose& t = *b.TableTarifHebergement;
    std::vector<TTarifCompose*> modeles;
    for (int i = 0; i < t.Nombre(); ++i)
      if (TTarifCompose* x = t.TarifPosition(i); x->IdSaison() == premiere->Id) modeles.push_back(x);
    for (const TTarifCompose* m : modeles) t.AjouterTarif(m->Debut(), m->IdElement(), h->Id, m->IdNiveau(), m);
    for (int a = AnneeDe(b.PremierJour()); a <= AnneeDe(b.DernierJour()); ++a)
      b.TablePeriode->InsererPeriode(EncoderDate(a, 7, 1), EncoderDate(a, 8, 31), h);
    b.NoterChangementPrix();
    return static_cast<const TSaison*>(h);
  }();
  return s;
}

// A new evolution of the first tariff's group, from the first day it may
// start (as the rates view adds one), whose start the dialog then moves
// into the days of 2021's validated invoices: refused, the box says the
// first day it may take. Hebergement: the first unit's tariff; else
// breakfast's, billed on four sales in ten.
void DebutTarifRefuse(benchmark::State& State, bool Hebergement, TAvantQuestion Avant) {
  SaisonHaute();
  TKOVABase& b = Base();
  TTableTarifCompose& t = Hebergement ? static_cast<TTableTarifCompose&>(*b.TableTarifHebergement)
                                      : static_cast<TTableTarifCompose&>(*b.TableTarifRepas);
  // The meal billed on the most lines (breakfast, on four sales in ten).
  std::map<int32_t, int> lignes;
  for (const TKOVAArticle* a : b.TableRelationFactureRepas->Articles)
    ++lignes[static_cast<const TRelationFactureRessource*>(a)->IdArticle()];
  const auto repas = std::max_element(lignes.begin(), lignes.end(),
                                      [](const auto& x, const auto& y) { return x.second < y.second; });
  const TTarifCompose* r = Hebergement ? (t.Nombre() > 0 ? t.TarifPosition(0) : nullptr)
                           : repas != lignes.end() ? t.TarifDuJour(EncoderDate(2021, 6, 1), repas->first, 0, 0)
                                                   : nullptr;
  TTarifCompose* n =
      r ? t.AjouterEvolution(t.PremierJourEvolution(*r), r->IdElement(), r->IdSaison(), r->IdNiveau()) : nullptr;
  if (!n) {
    State.SkipWithError("no evolution added");
    return;
  }
  TMessagesComptes boites;
  InstallerInterfaceMessages(&boites);
  n->SetDebut(EncoderDate(2021, 6, 1));  // asked once before
  int refus = 0;
  for (auto _ : State) {
    AvantQuestion(State, Avant);
    refus += !n->SetDebut(EncoderDate(2021, 6, 1));
  }
  RepasRemis();
  InstallerInterfaceMessages(nullptr);
  State.counters["refus"] = refus;
  State.counters["boites"] = boites.Nombre;
  TTarifCompose* x = n;
  t.SupprimerTarif(x);
}
BENCHMARK_CAPTURE(DebutTarifRefuse, hebergement, true, qRien)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DebutTarifRefuse, hebergement_froid, true, qTarifs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DebutTarifRefuse, hebergement_apres_repas, true, qRepas)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DebutTarifRefuse, repas, false, qRien)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DebutTarifRefuse, repas_froid, false, qTarifs)->Unit(benchmark::kMillisecond);

// Breakfast's start day refused as above, after another item's price
// changed before each question: a service's new tariff added, then taken
// out again (ChangerPrestation), as the rates view does.
void DebutRepasApresAutreTarif(benchmark::State& State) {
  SaisonHaute();
  TKOVABase& b = Base();
  TTableTarifCompose& t = *b.TableTarifRepas;
  const TTarifCompose* r = TarifRepasLePlusFacture();
  r = r ? t.TarifDuJour(EncoderDate(2021, 6, 1), r->IdElement(), 0, 0) : nullptr;
  TTarifCompose* n =
      r ? t.AjouterEvolution(t.PremierJourEvolution(*r), r->IdElement(), r->IdSaison(), r->IdNiveau()) : nullptr;
  if (!n) {
    State.SkipWithError("no evolution added");
    return;
  }
  TMessagesComptes boites;
  InstallerInterfaceMessages(&boites);
  n->SetDebut(EncoderDate(2021, 6, 1));  // asked once before
  int refus = 0;
  for (auto _ : State) {
    State.PauseTiming();
    ChangerPrestation();
    State.ResumeTiming();
    refus += !n->SetDebut(EncoderDate(2021, 6, 1));
  }
  if (TarifPrestationAjoute) ChangerPrestation();
  InstallerInterfaceMessages(nullptr);
  State.counters["refus"] = refus;
  State.counters["boites"] = boites.Nombre;
  TTarifCompose* x = n;
  t.SupprimerTarif(x);
}
// The change, outside the timing, costs more than the question: a fixed
// number of iterations.
BENCHMARK(DebutRepasApresAutreTarif)->Unit(benchmark::kMillisecond)->Iterations(10);

// The person levels' list asked to delete the two persons' level: refused
// when an open stay has nights of two persons, else when a validated
// invoice's nights would take another level without it.
void SuppressionNiveau(benchmark::State& State, TAvantQuestion Avant) {
  SaisonHaute();
  TKOVABase& b = Base();
  TTarifParPersonne* n = b.TableTarifParPersonne->NiveauDePersonnes(2);
  if (!n) {
    State.SkipWithError("no level of two persons");
    return;
  }
  b.TableTarifParPersonne->NiveauSurFactureValidee(n);  // asked once before
  int refus = 0;
  for (auto _ : State) {
    AvantQuestion(State, Avant);
    refus += b.TableTarifParPersonne->NiveauUtilise(n) || b.TableTarifParPersonne->NiveauSurFactureValidee(n);
  }
  RepasRemis();
  State.counters["refus"] = refus;
}
BENCHMARK_CAPTURE(SuppressionNiveau, chaud, qRien)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SuppressionNiveau, froid, qTarifs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SuppressionNiveau, apres_repas, qRepas)->Unit(benchmark::kMillisecond);

// The same check alone (what the list asks when no open stay has nights of
// the level's persons).
void NiveauSurFactureValidee(benchmark::State& State, TAvantQuestion Avant) {
  SaisonHaute();
  TKOVABase& b = Base();
  TTarifParPersonne* n = b.TableTarifParPersonne->NiveauDePersonnes(2);
  if (!n) {
    State.SkipWithError("no level of two persons");
    return;
  }
  b.TableTarifParPersonne->NiveauSurFactureValidee(n);  // asked once before
  int refus = 0;
  for (auto _ : State) {
    AvantQuestion(State, Avant);
    refus += b.TableTarifParPersonne->NiveauSurFactureValidee(n);
  }
  RepasRemis();
  State.counters["refus"] = refus;
}
BENCHMARK_CAPTURE(NiveauSurFactureValidee, chaud, qRien)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NiveauSurFactureValidee, froid, qTarifs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NiveauSurFactureValidee, apres_repas, qRepas)->Unit(benchmark::kMillisecond);

// The person-level form validated with the count it proposes (the first
// count no level has): the level made with its tariffs only when it is
// taken (then deleted, not timed), refused otherwise with nothing written.
void FormulaireNiveau(benchmark::State& State) {
  SaisonHaute();
  TKOVABase& b = Base();
  TTableTarifParPersonne& t = *b.TableTarifParPersonne;
  TMessagesComptes boites;
  InstallerInterfaceMessages(&boites);
  int refus = 0;
  for (auto _ : State) {
    TTarifParPersonne* n = t.CreerNiveauSaisi(t.PersonnesLibres(), b.PremierJour());
    if (!n) {
      ++refus;
      continue;
    }
    State.PauseTiming();
    t.SupprimerNiveau(n);
    State.ResumeTiming();
  }
  InstallerInterfaceMessages(nullptr);
  State.counters["refus"] = refus;
}
BENCHMARK(FormulaireNiveau)->Unit(benchmark::kMillisecond)->Iterations(2);

// The seasons' screen giving ten days of June 2021 (validated invoices'
// nights) to the high season: refused, the periods as they were.
void PeriodesRefusees(benchmark::State& State, TAvantQuestion Avant) {
  const TSaison* h = SaisonHaute();
  if (!h) {
    State.SkipWithError("no second season");
    return;
  }
  TKOVABase& b = Base();
  TMessagesComptes boites;
  InstallerInterfaceMessages(&boites);
  const auto changer = [&] {
    return ChangerPeriodes(b, [&] { b.TablePeriode->InsererPeriode(EncoderDate(2021, 6, 1), EncoderDate(2021, 6, 10), h); });
  };
  changer();  // asked once before
  int refus = 0;
  for (auto _ : State) {
    AvantQuestion(State, Avant);
    refus += !ChangerPeriodes(b, [&] { b.TablePeriode->InsererPeriode(EncoderDate(2021, 6, 1), EncoderDate(2021, 6, 10), h); });
  }
  RepasRemis();
  InstallerInterfaceMessages(nullptr);
  State.counters["refus"] = refus;
}
BENCHMARK_CAPTURE(PeriodesRefusees, chaud, qRien)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PeriodesRefusees, froid, qTarifs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PeriodesRefusees, apres_repas, qRepas)->Unit(benchmark::kMillisecond);

// The accounting options' pricing rule of a stay across tariffs inverted:
// refused, the stays of validated invoices straddling two seasons.
void RegleTarifRefusee(benchmark::State& State, TAvantQuestion Avant) {
  if (!SaisonHaute()) {
    State.SkipWithError("no second season");
    return;
  }
  TKOVABase& b = Base();
  TMessagesComptes boites;
  InstallerInterfaceMessages(&boites);
  ChangerTarifDebutSejour(b, b.TarifDebutSejour ? 0 : 1);  // asked once before
  int refus = 0;
  for (auto _ : State) {
    AvantQuestion(State, Avant);
    refus += !ChangerTarifDebutSejour(b, b.TarifDebutSejour ? 0 : 1);
  }
  RepasRemis();
  InstallerInterfaceMessages(nullptr);
  State.counters["refus"] = refus;
}
BENCHMARK_CAPTURE(RegleTarifRefusee, chaud, qRien)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RegleTarifRefusee, froid, qTarifs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RegleTarifRefusee, apres_repas, qRepas)->Unit(benchmark::kMillisecond);

}  // namespace
