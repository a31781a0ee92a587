#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "LibKOVA/core/Dossiers.h"
#include "upgrade/EssaiUpgrade.h"
#include "upgrade/Processus.h"

namespace {

// A name no other process of the machine carries.
std::string NomUniqueProcessus() {
  std::random_device r;
  return "Kova-Essai-" + std::to_string(r() % 1000000000u);
}

}  // namespace

using TestProcessus = TestUpgrade;

// The executable's file name, without regard to case, among this user's
// processes; with a folder, only in that folder.
TEST_F(TestProcessus, ProgrammeEnCoursParNomDeFichier) {
  const std::string nom = NomUniqueProcessus();
  const std::string bin = Dossier + "bin/";
  ASSERT_EQ(::mkdir(bin.c_str(), 0700), 0);
  ASSERT_GT(DemarrerDormeur(bin + nom), 0);
  std::string minuscules = nom, majuscules = nom;
  for (char& c : minuscules) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : majuscules) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const struct {
    std::string Nom, Dossier;
    bool Trouve;
  } cas[] = {
      {nom, "", true},
      {minuscules, "", true},
      {majuscules, "", true},
      {nom, bin, true},
      {nom, Dossier, false},  // the parent folder is another folder
      {nom.substr(0, nom.size() - 1), "", false},
      {nom + ".exe", "", false},
      {"", "", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom + " in '" + c.Dossier + "'");
    EXPECT_EQ(ProgrammeEnCours(c.Nom, c.Dossier), c.Trouve);
  }
}

TEST_F(TestProcessus, TerminerProgramme) {
  const std::string bin = Dossier + "bin/";
  ASSERT_EQ(::mkdir(bin.c_str(), 0700), 0);
  // None runs: nothing to end, and that is a success.
  EXPECT_TRUE(TerminerProgramme(NomUniqueProcessus(), bin));
  EXPECT_TRUE(Attentes.empty());

  // SIGTERM ends it within the grace period.
  const std::string docile = NomUniqueProcessus();
  const pid_t p1 = DemarrerDormeur(bin + docile);
  ASSERT_TRUE(ProgrammeEnCours(docile, bin));
  EXPECT_TRUE(TerminerProgramme(docile, bin));
  EXPECT_FALSE(ProcessusVivant(p1));
  EXPECT_FALSE(ProgrammeEnCours(docile, bin));

  // One that ignores SIGTERM is ended by SIGKILL after the grace period.
  Attentes.clear();
  const std::string sourd = NomUniqueProcessus();
  const pid_t p2 = DemarrerDormeur(bin + sourd, true);
  EXPECT_TRUE(TerminerProgramme(sourd, bin));
  EXPECT_FALSE(ProcessusVivant(p2));
  int grace = 0;
  for (const TAttenteVue& a : Attentes) grace += a.Ms;
  EXPECT_GE(grace, DelaiGraceMs);

  // One that no signal reaches is not ended, and that is said.
  const std::string protege = NomUniqueProcessus();
  const pid_t p3 = DemarrerDormeur(bin + protege, true);
  InstallerSignaleur([](pid_t, int) {
    errno = EPERM;
    return -1;
  });
  EXPECT_FALSE(TerminerProgramme(protege, bin));
  EXPECT_TRUE(ProcessusVivant(p3));
}

// The installer runs from the bytes given, not from a file that could have
// changed since they were checked, with its arguments and in a process group
// of its own, which its end takes along.
TEST_F(TestProcessus, LancerEtTerminerInstallateur) {
  const std::string script = "#!/bin/sh\nprintf '%s|%s' \"$0\" \"$*\" > '" + Dossier + "vu'\n/bin/sleep 600 &\necho $! > '" +
                             Dossier + "enfant'\nwait\n";
  const pid_t pid = LancerInstallateur(script, {"/SILENT", "a b"});
  ASSERT_GT(pid, 0);
  int statut = 0;
  // The shell makes the file before it writes the child's number into it:
  // wait for the whole line.
  std::string numero;
  for (int i = 0; i < 5000; ++i) {
    if (FichierExiste(Dossier + "enfant") && (numero = LireTout(Dossier + "enfant")).find('\n') != std::string::npos)
      break;
    ::usleep(1000);
  }
  EXPECT_FALSE(ProcessusFini(pid, statut));
  EXPECT_EQ(::getpgid(pid), pid);
  const std::string vu = LireTout(Dossier + "vu");
  EXPECT_NE(vu.find("|/SILENT a b"), std::string::npos) << vu;
  if (numero.find('\n') == std::string::npos) {
    TerminerProcessusLance(pid);
    FAIL() << "the script never wrote its child's number";
  }
  const pid_t enfant = static_cast<pid_t>(std::stol(numero));
  EXPECT_TRUE(ProcessusVivant(enfant));
  EXPECT_TRUE(TerminerProcessusLance(pid));
  for (int i = 0; i < 2000 && ProcessusVivant(enfant); ++i) ::usleep(1000);
  EXPECT_FALSE(ProcessusVivant(enfant));

  // Its exit status comes back.
  const pid_t trois = LancerInstallateur("#!/bin/sh\nexit 3\n", {});
  ASSERT_GT(trois, 0);
  bool fini = false;
  for (int i = 0; i < 5000 && !(fini = ProcessusFini(trois, statut)); ++i) ::usleep(1000);
  ASSERT_TRUE(fini);
  EXPECT_TRUE(WIFEXITED(statut));
  EXPECT_EQ(WEXITSTATUS(statut), 3);
}
