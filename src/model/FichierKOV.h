#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The file operations through which a data file is put in place. The save
// goes through the installed set, so that tests can make any step fail as
// the system would (a full disk, a refused rename) and check that the
// previous file survives.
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
  // Makes Copie a copy of Source (a second link when the file system allows
  // it, so that Source never stops naming a complete file).
  virtual bool Dupliquer(const std::string& Source, const std::string& Copie);
  // Replaces Nouveau by Ancien in one step.
  virtual bool Renommer(const std::string& Ancien, const std::string& Nouveau);
  // Makes the renames of a folder durable.
  virtual void SynchroniserDossier(const std::string& Dossier);
  // The permission bits of an existing file, -1 when none.
  virtual int Permissions(const std::string& Chemin);
};

// Installs the set used by the saves (not owned); nullptr restores the
// system's.
void InstallerOperationsFichier(TOperationsFichier* Operations);
TOperationsFichier& OperationsFichier();

enum class TLectureFichier { Lu, Absent, TropGrand };
// Reads a whole file into memory, refusing one larger than Limite bytes
// before allocating anything.
TLectureFichier LireFichierBorne(const std::string& Chemin, std::vector<uint8_t>& Donnees, int64_t Limite);
