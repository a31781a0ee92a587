// Seasons and the periods that cut the base's span: every day in exactly one
// period, through insertions, moves, removals and the check.
#include <memory>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "OutilsComptabilite.h"
#include "model/Periode.h"
#include "model/Saison.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"

namespace {
// Builds a test day from year, month and day. The tests treat a TJour as a whole-day count, so
// adding 1 gives the next day.
TJour J(int A, int M, int Jour) { return EncoderDate(A, M, Jour); }

// A copy of one period's dates and season Id. It holds no pointer into the table, so a list taken
// before a change can still be compared after it. The brace lists in the tests rely on the field
// order.
struct TPlage {
  TJour Debut, Fin;
  int32_t Saison;
  // Compares both dates and the season, so two touching periods of one season are not equal to the
  // single period they would make if merged.
  bool operator==(const TPlage&) const = default;
};

// Lets a failed comparison print readable dates. It sits in the same namespace as TPlage so that
// the test library finds it by argument lookup.
std::ostream& operator<<(std::ostream& O, const TPlage& P) {
  return O << DateCourte(P.Debut) << ".." << DateCourte(P.Fin) << " s" << P.Saison;
}
}  // namespace

class SaisonPeriodeTest : public TestKova {
protected:
  // Each test starts from a fresh base where Premiere covers the whole span and Autre exists but
  // has no period yet.
  void SetUp() override {
    TestKova::SetUp();
    Base = NouvelleBase();
    Premiere = Base->TableSaison->SaisonPosition(0);
    Autre = Base->TableSaison->CreerSaison("Haute", 0x0000FF);
  }

  TTablePeriode& Periodes() { return *Base->TablePeriode; }

  // The periods in date order, after checking that they cover the span
  // exactly once.
  std::vector<TPlage> Plages() {
    // Each period must start the day after the previous one ends. The checks are EXPECT, so a
    // broken sequence is reported and the list is still returned for the caller's comparison.
    std::vector<TPlage> v;
    TJour suivant = Base->PremierJour();
    for (int i = 0; i < Periodes().Nombre(); ++i) {
      const TPeriode* p = Periodes().PeriodeSelonIndex(i);
      EXPECT_EQ(p->Debut(), suivant) << "gap or overlap before period " << i;
      EXPECT_LE(p->Debut(), p->Fin());
      suivant = p->Fin() + 1;
      v.push_back({p->Debut(), p->Fin(), p->IdSaison()});
    }
    // Catches a last period that stops short or runs over. It also catches an empty table, where
    // suivant would still be the first day.
    EXPECT_EQ(suivant, Base->DernierJour() + 1);
    return v;
  }

  // Owns the base. The two season pointers below are borrowed from it and must be fetched again
  // whenever Base is replaced.
  std::unique_ptr<TKOVABase> Base;
  TSaison* Premiere = nullptr;
  TSaison* Autre = nullptr;
};

TEST_F(SaisonPeriodeTest, UneNouvelleBaseAUneSaisonSurTouteSaPeriode) {
  // The season the base is created with, plus the one SetUp adds.
  ASSERT_EQ(Base->TableSaison->Nombre(), 2);
  EXPECT_EQ(Premiere->Nom, CP("Première saison"));
  EXPECT_EQ(Premiere->Couleur, 0x00FF0000);
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{Base->PremierJour(), Base->DernierJour(), Premiere->Id}}));
  for (TJour j : {Base->PremierJour(), J(2040, 6, 1), Base->DernierJour()})
    EXPECT_EQ(Base->TableSaison->SaisonDuJour(j), Premiere);
  // Both ends of the span are inclusive; one day beyond either end has no season.
  EXPECT_EQ(Base->TableSaison->SaisonDuJour(Base->PremierJour() - 1), nullptr);
  EXPECT_EQ(Base->TableSaison->SaisonDuJour(Base->DernierJour() + 1), nullptr);
  EXPECT_TRUE(Premiere->AvecPeriode());
  EXPECT_FALSE(Autre->AvecPeriode());
  EXPECT_EQ(Base->TableSaison->NombreSaisonsAvecPeriode(), 1);
}

TEST_F(SaisonPeriodeTest, InsererCoupeSansJamaisFusionner) {
  const TJour d = Base->PremierJour(), f = Base->DernierJour();
  // Inside the only period, even with its own season: three periods.
  ASSERT_TRUE(Periodes().InsererPeriode(J(2026, 3, 10), J(2026, 3, 20), Premiere));
  // The cut leaves three neighbours of the same season. Insertion keeps them apart, whereas moving
  // an end or removing a period merges such neighbours.
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{d, J(2026, 3, 9), Premiere->Id},
                                           {J(2026, 3, 10), J(2026, 3, 20), Premiere->Id},
                                           {J(2026, 3, 21), f, Premiere->Id}}));
  // Over several: those inside go, the two at the ends are cut.
  ASSERT_TRUE(Periodes().InsererPeriode(J(2026, 3, 1), J(2026, 4, 1), Autre));
  // 10 to 20 March lies wholly inside the new range and disappears. The period before it now ends
  // on 28 February and the one after starts on 2 April.
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{d, J(2026, 2, 28), Premiere->Id},
                                           {J(2026, 3, 1), J(2026, 4, 1), Autre->Id},
                                           {J(2026, 4, 2), f, Premiere->Id}}));
  EXPECT_EQ(Base->TableSaison->SaisonDuJour(J(2026, 3, 15)), Autre);
  EXPECT_FALSE(Periodes().InsererPeriode(J(2026, 5, 2), J(2026, 5, 1), Autre));
  EXPECT_FALSE(Periodes().InsererPeriode(J(2026, 5, 1), J(2026, 5, 2), nullptr));
}

TEST_F(SaisonPeriodeTest, InsererAuxBoutsDeLaPeriodeNeLaissePasDePeriodeVide) {
  const TJour d = Base->PremierJour(), f = Base->DernierJour();
  // In Attendu, season 0 stands for Autre and 1 for Premiere, because the real Ids are known only
  // once each case has its own base. The last case starts ten days before the span and is expected
  // to be clipped to its first day.
  const struct {
    TJour Du, Au;
    std::vector<TPlage> Attendu;
  } cas[] = {
      {d, J(2026, 1, 31), {{d, J(2026, 1, 31), 0}, {J(2026, 2, 1), f, 1}}},
      {J(2065, 12, 1), f, {{d, J(2065, 11, 30), 1}, {J(2065, 12, 1), f, 0}}},
      {d, f, {{d, f, 0}}},
      {d - 10, J(2026, 1, 5), {{d, J(2026, 1, 5), 0}, {J(2026, 1, 6), f, 1}}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(DateCourte(c.Du) + " " + DateCourte(c.Au));
    auto b = NouvelleBase();
    // Periodes() and Plages() read the member Base, so the new base has to be swapped in. The old
    // one dies at the end of the iteration, which is why both season pointers are reloaded at
    // once.
    std::swap(b, Base);
    Premiere = Base->TableSaison->SaisonPosition(0);
    Autre = Base->TableSaison->CreerSaison("Haute", 0x0000FF);
    ASSERT_TRUE(Periodes().InsererPeriode(c.Du, c.Au, Autre));
    std::vector<TPlage> attendu = c.Attendu;
    // Turns the 0 and 1 markers into the Ids of this iteration's seasons.
    for (TPlage& p : attendu) p.Saison = p.Saison == 0 ? Autre->Id : Premiere->Id;
    EXPECT_EQ(Plages(), attendu);
  }
  // Over two periods from the first day: the first one, wholly covered, goes.
  ASSERT_TRUE(Periodes().InsererPeriode(J(2026, 1, 1), J(2026, 6, 1), Premiere));
  // The start is now cut at 1 June. This range swallows that first period whole and shortens the
  // next, which then starts on 2 July.
  ASSERT_TRUE(Periodes().InsererPeriode(J(2026, 1, 1), J(2026, 7, 1), Autre));
  EXPECT_EQ(Plages().front(), (TPlage{d, J(2026, 7, 1), Autre->Id}));
  ASSERT_TRUE(Periodes().InsererPeriode(J(2065, 1, 1), f, Premiere));
  // The same at the far end: the period from 1 January 2065 is swallowed and the one before it is
  // cut to 31 December 2063.
  ASSERT_TRUE(Periodes().InsererPeriode(J(2064, 1, 1), f, Autre));
  EXPECT_EQ(Plages().back(), (TPlage{J(2064, 1, 1), f, Autre->Id}));
}

TEST_F(SaisonPeriodeTest, DeplacerLesBoutsDUnePeriode) {
  const TJour d = Base->PremierJour(), f = Base->DernierJour();
  Periodes().InsererPeriode(J(2026, 3, 1), J(2026, 3, 31), Autre);
  Periodes().InsererPeriode(J(2026, 4, 1), J(2026, 4, 30), Premiere);
  Periodes().InsererPeriode(J(2026, 5, 1), J(2026, 5, 31), Autre);
  // This pointer is used through the next moves, which must extend this same object rather than
  // replace it.
  TPeriode* mars = Periodes().PeriodeDuJour(J(2026, 3, 15));
  // Earlier: the next period takes the freed days.
  ASSERT_TRUE(Periodes().SetDernierJour(mars, J(2026, 3, 20)));
  // April's period now starts on 21 March, so no day is left without a period.
  EXPECT_EQ(Periodes().PeriodeDuJour(J(2026, 3, 25))->Debut(), J(2026, 3, 21));
  // Later over April into May, of the same season: merged into one period.
  ASSERT_TRUE(Periodes().SetDernierJour(mars, J(2026, 4, 30)));
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{d, J(2026, 2, 28), Premiere->Id},
                                           {J(2026, 3, 1), J(2026, 5, 31), Autre->Id},
                                           {J(2026, 6, 1), f, Premiere->Id}}));
  // The call asked for 30 April, but the merge with May carries the end to 31 May. A caller must
  // read the end back rather than assume the day it passed.
  EXPECT_EQ(mars->Fin(), J(2026, 5, 31));
  // Setting the day it already has succeeds.
  EXPECT_TRUE(Periodes().SetDernierJour(mars, mars->Fin()));
  // The first day earlier over two previous periods: the one wholly covered
  // goes, the other is cut, and merged when it has the same season.
  Periodes().InsererPeriode(J(2026, 2, 1), J(2026, 2, 28), Autre);
  TPeriode* juin = Periodes().PeriodeDuJour(J(2026, 6, 1));
  ASSERT_TRUE(Periodes().SetPremierJour(juin, J(2026, 2, 15)));
  // From 1 June back to 15 February, the March to May period is covered whole and February keeps
  // only its first 14 days.
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{d, J(2026, 1, 31), Premiere->Id},
                                           {J(2026, 2, 1), J(2026, 2, 14), Autre->Id},
                                           {J(2026, 2, 15), f, Premiere->Id}}));
  // This covers the rest of February and reaches January, which has the same season. The merge
  // leaves juin as the only period, starting on the first day of the span.
  ASSERT_TRUE(Periodes().SetPremierJour(juin, J(2026, 2, 1)));
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{d, f, Premiere->Id}}));
  EXPECT_EQ(juin->Debut(), d);
  Periodes().InsererPeriode(J(2026, 2, 1), J(2026, 2, 28), Autre);
  // The insertion has just split the single period, so the one holding 1 June is looked up again.
  juin = Periodes().PeriodeDuJour(J(2026, 6, 1));
  // Later: the previous period takes the freed days.
  ASSERT_TRUE(Periodes().SetPremierJour(juin, J(2026, 3, 5)));
  EXPECT_EQ(Periodes().PeriodeDuJour(J(2026, 3, 2))->Debut(), J(2026, 2, 1));
  EXPECT_EQ(Periodes().PeriodeDuJour(J(2026, 3, 2))->Fin(), J(2026, 3, 4));
  // Nothing to give the days to, or an empty period: refused, unchanged.
  const std::vector<TPlage> avant = Plages();
  TPeriode* derniere = Periodes().PeriodeDuJour(f);
  TPeriode* premiere = Periodes().PeriodeDuJour(d);
  // Day f would belong to no period, as nothing follows the last one; the next line is the mirror
  // case at the start.
  EXPECT_FALSE(Periodes().SetDernierJour(derniere, f - 1));
  EXPECT_FALSE(Periodes().SetPremierJour(premiere, d + 1));
  // The end would fall before the period's own start. The two calls after it pass a day beyond the
  // span.
  EXPECT_FALSE(Periodes().SetDernierJour(premiere, d - 1));
  EXPECT_FALSE(Periodes().SetDernierJour(derniere, f + 1));
  EXPECT_FALSE(Periodes().SetPremierJour(derniere, f + 1));
  // A refused move must leave no partial change behind.
  EXPECT_EQ(Plages(), avant);
  EXPECT_TRUE(Periodes().SetSaison(derniere, Autre));
  EXPECT_FALSE(Periodes().SetSaison(derniere, nullptr));
  EXPECT_EQ(Base->TableSaison->SaisonDuJour(f), Autre);
}

TEST_F(SaisonPeriodeTest, RetirerUnePeriodeDonneSesJoursAUneVoisine) {
  const TJour d = Base->PremierJour(), f = Base->DernierJour();
  Periodes().InsererPeriode(J(2026, 3, 1), J(2026, 3, 31), Autre);
  TPeriode* mars = Periodes().PeriodeDuJour(J(2026, 3, 1));
  // The previous one takes the days, and merges with the next of its season.
  ASSERT_TRUE(Periodes().RetirerPeriode(mars));
  // The pointer is taken by reference and cleared, so the caller does not keep the address of a
  // removed period.
  EXPECT_EQ(mars, nullptr);
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{d, f, Premiere->Id}}));
  TPeriode* seule = Periodes().PeriodeSelonIndex(0);
  // The only period has no neighbour to take its days, so it stays.
  EXPECT_FALSE(Periodes().RetirerPeriode(seule));
  // The first period gives its days to the next.
  Periodes().InsererPeriode(d, J(2026, 1, 31), Autre);
  TPeriode* janvier = Periodes().PeriodeDuJour(d);
  ASSERT_TRUE(Periodes().RetirerPeriode(janvier));
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{d, f, Premiere->Id}}));
}

TEST_F(SaisonPeriodeTest, LesParcoursDesPeriodes) {
  Periodes().InsererPeriode(J(2026, 3, 1), J(2026, 3, 31), Autre);
  Periodes().InsererPeriode(J(2027, 3, 1), J(2027, 3, 31), Autre);
  int n = 0;
  // The callback adds to n through the pointer it is given, so n is reset before each walk.
  Autre->PourChaquePeriode(&n, CompterArticles, nullptr);
  EXPECT_EQ(n, 2);
  n = 0;
  EXPECT_FALSE(Periodes().PourChaquePeriodeAnnee(2026, &n, CompterArticles, nullptr));
  EXPECT_EQ(n, 3);  // to 28 February, March, from 1 April (into 2027)
  n = 0;
  // No period touches 2020, so nothing is visited.
  EXPECT_FALSE(Periodes().PourChaquePeriodeAnnee(2020, &n, CompterArticles, nullptr));
  EXPECT_EQ(n, 0);
  TTableArticle liste(nullptr, false);
  Periodes().ListerPeriodesSaisonAnnee(2027, Autre->Id, liste);
  ASSERT_EQ(liste.Nombre(), 1);
  EXPECT_EQ(static_cast<TPeriode*>(liste.ArticleParPosition(0))->Debut(), J(2027, 3, 1));
  Periodes().ListerPeriodesSaisonAnnee(2027, Premiere->Id, liste);
  // The periods running to 28 February 2027 and from 1 April 2027. The list still held March from
  // the previous call, so a count of 2 also shows that it is emptied before being filled.
  EXPECT_EQ(liste.Nombre(), 2);
}

TEST_F(SaisonPeriodeTest, LesSaisons) {
  TTableSaison& s = *Base->TableSaison;
  // New seasons take the palette in turn; two unnamed ones cannot coexist.
  TSaison* n = s.NouvelleSaison();
  ASSERT_NE(n, nullptr);
  // Two seasons already exist, so the third takes the colour at index 2.
  EXPECT_EQ(n->Couleur, TTableSaison::Palette[2]);
  // The season just created still has the empty name, and names must be unique. Renaming it makes
  // room for another.
  EXPECT_EQ(s.NouvelleSaison(), nullptr);
  ASSERT_TRUE(s.Renommer("Basse", n));
  // Names are compared without regard to case, so this clashes with "Haute" and the old name is
  // kept.
  EXPECT_FALSE(s.Renommer("HAUTE", n));
  EXPECT_EQ(n->Nom, "Basse");
  EXPECT_FALSE(s.Renommer("x", nullptr));
  EXPECT_EQ(s.CreerSaison("basse", 1), nullptr);
  for (int i = 0; i < 3; ++i) s.CreerSaison("S" + std::to_string(i), 0);
  TSaison* septieme = s.NouvelleSaison();
  ASSERT_NE(septieme, nullptr);
  // Six seasons exist by now, and the seventh starts the palette again.
  EXPECT_EQ(septieme->Couleur, TTableSaison::Palette[0]);
  EXPECT_EQ(s.SaisonSelonIndex(0), septieme);  // the empty name first
  // Seasons without period go.
  EXPECT_TRUE(s.SupprimerSaisonsSansPeriode());
  // Only Premiere has a period. Autre, n and septieme point to deleted seasons from here on.
  EXPECT_EQ(s.Nombre(), 1);
  EXPECT_FALSE(s.PurgerSaisonsSansPeriode());
}

TEST_F(SaisonPeriodeTest, SupprimerUneSaisonRetireSesPeriodesEtSesTarifs) {
  TTableTarifCompose& tarifs = *Base->TableTarifHebergement;
  const int32_t niveau = Base->TableTarifParPersonne->NiveauSelonIndex(0)->Id;
  tarifs.AjouterTarif(Base->PremierJour(), 1, Autre->Id, niveau);
  tarifs.AjouterTarif(J(2027, 1, 1), 1, Autre->Id, niveau);
  TTarifCompose* garde = tarifs.AjouterTarif(Base->PremierJour(), 1, Premiere->Id, niveau);
  // One period at the start of the span and one in the middle, so that the days go to the next
  // period in one case and to the previous in the other.
  Periodes().InsererPeriode(Base->PremierJour(), J(2026, 1, 31), Autre);
  Periodes().InsererPeriode(J(2026, 6, 1), J(2026, 6, 30), Autre);
  // A copy is passed because the call clears the pointer it receives.
  TSaison* s = Autre;
  ASSERT_TRUE(Base->TableSaison->SupprimerSaison(s));
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{Base->PremierJour(), Base->DernierJour(), Premiere->Id}}));
  ASSERT_EQ(tarifs.Nombre(), 1);
  // The remaining rate is the same object, not a rebuilt one.
  EXPECT_EQ(tarifs.TarifPosition(0), garde);
  // The season of the whole span stays.
  TSaison* p = Premiere;
  EXPECT_FALSE(Base->TableSaison->SupprimerSaison(p));
  EXPECT_EQ(Base->TableSaison->SaisonDuJour(J(2030, 1, 1)), Premiere);
}

TEST_F(SaisonPeriodeTest, LaVerificationRameneLesPeriodesDansLaPeriodeDeLaBase) {
  const TJour d = Base->PremierJour(), f = Base->DernierJour();
  Periodes().InsererPeriode(J(2026, 3, 1), J(2026, 3, 31), Autre);
  // As a damaged file may hold them: the first period starting too early,
  // the last ending too late, an empty one, one whose season is gone.
  TPeriode* premiere = Periodes().PeriodeDuJour(d);
  // SetJours on the period itself changes neither its neighbours nor checks the span, which is
  // what allows this damage to be set up.
  ASSERT_TRUE(premiere->SetJours(d - 40, premiere->Fin()));
  TPeriode* derniere = Periodes().PeriodeDuJour(f);
  ASSERT_TRUE(derniere->SetJours(derniere->Debut(), f + 40));
  auto vide = std::make_unique<TPeriode>(&Periodes());
  vide->SetIdSaison(Premiere->Id);
  vide->SetJours(J(2070, 1, 2), J(2070, 1, 1));
  ASSERT_NE(Periodes().Ajouter(true, std::move(vide)), nullptr);
  // No season has this Id. March was Autre's only period, so Autre is left without any.
  Periodes().PeriodeDuJour(J(2026, 3, 5))->SetIdSaison(999);
  // Dates were changed and a period added directly, so the index is put back in order before the
  // check walks it.
  Periodes().TrierIndex();
  std::vector<TTableArticle*> tables;
  Base->ListerTables(tables, false);
  Base->VerifierListeTables(tables);
  // With March and the empty period gone and both ends clipped, the two remaining periods share a
  // season and become one.
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{d, f, Premiere->Id}}));
  // The season without period went too.
  EXPECT_EQ(Base->TableSaison->Nombre(), 1);
}

TEST_F(SaisonPeriodeTest, LesEnregistrementsFontLAllerRetour) {
  Periodes().InsererPeriode(J(2026, 3, 1), J(2026, 3, 31), Autre);
  AllerRetour(&TKOVABase::TablePeriode, *Base);
  AllerRetour(&TKOVABase::TableSaison, *Base);
  // An 8-byte header, then 16 bytes for each of the three periods: 56 in all. Seasons take 59
  // bytes each, so two make 126.
  EXPECT_EQ(Base->TablePeriode->TailleFlux(), 8 + 16 * 3);
  EXPECT_EQ(Base->TableSaison->TailleFlux(), 8 + 59 * 2);
  // 20 bytes hold the header and 12 of the first record's 16, so reading stops inside a record.
  // The message names the table that failed.
  EXPECT_EQ(MessageErreur([&] { LireDans(*Base->TablePeriode, FluxDe(*Base->TablePeriode).substr(0, 20)); }),
            "WinPeriode : Erreur de lecture");
  EXPECT_EQ(MessageErreur([&] { LireDans(*Base->TableSaison, FluxDe(*Base->TableSaison).substr(0, 30)); }),
            "WinSaison : Erreur de lecture");
}
