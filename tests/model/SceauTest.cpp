#include <gtest/gtest.h>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cryptage.h"
#include "model/EnteteCourrier.h"
#include "model/KOVABase.h"
#include "model/Sceau.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"

namespace {

class SceauTest : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    GenererTableSubstitution(Bloc);
  }
  TTableSubstitution Bloc{};
};

struct TEntrees {
  std::string Gerant = "Anne Roux";
  int32_t Document = 2026001;
  int32_t IdVente = 315;
  TDateHeure Moment = EncoderDate(2026, 12, 12) + EncoderHeure(17, 5, 9, 437);
  int32_t NumeroVente = 1204;
  std::string Prenom = "Zoé";
  std::string Nom = "Martin";

  std::string Sceau(const TTableSubstitution& B) const {
    return CalculerSceauAvecBloc(B, Gerant, Document, IdVente, Moment, NumeroVente, Prenom, Nom);
  }
};

TEST_F(SceauTest, SameInputsGiveTheSameSealAndEveryInputCounts) {
  const TEntrees e;
  const std::string s = e.Sceau(Bloc);
  EXPECT_EQ(e.Sceau(Bloc), s);
  for (char c : s) EXPECT_NE(AlphabetCle.find(c), std::string_view::npos);

  std::vector<TEntrees> variantes(7, e);
  variantes[0].Gerant = "Anne Rous";
  variantes[1].Document = 2026002;
  variantes[2].IdVente = 316;
  variantes[3].Moment += 1.0 / 86400000;  // one millisecond
  variantes[4].NumeroVente = 1205;
  variantes[5].Prenom = "Zoe";
  variantes[6].Nom = "Martine";
  for (size_t i = 0; i < variantes.size(); ++i) EXPECT_NE(variantes[i].Sceau(Bloc), s) << i;

  TTableSubstitution autre{};
  GenererTableSubstitution(autre);
  ASSERT_NE(autre, Bloc);
  EXPECT_NE(e.Sceau(autre), s);
}

TEST_F(SceauTest, SequenceFollowsTheStepsWithSixSeparators) {
  TEntrees e;
  e.Moment = EncoderDate(2026, 12, 12);  // a credit note: the day at midnight
  e.Prenom = "Li";
  e.Nom = "Wu";
  e.Gerant = "A";
  e.IdVente = 7;
  e.NumeroVente = 12;
  e.Document = 3;
  int etat = -1;
  const std::string s = SequenceSceau(e.Gerant, e.Document, e.IdVente, e.Moment, e.NumeroVente, e.Prenom, e.Nom, etat);
  EXPECT_EQ(etat, 0);
  // 0 s, 0 min, 0 h, day 12, month 12, year 2026; "#" and the millisecond
  // before each piece: "7", "12", "Wu", "Li", "A", "3".
  EXPECT_EQ(s,
            "0000000C0C07EA"
            "2300"
            "37"
            "2300"
            "3132"
            "2300"
            "5775"
            "2300"
            "4C69"
            "2300"
            "41"
            "2300"
            "33");
  EXPECT_EQ(e.Sceau(Bloc).size(), s.size());
  // Length: 14 + 6 separators + 2 per character of the pieces.
  EXPECT_EQ(s.size(), 14u + 6 * 4 + 2 * (1 + 2 + 2 + 2 + 1 + 1));

  // From 256 on the millisecond takes three digits.
  e.Moment = EncoderDate(2026, 12, 12) + EncoderHeure(0, 0, 0, 300);
  EXPECT_EQ(SequenceSceau(e.Gerant, e.Document, e.IdVente, e.Moment, e.NumeroVente, e.Prenom, e.Nom, etat).size(),
            s.size() + 6);
  EXPECT_EQ(etat, 300 % 16);
}

TEST_F(SceauTest, TheTimeOpensTheSequenceSecondFirstYearLast) {
  // Moments whose second, minute, hour, day and month all differ, so that
  // any two swapped show.
  const struct {
    TDateHeure Moment;
    const char* Debut;  // second, minute, hour, day, month, year; "#" and the millisecond
  } cas[] = {
      {EncoderDate(2027, 3, 7) + EncoderHeure(4, 5, 6, 17),
       "0605040703"
       "07EB"
       "2311"},
      {EncoderDate(2026, 11, 29) + EncoderHeure(23, 58, 1, 255),
       "013A171D0B"
       "07EA"
       "23FF"},
      {EncoderDate(2031, 1, 12) + EncoderHeure(13, 0, 59, 256),
       "3B000D0C01"
       "07EF"
       "23100"},
  };
  const TEntrees e;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Debut);
    int etat = -1;
    const std::string s =
        SequenceSceau(e.Gerant, e.Document, e.IdVente, c.Moment, e.NumeroVente, e.Prenom, e.Nom, etat);
    const std::string debut = c.Debut;
    EXPECT_EQ(s.substr(0, debut.size()), debut);
  }
}

TEST_F(SceauTest, NamesAreTakenAtTheirStoredWidth) {
  TEntrees a, b;
  a.Nom = std::string(30, 'N');
  b.Nom = std::string(30, 'N');
  b.Nom.append("en trop");
  a.Prenom = std::string(30, 'P');
  b.Prenom = a.Prenom + "x";
  EXPECT_EQ(a.Sceau(Bloc), b.Sceau(Bloc));
}

TEST_F(SceauTest, TheStoredSealKeepsItsFirst255Characters) {
  TFicheMereEssai fiche;
  InstallerFicheMere(&fiche);
  TKOVABase base;
  base.BlocCle = Bloc;
  const TDateHeure moment = EncoderDate(2026, 12, 12) + EncoderHeure(23, 59, 59, 999);

  // A short seal is kept whole.
  fiche.Entete.NomGerant = "Anne Roux";
  std::string sceau;
  ASSERT_TRUE(CalculerSceau(&base, 7, 3, moment, 12, "Zoé", "Martin", sceau));
  const std::string court = CalculerSceauAvecBloc(Bloc, "Anne Roux", 7, 3, moment, 12, "Zoé", "Martin");
  ASSERT_LT(court.size(), 255u);
  EXPECT_EQ(sceau, court);
  EXPECT_TRUE(SceauConforme(sceau, court));

  // A manager's name of 150 characters makes a longer seal: the document
  // keeps its first 255 characters, and the check compares those.
  fiche.Entete.NomGerant = std::string(150, 'G');
  ASSERT_TRUE(CalculerSceau(&base, INT32_MAX, INT32_MAX, moment, INT32_MAX, std::string(30, 'p'),
                            std::string(30, 'n'), sceau));
  const std::string entier = CalculerSceauAvecBloc(Bloc, fiche.Entete.NomGerant, INT32_MAX, INT32_MAX, moment,
                                                   INT32_MAX, std::string(30, 'p'), std::string(30, 'n'));
  ASSERT_GT(entier.size(), 255u);
  EXPECT_EQ(sceau.size(), 255u);
  EXPECT_EQ(sceau, entier.substr(0, 255));
  EXPECT_TRUE(SceauConforme(sceau, entier));
  // A change inside the kept part fails the check; the whole seal where the
  // stored one is expected, or a cut one of other data, too.
  const std::string autreNom = CalculerSceauAvecBloc(Bloc, fiche.Entete.NomGerant, INT32_MAX, INT32_MAX, moment,
                                                     INT32_MAX, std::string(30, 'p'), std::string(30, 'm'));
  EXPECT_FALSE(SceauConforme(sceau, autreNom));
  EXPECT_FALSE(SceauConforme(entier, entier));
  EXPECT_FALSE(SceauConforme(sceau.substr(0, 254), entier));

  EXPECT_FALSE(CalculerSceau(nullptr, 1, 1, moment, 1, "p", "n", sceau));
  EXPECT_EQ(sceau, "");
  InstallerFicheMere(nullptr);
}

}  // namespace
