// Closures: kept disjoint and never touching, refused where a stay begins
// or a service is booked, and what the units and stays see of them.
#include <utility>

#include "OutilsLignes.h"
#include "model/Fermeture.h"
#include "model/Hebergement.h"
#include "model/SupplementRessource.h"
#include "model/Sejour.h"

class FermetureTest : public TestLignes {
protected:
  TTableFermeture& Fermetures() { return *Base().TableFermeture; }
  // The closures in date order, as (first, last) counted from day 0.
  std::vector<std::pair<int, int>> Plages() {
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i < Fermetures().Nombre(); ++i) {
      const TFermeture* f = Fermetures().FermetureSelonIndex(i);
      v.emplace_back(f->PremierJour - J(0), f->DernierJour - J(0));
    }
    return v;
  }
  using P = std::vector<std::pair<int, int>>;
};

TEST_F(FermetureTest, LesFermeturesSeRejoignentEtSeCoupent) {
  const struct {
    std::vector<std::pair<int, int>> Fermer;
    std::vector<std::pair<int, int>> Ouvrir;
    P Resultat;
  } cas[] = {
      {{{10, 12}, {13, 15}}, {}, {{10, 15}}},
      {{{20, 20}, {18, 19}}, {}, {{18, 20}}},
      {{{14, 16}, {10, 20}}, {}, {{10, 20}}},
      {{{14, 16}, {20, 10}}, {}, {{10, 20}}},
      {{{10, 12}, {16, 18}, {13, 15}}, {}, {{10, 18}}},
      {{{10, 15}}, {{12, 13}}, {{10, 11}, {14, 15}}},
      {{{10, 15}}, {{10, 15}}, {}},
      {{{10, 15}}, {{20, 25}}, {{10, 15}}},
      {{{10, 15}, {20, 25}}, {{14, 21}}, {{10, 13}, {22, 25}}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::PrintToString(c.Fermer) + " / " + testing::PrintToString(c.Ouvrir));
    for (const auto& f : c.Fermer) EXPECT_TRUE(Fermetures().AjouterFermeture(J(f.first), J(f.second)));
    for (const auto& o : c.Ouvrir) Fermetures().RetirerFermeture(J(o.first), J(o.second));
    EXPECT_EQ(Plages(), c.Resultat);
    Fermetures().RetirerFermeture(J(0), J(100));
    EXPECT_EQ(Fermetures().Nombre(), 0);
  }
}

TEST_F(FermetureTest, BasculerEtCompter) {
  // From an open first day the range closes, from a closed one it opens.
  EXPECT_TRUE(Fermetures().BasculerFermeture(J(10), J(15)));
  EXPECT_EQ(Plages(), (P{{10, 15}}));
  EXPECT_TRUE(Fermetures().BasculerFermeture(J(12), J(20)));
  EXPECT_EQ(Plages(), (P{{10, 11}}));
  Fermetures().RetirerFermeture(J(0), J(100));
  // 25 February..3 March and 30 March..2 April close 5 days of March.
  const TJour mars = Jour(2027, 3, 1);
  Fermetures().AjouterFermeture(Jour(2027, 2, 25), Jour(2027, 3, 3));
  Fermetures().AjouterFermeture(Jour(2027, 3, 30), Jour(2027, 4, 2));
  EXPECT_EQ(Fermetures().NombreJoursFermes(mars, Jour(2027, 3, 31)), 5);
  EXPECT_TRUE(Fermetures().FermeturePendant(mars, mars));
  EXPECT_FALSE(Fermetures().FermeturePendant(Jour(2027, 3, 4), Jour(2027, 3, 29)));
  EXPECT_EQ(Fermetures().FermetureDuJour(Jour(2027, 3, 2))->PremierJour, Jour(2027, 2, 25));
  EXPECT_EQ(Fermetures().FermetureDuJour(Jour(2027, 3, 4)), nullptr);
  std::vector<TKOVAArticle*> v;
  Fermetures().PourChaqueFermeture(mars, Jour(2027, 3, 31), &v, AjouterArticleListe);
  EXPECT_EQ(v.size(), 2u);
  // The selection goes.
  Fermetures().Selectionner(v[0]->Id);
  Fermetures().SupprimerSelection();
  EXPECT_EQ(Fermetures().NombreJoursFermes(mars, Jour(2027, 3, 31)), 2);
}

TEST_F(FermetureTest, UnSejourOuUneReservationEmpechentDeFermer) {
  THebergement* h = B->Hebergement("Chambre");
  ASSERT_NE(B->Sejour(Vente, h, J(20), 3), nullptr);
  // The stay begins on day 20: refused with it, allowed from the day after
  // (its other nights do not prevent it).
  EXPECT_FALSE(Fermetures().AjouterFermeture(J(18), J(20)));
  EXPECT_EQ(Fermetures().Nombre(), 0);
  EXPECT_TRUE(Fermetures().AjouterFermeture(J(21), J(22)));
  // A service booked on day 30 (any slot of it).
  TPrestation* p = Prestation("Massage", 6000);
  LignesPrestation().AjouterReservation(Facture->Id, p->Id, 30 * 288 + 287, 1);
  EXPECT_FALSE(Fermetures().AjouterFermeture(J(30), J(30)));
  EXPECT_TRUE(Fermetures().AjouterFermeture(J(29), J(29)));
  EXPECT_TRUE(Fermetures().AjouterFermeture(J(31), J(32)));
  EXPECT_EQ(Plages(), (P{{21, 22}, {29, 29}, {31, 32}}));

  // Moving an end over refused days answers False and leaves the closure.
  TFermeture* f = Fermetures().FermetureDuJour(J(31));
  EXPECT_FALSE(Fermetures().SetPremierJour(f, J(30)));
  EXPECT_FALSE(Fermetures().SetDernierJour(Fermetures().FermetureDuJour(J(29)), J(30)));
  EXPECT_EQ(Plages(), (P{{21, 22}, {29, 29}, {31, 32}}));
  EXPECT_FALSE(Fermetures().SetPremierJour(f, J(31))) << "its own first day";
  EXPECT_FALSE(Fermetures().SetPremierJour(nullptr, J(31)));
  // Days gained join it; days lost open.
  EXPECT_TRUE(Fermetures().SetDernierJour(f, J(35)));
  EXPECT_EQ(Plages(), (P{{21, 22}, {29, 29}, {31, 35}}));
  f = Fermetures().FermetureDuJour(J(31));
  EXPECT_TRUE(Fermetures().SetPremierJour(f, J(33)));
  EXPECT_EQ(Plages(), (P{{21, 22}, {29, 29}, {33, 35}}));
  f = Fermetures().FermetureDuJour(J(33));
  EXPECT_TRUE(Fermetures().SetDernierJour(f, J(34)));
  Fermetures().RetirerFermeture(J(33), J(34));
  EXPECT_FALSE(Fermetures().SetDernierJour(Fermetures().FermetureDuJour(J(29)), J(31))) << "the booking of day 30";
  // A one-day closure 5..5 whose last day moves to 7: one closure 5..7.
  ASSERT_TRUE(Fermetures().AjouterFermeture(J(5), J(5)));
  EXPECT_TRUE(Fermetures().SetDernierJour(Fermetures().FermetureDuJour(J(5)), J(7)));
  // Moving the first day past the last opens the closure's own days only.
  EXPECT_TRUE(Fermetures().SetPremierJour(Fermetures().FermetureDuJour(J(21)), J(40)));
  EXPECT_EQ(Plages(), (P{{5, 7}, {29, 29}}));
}

TEST_F(FermetureTest, LesUnitesEtLesSejoursVoientLesFermetures) {
  THebergement* h = B->Hebergement("Chambre");
  TSejour* s = B->Sejour(Vente, h, J(20), 3);
  std::vector<TKOVAArticle*> libres;
  Base().TableHebergement->PourChaqueHebergementLibre(J(30), J(31), &libres, AjouterArticleListe);
  EXPECT_EQ(libres.size(), 1u);
  ASSERT_TRUE(Fermetures().AjouterFermeture(J(31), J(33)));
  libres.clear();
  Base().TableHebergement->PourChaqueHebergementLibre(J(30), J(31), &libres, AjouterArticleListe);
  EXPECT_TRUE(libres.empty());
  ASSERT_TRUE(Fermetures().AjouterFermeture(J(19), J(19)));
  EXPECT_FALSE(s->PeutAvancerArrivee());
  EXPECT_TRUE(s->PeutReculerDepart());
}

TEST_F(FermetureTest, LePlanningLitLesFermetures) {
  ASSERT_TRUE(Fermetures().AjouterFermeture(J(10), J(12)));
  ASSERT_TRUE(Fermetures().AjouterFermeture(J(40), J(41)));
  ASSERT_TRUE(Fermetures().AjouterFermeture(J(70), J(70)));
  P vues;
  const bool Arret = Fermetures().PourChaqueFermeture(J(12), J(40), [&](TJour De, TJour A) {
    vues.emplace_back(De - J(0), A - J(0));
    return false;
  });
  EXPECT_FALSE(Arret);
  EXPECT_EQ(vues, (P{{10, 12}, {40, 41}}));
  // The walk stops where the callback asks.
  vues.clear();
  EXPECT_TRUE(Fermetures().PourChaqueFermeture(J(0), J(99), [&](TJour De, TJour A) {
    vues.emplace_back(De - J(0), A - J(0));
    return true;
  }));
  EXPECT_EQ(vues, (P{{10, 12}}));
}

TEST_F(FermetureTest, LePlanningLitLesJoursDesRepas) {
  TRepas* r = Repas("Dîner", 2500);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(LignesRepas().AjouterQuantiteLigne(Facture->Id, r->Id, J(10), 2), nullptr);
  ASSERT_NE(LignesRepas().AjouterQuantiteLigne(Facture->Id, r->Id, J(11), 3), nullptr);
  ASSERT_NE(LignesRepas().AjouterQuantiteLigne(Facture->Id, r->Id, J(30), 1), nullptr);
  std::vector<TRepasJour> vus;
  EXPECT_FALSE(Base().TableSupplementRepas->PourChaqueRepasJour(J(9), J(11), [&](const TRepasJour& R) {
    vus.push_back(R);
    return false;
  }));
  ASSERT_EQ(vus.size(), 2u);
  EXPECT_EQ(vus[0].Jour, J(10));
  EXPECT_EQ(vus[0].Quantite, 2);
  EXPECT_EQ(vus[1].Jour, J(11));
  EXPECT_EQ(vus[1].Quantite, 3);
  for (const TRepasJour& v : vus) {
    EXPECT_EQ(v.IdRepas, r->Id);
    EXPECT_EQ(v.IdVente, Vente->Id);
    EXPECT_EQ(v.IdFacture, Facture->Id);
    EXPECT_TRUE(v.DansFactureCourante);
  }
  EXPECT_EQ(Base().TableSupplementRepas->NombreRepasJour(J(9), J(11)), 2);
  EXPECT_EQ(Base().TableSupplementRepas->NombreRepasJour(J(0), J(99)), 3);
  EXPECT_EQ(Base().TableSupplementRepas->NombreRepasJour(J(12), J(11)), 0);
  // The walk stops where the callback asks.
  int Vus = 0;
  EXPECT_TRUE(Base().TableSupplementRepas->PourChaqueRepasJour(J(0), J(99), [&](const TRepasJour&) {
    ++Vus;
    return true;
  }));
  EXPECT_EQ(Vus, 1);
}
