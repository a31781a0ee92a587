#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/core/Arrondi.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Flux.h"

namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  std::string tous;
  for (int b = 0; b < 256; ++b) tous.push_back(static_cast<char>(b));
  std::string retour;
  EXPECT_TRUE(Utf8VersCp1252(Cp1252VersUtf8(tous), retour));
  EXPECT_EQ(retour, tous);
}

TEST(Cp1252, KnownCharactersAndRefusals) {
  EXPECT_EQ(CP("€"), "\x80");
  EXPECT_EQ(CP("été"), "\xE9t\xE9");
  EXPECT_EQ(CP("Œuvre"), "\x8Cuvre");
  EXPECT_EQ(Cp1252VersUtf8("\x80 \x9C"), "€ œ");
  std::string r;
  EXPECT_FALSE(Utf8VersCp1252("日本", r));
  EXPECT_EQ(r, "??");
  EXPECT_FALSE(Utf8VersCp1252("\xC3", r));  // cut in the middle of a character
  EXPECT_TRUE(EstRepresentableCp1252("Crème brûlée"));
  EXPECT_FALSE(EstRepresentableCp1252("→"));
}

TEST(Cp1252, MalformedUtf8IsRefusedNotReadAsAnotherCharacter) {
  // Longer forms than needed would smuggle "/", a line break or a letter
  // past a check made on the UTF-8 text; surrogates and values beyond
  // Unicode are no characters.
  const struct {
    const char* utf8;
    const char* cp;
  } cas[] = {
      {"\xC0\xAF", "??"},
      {"a\xC1\x81"
       "b",
       "a??b"},
      {"\xE0\x80\x8A", "???"},
      {"\xF0\x80\x80\xA9", "????"},
      {"\xE0\x83\xA9", "???"},
      {"\xED\xA0\x80", "???"},
      {"\xF4\x90\x80\x80", "????"},
      {"\xF7\xBF\xBF\xBF", "????"},
      {"\xC2", "?"},
  };
  for (const auto& c : cas) {
    std::string r;
    EXPECT_FALSE(Utf8VersCp1252(c.utf8, r)) << c.cp;
    EXPECT_EQ(r, c.cp);
    EXPECT_FALSE(EstUtf8Valide(std::string("ok ") + c.utf8)) << c.cp;
  }
  EXPECT_TRUE(EstUtf8Valide("Famille M\xC3\xBCller \xF0\x9F\x8F\xA0"));  // well formed, even beyond the code page
  EXPECT_FALSE(EstUtf8Valide("Famille M\xFCller"));                    // a Windows-1252 byte
  // The shortest forms at each length's lower edge are characters.
  std::string r;
  EXPECT_TRUE(Utf8VersCp1252("\xC2\x81\xC3\xA9\xE2\x82\xAC", r));  // U+0081 (kept as 0x81), é, €
  EXPECT_EQ(r, "\x81\xE9\x80");
  EXPECT_FALSE(Utf8VersCp1252("\xF0\x90\x80\x80", r));  // U+10000: well formed, no place in the code page
  EXPECT_EQ(r, "?");
}

TEST(Cp1252, CaseFoldingTouchesOnlyAToZ) {
  EXPECT_EQ(MajusculesAZ(CP("élan vital")), CP("éLAN VITAL"));
  EXPECT_EQ(ComparerSansCasse("Dupont", "DUPONT"), 0);
  EXPECT_LT(ComparerSansCasse("abc", "ABD"), 0);
  EXPECT_GT(ComparerSansCasse("abcd", "ABC"), 0);
  EXPECT_NE(ComparerSansCasse(CP("é"), CP("É")), 0);
}

TEST(Dates, DayNumbersOfTheDataFile) {
  struct {
    int a, m, j;
    TJour n;
  } cas[] = {{1899, 12, 30, 0}, {1899, 12, 31, 1}, {1900, 3, 1, 61}, {2000, 1, 1, 36526}, {2025, 1, 1, 45658}};
  for (const auto& c : cas) {
    EXPECT_EQ(EncoderDate(c.a, c.m, c.j), c.n);
    int a, m, j;
    DecoderDate(c.n, a, m, j);
    EXPECT_EQ(a * 10000 + m * 100 + j, c.a * 10000 + c.m * 100 + c.j);
  }
  EXPECT_EQ(JourDeLaSemaine(EncoderDate(2026, 12, 12)), 6);  // a Saturday
  EXPECT_EQ(NomJour(6), "samedi");
  EXPECT_EQ(NomMois(8), "août");
  EXPECT_EQ(JourDansAnnee(EncoderDate(2024, 12, 31)), 366);
  EXPECT_EQ(DateCourte(EncoderDate(2009, 3, 7)), "07/03/2009");
  TJour j = 0;
  EXPECT_TRUE(LireDateCourte("29/02/2024", j));
  EXPECT_EQ(j, EncoderDate(2024, 2, 29));
  EXPECT_FALSE(LireDateCourte("29/02/2023", j));
  EXPECT_FALSE(LireDateCourte("1/1/2024x", j));
  // Only digits and "/": signs, spaces and numbers beyond int are refused.
  for (const char* t : {"+1/01/2024", "-1/01/2024", " 1/01/2024", "01/ 1/2024", "01/01/+2024", "01/01/-2024",
                        "01/01/99999999999", "4294967297/01/2024", "01/01/20245", "", "//", "01/01/", "01012024"})
    EXPECT_FALSE(LireDateCourte(t, j)) << t;
  EXPECT_TRUE(LireDateCourte("1/2/2024", j));
  EXPECT_EQ(j, EncoderDate(2024, 2, 1));
  // A year of exactly two digits is this century's; one, three or four
  // digits are the year as written.
  const struct {
    const char* Texte;
    int Annee;
  } Annees[] = {{"3/2/25", 2025}, {"03/02/00", 2000}, {"3/2/99", 2099},
                {"3/2/5", 5},     {"3/2/025", 25},    {"3/2/0025", 25}};
  for (const auto& c : Annees) {
    SCOPED_TRACE(c.Texte);
    TJour Lu = 0;
    ASSERT_TRUE(LireDateCourte(c.Texte, Lu));
    EXPECT_EQ(Lu, EncoderDate(c.Annee, 2, 3));
  }
  TJour Refuse = 0;
  EXPECT_FALSE(LireDateCourte("29/02/27", Refuse));
  int h, mi, s, ms;
  DecoderHeure(j + EncoderHeure(14, 30), h, mi, s, ms);
  EXPECT_EQ(h * 100 + mi, 1430);
}

TEST(Dates, DayNumbersFromADamagedFileStayDefined) {
  // Any int32 may stand in a date field of a damaged file: the helpers give
  // some date, never a wrapped-round count.
  for (TJour j : {INT32_MIN, INT32_MIN + 1, -700000000, -1, 0, 2000000000, INT32_MAX - 1, INT32_MAX}) {
    int a, m, d;
    DecoderDate(j, a, m, d);
    EXPECT_TRUE(m >= 1 && m <= 12 && d >= 1 && d <= 31) << j;
    const int semaine = JourDeLaSemaine(j);
    EXPECT_TRUE(semaine >= 1 && semaine <= 7) << j;
    const int jour = JourDansAnnee(j);
    EXPECT_TRUE(jour >= 1 && jour <= 366) << j << " " << jour;
    EXPECT_FALSE(DateCourte(j).empty());
  }
  EXPECT_EQ(JourDansAnnee(EncoderDate(2025, 1, 1)), 1);
  EXPECT_EQ(JourDansAnnee(EncoderDate(1899, 12, 30)), 364);

  // Time stamps: no number, or far beyond any day.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double d;
    TJour j;
  } cas[] = {
      {45658.75, 45658},  {-0.5, 0},           {-1.25, -1},      {nan, 0},
      {1e300, INT32_MAX}, {-1e300, INT32_MIN}, {inf, INT32_MAX}, {-inf, INT32_MIN},
  };
  for (const auto& c : cas) EXPECT_EQ(JourDe(c.d), c.j) << c.d;
  EXPECT_EQ(HeureCourte(nan), "00:00");
  EXPECT_EQ(HeureCourte(inf), "00:00");
  EXPECT_EQ(HeureCourte(45658.75), "18:00");
}

TEST(Dates, CenturiesAreLeapYearsOnlyEveryFourHundredYears) {
  const struct {
    const char* Texte;
    bool Valide;
  } cas[] = {
      {"29/02/2000", true},  {"29/02/2400", true},  {"29/02/2024", true}, {"29/02/2100", false},
      {"29/02/1900", false}, {"29/02/2023", false}, {"28/02/2100", true}, {"01/03/2100", true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Texte);
    TJour j = -1;
    EXPECT_EQ(LireDateCourte(c.Texte, j), c.Valide);
    if (c.Valide) {
      EXPECT_EQ(DateCourte(j), c.Texte);
    }
  }
  // The day after the end of February.
  EXPECT_EQ(EncoderDate(2000, 3, 1) - EncoderDate(2000, 2, 28), 2);
  EXPECT_EQ(EncoderDate(2100, 3, 1) - EncoderDate(2100, 2, 28), 1);
  EXPECT_EQ(DateCourte(EncoderDate(2000, 2, 28) + 1), "29/02/2000");
  EXPECT_EQ(DateCourte(EncoderDate(2100, 2, 28) + 1), "01/03/2100");
  EXPECT_EQ(JourDansAnnee(EncoderDate(2000, 12, 31)), 366);
  EXPECT_EQ(JourDansAnnee(EncoderDate(2100, 12, 31)), 365);
}

TEST(Dates, AStampJustBeforeMidnightIsTheEndOfItsDayNeverHour24) {
  const double ms = 1.0 / 86400000;
  const TJour jour = EncoderDate(2026, 12, 31);
  const struct {
    const char* Quoi;
    double Moment;
    TJour Jour;
    int H, Mi, S, Ms;
    const char* Heure;
  } cas[] = {
      {"0.4 ms before midnight", jour + 1 - 0.4 * ms, jour, 23, 59, 59, 999, "23:59"},
      {"0.5 ms before midnight", jour + 1 - 0.5 * ms, jour, 23, 59, 59, 999, "23:59"},
      {"1 ms before midnight", jour + 1 - ms, jour, 23, 59, 59, 999, "23:59"},
      {"midnight", jour + 1.0, jour + 1, 0, 0, 0, 0, "00:00"},
      {"0.4 ms after midnight", jour + 0.4 * ms, jour, 0, 0, 0, 0, "00:00"},
      {"before 1899, 0.4 ms before its midnight", -1 + 0.4 * ms, 0, 23, 59, 59, 999, "23:59"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    int h, mi, s, m;
    DecoderHeure(c.Moment, h, mi, s, m);
    EXPECT_EQ(JourDe(c.Moment), c.Jour);
    EXPECT_EQ((std::vector<int>{h, mi, s, m}), (std::vector<int>{c.H, c.Mi, c.S, c.Ms}));
    EXPECT_EQ(HeureCourte(c.Moment), c.Heure);
  }
}

TEST(Dates, DayNumbersBeyondTheYearsOneTo9999DecodeToInvalidDates) {
  // A damaged file may hold any int32: a day far outside any real date
  // decodes to a date that DateValide refuses, never to a plausible one.
  for (TJour j : {INT32_MIN, INT32_MIN + 1, -700000000, EncoderDate(1, 1, 1) - 1, EncoderDate(9999, 12, 31) + 1,
                  2000000000, INT32_MAX - 1, INT32_MAX}) {
    SCOPED_TRACE(j);
    int a, m, d;
    DecoderDate(j, a, m, d);
    EXPECT_FALSE(DateValide(a, m, d)) << DateCourte(j);
    EXPECT_EQ(AnneeDe(j), a);
    TJour relu = 0;
    EXPECT_FALSE(LireDateCourte(DateCourte(j), relu));
  }
  // The first and last real dates read back as themselves.
  for (TJour j : {EncoderDate(1, 1, 1), TJour{0}, EncoderDate(9999, 12, 31)}) {
    SCOPED_TRACE(j);
    int a, m, d;
    DecoderDate(j, a, m, d);
    ASSERT_TRUE(DateValide(a, m, d));
    EXPECT_EQ(EncoderDate(a, m, d), j);
    EXPECT_EQ(JourDansAnnee(j), j - PremierJourAnnee(a) + 1);
  }
}

TEST(Arrondi, TiesGoToTheEvenNeighbour) {
  struct {
    int64_t n, d, arrondi, tronque;
  } cas[] = {
      {5, 2, 2, 2},    {7, 2, 4, 3}, {-5, 2, -2, -2}, {-7, 2, -4, -3}, {10, 4, 2, 2}, {1000 * 2000, 12000, 167, 166},
      {29, 1, 29, 29}, {1, 3, 0, 0}, {-2, 3, -1, 0},  {5, -2, -2, -2}};
  for (const auto& c : cas) {
    EXPECT_EQ(DiviserArrondi(c.n, c.d), c.arrondi) << c.n << "/" << c.d;
    EXPECT_EQ(DiviserTronque(c.n, c.d), c.tronque) << c.n << "/" << c.d;
  }
  EXPECT_EQ(ArrondirReel(2.5L), 2);
  EXPECT_EQ(ArrondirReel(3.5L), 4);
  // Far beyond int64: held at the limit with its sign, never wrapped.
  const struct {
    long double v;
    int64_t r;
  } reels[] = {
      {1e30L, INT64_MAX},
      {-1e30L, INT64_MIN},
      {0x1p63L, INT64_MAX},
      {-0x1p63L, INT64_MIN},
      {std::numeric_limits<long double>::infinity(), INT64_MAX},
      {std::numeric_limits<long double>::quiet_NaN(), 0},
      {-2.5L, -2},
      {9007199254740993.5L, 9007199254740994},
  };
  for (const auto& c : reels) EXPECT_EQ(ArrondirReel(c.v), c.r) << static_cast<double>(c.v);
  EXPECT_EQ(TFraction(2, 4), TFraction(1, 2));
  EXPECT_LT(TFraction(1, 3), TFraction(1, 2));
  int32_t r;
  EXPECT_FALSE(VersInt32(int64_t{1} << 31, r));
  EXPECT_TRUE(VersInt32(-(int64_t{1} << 31), r));
}

TEST(Flux, LittleEndianFieldsAndFixedStrings) {
  TFluxMemoire f;
  f.EcrireInt32(0x01020304);
  f.EcrireWord(0xFF7F);
  f.EcrireChaine("abcdef", 4);  // cut to 4
  f.EcrireChaine("", 2);
  f.EcrireDouble(45658.5);
  f.EcrireExtended(-1234.5);
  EXPECT_EQ(f.Texte().substr(0, 11), std::string("\x04\x03\x02\x01\x7F\xFF\x04"
                                                 "abcd",
                                                 11));
  f.SetPosition(0);
  EXPECT_EQ(f.LireInt32(), 0x01020304);
  EXPECT_EQ(f.LireWord(), 0xFF7F);
  EXPECT_EQ(f.LireChaine(4), "abcd");
  EXPECT_EQ(f.LireChaine(2), "");
  EXPECT_EQ(f.LireDouble(), 45658.5);
  EXPECT_EQ(f.LireExtended(), -1234.5);
  EXPECT_THROW(f.LireOctet(), EErreurLecture);

  // A stored length above the field's width is cut to the width.
  TFluxMemoire g;
  g.EcrireOctet(200);
  g.EcrireOctets("xyz");
  g.SetPosition(0);
  EXPECT_EQ(g.LireChaine(3), "xyz");

  TFluxMemoire h;
  h.EcrireInt32(3);
  EXPECT_THROW(h.VerifierNombre(1, 4), EErreurLecture);  // nothing left after the end
  h.SetPosition(0);
  EXPECT_NO_THROW(h.VerifierNombre(1, 4));
  EXPECT_THROW(h.VerifierNombre(2, 4), EErreurLecture);
  EXPECT_THROW(h.VerifierNombre(-1, 4), EErreurLecture);
}

TEST(Flux, ASizeBeyondTheStreamIsAReadErrorWhateverItsValue) {
  // Sizes computed from a damaged count: huge, or wrapped from a negative.
  for (size_t n : {size_t{5}, size_t{1} << 40, static_cast<size_t>(-1), static_cast<size_t>(INT64_MAX) + 1}) {
    TFluxMemoire f;
    f.EcrireInt32(7);
    f.SetPosition(0);
    char tampon[8];
    EXPECT_THROW(f.LireOctets(n), EErreurLecture) << n;
    if (n > sizeof tampon) {
      EXPECT_THROW(f.Lire(tampon, n), EErreurLecture) << n;
    }
    EXPECT_EQ(f.Position(), 0);
    EXPECT_EQ(f.LireInt32(), 7);
  }
}

TEST(Flux, ReadOnlyViewRefusesWrites) {
  const char donnees[] = "\x01\x00\x00\x00";
  TFluxMemoire f(donnees, 4);
  EXPECT_EQ(f.LireInt32(), 1);
  EXPECT_THROW(f.EcrireOctet(0), EErreurEcriture);
}

// A file read in pieces hands out the same bytes as the file, whatever the
// reads' sizes, their places against the pieces' bounds and the moves
// between them; a read beyond the end, or beyond a file cut short after the
// stream was made, is a read error.
TEST(Flux, AFileReadInPiecesGivesItsBytesWhereverTheReadsFall) {
  const size_t m = TFluxLectureFichier::TailleMorceau;
  std::string octets(2 * m + m / 2, '\0');
  for (size_t i = 0; i < octets.size(); ++i) octets[i] = static_cast<char>((i * 7919) >> 3);
  const std::string chemin = testing::TempDir() + "morceaux.bin";
  {
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(octets.data(), 1, octets.size(), f), octets.size());
    std::fclose(f);
  }
  auto ouvrir = [&] {
    const int d = ::open(chemin.c_str(), O_RDONLY);
    return std::make_unique<TFluxLectureFichier>(d, static_cast<int64_t>(octets.size()));
  };
  struct TCas {
    const char* Nom;
    std::vector<std::pair<int64_t, size_t>> Lectures;  // (position, or -1 to go on; bytes)
  };
  const TCas cas[] = {
      {"small reads across the first bound", {{static_cast<int64_t>(m) - 3, 2}, {-1, 4}, {-1, 9}}},
      {"a read longer than a piece, from within one", {{5, 2 * m}, {-1, 3}}},
      {"back into a piece already passed, then forward past the next", {{static_cast<int64_t>(m) + 10, 4},
                                                                        {3, 6},
                                                                        {static_cast<int64_t>(2 * m) + 1, 8}}},
      {"up to the very last byte", {{static_cast<int64_t>(octets.size()) - 5, 5}}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    auto f = ouvrir();
    for (const auto& [position, n] : c.Lectures) {
      if (position >= 0) f->SetPosition(position);
      const int64_t p = f->Position();
      std::string lu(n, '\0');
      f->Lire(lu.data(), n);
      EXPECT_EQ(lu, octets.substr(static_cast<size_t>(p), n));
      EXPECT_EQ(f->Position(), p + static_cast<int64_t>(n));
    }
  }
  // Numbers and texts read in place from the piece at hand, or through the
  // reads above when they straddle the piece's end: the same values either
  // way.
  auto le = [&](size_t p, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint64_t{static_cast<uint8_t>(octets[p + i])} << (8 * i);
    return v;
  };
  for (const size_t p : {size_t{1}, m - 30, m - 8, m - 3, m - 1, m}) {
    SCOPED_TRACE("numbers from " + std::to_string(p));
    auto f = ouvrir();
    EXPECT_EQ(f->LireOctet(), static_cast<uint8_t>(octets[0]));  // the first piece is [0, m)
    f->SetPosition(static_cast<int64_t>(p));
    EXPECT_EQ(static_cast<uint32_t>(f->LireInt32()), le(p, 4));
    EXPECT_EQ(static_cast<uint64_t>(f->LireInt64()), le(p + 4, 8));
    EXPECT_EQ(f->LireWord(), le(p + 12, 2));
    EXPECT_EQ(f->LireOctet(), static_cast<uint8_t>(octets[p + 14]));
    const size_t q = p + 15;
    EXPECT_EQ(f->LireChaine(20), octets.substr(q + 1, std::min<size_t>(static_cast<uint8_t>(octets[q]), 20)));
    EXPECT_EQ(f->Position(), static_cast<int64_t>(q + 21));
  }

  auto f = ouvrir();
  EXPECT_EQ(f->Taille(), static_cast<int64_t>(octets.size()));
  f->SetPosition(static_cast<int64_t>(octets.size()) - 2);
  char t[4];
  EXPECT_THROW(f->Lire(t, 3), EErreurLecture);
  EXPECT_THROW(f->SetPosition(static_cast<int64_t>(octets.size()) + 1), EErreurLecture);
  EXPECT_THROW(f->EcrireOctet(0), EErreurEcriture);
  // Cut short once the stream is made: what is gone cannot be read.
  auto g = ouvrir();
  ASSERT_EQ(::truncate(chemin.c_str(), static_cast<off_t>(m / 2)), 0);
  std::string lu(m, '\0');
  EXPECT_THROW(g->Lire(lu.data(), lu.size()), EErreurLecture);
  std::remove(chemin.c_str());
}

}  // namespace
