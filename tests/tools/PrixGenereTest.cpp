// The one-pass pricing and the kept figures on a generated establishment:
// every invoice equal to its per-total functions, then thousands of seeded
// random edits with the kept figures compared to the per-total functions
// after each, with the kept account and VAT groups against groups made afresh
// (the checking mode on besides). A fixed set of seeds runs, each printed;
// set KOVA_GRAINE_PRIX to a seed (or several, comma-separated) to replay
// one, or to "hasard" to draw a new one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "GenerationEtablissement.h"
#include "model/CoffretCadeau.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Paiement.h"
#include "model/Periode.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/TVA.h"
#include "model/TaxeSejour.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/ComposantTarif.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/PrixReference.h"
#include "support/Sanitizers.h"
#include "support/Support.h"
#include "support/MontantPaiement.h"

namespace {

class PrixGenereTest : public TestKova {
protected:
  static generation::TTaille Taille() {
    generation::TTaille t;
    t.Unites = 6;
    t.Annees = 2;
    t.Hotes = 300;
    t.Noms = 30;
    return t;
  }

  // Every invoice's one-pass figures against its per-total functions; the
  // number of invoices compared.
  static int ComparerTout(const TKOVABase& B) {
    int n = 0;
    for (const TKOVAArticle* a : B.TableFacture->Articles) {
      const auto& f = *static_cast<const TFacture*>(a);
      const std::string d = DifferencePrix(f.CalculerPrix(), PrixReference(f));
      EXPECT_EQ(d, "") << "facture " << f.Id;
      if (!d.empty()) return n;
      ++n;
    }
    return n;
  }
};

// The invoice's kept account groups and merged VAT groups against groups
// made afresh (both VAT sides added into one table): "" when alike, else
// the first that differs.
std::string DifferenceGroupes(TKOVABase& B, const TFacture& F) {
  TTableGroupeCompte comptes(&B);
  F.RepartirParCompte(comptes);
  TTableGroupeTVA ensemble(&B);
  F.AjouterGroupesTVAClient(ensemble);
  F.AjouterGroupesTVAPartenaire(ensemble);
  const std::vector<TGroupeCompteFacture>& gc = F.GroupesCompte();
  if (gc.size() != size_t(comptes.Nombre())) return "comptes";
  for (int i = 0; i < comptes.Nombre(); ++i) {
    const TGroupeCompte& c = *comptes.Groupe(i);
    const TGroupeCompteFacture& g = gc[size_t(i)];
    if (g.IdCompte != c.IdCompte || g.Montant != c.Montant || g.Remise != c.Remise || g.MontantHT(B) != c.MontantHT())
      return "compte " + std::to_string(c.IdCompte);
  }
  if (F.GroupesTVA().size() != size_t(ensemble.Nombre())) return "TVA";
  for (const TGroupeTVAFacture& g : F.GroupesTVA()) {
    const TGroupeTVA* e = ensemble.ChercherParTVA(g.IdTVA);
    if (!e || e->Montant != g.Montant || e->Deduit != g.Deduit || e->MontantTVA() != g.MontantTVA(B))
      return "TVA " + std::to_string(g.IdTVA);
  }
  return "";
}

template <class T>
T* Tirer(std::mt19937& Alea, const std::vector<T*>& Liste) {
  return Liste.empty() ? nullptr : Liste[Alea() % Liste.size()];
}

std::vector<TSejour*> SejoursDe(const TFacture& F) {
  std::vector<TKOVAArticle*> l;
  F.PourChaqueSejour(&l, AjouterArticleListe);
  std::vector<TSejour*> r;
  for (TKOVAArticle* a : l) r.push_back(static_cast<TSejour*>(a));
  return r;
}

std::vector<TRelationFactureRessource*> LignesDe(const TFacture& F) {
  std::vector<TRelationFactureRessource*> r;
  for (TGenreLigne g : {TGenreLigne::Repas, TGenreLigne::Supplement, TGenreLigne::Prestation}) {
    std::vector<TKOVAArticle*> l;
    F.PourChaqueLigne(g, &l, AjouterArticleListe);
    for (TKOVAArticle* a : l) r.push_back(static_cast<TRelationFactureRessource*>(a));
  }
  return r;
}

}  // namespace

TEST_F(PrixGenereTest, EveryGeneratedInvoiceIsPricedAlikeInOnePass) {
  std::unique_ptr<TKOVABase> b = generation::Generer(Taille());
  ASSERT_NE(b, nullptr);
  EXPECT_GT(ComparerTout(*b), 500);
  // The same with the tariff of the arrival day and the tourist tax apart.
  b->TarifDebutSejour = 1;
  b->TaxeSejourSeparee = 1;
  ComparerTout(*b);
}

namespace {

// The seeds of a run: the fixed ones, or those KOVA_GRAINE_PRIX names (a
// number, several separated by commas, or "hasard" for a new one).
std::vector<uint32_t> Graines() {
  const char* g = std::getenv("KOVA_GRAINE_PRIX");
  if (!g || !*g) return {20261215u, 7u, 4049u};
  if (std::string(g) == "hasard") return {std::random_device{}()};
  std::vector<uint32_t> r;
  for (const char* p = g; *p;) {
    char* fin = nullptr;
    r.push_back(static_cast<uint32_t>(std::strtoul(p, &fin, 10)));
    if (fin == p) break;
    p = *fin == ',' ? fin + 1 : fin;
  }
  return r;
}

// Thousands of random edits drawn from that seed, the kept figures compared
// after each.
void ModifierAuHasard(uint32_t graine, const generation::TTaille& Taille) {
  std::printf("Graine des modifications : %u (KOVA_GRAINE_PRIX=%u to replay it)\n", graine, graine);
  // Shown even when the checking mode stops the program.
  std::fflush(stdout);
  testing::Test::RecordProperty("graine", std::to_string(graine));
  SCOPED_TRACE("graine " + std::to_string(graine));
  std::mt19937 alea(graine);
  std::unique_ptr<TKOVABase> base = generation::Generer(Taille);
  ASSERT_NE(base, nullptr);
  TKOVABase& B = *base;
  std::vector<TVente*> ventes;
  for (TKOVAArticle* a : B.TableVente->Articles) ventes.push_back(static_cast<TVente*>(a));
  ASSERT_FALSE(ventes.empty());
  std::vector<TTarifCompose*> tarifs;
  for (TKOVAArticle* a : B.TableTarifHebergement->Articles) tarifs.push_back(static_cast<TTarifCompose*>(a));
  for (TKOVAArticle* a : B.TableTarifLitSupp->Articles) tarifs.push_back(static_cast<TTarifCompose*>(a));
  // Every invoice priced and kept first, with its groups and items.
  for (TVente* v : ventes)
    if (const TFacture* f = v->Facture()) {
      (void)f->Prix();
      (void)f->GroupesTVA();
      (void)f->Postes();
      (void)f->TVAParTaux();
    }

  // The edits write the records of validated invoices in place (a stay's
  // discount, a line, the options), as no screen may: their figures move.
  const THistoireFactures histoire;
  auto hasard = [&](int N) { return static_cast<int>(alea() % static_cast<unsigned>(N)); };
  // Under the sanitizers a sixth of them: the same 21 kinds, each still
  // drawn about twenty times per seed.
  const int Modifications = SousSanitizers ? 500 : 3000;
  for (int m = 0; m < Modifications; ++m) {
    TVente* v = Tirer(alea, ventes);
    TFacture* f = v->Facture();
    if (!f) continue;
    const std::vector<TSejour*> sejours = SejoursDe(*f);
    TSejour* s = Tirer(alea, sejours);
    const TJour nuit = s ? s->PremiereNuit() + hasard(std::max(1, s->NbNuits())) : 0;
    const int genre = hasard(21);
    switch (genre) {
      case 0:
        if (s) B.TableSejour->ChangerDerniereNuit(s, s->DerniereNuit() + (hasard(2) ? 1 : -1));
        break;
      case 1:
        if (s) B.TableSejour->SetNombreJour(s, hasard(3), hasard(5), nuit);
        break;
      case 2:
        if (s) B.TableSejour->SetNbAdultes(s, 1 + hasard(5));
        break;
      case 3:
        if (s) hasard(2) ? s->FixerTauxRemiseHebergement(hasard(3000)) : s->FixerMontantRemiseHebergement(hasard(5000));
        break;
      case 4:
        if (s) hasard(2) ? s->FixerTauxRemiseLitSupp(hasard(3000)) : s->FixerMontantRemiseLitSupp(hasard(3000));
        break;
      case 5:
        if (s) {
          s->SetTauxPartenaireHebergement(hasard(3) ? hasard(3000) : -1);
          s->SetTauxPartenaireLitSupp(hasard(2) ? hasard(3000) : -1);
        }
        break;
      case 6:
        v->AjouterCoffret(AjouterCoffretCadeau(B, 1000 + hasard(20000), 0));
        break;
      case 7: {
        const std::vector<TRelationFactureRessource*> lignes = LignesDe(*f);
        if (TRelationFactureRessource* l = Tirer(alea, lignes)) {
          if (hasard(2))
            l->FixerTauxRemise(hasard(2500));
          else if (TTableRelationFactureRessource* t = dynamic_cast<TTableRelationFactureRessource*>(l->TableProprietaire()))
            t->AjouterQuantiteLigne(f->Id, l->IdArticle(), f->PremiereNuit() + hasard(3), 1 + hasard(3));
        }
        break;
      }
      case 8: {
        // A tariff's price typed in its editor, noted and reported as a
        // change, or only reported.
        if (TTarifCompose* t = Tirer(alea, tarifs)) {
          const std::vector<TComposantTarif*> c = t->Composants();
          if (!c.empty()) {
            if (hasard(2)) {
              c.front()->SetMontant(1000 + hasard(15000));
              NoterChangementPrix(c.front());
            } else {
              B.SetModifie(false);
              c.front()->SetMontant(1000 + hasard(15000));
            }
            B.SetModifie(false);
          }
        }
        break;
      }
      case 9:
        // The options that change pricing.
        if (hasard(2))
          B.TarifDebutSejour ^= 1;
        else
          B.TaxeSejourSeparee ^= 1;
        B.SetModifie(false);
        break;
      case 10:
        if (f->Validee()) B.TableFacture->Reemettre(f);
        break;
      case 11: {
        // A payment typed for the sale: refused, as the payment dialog
        // refuses it, on a locked sale or below what its validated credit
        // notes refunded.
        std::unique_ptr<TPaiement> p = B.TablePaiement->NouveauPaiement(v);
        if (EnregistrerMontant(*p, 100 + hasard(50000))) {
          p->SetHote(v->Hote());
          B.TablePaiement->AjouterPaiement(std::move(p), v->Facture()->Id);
        }
        break;
      }
      case 12:
        if (TFactureAvoir* a = B.TableFactureAvoir->CreerAvoir(v->Id, 100 + hasard(5000))) f->ImputerAvoir(a);
        break;
      case 13:
        if (s && sejours.size() > 1) B.TableSejour->SupprimerSejour(s, true, true);
        break;
      case 14:
        if (s) B.TableSejour->SetNbEnfants(s, hasard(4));
        break;
      case 15: {
        // Seasons: a period's first or last day moved, its season changed,
        // or a few days around a stay's night given to another season.
        std::vector<TPeriode*> periodes;
        for (TKOVAArticle* a : B.TablePeriode->Articles) periodes.push_back(static_cast<TPeriode*>(a));
        std::vector<TSaison*> saisons;
        for (TKOVAArticle* a : B.TableSaison->Articles) saisons.push_back(static_cast<TSaison*>(a));
        TPeriode* p = Tirer(alea, periodes);
        const TSaison* x = Tirer(alea, saisons);
        switch (hasard(4)) {
          case 0:
            if (p) B.TablePeriode->SetPremierJour(p, p->Debut() + hasard(15) - 7);
            break;
          case 1:
            if (p) B.TablePeriode->SetDernierJour(p, p->Fin() + hasard(15) - 7);
            break;
          case 2:
            if (p && x) B.TablePeriode->SetSaison(p, x);
            break;
          default:
            if (s && x) B.TablePeriode->InsererPeriode(nuit - hasard(3), nuit + hasard(3), x);
            break;
        }
        break;
      }
      case 16: {
        // A meter read again.
        std::vector<TSupplementCompteur*> releves;
        for (TKOVAArticle* a : B.TableSupplementCompteur->Articles) releves.push_back(static_cast<TSupplementCompteur*>(a));
        if (TSupplementCompteur* r = Tirer(alea, releves))
          B.TableSupplementCompteur->FixerReleves(r->IdSejour(), r->IdCompteur(), r->ReleveFin() + hasard(60), r->ReleveDebut());
        break;
      }
      case 17: {
        // A VAT rate typed in its editor.
        std::vector<TTVA*> taux;
        for (TKOVAArticle* a : B.TableTVA->Articles) taux.push_back(static_cast<TTVA*>(a));
        if (TTVA* t = Tirer(alea, taux)) {
          t->SetTaux(500 * hasard(5));
          NoterChangementPrix(t);
          B.SetModifie(false);
        }
        break;
      }
      case 18: {
        // A payment's amount typed again.
        std::vector<TPaiement*> paiements;
        for (TKOVAArticle* a : B.TablePaiement->Articles) paiements.push_back(static_cast<TPaiement*>(a));
        if (TPaiement* p = Tirer(alea, paiements)) EnregistrerMontant(*p, 100 + hasard(40000));
        break;
      }
      case 19: {
        // A line left out of the invoice or charged again.
        const std::vector<TRelationFactureRessource*> lignes = LignesDe(*f);
        if (TRelationFactureRessource* l = Tirer(alea, lignes)) l->FixerActif(hasard(2) != 0);
        break;
      }
      case 20: {
        // A flat-rate tourist tax charged or not on the invoice's stays.
        const std::vector<TKOVAArticle*>& taxes = B.TableTaxeSejourForfaitaire->Articles;
        if (!taxes.empty()) B.TableSejour->BasculerTaxeFacturee(f->Id, taxes[alea() % taxes.size()]->Id);
        break;
      }
    }
    // The edited sale's invoice and a few others, kept against reference.
    std::vector<const TFacture*> a_voir{v->Facture()};
    for (int i = 0; i < 3; ++i) a_voir.push_back(Tirer(alea, ventes)->Facture());
    for (const TFacture* x : a_voir) {
      if (!x) continue;
      const std::string d = DifferencePrix(x->Prix(), PrixReference(*x));
      ASSERT_EQ(d, "") << "modification " << m << " (genre " << genre << "), facture " << x->Id;
      ASSERT_EQ(DifferenceGroupes(B, *x), "") << "modification " << m << " (genre " << genre << "), facture " << x->Id;
      // The kept items and VAT by rate: the checking mode prices them
      // afresh and stops on a difference.
      (void)x->Postes();
      (void)x->TVAParTaux();
    }
    if (m % 1000 == 999 || m == Modifications - 1) {
      for (TVente* w : ventes) {
        if (const TFacture* x = w->Facture()) {
          ASSERT_EQ(DifferencePrix(x->Prix(), PrixReference(*x)), "") << "modification " << m << " (genre " << genre << "), facture " << x->Id;
        }
      }
    }
  }
}

}  // namespace

// One case per seed, so that the parts of the test program share them: the
// case of rank r takes the seeds of ranks r, r + 3, ... (all of them between
// the three cases when KOVA_GRAINE_PRIX names more).
constexpr int CasGraines = 3;

class PrixGenereGraines : public PrixGenereTest, public testing::WithParamInterface<int> {};

TEST_P(PrixGenereGraines, KeptFiguresStayRightThroughThousandsOfRandomEdits) {
  const std::vector<uint32_t> graines = Graines();
  if (static_cast<size_t>(GetParam()) >= graines.size()) GTEST_SKIP() << "no seed of that rank";
  for (size_t i = static_cast<size_t>(GetParam()); i < graines.size(); i += CasGraines) {
    ModifierAuHasard(graines[i], Taille());
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Graines, PrixGenereGraines, testing::Range(0, CasGraines));
