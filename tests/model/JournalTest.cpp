// Journals and fiscal years.
#include <string>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "OutilsComptabilite.h"
#include "model/Exercice.h"
#include "model/Journal.h"

class JournalTest : public TestKova {};

TEST_F(JournalTest, UneNouvelleBaseALesSeptJournaux) {
  auto b = NouvelleBase();
  TTableJournaux& j = *b->TableJournaux;
  ASSERT_EQ(j.Nombre(), 7);
  const struct {
    uint8_t Genre;
    const char* Nom;
    const char* Code;
  } attendus[] = {{0, "Achats", "60"},
                  {1, "Ventes", "70"},
                  {2, "Opérations diverses", "90"},
                  {3, "Journal de réouverture", "XOU"},
                  {4, "Journal de clôture", "XCL"},
                  {5, "Caisse", "CAI"},
                  {6, "Banque", "BQ"}};
  for (int i = 0; i < 7; ++i) {
    const TJournal* k = j.ChercherParId(i + 1);
    EXPECT_EQ(k->Genre, attendus[i].Genre);
    EXPECT_EQ(k->Nom, CP(attendus[i].Nom));
    EXPECT_EQ(k->Code, attendus[i].Code);
    EXPECT_EQ(j.ChercherParGenre(attendus[i].Genre), k);
  }
  EXPECT_EQ(j.JournalBanque()->TexteNomCode(), "Banque (BQ)");
  EXPECT_EQ(j.JournalCaisse()->Nom, "Caisse");
  EXPECT_EQ(j.JournalAchats()->Id, 1);
  EXPECT_EQ(j.JournalVentes()->Id, 2);
  EXPECT_EQ(j.JournalOperationsDiverses()->Id, 3);
  EXPECT_EQ(j.ChercherParGenre(7), nullptr);
  TListeCombo c;
  j.RemplirCombo(c);
  ASSERT_EQ(c.Nombre(), 7);
  EXPECT_EQ(c.Elements[0], "Achats (60)");
  EXPECT_EQ(c.IndexElement, 0);
  EXPECT_EQ(j.JournalSelectionne(0)->Id, 1);
}

TEST_F(JournalTest, UnNomPrisEstNumeroteEtUnNomLongRaccourci) {
  auto b = NouvelleBase();
  TTableJournaux& j = *b->TableJournaux;
  EXPECT_EQ(j.AjouterJournal("BQ2", "Banque", 6)->Nom, "Banque01");
  EXPECT_EQ(j.AjouterJournal("BQ3", "BANQUE", 6)->Nom, "BANQUE02");
  // Another kind may use the name.
  EXPECT_EQ(j.AjouterJournal("X", "Banque", 7)->Nom, "Banque");
  EXPECT_EQ(j.AjouterJournal("X", "", 7), nullptr);
  // A name of 50 characters: the number takes the place of its end, and
  // the adding ends.
  const std::string long_(50, 'L');
  EXPECT_EQ(j.AjouterJournal("L", long_, 7)->Nom, long_);
  EXPECT_EQ(j.AjouterJournal("L", long_ + "en trop", 7)->Nom, std::string(48, 'L') + "01");
  EXPECT_EQ(j.AjouterJournal("L", long_, 7)->Nom, std::string(48, 'L') + "02");
  TJournal* dernier = nullptr;
  for (int i = 3; i <= 12; ++i) ASSERT_NE(dernier = j.AjouterJournal("L", long_, 7), nullptr);
  EXPECT_EQ(dernier->Nom, std::string(48, 'L') + "12");
  EXPECT_EQ(j.AjouterJournal(std::string(12, 'C'), "Court", 7)->Code, std::string(10, 'C'));
}

TEST_F(JournalTest, RenommerUnJournal) {
  auto b = NouvelleBase();
  TTableJournaux& j = *b->TableJournaux;
  TJournal* bq2 = j.AjouterJournal("BQ2", "Banque 2", 6);
  j.SelectionnerSeul(bq2->Id);
  EXPECT_FALSE(j.Renommer("banque", bq2));
  EXPECT_EQ(bq2->Nom, "Banque 2");
  EXPECT_TRUE(bq2->EstSelectionne());
  EXPECT_TRUE(j.Renommer("Caisse", bq2));  // another kind's name
  EXPECT_EQ(bq2->Nom, "Caisse");
  EXPECT_TRUE(bq2->EstSelectionne());
  TJournal etranger(nullptr);
  EXPECT_FALSE(j.Renommer("X", &etranger));
  EXPECT_TRUE(j.SupprimerJournal(bq2));
  EXPECT_EQ(j.Nombre(), 7);
}

// A code and a name typed together are written together or not at all: a
// name another journal of the kind holds, or one over its width, leaves the
// code as it was too, the journal in its place and selected.
TEST_F(JournalTest, UnCodeEtUnNomRefusesEnsembleNeLaissentRienDEux) {
  const struct {
    const char* Cas;
    std::string Code, Nom;
  } Cas[] = {{"nom d'un autre journal de banque", "BQ9", "banque"},
             {"nom trop long", "BQ9", std::string(TJournal::LongueurNom + 1, 'N')},
             {"code trop long", std::string(TJournal::LongueurCode + 1, 'C'), "Banque 9"}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Cas);
    auto b = NouvelleBase();
    TTableJournaux& j = *b->TableJournaux;
    TJournal* bq2 = j.AjouterJournal("BQ2", "Banque 2", 6);
    ASSERT_NE(bq2, nullptr);
    j.SelectionnerSeul(bq2->Id);
    EXPECT_FALSE(j.Changer(bq2, c.Code, c.Nom));
    EXPECT_EQ(bq2->Code, "BQ2");
    EXPECT_EQ(bq2->Nom, "Banque 2");
    EXPECT_EQ(j.ChercherParId(bq2->Id), bq2);
    EXPECT_TRUE(bq2->EstSelectionne());
    EXPECT_EQ(j.Nombre(), 8);
  }
  auto b = NouvelleBase();
  TTableJournaux& j = *b->TableJournaux;
  TJournal* bq2 = j.AjouterJournal("BQ2", "Banque 2", 6);
  ASSERT_NE(bq2, nullptr);
  EXPECT_TRUE(j.Changer(bq2, "BQ9", "Banque 9"));
  EXPECT_EQ(bq2->Code, "BQ9");
  EXPECT_EQ(bq2->Nom, "Banque 9");
}

TEST_F(JournalTest, LesJournauxFontLAllerRetourEtLaLectureSelectionneLePremier) {
  auto b = NouvelleBase();
  AllerRetour(&TKOVABase::TableJournaux, *b);
  TKOVABase r;
  r.Version = VersionFichierCourante;
  ASSERT_TRUE(LireDans(*r.TableJournaux, FluxDe(*b->TableJournaux)));
  ASSERT_EQ(r.TableJournaux->NombreSelectionnes(), 1);
  EXPECT_EQ(r.TableJournaux->JournalSelectionne(0)->Nom, "Achats");
  // Two journals of one kind and name: the reading stops with False.
  std::string double_ = FluxDe(*b->TableJournaux);
  double_.replace(8 + 67 + 4, 63, double_.substr(8 + 4, 63));
  TKOVABase r2;
  r2.Version = VersionFichierCourante;
  EXPECT_FALSE(LireDans(*r2.TableJournaux, double_));
  EXPECT_EQ(MessageErreur([&] { LireDans(*r2.TableJournaux, FluxDe(*b->TableJournaux).substr(0, 100)); }),
            "WinJournaux : Erreur de lecture");
}

// --- fiscal years ---

TEST_F(JournalTest, UneNouvelleBaseALExerciceDeSonAnnee) {
  auto b = NouvelleBase();
  TTableExercice& e = *b->TableExercice;
  ASSERT_EQ(e.Nombre(), 1);
  TExercice* x = e.ChercherParId(1);
  EXPECT_EQ(x->Libelle, "exercice 2026");
  EXPECT_EQ(x->Debut, EncoderDate(2026, 1, 1));
  EXPECT_EQ(x->Fin, EncoderDate(2026, 12, 31));
  EXPECT_TRUE(x->EstSelectionne());
  EXPECT_EQ(b->ExerciceCourant(), x);
  EXPECT_EQ(e.ChercherParDate(EncoderDate(2026, 6, 1)), x);
  EXPECT_EQ(e.ChercherParDate(EncoderDate(2027, 1, 1)), nullptr);
  // A day before the first fiscal year gives the first one.
  EXPECT_EQ(e.ChercherParDate(EncoderDate(2020, 1, 1)), x);
  EXPECT_EQ(e.AjouterAnneeCivile(2026), nullptr);
  EXPECT_EQ(e.Nombre(), 1);
  TListeCombo c;
  e.RemplirCombo(c);
  EXPECT_EQ(c.Elements, std::vector<std::string>{"exercice 2026"});
  EXPECT_EQ(c.IndexElement, 0);
  EXPECT_FALSE(x->EstUtilise());
  TTableInt libres(false, nullptr);
  e.ListerNonUtilises(libres);
  EXPECT_EQ(libres.Nombre(), 1);
}

TEST_F(JournalTest, UneBaseCreeeAvantARecuSesAnneesCiviles) {
  FixerHorloge(EncoderDate(2023, 3, 4));
  TKOVABase b;
  FixerHorloge(InstantFixe());
  b.PreparerNouveauFichier();
  TTableExercice& e = *b.TableExercice;
  ASSERT_EQ(e.Nombre(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(e.ExerciceTrie(i)->Libelle, "exercice " + std::to_string(2023 + i));
  EXPECT_EQ(e.ExerciceSelectionneN(0)->Libelle, "exercice 2026");
}

TEST_F(JournalTest, LaLectureFaitLesAnneesJusquALAnneeCourante) {
  // Fiscal years up to 2023 in a base opened in 2026.
  TKOVABase source;
  source.TableExercice->AjouterAnneeCivile(2022);
  source.TableExercice->AjouterAnneeCivile(2023);
  TKOVABase r;
  r.Version = VersionFichierCourante;
  ASSERT_TRUE(LireDans(*r.TableExercice, FluxDe(*source.TableExercice)));
  TTableExercice& e = *r.TableExercice;
  ASSERT_EQ(e.Nombre(), 5);
  EXPECT_EQ(e.ExerciceTrie(2)->Libelle, "exercice 2024");
  EXPECT_EQ(e.ExerciceTrie(4)->Libelle, "exercice 2026");
  EXPECT_EQ(e.ExerciceTrie(4)->Debut, EncoderDate(2026, 1, 1));
  ASSERT_EQ(e.NombreSelectionnes(), 1);
  EXPECT_EQ(e.ExerciceSelectionneN(0)->Libelle, "exercice 2026");
}

TEST_F(JournalTest, UnExerciceDecaleEstCompleteSansChevauchement) {
  TKOVABase b;
  TTableExercice& e = *b.TableExercice;
  e.AjouterExercice("2024-2025", EncoderDate(2024, 7, 1), EncoderDate(2025, 6, 30));
  TExercice* x = e.CreerJusquA(EncoderDate(2026, 3, 1));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Libelle, "exercice 2026");
  ASSERT_EQ(e.Nombre(), 3);
  // The rest of 2025, then 2026; no calendar 2025 over the shifted year.
  EXPECT_EQ(e.ExerciceTrie(1)->Libelle, "exercice 2025");
  EXPECT_EQ(e.ExerciceTrie(1)->Debut, EncoderDate(2025, 7, 1));
  EXPECT_EQ(e.ExerciceTrie(1)->Fin, EncoderDate(2025, 12, 31));
  for (int i = 1; i < e.Nombre(); ++i) EXPECT_EQ(e.ExerciceTrie(i)->Debut, e.ExerciceTrie(i - 1)->Fin + 1);
  // The day in the completed year: it is the answer.
  TKOVABase b2;
  b2.TableExercice->AjouterExercice("decale", EncoderDate(2024, 7, 1), EncoderDate(2025, 6, 30));
  TExercice* y = b2.TableExercice->CreerJusquA(EncoderDate(2025, 9, 1));
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->Debut, EncoderDate(2025, 7, 1));
  // An empty table starts at the base's first year.
  TKOVABase b3;
  EXPECT_EQ(b3.TableExercice->CreerJusquA(EncoderDate(2026, 5, 5))->Libelle, "exercice 2026");
  EXPECT_EQ(b3.TableExercice->Nombre(), 1);
}

TEST_F(JournalTest, LeDernierJourDUnExerciceEstLeSien) {
  // Every day falls in exactly one fiscal year: its last day included, the
  // next day in the next one. The short fiscal year ends on 30 December:
  // made up to a day of the next year, 31 December gets a fiscal year of its
  // own instead of falling into the next year.
  TKOVABase b;
  TTableExercice& e = *b.TableExercice;
  e.AjouterAnneeCivile(2025);
  e.AjouterExercice("court", EncoderDate(2026, 1, 1), EncoderDate(2026, 12, 30));
  TExercice* dernier = e.CreerJusquA(EncoderDate(2026, 12, 31));
  ASSERT_NE(dernier, nullptr);
  EXPECT_EQ(dernier->Debut, EncoderDate(2026, 12, 31));
  EXPECT_EQ(dernier->Fin, EncoderDate(2026, 12, 31));
  e.CreerJusquA(EncoderDate(2027, 1, 2));
  const struct {
    TJour Jour;
    const char* Exercice;
  } cas[] = {
      {EncoderDate(2025, 12, 30), "exercice 2025"}, {EncoderDate(2025, 12, 31), "exercice 2025"},
      {EncoderDate(2026, 1, 1), "court"},           {EncoderDate(2026, 12, 30), "court"},
      {EncoderDate(2026, 12, 31), "exercice 2026"}, {EncoderDate(2027, 1, 1), "exercice 2027"},
      {EncoderDate(2027, 12, 31), "exercice 2027"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(DateCourte(c.Jour));
    TExercice* x = e.ChercherParDate(c.Jour);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->Libelle, c.Exercice);
    EXPECT_LE(x->Debut, c.Jour);
    EXPECT_GE(x->Fin, c.Jour);
  }
  // No gap and no overlap from one fiscal year to the next.
  ASSERT_EQ(e.Nombre(), 4);
  for (int i = 1; i < e.Nombre(); ++i) EXPECT_EQ(e.ExerciceTrie(i)->Debut, e.ExerciceTrie(i - 1)->Fin + 1) << i;
}

TEST_F(JournalTest, LesExercicesFontLAllerRetourEtUnDoublonEstIgnore) {
  auto b = NouvelleBase();
  b->TableExercice->AjouterAnneeCivile(2025)->Drapeau = 7;
  AllerRetour(&TKOVABase::TableExercice, *b);
  // Two fiscal years starting on one day: the second is dropped, the
  // reading goes on.
  TKOVABase source;
  source.TableExercice->AjouterAnneeCivile(2026);
  source.TableExercice->AjouterExercice("bis", EncoderDate(2025, 1, 1), EncoderDate(2025, 12, 31));
  source.TableExercice->AjouterAnneeCivile(2024);
  std::string octets = FluxDe(*source.TableExercice);
  // Record 2 starts on 1 January 2026 like record 1.
  TFluxMemoire jour;
  jour.EcrireInt32(EncoderDate(2026, 1, 1));
  octets.replace(8 + 64 + 55, 4, jour.Texte());
  TKOVABase r;
  r.Version = VersionFichierCourante;
  ASSERT_TRUE(LireDans(*r.TableExercice, octets));
  EXPECT_EQ(r.TableExercice->Nombre(), 2);
  EXPECT_EQ(r.TableExercice->ChercherParId(2), nullptr);
  EXPECT_NE(r.TableExercice->ChercherParId(3), nullptr);
  EXPECT_EQ(MessageErreur([&] { LireDans(*r.TableExercice, octets.substr(0, 100)); }),
            "WinExercice : Erreur de lecture");
}

TEST_F(JournalTest, ChangerLeDebutOuLeLibelleReplaceLExercice) {
  auto b = NouvelleBase();
  TTableExercice& e = *b->TableExercice;
  TExercice* a = e.AjouterAnneeCivile(2027);
  TExercice* c = e.ChercherParId(1);
  a->SetDebut(EncoderDate(2025, 1, 1));
  EXPECT_EQ(e.ExerciceTrie(0), a);
  // Over its 50 characters a label is refused whole; at 50 it is taken.
  EXPECT_FALSE(a->SetLibelle(std::string(51, 'a')));
  EXPECT_EQ(a->Libelle, "exercice 2027");
  EXPECT_TRUE(a->SetLibelle(std::string(50, 'a')));
  EXPECT_EQ(a->Libelle, std::string(50, 'a'));
  EXPECT_EQ(e.Article(1, 1, false), c);  // "AAAA..." before "EXERCICE 2026"
  e.Selectionner(a);
  EXPECT_EQ(e.ExerciceCourant(), a);
  EXPECT_TRUE(e.SupprimerExercice(a));
  EXPECT_EQ(e.ExerciceCourant(), c);
}

TEST_F(JournalTest, UnDebutDejaPrisEstRefuseEtRienNeSePerdAuRechargement) {
  auto b = NouvelleBase();
  TTableExercice& e = *b->TableExercice;
  TExercice* x2027 = e.AjouterAnneeCivile(2027);
  ASSERT_NE(x2027, nullptr);
  // Two fiscal years starting on one day: the reader would drop one.
  x2027->SetDebut(EncoderDate(2026, 1, 1));
  EXPECT_EQ(x2027->Debut, EncoderDate(2027, 1, 1));
  EXPECT_EQ(e.ExerciceTrie(1), x2027);
  x2027->SetDebut(EncoderDate(2026, 12, 1));
  EXPECT_EQ(x2027->Debut, EncoderDate(2026, 12, 1));
  EXPECT_EQ(e.ExerciceTrie(1), x2027);
  AllerRetour(&TKOVABase::TableExercice, *b);
}
