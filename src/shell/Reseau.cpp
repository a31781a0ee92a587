/*
 * Runs libcurl's FTP exchanges on a worker thread and turns the server's answers into folder
 * entries, sizes and messages for the user. A method of the client checks the names it is given,
 * then passes its own options to Requete, which sets up the single handle, has
 * TTravailReseau::Executer run the transfer and judges the result. The libcurl callbacks run on
 * the worker and post what is to be shown; the calling thread runs it. The current folder is
 * remembered here and put into the URL of a request. A failed exchange closes the connection and
 * empties that folder, so a method that must go on keeps a copy first.
 */
#include "shell/Reseau.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <thread>

namespace {

// The digits of an unsigned decimal number, -1 when there are none or when
// it does not fit.
int64_t LireNombre(const std::string& Texte) {
  // Eighteen digits stay below 10^18, which an int64_t holds, so the sum below cannot overflow. A
  // sign or a blank is refused like any other character that is not a digit.
  if (Texte.empty() || Texte.size() > 18) return -1;
  int64_t v = 0;
  for (char c : Texte) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// A calendar date and time given in UTC, as local time.
TDateHeure DepuisUTC(int Annee, int Mois, int Jour, int Heure, int Minute, int Seconde) {
  const QDateTime utc(QDate(Annee, Mois, Jour), QTime(Heure, Minute, Seconde), Qt::UTC);
  // An impossible date or time, such as month 13, gives 0 instead of a date.
  if (!utc.isValid()) return 0;
  const QDateTime l = utc.toLocalTime();
  return EncoderDate(l.date().year(), l.date().month(), l.date().day()) +
         EncoderHeure(l.time().hour(), l.time().minute(), l.time().second());
}

// Changes the letters A to Z only, whatever the locale; the bytes of accented letters pass
// unchanged.
std::string Minuscules(std::string T) {
  for (char& c : T)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return T;
}

// Every occurrence of the secrets in a text replaced by stars.
std::string MasquerSecrets(std::string Texte, const std::vector<const std::string*>& Secrets) {
  for (const std::string* s : Secrets) {
    // An empty secret would be found at every position, and the loop below would insert stars
    // without end.
    if (s->empty()) continue;
    // The search resumes after the four stars just written, so a secret made of stars is not found
    // again in its own mask.
    for (size_t p = Texte.find(*s); p != std::string::npos; p = Texte.find(*s, p + 4))
      Texte.replace(p, s->size(), "****");
  }
  return Texte;
}

}  // namespace

// One set shared by the whole program, read again at each request: a change applies from the next
// request on.
TDelaisReseau& DelaisReseau() {
  static TDelaisReseau d;
  return d;
}

// While this is empty, libcurl keeps its own default authorities; otherwise it is the path of the
// file to use in their place.
std::string& AutoritesCertification() {
  static std::string s;
  return s;
}

void InitialiserCurl() {
  // The flag makes the global initialisation happen once, even when several threads make their
  // first request together.
  static std::once_flag f;
  std::call_once(f, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void ReglagesCommunsCurl(void* Poignee, int ReponseMs, bool LenteurLimitee) {
  CURL* h = static_cast<CURL*>(Poignee);
  const TDelaisReseau& d = DelaisReseau();
  // These two options count in whole seconds, so the delay is rounded up and is at least one: 1500
  // ms gives 2499 / 1000 = 2, and 0 gives 1 rather than the value by which libcurl means its
  // default.
  const long secondes = std::max(1L, static_cast<long>((ReponseMs + 999) / 1000));
  // Without this libcurl may use signals for its timeouts, which does not suit a program with
  // several threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(d.Connexion));
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, secondes);
  curl_easy_setopt(h, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(d.Connexion));
  if (LenteurLimitee) {
    // A transfer slower than one byte a second for that long is given up; the response timeout
    // covers only the wait for a reply to a command.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, secondes);
  }
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 asks that the certificate carry the name of the host, besides being signed by a
  // known authority.
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!AutoritesCertification().empty()) {
    curl_easy_setopt(h, CURLOPT_CAINFO, AutoritesCertification().c_str());
    // The default directory is dropped too, so that the file given is the one source of
    // authorities.
    curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
  }
  // A URL with another scheme makes the request fail.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp,smtp,smtps");
}

// --- the worker ----------------------------------------------------------------------

void TTravailReseau::Executer(const std::function<void(TTravailReseau&)>& Travail) {
  // Returns only when the work is done, so the work may refer to the caller's local variables. On
  // the application's thread an event loop runs meanwhile and the posted functions are run as they
  // come; on another thread they wait until the worker has ended. In both cases they run on the
  // calling thread.
  InitialiserCurl();
  TTravailReseau t;
  std::exception_ptr erreur;
  auto corps = [&] {
    try {
      Travail(t);
    } catch (...) {
      // An exception leaving a std::thread would end the program; it is kept here and thrown again
      // to the caller at the end.
      erreur = std::current_exception();
    }
  };
  QCoreApplication* app = QCoreApplication::instance();
  if (app != nullptr && QThread::currentThread() == app->thread()) {
    QObject contexte;
    QEventLoop boucle;
    {
      std::lock_guard v(t.Verrou);
      // From here on Poster can wake this thread. The context is local, so it is taken away below
      // before it is destroyed.
      t.Contexte = &contexte;
    }
    std::thread fil([&] {
      corps();
      // Posted last, so the functions already queued run before the loop ends. As it is delivered
      // through the event queue, a worker that finishes before exec() starts does not lose it.
      t.Poster([&boucle] { boucle.quit(); });
    });
    boucle.exec();
    fil.join();
    {
      std::lock_guard v(t.Verrou);
      t.Contexte = nullptr;
    }
  } else {
    std::thread fil(corps);
    fil.join();
  }
  // Runs what is still queued, which on a thread other than the application's is everything
  // posted. The functions may point to the caller's locals, so none may be left behind.
  t.Vider();
  if (erreur) std::rethrow_exception(erreur);
}

void TTravailReseau::Poster(std::function<void()> F) {
  std::lock_guard v(Verrou);
  File.push_back(std::move(F));
  // One wake-up is enough for several functions: while one is pending, the next calls only add to
  // the queue.
  if (Contexte != nullptr && !ReveilDemande) {
    ReveilDemande = true;
    QMetaObject::invokeMethod(
        Contexte, [this] { Vider(); }, Qt::QueuedConnection);
  }
}

void TTravailReseau::Vider() {
  for (;;) {
    std::vector<std::function<void()>> lot;
    {
      std::lock_guard v(Verrou);
      // Lowered under the same lock that empties the queue, so a function posted just after asks
      // for a new wake-up.
      ReveilDemande = false;
      lot.swap(File);
    }
    if (lot.empty()) return;
    // Run outside the lock, so that a posted function may itself call Poster; the outer loop then
    // picks up what it added.
    for (auto& f : lot) f();
  }
}

// --- errors and server texts ----------------------------------------------------------

std::string TexteErreurReseau(int Code, const std::string& Detail) {
  // Detail, libcurl's own text, appears only in the broken connection and default cases; the other
  // messages stand alone.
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
  // An IPv6 address holds colons of its own, so it is written in brackets and the port can start
  // only after the closing one.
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
    // Without a colon dp is npos, and substr takes the whole text.
    hote = t.substr(0, dp);
    if (dp != std::string::npos) {
      port = t.substr(dp + 1);
      // A colon with nothing behind it is refused rather than read as "no port".
      if (port.empty()) return false;
    }
    for (char c : hote)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return false;
    if (hote.front() == '-' || hote.front() == '.') return false;
  }
  if (hote.empty() || hote == "[]") return false;
  if (!port.empty()) {
    const int64_t p = LireNombre(port);
    // LireNombre's -1 for a text that is not a number falls under the same test.
    if (p < 1 || p > 65535) return false;
    Port = static_cast<int>(p);
  }
  // An IPv6 host keeps its brackets, which Url needs when it adds the port.
  Hote = hote;
  return true;
}

std::string EncoderSegmentUrl(const std::string& Segment) {
  static const char* const hexa = "0123456789ABCDEF";
  std::string r;
  // Read as unsigned char so that bytes above 127 give valid indexes into the digits. A blank
  // (0x20) becomes "%20", and "é" in UTF-8 (C3 A9) becomes "%C3%A9". A slash is encoded too, so a
  // segment cannot turn into two.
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

// --- listings ------------------------------------------------------------------------------

namespace {

std::vector<std::string> Lignes(const std::string& Texte) {
  std::vector<std::string> l;
  size_t d = 0;
  while (d < Texte.size()) {
    size_t f = Texte.find('\n', d);
    // A last line without its line feed is still taken.
    if (f == std::string::npos) f = Texte.size();
    std::string ligne = Texte.substr(d, f - d);
    // FTP servers end their lines with CR LF; empty lines are dropped just below.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (!ligne.empty()) l.push_back(ligne);
    d = f + 1;
  }
  return l;
}

// Takes the English abbreviations in either case and answers 0 for another word, which makes
// AnalyserListeLIST skip the line.
int NumeroMois(const std::string& Nom) {
  static const char* const mois[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                     "jul", "aug", "sep", "oct", "nov", "dec"};
  const std::string n = Minuscules(Nom);
  for (int i = 0; i < 12; ++i)
    if (n == mois[i]) return i + 1;
  return 0;
}

}  // namespace

std::vector<TEntreeFTP> AnalyserListeMLSD(const std::string& Texte) {
  std::vector<TEntreeFTP> r;
  for (const std::string& ligne : Lignes(Texte)) {
    // The first blank ends the facts; later ones belong to the name. From "type=file;size=1200;
    // mon rapport.txt" come a file, the size 1200 and the name "mon rapport.txt".
    const size_t espace = ligne.find(' ');
    if (espace == std::string::npos || espace + 1 >= ligne.size()) continue;
    TEntreeFTP e;
    e.Nom = ligne.substr(espace + 1);
    bool taille = false;
    const std::string faits = ligne.substr(0, espace);
    size_t d = 0;
    while (d < faits.size()) {
      size_t f = faits.find(';', d);
      if (f == std::string::npos) f = faits.size();
      const std::string fait = faits.substr(d, f - d);
      d = f + 1;
      const size_t egal = fait.find('=');
      if (egal == std::string::npos) continue;
      const std::string cle = Minuscules(fait.substr(0, egal));
      const std::string valeur = fait.substr(egal + 1);
      if (cle == "type") {
        // Folders, including the entries for the folder itself and its parent, stay in the list
        // with EstFichier false.
        e.EstFichier = Minuscules(valeur) == "file";
      } else if (cle == "size") {
        e.Taille = LireNombre(valeur);
        taille = e.Taille >= 0;
      } else if (cle == "modify" && valeur.size() >= 14) {
        const auto n = [&](size_t p, size_t l) { return static_cast<int>(LireNombre(valeur.substr(p, l))); };
        // The fourteen digits run from the year to the second, in UTC; a fraction of a second
        // after them is ignored.
        if (LireNombre(valeur.substr(0, 14)) >= 0)
          e.Date = DepuisUTC(n(0, 4), n(4, 2), n(6, 2), n(8, 2), n(10, 2), n(12, 2));
      }
    }
    // A file whose size is absent or unreadable counts as empty, so -1 does not reach the caller.
    if (e.EstFichier && !taille) e.Taille = 0;
    r.push_back(e);
  }
  return r;
}

std::vector<TEntreeFTP> AnalyserListeLIST(const std::string& Texte, TDateHeure Maintenant) {
  std::vector<TEntreeFTP> r;
  int annee, mois, jour;
  DecoderDate(JourDe(Maintenant), annee, mois, jour);
  for (const std::string& ligne : Lignes(Texte)) {
    // Eight fields separated by blanks, then the name as it stands.
    std::vector<std::string> champs;
    size_t p = 0;
    while (champs.size() < 8) {
      while (p < ligne.size() && ligne[p] == ' ') ++p;
      const size_t d = p;
      while (p < ligne.size() && ligne[p] != ' ') ++p;
      // The line ran out before the eighth field; the test after the loop skips it, as it does a
      // "total" line.
      if (d == p) break;
      champs.push_back(ligne.substr(d, p - d));
    }
    if (champs.size() < 8 || p >= ligne.size()) continue;
    // Exactly one blank is skipped, so a name that begins with blanks keeps the others.
    std::string nom = ligne.substr(p + 1);
    // Fields 4 to 7 hold the size, the month, the day, and the time or the year.
    const int m = NumeroMois(champs[5]);
    const int64_t j = LireNombre(champs[6]);
    const int64_t taille = LireNombre(champs[4]);
    if (nom.empty() || m == 0 || j < 1 || j > 31 || taille < 0) continue;
    TEntreeFTP e;
    e.EstFichier = champs[0][0] == '-';
    if (champs[0][0] == 'l') {
      // A symbolic link is listed as "name -> target"; only the name is kept.
      const size_t fleche = nom.find(" -> ");
      if (fleche != std::string::npos) nom.erase(fleche);
    }
    e.Nom = nom;
    e.Taille = taille;
    const std::string& hy = champs[7];
    // The current year is assumed until the line says otherwise. Read in March, "Dec 24 18:30" has
    // month 12 > 3 and so belongs to the year before; a day of this month up to tomorrow stays in
    // the current year.
    int a = annee, h = 0, mi = 0;
    if (hy.size() == 5 && hy[2] == ':') {
      h = static_cast<int>(LireNombre(hy.substr(0, 2)));
      mi = static_cast<int>(LireNombre(hy.substr(3, 2)));
      if (h < 0 || h > 23 || mi < 0 || mi > 59) continue;
      // A date without year is within the last twelve months.
      if (m > mois + 0 || (m == mois && j > jour + 1)) a = annee - 1;
    } else {
      a = static_cast<int>(LireNombre(hy));
      if (a < 1900 || a > 9999) continue;
    }
    // The day was checked only against 31; this drops dates such as 31 April.
    if (!DateValide(a, m, static_cast<int>(j))) continue;
    e.Date = EncoderDate(a, m, static_cast<int>(j)) + EncoderHeure(h, mi);
    r.push_back(e);
  }
  return r;
}

// --- the FTP client --------------------------------------------------------------------------

struct TClientFTP::TEtat {
  // Keeps the connection open from one request to the next; null means disconnected.
  CURL* Poignee = nullptr;
  std::string Dossier;
  // Atomic because Abandonner sets it while Progression reads it on the worker.
  std::atomic<bool> Abandon{false};
  std::atomic<bool> EnTransfert{false};
  // The control connection is under TLS (seen in libcurl's trace).
  bool TLS = false;
  // A request succeeded on the open connection.
  bool Connectee = false;
  TErreurReseau Erreur;
  // libcurl writes its error text here and keeps the address with the handle, so the buffer lives
  // beside the handle and not in Requete.
  char Tampon[CURL_ERROR_SIZE] = {};
};

namespace {

// What the callbacks of one request share, on the worker.
struct TContexteRequete {
  TClientFTP* Client = nullptr;
  TTravailReseau* Travail = nullptr;
  std::atomic<bool>* Abandon = nullptr;
  std::atomic<int64_t> Fait{0};
  std::atomic<bool> ProgressionPostee{false};
  // Starts at -1 so that a first count of 0 is reported as well. The worker alone uses it, hence a
  // plain integer.
  int64_t DernierFait = -1;
  std::function<void(int64_t)>* SurProgression = nullptr;
  std::function<void(TStatutFTP, const std::string&)>* SurStatut = nullptr;
  std::vector<const std::string*> Secrets;
  std::string* Recu = nullptr;  // a listing
  FILE* Fichier = nullptr;      // a download
  std::atomic<bool> TLS{false};
  std::atomic<bool> ReponseRecue{false};  // the server said something
  bool Transfert = false;                 // progress is reported
};

int Progression(void* Ctx, curl_off_t, curl_off_t Recus, curl_off_t, curl_off_t Envoyes) {
  auto* c = static_cast<TContexteRequete*>(Ctx);
  // A value other than 0 makes libcurl stop with CURLE_ABORTED_BY_CALLBACK.
  if (c->Abandon->load()) return 1;
  // An upload fills one counter and a download the other, so the greater is the progress in either
  // direction.
  const int64_t fait = std::max<int64_t>(Recus, Envoyes);
  if (c->Transfert && fait != c->DernierFait && c->Travail != nullptr && *c->SurProgression) {
    c->DernierFait = fait;
    c->Fait = fait;
    // One report at most waits in the queue. If 1000, 2000 and 3000 bytes pass before the calling
    // thread gets to it, it shows 3000 once.
    if (!c->ProgressionPostee.exchange(true))
      c->Travail->Poster([c] {
        // Lowered before Fait is read: bytes counted in between then post a new report instead of
        // going unseen.
        c->ProgressionPostee = false;
        (*c->SurProgression)(c->Fait.load());
      });
  }
  return 0;
}

int Trace(CURL*, curl_infotype Type, char* Donnees, size_t Taille, void* Ctx) {
  auto* c = static_cast<TContexteRequete*>(Ctx);
  // libcurl's data has no terminating zero, so the length is needed.
  const std::string texte(Donnees, Taille);
  // libcurl's trace is where the client learns that the control connection is encrypted; a libcurl
  // wording this line differently would leave TLS false.
  if (Type == CURLINFO_TEXT && texte.rfind("SSL connection using", 0) == 0) c->TLS = true;
  if (Type == CURLINFO_HEADER_IN) c->ReponseRecue = true;
  if (c->Travail == nullptr || !*c->SurStatut) return 0;
  auto poster = [c](TStatutFTP s, std::string t) {
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    // The text is copied into the function, as libcurl's buffer is no longer valid when the
    // calling thread runs it.
    c->Travail->Poster([c, s, t] { (*c->SurStatut)(s, t); });
  };
  if (Type == CURLINFO_TEXT) {
    // Both spellings are accepted, with and without the leading blanks.
    if (texte.rfind("  Trying", 0) == 0 || texte.rfind("Trying", 0) == 0)
      poster(hsConnecting, texte);
    else if (texte.rfind("Connected to", 0) == 0)
      poster(hsConnected, texte);
  } else if (Type == CURLINFO_HEADER_IN) {
    // The server's replies; the commands sent are never reported.
    for (const std::string& l : Lignes(texte)) poster(hsStatusText, MasquerSecrets(l, c->Secrets));
  }
  return 0;
}

// Answers the full size so that libcurl takes the data as handled; without a write function it
// would print them on standard output.
size_t Ignorer(char*, size_t Taille, size_t N, void*) { return Taille * N; }

size_t EcrireTexte(char* Donnees, size_t Taille, size_t N, void* Ctx) {
  auto* c = static_cast<TContexteRequete*>(Ctx);
  c->Recu->append(Donnees, Taille * N);
  return Taille * N;
}

size_t EcrireFichier(char* Donnees, size_t Taille, size_t N, void* Ctx) {
  auto* c = static_cast<TContexteRequete*>(Ctx);
  // On a full disk fwrite answers less than it was given, which libcurl turns into
  // CURLE_WRITE_ERROR.
  return std::fwrite(Donnees, 1, Taille * N, c->Fichier);
}

size_t LireFichier(char* Tampon, size_t Taille, size_t N, void* Ctx) {
  auto* c = static_cast<TContexteRequete*>(Ctx);
  const size_t lu = std::fread(Tampon, 1, Taille * N, c->Fichier);
  // An answer of 0 means end of file to libcurl; a read error must be told apart, or a truncated
  // file would count as sent.
  if (lu == 0 && std::ferror(c->Fichier)) return CURL_READFUNC_ABORT;
  return lu;
}

// A folder path of the server: segments that are neither empty, "." nor
// "..", without control characters or backslashes.
bool CheminDistantValide(const std::string& Chemin, bool VideAdmis) {
  if (Chemin.empty()) return VideAdmis;
  size_t d = 0;
  // The equal sign gives a final slash its empty last segment: with "a/" the second turn starts at
  // 2, the size, and the path is refused.
  while (d <= Chemin.size()) {
    size_t f = Chemin.find('/', d);
    if (f == std::string::npos) f = Chemin.size();
    const std::string s = Chemin.substr(d, f - d);
    if (s.empty() || s == "." || s == "..") return false;
    // A carriage return or line feed in a name would end the FTP command early and start another
    // one.
    for (unsigned char c : s)
      if (c < 0x20 || c == 0x7F || c == '\\') return false;
    d = f + 1;
  }
  return true;
}

}  // namespace

TClientFTP::TClientFTP() : E(std::make_unique<TEtat>()) {}

TClientFTP::~TClientFTP() {
  // Cleared first, so that closing the connection no longer calls an owner that may itself be
  // going away.
  SurStatut = nullptr;
  Deconnecter();
}

bool TClientFTP::Connecte() const { return E->Poignee != nullptr; }
bool TClientFTP::TransfertEnCours() const { return E->EnTransfert.load(); }
void TClientFTP::Abandonner() { E->Abandon = true; }
const TErreurReseau& TClientFTP::Erreur() const { return E->Erreur; }
const std::string& TClientFTP::Dossier() const { return E->Dossier; }

void TClientFTP::Statut(TStatutFTP S, const std::string& Texte) {
  if (SurStatut) SurStatut(S, Texte);
}

void TClientFTP::Deconnecter() {
  E->Dossier.clear();
  E->TLS = false;
  E->Connectee = false;
  if (E->Poignee == nullptr) return;
  Statut(hsDisconnecting, "");
  CURL* h = E->Poignee;
  // Set to null before the event loop of Executer runs, so code called meanwhile sees the client
  // as disconnected and cannot free the handle twice.
  E->Poignee = nullptr;
  // Closing says goodbye to the server, which may be slow to answer.
  TTravailReseau::Executer([h](TTravailReseau&) { curl_easy_cleanup(h); });
  Statut(hsDisconnected, "");
}

// Encodes one segment at a time to keep the slashes between them: the folder "a b/c" gives the
// path "a%20b/c/". The final slash tells libcurl that the path is a folder; without it the last
// segment would be taken for a file.
std::string TClientFTP::Url(const std::string& Chemin, bool EstDossier) const {
  std::string u = "ftp://" + Parametres.Hote + ":" + std::to_string(Parametres.Port) + "/";
  size_t d = 0;
  bool premier = true;
  while (d < Chemin.size()) {
    size_t f = Chemin.find('/', d);
    if (f == std::string::npos) f = Chemin.size();
    if (!premier) u += '/';
    u += EncoderSegmentUrl(Chemin.substr(d, f - d));
    premier = false;
    d = f + 1;
  }
  if (EstDossier && !Chemin.empty()) u += '/';
  return u;
}

bool TClientFTP::Requete(const std::string& Chemin, bool EstDossier, bool Transfert, int64_t Total,
                         const std::function<void(void*)>& Reglages) {
  InitialiserCurl();
  E->Erreur.Effacer();
  if (Parametres.Hote.empty()) {
    E->Erreur = {CURLE_URL_MALFORMAT, true, "Echec de la connexion."};
    return false;
  }
  if (E->Poignee == nullptr) {
    E->Poignee = curl_easy_init();
    if (E->Poignee == nullptr) {
      E->Erreur = {CURLE_FAILED_INIT, true, "Echec de la connexion."};
      return false;
    }
    Statut(hsResolving, Parametres.Hote);
  }
  CURL* h = E->Poignee;
  // Clears the options but keeps the open connection, so the options must all be set again here
  // for each request.
  curl_easy_reset(h);
  ReglagesCommunsCurl(h, DelaisReseau().Reponse, true);
  const std::string url = Url(Chemin, EstDossier);
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_USERNAME, Parametres.Utilisateur.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, Parametres.MotDePasse.c_str());
  // With CURLUSESSL_ALL the request fails before the password is sent if the server refuses TLS;
  // with CURLUSESSL_TRY it goes on without.
  curl_easy_setopt(h, CURLOPT_USE_SSL, Parametres.TLSObligatoire ? CURLUSESSL_ALL : CURLUSESSL_TRY);
  curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, CURLFTPAUTH_TLS);
  // libcurl 7.87 and 7.88 cannot open a TLS data connection in active
  // mode: with TLS on, data connections are passive whatever the setting.
  const bool passif = Parametres.Passif || Parametres.TLSObligatoire || E->TLS;
  // No value means passive mode; "-" asks for active mode on the address libcurl picks by default.
  curl_easy_setopt(h, CURLOPT_FTPPORT, passif ? nullptr : "-");
  // Emptied so that the text of an earlier failure cannot appear in the message of this one.
  E->Tampon[0] = 0;
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, E->Tampon);

  TContexteRequete ctx;
  ctx.Client = this;
  ctx.Abandon = &E->Abandon;
  ctx.SurProgression = &SurProgression;
  ctx.SurStatut = &SurStatut;
  ctx.Secrets = {&Parametres.Utilisateur, &Parametres.MotDePasse};
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, Progression);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &ctx);
  curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, Trace);
  curl_easy_setopt(h, CURLOPT_DEBUGDATA, &ctx);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Ignorer);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, Ignorer);
  ctx.Transfert = Transfert;
  // Read before the exchange, which may change it; it serves below to judge a timeout.
  const bool nouvelle = !E->Connectee;
  // Called after the defaults, so the method's own options replace them, such as the write
  // functions that ignore the data.
  Reglages(&ctx);

  if (Transfert) {
    E->EnTransfert = true;
    if (SurDebutTransfert) SurDebutTransfert(Total);
    Statut(ftpTransfer, "");
  }
  CURLcode code = CURLE_OK;
  TTravailReseau::Executer([&](TTravailReseau& t) {
    ctx.Travail = &t;
    // Only the worker uses the handle here; this thread waits in Executer, so the references to
    // code and ctx stay valid.
    code = curl_easy_perform(h);
    ctx.Travail = nullptr;
  });
  // Reading and clearing in one step keeps this request's abandonment from stopping the next one.
  const bool abandon = E->Abandon.exchange(false);
  if (ctx.TLS) E->TLS = true;
  if (Transfert) {
    E->EnTransfert = false;
    Statut(abandon ? ftpAborted : ftpReady, "");
    if (SurFinTransfert) SurFinTransfert();
  }
  if (code == CURLE_OK) {
    E->Connectee = true;
    return true;
  }

  // A connect time of 0 means that the connection was not made during this request.
  curl_off_t connexion = 0;
  curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connexion);
  E->Erreur.Code = code;
  // A new connection that timed out before the server said anything was
  // never opened.
  E->Erreur.Connexion = code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
                        (code == CURLE_OPERATION_TIMEDOUT && (connexion == 0 || (nouvelle && !ctx.ReponseRecue)));
  E->Erreur.Texte = E->Erreur.Connexion ? "Echec de la connexion." : TexteErreurReseau(code, E->Tampon);
  // Copied because closing runs callbacks and an event loop, in which other code may change
  // E->Erreur.
  const TErreurReseau erreur = E->Erreur;
  Deconnecter();
  E->Erreur = erreur;
  return false;
}

// Asks for the login folder without its content, which is enough to connect and log in. An
// existing handle counts as connected; the server is not asked.
bool TClientFTP::Connecter() {
  if (Connecte()) return true;
  return Requete("", true, false, -1, [this](void*) { curl_easy_setopt(E->Poignee, CURLOPT_NOBODY, 1L); });
}

bool TClientFTP::ChangerDossier(const std::string& Dossier, bool Creer) {
  if (!CheminDistantValide(Dossier, true)) {
    E->Erreur = {CURLE_URL_MALFORMAT, false, "Le dossier du serveur est inaccessible."};
    return false;
  }
  const bool ok = Requete(Dossier, true, false, -1, [this, Creer](void*) {
    curl_easy_setopt(E->Poignee, CURLOPT_NOBODY, 1L);
    if (Creer) curl_easy_setopt(E->Poignee, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR));
  });
  // The folder is only remembered, to be put into later requests. An invalid path leaves the
  // former one, while a folder the server refuses leaves it empty, the connection being closed.
  if (ok) E->Dossier = Dossier;
  return ok;
}

bool TClientFTP::PreparerDonnees() {
  // In active mode the first exchange tells whether TLS is on (see Requete).
  if (Parametres.Passif || Parametres.TLSObligatoire || Connecte()) return true;
  const std::string dossier = E->Dossier;
  // Logging in sets E->TLS, which the request that follows reads to choose passive mode before it
  // opens a data connection.
  if (!Connecter()) return false;
  E->Dossier = dossier;
  return true;
}

namespace {
std::string Joindre(const std::string& Dossier, const std::string& Nom) {
  return Dossier.empty() ? Nom : Dossier + "/" + Nom;
}
}  // namespace

bool TClientFTP::Envoyer(const std::string& CheminLocal, const std::string& NomDistant) {
  E->Erreur.Effacer();
  // A name is a single segment: the folder comes from E->Dossier alone.
  if (!CheminDistantValide(NomDistant, false) || NomDistant.find('/') != std::string::npos) {
    E->Erreur = {CURLE_URL_MALFORMAT, false, "Nom de fichier invalide."};
    return false;
  }
  FILE* f = std::fopen(CheminLocal.c_str(), "rb");
  struct stat st {};
  // On some systems fopen also opens a folder for reading, hence the test for a regular file.
  if (f == nullptr || ::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    if (f != nullptr) std::fclose(f);
    E->Erreur = {CURLE_READ_ERROR, false, TexteErreurReseau(CURLE_READ_ERROR, "")};
    return false;
  }
  const int64_t taille = st.st_size;
  if (!PreparerDonnees()) {
    std::fclose(f);
    return false;
  }
  const bool ok = Requete(Joindre(E->Dossier, NomDistant), false, true, taille, [&](void* c) {
    auto* ctx = static_cast<TContexteRequete*>(c);
    ctx->Fichier = f;
    CURL* h = E->Poignee;
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, LireFichier);
    curl_easy_setopt(h, CURLOPT_READDATA, ctx);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(taille));
  });
  std::fclose(f);
  return ok;
}

// Asks about the file without fetching it. The answer is -1 when the name is invalid, when the
// request fails, or when the server gives no size.
int64_t TClientFTP::Taille(const std::string& NomDistant) {
  if (!CheminDistantValide(NomDistant, false)) return -1;
  if (!Requete(Joindre(E->Dossier, NomDistant), false, false, -1,
               [this](void*) { curl_easy_setopt(E->Poignee, CURLOPT_NOBODY, 1L); }))
    return -1;
  curl_off_t t = -1;
  if (curl_easy_getinfo(E->Poignee, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &t) != CURLE_OK) return -1;
  return t;
}

bool TClientFTP::Lister(std::vector<TEntreeFTP>& Entrees) {
  Entrees.clear();
  const std::string dossier = E->Dossier;
  if (!PreparerDonnees()) return false;
  std::string recu;
  auto lister = [&](const char* Commande) {
    // A first attempt that failed may have left part of a listing.
    recu.clear();
    return Requete(dossier, true, false, -1, [&](void* c) {
      auto* ctx = static_cast<TContexteRequete*>(c);
      ctx->Recu = &recu;
      // Replaces the command libcurl would send for a folder, while keeping its handling of the
      // data connection.
      curl_easy_setopt(E->Poignee, CURLOPT_CUSTOMREQUEST, Commande);
      curl_easy_setopt(E->Poignee, CURLOPT_WRITEFUNCTION, EcrireTexte);
      curl_easy_setopt(E->Poignee, CURLOPT_WRITEDATA, ctx);
    });
  };
  if (lister("MLSD")) {
    E->Dossier = dossier;
    Entrees = AnalyserListeMLSD(recu);
    return true;
  }
  // A server without the machine listing: the classic one.
  if (E->Erreur.Connexion || E->Erreur.Code == CURLE_ABORTED_BY_CALLBACK || E->Erreur.Code == CURLE_LOGIN_DENIED ||
      E->Erreur.Code == CURLE_OPERATION_TIMEDOUT || E->Erreur.Code == CURLE_PEER_FAILED_VERIFICATION ||
      E->Erreur.Code == CURLE_USE_SSL_FAILED || E->Erreur.Code == CURLE_REMOTE_ACCESS_DENIED)
    return false;
  // The failed MLSD closed the connection and emptied E->Dossier; this request connects again, and
  // the local copy gives the folder back.
  if (!lister("LIST")) return false;
  E->Dossier = dossier;
  // The local time tells AnalyserListeLIST which year to give the dates that lack one.
  QDateTime l = QDateTime::currentDateTime();
  Entrees = AnalyserListeLIST(recu, EncoderDate(l.date().year(), l.date().month(), l.date().day()) +
                                        EncoderHeure(l.time().hour(), l.time().minute()));
  return true;
}

bool TClientFTP::Recevoir(const std::string& NomDistant, const std::string& CheminLocal) {
  E->Erreur.Effacer();
  if (!CheminDistantValide(NomDistant, false) || NomDistant.find('/') != std::string::npos) {
    E->Erreur = {CURLE_URL_MALFORMAT, false, "Nom de fichier invalide."};
    return false;
  }
  // Done before the local file is made, so a failed connection leaves no empty file behind.
  if (!PreparerDonnees()) return false;
  // O_EXCL makes the opening fail when the file exists, so nothing is overwritten and the file
  // removed on failure below is the one made here. Only its owner may read it.
  const int fd = ::open(CheminLocal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "wb");
  if (f == nullptr) {
    if (fd >= 0) ::close(fd);
    E->Erreur = {CURLE_WRITE_ERROR, false, TexteErreurReseau(CURLE_WRITE_ERROR, "")};
    return false;
  }
  bool ok = Requete(Joindre(E->Dossier, NomDistant), false, true, -1, [&](void* c) {
    auto* ctx = static_cast<TContexteRequete*>(c);
    ctx->Fichier = f;
    curl_easy_setopt(E->Poignee, CURLOPT_WRITEFUNCTION, EcrireFichier);
    curl_easy_setopt(E->Poignee, CURLOPT_WRITEDATA, ctx);
  });
  // Write errors may show only when the buffers are emptied, so a download counts as done once its
  // data have reached the disk.
  const bool ecrit = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
  // Closed in a statement of its own, so that a failed flush does not skip it.
  const bool ferme = std::fclose(f) == 0;
  if (ok && !(ecrit && ferme)) {
    ok = false;
    E->Erreur = {CURLE_WRITE_ERROR, false, TexteErreurReseau(CURLE_WRITE_ERROR, "")};
  }
  if (!ok) ::unlink(CheminLocal.c_str());
  return ok;
}

bool TClientFTP::Commandes(const std::vector<std::string>& Lignes) {
  E->Erreur.Effacer();
  curl_slist* liste = nullptr;
  for (const std::string& l : Lignes) {
    // The name is what follows the first blank: "RNFR a b.txt" gives "a b.txt".
    const std::string nom = l.substr(l.find(' ') + 1);
    if (!CheminDistantValide(nom, false) || nom.find('/') != std::string::npos) {
      curl_slist_free_all(liste);
      E->Erreur = {CURLE_URL_MALFORMAT, false, "Nom de fichier invalide."};
      return false;
    }
    // curl_slist_append copies the text, but the list itself must live until the request has
    // ended; it is freed after Requete.
    liste = curl_slist_append(liste, l.c_str());
  }
  // Sent in the current folder, once there.
  const std::string dossier = E->Dossier;
  const bool ok = Requete(dossier, true, false, -1, [&](void*) {
    curl_easy_setopt(E->Poignee, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(E->Poignee, CURLOPT_POSTQUOTE, liste);
  });
  curl_slist_free_all(liste);
  if (ok) E->Dossier = dossier;
  return ok;
}

bool TClientFTP::Renommer(const std::string& Ancien, const std::string& Nouveau) {
  // RNTO must directly follow RNFR on the same connection, so both go in one list; libcurl stops
  // at a refused command, and RNTO is then not sent.
  return Commandes({"RNFR " + Ancien, "RNTO " + Nouveau});
}

bool TClientFTP::Supprimer(const std::string& Nom) { return Commandes({"DELE " + Nom}); }
