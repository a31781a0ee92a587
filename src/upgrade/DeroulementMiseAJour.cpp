#include "upgrade/DeroulementMiseAJour.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "LibKOVA/controls/LibUpgrade.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Messages.h"
#include "upgrade/Processus.h"

namespace {

// A regular file the owner may run.
bool ExecutableDeroulement(const std::string& Chemin) {
  struct stat st {};
  return ::lstat(Chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR) != 0;
}

}  // namespace

std::string TDeroulementMiseAJour::DossierPriveInstallateur(const std::string& Chemin) {
  if (Chemin.empty() || Chemin.front() != '/' || ExtraireNomFichier(Chemin) != NomInstallateur) return std::string();
  const std::string dossier = ExtraireDossier(Chemin);
  struct stat st {};
  if (dossier.size() < 2 || ::lstat(dossier.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    return std::string();
  return dossier;
}

void TDeroulementMiseAJour::NettoyerDossierPrive() {
  if (Dossier.empty()) return;
  // Only the two files of the download go, then the folder if that left it
  // empty: whatever else it holds is not the utility's.
  ::unlink((Dossier + NomInstallateur).c_str());
  ::unlink((Dossier + NomSignature).c_str());
  ::rmdir(Dossier.c_str());
  Dossier.clear();
}

TIssueMiseAJour TDeroulementMiseAJour::Executer(const std::vector<std::string>& Arguments) {
  Dossier.clear();
  const auto echec = [this](const char* Message, TIssueMiseAJour Issue) {
    AfficherErreur(Message);
    NettoyerDossierPrive();
    return Issue;
  };
  // The installer the main program downloaded and checked, checked again
  // here: the bytes that run are the bytes verified.
  if (Arguments.size() != 1) return echec(MessageEchecMiseAJour, TIssueMiseAJour::Echec);
  Dossier = DossierPriveInstallateur(Arguments.front());
  if (Dossier.empty()) return echec(MessageEchecMiseAJour, TIssueMiseAJour::Echec);
  std::string octets;
  if (!LireInstallateurVerifie(Dossier + NomInstallateur, Dossier + NomSignature, Cle, octets))
    return echec(MessageEchecMiseAJour, TIssueMiseAJour::Echec);

  const std::string dossierProgramme = DossierProgramme();
  if (!TerminerProgramme(NomProgrammePrincipal, dossierProgramme))
    return echec(MessageEchecMiseAJour, TIssueMiseAJour::Echec);

  // The old executable is moved aside, not deleted, until the new one is in
  // place.
  const std::string ancien = dossierProgramme + NomProgrammePrincipal;
  const std::string copie = ancien + SuffixeCopieAncienne;
  bool deplace = false;
  for (int i = 0; i < EssaisSuppression && !deplace; ++i) {
    Attendre(AttenteAvantSuppressionMs);
    deplace = ::rename(ancien.c_str(), copie.c_str()) == 0;
  }
  if (!deplace) return echec(MessageEchecSuppression, TIssueMiseAJour::EchecSuppression);

  bool reussi = false;
  const pid_t installateur = LancerInstallateur(octets, {ParametreSilencieux});
  octets.clear();
  if (installateur > 0) {
    int statut = 0;
    bool fini = false;
    for (int attendu = 0;;) {
      fini = ProcessusFini(installateur, statut);
      if (fini || attendu >= DelaiInstallateurMs) break;
      Attendre(AttenteInstallateurMs);
      attendu += AttenteInstallateurMs;
    }
    if (!fini) TerminerProcessusLance(installateur);
    reussi = fini && statut >= 0 && WIFEXITED(statut) && WEXITSTATUS(statut) == 0 && ExecutableDeroulement(ancien);
  }
  if (!reussi) {
    // Whatever the installer left in its place, the old program comes back.
    ::rename(copie.c_str(), ancien.c_str());
    return echec(MessageEchecMiseAJour, TIssueMiseAJour::Echec);
  }
  ::unlink(copie.c_str());
  NettoyerDossierPrive();
  AfficherInformation(MessageSucces);
  ExecuterProgramme(NomProgrammePrincipal, {});
  return TIssueMiseAJour::Succes;
}
