#include "upgrade/Processus.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace {

TAttente& AttenteInstallee() {
  static TAttente a;
  return a;
}

TSignaleur& SignaleurInstalle() {
  static TSignaleur s;
  return s;
}

int Signaler(pid_t Pid, int Signal) {
  if (SignaleurInstalle()) return SignaleurInstalle()(Pid, Signal);
  return ::kill(Pid, Signal);
}

bool MemeNomProcessus(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    char a = A[i], b = B[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

// The executable of a process as the kernel names it, without the mark of
// a file removed or replaced since; empty when it cannot be read (another
// user's process, a zombie, a process gone).
std::string ExecutableProcessus(pid_t Pid) {
  char lien[64];
  std::snprintf(lien, sizeof lien, "/proc/%d/exe", static_cast<int>(Pid));
  std::string chemin(4096, '\0');
  const ssize_t n = ::readlink(lien, chemin.data(), chemin.size());
  if (n <= 0 || static_cast<size_t>(n) >= chemin.size()) return std::string();
  chemin.resize(static_cast<size_t>(n));
  const std::string marque = " (deleted)";
  if (chemin.size() > marque.size() && chemin.compare(chemin.size() - marque.size(), marque.size(), marque) == 0)
    chemin.resize(chemin.size() - marque.size());
  return chemin;
}

// The folder given, resolved as the kernel shows executables ("…/").
std::string DossierReel(const std::string& Dossier) {
  if (Dossier.empty()) return Dossier;
  char* r = ::realpath(Dossier.c_str(), nullptr);
  if (r == nullptr) return Dossier;
  std::string d(r);
  std::free(r);
  if (d.empty() || d.back() != '/') d += '/';
  return d;
}

// Walks /proc; false when it cannot be read.
bool ParcourirProcessus(const std::string& NomFichier, const std::string& Dossier, std::vector<pid_t>& Trouves) {
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return false;
  const uid_t moi = ::getuid();
  const pid_t soi = ::getpid();
  const std::string dossier = DossierReel(Dossier);
  while (const dirent* e = ::readdir(proc)) {
    char* fin = nullptr;
    const long pid = std::strtol(e->d_name, &fin, 10);
    if (pid <= 0 || fin == e->d_name || *fin != '\0' || pid == soi) continue;
    struct stat st {};
    if (::fstatat(::dirfd(proc), e->d_name, &st, 0) != 0 || st.st_uid != moi) continue;
    const std::string exe = ExecutableProcessus(static_cast<pid_t>(pid));
    const size_t barre = exe.rfind('/');
    if (exe.empty() || barre == std::string::npos) continue;
    if (!MemeNomProcessus(exe.substr(barre + 1), NomFichier)) continue;
    if (!dossier.empty() && exe.substr(0, barre + 1) != dossier) continue;
    if (ProcessusVivant(static_cast<pid_t>(pid))) Trouves.push_back(static_cast<pid_t>(pid));
  }
  ::closedir(proc);
  return true;
}

// Waits, a step at a time, until the process has gone; false when it is
// still there after the grace period.
bool AttendreDisparition(const std::function<bool()>& Parti) {
  for (int t = 0; t < DelaiGraceMs; t += PasGraceMs) {
    if (Parti()) return true;
    Attendre(PasGraceMs);
  }
  return Parti();
}

}  // namespace

void InstallerAttente(TAttente A) { AttenteInstallee() = std::move(A); }

void Attendre(int Ms) {
  if (AttenteInstallee())
    AttenteInstallee()(Ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(Ms));
}

void InstallerSignaleur(TSignaleur S) { SignaleurInstalle() = std::move(S); }

bool ProcessusVivant(pid_t Pid) {
  char chemin[64];
  std::snprintf(chemin, sizeof chemin, "/proc/%d/stat", static_cast<int>(Pid));
  FILE* f = std::fopen(chemin, "re");
  if (f == nullptr) return false;
  char ligne[512] = {};
  const size_t n = std::fread(ligne, 1, sizeof ligne - 1, f);
  std::fclose(f);
  // "pid (name) state …": the name may hold spaces and brackets.
  const std::string s(ligne, n);
  const size_t p = s.rfind(')');
  if (p == std::string::npos || p + 2 >= s.size()) return false;
  const char etat = s[p + 2];
  return etat != 'Z' && etat != 'X' && etat != 'x';
}

std::vector<pid_t> ProcessusNommes(const std::string& NomFichier, const std::string& Dossier) {
  std::vector<pid_t> t;
  ParcourirProcessus(NomFichier, Dossier, t);
  return t;
}

bool ProgrammeEnCours(const std::string& NomFichier, const std::string& Dossier) {
  return !ProcessusNommes(NomFichier, Dossier).empty();
}

bool TerminerProgramme(const std::string& NomFichier, const std::string& Dossier) {
  std::vector<pid_t> t;
  if (!ParcourirProcessus(NomFichier, Dossier, t)) return false;
  if (t.empty()) return true;
  const pid_t pid = t.front();
  // Gone once it has ended, or once its number runs another program; while
  // it ends, its executable can no longer be read but it is still there.
  const std::string exe = ExecutableProcessus(pid);
  const auto parti = [pid, &exe] {
    if (!ProcessusVivant(pid)) return true;
    const std::string e = ExecutableProcessus(pid);
    return !e.empty() && e != exe;
  };
  if (Signaler(pid, SIGTERM) != 0) return parti();
  if (AttendreDisparition(parti)) return true;
  if (Signaler(pid, SIGKILL) != 0) return parti();
  return AttendreDisparition(parti);
}

pid_t LancerInstallateur(const std::string& Octets, const std::vector<std::string>& Arguments) {
  // The bytes checked go into a sealed file in memory, which is what runs.
  const int fd = ::memfd_create("setup.exe", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  size_t ecrit = 0;
  while (ecrit < Octets.size()) {
    const ssize_t n = ::write(fd, Octets.data() + ecrit, Octets.size() - ecrit);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return -1;
    }
    ecrit += static_cast<size_t>(n);
  }
  if (::fchmod(fd, 0500) != 0 ||
      ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    ::close(fd);
    return -1;
  }
  // Everything the child needs is made before it exists: between fork and
  // exec it only calls what is safe there.
  std::vector<std::string> args;
  args.push_back("setup.exe");
  args.insert(args.end(), Arguments.begin(), Arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    sigset_t tous;
    sigemptyset(&tous);
    ::sigprocmask(SIG_SETMASK, &tous, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    // A script's interpreter reads the file through /proc/self/fd: the
    // descriptor stays open across exec.
    ::fcntl(fd, F_SETFD, 0);
    ::fexecve(fd, argv.data(), environ);
    ::_exit(127);
  }
  ::close(fd);
  if (pid > 0) ::setpgid(pid, pid);  // both sides, whichever runs first
  return pid;
}

bool ProcessusFini(pid_t Pid, int& Statut) {
  for (;;) {
    const pid_t r = ::waitpid(Pid, &Statut, WNOHANG);
    if (r == Pid) return true;
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {  // not ours, or already collected
      Statut = -1;
      return true;
    }
    return false;
  }
}

bool TerminerProcessusLance(pid_t Pid) {
  int statut = 0;
  const auto fini = [Pid, &statut] { return ProcessusFini(Pid, statut); };
  if (fini()) return true;
  Signaler(-Pid, SIGTERM);
  if (AttendreDisparition(fini)) return true;
  Signaler(-Pid, SIGKILL);
  return AttendreDisparition(fini);
}
