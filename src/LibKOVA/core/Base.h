#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LibKOVA/core/Composant.h"
#include "LibKOVA/core/Dates.h"

class TTableArticle;

// The program's exception for invalid operations and for record read and
// write failures ("<unit> : Erreur de lecture").
class EOperationInvalide : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void LeverOperationInvalide(const std::string& Message);

// A document kept in a file of its own: the data base, the configuration,
// the connection parameters.
class TBase : public TComposant {
public:
  explicit TBase(TComposant* AOwner = nullptr);

  TBase* CommeBase() override { return this; }
  // True for the program's data base (the configuration and the connection
  // parameters answer False).
  virtual bool EstBaseDonnees() const { return false; }

  std::string NomFichier;  // the folder of the file, ending with "/"
  uint8_t StructureModifiee = 0;
  std::function<void(TBase* Sender, bool Structure)> SurModifie;
  uint8_t Modifie = 0;
  std::string Nom = "Sans nom";
  TDateHeure DateCreation;
  TDateHeure DateModification;
  uint8_t SuiviActif = 1;

  void SetNomFichier(const std::string& Valeur);
  // Every action that changes the document reports it here.
  void SetModifie(bool Structure);
  // The check pass: runs the check step of every table, with the progress
  // window.
  void VerifierListeTables(const std::vector<TTableArticle*>& Tables);
  // Full path of the document's file.
  std::string CheminComplet() const { return NomFichier + Nom; }
};

// The path of the last data file, kept for the user (key "\Software\Tesmora\",
// value "CheminBase"). LireCheminBase leaves Chemin unchanged when the key
// was never written.
void LireCheminBase(std::string& Chemin);
void EcrireCheminBase(const std::string& Chemin);
// The file that holds that key.
std::string FichierRegistre();

// Writes Contenu to Chemin through EcrireEnPlace, the temporary file being
// Chemin + ".tmp~": the file is either the old one or the new one, never a
// mix. Permissions apply to the new file; without them (negative) a file
// replaced keeps its mode and group, and a first file takes what the user's
// mask leaves of 0666. When CopieBak is not empty a copy
// of the previous file is kept under that name. The file's folder is made
// when missing. Answers false (the previous file untouched) on any failure,
// with the system's error number in *Erreur when given (0: the file came out
// short).
bool EcrireFichierAtomique(const std::string& Chemin, const std::string& Contenu, int Permissions = -1,
                           const std::string& CopieBak = std::string(), int* Erreur = nullptr);
