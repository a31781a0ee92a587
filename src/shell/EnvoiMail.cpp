#include "shell/EnvoiMail.h"

#include <curl/curl.h>

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTextDocument>
#include <memory>
#include <random>

#include "LibKOVA/controls/TexteRiche.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "model/EnteteCourrier.h"
#include "model/FluxTable.h"
#include "model/ParametreCFG.h"

namespace {

// Lines separated by "\n" whatever the line ends were.
std::string LignesUnix(std::string T) {
  std::string r;
  r.reserve(T.size());
  for (size_t i = 0; i < T.size(); ++i) {
    if (T[i] == '\r') {
      r += '\n';
      if (i + 1 < T.size() && T[i + 1] == '\n') ++i;
    } else {
      r += T[i];
    }
  }
  return r;
}

bool CaractereAdresse(unsigned char c) {
  if (c <= 0x20 || c >= 0x7F) return false;
  return std::string_view("()<>[]\\,;:\"").find(static_cast<char>(c)) == std::string_view::npos;
}

std::string Espaces(const std::string& T) {
  size_t d = T.find_first_not_of(" \t");
  if (d == std::string::npos) return std::string();
  size_t f = T.find_last_not_of(" \t");
  return T.substr(d, f - d + 1);
}

bool SansSautDeLigne(std::string_view T) {
  for (unsigned char c : T)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  return true;
}

std::string Domaine(const std::string& Adresse) {
  const size_t a = Adresse.find('@');
  return a == std::string::npos ? std::string("localhost") : Adresse.substr(a + 1);
}

}  // namespace

std::string TexteBrutCorps(std::string_view Octets) {
  QTextDocument document;
  LireRTF(Octets, document);
  return document.toPlainText().toStdString();
}

// --- addresses and headers ------------------------------------------------------------------

bool AdresseMailValide(std::string_view A) {
  const size_t arobase = A.find('@');
  if (arobase == std::string_view::npos || arobase == 0 || arobase + 1 >= A.size()) return false;
  if (A.find('@', arobase + 1) != std::string_view::npos || A.size() > 254) return false;
  for (unsigned char c : A)
    if (!CaractereAdresse(c)) return false;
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
  bool simple = U.find("=?") == std::string_view::npos;
  for (unsigned char c : U)
    if (c < 0x20 || c > 0x7E) simple = false;
  if (simple) return std::string(U);
  // Words of at most 45 bytes (60 once encoded), cut between characters.
  std::string r;
  size_t d = 0;
  while (d < U.size()) {
    size_t f = std::min(U.size(), d + 45);
    while (f < U.size() && f > d + 1 && (static_cast<unsigned char>(U[f]) & 0xC0) == 0x80) --f;
    const QByteArray b = QByteArray(U.data() + d, static_cast<qsizetype>(f - d)).toBase64();
    if (!r.empty()) r += ' ';
    r += "=?UTF-8?B?" + b.toStdString() + "?=";
    d = f;
  }
  return r;
}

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

std::string DateMail(TDateHeure Instant) {
  const double jours = std::floor(Instant);
  const qint64 ms = static_cast<qint64>(std::llround((Instant - jours) * 86400000.0));
  const QDateTime d(QDate(1899, 12, 30).addDays(static_cast<qint64>(jours)), QTime(0, 0).addMSecs(static_cast<int>(ms)),
                    Qt::LocalTime);
  return d.toString(Qt::RFC2822Date).toStdString();
}

bool ComposerMail(const TypeEnteteCourrier& Entete, const std::string& Destinataires, const std::string& Objet,
                  const std::string& CorpsUtf8, const std::vector<std::string>* PiecesJointes, bool Copie,
                  bool AccuseReception, TDateHeure Instant, TMessageMail& M, std::string& Erreur) {
  M = TMessageMail();
  Erreur.clear();
  const std::string propre = Rogner(Entete.Mail);
  if (!AdresseMailValide(propre)) {
    Erreur = "Adresse électronique invalide : " + Cp1252VersUtf8(propre);
    return false;
  }
  std::vector<TAdresseMail> adresses;
  std::string fautive;
  if (!AnalyserDestinataires(Destinataires, adresses, fautive)) {
    Erreur = "Adresse électronique invalide : " + Cp1252VersUtf8(fautive);
    return false;
  }
  if (!SansSautDeLigne(Objet)) {
    Erreur = "L'objet du mail ne peut pas contenir de retour à la ligne.";
    return false;
  }
  const std::string gerant = Cp1252VersUtf8(Rogner(Entete.NomGerant));
  if (!SansSautDeLigne(gerant)) {
    Erreur = "Le nom du gérant ne peut pas contenir de retour à la ligne.";
    return false;
  }

  M.Expediteur = propre;
  std::string a;
  for (const TAdresseMail& ad : adresses) {
    M.Destinataires.push_back(ad.Adresse);
    if (!a.empty()) a += ", ";
    a += FormaterAdresse(Cp1252VersUtf8(ad.Nom), ad.Adresse);
  }
  std::random_device hasard;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    char b[9];
    std::snprintf(b, sizeof b, "%08x", static_cast<unsigned>(hasard()));
    id += b;
  }
  const std::string objet = Copie ? "Copie de : " + Cp1252VersUtf8(Objet) : Cp1252VersUtf8(Objet);
  M.EnTetes = {"Date: " + DateMail(Instant),
               "From: " + FormaterAdresse(gerant, propre),
               "Reply-To: " + propre,
               "To: " + a,
               "Subject: " + EncoderEnTete(objet),
               "Message-ID: <" + id + "@" + Domaine(propre) + ">",
               std::string("X-Mailer: ") + AgentMail,
               "X-Priority: 1"};
  if (AccuseReception) M.EnTetes.push_back("Disposition-Notification-To: <" + propre + ">");
  // Lines ended by CR LF, whatever they were.
  for (char c : LignesUnix(CorpsUtf8)) {
    if (c == '\n') M.Corps += '\r';
    M.Corps += c;
  }
  if (!Copie && PiecesJointes != nullptr) M.PiecesJointes = *PiecesJointes;
  return true;
}

// --- sending --------------------------------------------------------------------------------------

bool ParametresSMTP(const TParametreCFG& CFG, TParametresSMTP& P) {
  P = TParametresSMTP();
  std::string schema;
  // The configured port, unless the server text names one.
  P.Port = CFG.PortSMTP;
  if (!AnalyserServeur(Cp1252VersUtf8(CFG.ServeurSMTP), {"smtp", "smtps"}, schema, P.Hote, P.Port)) return false;
  if (P.Port < 1 || P.Port > 65535) return false;
  P.Implicite = schema == "smtps" || P.Port == 465;
  P.Authentification = CFG.Authentification != 0;
  P.Utilisateur = Cp1252VersUtf8(Rogner(CFG.UtilisateurSMTP));
  P.MotDePasse = Cp1252VersUtf8(CFG.MotDePasseSMTP);
  return true;
}

namespace {

struct TListe {
  curl_slist* L = nullptr;
  ~TListe() { curl_slist_free_all(L); }
  bool Ajouter(const std::string& S) {
    curl_slist* n = curl_slist_append(L, S.c_str());
    if (n == nullptr) return false;
    L = n;
    return true;
  }
};

// The name of an attached file in its header (its file name, encoded when
// it is not plain ASCII).
std::string NomPieceJointe(const std::string& Chemin) {
  std::string nom = QFileInfo(QString::fromStdString(Chemin)).fileName().toStdString();
  for (char& c : nom)
    if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
  return EncoderEnTete(nom);
}

}  // namespace

bool EnvoyerSMTP(const TParametresSMTP& P, const TMessageMail& M, TErreurReseau& Erreur) {
  InitialiserCurl();
  Erreur.Effacer();
  for (const std::string& chemin : M.PiecesJointes) {
    QFileInfo f(QString::fromStdString(chemin));
    if (!f.isFile() || !f.isReadable()) {
      Erreur.Code = CURLE_READ_ERROR;
      Erreur.Texte = "Le fichier joint est illisible : " + chemin;
      return false;
    }
  }
  std::unique_ptr<CURL, void (*)(CURL*)> h(curl_easy_init(), curl_easy_cleanup);
  if (!h) {
    Erreur = {CURLE_FAILED_INIT, true, "Echec de la connexion."};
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
    curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN;AUTH=PLAIN");
  }
  const std::string de = "<" + M.Expediteur + ">";
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.c_str());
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
  QMimeDatabase types;
  for (const std::string& chemin : M.PiecesJointes) {
    curl_mimepart* p = curl_mime_addpart(mime.get());
    if (curl_mime_filedata(p, chemin.c_str()) != CURLE_OK) {
      Erreur.Code = CURLE_READ_ERROR;
      Erreur.Texte = "Le fichier joint est illisible : " + chemin;
      return false;
    }
    curl_mime_filename(p, NomPieceJointe(chemin).c_str());
    const std::string type =
        types.mimeTypeForFile(QString::fromStdString(chemin), QMimeDatabase::MatchExtension).name().toStdString();
    curl_mime_type(p, type.empty() ? "application/octet-stream" : type.c_str());
    curl_mime_encoder(p, "base64");
  }
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
  char tampon[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, tampon);

  CURLcode code = CURLE_OK;
  TTravailReseau::Executer([&](TTravailReseau&) { code = curl_easy_perform(c); });
  if (code == CURLE_OK) return true;

  curl_off_t connexion = 0;
  curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &connexion);
  long reponse = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reponse);
  Erreur.Code = code;
  Erreur.Connexion = code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
                     (code == CURLE_OPERATION_TIMEDOUT && (connexion == 0 || reponse == 0));
  const std::string detail = tampon;
  if (Erreur.Connexion)
    Erreur.Texte = "Echec de la connexion.";
  else if (detail.rfind("RCPT failed", 0) == 0)
    Erreur.Texte = "Le serveur de messagerie a refusé un destinataire (" + detail + ").";
  else if (detail.rfind("MAIL failed", 0) == 0)
    Erreur.Texte = "Le serveur de messagerie a refusé l'expéditeur (" + detail + ").";
  else
    Erreur.Texte = TexteErreurReseau(code, detail);
  return false;
}

// --- the operation of the main window --------------------------------------------------------------

bool EnvoyerMailConfigure(const TParametreCFG& CFG, const std::string& Destinataires, const std::string& Objet,
                          TFlux& Corps, const std::vector<std::string>* PiecesJointes, bool AvecEntete,
                          bool CopieExpediteur, bool AccuseReception,
                          const std::function<void()>& AfficherParametresMessagerie) {
  const TypeEnteteCourrier& entete = CFG.EnteteCourrier;
  const std::string propre = Rogner(entete.Mail);
  if (propre.empty()) {
    AfficherAvertissement("Vous devez saisir votre adresse email pour envoyer un mail.");
    if (AfficherParametresMessagerie) AfficherParametresMessagerie();
    return false;
  }
  if (!CFG.MessagerieComplete()) {
    AfficherAvertissement(
        CFG.Authentification
            ? "Vos paramètres de messagerie sont incorrects ou incomplets. Ils doivent comprendre le nom de votre "
              "serveur SMTP, le nom de votre compte ou d'utilisateur, votre mot de passe et un numéro de port SMTP "
              "différent de 0."
            : "Vos paramètres de messagerie sont incorrects ou incomplets. Ils doivent comprendre le nom de votre "
              "serveur SMTP, le nom de votre compte ou d'utilisateur, et un numéro de port SMTP différent de 0.");
    if (AfficherParametresMessagerie) AfficherParametresMessagerie();
    return false;
  }
  TParametresSMTP parametres;
  if (!ParametresSMTP(CFG, parametres)) {
    AfficherErreur("Le nom du serveur SMTP est invalide : " + Cp1252VersUtf8(CFG.ServeurSMTP));
    return false;
  }

  // The plain text: the letterhead's lines, then the body's.
  std::string texte;
  if (AvecEntete) {
    TFluxMemoire f;
    entete.EcrireTexteEntete(f);
    texte = Cp1252VersUtf8(f.Texte());
  }
  std::string octets;
  try {
    Corps.SetPosition(0);
    octets = Corps.LireOctets(static_cast<size_t>(Corps.Taille()));
  } catch (const EErreurFlux&) {
    octets.clear();
  }
  const std::string corps = TexteBrutCorps(octets);
  if (!corps.empty()) texte += corps.back() == '\n' ? corps : corps + "\n";

  std::vector<std::string> envois{Destinataires};
  if (CopieExpediteur) envois.push_back(propre);

  // Every message is checked before the first leaves.
  std::vector<TMessageMail> messages(envois.size());
  const TDateHeure instant = Maintenant();
  for (size_t i = 0; i < envois.size(); ++i) {
    std::string erreur;
    if (!ComposerMail(entete, envois[i], Objet, texte, PiecesJointes, i > 0, AccuseReception, instant, messages[i],
                      erreur)) {
      AfficherErreur(erreur);
      return false;
    }
  }

  DemarrerPatience("Traitement en cours", 0);
  bool resultat = true;
  for (const TMessageMail& m : messages) {
    TErreurReseau erreur;
    if (!EnvoyerSMTP(parametres, m, erreur)) {
      TerminerPatience();
      AfficherErreur(erreur.Texte);
      resultat = false;
    }
  }
  if (FichePatience() != nullptr) TerminerPatience();
  return resultat;
}

bool EnvoyerMailEssai(const TParametreCFG& CFG, const std::function<void()>& AfficherParametresMessagerie) {
  const std::string corps = "Essai mail concluant !";
  TFluxMemoire flux(corps.data(), corps.size());
  return EnvoyerMailConfigure(CFG, Rogner(CFG.EnteteCourrier.Mail), "KOVA : essai mail", flux, nullptr, false, false,
                              false, AfficherParametresMessagerie);
}
