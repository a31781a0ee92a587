#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "LibKOVA/core/Dates.h"

// The network layer of the program: every exchange with a mail or file
// server goes through libcurl on a worker thread, with a time limit on every
// step, while the calling thread keeps its windows painting.

// Time limits, in milliseconds. With the defaults an unreachable server holds
// the program five seconds at most; tests shorten them.
struct TDelaisReseau {
  int Connexion = 5000;     // opening a connection: name, TCP, TLS and login
  int Reponse = 5000;       // a reply of a file server, or data that stops flowing
  int ReponseSMTP = 60000;  // a reply of a mail server (it may check a large message)
};
TDelaisReseau& DelaisReseau();

// The certificate authorities the servers' certificates are checked against:
// empty for the system's (the program's setting), a PEM file otherwise.
std::string& AutoritesCertification();

// Runs a blocking job on a worker thread and waits for it. Meanwhile the
// calling thread goes on processing its events (painting, timers; the
// progress window keeps the other windows disabled), and the functions the
// job hands to Poster run on the calling thread, in order: all of them have
// run when Executer returns. Without an application object the job simply
// runs to its end.
class TTravailReseau {
public:
  static void Executer(const std::function<void(TTravailReseau&)>& Travail);
  // From the worker: queues F for the calling thread.
  void Poster(std::function<void()> F);

private:
  TTravailReseau() = default;
  void Vider();

  std::mutex Verrou;
  std::vector<std::function<void()>> File;
  class QObject* Contexte = nullptr;
  bool ReveilDemande = false;
};

// libcurl made ready once for the whole program (from the main thread,
// before any worker runs).
void InitialiserCurl();
// The settings every libcurl handle of the program takes: time limits
// (ReponseMs for a server's reply; data that stops flowing that long fails
// the transfer when LenteurLimitee), certificates checked against
// AutoritesCertification, no signals. Poignee is a CURL*.
void ReglagesCommunsCurl(void* Poignee, int ReponseMs, bool LenteurLimitee);

// What went wrong in an exchange, for the user.
struct TErreurReseau {
  int Code = 0;            // the libcurl code, 0 when there was no error
  bool Connexion = false;  // no connection could be opened
  std::string Texte;       // UTF-8
  void Effacer() { *this = TErreurReseau(); }
};
// The user's text for a libcurl code; Detail (libcurl's own words) is added
// to the codes that have no text of their own.
std::string TexteErreurReseau(int Code, const std::string& Detail);

// A server text as the settings hold it: "name" or "name:port", optionally
// led by a scheme. Schemes lists the accepted ones (e.g. {"ftp", "ftps"});
// Schema receives the one given (empty when none). False when the text is
// no host name or address (nothing that could change the address's meaning:
// no "/", "@", blank or control character), or the port is not 1 to 65535.
bool AnalyserServeur(const std::string& Texte, const std::vector<std::string>& Schemas, std::string& Schema,
                     std::string& Hote, int& Port);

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

// One item of a remote folder's listing. The name is UTF-8 as listed.
struct TEntreeFTP {
  std::string Nom;
  bool EstFichier = false;
  int64_t Taille = 0;
  TDateHeure Date = 0;  // last change, local time
};

// Parsers of the two listing forms (machine listing first, the classic
// "ls -l" form when the server has no machine listing). Lines that cannot
// be read are skipped. Maintenant (local time) gives the year of the
// classic form's recent dates.
std::vector<TEntreeFTP> AnalyserListeMLSD(const std::string& Texte);
std::vector<TEntreeFTP> AnalyserListeLIST(const std::string& Texte, TDateHeure Maintenant);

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
// Deconnecter. The events run on the calling thread.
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

// Percent-encodes one segment of a URL path (UTF-8 bytes).
std::string EncoderSegmentUrl(const std::string& Segment);
