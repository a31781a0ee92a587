#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/OperationsFichier.h"
#include "support/Support.h"

namespace {

class BaseTest : public TestKova {};

// One write of Contenu through those operations, keeping Bak: the system's
// error number it failed with, -1 when it went through.
int EchecEcriture(TOperationsFichier& Operations, const std::string& Chemin, const std::string& Contenu,
                  const std::string& Bak) {
  InstallerOperationsFichier(&Operations);
  int erreur = 0;
  const bool ok = EcrireFichierAtomique(Chemin, Contenu, 0600, Bak, &erreur);
  InstallerOperationsFichier(nullptr);
  return ok ? -1 : erreur;
}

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

  // The temporary file cannot be made (a folder that is not empty holds its
  // name): the target stays as it was.
  const std::string bloque = Dossier + "bloque.bin";
  EcrireTout(bloque, "garde");
  CreerDossier(bloque + ".tmp~");
  EcrireTout(bloque + ".tmp~/occupe", "");
  EXPECT_FALSE(EcrireFichierAtomique(bloque, "perdu"));
  EXPECT_EQ(LireTout(bloque), "garde");
}

// A file written without permissions of its own (a letter, a mail, an
// export): made with what the user's mask leaves of read and write for all,
// replaced keeping the mode it had.
TEST_F(BaseTest, AFileWrittenWithoutItsOwnModeTakesTheUserMaskAndKeepsItsMode) {
  struct TMasque {
    mode_t Avant;
    explicit TMasque(mode_t Masque) : Avant(::umask(Masque)) {}
    ~TMasque() { ::umask(Avant); }
  };
  const auto mode = [](const std::string& Chemin) {
    struct stat st {};
    EXPECT_EQ(::stat(Chemin.c_str(), &st), 0) << Chemin;
    return st.st_mode & 07777;
  };
  for (const mode_t Masque : {mode_t(002), mode_t(022), mode_t(077)}) {
    SCOPED_TRACE(Masque);
    const TMasque masque(Masque);
    const std::string f = Dossier + "lettre" + std::to_string(Masque) + ".cgh";
    ASSERT_TRUE(EcrireFichierAtomique(f, "premier"));
    EXPECT_EQ(mode(f), 0666u & ~Masque);
    const std::string e = Dossier + "export" + std::to_string(Masque) + ".ics";
    {
      TFluxFichier flux(e, TFluxFichier::Creation);
      flux.Ecrire("x", 1);
    }
    EXPECT_EQ(mode(e), 0666u & ~Masque);
    // Whatever the mask, a file replaced keeps its mode.
    ASSERT_EQ(::chmod(f.c_str(), 0660), 0);
    ASSERT_TRUE(EcrireFichierAtomique(f, "second"));
    EXPECT_EQ(mode(f), 0660u);
    EXPECT_EQ(LireTout(f), "second");
  }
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
    EXPECT_EQ(EchecEcriture(operations, f, "troisième", bak), EPERM);
    EXPECT_EQ(LireTout(f), "second");
    EXPECT_EQ(LireTout(bak), "premier");
    EXPECT_FALSE(FichierExiste(f + ".tmp~"));
    EXPECT_FALSE(FichierExiste(bak + "~"));
  }
}

// The copy of the previous file refused both its names (the ".bak" and the
// file's) once the new file is in place: the previous generation stays in
// that copy, which no further write removes while it may not become the
// ".bak", and which becomes the ".bak" as soon as it may, even when that
// write then fails.
TEST_F(BaseTest, AtomicWriteKeepsThePreviousFileInTheCopyWhileItMayTakeNeitherName) {
  struct TCopieBloquee : TOperationsFichier {
    std::string Copie;
    bool Plein = false;
    bool Renommer(const std::string& A, const std::string& N) override {
      if (A != Copie) return TOperationsFichier::Renommer(A, N);
      errno = EPERM;
      return false;
    }
    int Creer(const std::string& C, unsigned P) override {
      if (!Plein) return TOperationsFichier::Creer(C, P);
      errno = ENOSPC;
      return -1;
    }
  } operations;
  const std::string f = Dossier + "reglages.cfg", bak = Dossier + "reglages.bak", copie = bak + "~";
  ASSERT_TRUE(EcrireFichierAtomique(f, "premier", 0600, bak));
  ASSERT_TRUE(EcrireFichierAtomique(f, "second", 0600, bak));
  operations.Copie = copie;
  for (const char* contenu : {"troisième", "quatrième"}) {
    SCOPED_TRACE(contenu);
    EXPECT_EQ(EchecEcriture(operations, f, contenu, bak), EPERM);
    EXPECT_EQ(LireTout(f), "troisième");
    EXPECT_EQ(LireTout(copie), "second");
    EXPECT_EQ(LireTout(bak), "premier");
    EXPECT_FALSE(FichierExiste(f + ".tmp~"));
  }
  operations.Copie.clear();
  operations.Plein = true;
  EXPECT_EQ(EchecEcriture(operations, f, "quatrième", bak), ENOSPC);
  EXPECT_EQ(LireTout(f), "troisième");
  EXPECT_EQ(LireTout(bak), "second");
  EXPECT_FALSE(FichierExiste(copie));
}

// A save stopped between its two renames leaves the new file in place, the
// generation before it in the copy beside ".bak" and ".bak" one generation
// older. The next write keeps that copy as ".bak", even when it then fails:
// only a copy made after the new file took its place (the temporary file
// gone) and not older than ".bak" is taken (the same second is not older: a
// file system keeping whole seconds gives it to two saves of one second);
// one found beside the temporary file is never taken, by that write or the
// next.
TEST_F(BaseTest, AtomicWriteKeepsTheCopyLeftBetweenTheTwoRenamesAsBak) {
  struct TCreationRefusee : TOperationsFichier {
    int Creer(const std::string&, unsigned) override {
      errno = ENOSPC;
      return -1;
    }
  } plein;
  const auto dater = [](const std::string& Chemin, time_t Secondes) {
    const timespec t[2] = {{Secondes, 0}, {Secondes, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Chemin.c_str(), t, 0), 0);
  };
  struct TCas {
    const char* Nom;
    bool AvecBak;      // a ".bak" of an older generation, dated 2000000000
    time_t DateCopie;  // the copy's time
    bool ResteTmp;     // the temporary file still there
    const char* BakAttendu;
  };
  const TCas cas[] = {
      {"stopped between the renames", true, 2000000100, false, "précédent"},
      {"stopped between the renames in the second of .bak", true, 2000000000, false, "précédent"},
      {"no .bak before", false, 2000000100, false, "précédent"},
      {"copy older than .bak", true, 1900000000, false, "ancien"},
      {"stopped before the new file was in place", true, 2000000100, true, "ancien"},
  };
  const std::string f = Dossier + "reglages.cfg", bak = Dossier + "reglages.bak", copie = bak + "~";
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    for (const std::string& x : {f, bak, copie, f + ".tmp~"}) std::remove(x.c_str());
    EcrireTout(f, "nouveau");
    if (c.AvecBak) {
      EcrireTout(bak, "ancien");
      dater(bak, 2000000000);
    }
    EcrireTout(copie, "précédent");
    dater(copie, c.DateCopie);
    if (c.ResteTmp) EcrireTout(f + ".tmp~", "suivant");

    // The next writes fail (disk full): the file and ".bak" are what the
    // interrupted write left them, even once the first failure has removed
    // the temporary file.
    for (int essai = 0; essai < 2; ++essai) {
      EXPECT_EQ(EchecEcriture(plein, f, "suivant", bak), ENOSPC);
      EXPECT_EQ(LireTout(f), "nouveau");
      EXPECT_EQ(LireTout(bak), c.BakAttendu) << essai;
    }

    // A write that goes through leaves the file's generation before it as
    // ".bak", and no copy.
    ASSERT_TRUE(EcrireFichierAtomique(f, "suivant", 0600, bak));
    EXPECT_EQ(LireTout(f), "suivant");
    EXPECT_EQ(LireTout(bak), "nouveau");
    EXPECT_FALSE(FichierExiste(copie));
    EXPECT_FALSE(FichierExiste(f + ".tmp~"));
  }
}

}  // namespace
