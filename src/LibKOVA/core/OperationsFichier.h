#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The file operations through which a file is put in place: a data file, a
// temporary copy, the configuration, a letter. Every write goes through the
// installed set, so that tests can make any step fail as the system would (a
// full disk, a refused rename) and check that the previous file survives.
// A failing operation leaves the system's error number in errno.
class TOperationsFichier {
public:
  virtual ~TOperationsFichier() = default;
  // Creates or truncates a file for writing: a descriptor, -1 on failure.
  virtual int Creer(const std::string& Chemin, unsigned Permissions);
  // Writes all N bytes; False on failure.
  virtual bool Ecrire(int Fichier, const void* Donnees, size_t N);
  // Pushes the file's bytes to the disk (fsync).
  virtual bool Synchroniser(int Fichier);
  // The file's length on disk, -1 on failure.
  virtual int64_t Taille(int Fichier);
  virtual bool Fermer(int Fichier);
  virtual bool Existe(const std::string& Chemin);
  // True when no file of that name is left.
  virtual bool Supprimer(const std::string& Chemin);
  // Makes Copie a copy of Source with its own bytes (never a second link:
  // a process still writing through Source must not change the copy),
  // written through Creer, Ecrire, Synchroniser and Fermer like any other
  // file, so that the copy fails with the system's own reason (a full disk
  // is ENOSPC). The copy has the source's mode (and owner and group when
  // ReprendreProprietaire would give them).
  virtual bool Dupliquer(const std::string& Source, const std::string& Copie);
  // Replaces Nouveau by Ancien in one step.
  virtual bool Renommer(const std::string& Ancien, const std::string& Nouveau);
  // Makes the renames of a folder durable.
  virtual void SynchroniserDossier(const std::string& Dossier);
  // The permission bits of an existing file, -1 when none.
  virtual int Permissions(const std::string& Chemin);
  // The last change of a file's bytes, in nanoseconds since 1970; -1 when
  // there is no such file.
  virtual int64_t DateModification(const std::string& Chemin);
  // Gives the open file that is to replace Modele the mode of Modele,
  // exactly (the mask applied at creation does not take the group's or
  // the others' bits away), and its owner and group when this process may
  // change them (the administrator saving over another user's file). When
  // there is no Modele, leaves the file as created.
  virtual void ReprendreProprietaire(int Fichier, const std::string& Modele);
  // False when an existing file may not be written by this user: no write
  // bit at all (a file made read-only, refused even to the administrator),
  // or the system denies this user the writing (another user's file). True
  // when there is no such file, and on a disk mounted read-only: that is the
  // disk's refusal, which the first file made there reports as such.
  virtual bool EcriturePermise(const std::string& Chemin);
};

// What stopped a file from being put in place: the system's error number
// (0: a file found shorter than what was written) and the file or folder
// that stood in the way.
struct TEchecFichier {
  int Erreur = 0;
  std::string Chemin;
  // Chemin is the folder, which refused a new file.
  bool DuDossier = false;
  // Chemin is a file left by an interrupted save, which this user may not
  // remove.
  bool Reste = false;
  // Chemin is the copy of the previous file (Bak + "~"), which could neither
  // become Bak nor go back in place: the previous generation is kept there,
  // and no later attempt removes it.
  bool Precedent = false;
  // The line a box adds: "Chemin : reason", or "Dossier Chemin : reason";
  // a file left behind, or the copy that holds the previous file, is said
  // to be one.
  std::string Ligne() const;
};

// What the line of a file left behind adds.
inline constexpr const char* TexteFichierReste = "fichier laissé par un enregistrement interrompu, à supprimer";
// What the line of the copy holding the previous file adds.
inline constexpr const char* TexteFichierPrecedent = "fichier précédent, gardé sous ce nom";

// Puts Temporaire, written whole, synced and closed beside Cible, in place
// of Cible. With Bak given and a previous Cible, Bak becomes a copy of the
// previous file's bytes, mode included, but only once the new file has
// taken its place: the copy is written beside Bak under a name of its own
// (Bak + ".tmp~"), synced, closed and renamed Bak + "~" only when whole,
// the new file renamed over Cible, then the copy renamed over Bak; when
// that last rename is refused, the copy of the previous file goes back in
// place of Cible. So whichever step fails, Cible and Bak hold what they
// held before, and what the attempt made is removed (Temporaire included);
// Echec then says what stood in the way. Should the copy be refused both
// names, the new file stays in place and the previous one stays whole as
// Bak + "~", which Echec names (Precedent); the next attempt makes it Bak
// before anything else, and stops while it cannot. The renames of the folder are made
// durable. A copy beside Bak left by an interrupted save that cannot be
// removed stops the attempt, named as such.
bool MettreEnPlace(const std::string& Temporaire, const std::string& Cible, const std::string& Bak,
                   TEchecFichier& Echec);

// The one way a file is written: the N bytes of Donnees as Cible, so that
// Cible names the previous file or the new one at every moment, never a
// mix. Temporaire, beside Cible, is made (one left by an interrupted save
// is replaced; one this user may not remove stops the write, named as
// such) with Permissions, or, when Permissions is negative, with the
// previous file's mode and owner (for a first file, what the user's mask
// leaves of 0666: group-writable under 002); then written,
// synced, its length on disk checked, closed and put in place by
// MettreEnPlace, which keeps the previous file as Bak when Bak is given.
// A whole copy beside Bak left by a save stopped between MettreEnPlace's
// two renames, or kept there when both its renames were refused (the new
// file already in place, Temporaire gone), holds the generation before the
// file: it becomes Bak rather than be removed, unless its time is plainly
// earlier than Bak's (an equal time, which a file system keeping whole
// seconds gives two saves of one second, does not make it older). When it
// may not become Bak, the write stops there with Echec naming it
// (Precedent), and the copy stays. Once it has become Bak, a file in place
// that already holds the N bytes (put there by an earlier attempt of the
// same save) ends the write: Bak stays the generation before the file,
// never a copy of it. A copy still being written, or one made
// while Temporaire is still there, is removed first, before Temporaire is:
// it never becomes Bak, even when this attempt then fails; one this user may
// not remove stops the write, named as such. False on any failure, with Echec saying what stood in the way
// (Erreur 0: the file came out short, the folder when it refused the
// temporary file); what the attempt made is removed. Says nothing.
bool EcrireEnPlace(const std::string& Cible, const std::string& Temporaire, const void* Donnees, size_t N,
                   int Permissions, const std::string& Bak, TEchecFichier& Echec);

// Installs the set used by the writes (not owned); nullptr restores the
// system's.
void InstallerOperationsFichier(TOperationsFichier* Operations);
TOperationsFichier& OperationsFichier();

// The reason of a system error, in French, as the boxes show it ("Disque
// plein", "Permission refusée"…); 0 (no system error: a file found shorter
// than what was written) has its own text.
std::string TexteErreurSysteme(int Erreur);
// "Chemin : reason", the line a box adds to say which file failed and why.
std::string LigneErreurFichier(const std::string& Chemin, int Erreur);
// "Dossier Chemin : reason", the same line for a folder in which no file
// could be made.
std::string LigneErreurDossier(const std::string& Dossier, int Erreur);
