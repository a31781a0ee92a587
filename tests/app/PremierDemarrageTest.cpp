// The program started for the first time by a user whose home is empty,
// from a folder the user cannot write to (an installation under /usr or
// /opt): what it makes goes to the user's folders, nothing beside the
// executable.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Every path under Dossier with its size and modification time.
std::set<std::string> Contenu(const fs::path& Dossier) {
  std::set<std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(Dossier)) {
    std::string ligne = fs::relative(e.path(), Dossier).string();
    if (e.is_regular_file())
      ligne +=
          " " + std::to_string(e.file_size()) + " " + std::to_string(e.last_write_time().time_since_epoch().count());
    r.insert(ligne);
  }
  return r;
}

TEST(PremierDemarrage, RienNEstEcritACoteDuProgrammeToutVaDansLesDossiersDeLUtilisateur) {
  std::string modele = (fs::temp_directory_path() / "kova-demarrage-XXXXXX").string();
  ASSERT_NE(::mkdtemp(modele.data()), nullptr);
  const fs::path racine = modele, programme = racine / "programme", maison = racine / "maison", tmp = racine / "tmp";
  for (const fs::path& d : {programme, maison, tmp}) fs::create_directories(d);
  // The program as installed: its executable and its help pages.
  const fs::path exe = KOVA_CG_EXE;
  std::error_code ec;
  fs::create_hard_link(exe, programme / "KOVA_CG", ec);
  if (ec) fs::copy_file(exe, programme / "KOVA_CG");
  fs::copy(exe.parent_path() / "KOVA.chm", programme / "KOVA.chm", fs::copy_options::recursive);
  const std::set<std::string> avant = Contenu(programme);
  // Read-only for the user (root writes anyway: the listing below is what
  // tells).
  fs::permissions(programme, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Started from its own folder, so that a relative path would land there
    // too.
    if (::chdir(programme.c_str()) != 0) ::_exit(126);
    for (const char* v : {"KOVA_DOSSIER", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                          "XDG_RUNTIME_DIR", "GLIBC_TUNABLES"})
      ::unsetenv(v);
    ::setenv("HOME", maison.c_str(), 1);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string chemin = (programme / "KOVA_CG").string();
    ::execl(chemin.c_str(), chemin.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Up once its data folder is made; then a moment for what a start does
  // after it (the main window, the home page).
  const fs::path bases = maison / ".local/share/Tesmora/KOVA/Bases KOVA";
  int etat = 0;
  bool fini = false;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(bases) && std::chrono::steady_clock::now() < limite && !fini) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    fini = ::waitpid(pid, &etat, WNOHANG) == pid;
  }
  if (!fini) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    fini = ::waitpid(pid, &etat, WNOHANG) == pid;
  }
  EXPECT_FALSE(fini) << "the program ended on its own, status " << etat;
  if (!fini) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, &etat, 0);
  }

  EXPECT_TRUE(fs::is_directory(bases));
  EXPECT_EQ(Contenu(programme), avant);
  fs::permissions(programme, fs::perms::owner_all, fs::perm_options::add);
  fs::remove_all(racine, ec);
}

}  // namespace
