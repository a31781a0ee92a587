/*
 * Parses and formats mail addresses and headers, and sends one message through libcurl.
 * AnalyserDestinataires cuts a text into addresses and checks each one, while EncoderEnTete and
 * FormaterAdresse make header text. EnvoyerSMTP takes the envelope addresses and header lines as
 * already prepared: it neither checks nor encodes them, only the names of attached files. It
 * builds the request on a fresh handle, runs it on a worker thread through
 * TTravailReseau::Executer, then turns a failure into the user's text. No state is kept here
 * between two messages.
 */
#include "network/EnvoiSMTP.h"
#include "network/EchecConnexion.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

// The server's reply code of a refusal, in the user's words: libcurl's
// detail ("RCPT failed: 550") carries it, else the last reply's code.
std::string ReponseServeur(const std::string& Detail, long Reponse) {
  std::string code;
  // Only the digits after the first colon are kept: "RCPT failed: 550" gives "550". Without a
  // colon the substring starts at the end of the text, so it is empty and Reponse decides.
  for (char c : Detail.substr(Detail.find(':') == std::string::npos ? Detail.size() : Detail.find(':')))
    if (c >= '0' && c <= '9') code += c;
  if (code.empty() && Reponse > 0) code = std::to_string(Reponse);
  return code.empty() ? std::string("sans code de réponse") : "réponse " + code + " du serveur";
}

// Refuses blanks, control characters, the delimiters and every byte from 0x7F up, hence any
// non-ASCII UTF-8. '@' passes, so AdresseMailValide has to count it itself.
bool CaractereAdresse(unsigned char c) {
  if (c <= 0x20 || c >= 0x7F) return false;
  return std::string_view("()<>[]\\,;:\"").find(static_cast<char>(c)) == std::string_view::npos;
}

// Trims spaces and tabs at both ends. A text of blanks only returns early, which leaves f a real
// position below.
std::string Espaces(const std::string& T) {
  size_t d = T.find_first_not_of(" \t");
  if (d == std::string::npos) return std::string();
  size_t f = T.find_last_not_of(" \t");
  return T.substr(d, f - d + 1);
}

// A CR or LF in a name would start another header line once the name is written into one. Tabs and
// UTF-8 bytes from 0x80 up are accepted.
bool SansSautDeLigne(std::string_view T) {
  for (unsigned char c : T)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  return true;
}

std::string Base64(std::string_view Octets) {
  static const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string r;
  // Every group of three bytes, even incomplete, takes four characters: 45 bytes give 47 / 3 * 4 =
  // 60.
  r.reserve((Octets.size() + 2) / 3 * 4);
  size_t i = 0;
  // Adding to i, rather than subtracting from the unsigned size, keeps texts shorter than three
  // bytes from wrapping around.
  for (; i + 3 <= Octets.size(); i += 3) {
    const uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(Octets[i])) << 16 |
                       static_cast<uint32_t>(static_cast<unsigned char>(Octets[i + 1])) << 8 |
                       static_cast<unsigned char>(Octets[i + 2]);
    r += alphabet[v >> 18];
    r += alphabet[(v >> 12) & 63];
    r += alphabet[(v >> 6) & 63];
    r += alphabet[v & 63];
  }
  // One or two bytes remain, and the missing ones count as zero bits and are shown by '=': "A"
  // gives "QQ==", "AB" gives "QUI=".
  if (i < Octets.size()) {
    const bool deux = i + 1 < Octets.size();
    const uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(Octets[i])) << 16 |
                       (deux ? static_cast<uint32_t>(static_cast<unsigned char>(Octets[i + 1])) << 8 : 0u);
    r += alphabet[v >> 18];
    r += alphabet[(v >> 12) & 63];
    r += deux ? alphabet[(v >> 6) & 63] : '=';
    r += '=';
  }
  return r;
}

// Owns a libcurl string list and frees it at the end of its scope; an empty list is a null
// pointer, which the free accepts.
struct TListe {
  curl_slist* L = nullptr;
  ~TListe() { curl_slist_free_all(L); }
  bool Ajouter(const std::string& S) {
    // The append answers null on failure and leaves the old list intact, so L is replaced only on
    // success; otherwise the list would be lost and never freed.
    curl_slist* n = curl_slist_append(L, S.c_str());
    if (n == nullptr) return false;
    L = n;
    return true;
  }
};

// The name of an attached file in its header (its file name, encoded when
// it is not plain ASCII).
std::string NomPieceJointe(const std::string& Chemin) {
  std::string nom = std::filesystem::path(Chemin).filename().string();
  // Quotes, backslashes and control characters would upset the quoted file name of the part's
  // header, so each becomes '_' before the encoding is chosen.
  for (char& c : nom)
    if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
  return EncoderEnTete(nom);
}

// The error_code form makes a missing path answer false instead of throwing. Folders are refused
// even when access() allows reading them.
bool FichierLisible(const std::string& Chemin) {
  std::error_code e;
  return std::filesystem::is_regular_file(Chemin, e) && ::access(Chemin.c_str(), R_OK) == 0;
}

}  // namespace

// --- addresses and headers ------------------------------------------------------------------

bool AdresseMailValide(std::string_view A) {
  // There must be exactly one '@', with text on both sides. The domain needs no dot, so
  // "a@localhost" is accepted.
  const size_t arobase = A.find('@');
  if (arobase == std::string_view::npos || arobase == 0 || arobase + 1 >= A.size()) return false;
  if (A.find('@', arobase + 1) != std::string_view::npos || A.size() > 254) return false;
  for (unsigned char c : A)
    if (!CaractereAdresse(c)) return false;
  // The test on the position of '@' ensures that the domain is not empty, which front() and back()
  // require.
  const std::string_view domaine = A.substr(arobase + 1);
  if (domaine.front() == '.' || domaine.back() == '.' || domaine.find("..") != std::string_view::npos) return false;
  return true;
}

bool AnalyserDestinataires(const std::string& Texte, std::vector<TAdresseMail>& Adresses, std::string& Fautive) {
  Adresses.clear();
  Fautive.clear();
  std::vector<std::string> elements;
  std::string courant;
  bool guillemets = false;
  for (char c : Texte) {
    // Quotes stay in the item and only switch the separators off. With an unclosed quote the rest
    // of the text becomes one item, which is refused below because a quote remains in its name or
    // address.
    if (c == '"') guillemets = !guillemets;
    if (!guillemets && (c == ',' || c == ';')) {
      elements.push_back(courant);
      courant.clear();
    } else {
      courant += c;
    }
  }
  elements.push_back(courant);
  for (const std::string& brut : elements) {
    const std::string e = Espaces(brut);
    // Empty items are passed over, so a trailing or doubled separator is no error.
    if (e.empty()) continue;
    TAdresseMail a;
    const size_t ouvre = e.rfind('<');
    if (ouvre != std::string::npos && e.back() == '>') {
      a.Adresse = Espaces(e.substr(ouvre + 1, e.size() - ouvre - 2));
      a.Nom = Espaces(e.substr(0, ouvre));
      if (a.Nom.size() >= 2 && a.Nom.front() == '"' && a.Nom.back() == '"') a.Nom = a.Nom.substr(1, a.Nom.size() - 2);
    } else {
      a.Adresse = e;
    }
    // The surrounding quotes are gone by now, so a quote still in the name is unbalanced or inside
    // it, and the item is refused.
    if (!AdresseMailValide(a.Adresse) || !SansSautDeLigne(a.Nom) || a.Nom.find('"') != std::string::npos) {
      Fautive = e;
      return false;
    }
    Adresses.push_back(a);
  }
  if (Adresses.empty()) {
    Fautive = Texte;
    return false;
  }
  return true;
}

std::string EncoderEnTete(std::string_view U) {
  // Plain text holding "=?" is encoded as well, or a mail reader could take it for an encoded
  // word.
  bool simple = U.find("=?") == std::string_view::npos;
  for (unsigned char c : U)
    if (c < 0x20 || c > 0x7E) simple = false;
  if (simple) return std::string(U);
  // Words of at most 45 bytes (60 once encoded), cut between characters.
  std::string r;
  size_t d = 0;
  while (d < U.size()) {
    // While the byte at f continues a UTF-8 character, f moves back: a two-byte character at 44
    // and 45 goes whole into the next word. The bound d + 1 keeps at least one byte per word, so
    // the loop ends even on malformed text.
    size_t f = std::min(U.size(), d + 45);
    while (f < U.size() && f > d + 1 && (static_cast<unsigned char>(U[f]) & 0xC0) == 0x80) --f;
    if (!r.empty()) r += ' ';
    // The 12 characters of markup bring a full word to 72, under the 75 that RFC 2047 allows.
    // Readers drop the blank between two encoded words, so it adds nothing to the text.
    r += "=?UTF-8?B?" + Base64(U.substr(d, f - d)) + "?=";
    d = f;
  }
  return r;
}

// Picks the lightest form the name allows: bare, quoted when it holds delimiters ("Dupont, Jean"
// between quotes), or encoded. Encoding is tested first because encoded words are not recognised
// inside quotes.
std::string FormaterAdresse(const std::string& Nom, const std::string& Adresse) {
  if (Nom.empty()) return Adresse;
  bool ascii = Nom.find("=?") == std::string::npos;
  bool special = false;
  for (unsigned char c : Nom) {
    if (c < 0x20 || c > 0x7E) ascii = false;
    if (std::string_view("()<>[]:;@\\,.\"").find(static_cast<char>(c)) != std::string_view::npos) special = true;
  }
  if (!ascii) return EncoderEnTete(Nom) + " <" + Adresse + ">";
  if (!special) return Nom + " <" + Adresse + ">";
  std::string q = "\"";
  for (char c : Nom) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\" <" + Adresse + ">";
}

// --- sending --------------------------------------------------------------------------------------

bool EnvoyerSMTP(const TParametresSMTP& P, const TMessageMail& M, TErreurReseau& Erreur) {
  InitialiserCurl();
  Erreur.Effacer();
  // Attached files are checked before any connection is made, so an unreadable one never starts an
  // exchange with the server.
  for (const TPieceJointe& piece : M.PiecesJointes) {
    if (!FichierLisible(piece.Chemin)) {
      Erreur.Code = CURLE_READ_ERROR;
      Erreur.Texte = "Le fichier joint est illisible : " + piece.Chemin;
      return false;
    }
  }
  std::unique_ptr<CURL, void (*)(CURL*)> h(curl_easy_init(), curl_easy_cleanup);
  if (!h) {
    Erreur = {CURLE_FAILED_INIT, true, TexteEchecConnexion(CURLE_FAILED_INIT, 0, P.Hote, P.Port)};
    return false;
  }
  CURL* c = h.get();
  ReglagesCommunsCurl(c, DelaisReseau().ReponseSMTP, true);
  const std::string url = std::string(P.Implicite ? "smtps://" : "smtp://") + P.Hote + ":" + std::to_string(P.Port);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // The password leaves only under TLS: STARTTLS is then required.
  curl_easy_setopt(c, CURLOPT_USE_SSL, P.Authentification ? CURLUSESSL_ALL : CURLUSESSL_TRY);
  if (P.Authentification) {
    curl_easy_setopt(c, CURLOPT_USERNAME, P.Utilisateur.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, P.MotDePasse.c_str());
    // Both mechanisms hand the password itself to the server, hence the TLS demanded above.
    curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN;AUTH=PLAIN");
  }
  const std::string de = "<" + M.Expediteur + ">";
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.c_str());
  // libcurl keeps pointers to these lists without copying them, so they must live until the
  // transfer is over.
  TListe destinataires, entetes;
  for (const std::string& d : M.Destinataires) destinataires.Ajouter("<" + d + ">");
  for (const std::string& e : M.EnTetes) entetes.Ajouter(e);
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinataires.L);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, entetes.L);

  std::unique_ptr<curl_mime, void (*)(curl_mime*)> mime(curl_mime_init(c), curl_mime_free);
  curl_mimepart* texte = curl_mime_addpart(mime.get());
  curl_mime_data(texte, M.Corps.data(), M.Corps.size());
  curl_mime_type(texte, "text/plain; charset=UTF-8");
  curl_mime_encoder(texte, "quoted-printable");
  for (const TPieceJointe& piece : M.PiecesJointes) {
    curl_mimepart* p = curl_mime_addpart(mime.get());
    // The contents are read during the transfer, not here. This call also sets the part's file
    // name from the path, so curl_mime_filename must come after it.
    if (curl_mime_filedata(p, piece.Chemin.c_str()) != CURLE_OK) {
      Erreur.Code = CURLE_READ_ERROR;
      Erreur.Texte = "Le fichier joint est illisible : " + piece.Chemin;
      return false;
    }
    curl_mime_filename(p, NomPieceJointe(piece.Chemin).c_str());
    curl_mime_type(p, piece.Type.empty() ? "application/octet-stream" : piece.Type.c_str());
    curl_mime_encoder(p, "base64");
  }
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
  char tampon[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, tampon);

  CURLcode code = CURLE_OK;
  // The local variables can be captured by reference because Executer returns only once the worker
  // thread has ended.
  TTravailReseau::Executer([&](TTravailReseau&) { code = curl_easy_perform(c); });
  if (code == CURLE_OK) return true;

  curl_off_t connexion = 0;
  curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &connexion);
  long reponse = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reponse);
  Erreur.Code = code;
  // A timeout counts as a failed connection when no connection was made or when the server
  // accepted it but never sent a reply code. After a first reply, a timeout gets the general text
  // instead.
  Erreur.Connexion = code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
                     (code == CURLE_OPERATION_TIMEDOUT && (connexion == 0 || reponse == 0));
  const std::string detail = tampon;
  long systeme = 0;
  curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &systeme);
  // Connection failures come first; then the start of libcurl's detail tells a refused recipient
  // from a refused sender, and the rest goes by the error code.
  if (Erreur.Connexion)
    Erreur.Texte = TexteEchecConnexion(code, systeme, P.Hote, P.Port);
  else if (detail.rfind("RCPT failed", 0) == 0)
    Erreur.Texte = "Le serveur de messagerie a refusé un destinataire (" + ReponseServeur(detail, reponse) + ").";
  else if (detail.rfind("MAIL failed", 0) == 0)
    Erreur.Texte = "Le serveur de messagerie a refusé l'expéditeur (" + ReponseServeur(detail, reponse) + ").";
  else
    Erreur.Texte = TexteErreurReseau(code, detail);
  return false;
}
