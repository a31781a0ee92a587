/*
 * Checks the calendar helpers and the synchronised period of Calendrier.h against known dates,
 * label texts and event counts. The date tests compare day numbers, so an offset in days from
 * Easter Monday reaches the other movable feasts. The period tests share a fixture that starts
 * each one from the range 100 to 200 with the days 120 to 150, then follow both days and a running
 * count of events through successive setter calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibKOVA/core/Calendrier.h"

namespace {

TEST(Calendrier, EasterMondayForOrdinaryAndExceptionalYears) {
  const struct {
    int annee, mois, jour;
  } cas[] = {
      {2024, 4, 1},
      {2025, 4, 21},
      {2019, 4, 22},
      {2038, 4, 26},
      {2008, 3, 24},
      {2000, 4, 24},
      {2011, 4, 25},
      {1818, 3, 23},  // earliest Easter
      {1943, 4, 26},  // latest Easter
      // The years where the epact corrections of the algorithm apply.
      {1954, 4, 19},
      {1981, 4, 20},
      {2049, 4, 19},
      {2076, 4, 20},
  };
  for (const auto& c : cas) {
    const TJour lundi = LundiDePaques(static_cast<uint16_t>(c.annee));
    EXPECT_EQ(lundi, EncoderDate(c.annee, c.mois, c.jour)) << c.annee << " gave " << DateCourte(lundi);
    EXPECT_EQ(JourDeLaSemaine(lundi), 1) << c.annee;
    // Ascension is the Thursday 39 days after Easter Sunday, hence 38 after the Monday: 1 April
    // 2024 + 38 is 9 May.
    EXPECT_EQ(Ascension(static_cast<uint16_t>(c.annee)), lundi + 38);
    EXPECT_EQ(JourDeLaSemaine(lundi + 38), 4) << c.annee;
  }
}

TEST(Calendrier, PublicHolidays) {
  for (int annee : {1999, 2008, 2024, 2025, 2038}) {
    for (auto [m, j] :
         std::vector<std::pair<int, int>>{{1, 1}, {5, 1}, {5, 8}, {7, 14}, {8, 15}, {11, 1}, {11, 11}, {12, 25}})
      EXPECT_TRUE(EstJourFerie(EncoderDate(annee, m, j))) << annee << " " << m << " " << j;
    const TJour lundi = LundiDePaques(static_cast<uint16_t>(annee));
    EXPECT_TRUE(EstJourFerie(lundi)) << annee;
    EXPECT_TRUE(EstJourFerie(Ascension(static_cast<uint16_t>(annee)))) << annee;
    EXPECT_FALSE(EstJourFerie(lundi - 1)) << "Easter Sunday " << annee;
    EXPECT_FALSE(EstJourFerie(lundi + 48)) << "Whit Sunday " << annee;
    EXPECT_FALSE(EstJourFerie(lundi + 49)) << "Whit Monday " << annee;
    for (auto [m, j] : std::vector<std::pair<int, int>>{{1, 2}, {7, 13}, {12, 24}, {12, 26}, {11, 2}})
      EXPECT_FALSE(EstJourFerie(EncoderDate(annee, m, j))) << annee << " " << m << " " << j;
  }
  // Count of a year's holidays: ten, unless one of the movable ones falls on
  // a fixed one (Ascension on 1 or 8 May: 2008 had Ascension on 1 May).
  auto compter = [](int annee) {
    int n = 0;
    // Both ends of the year are included. Each day counts once, so in 2008, when 24 March + 38 is
    // 1 May, eight fixed and two movable holidays give 9.
    for (TJour d = PremierJourAnnee(annee); d <= DernierJourAnnee(annee); ++d) n += EstJourFerie(d) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(compter(2024), 10);
  EXPECT_EQ(compter(2008), 9);
}

TEST(Calendrier, WeeksInYearAgreeWithTheIsoWeekOf28December) {
  EXPECT_EQ(SemainesDansAnnee(2015), 53);
  EXPECT_EQ(SemainesDansAnnee(2020), 53);
  EXPECT_EQ(SemainesDansAnnee(2021), 52);
  EXPECT_EQ(SemainesDansAnnee(2026), 53);
  EXPECT_EQ(SemainesDansAnnee(2014), 52);  // a Wednesday, not a leap year
  EXPECT_EQ(SemainesDansAnnee(2008), 52);
  // The span takes in 2000, a leap year, and 2100, which is not.
  for (int annee = 1950; annee <= 2150; ++annee) {
    // 28 December always lies in the last ISO week of its year.
    const TJour d = EncoderDate(annee, 12, 28);
    // ISO week from day of year and weekday, Monday being 1: 28 December 2026 is day 362 and a
    // Monday, so (362 - 1 + 10) / 7 = 53.
    const int semaine = (JourDansAnnee(d) - JourDeLaSemaine(d) + 10) / 7;
    EXPECT_EQ(SemainesDansAnnee(annee), semaine) << annee;
  }
}

TEST(Calendrier, HourAndDurationLabels) {
  const struct {
    int32_t n;
    const char* t;
  } demi[] = {{0, "0h00"}, {1, "0h30"}, {19, "9h30"}, {20, "10h00"}, {47, "23h30"}};
  for (const auto& c : demi) EXPECT_EQ(LibelleDemiHeure(c.n), c.t) << c.n;
  EXPECT_EQ(LibelleHeure(7), "7h00");
  EXPECT_EQ(LibelleHeure(23), "23h00");
  const struct {
    int32_t m;
    const char* t;
  } minutes[] = {
      {0, "00h00"}, {59, "00h59"}, {60, "01h00"}, {90, "01h30"}, {6000, "100h00"}, {-30, "-00h30"}, {-90, "-01h30"},
  };
  // Hours are padded to two digits but not wrapped at 24, and the sign survives a zero hour, as in
  // -30.
  for (const auto& c : minutes) EXPECT_EQ(MinutesVersHeures(c.m), c.t) << c.m;
  // The second argument selects the unit: 0 to 3 stand for 5, 10, 15 and 30 minutes, so 7 units of
  // 15 give 105 minutes. The value 4 yields zero.
  EXPECT_EQ(DureeVersHeures(7, 2), "01h45");
  EXPECT_EQ(DureeVersHeures(3, 3), "01h30");
  EXPECT_EQ(DureeVersHeures(12, 0), "01h00");
  EXPECT_EQ(DureeVersHeures(6, 1), "01h00");
  EXPECT_EQ(DureeVersHeures(5, 4), "00h00");
  // Multiplying by 30 would overflow int32; the result is held at the largest minute count.
  EXPECT_EQ(DureeVersHeures(2147483647, 3), MinutesVersHeures(2147483647));
}

class Periode : public ::testing::Test {
protected:
  // The bounds come first because a new period spans 0 to 0 and would refuse these days. The
  // handler is attached last, so the setup adds nothing to the count.
  Periode() {
    P.SetMinimum(100);
    P.SetMaximum(200);
    P.SetFin(150);
    P.SetDebut(120);
    P.SurChangement = [this](TSynchroPeriode* Sender) {
      EXPECT_EQ(Sender, &P);
      ++Evenements;
    };
  }
  // Evts is the total since the fixture was built, not since the previous call. Each check also
  // confirms Minimum <= Debut <= Fin <= Maximum.
  void Verifier(TJour Debut, TJour Fin, int Evts) {
    EXPECT_EQ(P.Debut, Debut);
    EXPECT_EQ(P.Fin, Fin);
    EXPECT_EQ(Evenements, Evts);
    EXPECT_LE(P.Minimum, P.Debut);
    EXPECT_LE(P.Debut, P.Fin);
    EXPECT_LE(P.Fin, P.Maximum);
  }
  TSynchroPeriode P;
  int Evenements = 0;
};

TEST_F(Periode, StartsAtZero) {
  TSynchroPeriode p;
  EXPECT_EQ(p.Minimum, 0);
  EXPECT_EQ(p.Maximum, 0);
  EXPECT_EQ(p.Debut, 0);
  EXPECT_EQ(p.Fin, 0);
  EXPECT_FALSE(p.SurChangement);
  p.SetDebut(5);  // no event set: nothing to call
  EXPECT_EQ(p.Debut, 0);
}

TEST_F(Periode, SettingTheSameDayDoesNothingAtAll) {
  Verifier(120, 150, 0);
  P.SetDebut(120);
  P.SetFin(150);
  Verifier(120, 150, 0);
}

TEST_F(Periode, StartAndEndPushEachOther) {
  // Two days move, yet only one event fires.
  P.SetDebut(170);  // past the end: the end follows
  Verifier(170, 170, 1);
  P.SetFin(110);  // before the start: the start follows
  Verifier(110, 110, 2);
  P.SetFin(200);
  Verifier(110, 200, 3);
  P.SetDebut(100);
  Verifier(100, 200, 4);
}

TEST_F(Periode, OutOfRangeDaysChangeNothingButStillFire) {
  // A start is accepted from 100 to 199 and an end from 101 to 200.
  P.SetDebut(200);  // the maximum is no valid start
  Verifier(120, 150, 1);
  P.SetDebut(99);
  Verifier(120, 150, 2);
  P.SetFin(100);  // the minimum is no valid end
  Verifier(120, 150, 3);
  P.SetFin(201);
  Verifier(120, 150, 4);
}

TEST_F(Periode, BoundsDragTheDaysAndFireNothing) {
  P.SetMaximum(130);
  EXPECT_EQ(P.Maximum, 130);
  Verifier(120, 130, 0);
  // The range collapses to a single day, with start and end both on it, although neither day's own
  // setter would accept that.
  P.SetMaximum(90);  // below everything, minimum included
  EXPECT_EQ(P.Minimum, 90);
  Verifier(90, 90, 0);
  P.SetMinimum(300);  // above everything, maximum included
  EXPECT_EQ(P.Maximum, 300);
  Verifier(300, 300, 0);
}

}  // namespace
