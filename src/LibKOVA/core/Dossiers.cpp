/*
 * Works out the program's folders from environment variables, falling back on the executable's
 * folder, and moves old entries into new folders. The folder functions return paths ending with
 * "/", so callers append a name directly. The takeover goes name by name and merges folders by
 * recursion, reporting failure through return values. The functions at the end test paths on disk
 * or cut them as plain text, with "/" as the only separator.
 */
#include "LibKOVA/core/Dossiers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

std::string AvecSeparateur(const std::string& D) {
  if (D.empty() || D.back() == '/') return D;
  return D + "/";
}

std::string DossierProgramme() {
  // A variable set to an empty text counts as not set.
  if (const char* e = std::getenv("KOVA_DOSSIER"); e && *e) return AvecSeparateur(e);
  std::error_code ec;
  const fs::path p = fs::read_symlink("/proc/self/exe", ec);
  // Without a readable /proc/self/exe the current folder stands in.
  if (ec) return AvecSeparateur(fs::current_path(ec).string());
  return AvecSeparateur(p.parent_path().string());
}

namespace {

// $Variable, else ~/Repli; the executable's folder when neither is known.
std::string DossierUtilisateur(const char* Variable, const char* Repli) {
  // A relative path in the variable is passed over, and HOME is tried next. Repli must end with
  // "/" because callers append straight to the result.
  if (const char* x = std::getenv(Variable); x && *x && x[0] == '/') return AvecSeparateur(x);
  if (const char* h = std::getenv("HOME"); h && *h) return AvecSeparateur(h) + Repli;
  return DossierProgramme();
}

// Leaves Dossier untouched when it answers false.
bool DossierForce(std::string& Dossier) {
  const char* e = std::getenv("KOVA_DOSSIER");
  if (!e || !*e) return false;
  Dossier = AvecSeparateur(e);
  return true;
}

}  // namespace

// KOVA_DOSSIER is not looked at first here, unlike in the two functions below.
std::string DossierConfiguration() { return DossierUtilisateur("XDG_CONFIG_HOME", ".config/") + "Tesmora/"; }

std::string DossierDonnees() {
  std::string d;
  if (DossierForce(d)) return d;
  return DossierUtilisateur("XDG_DATA_HOME", ".local/share/") + "Tesmora/KOVA/";
}

std::string DossierReglages() {
  std::string d;
  if (DossierForce(d)) return d;
  return DossierConfiguration() + "KOVA/";
}

namespace {

// Moves one entry that Nouveau lacks; a folder already there is merged
// entry by entry. False when something stays in Ancien.
bool DeplacerEntree(const fs::path& Ancien, const fs::path& Nouveau) {
  std::error_code ec;
  // symlink_status looks at a link itself, not its target: a link to a folder moves as one entry,
  // and a dangling link in Nouveau still counts as present.
  const fs::file_status sa = fs::symlink_status(Ancien, ec);
  if (ec || !fs::exists(sa)) return true;
  const fs::file_status sn = fs::symlink_status(Nouveau, ec);
  if (fs::exists(sn)) {
    if (!fs::is_directory(sa) || !fs::is_directory(sn)) return false;
    bool tout = true;
    // The recursive call stands before "&& tout", so the remaining entries are still tried after
    // one has failed.
    for (const auto& e : fs::directory_iterator(Ancien, ec))
      tout = DeplacerEntree(e.path(), Nouveau / e.path().filename()) && tout;
    if (ec) return false;
    // remove deletes only an empty folder, so an entry that appeared in the meantime is not lost.
    if (tout) fs::remove(Ancien, ec);
    return tout;
  }
  fs::create_directories(Nouveau.parent_path(), ec);
  fs::rename(Ancien, Nouveau, ec);
  if (!ec) return true;
  // Another disk, or a folder the user may not change: a copy, and the
  // original removed only once the copy is whole.
  const fs::path partiel = Nouveau.string() + ".reprise~";
  // Clears what an interrupted copy may have left. The partial copy sits beside Nouveau, so the
  // rename below stays on one file system and Nouveau never shows half a copy.
  fs::remove_all(partiel, ec);
  fs::copy(Ancien, partiel, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  if (!ec) fs::rename(partiel, Nouveau, ec);
  if (ec) {
    fs::remove_all(partiel, ec);
    return false;
  }
  fs::remove_all(Ancien, ec);
  return !ec;
}

}  // namespace

std::vector<std::string> ReprendreAnciensFichiers(const std::string& Ancien, const std::string& Nouveau,
                                                  const std::vector<std::string>& Noms) {
  std::vector<std::string> deplaces;
  std::error_code ec;
  // equivalent also recognises one folder reached by two different paths. It answers false when
  // Nouveau does not exist yet, and the move goes on.
  if (Ancien.empty() || Nouveau.empty() || fs::equivalent(Ancien, Nouveau, ec)) return deplaces;
  for (const std::string& nom : Noms) {
    const fs::path a = fs::path(Ancien) / nom;
    if (!fs::exists(fs::symlink_status(a, ec))) continue;
    const fs::path n = fs::path(Nouveau) / nom;
    const bool existait = fs::exists(fs::symlink_status(n, ec));
    DeplacerEntree(a, n);
    // Judged by what is on disk, not by DeplacerEntree's answer: an entry copied whole whose
    // original could not be removed is still listed, while a folder merged into an existing one is
    // not.
    if (!existait && fs::exists(fs::symlink_status(n, ec))) deplaces.push_back(nom);
  }
  return deplaces;
}

// stat follows links, so a link to a regular file counts as a file.
bool FichierExiste(const std::string& C) {
  struct stat st {};
  return ::stat(C.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DossierExiste(const std::string& C) {
  struct stat st {};
  return ::stat(C.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreerDossier(const std::string& C) {
  std::error_code ec;
  fs::create_directories(C, ec);
  return DossierExiste(C);
}

std::string ExtraireDossier(const std::string& C) {
  const auto p = C.find_last_of('/');
  return p == std::string::npos ? std::string() : C.substr(0, p + 1);
}

std::string ExtraireNomFichier(const std::string& C) {
  const auto p = C.find_last_of('/');
  return p == std::string::npos ? C : C.substr(p + 1);
}

// Only the last dot of the name counts: "a.b/c" gives an empty text and "x.tar.gz" gives ".gz".
std::string ExtraireExtension(const std::string& C) {
  const std::string n = ExtraireNomFichier(C);
  const auto p = n.find_last_of('.');
  return p == std::string::npos ? std::string() : n.substr(p);
}

// Keeps the folder: "a/b/c.kov" gives "a/b/c".
std::string SansExtension(const std::string& N) {
  const std::string d = ExtraireDossier(N);
  const std::string n = ExtraireNomFichier(N);
  const auto p = n.find_last_of('.');
  return d + (p == std::string::npos ? n : n.substr(0, p));
}

// E brings its own dot: "a/b.kov" with ".bak" gives "a/b.bak".
std::string ChangerExtension(const std::string& C, const std::string& E) { return SansExtension(C) + E; }
