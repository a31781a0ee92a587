/*
 * Drives the update sequence, TDeroulementMiseAJour::Executer, against small shell scripts
 * standing in for the installer and copies of /bin/sleep standing in for the main program. A table
 * covers refused arguments, bad signatures, running programs and failing installers; three further
 * tests look at the polling, a read-only program folder and the default key. The fixture's hooks
 * record waits and program starts, so a test prepares the folders, sets the key, calls Executer,
 * then reads those records and the files left behind. Preparation has to come before Executer,
 * since the files it checks and runs are written there.
 */
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>

#include "LibKOVA/core/Dossiers.h"
#include "upgrade/DeroulementMiseAJour.h"
#include "upgrade/EssaiUpgrade.h"
#include "upgrade/Processus.h"

// Declared ahead because TCasMiseAJour names it in a function signature before the fixture can be
// defined.
struct TestMiseAJour;

namespace {

// The names in a folder, sorted.
std::vector<std::string> ContenuDossierMiseAJour(const std::string& Chemin) {
  // The error code overload turns a folder that cannot be opened into an empty list instead of an
  // exception. Iteration order is unspecified, so the sort is what lets two listings be compared.
  std::vector<std::string> n;
  std::error_code e;
  for (const auto& f : std::filesystem::directory_iterator(Chemin, e)) n.push_back(f.path().filename().string());
  std::sort(n.begin(), n.end());
  return n;
}

// What an installer script does after recording its arguments.
const char* const InstalleNouveau = "printf 'nouveau' > \"$KOVA_DOSSIER/KOVA_CG\"\nchmod 755 \"$KOVA_DOSSIER/KOVA_CG\"";

// Ancien stands for the bytes of /bin/sleep, Nouveau for the text "nouveau" that InstalleNouveau
// writes.
enum class TEtatFinal { Ancien, Nouveau };

// One row of the table. Rows are filled by position, so a field added or moved here has to be
// changed in every row as well.
struct TCasMiseAJour {
  const char* Nom;
  // Prepares the case and answers the utility's arguments.
  std::function<std::vector<std::string>(TestMiseAJour&)> Preparer;
  TIssueMiseAJour Issue;
  const char* Message;
  TEtatFinal Executable;    // what stands as the main program afterwards
  bool InstallateurLance;   // the installer ran (with "/SILENT")
  int EssaisDeplacement;    // the 2 s waits before moving the old executable
  // False in the rows where the argument list, the path or the folder's mode is refused: a folder
  // that was not accepted must keep its contents. True once the path is accepted, even if the
  // installer is then rejected.
  bool DossierPriveRetire;  // the download folder is gone afterwards
};

}  // namespace

// The using declarations make protected members public, because the table's lambdas reach them
// through a TestMiseAJour reference, which protected access would refuse from the class TEST_F
// derives.
struct TestMiseAJour : TestUpgrade {
  pid_t Principal = -1;        // the main program's process, when the case starts one
  std::string PidInstallateur;  // where a hanging installer writes its process id
  using TestUpgrade::DemarrerDormeur;
  using TestUpgrade::EcrireInstallateur;
  using TestUpgrade::Prive;
  using TestUpgrade::Ancien;
  using TestUpgrade::Cle;
  using TestUpgrade::Dossier;
};

TEST_F(TestMiseAJour, TableDesCas) {
  using V = std::vector<std::string>;
  // Writes a correctly signed installer and returns the argument list that would be accepted, so
  // that a refusal row differs from the good case by one thing.
  const auto installateurSigne = [](TestMiseAJour& T, const char* Corps) {
    T.EcrireInstallateur(T.Prive, Corps, &T.Cle);
    return V{T.Prive + NomInstallateur};
  };
  const TCasMiseAJour cas[] = {
      {"sans argument",
       [&](TestMiseAJour& T) {
         installateurSigne(T, InstalleNouveau);
         return V{};
       },
       TIssueMiseAJour::Echec, MessageEchecMiseAJour, TEtatFinal::Ancien, false, 0, false},
      {"deux arguments",
       [&](TestMiseAJour& T) {
         V a = installateurSigne(T, InstalleNouveau);
         // Both arguments name the same valid installer, so their number alone causes the refusal.
         a.push_back(a.front());
         return a;
       },
       TIssueMiseAJour::Echec, MessageEchecMiseAJour, TEtatFinal::Ancien, false, 0, false},
      {"dossier que d'autres peuvent lire",
       [&](TestMiseAJour& T) {
         ::chmod(T.Prive.c_str(), 0755);
         return installateurSigne(T, InstalleNouveau);
       },
       TIssueMiseAJour::Echec, MessageEchecMiseAJour, TEtatFinal::Ancien, false, 0, false},
      {"chemin relatif",
       [&](TestMiseAJour& T) {
         installateurSigne(T, InstalleNouveau);
         return V{"telechargement/setup.exe"};
       },
       TIssueMiseAJour::Echec, MessageEchecMiseAJour, TEtatFinal::Ancien, false, 0, false},
      {"autre nom que l'installateur",
       [&](TestMiseAJour& T) {
         installateurSigne(T, InstalleNouveau);
         ::rename((T.Prive + NomInstallateur).c_str(), (T.Prive + "autre").c_str());
         return V{T.Prive + "autre"};
       },
       TIssueMiseAJour::Echec, MessageEchecMiseAJour, TEtatFinal::Ancien, false, 0, false},
      {"lien vers un installateur signé",
       [&](TestMiseAJour& T) {
         // The real files are signed with the accepted key and the signature is linked too, so
         // what remains to refuse is that the path is a link.
         const std::string ailleurs = T.Dossier + "ailleurs/";
         ::mkdir(ailleurs.c_str(), 0700);
         T.EcrireInstallateur(ailleurs, InstalleNouveau, &T.Cle);
         ::symlink((ailleurs + NomInstallateur).c_str(), (T.Prive + NomInstallateur).c_str());
         ::symlink((ailleurs + NomSignature).c_str(), (T.Prive + NomSignature).c_str());
         return V{T.Prive + NomInstallateur};
       },
       TIssueMiseAJour::Echec, MessageEchecMiseAJour, TEtatFinal::Ancien, false, 0, true},
      {"installateur absent", [&](TestMiseAJour& T) { return V{T.Prive + NomInstallateur}; },
       TIssueMiseAJour::Echec, MessageEchecMiseAJour, TEtatFinal::Ancien, false, 0, true},
      {"installateur sans signature",
       [&](TestMiseAJour& T) {
         T.EcrireInstallateur(T.Prive, InstalleNouveau, nullptr);
         return V{T.Prive + NomInstallateur};
       },
       TIssueMiseAJour::Echec, MessageEchecMiseAJour, TEtatFinal::Ancien, false, 0, true},
      {"installateur signé d'une autre clé",
       [&](TestMiseAJour& T) {
         // The signature matches the script but comes from another key than the Cle.Publique given
         // to Executer.
         const TCleEssai autre;
         T.EcrireInstallateur(T.Prive, InstalleNouveau, &autre);
         return V{T.Prive + NomInstallateur};
       },
       TIssueMiseAJour::Echec, MessageEchecMiseAJour, TEtatFinal::Ancien, false, 0, true},
      {"installateur modifié après sa signature",
       [&](TestMiseAJour& T) {
         V a = installateurSigne(T, InstalleNouveau);
         // The signature still covers the script without this last line. Were the script run, the
         // line would delete KOVA_CG and the comparison of the executable would show it.
         EcrireTout(a.front(), LireTout(a.front()) + "rm -f \"$KOVA_DOSSIER/KOVA_CG\"\n");
         return a;
       },
       TIssueMiseAJour::Echec, MessageEchecMiseAJour, TEtatFinal::Ancien, false, 0, true},
      {"programme déjà terminé, bon installateur", [&](TestMiseAJour& T) { return installateurSigne(T, InstalleNouveau); },
       TIssueMiseAJour::Succes, MessageSucces, TEtatFinal::Nouveau, true, 1, true},
      {"programme en cours, bon installateur",
       [&](TestMiseAJour& T) {
         T.Principal = T.DemarrerDormeur(T.Ancien);
         return installateurSigne(T, InstalleNouveau);
       },
       TIssueMiseAJour::Succes, MessageSucces, TEtatFinal::Nouveau, true, 1, true},
      {"programme qui ignore SIGTERM",
       [&](TestMiseAJour& T) {
         // SIGTERM has no effect on this process, so the success expected here depends on the
         // stronger signal sent after it.
         T.Principal = T.DemarrerDormeur(T.Ancien, true);
         return installateurSigne(T, InstalleNouveau);
       },
       TIssueMiseAJour::Succes, MessageSucces, TEtatFinal::Nouveau, true, 1, true},
      {"programme impossible à terminer",
       [&](TestMiseAJour& T) {
         T.Principal = T.DemarrerDormeur(T.Ancien, true);
         const pid_t protege = T.Principal;
         // Imitates a kill refused by the system for this one process and passes other signals on.
         // The number is captured by value because the hook outlives this lambda. The row expects
         // 0 moves: the sequence stops before touching the executable.
         InstallerSignaleur([protege](pid_t Pid, int Signal) {
           if (Pid == protege) {
             errno = EPERM;
             return -1;
           }
           return ::kill(Pid, Signal);
         });
         return installateurSigne(T, InstalleNouveau);
       },
       TIssueMiseAJour::Echec, MessageEchecMiseAJour, TEtatFinal::Ancien, false, 0, true},
      {"copie de l'ancien impossible (un dossier a pris sa place)",
       [&](TestMiseAJour& T) {
         // A folder with a file in it cannot be replaced by renaming a file over it, so the move
         // fails at each try: three waits, and the installer is not run.
         const std::string copie = T.Ancien + SuffixeCopieAncienne;
         ::mkdir(copie.c_str(), 0700);
         EcrireTout(copie + "/occupe", "x");
         return installateurSigne(T, InstalleNouveau);
       },
       TIssueMiseAJour::EchecSuppression, MessageEchecSuppression, TEtatFinal::Ancien, false, 3, true},
      {"installateur qui échoue après avoir écrit",
       [&](TestMiseAJour& T) { return installateurSigne(T, "printf 'moitie' > \"$KOVA_DOSSIER/KOVA_CG\"\nexit 3"); },
       TIssueMiseAJour::Echec, MessageEchecMiseAJour, TEtatFinal::Ancien, true, 1, true},
      {"installateur qui réussit sans rien installer", [&](TestMiseAJour& T) { return installateurSigne(T, "exit 0"); },
       TIssueMiseAJour::Echec, MessageEchecMiseAJour, TEtatFinal::Ancien, true, 1, true},
      {"installateur bloqué",
       [&](TestMiseAJour& T) {
         T.PidInstallateur = T.Dossier + "pid";
         // exec keeps the process number, so the one written by the shell is that of the sleep
         // that has to be ended.
         return installateurSigne(T, "echo $$ > \"$KOVA_DOSSIER/pid\"\nexec /bin/sleep 600");
       },
       TIssueMiseAJour::Echec, MessageEchecMiseAJour, TEtatFinal::Ancien, true, 1, true},
  };
  const std::string ancien = LireTout("/bin/sleep");
  for (const TCasMiseAJour& c : cas) {
    SCOPED_TRACE(c.Nom);
    // The framework has already called SetUp before the first row, so each row closes the previous
    // state before opening its own. The lists are cleared after TearDown, which needs Enfants to
    // end the processes, and before SetUp. Forgetting Enfants also keeps the next TearDown from
    // signalling numbers already reaped.
    TearDown();
    Attentes.clear();
    Lances.clear();
    Messages.Vider();
    Enfants.clear();
    Principal = -1;
    PidInstallateur.clear();
    SetUp();

    const std::vector<std::string> arguments = c.Preparer(*this);
    // Taken after the preparation and before the run, as the reference for the rows where the
    // folder must stay untouched.
    const std::vector<std::string> telecharge = ContenuDossierMiseAJour(Prive);
    TDeroulementMiseAJour d;
    d.Cle = Cle.Publique;
    EXPECT_EQ(d.Executer(arguments), c.Issue);

    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{c.Message});
    // On failure the old bytes must be back, even where the installer had already written "moitie"
    // over that path.
    EXPECT_EQ(LireTout(Ancien), c.Executable == TEtatFinal::Ancien ? ancien : std::string("nouveau"));
    // The copy set aside may not remain: it is put back on failure and removed on success.
    EXPECT_FALSE(FichierExiste(Ancien + SuffixeCopieAncienne));
    EXPECT_EQ(ArgumentsInstallateur(), c.InstallateurLance ? ParametreSilencieux : "");
    EXPECT_EQ(Lances, c.Issue == TIssueMiseAJour::Succes ? std::vector<std::string>{Ancien}
                                                          : std::vector<std::string>{});
    EXPECT_EQ(DossierExiste(Prive), !c.DossierPriveRetire);
    if (!c.DossierPriveRetire) {
      EXPECT_EQ(ContenuDossierMiseAJour(Prive), telecharge);  // nothing of it deleted
    }
    if (Principal > 0) {
      // A success requires the main program to have ended. Of the rows that start one, the failing
      // row is the one whose kill is refused, and there it must still be alive.
      EXPECT_EQ(ProcessusVivant(Principal), c.Issue != TIssueMiseAJour::Succes);
    }
    if (!PidInstallateur.empty()) {
      const pid_t p = static_cast<pid_t>(std::stol(LireTout(PidInstallateur)));
      EXPECT_FALSE(ProcessusVivant(p)) << "the hanging installer is ended";
      // Adds up the time asked for, not the time spent: the polls must reach the full limit
      // exactly before the installer is given up.
      int attendu = 0;
      for (const TAttenteVue& a : Attentes)
        if (a.Ms == AttenteInstallateurMs) attendu += a.Ms;
      EXPECT_EQ(attendu, DelaiInstallateurMs);
    }
    // Before each try at moving the old executable aside, 2 s with the
    // executable still in place; no other wait of that length.
    int essais = 0;
    for (const TAttenteVue& a : Attentes)
      if (a.Ms == AttenteAvantSuppressionMs) {
        ++essais;
        EXPECT_TRUE(a.AncienEnPlace);
      }
    EXPECT_EQ(essais, c.EssaisDeplacement);
  }
}

// The installer is looked at every second, and the new program starts only
// once it has ended.
TEST_F(TestMiseAJour, InstallateurSuiviChaqueSeconde) {
  EcrireInstallateur(Prive, std::string("/bin/sleep 0.2\n") + InstalleNouveau, &Cle);
  TDeroulementMiseAJour d;
  d.Cle = Cle.Publique;
  ASSERT_EQ(d.Executer({Prive + NomInstallateur}), TIssueMiseAJour::Succes);
  // The upper bound is about 200 ms / 0.25 ms = 800 polls; the threshold of 10 leaves room for
  // slow sleeps.
  int sondes = 0;
  for (const TAttenteVue& a : Attentes) {
    EXPECT_TRUE(a.Ms == AttenteAvantSuppressionMs || a.Ms == AttenteInstallateurMs) << a.Ms;
    if (a.Ms == AttenteInstallateurMs) ++sondes;
  }
  // 0.2 s of real time at a quarter of a millisecond per wait.
  EXPECT_GT(sondes, 10);
  ASSERT_GE(Attentes.size(), 2u);
  EXPECT_EQ(Attentes[0].Ms, AttenteAvantSuppressionMs);
  // The script sleeps before writing the new file, so at the first poll neither the old nor the
  // new executable is there.
  EXPECT_FALSE(Attentes[1].AncienEnPlace);  // moved aside while the installer works
  EXPECT_EQ(Lances, std::vector<std::string>{Ancien});
}

// A folder the user cannot write: the old executable cannot move; three
// tries, then the message, and the installer never runs.
TEST_F(TestMiseAJour, DossierDuProgrammeEnLectureSeule) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into a read-only folder";
  EcrireInstallateur(Prive, InstalleNouveau, &Cle);
  // Renaming needs write permission on the containing folder. This comes after the installer is
  // written, and TearDown restores the mode.
  ASSERT_EQ(::chmod(Dossier.c_str(), 0555), 0);
  TDeroulementMiseAJour d;
  d.Cle = Cle.Publique;
  EXPECT_EQ(d.Executer({Prive + NomInstallateur}), TIssueMiseAJour::EchecSuppression);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageEchecSuppression});
  EXPECT_EQ(Attentes.size(), 3u);
  EXPECT_TRUE(FichierExiste(Ancien));
  EXPECT_EQ(ArgumentsInstallateur(), "");
}

// The utility itself answers the release key, which the tests' key is not.
TEST_F(TestMiseAJour, CleDeLivraisonParDefaut) {
  EcrireInstallateur(Prive, InstalleNouveau, &Cle);
  // Cle is deliberately left as constructed, so an installer signed with the tests' key must be
  // refused.
  TDeroulementMiseAJour d;
  EXPECT_EQ(d.Cle, ClePubliqueMiseAJour());
  EXPECT_EQ(d.Executer({Prive + NomInstallateur}), TIssueMiseAJour::Echec);
  EXPECT_EQ(LireTout(Ancien), LireTout("/bin/sleep"));
  EXPECT_EQ(ArgumentsInstallateur(), "");
}
