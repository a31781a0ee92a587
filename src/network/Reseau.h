#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The transport of the program: every exchange with a mail or file server
// goes through libcurl on a worker thread, with a time limit on every step,
// while the calling thread waits in the way the installed waiter chooses
// (the screens keep painting).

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

class TTravailReseau;

// How the calling thread waits for a job. Attendre runs on the calling
// thread; it answers false when it cannot wait there (the plain wait is then
// used). Waiting, it calls Travail.Vider() on the calling thread each time
// the wake-up given to Travail.SurReveil is called, and returns once Vider
// answered true.
class TAttenteReseau {
public:
  virtual ~TAttenteReseau() = default;
  virtual bool Attendre(TTravailReseau& Travail) = 0;
};
// nullptr: the plain wait (the calling thread blocks, running the posted
// functions as they come).
void InstallerAttenteReseau(TAttenteReseau* Attente);

// Runs a blocking job on a worker thread and waits for it. The functions the
// job hands to Poster run on the calling thread, in order: all of them have
// run when Executer returns. An exception of the job is thrown again there.
class TTravailReseau {
public:
  static void Executer(const std::function<void(TTravailReseau&)>& Travail);
  // From the worker: queues F for the calling thread.
  void Poster(std::function<void()> F);

  // For a waiter: the wake-up, called from the worker whenever there is
  // something to run or the job has ended (at once when that is already
  // so). Set once, before waiting.
  void SurReveil(std::function<void()> Reveil);
  // For a waiter, on the calling thread: runs what was posted; true once
  // the job has ended and nothing is left to run.
  bool Vider();

private:
  TTravailReseau() = default;
  void Reveiller();  // under Verrou
  void AttendreSimplement();

  std::mutex Verrou;
  std::condition_variable Signal;
  std::vector<std::function<void()>> File;
  std::function<void()> Reveil;
  bool ReveilDemande = false;
  bool Fini = false;
};

// libcurl made ready once for the whole program (before any worker runs).
void InitialiserCurl();
// The settings every libcurl handle of the program takes: time limits
// (ReponseMs for a server's reply; data that stops flowing that long fails
// the transfer when LenteurLimitee), certificates checked against
// AutoritesCertification, no signals, FTP and SMTP only. Poignee is a CURL*.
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
// led by a scheme. Schemas lists the accepted ones (e.g. {"ftp", "ftps"});
// Schema receives the one given (empty when none). False when the text is
// no host name or address (nothing that could change the address's meaning:
// no "/", "@", blank or control character), or the port is not 1 to 65535.
bool AnalyserServeur(const std::string& Texte, const std::vector<std::string>& Schemas, std::string& Schema,
                     std::string& Hote, int& Port);

// Percent-encodes one segment of a URL path (UTF-8 bytes).
std::string EncoderSegmentUrl(const std::string& Segment);
