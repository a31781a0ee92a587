#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/MiseAJour.h"
#include "network/ClientFTP.h"

class TFlux;

// What the main window does on the network: mail, the data file's remote
// backup, the update check. The main window is one of these; the settings
// and the open base come through the main window's accessors (FicheMere(),
// LibKOVA/core/AccesShell.h), the user's answers through the message
// forwarders. Every operation blocks its caller while the windows keep
// painting (see TTravailReseau).
class TServicesReseau {
public:
  TServicesReseau();
  // Stops a transfer under way and closes the connections.
  virtual ~TServicesReseau();

  // The clients of the backup and of the update check; their progress
  // events drive the progress window and the flag below.
  TClientFTP IdFTPSauvegarde;
  TClientFTP IdFTPUpgrade;
  // The expected size of the transfer under way (the progress maximum).
  int32_t TailleTransfert = 0;
  // An FTP transfer runs.
  uint8_t TransfertEnCours = 0;

  // Opens the parameters dialog on these tabs and page (set by the main
  // window; mail uses the "Messagerie" tab alone: 8, page 3).
  std::function<void(int Onglets, int Page)> SurAfficherParametres;
  // Ends the program once the update utility has started.
  std::function<void()> SurTerminer;
  // The key the downloaded installers are checked against.
  TClePublique CleMiseAJour = ClePubliqueMiseAJour();

  // Sends a message from the house's address (see EnvoyerMailConfigure):
  // True only when every message left.
  bool EnvoyerMail(const std::string& Destinataires, const std::string& Objet, TFlux& Corps,
                   const std::vector<std::string>* PiecesJointes, bool AvecEntete, bool CopieExpediteur,
                   bool AccuseReception);
  // The test mail of the parameters dialog.
  bool EnvoyerMailEssai();

  // Sends the open data file to its folder of the backup server, 3 attempts
  // at most, and tells the outcome.
  void SauvegarderSurServeur();
  // The copy that follows a save when the backup mode says so (after each
  // save): sent only when a backup server is set (the connection parameters
  // complete and a backup folder) and the offline mode is off; else nothing
  // is tried and nothing said. A copy that fails says in one box that the
  // file was saved on this computer and why its copy was not.
  void SauvegarderApresEnregistrement();
  // True when the connection parameters are complete or the client is
  // connected; else the warning "Connexion impossible." and False.
  bool VerifierConnexion(TClientFTP& Client);

  // The update check. The version file is fetched into a folder of its own
  // (always in passive mode) and read.
  bool TelechargerFichierVersion();
  bool MiseAJourDisponible();
  // Downloads the installer and its signature into a private folder, and
  // starts the update utility with the installer's path only when the
  // signature is the release key's; then the program ends. Anything else
  // is told and the program goes on.
  void TelechargerEtInstallerMiseAJour();
  // The check, the question, the download. False when the connection
  // parameters are incomplete.
  bool InstallerMiseAJourAuto();
  // At start: the check and the question, only when the offline mode is
  // off (no network access at all then) and the connection parameters are
  // complete; else nothing is tried and nothing said. A server that cannot
  // be reached says why in one box.
  void MiseAJourAuDemarrage();
  // The button of the parameters dialog.
  void RechercherMiseAJour();

  // Stops the transfers under way (from anywhere) and closes the
  // connections.
  void FermerConnexions();
  // True while one of the operations above runs (the windows keep working
  // meanwhile): the session must not end under it, and the same command
  // given again does nothing.
  bool OperationReseauEnCours() const { return Occupe; }

  // The version file's path after TelechargerFichierVersion (empty when it
  // could not be fetched).
  std::string FichierVersion;

private:
  bool Occupe = false;
  // The attempts of a backup of the open data file into the remote folder
  // Dossier: True once the server's copy is confirmed; else Raison holds the
  // last network error's reason (empty when the server answered but its
  // copy never had the file's size).
  bool EnvoyerCopieServeur(const std::string& Dossier, std::string& Raison);
  std::string DossierVersion;
  void ProposerMiseAJour(const char* Question);
  void Installer();
};
