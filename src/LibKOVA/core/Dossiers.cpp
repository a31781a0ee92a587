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
  if (const char* e = std::getenv("KOVA_DOSSIER"); e && *e) return AvecSeparateur(e);
  std::error_code ec;
  const fs::path p = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return AvecSeparateur(fs::current_path(ec).string());
  return AvecSeparateur(p.parent_path().string());
}

std::string DossierConfiguration() {
  std::string base;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
    base = x;
  else if (const char* h = std::getenv("HOME"); h && *h)
    base = std::string(h) + "/.config";
  else
    base = DossierProgramme();
  return AvecSeparateur(base) + "Tesmora/";
}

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

std::string ExtraireExtension(const std::string& C) {
  const std::string n = ExtraireNomFichier(C);
  const auto p = n.find_last_of('.');
  return p == std::string::npos ? std::string() : n.substr(p);
}

std::string SansExtension(const std::string& N) {
  const std::string d = ExtraireDossier(N);
  const std::string n = ExtraireNomFichier(N);
  const auto p = n.find_last_of('.');
  return d + (p == std::string::npos ? n : n.substr(0, p));
}

std::string ChangerExtension(const std::string& C, const std::string& E) { return SansExtension(C) + E; }
