/*
 * Runs the parsers of the server setting and of the two FTP listing forms, MLSD and LIST, on fixed
 * texts, with no connection. Malformed input sits beside good input, to show which lines are
 * dropped and which are kept with empty values. The LIST parser receives the current time as an
 * argument, so the years it deduces do not depend on the day of the run.
 */
#include <gtest/gtest.h>

#include "network/ListeFTP.h"
#include "network/Reseau.h"

namespace {

TEST(ServeurReseau, AnalyseDuTexteDesParametres) {
  struct Cas {
    const char* Texte;
    bool Valide;
    const char* Schema;
    const char* Hote;
    int Port;
  };
  const Cas cas[] = {
      {"ftp.exemple.fr", true, "", "ftp.exemple.fr", 21},
      {" ftp.exemple.fr ", true, "", "ftp.exemple.fr", 21},
      {"10.0.0.5:2121", true, "", "10.0.0.5", 2121},
      {"ftps://ftp.exemple.fr", true, "ftps", "ftp.exemple.fr", 21},
      {"FTP://h:990", true, "ftp", "h", 990},
      {"[::1]:2121", true, "", "[::1]", 2121},
      {"http://h", false, "", "", 0},
      {"h/../x", false, "", "", 0},
      {"user@h", false, "", "", 0},
      {"h:0", false, "", "", 0},
      {"h:65536", false, "", "", 0},
      {"h:", false, "", "", 0},
      {"h\r\nUSER x", false, "", "", 0},
      {"", false, "", "", 0},
      {"-h", false, "", "", 0},
      {":21", false, "", "", 0},
      {"ftp://", false, "", "", 0},
      {"[", false, "", "", 0},
      {"[::1]x", false, "", "", 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Texte);
    std::string schema, hote;
    // The default port: texts that name none must leave 21 in place, while a written port must lie
    // between 1 and 65535.
    int port = 21;
    ASSERT_EQ(AnalyserServeur(c.Texte, {"ftp", "ftps"}, schema, hote, port), c.Valide);
    if (!c.Valide) continue;
    EXPECT_EQ(schema, c.Schema);
    // An IPv6 host keeps its brackets, which separate its own colons from the port's: "[::1]:2121"
    // gives "[::1]" and 2121.
    EXPECT_EQ(hote, c.Hote);
    EXPECT_EQ(port, c.Port);
  }
}

TEST(ListeFTP, FormesMachineEtClassique) {
  const std::string mlsd =
      "type=cdir;modify=20261201000000; .\r\n"
      "type=file;size=1234;modify=20261212093000;perm=r; *Hotel avec espace.kov\r\n"
      "Type=File;Size=10; *sans date.kov\r\n"
      "type=dir;modify=20260101000000; dossier\r\n"
      "ligne sans faits\r\n";
  const auto m = AnalyserListeMLSD(mlsd);
  // One item for each line, even for the listed folder itself and for the line without facts,
  // which is simply not a file.
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[1].Nom, "*Hotel avec espace.kov");
  EXPECT_TRUE(m[1].EstFichier);
  EXPECT_EQ(m[1].Taille, 1234);
  // Only the day is checked, so a shift of 09:30 from UTC to local time does not fail the test.
  EXPECT_GT(m[1].Date, EncoderDate(2026, 12, 12));
  EXPECT_LT(m[1].Date, EncoderDate(2026, 12, 13));
  EXPECT_TRUE(m[2].EstFichier);
  EXPECT_EQ(m[2].Date, 0);
  EXPECT_FALSE(m[3].EstFichier);
  EXPECT_FALSE(m[4].EstFichier);

  // Facts that cannot be read leave the item with no size and no date.
  const auto f = AnalyserListeMLSD(
      "type=file;size=-3;modify=20261332250000; a\n"
      "type=file;size=99999999999999999999;modify=2026121209300; b\n"
      "type=dir;size=x; c\n"
      "type=file;modify=00000101000000; d\n"
      "sansespace\n \n");
  // The line without a space and the blank one give no item. The others stay, despite a negative
  // or overflowing size, a month 13 or a date of 13 digits.
  ASSERT_EQ(f.size(), 4u);
  for (const TEntreeFTP& e : f) {
    SCOPED_TRACE(e.Nom);
    EXPECT_EQ(e.Taille, 0);
    EXPECT_EQ(e.Date, 0);
  }

  const TDateHeure maintenant = EncoderDate(2026, 3, 10) + EncoderHeure(12, 0);
  const std::string list =
      "-rw-r--r--   1 bob  bob   4096 Mar 10 09:15 *recent.kov\r\n"
      "-rw-r--r--   1 bob  bob   100 Dec 24 18:00 *annee passee.kov\r\n"
      "-rw-r--r--   1 bob  bob   5 Jan 02  2024 *ancien.kov\r\n"
      "drwxr-xr-x   2 bob  bob   4096 Jan 02  2024 sous\r\n"
      "lrwxrwxrwx   1 bob  bob   4 Jan 02  2024 lien -> cible\r\n"
      "total 12\r\n"
      "-rw-r--r--   1 bob  bob   xx Jan 02  2024 illisible\r\n"
      "lrwxrwxrwx   1 bob  bob   4 Jan 02  2024  -> sans nom\r\n"
      "-rw-r--r--   1 bob  bob   5 Feb 30  2024 trentefevrier\r\n"
      "-rw-r--r--   1 bob  bob   5 Jan 02  24:00 minuit\r\n";
  const auto l = AnalyserListeLIST(list, maintenant);
  // Five of the ten lines are dropped: the total, the unreadable size, the link without a name, 30
  // February and the hour 24:00.
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0].Nom, "*recent.kov");
  EXPECT_EQ(l[0].Taille, 4096);
  EXPECT_DOUBLE_EQ(l[0].Date, EncoderDate(2026, 3, 10) + EncoderHeure(9, 15));
  // Without a year, the date is the latest one not in the future: on 10 March 2026, 24 December
  // means 2025.
  EXPECT_DOUBLE_EQ(l[1].Date, EncoderDate(2025, 12, 24) + EncoderHeure(18, 0));
  EXPECT_EQ(l[1].Nom, "*annee passee.kov");
  EXPECT_DOUBLE_EQ(l[2].Date, EncoderDate(2024, 1, 2));
  EXPECT_FALSE(l[3].EstFichier);
  EXPECT_EQ(l[4].Nom, "lien");
  EXPECT_FALSE(l[4].EstFichier);
}

}  // namespace
