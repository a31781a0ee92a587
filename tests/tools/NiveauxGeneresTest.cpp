// A person level typed on a generated establishment, whose units are all
// priced at the two-person level (their guests one to four persons, the
// extra beds counted over two): the smallest free count (one) and one
// above the largest (three) are each taken without a box, and every
// invoice, validated or not, is priced as before, to its VAT by rate and
// its stays' nights (their tariffs and extra beds). Then the new level's
// price rises in every unit and season from the day after the last
// validated night (a new evolution, made active, priced): every validated
// invoice as issued, and the invoices with no night from that day as they
// were, while the nights of the level's persons from that day take the new
// price. KOVA_ETABLISSEMENT_REEL names a generated file to run the same on
// by hand (the DISABLED_ case):
//   KOVA_ETABLISSEMENT_REEL=/tmp/petit.kov build/dev/tests/test_tools
//     --gtest_also_run_disabled_tests --gtest_filter='*NiveauxGeneres*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GenerationEtablissement.h"
#include "LibKOVA/core/Horloge.h"
#include "model/ComposantTarif.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/NuitsFacture.h"
#include "model/PrixFacture.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "support/Support.h"

namespace {

// What an invoice shows of its prices: its figures, its VAT by rate and
// its stays' nights.
struct TFiguresFacture {
  int32_t Id = 0;
  TPrixFacture Prix;
  TTVAFacture TVA;
  std::vector<TNuitsSejour> Nuits;
  bool operator==(const TFiguresFacture& A) const {
    return Id == A.Id && Prix == A.Prix && TVA == A.TVA && Nuits == A.Nuits;
  }
};

// Every invoice's, the validated ones or the others.
std::vector<TFiguresFacture> Figures(const TKOVABase& B, bool Validees) {
  std::vector<TFiguresFacture> r;
  for (const TKOVAArticle* a : B.TableFacture->Articles) {
    const auto& f = *static_cast<const TFacture*>(a);
    if (f.Validee() != Validees) continue;
    TFiguresFacture x{f.Id, f.Prix(), f.TVAParTaux(), {}};
    std::vector<TKOVAArticle*> sejours;
    f.PourChaqueSejour(&sejours, AjouterArticleListe);
    for (const TKOVAArticle* s : sejours)
      if (const THebergement* h = static_cast<const TSejour*>(s)->Hebergement())
        x.Nuits.push_back(ParcourirNuitsSejour(*static_cast<const TSejour*>(s), B, *h));
    r.push_back(std::move(x));
  }
  return r;
}

// The first invoice whose figures differ, "" when none does.
std::string Difference(const std::vector<TFiguresFacture>& Avant, const std::vector<TFiguresFacture>& Apres) {
  if (Avant.size() != Apres.size()) return "nombre de factures";
  for (size_t i = 0; i < Avant.size(); ++i)
    if (!(Avant[i] == Apres[i])) return "facture " + std::to_string(Avant[i].Id);
  return "";
}

// The last night of the validated stays.
TJour DerniereNuitValidee(const TKOVABase& B) {
  TJour r = B.PremierJour();
  for (const TKOVAArticle* a : B.TableSejour->Articles) {
    const auto* s = static_cast<const TSejour*>(a);
    if (B.TableFacture->ValideeParId(s->IdFacture())) r = std::max(r, s->DerniereNuit());
  }
  return r;
}

class NiveauxGeneres : public TestKova {
protected:
  void Essayer(TKOVABase& B) {
    TTableTarifParPersonne& niveaux = *B.TableTarifParPersonne;
    ASSERT_EQ(niveaux.Nombre(), 1);
    ASSERT_EQ(niveaux.NiveauSelonIndex(0)->Personnes(), 2);
    const std::vector<TFiguresFacture> validees = Figures(B, true), ouvertes = Figures(B, false);
    ASSERT_GT(validees.size(), 10u);
    const int32_t trois = niveaux.NiveauSelonIndexDecroissant(0)->Personnes() + 1;
    for (const int32_t n : {niveaux.PersonnesLibres(), trois}) {
      SCOPED_TRACE(n);
      Messages.Vider();
      EXPECT_NE(niveaux.CreerNiveauSaisi(n, Aujourdhui()), nullptr);
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{});
      EXPECT_EQ(Difference(validees, Figures(B, true)), "");
      EXPECT_EQ(Difference(ouvertes, Figures(B, false)), "");
    }
    ASSERT_EQ(niveaux.Nombre(), 3);

    // The three-person level's price from the day after the last validated
    // night, in every unit and season.
    TTableTarifCompose& tarifs = *B.TableTarifHebergement;
    const TTarifParPersonne* niveau = niveaux.NiveauDePersonnes(trois);
    ASSERT_NE(niveau, nullptr);
    const TJour hausse = DerniereNuitValidee(B) + 1;
    for (const TKOVAArticle* u : std::vector<TKOVAArticle*>(B.TableHebergement->Articles))
      for (const TKOVAArticle* s : std::vector<TKOVAArticle*>(B.TableSaison->Articles)) {
        TTarifCompose* e = tarifs.AjouterEvolution(hausse, u->Id, s->Id, niveau->Id);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Actif(), 0);
        EXPECT_TRUE(e->SetActif(1));
        const std::vector<TComposantTarif*> c = e->Composants();
        ASSERT_FALSE(c.empty());
        EXPECT_TRUE(c.front()->SetMontant(19900 - (e->Montant() - c.front()->Montant())));
      }
    EXPECT_TRUE(Messages.Boites.empty());
    EXPECT_EQ(Difference(validees, Figures(B, true)), "");
    // The open invoices with no night from that day as they were; a night
    // of three persons from then at the new price.
    std::vector<TFiguresFacture> avant, apres;
    const std::vector<TFiguresFacture> maintenant = Figures(B, false);
    ASSERT_EQ(maintenant.size(), ouvertes.size());
    int32_t apresHausse = 0;
    for (size_t i = 0; i < ouvertes.size(); ++i) {
      const TFacture* f = B.TableFacture->FactureParId(ouvertes[i].Id);
      std::vector<TKOVAArticle*> sejours;
      f->PourChaqueSejour(&sejours, AjouterArticleListe);
      const bool tard = std::any_of(sejours.begin(), sejours.end(), [&](const TKOVAArticle* s) {
        return static_cast<const TSejour*>(s)->DerniereNuit() >= hausse;
      });
      apresHausse += tard;
      if (!tard) {
        avant.push_back(ouvertes[i]);
        apres.push_back(maintenant[i]);
      }
    }
    EXPECT_EQ(Difference(avant, apres), "");
    const auto* h = static_cast<const THebergement*>(B.TableHebergement->Articles.front());
    EXPECT_EQ(h->PrixNuit(hausse, trois), 19900);
    EXPECT_EQ(h->NbLitsSuppJour(hausse, trois + 1), 1);
    EXPECT_NE(h->PrixNuit(hausse - 1, trois), 19900);
  }
};

TEST_F(NiveauxGeneres, UnNiveauSaisiNeBougeAucuneFacture) {
  generation::TTaille t;
  t.Unites = 8;
  t.Annees = 2;
  t.Hotes = 600;
  t.Noms = 60;
  t.Graine = 4242;
  std::unique_ptr<TKOVABase> B = generation::Generer(t);
  ASSERT_NE(B, nullptr);
  Essayer(*B);
}

TEST_F(NiveauxGeneres, DISABLED_FichierGenere) {
  const char* fichier = std::getenv("KOVA_ETABLISSEMENT_REEL");
  if (!fichier || !*fichier) GTEST_SKIP() << "KOVA_ETABLISSEMENT_REEL names no file";
  auto B = std::make_unique<TKOVABase>();
  ASSERT_TRUE(B->Ouvrir(fichier));
  Essayer(*B);
}

}  // namespace
