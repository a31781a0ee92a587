#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/OperationsFichier.h"
#include "support/Support.h"

namespace {

class BaseTest : public TestKova {};

TEST_F(BaseTest, TrackingOffNeverMarksTheDocument) {
  TBase b;
  int evenements = 0;
  b.SurModifie = [&](TBase*, bool) { ++evenements; };
  b.SuiviActif = 0;
  for (int i = 0; i < 3; ++i) b.SetModifie(true);
  EXPECT_EQ(b.Modifie, 0);
  EXPECT_EQ(b.StructureModifiee, 0);
  EXPECT_EQ(evenements, 0);
}

TEST_F(BaseTest, ChangesMarkTheDocumentAndDateIt) {
  TBase b;
  b.DateModification = 0;
  std::vector<bool> structures;
  b.SurModifie = [&](TBase* s, bool st) {
    EXPECT_EQ(s, &b);
    structures.push_back(st);
  };
  b.SetModifie(false);
  EXPECT_EQ(b.Modifie, 1);
  EXPECT_EQ(b.StructureModifiee, 0);
  EXPECT_EQ(b.DateModification, EncoderDate(2026, 12, 12));  // whole day
  b.SetModifie(true);
  EXPECT_EQ(b.StructureModifiee, 1);
  EXPECT_EQ(structures, (std::vector<bool>{false, true}));
  EXPECT_EQ(b.Nom, "Sans nom");
}

TEST_F(BaseTest, CheckPassRunsEveryTableWithTheProgressWindow) {
  TBase b;
  TTableArticle t1(&b, true), t2(&b, true);
  t2.Ajouter(true, std::make_unique<TKOVAArticle>(&t2));
  std::vector<int> vus;
  t1.SurVerification = [&](TBase* x) {
    EXPECT_EQ(x, &b);
    vus.push_back(1);
  };
  t2.SurVerification = [&](TBase*) {
    vus.push_back(2);
    EXPECT_EQ(Patience.Maximum2, 1);
  };
  b.VerifierListeTables({&t1, &t2});
  EXPECT_EQ(vus, (std::vector<int>{1, 2}));
  ASSERT_EQ(Patience.Titres.size(), 1u);
  EXPECT_EQ(Patience.Titres[0], "Vérification en cours");
  EXPECT_EQ(Patience.Maximum, 2);
  EXPECT_EQ(Patience.Position, 2);
  EXPECT_EQ(Patience.Fermetures, 1);

  b.VerifierListeTables({});
  EXPECT_EQ(Patience.Ouvertures, 2);
  EXPECT_EQ(Patience.Fermetures, 2);
  EXPECT_EQ(FichePatience(), nullptr);
}

TEST_F(BaseTest, LastDataFilePathIsRemembered) {
  std::string chemin = "inchangé";
  LireCheminBase(chemin);
  EXPECT_EQ(chemin, "inchangé");  // never written: untouched

  EcrireCheminBase("/data/Hôtel des Pins.kov");
  LireCheminBase(chemin);
  EXPECT_EQ(chemin, "/data/Hôtel des Pins.kov");

  // A line break in a path cannot smuggle another key into the file.
  EcrireCheminBase("/a.kov\n[Autre]\nCle=1");
  LireCheminBase(chemin);
  EXPECT_EQ(chemin, "/a.kov[Autre]Cle=1");
}

TEST_F(BaseTest, AtomicWriteKeepsThePreviousFileOnFailure) {
  const std::string f = Dossier + "donnees.bin";
  ASSERT_TRUE(EcrireFichierAtomique(f, "ancien", 0600));
  struct stat st {};
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  ASSERT_TRUE(EcrireFichierAtomique(f, "nouveau", 0644, Dossier + "donnees.bak"));
  EXPECT_EQ(LireTout(f), "nouveau");
  EXPECT_EQ(LireTout(Dossier + "donnees.bak"), "ancien");

  // The temporary file cannot be made: the target stays as it was.
  const std::string bloque = Dossier + "bloque.bin";
  EcrireTout(bloque, "garde");
  CreerDossier(bloque + ".tmp~");
  EXPECT_FALSE(EcrireFichierAtomique(bloque, "perdu"));
  EXPECT_EQ(LireTout(bloque), "garde");
}

// The configuration's write keeps its ".bak" as the data file does: when
// either rename is refused, the file and its copy keep their bytes and
// nothing of the attempt is left.
TEST_F(BaseTest, AtomicWriteKeepsFileAndCopyWhicheverRenameIsRefused) {
  struct TRenommageRefuse : TOperationsFichier {
    std::string Refuse;  // the name no file may take
    bool Renommer(const std::string& A, const std::string& N) override {
      if (N != Refuse) return TOperationsFichier::Renommer(A, N);
      errno = EPERM;
      return false;
    }
  } operations;
  const std::string f = Dossier + "reglages.cfg", bak = Dossier + "reglages.bak";
  for (const std::string& refuse : {f, bak}) {
    SCOPED_TRACE(refuse);
    ASSERT_TRUE(EcrireFichierAtomique(f, "premier", 0600, bak));
    ASSERT_TRUE(EcrireFichierAtomique(f, "second", 0600, bak));
    operations.Refuse = refuse;
    InstallerOperationsFichier(&operations);
    int erreur = 0;
    const bool ok = EcrireFichierAtomique(f, "troisième", 0600, bak, &erreur);
    InstallerOperationsFichier(nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(erreur, EPERM);
    EXPECT_EQ(LireTout(f), "second");
    EXPECT_EQ(LireTout(bak), "premier");
    EXPECT_FALSE(FichierExiste(f + ".tmp~"));
    EXPECT_FALSE(FichierExiste(bak + "~"));
  }
}

}  // namespace
