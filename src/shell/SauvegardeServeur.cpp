/*
 * Moves copies of the data file to and from an FTP server. The first functions derive the remote
 * folder, the file names and the connection settings; the others run one exchange each on a client
 * supplied by the caller. Both directions write under a temporary name, compare sizes, then
 * rename, so an interrupted transfer does not pass for a finished copy.
 */
#include "shell/SauvegardeServeur.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/OperationsFichier.h"
#include "model/FluxTable.h"
#include "model/ParametreLOG.h"
#include "shell/FichierKOVA.h"

namespace {

bool NomSur(const std::string& Nom) {
  if (Nom.empty() || Nom == "." || Nom == "..") return false;
  // Reading the bytes as unsigned keeps accented Windows-1252 letters, above 0x7F, from turning
  // negative and failing the control-character test.
  for (unsigned char c : Nom)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
  return true;
}

bool FinitPar(const std::string& Texte, const std::string& Fin) {
  if (Texte.size() < Fin.size()) return false;
  return ComparerSansCasse(Texte.substr(Texte.size() - Fin.size()), Fin) == 0;
}

}  // namespace

std::string DossierDistantSauvegarde(const std::string& DossierSauvegarde) {
  if (Rogner(DossierSauvegarde).empty() || !NomSur(DossierSauvegarde)) return std::string();
  // The prefix takes 15 characters, leaving 40 for the name. The cut comes before the conversion,
  // while a character is one byte, so it cannot split a UTF-8 sequence.
  const std::string dossier = Couper("www/ClientKOVA/" + DossierSauvegarde, 55);
  return Cp1252VersUtf8(dossier);
}

std::string NomDistantSauvegarde(const std::string& CheminFichier) { return "*" + ExtraireNomFichier(CheminFichier); }

std::string NomProvisoire(const std::string& NomDistant) { return NomDistant + ".envoi"; }

bool ParametresFTP(const TParametreLOG& LOG, bool Passif, TParametresFTP& P) {
  // Starting from defaults keeps settings of an earlier call from surviving in P.
  P = TParametresFTP();
  std::string schema;
  if (!AnalyserServeur(Cp1252VersUtf8(LOG.Serveur), {"ftp", "ftps"}, schema, P.Hote, P.Port)) return false;
  P.TLSObligatoire = schema == "ftps";
  P.Utilisateur = Cp1252VersUtf8(LOG.Utilisateur);
  P.MotDePasse = Cp1252VersUtf8(LOG.MotDePasse);
  P.Passif = Passif;
  return true;
}

bool EnvoyerSauvegarde(TClientFTP& Client, const std::string& CheminLocal, const std::string& DossierDistant,
                       const std::string& NomDistant, int64_t Attendu) {
  const std::string provisoire = NomProvisoire(NomDistant);
  if (!Client.ChangerDossier(DossierDistant, true)) return false;
  if (!Client.Envoyer(CheminLocal, provisoire)) return false;
  // Checked before the rename, so a short transfer returns while the previous copy is still in
  // place.
  if (Client.Taille(provisoire) != Attendu) return false;
  if (!Client.Renommer(provisoire, NomDistant)) {
    // A server that does not replace a file on renaming: the previous copy
    // goes only now that the new one is complete on the server.
    if (!Client.ChangerDossier(DossierDistant) || !Client.Supprimer(NomDistant) ||
        !Client.Renommer(provisoire, NomDistant))
      return false;
  }
  return Client.Taille(NomDistant) == Attendu;
}

bool ListerSauvegardes(TClientFTP& Client, const std::string& DossierDistant, TTableFichierKOVA& Table) {
  Table.Vider();
  std::vector<TEntreeFTP> entrees;
  if (DossierDistant.empty() || !Client.ChangerDossier(DossierDistant) || !Client.Lister(entrees)) return false;
  // The ending is compared without regard to case. A copy still being sent, such as
  // "*hotel.kov.envoi", does not end with ".kov" and is left out.
  for (const TEntreeFTP& e : entrees)
    if (e.EstFichier && NomSur(e.Nom) && FinitPar(e.Nom, ".kov")) Table.AjouterFichier(e.Date, e.Nom, e.Taille);
  return true;
}

bool TelechargerSauvegarde(TClientFTP& Client, const TFichierKOVA& Fichier, const std::string& Chemin,
                           std::string* Raison) {
  const auto echec = [Raison](const std::string& Texte) {
    if (Raison) *Raison = Texte;
    return false;
  };
  std::random_device hasard;
  char suffixe[16];
  std::snprintf(suffixe, sizeof suffixe, ".%08x", static_cast<unsigned>(hasard()));
  // The temporary file sits in the target's own folder, so the final rename stays on one volume.
  // "hotel.kov" becomes, for example, ".hotel.kov.1a2b3c4d"; the random suffix keeps it apart from
  // other files there.
  const std::string provisoire = ExtraireDossier(Chemin) + "." + ExtraireNomFichier(Chemin) + suffixe;
  if (!Client.Recevoir(Fichier.NomDistant, provisoire)) return echec(Client.Erreur().Texte);
  std::error_code e;
  const auto taille = std::filesystem::file_size(provisoire, e);
  if (e || taille != static_cast<uintmax_t>(Fichier.Taille)) {
    std::filesystem::remove(provisoire, e);
    return echec("La copie reçue n'a pas la taille de celle du serveur.");
  }
  std::filesystem::rename(provisoire, Chemin, e);
  if (e) {
    // Saved first, because remove overwrites e with its own result.
    const int erreur = e.value();
    std::filesystem::remove(provisoire, e);
    return echec(LigneErreurFichier(Chemin, erreur));
  }
  return true;
}
