/*
 * Carries out the network commands: sending mail, copying the open base to the backup server, and
 * looking for, fetching and launching an update. Public commands take the Occupe flag through
 * TOccupation, so that one given while another runs does nothing. Most then test the offline mode
 * and the connection settings before connecting. The backup and the updates each have their own
 * FTP client, whose callbacks, set in the constructor, drive the waiting window with
 * TailleTransfert. That size must therefore be set before a transfer starts.
 */
#include "shell/ServicesReseau.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <limits>

#include "LibKOVA/controls/LibUpgrade.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "shell/EnvoiMail.h"
#include "shell/ReseauQt.h"
#include "shell/SauvegardeServeur.h"

namespace {

// A size or a progress position held within 0 .. the int32 maximum.
int32_t BornerTaille(int64_t V) {
  // The -1 of an unknown size gives 0, and 3000000000 gives 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(V, 0, std::numeric_limits<int32_t>::max()));
}

// The whole content of a small file; false when it cannot be read.
bool LireFichier(const std::string& Chemin, std::string& Contenu) {
  try {
    TFluxFichier f(Chemin, TFluxFichier::Lecture);
    Contenu = f.LireOctets(static_cast<size_t>(f.Taille()));
    return true;
  } catch (const std::exception&) {
    // Reading errors end here as false; Contenu is meaningful only on true.
    return false;
  }
}

// Marks an operation under way for its scope; false when one already is
// (a command given again while the windows keep painting).
class TOccupation {
  // A reference to the service's own flag, which must outlive this object.
  bool& D;

public:
  const bool Libre;
  // Libre is read from the flag before the body sets it. A second guard made during an operation
  // thus has Libre false, and its destructor leaves the flag to the first one.
  explicit TOccupation(bool& Drapeau) : D(Drapeau), Libre(!Drapeau) { D = true; }
  ~TOccupation() {
    if (Libre) D = false;
  }
};

// The offline mode ("Travailler non connecté"): none of the operations
// below connects then; a command the user gave says so (see
// SignalerHorsConnexion), the check at start stays quiet.
bool HorsConnexion() {
  // Without a main window or its settings, the program counts as connected.
  TAccesFicheMere* fm = FicheMere();
  const TParametreLOG* log = fm != nullptr ? fm->GetParametreLOG() : nullptr;
  return log != nullptr && log->HorsConnexion != 0;
}

const char* const ConseilInstallation =
    "Il est conseillé de fermer toutes applications en cours \n"
    "et de désactiver tous vos agents de sécurité le temps de l'installation : \n"
    "anti-virus, pare-feu,...";

// Told when a command the user gave would connect while the offline mode
// is on; "Oui" opens the parameters' tab that holds the setting. The
// quotation marks hold their words with no-break spaces, so that a line
// never starts with one.
const char* const MessageHorsConnexion =
    "Le mode non connecté est activé : KOVA ne se connecte à aucun serveur, rien n'a été envoyé ni reçu.\n"
    "Il se désactive par «\u00a0Travailler non connecté\u00a0» du menu Fichier, ou par la case "
    "«\u00a0Travailler en mode non connecté\u00a0» de vos paramètres, onglet «\u00a0Mises à jour et "
    "sauvegarde\u00a0».\n"
    "Souhaitez vous ouvrir ce réglage maintenant ?";
// That tab: its bit and its page.
constexpr int OngletsConnexion = 16;
constexpr int PageConnexion = 4;

// True when the offline mode is on, after telling so (and opening the
// setting's tab through AfficherParametres when the user asks).
bool SignalerHorsConnexion(const std::function<void(int, int)>& AfficherParametres) {
  // The answer tells the caller to stop, whether or not the user opened the settings.
  if (!HorsConnexion()) return false;
  if (DemanderConfirmation(MessageHorsConnexion) && AfficherParametres)
    AfficherParametres(OngletsConnexion, PageConnexion);
  return true;
}

// Why the last version file could not be fetched (empty when the server
// was reached).
std::string& ErreurVersion() {
  // Shared by the update methods: TelechargerFichierVersion empties then fills it, and the check
  // at start and the user's search read it afterwards.
  static std::string Texte;
  return Texte;
}

const char* const SauvegardeReussie = "Sauvegarde effectuée avec succès.";
const char* const EchecSauvegarde = "Echec de la sauvegarde après 3 tentatives.";
const char* const ConseilReseau = "Veuillez vérifier la connexion au réseau de votre ordinateur.";

// The reason of a failed exchange, without the first line that a failed
// connection shares with every other ("Echec de la connexion.").
std::string RaisonEchec(const TErreurReseau& Erreur) {
  const std::string tete = "Echec de la connexion.\n";
  // rfind from position 0 tests the start of the text only. A text without that first line is
  // returned whole.
  if (Erreur.Texte.rfind(tete, 0) == 0) return Erreur.Texte.substr(tete.size());
  return Erreur.Texte;
}

}  // namespace

TServicesReseau::TServicesReseau() {
  InstallerAttenteReseauQt();
  // The size passed by the client is ignored; the window's range comes from TailleTransfert, which
  // the sending method has set.
  IdFTPSauvegarde.SurDebutTransfert = [this](int64_t) {
    // FermerConnexions reads this to know whether a transfer must be abandoned.
    TransfertEnCours = 1;
    DemarrerPatience("Copie sécurisée en cours", TailleTransfert);
  };
  IdFTPSauvegarde.SurProgression = [](int64_t Fait) {
    // The waiting window may be absent, and progress is then not shown.
    if (TInterfacePatience* p = FichePatience()) p->SetPosition(BornerTaille(Fait));
  };
  IdFTPUpgrade.SurDebutTransfert = [this](int64_t) {
    TransfertEnCours = 1;
    DemarrerPatience("Téléchargement en cours", TailleTransfert);
  };
  IdFTPUpgrade.SurProgression = [this](int64_t Fait) {
    TInterfacePatience* p = FichePatience();
    if (p != nullptr && TailleTransfert > 0)
      p->SetPosition(BornerTaille(Fait / 1000 * TailleTransfert / TailleTransfert));
  };
  // Both clients end a transfer in the same way, so they share one handler.
  IdFTPSauvegarde.SurFinTransfert = IdFTPUpgrade.SurFinTransfert = [this] {
    TransfertEnCours = 0;
    TerminerPatience();
  };
}

TServicesReseau::~TServicesReseau() {
  // Connections are closed before the folder goes, since a transfer may still be writing the
  // version file in it.
  FermerConnexions();
  SupprimerDossier(DossierVersion);
}

void TServicesReseau::FermerConnexions() {
  // The flag does not say which client is transferring, so both are told to abandon.
  if (TransfertEnCours) {
    IdFTPSauvegarde.Abandonner();
    IdFTPUpgrade.Abandonner();
  }
  IdFTPSauvegarde.Deconnecter();
  IdFTPUpgrade.Deconnecter();
}

// --- mail -------------------------------------------------------------------------------------

bool TServicesReseau::EnvoyerMail(const std::string& Destinataires, const std::string& Objet, TFlux& Corps,
                                  const std::vector<std::string>* PiecesJointes, bool AvecEntete, bool CopieExpediteur,
                                  bool AccuseReception) {
  TAccesFicheMere* fm = FicheMere();
  TParametreCFG* cfg = fm != nullptr ? fm->GetParametreCFG() : nullptr;
  if (cfg == nullptr) return false;
  // Missing settings are told even offline: nothing connects for that.
  if (!ParametresMailComplets(*cfg, [this] {
        if (SurAfficherParametres) SurAfficherParametres(8, 3);
      }))
    return false;
  // The guard lives until the method returns and so covers the whole sending. It is taken after
  // the settings check, which needs no connection.
  TOccupation o(Occupe);
  if (!o.Libre || SignalerHorsConnexion(SurAfficherParametres)) return false;
  return EnvoyerMailConfigure(*cfg, Destinataires, Objet, Corps, PiecesJointes, AvecEntete, CopieExpediteur,
                              AccuseReception, [this] {
                                if (SurAfficherParametres) SurAfficherParametres(8, 3);
                              });
}

bool TServicesReseau::EnvoyerMailEssai() {
  TAccesFicheMere* fm = FicheMere();
  TParametreCFG* cfg = fm != nullptr ? fm->GetParametreCFG() : nullptr;
  // Opens the mail settings, both when some are missing and when the sending function asks for it.
  const auto messagerie = [this] {
    if (SurAfficherParametres) SurAfficherParametres(8, 3);
  };
  if (cfg == nullptr || !ParametresMailComplets(*cfg, messagerie)) return false;
  TOccupation o(Occupe);
  if (!o.Libre || SignalerHorsConnexion(SurAfficherParametres)) return false;
  // The leading :: names the free function; without it the name would resolve to this method.
  return ::EnvoyerMailEssai(*cfg, messagerie);
}

// --- backup -----------------------------------------------------------------------------------

bool TServicesReseau::VerifierConnexion(TClientFTP& Client) {
  TAccesFicheMere* fm = FicheMere();
  TParametreLOG* log = fm != nullptr ? fm->GetParametreLOG() : nullptr;
  // Nothing connects here: complete settings are enough, as is a client already connected.
  // Otherwise the user is warned, so callers just return.
  if ((log != nullptr && log->EstComplet()) || Client.Connecte()) return true;
  AfficherAvertissement("Connexion impossible.\nVérifier vos paramètres de connexion.");
  return false;
}

void TServicesReseau::SauvegarderSurServeur() {
  TAccesFicheMere* fm = FicheMere();
  if (fm == nullptr) return;
  TParametreCFG* cfg = fm->GetParametreCFG();
  TParametreLOG* log = fm->GetParametreLOG();
  TKOVABase* base = fm->GetBaseCourante();
  TOccupation o(Occupe);
  // A command given during another operation ends here without a message.
  if (cfg == nullptr || log == nullptr || base == nullptr || !o.Libre) return;
  if (SignalerHorsConnexion(SurAfficherParametres)) return;
  // Missing connection settings have been told by VerifierConnexion; an empty backup folder ends
  // the command quietly.
  if (!VerifierConnexion(IdFTPSauvegarde) || cfg->DossierSauvegarde.empty()) return;
  const std::string dossier = DossierDistantSauvegarde(cfg->DossierSauvegarde);
  if (dossier.empty()) return;
  std::string raison;
  if (EnvoyerCopieServeur(dossier, raison)) {
    AfficherInformation(SauvegardeReussie);
    return;
  }
  std::string texte = EchecSauvegarde;
  texte += "\n";
  texte += ConseilReseau;
  if (!raison.empty()) {
    texte += "\n";
    texte += raison;
  }
  AfficherInformation(texte);
}

void TServicesReseau::SauvegarderApresEnregistrement() {
  TAccesFicheMere* fm = FicheMere();
  if (fm == nullptr) return;
  const TParametreCFG* cfg = fm->GetParametreCFG();
  const TParametreLOG* log = fm->GetParametreLOG();
  if (cfg == nullptr || log == nullptr || fm->GetBaseCourante() == nullptr) return;
  // The user gave no command here, so offline mode and incomplete settings are passed over in
  // silence, without SignalerHorsConnexion or VerifierConnexion.
  if (cfg->SauvegardeAutomatique != 1 || log->HorsConnexion != 0 || !log->EstComplet()) return;
  const std::string dossier = DossierDistantSauvegarde(cfg->DossierSauvegarde);
  if (dossier.empty()) return;
  TOccupation o(Occupe);
  if (!o.Libre) return;
  std::string raison;
  if (EnvoyerCopieServeur(dossier, raison)) {
    AfficherInformation(SauvegardeReussie);
    return;
  }
  // The message first confirms the save on this computer, because only the copy failed.
  std::string texte =
      "Le fichier est enregistré sur cet ordinateur.\n"
      "Sa copie sur le serveur de sauvegarde a échoué après 3 tentatives.\n";
  // The reason replaces the general advice here, whereas SauvegarderSurServeur shows both.
  texte += raison.empty() ? std::string(ConseilReseau) : raison;
  AfficherAvertissement(texte);
}

bool TServicesReseau::EnvoyerCopieServeur(const std::string& Dossier, std::string& Raison) {
  TAccesFicheMere* fm = FicheMere();
  const TParametreLOG* log = fm != nullptr ? fm->GetParametreLOG() : nullptr;
  const TKOVABase* base = fm != nullptr ? fm->GetBaseCourante() : nullptr;
  // Emptied first, so a reason left by an earlier call is never shown.
  Raison.clear();
  if (log == nullptr || base == nullptr) return false;
  // The copy is confirmed against the size of the file sent.
  const std::string chemin = base->CheminFichier();
  // The error code form does not throw when the file is missing; the size expected then becomes -1
  // and no attempt connects.
  std::error_code e;
  const auto taille = std::filesystem::file_size(chemin, e);
  const int64_t attendu = e ? -1 : static_cast<int64_t>(taille);
  TailleTransfert = BornerTaille(attendu);
  const std::string nom = NomDistantSauvegarde(chemin);

  bool confirme = false;
  for (int tentative = 0; tentative < 3 && !confirme; ++tentative) {
    // Each attempt starts from a closed client, whatever state the one before left.
    if (IdFTPSauvegarde.TransfertEnCours()) IdFTPSauvegarde.Abandonner();
    IdFTPSauvegarde.Deconnecter();
    // Going on to the next turn still counts as an attempt, and leaves Raison as it was.
    if (attendu < 0 || !ParametresFTP(*log, log->Passif != 0, IdFTPSauvegarde.Parametres)) continue;
    // Being connected is not enough: only EnvoyerSauvegarde, given the expected size, can confirm
    // the copy and end the loop.
    if (IdFTPSauvegarde.Connecter()) confirme = EnvoyerSauvegarde(IdFTPSauvegarde, chemin, Dossier, nom, attendu);
    // Raison keeps the last failure. It may still hold an earlier one after a success, so it
    // counts only when the answer is false.
    if (!confirme) Raison = RaisonEchec(IdFTPSauvegarde.Erreur());
    IdFTPSauvegarde.Deconnecter();
  }
  return confirme;
}

// --- updates ----------------------------------------------------------------------------------

bool TServicesReseau::TelechargerFichierVersion() {
  // Drops what an earlier check left, so FichierVersion is filled only by a file received in this
  // call.
  SupprimerDossier(DossierVersion);
  DossierVersion.clear();
  FichierVersion.clear();
  if (IdFTPUpgrade.TransfertEnCours()) IdFTPUpgrade.Abandonner();
  IdFTPUpgrade.Deconnecter();
  TAccesFicheMere* fm = FicheMere();
  TParametreLOG* log = fm != nullptr ? fm->GetParametreLOG() : nullptr;
  ErreurVersion().clear();
  // The answer is true on every path. The outcome is read from FichierVersion, empty unless the
  // file was received, and from ErreurVersion.
  if (log == nullptr || !ParametresFTP(*log, true, IdFTPUpgrade.Parametres)) return true;
  const bool connecte = IdFTPUpgrade.Connecter();
  // Only a failed connection is recorded; a folder or file not found on the server leaves the text
  // empty.
  if (!connecte) ErreurVersion() = IdFTPUpgrade.Erreur().Texte;
  if (connecte && IdFTPUpgrade.ChangerDossier(DossierMiseAJour)) {
    const int64_t taille = IdFTPUpgrade.Taille(NomFichierVersion);
    if (taille >= 0) {
      TailleTransfert = BornerTaille(taille);
      DossierVersion = CreerDossierPrive();
      // The name is appended with no separator, so the folder's path must end with one.
      const std::string chemin = DossierVersion + NomFichierVersion;
      if (!DossierVersion.empty() && IdFTPUpgrade.Recevoir(NomFichierVersion, chemin)) FichierVersion = chemin;
    }
  }
  IdFTPUpgrade.Deconnecter();
  return true;
}

bool TServicesReseau::MiseAJourDisponible() {
  TelechargerFichierVersion();
  TVersion v;
  std::string contenu;
  bool lu = false;
  // An empty path means that nothing was received, and lu then stays false.
  if (!FichierVersion.empty() && LireFichier(FichierVersion, contenu)) {
    TFluxMemoire f(contenu.data(), contenu.size());
    // A file that does not hold the four numbers gives no update.
    lu = LireVersionMiseAJour(f, v.Majeur, v.Mineur, v.Release, v.Build);
  }
  // The content is already in memory, so the folder can go at once; clearing both paths leaves
  // nothing for the destructor to remove.
  SupprimerDossier(DossierVersion);
  DossierVersion.clear();
  FichierVersion.clear();
  // The version is compared only when its four numbers were read.
  return lu && VersionPlusRecente(v);
}

void TServicesReseau::TelechargerEtInstallerMiseAJour() {
  TOccupation o(Occupe);
  // Installer takes no guard itself: each path to it, here or through ProposerMiseAJour, already
  // holds one. Taking a second there would find the flag set and refuse.
  if (o.Libre && !SignalerHorsConnexion(SurAfficherParametres)) Installer();
}

void TServicesReseau::Installer() {
  TAccesFicheMere* fm = FicheMere();
  TParametreLOG* log = fm != nullptr ? fm->GetParametreLOG() : nullptr;
  if (log == nullptr) return;
  IdFTPUpgrade.Deconnecter();
  const std::string dossier = CreerDossierPrive();
  const std::string installateur = dossier + NomInstallateur;
  const std::string signature = dossier + NomSignature;
  // The tests stop at the first failure, so nothing connects when the private folder could not be
  // made.
  bool ok = !dossier.empty() && ParametresFTP(*log, log->Passif != 0, IdFTPUpgrade.Parametres) &&
            IdFTPUpgrade.Connecter() && IdFTPUpgrade.ChangerDossier(DossierMiseAJour);
  if (ok) {
    const int64_t taille = IdFTPUpgrade.Taille(NomInstallateur);
    // Held in thousands of bytes, as the progress callback counts them: 45000000 bytes give a
    // range of 45000.
    TailleTransfert = BornerTaille(taille / 1000);
    // Both files are needed: an installer received without its signature counts as a failed
    // download.
    ok = taille >= 0 && IdFTPUpgrade.Recevoir(NomInstallateur, installateur) &&
         IdFTPUpgrade.Recevoir(NomSignature, signature);
  }
  IdFTPUpgrade.Deconnecter();
  if (!ok) {
    SupprimerDossier(dossier);
    AfficherErreur("Le téléchargement de la mise à jour a échoué.");
    return;
  }
  std::string octets;
  // The downloaded installer is checked against its signature and the update key before the update
  // program is launched; on a refusal, the folder is deleted and nothing runs.
  if (!LireInstallateurVerifie(installateur, signature, CleMiseAJour, octets)) {
    SupprimerDossier(dossier);
    AfficherErreur("La mise à jour téléchargée n'a pas pu être authentifiée : elle ne sera pas installée.");
    return;
  }
  // Once the launch succeeds the folder is kept, because the program started works from the
  // installer's path inside it.
  if (!ExecuterProgramme(NomUtilitaireMiseAJour, {installateur})) {
    SupprimerDossier(dossier);
    AfficherErreur("Le programme de mise à jour n'a pas pu être lancé.");
    return;
  }
  // Reached only after a successful launch; each failure above returns first and leaves the
  // program open.
  if (SurTerminer) SurTerminer();
}

void TServicesReseau::ProposerMiseAJour(const char* Question) {
  // Declining ends here, before anything is downloaded. The caller's guard stays held during the
  // question, so no other network command can start meanwhile.
  if (!DemanderConfirmation(Question)) return;
  AfficherInformation(ConseilInstallation);
  Installer();
}

bool TServicesReseau::InstallerMiseAJourAuto() {
  TOccupation o(Occupe);
  // False is answered only when the connection settings are missing. Being busy or offline,
  // finding no update and declining one all give true.
  if (!o.Libre || HorsConnexion()) return true;
  if (!VerifierConnexion(IdFTPUpgrade)) return false;
  if (MiseAJourDisponible())
    ProposerMiseAJour("Une mise à jour est disponible sur Internet.\nSouhaitez vous l'installer maintenant ?");
  return true;
}

void TServicesReseau::MiseAJourAuDemarrage() {
  TAccesFicheMere* fm = FicheMere();
  const TParametreLOG* log = fm != nullptr ? fm->GetParametreLOG() : nullptr;
  // Without a server to ask (a new user's settings), there is nothing to
  // check: skipped without a word, as the backup after a save.
  if (log == nullptr || HorsConnexion() || !log->EstComplet()) return;
  // Taken after the quiet tests, and held until the installation ends if the user accepts.
  TOccupation o(Occupe);
  if (!o.Libre) return;
  // When no update is found, only a failed connection is told; a program already up to date starts
  // without a message.
  if (MiseAJourDisponible())
    ProposerMiseAJour("Une mise à jour est disponible sur Internet.\nSouhaitez vous l'installer maintenant ?");
  else if (!ErreurVersion().empty())
    AfficherAvertissement("La recherche de mise à jour a échoué.\n" + ErreurVersion());
}

void TServicesReseau::RechercherMiseAJour() {
  TOccupation o(Occupe);
  // The order decides what the user sees: nothing when busy, then the offline message, then the
  // warning about settings.
  if (!o.Libre || SignalerHorsConnexion(SurAfficherParametres) || !VerifierConnexion(IdFTPUpgrade)) return;
  if (!MiseAJourDisponible()) {
    // Separates a server that could not be reached from a check that found nothing newer, so a
    // failed connection is not announced as having no update.
    if (!ErreurVersion().empty())
      AfficherErreur("La recherche de mise à jour a échoué.\n" + ErreurVersion());
    else
      AfficherInformation("Pas de mise à jour disponible actuellement.");
    return;
  }
  ProposerMiseAJour("Une mise à jour est disponible.\nSouhaitez vous l'installer maintenant ?");
}
