#include "LibKOVA/core/OperationsFichier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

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

namespace {

// The permission bits of St given to the open file F exactly, whatever the
// mask of the creation took away; its group too when this user is a member
// of it (a folder shared through a group, without the set-group-id bit,
// would otherwise give the file the user's own group, and the colleagues
// of the group could no longer write it); as the administrator, its owner
// and set-id bits too (another user cannot give a file away). The mode is
// set after the owner, as changing the owner clears the set-id bits. Best
// effort: a file system that refuses (root squashed on a network share, a
// group this user is not in) keeps the file as created.
void ProprietaireDe(int F, const struct stat& St) {
  const bool administrateur = ::geteuid() == 0;
  struct stat Actuel {};
  if (::fstat(F, &Actuel) != 0) return;
  if (administrateur) {
    if ((Actuel.st_uid != St.st_uid || Actuel.st_gid != St.st_gid) && ::fchown(F, St.st_uid, St.st_gid) != 0) return;
  } else if (Actuel.st_gid != St.st_gid && ::fchown(F, static_cast<uid_t>(-1), St.st_gid) != 0) {
    // Not a member of that group: the file keeps this user's.
  }
  ::fchmod(F, St.st_mode & (administrateur ? 07777 : 0777));
}

}  // namespace

bool TOperationsFichier::Dupliquer(const std::string& Source, const std::string& Copie) {
  // The bytes themselves, with the source's permission bits (and owner,
  // as the administrator).
  const int s = ::open(Source.c_str(), O_RDONLY | O_CLOEXEC);
  if (s < 0) return false;
  struct stat st {};
  if (::fstat(s, &st) != 0) {
    const int e = errno;
    ::close(s);
    errno = e;
    return false;
  }
  const int c = Creer(Copie, st.st_mode & 07777);
  if (c < 0) {
    const int e = errno;
    ::close(s);
    errno = e;
    return false;
  }
  ProprietaireDe(c, st);
  bool ok = true;
  std::vector<char> tampon(1 << 16);
  while (ok) {
    const ssize_t n = ::read(s, tampon.data(), tampon.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    ok = Ecrire(c, tampon.data(), static_cast<size_t>(n));
  }
  ok = ok && Synchroniser(c);
  int e = ok ? 0 : errno;
  if (!Fermer(c) && ok) {
    ok = false;
    e = errno;
  }
  ::close(s);
  errno = e;
  return ok;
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

int64_t TOperationsFichier::DateModification(const std::string& C) {
  struct stat st {};
  if (::stat(C.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

void TOperationsFichier::ReprendreProprietaire(int F, const std::string& Modele) {
  const int e = errno;
  struct stat st {};
  if (::stat(Modele.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ProprietaireDe(F, st);
  errno = e;
}

bool TOperationsFichier::EcriturePermise(const std::string& C) {
  struct stat st {};
  if (::stat(C.c_str(), &st) != 0) return true;
  if ((st.st_mode & 0222) == 0) return false;
  // Asked for this process's own user (the effective one).
  if (::faccessat(AT_FDCWD, C.c_str(), W_OK, AT_EACCESS) != 0) return errno != EACCES && errno != EPERM;
  return true;
}

std::string TEchecFichier::Ligne() const {
  if (Reste) return LigneErreurFichier(Chemin, Erreur) + " (" + TexteFichierReste + ")";
  if (Precedent) return LigneErreurFichier(Chemin, Erreur) + " (" + TexteFichierPrecedent + ")";
  return DuDossier ? LigneErreurDossier(Chemin, Erreur) : LigneErreurFichier(Chemin, Erreur);
}

namespace {

// The copy of the previous file beside Bak, whole: it takes that name only
// once it has been written, synced and closed under CopieEnCours. A file of
// that name is never a cut copy.
std::string CopieBak(const std::string& Bak) { return Bak + "~"; }
// The copy while it is written: never a generation, whatever its bytes.
std::string CopieEnCours(const std::string& Bak) { return Bak + ".tmp~"; }

// Removes a file left by an interrupted save; one this user may not remove
// (another user's, in a folder with the sticky bit) stops the attempt,
// named as such in Echec.
bool RetirerReste(TOperationsFichier& op, const std::string& Chemin, TEchecFichier& Echec) {
  if (op.Supprimer(Chemin)) return true;
  const int e = errno;
  if (!op.Existe(Chemin)) return true;
  Echec.Erreur = e;
  Echec.Chemin = Chemin;
  Echec.DuDossier = false;
  Echec.Reste = true;
  Echec.Precedent = false;
  errno = e;
  return false;
}

// The copy Chemin, holding the previous file, could not take its place:
// kept, and named in Echec with the reason Erreur.
bool GarderPrecedent(const std::string& Chemin, int Erreur, TEchecFichier& Echec) {
  Echec.Erreur = Erreur;
  Echec.Chemin = Chemin;
  Echec.DuDossier = false;
  Echec.Reste = false;
  Echec.Precedent = true;
  errno = Erreur;
  return false;
}

// What an interrupted save left beside Bak, dealt with before anything else
// (before Temporaire, which tells the two copies apart, is removed):
// - a copy still being written is removed, cut or not;
// - a whole copy found while Temporaire is still there was made before the
//   new file took its place (the same bytes as the file): removed;
// - a whole copy without Temporaire was left by a save stopped between
//   MettreEnPlace's two renames, or kept when both its renames were
//   refused: the new file in place, the previous one in the copy, Bak one
//   generation older. It becomes Bak. Made from the file after Bak was, it
//   is never older than Bak: an equal time (two saves in one second on a
//   file system keeping whole seconds) is no reason to drop it; only a
//   time plainly earlier than Bak's (a copy that is no part of this line
//   of saves) leaves it for MettreEnPlace to remove.
// False, with Echec naming it, when a copy that had to go may not be
// removed, or when the copy holding the previous file may not become Bak:
// it then stays, and the attempt stops before anything could remove it.
// Repris tells that the copy became Bak: the file in place is then the
// generation after Bak.
bool ReprendreCopieBak(TOperationsFichier& op, const std::string& Temporaire, const std::string& Bak,
                       TEchecFichier& Echec, bool& Repris) {
  Repris = false;
  if (!RetirerReste(op, CopieEnCours(Bak), Echec)) return false;
  const std::string copie = CopieBak(Bak);
  if (!op.Existe(copie)) return true;
  if (op.Existe(Temporaire)) return RetirerReste(op, copie, Echec);
  if (op.DateModification(copie) < op.DateModification(Bak)) return true;
  if (!op.Renommer(copie, Bak)) return GarderPrecedent(copie, errno, Echec);
  op.SynchroniserDossier(ExtraireDossier(Bak));
  Repris = true;
  return true;
}

// True when the file Chemin holds exactly the N bytes of Donnees.
bool MemesOctets(const std::string& Chemin, const void* Donnees, size_t N) {
  const int f = ::open(Chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (f < 0) return false;
  struct stat st {};
  bool egal = ::fstat(f, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) == N;
  const auto* attendu = static_cast<const char*>(Donnees);
  std::vector<char> tampon(1 << 16);
  size_t lus = 0;
  while (egal && lus < N) {
    const ssize_t n = ::read(f, tampon.data(), std::min(tampon.size(), N - lus));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      egal = false;
      break;
    }
    egal = std::memcmp(tampon.data(), attendu + lus, static_cast<size_t>(n)) == 0;
    lus += static_cast<size_t>(n);
  }
  ::close(f);
  return egal;
}

}  // namespace

bool EcrireEnPlace(const std::string& Cible, const std::string& Temporaire, const void* Donnees, size_t N,
                   int Permissions, const std::string& Bak, TEchecFichier& Echec) {
  TOperationsFichier& op = OperationsFichier();
  Echec = TEchecFichier();
  Echec.Chemin = Cible;
  bool repris = false;
  if (!Bak.empty() && !ReprendreCopieBak(op, Temporaire, Bak, Echec, repris)) return false;
  // The previous generation has just become Bak: when the file in place
  // already holds these bytes (an attempt of this same save put it there
  // before its copy could take Bak's name), the save is done. Writing it
  // again would make Bak a copy of the file and lose the generation before.
  if (repris && MemesOctets(Cible, Donnees, N)) {
    Echec = TEchecFichier();
    return true;
  }
  // A temporary file left by an interrupted save is replaced; one that this
  // user may not remove (another user's, in a folder with the sticky bit)
  // is named rather than the folder.
  if (!RetirerReste(op, Temporaire, Echec)) return false;
  int mode = Permissions;
  if (mode < 0) mode = op.Permissions(Cible);
  // A first file takes what the user's mask leaves of read and write for
  // all (0664 under 002, so that the colleagues of a shared folder's group
  // may save it in turn).
  const int f = op.Creer(Temporaire, mode >= 0 ? static_cast<unsigned>(mode) : 0666u);
  if (f < 0) {
    Echec.Erreur = errno;
    // Making a file is the folder's business: a refusal there is the
    // folder's.
    if (Echec.Erreur == EACCES || Echec.Erreur == EPERM || Echec.Erreur == EROFS) {
      Echec.Chemin = ExtraireDossier(Cible);
      Echec.DuDossier = true;
    }
    return false;
  }
  // The replacement keeps the previous file's mode, and its owner for the
  // administrator saving another user's file.
  if (Permissions < 0) op.ReprendreProprietaire(f, Cible);
  bool ok = op.Ecrire(f, Donnees, N) && op.Synchroniser(f);
  if (!ok) Echec.Erreur = errno;
  if (ok && op.Taille(f) != static_cast<int64_t>(N)) ok = false;
  const bool ferme = op.Fermer(f);
  if (ok && !ferme) {
    Echec.Erreur = errno;
    ok = false;
  }
  if (!ok) {
    op.Supprimer(Temporaire);
    errno = Echec.Erreur;
    return false;
  }
  return MettreEnPlace(Temporaire, Cible, Bak, Echec);
}

bool MettreEnPlace(const std::string& Temporaire, const std::string& Cible, const std::string& Bak,
                   TEchecFichier& Echec) {
  TOperationsFichier& op = OperationsFichier();
  const auto echec = [&](int Erreur, const std::string& Chemin, bool DuDossier) {
    Echec.Erreur = Erreur;
    Echec.Chemin = Chemin;
    Echec.DuDossier = DuDossier;
    Echec.Reste = false;
    Echec.Precedent = false;
    errno = Erreur;
    return false;
  };
  const std::string dossier = ExtraireDossier(Cible);
  // The previous file's bytes are copied, never linked: a process still
  // writing through the previous file cannot change its copy. The copy is
  // written under its own name and takes the copy's name only when whole,
  // so that a save stopped while copying leaves nothing that could be
  // taken for a generation.
  std::string copie;
  if (!Bak.empty() && op.Existe(Cible)) {
    copie = CopieBak(Bak);
    const std::string enCours = CopieEnCours(Bak);
    // Copies left by an interrupted save that this user may not remove
    // (another user's, in a folder with the sticky bit) are named.
    for (const std::string& reste : {enCours, copie}) {
      if (!RetirerReste(op, reste, Echec)) {
        const int e = errno;
        op.Supprimer(Temporaire);
        errno = e;
        return false;
      }
    }
    if (!op.Dupliquer(Cible, enCours)) {
      const int e = errno;
      op.Supprimer(enCours);
      op.Supprimer(Temporaire);
      // A copy the folder refuses to hold is the folder's refusal.
      const bool duDossier = e == EACCES || e == EPERM || e == EROFS;
      return echec(e, duDossier ? ExtraireDossier(copie) : Cible, duDossier);
    }
    if (!op.Renommer(enCours, copie)) {
      const int e = errno;
      op.Supprimer(enCours);
      op.Supprimer(Temporaire);
      // The folder took the copy: the refusal is the file's, as below.
      return echec(e, Cible, false);
    }
  }
  if (!op.Renommer(Temporaire, Cible)) {
    const int e = errno;
    if (!copie.empty()) op.Supprimer(copie);
    op.Supprimer(Temporaire);
    // The folder took the new file beside Cible: what refuses is Cible
    // itself (another user's file in a folder with the sticky bit).
    return echec(e, Cible, false);
  }
  if (!copie.empty() && !op.Renommer(copie, Bak)) {
    // Bak may not be replaced (another user's in a folder with the sticky
    // bit): the previous file goes back in place. Should even that be
    // refused, its copy stays beside Bak rather than be lost, named as the
    // previous file; the next attempt starts by making it Bak.
    const int e = errno;
    const bool remis = op.Renommer(copie, Cible);
    op.SynchroniserDossier(dossier);
    if (!remis) return GarderPrecedent(copie, e, Echec);
    return echec(e, Bak, false);
  }
  op.SynchroniserDossier(dossier);
  if (!copie.empty() && ExtraireDossier(Bak) != dossier) op.SynchroniserDossier(ExtraireDossier(Bak));
  Echec = TEchecFichier();
  return true;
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

std::string LigneErreurDossier(const std::string& Dossier, int Erreur) {
  return "Dossier " + Dossier + " : " + TexteErreurSysteme(Erreur);
}
