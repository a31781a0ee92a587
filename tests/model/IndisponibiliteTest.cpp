// The unavailability ranges of an accommodation unit.
#include <random>
#include <set>
#include <utility>

#include "OutilsSejour.h"

class IndisponibiliteTest : public TestSejours {
protected:
  void SetUp() override {
    TestSejours::SetUp();
    Chambre = Unite("Chambre");
  }
  // The ranges in first-day order, as (first, last) counted from day 0.
  std::vector<std::pair<int, int>> Plages() const {
    std::vector<std::pair<int, int>> p;
    const TTableIndisponibilite& t = *Chambre->Indisponibilites;
    for (int i = 0; i < t.Nombre(); ++i) {
      const TIndisponibilite* r = t.IndisponibiliteSelonIndex(i);
      p.emplace_back(r->PremierJour - J(0), r->DernierJour - J(0));
    }
    return p;
  }
  using P = std::vector<std::pair<int, int>>;
  THebergement* Chambre = nullptr;
};

TEST_F(IndisponibiliteTest, LesPlagesSeRejoignentEtSeCoupent) {
  // 10 to 12, then 14 to 15, then 13: one range 10 to 15.
  EXPECT_TRUE(Chambre->BasculerIndisponibilite(J(10), J(12)));
  EXPECT_TRUE(Chambre->BasculerIndisponibilite(J(14), J(15)));
  EXPECT_EQ(Plages(), (P{{10, 12}, {14, 15}}));
  EXPECT_TRUE(Chambre->BasculerIndisponibilite(J(13), J(13)));
  EXPECT_EQ(Plages(), (P{{10, 15}}));
  // Night 11 lies in it: made available, the range is split.
  EXPECT_TRUE(Chambre->BasculerIndisponibilite(J(11), J(11)));
  EXPECT_EQ(Plages(), (P{{10, 10}, {12, 15}}));
  EXPECT_TRUE(Chambre->BasculerIndisponibilite(J(10), J(10)));
  EXPECT_EQ(Plages(), (P{{12, 15}}));
  // A request that starts on the first day of a range (free the night
  // before) stretches it, and the request may be given backwards.
  EXPECT_TRUE(Chambre->Indisponibilites->Bloquer(J(18), J(12)));
  EXPECT_EQ(Plages(), (P{{12, 18}}));
  EXPECT_TRUE(Chambre->Indisponibilites->Bloquer(J(22), J(30)));
  EXPECT_TRUE(Chambre->Indisponibilites->Bloquer(J(40), J(41)));
  // Over several ranges and the gaps between them: one range.
  EXPECT_TRUE(Chambre->Indisponibilites->Bloquer(J(19), J(40)));
  EXPECT_EQ(Plages(), (P{{12, 41}}));
  // Freeing cuts both ends and splits.
  Chambre->Indisponibilites->Liberer(J(20), J(29));
  Chambre->Indisponibilites->Liberer(J(5), J(13));
  Chambre->Indisponibilites->Liberer(J(41), J(60));
  EXPECT_EQ(Plages(), (P{{14, 19}, {30, 40}}));
  Chambre->Indisponibilites->Liberer(J(0), J(100));
  EXPECT_TRUE(Plages().empty());
}

TEST_F(IndisponibiliteTest, LesQuestionsSurLesJours) {
  Chambre->BasculerIndisponibilite(J(10), J(12));
  Chambre->BasculerIndisponibilite(J(20), J(20));
  const struct {
    int De, A;
    bool Libre;
  } cas[] = {{9, 9, true},   {10, 10, false}, {12, 12, false}, {13, 19, true}, {5, 25, false},
             {21, 30, true}, {19, 21, false}, {0, 9, true},    {11, 11, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.De << "-" << c.A);
    EXPECT_EQ(Chambre->SansIndisponibilite(J(c.De), J(c.A)), c.Libre);
    EXPECT_EQ(Chambre->EstLibre(J(c.De), J(c.A)), c.Libre);
    if (c.De == c.A) {
      EXPECT_EQ(Chambre->EstIndisponible(J(c.De)), !c.Libre);
    }
  }
  EXPECT_EQ(Chambre->Indisponibilites->IndisponibiliteDuJour(J(11))->PremierJour, J(10));
  EXPECT_EQ(Chambre->Indisponibilites->IndisponibiliteDuJour(J(13)), nullptr);
  std::vector<TKOVAArticle*> plages;
  Chambre->PourChaqueIndisponibilite(J(12), J(20), &plages, AjouterArticleListe);
  EXPECT_EQ(plages.size(), 2u);
  // A run given backwards is free as "nothing to check".
  EXPECT_TRUE(Chambre->EstLibre(J(12), J(10)));
  int32_t nuits = 0, places = 0;
  Chambre->Capacite = 3;
  Unites().StatistiquesIndisponibilite(J(11), J(31), nuits, places);
  EXPECT_EQ(nuits, 3);
  EXPECT_EQ(places, 9);
}

TEST_F(IndisponibiliteTest, UnSejourEmpecheDeBloquer) {
  Reserver(Chambre, 12, 14);
  EXPECT_FALSE(Chambre->BasculerIndisponibilite(J(10), J(12)));
  EXPECT_FALSE(Chambre->Indisponibilites->Bloquer(J(16), J(14)));
  EXPECT_TRUE(Plages().empty()) << "nothing of the request is made unavailable";
  EXPECT_TRUE(Chambre->BasculerIndisponibilite(J(15), J(16)));
  EXPECT_TRUE(Chambre->BasculerIndisponibilite(J(5), J(11)));
  EXPECT_EQ(Plages(), (P{{5, 11}, {15, 16}}));
}

TEST_F(IndisponibiliteTest, DesSuitesAuHasardRestentDisjointesEtSeparees) {
  // Against the set of unavailable nights kept apart: after any sequence of
  // requests the ranges are exactly that set, disjoint and never adjacent.
  std::mt19937 alea(12);
  std::set<int> attendu;
  for (int essai = 0; essai < 400; ++essai) {
    const int a = static_cast<int>(alea() % 60), b = static_cast<int>(alea() % 60);
    const bool bloquer = alea() % 2;
    if (bloquer) {
      ASSERT_TRUE(Chambre->Indisponibilites->Bloquer(J(a), J(b)));
      for (int d = std::min(a, b); d <= std::max(a, b); ++d) attendu.insert(d);
    } else {
      Chambre->Indisponibilites->Liberer(J(a), J(b));
      for (int d = std::min(a, b); d <= std::max(a, b); ++d) attendu.erase(d);
    }
    std::set<int> obtenu;
    const P p = Plages();
    for (size_t i = 0; i < p.size(); ++i) {
      ASSERT_LE(p[i].first, p[i].second);
      if (i > 0) {
        ASSERT_GT(p[i].first, p[i - 1].second + 1) << "two ranges touch";
      }
      for (int d = p[i].first; d <= p[i].second; ++d) obtenu.insert(d);
    }
    ASSERT_EQ(obtenu, attendu) << "after request " << essai;
  }
}
