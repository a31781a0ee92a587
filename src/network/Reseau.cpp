/*
 * Holds what the network clients share: delays and certificate settings, the common libcurl
 * options, the worker thread, error texts and the parsing of server names. Executer runs a
 * blocking job on its own thread while the caller waits, either in the installed TAttenteReseau or
 * in AttendreSimplement. Functions the job posts are queued under Verrou and run on the waiting
 * side by Vider. Executer returns only when the job has ended and the queue is empty, and it
 * passes on the job's exception.
 */
#include "network/Reseau.h"

#include "network/EchecConnexion.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <exception>
#include <thread>

namespace {

// Not owned: the installed object must outlive each Executer that may use it. Null means the plain
// wait.
std::atomic<TAttenteReseau*> gAttente{nullptr};

std::string Minuscules(std::string T) {
  for (char& c : T)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return T;
}

// The digits of an unsigned decimal number, -1 when there are none or when
// it does not fit.
int64_t LireNombre(const std::string& Texte) {
  // At most 18 digits, so the value fits in an int64_t without an overflow check.
  if (Texte.empty() || Texte.size() > 18) return -1;
  int64_t v = 0;
  for (char c : Texte) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

// Created at the first call and then shared by the whole program. Callers get the object itself,
// with no lock around later changes, so it should be set before requests start.
TDelaisReseau& DelaisReseau() {
  static TDelaisReseau d;
  return d;
}

std::string& AutoritesCertification() {
  static std::string s;
  return s;
}

void InstallerAttenteReseau(TAttenteReseau* Attente) { gAttente = Attente; }

void InitialiserCurl() {
  static std::once_flag f;
  // call_once makes later and simultaneous callers wait for, then reuse, a single global
  // initialisation.
  std::call_once(f, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void ReglagesCommunsCurl(void* Poignee, int ReponseMs, bool LenteurLimitee) {
  CURL* h = static_cast<CURL*>(Poignee);
  const TDelaisReseau& d = DelaisReseau();
  // Milliseconds are rounded up to whole seconds, with one as the least: 1500 gives 2 and 0 gives
  // 1. A zero would switch the low-speed limit off.
  const long secondes = std::max(1L, static_cast<long>((ReponseMs + 999) / 1000));
  // Transfers run on a worker thread, where libcurl must not use signals for its timeouts.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(d.Connexion));
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, secondes);
  curl_easy_setopt(h, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(d.Connexion));
  // A transfer that stays below one byte per second for that long ends as a timeout.
  if (LenteurLimitee) {
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, secondes);
  }
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 demands that the certificate be made out to the host asked for, beyond being
  // signed by a known authority.
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  // A given authorities file replaces the defaults; clearing CAPATH stops the system's folder of
  // certificates from being consulted as well.
  if (!AutoritesCertification().empty()) {
    curl_easy_setopt(h, CURLOPT_CAINFO, AutoritesCertification().c_str());
    curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
  }
  // Any other scheme in a URL is refused by libcurl on this handle.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp,smtp,smtps");
}

// --- the worker ----------------------------------------------------------------------

void TTravailReseau::Executer(const std::function<void(TTravailReseau&)>& Travail) {
  InitialiserCurl();
  // The job's state lives on this stack frame and the thread refers to it, so the join below must
  // come before any return.
  TTravailReseau t;
  std::exception_ptr erreur;
  std::thread fil([&] {
    // An exception leaving a thread's function would end the program, so it is kept here and
    // thrown again on the caller's thread.
    try {
      Travail(t);
    } catch (...) {
      erreur = std::current_exception();
    }
    // Fini is set after erreur and under the lock, so a waiter cannot miss the end between its
    // test and its sleep.
    std::lock_guard v(t.Verrou);
    t.Fini = true;
    t.Reveiller();
  });
  TAttenteReseau* attente = gAttente.load();
  // A waiter that answers false has not seen the job through, and the plain wait takes over.
  if (attente == nullptr || !attente->Attendre(t)) t.AttendreSimplement();
  // Once joined, the thread can post nothing more, and erreur can be read without a lock.
  fil.join();
  // Whatever a waiter left, in order.
  while (!t.Vider()) {}
  if (erreur) std::rethrow_exception(erreur);
}

// Queues F for the waiting side and returns without waiting for it to run. Functions run in the
// order they were posted.
void TTravailReseau::Poster(std::function<void()> F) {
  std::lock_guard v(Verrou);
  File.push_back(std::move(F));
  Reveiller();
}

// Called with Verrou held, and Reveil therefore runs under that lock: it should only signal the
// waiter, not empty the queue itself. ReveilDemande merges requests, so three posts before the
// next Vider call Reveil once.
void TTravailReseau::Reveiller() {
  Signal.notify_all();
  if (Reveil && !ReveilDemande) {
    ReveilDemande = true;
    Reveil();
  }
}

void TTravailReseau::SurReveil(std::function<void()> R) {
  std::lock_guard v(Verrou);
  Reveil = std::move(R);
  ReveilDemande = false;
  // Work may have been posted, or the job finished, before R was installed; without this call that
  // wake-up would be lost.
  if (!File.empty() || Fini) Reveiller();
}

// Runs everything queued and answers true only when the queue is empty and the job has ended;
// false means that more may come.
bool TTravailReseau::Vider() {
  for (;;) {
    std::vector<std::function<void()>> lot;
    {
      std::lock_guard v(Verrou);
      // Cleared under the same lock as the swap, so a function posted from here on asks for a new
      // wake-up.
      ReveilDemande = false;
      lot.swap(File);
      if (lot.empty()) return Fini;
    }
    // Run outside the lock, so that these functions may post others; the loop then picks those up.
    for (auto& f : lot) f();
  }
}

void TTravailReseau::AttendreSimplement() {
  for (;;) {
    {
      std::unique_lock v(Verrou);
      // The condition is tested before sleeping and after each wake-up, which covers an earlier
      // signal and a spurious one.
      Signal.wait(v, [this] { return !File.empty() || Fini; });
    }
    if (Vider()) return;
  }
}

// --- errors and server texts ----------------------------------------------------------

std::string TexteErreurReseau(int Code, const std::string& Detail) {
  switch (static_cast<CURLcode>(Code)) {
    case CURLE_OK: return std::string();
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return "Echec de la connexion.";
    case CURLE_OPERATION_TIMEDOUT: return "Le serveur ne répond pas.";
    case CURLE_LOGIN_DENIED: return "Le serveur a refusé le nom d'utilisateur ou le mot de passe.";
    case CURLE_USE_SSL_FAILED:
      return "Le serveur ne propose pas de connexion sécurisée : aucun mot de passe ne lui a été envoyé.";
    case CURLE_PEER_FAILED_VERIFICATION:
      return "Le certificat du serveur n'a pas pu être vérifié : la connexion a été interrompue.";
    case CURLE_SSL_CONNECT_ERROR: return "La connexion sécurisée avec le serveur a échoué.";
    case CURLE_ABORTED_BY_CALLBACK: return "Transfert interrompu.";
    case CURLE_REMOTE_ACCESS_DENIED: return "Le dossier du serveur est inaccessible.";
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE: return "Le fichier est introuvable sur le serveur.";
    case CURLE_READ_ERROR: return "Lecture du fichier impossible.";
    case CURLE_WRITE_ERROR: return "Ecriture du fichier impossible.";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      return "La connexion avec le serveur a été interrompue." + (Detail.empty() ? "" : " (" + Detail + ")");
    default:
      return "Erreur de communication avec le serveur (" +
             (Detail.empty() ? std::string(curl_easy_strerror(static_cast<CURLcode>(Code))) : Detail) + ").";
  }
}

std::string TexteEchecConnexion(int Code, long Errno, const std::string& Hote, int Port) {
  // The port is shown only when positive.
  const std::string serveur = Hote + (Port > 0 ? " (port " + std::to_string(Port) + ")" : std::string());
  std::string raison;
  // The order matters: a missing host name explains any failure, and the system's error is more
  // precise than libcurl's timeout, so a refusal reported with a timeout is still told as a
  // refusal.
  if (Hote.empty())
    raison = "Aucun serveur n'est indiqué dans vos paramètres.";
  else if (Code == CURLE_COULDNT_RESOLVE_HOST)
    raison = "Le serveur " + Hote +
             " est introuvable : vérifiez son nom dans vos paramètres et l'accès de cet ordinateur à Internet.";
  else if (Errno == ECONNREFUSED)
    raison = "Le serveur " + serveur + " refuse la connexion : aucun service de ce genre n'y répond sur ce port.";
  else if (Errno == ENETUNREACH || Errno == EHOSTUNREACH || Errno == ENETDOWN || Errno == EHOSTDOWN)
    raison = "Le serveur " + serveur + " est hors d'atteinte : cet ordinateur n'est peut-être pas relié au réseau.";
  else if (Errno == EACCES || Errno == EPERM)
    raison = "La connexion au serveur " + serveur + " est bloquée sur cet ordinateur (pare-feu).";
  else if (Code == CURLE_OPERATION_TIMEDOUT || Errno == ETIMEDOUT)
    raison = "Le serveur " + serveur + " ne répond pas.";
  else
    raison = "Le serveur " + serveur + " n'a pas pu être joint.";
  return "Echec de la connexion.\n" + raison;
}

bool AnalyserServeur(const std::string& Texte, const std::vector<std::string>& Schemas, std::string& Schema,
                     std::string& Hote, int& Port) {
  std::string t = Texte;
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.erase(0, 1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  Schema.clear();
  const size_t sep = t.find("://");
  if (sep != std::string::npos) {
    const std::string s = Minuscules(t.substr(0, sep));
    if (std::find(Schemas.begin(), Schemas.end(), s) == Schemas.end()) return false;
    Schema = s;
    t.erase(0, sep + 3);
  }
  std::string hote, port;
  // An IPv6 address is written in brackets because it holds colons itself. "[::1]:25" gives the
  // host "[::1]", brackets kept as a URL needs them, and the port "25".
  if (!t.empty() && t.front() == '[') {
    const size_t f = t.find(']');
    if (f == std::string::npos) return false;
    hote = t.substr(0, f + 1);
    for (size_t i = 1; i < f; ++i)
      if (!std::isxdigit(static_cast<unsigned char>(hote[i])) && hote[i] != ':' && hote[i] != '.') return false;
    if (f + 1 < t.size()) {
      if (t[f + 1] != ':') return false;
      port = t.substr(f + 2);
      if (port.empty()) return false;
    }
  } else {
    const size_t dp = t.find(':');
    // Without a colon dp is npos and the whole text is the host. A path is refused, since '/' is
    // not among the characters allowed below.
    hote = t.substr(0, dp);
    if (dp != std::string::npos) {
      port = t.substr(dp + 1);
      if (port.empty()) return false;
    }
    for (char c : hote)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return false;
    if (!hote.empty() && (hote.front() == '-' || hote.front() == '.')) return false;
  }
  if (hote.empty() || hote == "[]") return false;
  if (!port.empty()) {
    const int64_t p = LireNombre(port);
    // An unreadable number is -1, so this one test also refuses "25a" or a second colon.
    if (p < 1 || p > 65535) return false;
    Port = static_cast<int>(p);
  }
  Hote = hote;
  return true;
}

// Encodes one path segment byte by byte: "é" becomes "%C3%A9". A '/' is encoded too, so a path
// must be split before the call and joined afterwards.
std::string EncoderSegmentUrl(const std::string& Segment) {
  static const char* const hexa = "0123456789ABCDEF";
  std::string r;
  // Taken as unsigned, a byte is a valid argument for isalnum and c >> 4 stays within 0 to 15.
  for (unsigned char c : Segment) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      r += static_cast<char>(c);
    } else {
      r += '%';
      r += hexa[c >> 4];
      r += hexa[c & 15];
    }
  }
  return r;
}
