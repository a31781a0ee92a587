/*
 * Keeps a document's change state, runs the check step of its tables, and stores the last data
 * file's path in an ini file of the configuration folder. SetModifie sets the flags and the date
 * before it calls the listener, which therefore sees them up to date. EcrireCheminBase and
 * LireCheminBase share one section line and one key prefix; the write goes through
 * EcrireFichierAtomique, which makes the target's folder if needed and leaves the replacement to
 * EcrireEnPlace.
 */
#include "LibKOVA/core/Base.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/OperationsFichier.h"
#include "LibKOVA/core/Patience.h"

void LeverOperationInvalide(const std::string& Message) { throw EOperationInvalide(Message); }

TBase::TBase(TComposant* AOwner) : TComposant(AOwner), DateCreation(Aujourdhui()), DateModification(Aujourdhui()) {
  FGenre = ComposantBase;
}

void TBase::SetNomFichier(const std::string& Valeur) {
  if (Valeur != NomFichier) NomFichier = Valeur;
}

void TBase::SetModifie(bool Structure) {
  // With SuiviActif at 0 a change leaves no trace: no flag, no date, no callback.
  if (!SuiviActif) return;
  Modifie = 1;
  DateModification = Aujourdhui();
  if (Structure) StructureModifiee = 1;
  if (SurModifie) SurModifie(this, Structure);
}

void TBase::VerifierListeTables(const std::vector<TTableArticle*>& Tables) {
  TPatienceGuard patience("Vérification en cours", static_cast<int>(Tables.size()));
  for (TTableArticle* t : Tables) {
    if (auto* p = FichePatience()) {
      p->Avancer(1);
      p->DemarrerJauge2(t->Nombre());
    }
    if (t->SurVerification) t->SurVerification(this);
  }
}

// --- the remembered path of the last data file ------------------------------------

namespace {
const char* const kSection = "[Software\\Tesmora]";
const char* const kCle = "CheminBase=";
}  // namespace

std::string FichierRegistre() { return DossierConfiguration() + "KOVA.ini"; }

void LireCheminBase(std::string& Chemin) {
  std::ifstream f(FichierRegistre());
  if (!f) return;
  std::string ligne;
  bool dansSection = false, section = false;
  std::string valeur;
  while (std::getline(f, ligne)) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (!ligne.empty() && ligne[0] == '[') {
      dansSection = ligne == kSection;
      section = section || dansSection;
      continue;
    }
    if (dansSection && ligne.rfind(kCle, 0) == 0) valeur = ligne.substr(std::char_traits<char>::length(kCle));
  }
  // A section without the key gives an empty path; when the key is repeated, the last value wins.
  if (section) Chemin = valeur;
}

void EcrireCheminBase(const std::string& Chemin) {
  CreerDossier(DossierConfiguration());
  std::string contenu(kSection);
  contenu += "\n";
  contenu += kCle;
  // A path is one line; a line break in it would open a new key.
  for (char c : Chemin)
    if (c != '\n' && c != '\r') contenu.push_back(c);
  contenu += "\n";
  // The whole file is replaced, so afterwards it holds this section and key alone; 0600 keeps it
  // to its owner.
  EcrireFichierAtomique(FichierRegistre(), contenu, 0600);
}

bool EcrireFichierAtomique(const std::string& Chemin, const std::string& Contenu, int Permissions,
                           const std::string& CopieBak, int* Erreur) {
  // The user's folders may not be made yet on a first start.
  if (const std::string dossier = ExtraireDossier(Chemin); !dossier.empty() && !DossierExiste(dossier))
    CreerDossier(dossier);
  TEchecFichier e;
  const bool ok = EcrireEnPlace(Chemin, Chemin + ".tmp~", Contenu.data(), Contenu.size(), Permissions, CopieBak, e);
  // Success also gives 0, as a short file does, so the return value is what tells them apart.
  if (Erreur) *Erreur = ok ? 0 : e.Erreur;
  return ok;
}
