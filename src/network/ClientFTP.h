#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/ListeFTP.h"
#include "network/Reseau.h"

// An FTP connection's settings. Texts are UTF-8.
struct TParametresFTP {
  std::string Hote;
  int Port = 21;
  // TLS is always asked for (AUTH TLS) and used when the server offers it,
  // with its certificate checked; when required, a server that does not
  // offer it is refused before the credentials are sent.
  bool TLSObligatoire = false;
  std::string Utilisateur;
  std::string MotDePasse;
  bool Passif = true;
};

// The states the client reports to a status log.
enum TStatutFTP {
  hsResolving,
  hsConnecting,
  hsConnected,
  hsDisconnecting,
  hsDisconnected,
  hsStatusText,
  ftpTransfer,
  ftpReady,
  ftpAborted,
};

// An FTP client. Every operation blocks the caller (see TTravailReseau) and
// answers false on failure, with Erreur() saying why; a failure closes the
// connection. The connection stays open between operations until
// Deconnecter. The events run on the calling thread. Data connections are
// passive unless Parametres.Passif is false and the control connection is
// in the clear.
class TClientFTP {
public:
  TClientFTP();
  ~TClientFTP();
  TClientFTP(const TClientFTP&) = delete;
  TClientFTP& operator=(const TClientFTP&) = delete;

  TParametresFTP Parametres;

  std::function<void(int64_t Total)> SurDebutTransfert;  // Total -1 when unknown
  std::function<void(int64_t Fait)> SurProgression;      // bytes transferred so far
  std::function<void()> SurFinTransfert;
  // The status and the client's own text of it (server replies, with the
  // credentials masked; commands are never reported).
  std::function<void(TStatutFTP Statut, const std::string& Texte)> SurStatut;

  // Opens the connection and logs in.
  bool Connecter();
  bool Connecte() const;
  void Deconnecter();
  // The remote folder of the next operations, relative to the login folder
  // ("www/a/b"), checked on the server; Creer makes the missing folders.
  bool ChangerDossier(const std::string& Dossier, bool Creer = false);
  const std::string& Dossier() const;
  // Sends a local file under that name into the current folder, replacing a
  // file of that name.
  bool Envoyer(const std::string& CheminLocal, const std::string& NomDistant);
  // The size of a remote file of the current folder, -1 when unknown.
  int64_t Taille(const std::string& NomDistant);
  // The items of the current folder.
  bool Lister(std::vector<TEntreeFTP>& Entrees);
  // Downloads a remote file of the current folder into a new local file
  // (never over an existing one: false when the path exists), made
  // owner-only; the partial file is removed on failure.
  bool Recevoir(const std::string& NomDistant, const std::string& CheminLocal);

  // Renames a file of the current folder (the server may refuse to replace
  // an existing file); removes one.
  bool Renommer(const std::string& Ancien, const std::string& Nouveau);
  bool Supprimer(const std::string& Nom);

  bool TransfertEnCours() const;
  // From any thread: stops the transfer under way.
  void Abandonner();

  const TErreurReseau& Erreur() const;

private:
  struct TEtat;
  std::unique_ptr<TEtat> E;
  bool Requete(const std::string& Chemin, bool EstDossier, bool Transfert, int64_t Total,
               const std::function<void(void* Poignee)>& Reglages);
  std::string Url(const std::string& Chemin, bool EstDossier) const;
  void Statut(TStatutFTP S, const std::string& Texte);
  bool PreparerDonnees();
  bool Commandes(const std::vector<std::string>& Lignes);
};
