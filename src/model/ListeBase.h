#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Composant.h"

class TKOVABase;
class TParametreCFG;
class TParametreLOG;
class TypeEnteteCourrier;

// The open data bases (in practice one: item 0 is the current base), the
// program's configuration and the connection parameters. The main window
// makes one list when it is created and frees it when it is destroyed.
class TListeBase : public TComposant {
public:
  // Takes over what an earlier version left beside the executable
  // (ReprendreFichiersProgramme), prepares "Bases KOVA" in the user's data
  // folder and reads the configuration and connection files; a file that
  // cannot be read is reported and its object keeps its defaults.
  explicit TListeBase(TComposant* AOwner = nullptr);
  // Frees the bases, then the configuration and the connection parameters
  // (each writes its file when it was modified).
  ~TListeBase() override;

  std::vector<std::unique_ptr<TKOVABase>> Bases;
  std::unique_ptr<TParametreCFG> ParametreCFG;
  std::unique_ptr<TParametreLOG> ParametreLOG;

  // Creates "Bases KOVA" in the user's data folder when missing: the default
  // folder of data files and the folder of the temporary copies.
  void CreerDossierBases();
  // An earlier version kept "Bases KOVA", "Courrier", the configuration, the
  // connection file and the installation key beside the executable: each
  // that the user's folders lack moves there (nothing is overwritten; what
  // cannot be moved is copied and stays), and a remembered last data file
  // of the old "Bases KOVA" is remembered at its new place.
  static void ReprendreFichiersProgramme();
  // The same from the folder Ancien to the folders Donnees and Reglages.
  static void ReprendreFichiersProgramme(const std::string& Ancien, const std::string& Donnees,
                                         const std::string& Reglages);
  // A new empty base owned by the list, appended. A base that joins the
  // list (here or by OuvrirBase) takes the configuration's four footers as
  // the default footers of its new documents.
  TKOVABase* AjouterBase();
  // The base at position I; raises EOperationInvalide "WinBase : Index base
  // hors limite" when there is none.
  TKOVABase* Base(int I) const;
  int NombreBases() const { return static_cast<int>(Bases.size()); }
  void ViderBases();
  // The letterhead held by the configuration.
  TypeEnteteCourrier* EnteteCourrier() const;

  // Opening a file without risking the open one: the file is read into a
  // fresh base, and only when it was read does that base replace the open
  // ones (it is then item 0). AvantRemplacement, when given, is called
  // between the two, open bases still there: whatever works on them lets
  // go of them before they are freed. A refused or damaged file leaves the
  // list as it was and answers nullptr (the message was shown).
  TKOVABase* OuvrirBase(const std::string& Chemin, const std::function<void()>& AvantRemplacement = {});
};
