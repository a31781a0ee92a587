// The data base object: defaults, date span, version test, change tracking,
// the table registry and the paths of a base.
#include <algorithm>
#include <set>
#include <string>

#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Horloge.h"
#include "model/KOVABase.h"
#include "support/Support.h"

// Checks one data base object at a time, built directly with no list of bases around it. The tests
// set Version by hand because both the choice of tables to read and the readers' version test take
// it from the base that owns the table. Tables are reached through the static registry, whose
// entries return a table when handed a base. The clock is fixed, so years and times of change are
// exact, and Patience keeps what the wait window showed after it has closed.
class KOVABaseTest : public TestKova {};

TEST_F(KOVABaseTest, UneNouvelleBaseCouvreQuaranteAnsDepuisSonAnneeDeCreation) {
  TKOVABase b;
  EXPECT_EQ(b.AnneeCreation(), 2026);
  EXPECT_EQ(b.PremierJour(), EncoderDate(2026, 1, 1));
  // The span counts its first year: 2026 plus 39 gives 2065, forty years in all.
  EXPECT_EQ(b.DernierJour(), EncoderDate(2065, 12, 31));
  EXPECT_EQ(b.DerniereAnnee, 2065);
  EXPECT_EQ(b.DebutPeriode, EncoderDate(2026, 1, 1));
  EXPECT_EQ(b.FinPeriode, EncoderDate(2026, 12, 31));
  EXPECT_EQ(b.TauxAcompte, 3000);
  EXPECT_EQ(b.AcompteFixe, 0);
  EXPECT_EQ(b.HeureArrivee, 28);
  EXPECT_EQ(b.JoursApresReservation, 7);
  EXPECT_EQ(b.PremierNumeroFacture, 1);
  EXPECT_EQ(b.Modifie, 0);
}

TEST_F(KOVABaseTest, AcompteEnTauxOuEnMontantExclusifs) {
  TKOVABase b;
  b.SetTauxAcompte(0);
  // Zero and negative values are ignored whole. Neither call may clear the other form of deposit
  // or count as a change, otherwise a bad entry would lose the rate of 3000.
  b.SetAcompteFixe(-5);
  EXPECT_EQ(b.TauxAcompte, 3000);
  EXPECT_EQ(b.AcompteFixe, 0);
  EXPECT_EQ(b.Modifie, 0);

  // An accepted amount sets the rate to zero, and an accepted rate does the same to the amount, so
  // both are never in force together. The two fields change but Modifie goes up by one only.
  b.SetAcompteFixe(5000);
  EXPECT_EQ(b.AcompteFixe, 5000);
  EXPECT_EQ(b.TauxAcompte, 0);
  EXPECT_EQ(b.Modifie, 1);

  b.SetTauxAcompte(2500);
  EXPECT_EQ(b.AcompteFixe, 0);
  EXPECT_EQ(b.TauxAcompte, 2500);
}

TEST_F(KOVABaseTest, VersionAnterieureCompareLesQuatreNombresDansLOrdre) {
  struct {
    TVersionFichier Lue;
    bool Attendu;
  } cas[] = {
      {{5, 1, 3, 9}, true}, {{5, 1, 4, 0}, false}, {{5, 1, 4, 1}, false}, {{4, 9, 9, 9}, true},
      {{5, 0, 9, 9}, true}, {{6, 0, 0, 0}, false}, {{5, 2, 0, 0}, false}, {{0, 0, 0, 0}, true},
  };
  TKOVABase b;
  for (const auto& c : cas) {
    b.Version = c.Lue;
    EXPECT_EQ(b.EstVersionAnterieure(5, 1, 4, 0), c.Attendu)
        << c.Lue.Majeur << "." << c.Lue.Mineur << "." << c.Lue.Revision << "." << c.Lue.Construction;
  }
}

TEST_F(KOVABaseTest, LesLecteursTrouventLaVersionDeLeurBase) {
  TKOVABase b;
  b.Version = {4, 9, 8, 0};
  // The checks use only the owner of this table: from the owner comes the base, and from the base
  // the version being read.
  TTableArticle* table = TKOVABase::Registre()[28].Table(b);
  EXPECT_TRUE(VersionLueAnterieure(table, 5, 0, 0, 0));
  EXPECT_FALSE(VersionLueAnterieure(table, 4, 9, 8, 0));
  EXPECT_EQ(KOVABaseProprietaire(table), &b);
  // A table standing alone reads the current layout.
  TTableArticle seule(nullptr, true);
  EXPECT_FALSE(VersionLueAnterieure(&seule, 5, 1, 4, 1));
  // A table of another document (the configuration's kind) has its
  // document but no data base.
  TBase document;
  TTableArticle autre(&document, true);
  EXPECT_EQ(BaseProprietaire(&autre), &document);
  EXPECT_EQ(KOVABaseProprietaire(&autre), nullptr);
  EXPECT_FALSE(VersionLueAnterieure(&autre, 5, 1, 4, 1));
}

TEST_F(KOVABaseTest, SeulLePremierChangementDepuisLaCopieTemporaireEstDate) {
  TKOVABase b;
  EXPECT_EQ(b.ModificationEnAttente, 0);
  FixerHorloge(EncoderDate(2026, 12, 12) + EncoderHeure(10, 30));
  // Even with False the change is marked as waiting and its time is kept.
  b.SetModifie(false);
  EXPECT_EQ(b.ModificationEnAttente, 1);
  // The time of day of that change.
  EXPECT_NEAR(b.HeureModification, EncoderHeure(10, 30), 1e-9);
  FixerHorloge(EncoderDate(2026, 12, 12) + EncoderHeure(11, 0));
  b.SetModifie(true);
  // The mark was already set, so the change at 11:00 leaves 10:30 in place. The comparison has a
  // tolerance because taking the day off a date and time leaves a rounding error.
  EXPECT_NEAR(b.HeureModification, EncoderHeure(10, 30), 1e-9);
}

TEST_F(KOVABaseTest, LeRegistreTientLesCentSeptTablesDontQuatreVingtDixHuitEcrites) {
  const auto& r = TKOVABase::Registre();
  ASSERT_EQ(r.size(), 107u);
  std::set<std::string> noms;
  int ecrites = 0;
  for (const auto& t : r) {
    noms.insert(t.Nom);
    // Counts the tables that are not legacy: 107 less 9 legacy ones gives 98.
    ecrites += !t.Ancienne;
  }
  EXPECT_EQ(noms.size(), 107u);
  EXPECT_EQ(ecrites, 98);
  EXPECT_STREQ(r.front().Nom, "TableDevise");
  EXPECT_STREQ(r.back().Nom, "TableCourrierBase");

  TKOVABase b;
  std::vector<TTableArticle*> liste;
  // False asks for the tables to write, which do not depend on Version; True, used below, asks for
  // those to read.
  b.ListerTables(liste, false);
  ASSERT_EQ(liste.size(), 98u);
  EXPECT_EQ(liste.front(), TKOVABase::Registre().front().Table(b));
  EXPECT_EQ(liste.back(), TKOVABase::Registre().back().Table(b));
  for (TTableArticle* t : liste) EXPECT_EQ(t->Owner, &b);
}

TEST_F(KOVABaseTest, LesTablesLuesDependentDeLaVersionDuFichier) {
  // always: 78; legacy below 4.9.9.0: 1; legacy below 5.0.0.0: 6; legacy
  // 4.9.7.0 to 5.0.0.0: 2; from 4.9.6.0: 1; from 4.9.7.0: 2; from 4.9.9.0: 1;
  // from 5.0.0.0: 10; from 5.0.1.0: 1; from 5.1.1.0: 1; from 5.1.4.0: 4.
  struct {
    TVersionFichier V;
    size_t Nombre;
  } cas[] = {
      {{4, 9, 0, 0}, 85}, {{4, 9, 5, 0}, 85}, {{4, 9, 6, 0}, 86}, {{4, 9, 7, 0}, 90},
      {{4, 9, 8, 0}, 90}, {{4, 9, 9, 0}, 90}, {{5, 0, 0, 0}, 92}, {{5, 0, 1, 0}, 93},
      {{5, 1, 1, 0}, 94}, {{5, 1, 3, 0}, 94}, {{5, 1, 4, 0}, 98}, {{5, 1, 4, 1}, 98},
  };
  TKOVABase b;
  for (const auto& c : cas) {
    b.Version = c.V;
    std::vector<TTableArticle*> liste;
    b.ListerTables(liste, true);
    EXPECT_EQ(liste.size(), c.Nombre) << c.V.Majeur << "." << c.V.Mineur << "." << c.V.Revision;
  }
  // The two legacy service tables need both conditions.
  b.Version = {4, 9, 6, 0};
  std::vector<TTableArticle*> liste;
  b.ListerTables(liste, true);
  TTableArticle* prestations4999 = TKOVABase::Registre()[89].Table(b);
  EXPECT_EQ(std::count(liste.begin(), liste.end(), prestations4999), 0);
  b.Version = {4, 9, 7, 0};
  b.ListerTables(liste, true);
  EXPECT_EQ(std::count(liste.begin(), liste.end(), prestations4999), 1);
}

TEST_F(KOVABaseTest, LibererTablesAnciennesGardeLesLibellesDe4990) {
  TKOVABase b;
  b.LibererTablesAnciennes();
  EXPECT_EQ(b.TableGenreContact4999, nullptr);
  EXPECT_EQ(b.TableRelationVenteCoffret4999, nullptr);
  EXPECT_EQ(b.TableSupplementPrestation4999, nullptr);
  EXPECT_NE(b.TableLibelleMouvement4990, nullptr);
  // The freed tables leave the lists.
  b.Version = {4, 9, 7, 0};
  std::vector<TTableArticle*> liste;
  b.ListerTables(liste, true);
  EXPECT_EQ(liste.size(), 90u - 8u);
}

TEST_F(KOVABaseTest, ChaqueCheminSuitLeNomDuFichier) {
  TKOVABase b;
  // The dot inside the name matters: cut at the first dot, the bases of two years would share one
  // folder.
  b.Nom = "Hotel.2024.kov";
  b.SetNomFichier("/data/");
  EXPECT_EQ(b.CheminFichier(), "/data/Hotel.2024.kov");
  // Only the final extension goes.
  EXPECT_EQ(b.DossierCourriers(), "/data/Hotel.2024_ZOR");
  EXPECT_EQ(b.DossierMails(), "/data/Hotel.2024_MIL");
  // The temporary copy goes to the bases folder under Dossier, not beside the file in /data/.
  EXPECT_EQ(b.CheminTemporaire(), Dossier + "Bases KOVA/Hotel.2024.sav");

  b.Nom = "Hotel";
  EXPECT_EQ(b.DossierCourriers(), "/data/Hotel_ZOR");
  // A missing extension is added, and .sav is replaced by .kov.
  EXPECT_EQ(b.CheminFichier(), "/data/Hotel.kov");
  b.Nom = "Hotel.sav";
  EXPECT_EQ(b.CheminFichier(), "/data/Hotel.kov");

  // Never saved: beside the program rather than wherever the process runs.
  TKOVABase n;
  EXPECT_EQ(n.DossierCourriers(), Dossier + "Sans nom_ZOR");
}

TEST_F(KOVABaseTest, UneNouvelleBaseRecoitUnBlocCleBienForme) {
  TKOVABase b;
  b.PreparerNouveauFichier();
  for (int l = 0; l < 16; ++l) {
    std::set<char> ligne;
    for (int c = 0; c < 16; ++c) {
      const char x = b.BlocCle[static_cast<size_t>(l * 16 + c)];
      EXPECT_NE(AlphabetCle.find(x), std::string_view::npos);
      ligne.insert(x);
    }
    // The set drops repeats, so a size of 16 means that no character occurs twice in the row.
    // Repeats between rows are allowed.
    EXPECT_EQ(ligne.size(), 16u);
  }
  ASSERT_FALSE(Patience.Titres.empty());
  EXPECT_EQ(Patience.Titres.front(), "Préparation en cours");
  EXPECT_FALSE(Patience.Visible);
}

TEST_F(KOVABaseTest, LaFermetureLibereLesTablesAvecLaFenetreDePatience) {
  { TKOVABase b; }
  ASSERT_FALSE(Patience.Titres.empty());
  EXPECT_EQ(Patience.Titres.back(), "Fermeture en cours");
  // The bar counts one step for each of the 98 written tables and must end at its maximum.
  EXPECT_EQ(Patience.Maximum, 98);
  EXPECT_EQ(Patience.Position, 98);
  EXPECT_FALSE(Patience.Visible);
}
