#include "LibKOVA/core/Base.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Patience.h"

void LeverOperationInvalide(const std::string& Message) { throw EOperationInvalide(Message); }

TBase::TBase(TComposant* AOwner) : TComposant(AOwner), DateCreation(Aujourdhui()), DateModification(Aujourdhui()) {}

void TBase::SetNomFichier(const std::string& Valeur) {
  if (Valeur != NomFichier) NomFichier = Valeur;
}

void TBase::SetModifie(bool Structure) {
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
  EcrireFichierAtomique(FichierRegistre(), contenu, 0600);
}

bool EcrireFichierAtomique(const std::string& Chemin, const std::string& Contenu, unsigned Permissions,
                           const std::string& CopieBak) {
  const std::string tmp = Chemin + ".tmp~";
  try {
    TFluxFichier f(tmp, TFluxFichier::Creation, Permissions);
    f.Ecrire(Contenu.data(), Contenu.size());
    f.Synchroniser();
    if (f.Taille() != static_cast<int64_t>(Contenu.size())) throw EErreurEcriture();
    f.Fermer();
  } catch (const EErreurFlux&) {
    std::remove(tmp.c_str());
    return false;
  }
  if (!CopieBak.empty() && FichierExiste(Chemin)) {
    // The previous file becomes the copy by a second link, so that the
    // target name never stops naming a complete file.
    std::remove(CopieBak.c_str());
    if (::link(Chemin.c_str(), CopieBak.c_str()) != 0) {
      std::error_code ec;
      std::filesystem::copy_file(Chemin, CopieBak, std::filesystem::copy_options::overwrite_existing, ec);
      if (ec) {
        std::remove(tmp.c_str());
        return false;
      }
    }
  }
  if (std::rename(tmp.c_str(), Chemin.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}
