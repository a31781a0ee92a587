// The seasons of a year without a display: the band's weeks and hints, and
// a change of the displayed year carried to the same dates of every later
// year of the base, only on the periods of the season changed.
#include <memory>
#include <vector>

#include "model/KOVABase.h"
#include "model/Periode.h"
#include "model/Saison.h"
#include "planning/BandeSaisons.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

// A season's period as the screen sees it in a year.
struct TDates {
  TJour Debut = 0, Fin = 0;
  bool operator==(const TDates&) const = default;
};
std::ostream& operator<<(std::ostream& O, const TDates& D) {
  return O << DateCourte(D.Debut) << ".." << DateCourte(D.Fin);
}

}  // namespace

TEST(BandeSaisons, SemainesEtConseils) {
  const struct {
    int Annee;
    int Semaines;
    const char* PremiereSemaine;  // the hint of column 0
  } Cas[] = {
      {2026, 53, "Semaine du 29/12/2025 au 04/01/2026"},  // Thursday
      {2020, 53, "Semaine du 30/12/2019 au 05/01/2020"},  // Wednesday of a leap year
      {2025, 52, "Semaine du 30/12/2024 au 05/01/2025"},  // Wednesday
      {2024, 52, "Semaine du 01/01/2024 au 07/01/2024"},  // Monday
      {2027, 52, "Semaine du 28/12/2026 au 03/01/2027"},  // Friday
      {2028, 52, "Semaine du 27/12/2027 au 02/01/2028"},  // Saturday
      {2023, 52, "Semaine du 26/12/2022 au 01/01/2023"},  // Sunday
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Annee);
    EXPECT_EQ(SemainesDansAnnee(C.Annee), C.Semaines);
    EXPECT_EQ(ConseilSemaineBande(C.Annee, 0), C.PremiereSemaine);
    // The hint names the days the cell is painted from: its Monday and the
    // Sunday after.
    for (int w = 0; w < C.Semaines; ++w) {
      const TJour d = DebutSemaineBande(C.Annee, w);
      EXPECT_EQ(JourDeLaSemaine(d), 1);
      EXPECT_EQ(ConseilSemaineBande(C.Annee, w), "Semaine du " + DateCourte(d) + " au " + DateCourte(d + 6));
    }
    // The last column still holds a day of the year.
    EXPECT_LE(DebutSemaineBande(C.Annee, C.Semaines - 1), DernierJourAnnee(C.Annee));
  }
}

TEST(BandeSaisons, LesMoisCouvrentLeursSemaines) {
  // 2026: 1 January + 7w falls in January for w = 0..4.
  int P, D;
  ColonnesMoisBande(2026, 2, P, D);
  EXPECT_EQ(P, 0);
  EXPECT_EQ(D, 4);
  ColonnesMoisBande(2026, 52, P, D);
  EXPECT_EQ(MoisColonneBande(2026, 52), 12);
  EXPECT_EQ(D, 52);
  // Every column belongs to exactly one header cell, months in order.
  for (int w = 0, Mois = 0; w < SemainesDansAnnee(2026); ++w) {
    ColonnesMoisBande(2026, w, P, D);
    EXPECT_LE(P, w);
    EXPECT_GE(D, w);
    EXPECT_GE(MoisColonneBande(2026, w), Mois);
    Mois = MoisColonneBande(2026, w);
  }
}

TEST(BandeSaisons, MemeDateDUneAutreAnnee) {
  EXPECT_EQ(MemeDateAnnee(EncoderDate(2028, 2, 29), 2029), EncoderDate(2029, 2, 28));
  EXPECT_EQ(MemeDateAnnee(EncoderDate(2028, 2, 29), 2032), EncoderDate(2032, 2, 29));
  EXPECT_EQ(MemeDateAnnee(EncoderDate(2027, 7, 15), 2065), EncoderDate(2065, 7, 15));
}

class ReportSaisons : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    b = std::make_unique<TBaseEssai>();
    Ete = (*b)->TableSaison->CreerSaison("Été", 0x0000FF);
    Autre = (*b)->TableSaison->CreerSaison("Autre", 0x00FF00);
  }

  TTablePeriode& Periodes() { return *(*b)->TablePeriode; }
  TReportPeriodes Report(int Annee, const TSaison* Saison = nullptr) {
    return TReportPeriodes(Periodes(), Saison ? *Saison : *Ete, Annee, DerniereAnneeReport(**b));
  }
  // The periods of the season that meet the year, held to it.
  std::vector<TDates> Dates(int Annee, const TSaison* Saison = nullptr) {
    TTablePeriode Liste(&**b, false);
    Periodes().ListerPeriodesSaisonAnnee(Annee, (Saison ? Saison : Ete)->Id, Liste);
    std::vector<TDates> v;
    for (int i = 0; i < Liste.Nombre(); ++i) {
      const TPeriode* p = Liste.PeriodeSelonIndex(i);
      v.push_back({DebutDansAnnee(*p, Annee), FinDansAnnee(*p, Annee)});
    }
    return v;
  }
  // Every day of the span in exactly one period.
  void VerifierCouverture() {
    TJour Suivant = (*b)->PremierJour();
    for (int i = 0; i < Periodes().Nombre(); ++i) {
      const TPeriode* p = Periodes().PeriodeSelonIndex(i);
      ASSERT_EQ(p->Debut(), Suivant);
      Suivant = p->Fin() + 1;
    }
    EXPECT_EQ(Suivant, (*b)->DernierJour() + 1);
  }

  std::unique_ptr<TBaseEssai> b;
  TSaison* Ete = nullptr;
  TSaison* Autre = nullptr;
};

TEST_F(ReportSaisons, UnAjoutGagneChaqueAnneeSuivanteJusquALaDerniere) {
  Report(2027).Ajouter(Jour(2027, 7, 15), Jour(2027, 8, 31));
  EXPECT_TRUE(Dates(2026).empty());
  for (int a = 2027; a <= 2065; ++a) {
    SCOPED_TRACE(a);
    EXPECT_EQ(Dates(a), (std::vector<TDates>{{Jour(a, 7, 15), Jour(a, 8, 31)}}));
  }
  VerifierCouverture();
}

// A base read from its file bounds its year lists one year further than a
// new one: the carry must reach the same last year, that of the span's
// last day, in both.
TEST_F(ReportSaisons, LaDerniereAnneeEstCelleDuDernierJourNeuveOuRelue) {
  auto Relue = b->Relue();
  EXPECT_EQ(DerniereAnneeReport(**b), 2065);
  EXPECT_EQ(DerniereAnneeReport(*Relue), 2065);
  TSaison* EteRelu = Relue->TableSaison->SaisonParId(Ete->Id);
  ASSERT_NE(EteRelu, nullptr);
  for (TKOVABase* B : {&**b, Relue.get()}) {
    TSaison* S = B == Relue.get() ? EteRelu : Ete;
    TReportPeriodes(*B->TablePeriode, *S, 2064, DerniereAnneeReport(*B)).Ajouter(Jour(2064, 7, 1), Jour(2064, 7, 31));
    EXPECT_NE(B->TableSaison->SaisonDuJour(Jour(2065, 7, 10)), nullptr);
    EXPECT_EQ(B->TableSaison->SaisonDuJour(Jour(2065, 7, 10))->Id, S->Id);
  }
}

TEST_F(ReportSaisons, LeVingtNeufFevrierFinitLeVingtHuitAilleurs) {
  Report(2028).Ajouter(Jour(2028, 2, 1), Jour(2028, 2, 29));
  EXPECT_EQ(Dates(2029), (std::vector<TDates>{{Jour(2029, 2, 1), Jour(2029, 2, 28)}}));
  EXPECT_EQ(Dates(2032), (std::vector<TDates>{{Jour(2032, 2, 1), Jour(2032, 2, 29)}}));
  VerifierCouverture();
}

TEST_F(ReportSaisons, LesChangementsNeTouchentQueLaSaisonChoisie) {
  Report(2027).Ajouter(Jour(2027, 7, 15), Jour(2027, 8, 31));
  // In 2030 the same summer is another season's.
  Report(2030, Autre).Ajouter(Jour(2030, 7, 1), Jour(2030, 8, 31));
  Report(2031).Ajouter(Jour(2031, 7, 15), Jour(2031, 8, 31));
  ASSERT_TRUE(Dates(2030).empty());

  Report(2027).ModifierDebut(Jour(2027, 7, 15), Jour(2027, 7, 1));
  Report(2027).ModifierFin(Jour(2027, 8, 31), Jour(2027, 8, 20));
  for (int a : {2027, 2028, 2029, 2031, 2065}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(Dates(a), (std::vector<TDates>{{Jour(a, 7, 1), Jour(a, 8, 20)}}));
  }
  EXPECT_TRUE(Dates(2030).empty());
  EXPECT_EQ(Dates(2030, Autre), (std::vector<TDates>{{Jour(2030, 7, 1), Jour(2030, 8, 31)}}));
  EXPECT_TRUE(Dates(2026).empty());
  VerifierCouverture();
}

TEST_F(ReportSaisons, ModifierDeplaceLaPeriodeMemeLoinDeSesDates) {
  const struct {
    const char* Cas;
    TJour Du, Au;  // the new dates in 2027
  } Cas[] = {
      {"plus tard, sans recouvrement", Jour(2027, 9, 1), Jour(2027, 9, 10)},
      {"plus tôt, sans recouvrement", Jour(2027, 6, 1), Jour(2027, 6, 10)},
      {"élargie", Jour(2027, 6, 20), Jour(2027, 7, 20)},
      {"réduite", Jour(2027, 7, 3), Jour(2027, 7, 5)},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Cas);
    // A fresh base for each case: the fixture ended, then set up again.
    TearDown();
    SetUp();
    Report(2027).Ajouter(Jour(2027, 7, 1), Jour(2027, 7, 10));
    Report(2027).Modifier(Jour(2027, 7, 1), Jour(2027, 7, 10), C.Du, C.Au);
    for (int a : {2027, 2040, 2065}) {
      SCOPED_TRACE(a);
      EXPECT_EQ(Dates(a), (std::vector<TDates>{{MemeDateAnnee(C.Du, a), MemeDateAnnee(C.Au, a)}}));
    }
    VerifierCouverture();
  }
}

TEST_F(ReportSaisons, SupprimerRetireLaPeriodeDesAnneesSuivantesSeulement) {
  Report(2026).Ajouter(Jour(2026, 7, 1), Jour(2026, 7, 31));
  // 2029 has another season's July; 2026 stays as it was.
  Report(2029, Autre).Ajouter(Jour(2029, 7, 1), Jour(2029, 7, 31));
  TPeriode* P = Periodes().PeriodeDuJour(Jour(2027, 7, 10));
  ASSERT_EQ(P->IdSaison(), Ete->Id);
  EXPECT_TRUE(Report(2027).Supprimer(P, Jour(2027, 7, 1), Jour(2027, 7, 31)));
  EXPECT_EQ(Dates(2026).size(), 1u);
  for (int a : {2027, 2028, 2030, 2065}) {
    SCOPED_TRACE(a);
    EXPECT_TRUE(Dates(a).empty());
  }
  EXPECT_EQ(Dates(2029, Autre).size(), 1u);
  VerifierCouverture();
}
