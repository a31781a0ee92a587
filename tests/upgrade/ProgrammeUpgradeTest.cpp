#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "LibKOVA/core/Dossiers.h"
#include "upgrade/DeroulementMiseAJour.h"
#include "upgrade/EssaiUpgrade.h"
#include "upgrade/Processus.h"

// The program itself, under the offscreen platform, in a temporary folder
// (its instance lock there too): the first run, given no installer, stays
// on its error box and touches nothing; a second run meanwhile ends at once
// and without a word, whatever it is given.
namespace {

// The temporary folder of the programs started, for the length of a test.
struct TDossierTemporaireProgramme {
  explicit TDossierTemporaireProgramme(const std::string& D) { ::setenv("TMPDIR", D.c_str(), 1); }
  ~TDossierTemporaireProgramme() { ::unsetenv("TMPDIR"); }
};

}  // namespace

TEST_F(TestUpgrade, ProgrammeSecondeInstanceSilencieuse) {
  const TDossierTemporaireProgramme temporaire(Dossier);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EcrireInstallateur(Prive, "printf 'nouveau' > \"$KOVA_DOSSIER/KOVA_CG\"", &Cle);
  const std::string verrou = Dossier + "KOVAUpgrade-" + std::to_string(::getuid()) + ".lock";

  const pid_t premier = Demarrer(KOVA_UPGRADE_EXE, {});
  ASSERT_GT(premier, 0);
  bool pret = false;
  for (int i = 0; i < 10000 && !(pret = FichierExiste(verrou)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(pret);

  const pid_t second = Demarrer(KOVA_UPGRADE_EXE, {Prive + NomInstallateur});
  int statut = -1;
  bool fini = false;
  for (int i = 0; i < 10000 && !fini; ++i) {
    fini = ::waitpid(second, &statut, WNOHANG) == second;
    if (!fini) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(fini);
  EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);

  EXPECT_TRUE(ProcessusVivant(premier)) << "the first waits on its message";
  EXPECT_EQ(LireTout(Ancien), LireTout("/bin/sleep"));
  EXPECT_TRUE(FichierExiste(Prive + NomInstallateur));
  EXPECT_EQ(ArgumentsInstallateur(), "");
}
