#include "LibKOVA/core/OperationsFichier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "LibKOVA/core/Dossiers.h"

int TOperationsFichier::Creer(const std::string& Chemin, unsigned Perm) {
  return ::open(Chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, Perm);
}

bool TOperationsFichier::Ecrire(int F, const void* D, size_t N) {
  const auto* p = static_cast<const char*>(D);
  while (N > 0) {
    const ssize_t n = ::write(F, p, N);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    p += n;
    N -= static_cast<size_t>(n);
  }
  return true;
}

bool TOperationsFichier::Synchroniser(int F) { return ::fsync(F) == 0; }

int64_t TOperationsFichier::Taille(int F) {
  struct stat st {};
  if (::fstat(F, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool TOperationsFichier::Fermer(int F) { return ::close(F) == 0; }

bool TOperationsFichier::Existe(const std::string& C) { return FichierExiste(C); }

bool TOperationsFichier::Supprimer(const std::string& C) { return std::remove(C.c_str()) == 0 || errno == ENOENT; }

bool TOperationsFichier::Dupliquer(const std::string& Source, const std::string& Copie) {
  // The bytes themselves, with the source's permission bits.
  std::error_code ec;
  std::filesystem::copy_file(Source, Copie, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) errno = ec.value();
  return !ec;
}

bool TOperationsFichier::Renommer(const std::string& A, const std::string& N) {
  return std::rename(A.c_str(), N.c_str()) == 0;
}

void TOperationsFichier::SynchroniserDossier(const std::string& Dossier) {
  const int d = ::open(Dossier.empty() ? "." : Dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d < 0) return;
  ::fsync(d);
  ::close(d);
}

int TOperationsFichier::Permissions(const std::string& C) {
  struct stat st {};
  if (::stat(C.c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

namespace {
TOperationsFichier OperationsSysteme;
TOperationsFichier* OperationsInstallees = nullptr;
}  // namespace

void InstallerOperationsFichier(TOperationsFichier* Operations) { OperationsInstallees = Operations; }
TOperationsFichier& OperationsFichier() { return OperationsInstallees ? *OperationsInstallees : OperationsSysteme; }

std::string TexteErreurSysteme(int Erreur) {
  switch (Erreur) {
    case 0: return "Fichier écrit incomplet";
    case ENOSPC: return "Disque plein";
    case EDQUOT: return "Quota du disque dépassé";
    case EACCES:
    case EPERM: return "Permission refusée";
    case EROFS: return "Disque en lecture seule";
    case ENOENT: return "Dossier introuvable";
    case ENOTDIR: return "Un élément du chemin n'est pas un dossier";
    case EISDIR: return "Le chemin désigne un dossier";
    case ENAMETOOLONG: return "Nom de fichier trop long";
    case EFBIG: return "Fichier trop volumineux";
    case EIO: return "Erreur d'entrée/sortie du disque";
    case EMFILE:
    case ENFILE: return "Trop de fichiers ouverts";
    case EBUSY:
    case ETXTBSY: return "Fichier utilisé par un autre programme";
    case ENOMEM: return "Mémoire insuffisante";
    default: return "Erreur système " + std::to_string(Erreur);
  }
}

std::string LigneErreurFichier(const std::string& Chemin, int Erreur) {
  return Chemin + " : " + TexteErreurSysteme(Erreur);
}
