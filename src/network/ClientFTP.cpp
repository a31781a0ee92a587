/*
 * Runs a blocking FTP client over one libcurl easy handle, kept from request to request so that
 * its control connection is reused. Connecting, listing, sizing, sending, receiving and commands
 * all go through Requete, which resets the handle, sets the common options, lets the caller add
 * its own, then performs on a worker. The libcurl callbacks share a context that lives on
 * Requete's stack and post progress and status from there. The client's state holds the handle,
 * the current folder, the last error and whether TLS was seen. A failed transfer closes the
 * connection and empties the folder, so callers that need the folder afterwards copy it first.
 */
#include "network/ClientFTP.h"
#include "network/EchecConnexion.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Every occurrence of the secrets in a text replaced by stars.
std::string MasquerSecrets(std::string Texte, const std::vector<const std::string*>& Secrets) {
  for (const std::string* s : Secrets) {
    // An empty secret would be found at every position, so the loop below would insert stars
    // without end.
    if (s->empty()) continue;
    // The search resumes after the four stars just written, so a secret that itself contains stars
    // is not found again in its own mask.
    for (size_t p = Texte.find(*s); p != std::string::npos; p = Texte.find(*s, p + 4))
      Texte.replace(p, s->size(), "****");
  }
  return Texte;
}

// The system's local time (the year of the classic listing's recent dates).
TDateHeure HeureLocale() {
  const std::time_t t = std::time(nullptr);
  std::tm l{};
  ::localtime_r(&t, &l);
  // tm_year counts from 1900 and tm_mon from 0: 100 and 11 give year 2000, month 12. Seconds are
  // left out.
  return EncoderDate(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday) + EncoderHeure(l.tm_hour, l.tm_min);
}

}  // namespace

// --- the FTP client --------------------------------------------------------------------------

struct TClientFTP::TEtat {
  CURL* Poignee = nullptr;
  std::string Dossier;
  // Set by Abandonner and read by Progression on the worker while a request runs, hence atomic.
  std::atomic<bool> Abandon{false};
  std::atomic<bool> EnTransfert{false};
  // The control connection is under TLS (seen in libcurl's trace).
  bool TLS = false;
  // A request succeeded on the open connection.
  bool Connectee = false;
  TErreurReseau Erreur;
  // Held here and not in Requete because the handle keeps the buffer's address after the request
  // has returned.
  char Tampon[CURL_ERROR_SIZE] = {};
};

namespace {

// What the callbacks of one request share, on the worker.
struct TContexteRequete {
  TClientFTP* Client = nullptr;
  // Set only while curl_easy_perform runs; with nullptr the callbacks post nothing.
  TTravailReseau* Travail = nullptr;
  std::atomic<bool>* Abandon = nullptr;
  std::atomic<int64_t> Fait{0};
  std::atomic<bool> ProgressionPostee{false};
  // Below any real count, so that a first count of 0 is reported too.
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

// Called by libcurl on the worker, also while nothing moves, which is what lets an abandon stop a
// stalled request: a result other than 0 ends it with CURLE_ABORTED_BY_CALLBACK. The larger of the
// two counts serves both directions, since a transfer moves data one way.
int Progression(void* Ctx, curl_off_t, curl_off_t Recus, curl_off_t, curl_off_t Envoyes) {
  auto* c = static_cast<TContexteRequete*>(Ctx);
  if (c->Abandon->load()) return 1;
  const int64_t fait = std::max<int64_t>(Recus, Envoyes);
  if (c->Transfert && fait != c->DernierFait && c->Travail != nullptr && *c->SurProgression) {
    c->DernierFait = fait;
    c->Fait = fait;
    // At most one progress call waits at a time. If the counts 10, 20 and 30 arrive before it
    // runs, one call is posted and it reports 30.
    if (!c->ProgressionPostee.exchange(true))
      c->Travail->Poster([c] {
        // Lowered before Fait is read: a count stored after that reading finds the flag down and
        // posts again, so the last one is not lost.
        c->ProgressionPostee = false;
        (*c->SurProgression)(c->Fait.load());
      });
  }
  return 0;
}

// Libcurl's debug callback, on the worker. TLS and ReponseRecue are noted before the test for a
// status handler, because Requete needs them even when nobody listens.
int Trace(CURL*, curl_infotype Type, char* Donnees, size_t Taille, void* Ctx) {
  auto* c = static_cast<TContexteRequete*>(Ctx);
  const std::string texte(Donnees, Taille);
  if (Type == CURLINFO_TEXT && texte.rfind("SSL connection using", 0) == 0) c->TLS = true;
  if (Type == CURLINFO_HEADER_IN) c->ReponseRecue = true;
  if (c->Travail == nullptr || !*c->SurStatut) return 0;
  auto poster = [c](TStatutFTP s, std::string t) {
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    // Captures the text by value: libcurl's buffer and the local copy are gone by the time the
    // posted call runs.
    c->Travail->Poster([c, s, t] { (*c->SurStatut)(s, t); });
  };
  if (Type == CURLINFO_TEXT) {
    if (texte.rfind("  Trying", 0) == 0 || texte.rfind("Trying", 0) == 0)
      poster(hsConnecting, texte);
    else if (texte.rfind("Connected to", 0) == 0)
      poster(hsConnected, texte);
  } else if (Type == CURLINFO_HEADER_IN) {
    // The server's replies; the commands sent are never reported.
    for (const std::string& l : LignesServeur(texte)) poster(hsStatusText, MasquerSecrets(l, c->Secrets));
  }
  return 0;
}

// Has to claim the whole block: libcurl takes any other count for a write error and ends the
// request.
size_t Ignorer(char*, size_t Taille, size_t N, void*) { return Taille * N; }

size_t EcrireTexte(char* Donnees, size_t Taille, size_t N, void* Ctx) {
  auto* c = static_cast<TContexteRequete*>(Ctx);
  c->Recu->append(Donnees, Taille * N);
  return Taille * N;
}

size_t EcrireFichier(char* Donnees, size_t Taille, size_t N, void* Ctx) {
  auto* c = static_cast<TContexteRequete*>(Ctx);
  // A short count, on a full disk for instance, makes libcurl stop with CURLE_WRITE_ERROR.
  return std::fwrite(Donnees, 1, Taille * N, c->Fichier);
}

size_t LireFichier(char* Tampon, size_t Taille, size_t N, void* Ctx) {
  auto* c = static_cast<TContexteRequete*>(Ctx);
  const size_t lu = std::fread(Tampon, 1, Taille * N, c->Fichier);
  // To libcurl 0 means the end of the file, so a read error needs its own code or it would pass
  // for a finished file.
  if (lu == 0 && std::ferror(c->Fichier)) return CURL_READFUNC_ABORT;
  return lu;
}

// A folder path of the server: segments that are neither empty, "." nor
// "..", without control characters or backslashes.
bool CheminDistantValide(const std::string& Chemin, bool VideAdmis) {
  if (Chemin.empty()) return VideAdmis;
  size_t d = 0;
  // The bound includes the size itself so that a trailing slash is seen: "a/" yields "a", then an
  // empty segment at position 2, and is refused. A leading slash is refused the same way.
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
  // Without a handler, the closing that follows cannot call into an owner that is itself being
  // destroyed.
  SurStatut = nullptr;
  Deconnecter();
}

// True once the handle exists, which is already so during the first request, before the server has
// answered.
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
  // Cleared before the worker starts, so that a second call arriving meanwhile returns early
  // instead of freeing the handle twice.
  E->Poignee = nullptr;
  // Closing says goodbye to the server, which may be slow to answer.
  TTravailReseau::Executer([h](TTravailReseau&) { curl_easy_cleanup(h); });
  Statut(hsDisconnected, "");
}

// Encodes segment by segment so the slashes stay separators. The final slash tells libcurl that
// the path is a folder: "a/b" ends as "a/b/" for a folder and as "a/b" for a file. An empty path
// is the login folder, whose slash is already there.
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

// Reglages receives the request's TContexteRequete as void*, that type being local to this file.
// Total is only handed to SurDebutTransfert, -1 when the size is unknown.
bool TClientFTP::Requete(const std::string& Chemin, bool EstDossier, bool Transfert, int64_t Total,
                         const std::function<void(void*)>& Reglages) {
  InitialiserCurl();
  E->Erreur.Effacer();
  if (Parametres.Hote.empty()) {
    E->Erreur = {CURLE_URL_MALFORMAT, true, TexteEchecConnexion(CURLE_URL_MALFORMAT, 0, "", 0)};
    return false;
  }
  if (E->Poignee == nullptr) {
    E->Poignee = curl_easy_init();
    if (E->Poignee == nullptr) {
      E->Erreur = {CURLE_FAILED_INIT, true, TexteEchecConnexion(CURLE_FAILED_INIT, 0, Parametres.Hote, Parametres.Port)};
      return false;
    }
    Statut(hsResolving, Parametres.Hote);
  }
  CURL* h = E->Poignee;
  // Drops the options of the previous request, such as UPLOAD or CUSTOMREQUEST, but keeps the open
  // connection.
  curl_easy_reset(h);
  ReglagesCommunsCurl(h, DelaisReseau().Reponse, true);
  const std::string url = Url(Chemin, EstDossier);
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_USERNAME, Parametres.Utilisateur.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, Parametres.MotDePasse.c_str());
  // When TLS is required, a server that refuses it fails the request; otherwise the session goes
  // on without it.
  curl_easy_setopt(h, CURLOPT_USE_SSL, Parametres.TLSObligatoire ? CURLUSESSL_ALL : CURLUSESSL_TRY);
  curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, CURLFTPAUTH_TLS);
  // libcurl 7.87 and 7.88 cannot open a TLS data connection in active
  // mode: with TLS on, data connections are passive whatever the setting.
  const bool passif = Parametres.Passif || Parametres.TLSObligatoire || E->TLS;
  // nullptr selects passive mode; "-" selects active mode on the address the control connection
  // uses.
  curl_easy_setopt(h, CURLOPT_FTPPORT, passif ? nullptr : "-");
  E->Tampon[0] = 0;
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, E->Tampon);

  TContexteRequete ctx;
  ctx.Client = this;
  ctx.Abandon = &E->Abandon;
  ctx.SurProgression = &SurProgression;
  ctx.SurStatut = &SurStatut;
  ctx.Secrets = {&Parametres.Utilisateur, &Parametres.MotDePasse};
  // Libcurl calls the progress function only with this at 0, and abandoning depends on that
  // function.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, Progression);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &ctx);
  // The trace function is called only in verbose mode; without it TLS would never be noticed.
  curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, Trace);
  curl_easy_setopt(h, CURLOPT_DEBUGDATA, &ctx);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Ignorer);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, Ignorer);
  ctx.Transfert = Transfert;
  const bool nouvelle = !E->Connectee;
  // Comes after the defaults, so a caller can replace Ignorer with its own write function.
  Reglages(&ctx);

  if (Transfert) {
    E->EnTransfert = true;
    if (SurDebutTransfert) SurDebutTransfert(Total);
    Statut(ftpTransfer, "");
  }
  CURLcode code = CURLE_OK;
  // code and ctx are read right after, and posted calls point to ctx: this relies on Executer
  // returning only once all of them are done.
  TTravailReseau::Executer([&](TTravailReseau& t) {
    ctx.Travail = &t;
    code = curl_easy_perform(h);
    ctx.Travail = nullptr;
  });
  // Read and cleared in one step, so an abandon given during this request does not stop the next
  // one.
  const bool abandon = E->Abandon.exchange(false);
  if (ctx.TLS) E->TLS = true;
  // Reached on failure as well, so each SurDebutTransfert is matched by a SurFinTransfert.
  if (Transfert) {
    E->EnTransfert = false;
    Statut(abandon ? ftpAborted : ftpReady, "");
    if (SurFinTransfert) SurFinTransfert();
  }
  if (code == CURLE_OK) {
    E->Connectee = true;
    return true;
  }

  curl_off_t connexion = 0;
  // Read before Deconnecter frees the handle; 0 means that no connection was made.
  curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connexion);
  E->Erreur.Code = code;
  // A new connection that timed out before the server said anything was
  // never opened.
  E->Erreur.Connexion = code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
                        (code == CURLE_OPERATION_TIMEDOUT && (connexion == 0 || (nouvelle && !ctx.ReponseRecue)));
  long systeme = 0;
  curl_easy_getinfo(h, CURLINFO_OS_ERRNO, &systeme);
  E->Erreur.Texte = E->Erreur.Connexion ? TexteEchecConnexion(code, systeme, Parametres.Hote, Parametres.Port)
                                        : TexteErreurReseau(code, E->Tampon);
  // Deconnecter runs status handlers, which may use the client; the copy ensures the caller finds
  // this failure's error.
  const TErreurReseau erreur = E->Erreur;
  Deconnecter();
  E->Erreur = erreur;
  return false;
}

bool TClientFTP::Connecter() {
  if (Connecte()) return true;
  // With no body asked for, this logs in without opening a data connection.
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
  // The path counts from the login folder, not from the current one, and is kept only once the
  // server has accepted it.
  if (ok) E->Dossier = Dossier;
  return ok;
}

// Without this, a first request in active mode would choose its data mode while E->TLS is still
// false.
bool TClientFTP::PreparerDonnees() {
  // In active mode the first exchange tells whether TLS is on (see Requete).
  if (Parametres.Passif || Parametres.TLSObligatoire || Connecte()) return true;
  const std::string dossier = E->Dossier;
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
  if (!CheminDistantValide(NomDistant, false) || NomDistant.find('/') != std::string::npos) {
    E->Erreur = {CURLE_URL_MALFORMAT, false, "Nom de fichier invalide."};
    return false;
  }
  FILE* f = std::fopen(CheminLocal.c_str(), "rb");
  struct stat st {};
  // Opening a folder for reading can succeed, so the type is checked too; only a regular file has
  // a size to announce.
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

// Returns -1 for a refused name, a failed request or a size the server does not give.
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
  // A refused MLSD goes through Deconnecter, which empties E->Dossier; the second attempt and the
  // restoring use this copy.
  const std::string dossier = E->Dossier;
  if (!PreparerDonnees()) return false;
  std::string recu;
  auto lister = [&](const char* Commande) {
    // Drops what a failed first attempt may have received, so that the two formats never mix.
    recu.clear();
    return Requete(dossier, true, false, -1, [&](void* c) {
      auto* ctx = static_cast<TContexteRequete*>(c);
      ctx->Recu = &recu;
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
  if (!lister("LIST")) return false;
  E->Dossier = dossier;
  Entrees = AnalyserListeLIST(recu, HeureLocale());
  return true;
}

bool TClientFTP::Recevoir(const std::string& NomDistant, const std::string& CheminLocal) {
  E->Erreur.Effacer();
  if (!CheminDistantValide(NomDistant, false) || NomDistant.find('/') != std::string::npos) {
    E->Erreur = {CURLE_URL_MALFORMAT, false, "Nom de fichier invalide."};
    return false;
  }
  if (!PreparerDonnees()) return false;
  // O_EXCL refuses an existing file, so the unlink after a failure removes only a file created
  // here. Opening it after PreparerDonnees leaves nothing behind when the connection fails.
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
  const bool ecrit = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
  // Closed whatever the flush gave, and its result counts: a write error may show only here.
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
    // The name is what follows the first space: "DELE x" gives "x".
    const std::string nom = l.substr(l.find(' ') + 1);
    if (!CheminDistantValide(nom, false) || nom.find('/') != std::string::npos) {
      curl_slist_free_all(liste);
      E->Erreur = {CURLE_URL_MALFORMAT, false, "Nom de fichier invalide."};
      return false;
    }
    liste = curl_slist_append(liste, l.c_str());
  }
  // Sent in the current folder, once there.
  const std::string dossier = E->Dossier;
  const bool ok = Requete(dossier, true, false, -1, [&](void*) {
    curl_easy_setopt(E->Poignee, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(E->Poignee, CURLOPT_POSTQUOTE, liste);
  });
  // Libcurl does not copy the list, so it is freed only after the request.
  curl_slist_free_all(liste);
  if (ok) E->Dossier = dossier;
  return ok;
}

bool TClientFTP::Renommer(const std::string& Ancien, const std::string& Nouveau) {
  // Both go in one request because RNTO must directly follow RNFR; if the server refuses the
  // first, libcurl does not send the second.
  return Commandes({"RNFR " + Ancien, "RNTO " + Nouveau});
}

bool TClientFTP::Supprimer(const std::string& Nom) { return Commandes({"DELE " + Nom}); }
