/*
 * Turns a stored body and the configuration into plain-text messages and sends them by SMTP.
 * EnvoyerMailConfigure leads: it checks the settings, reads the server parameters, joins
 * letterhead and body into UTF-8 text, has ComposerMail build each message, and only then sends.
 * Model texts come in as Windows-1252 and are converted on the way to headers, body or error
 * boxes. EnvoyerMailEssai goes through the same path with a fixed text.
 */
#include "shell/EnvoiMail.h"

#include <QDateTime>
#include <QMimeDatabase>
#include <QTextDocument>
#include <algorithm>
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
  // CR LF and a lone CR both become one line feed: "a\r\nb\rc" gives "a\nb\nc".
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

bool SansSautDeLigne(std::string_view T) {
  // Read as unsigned, accented bytes from 0x80 up pass; as signed chars they could be negative and
  // fail the test against 0x20.
  for (unsigned char c : T)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  return true;
}

std::string Domaine(const std::string& Adresse) {
  // The text after the first @ serves as the right-hand side of the Message-ID.
  const size_t a = Adresse.find('@');
  return a == std::string::npos ? std::string("localhost") : Adresse.substr(a + 1);
}

}  // namespace

std::string TexteBrutCorps(std::string_view Octets) {
  QTextDocument document;
  LireRTF(Octets, document);
  return document.toPlainText().toStdString();
}

// --- headers ------------------------------------------------------------------------------------

std::string DateMail(TDateHeure Instant) {
  // The whole part counts days from 30 December 1899 and the fraction is the time of day: 1.25 is
  // 31 December 1899 at 06:00.
  const double jours = std::floor(Instant);
  const qint64 ms = static_cast<qint64>(std::llround((Instant - jours) * 86400000.0));
  const QDateTime d(QDate(1899, 12, 30).addDays(static_cast<qint64>(jours)), QTime(0, 0).addMSecs(static_cast<int>(ms)),
                    Qt::LocalTime);
  return d.toString(Qt::RFC2822Date).toStdString();
}

bool ComposerMail(const TypeEnteteCourrier& Entete, const std::string& Destinataires, const std::string& Objet,
                  const std::string& CorpsUtf8, const std::vector<std::string>* PiecesJointes, bool Copie,
                  bool AccuseReception, TDateHeure Instant, TMessageMail& M, std::string& Erreur) {
  // M is filled only after the last check, so a refusal leaves it empty and the reason in Erreur.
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
  // The manager's name goes into the From header, so a line break in it would start a header of
  // its own.
  const std::string gerant = Cp1252VersUtf8(Rogner(Entete.NomGerant));
  if (!SansSautDeLigne(gerant)) {
    Erreur = "Le nom du gérant ne peut pas contenir de retour à la ligne.";
    return false;
  }

  M.Expediteur = propre;
  std::string a;
  for (const TAdresseMail& ad : adresses) {
    // The bare addresses are kept apart from the To header, which also carries the names.
    M.Destinataires.push_back(ad.Adresse);
    if (!a.empty()) a += ", ";
    a += FormaterAdresse(Cp1252VersUtf8(ad.Nom), ad.Adresse);
  }
  std::random_device hasard;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    // Eight hexadecimal digits and the closing null; four rounds make an identifier of 32 digits.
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
  // The flag alone decides, so a copy asks for a receipt too when it is set.
  if (AccuseReception) M.EnTetes.push_back("Disposition-Notification-To: <" + propre + ">");
  // Lines ended by CR LF, whatever they were.
  for (char c : LignesUnix(CorpsUtf8)) {
    // LignesUnix has already removed the CRs, so an existing CR LF does not end up with two of
    // them.
    if (c == '\n') M.Corps += '\r';
    M.Corps += c;
  }
  // A null list means no attachments.
  if (!Copie && PiecesJointes != nullptr) {
    QMimeDatabase types;
    for (const std::string& chemin : *PiecesJointes)
      M.PiecesJointes.push_back(
          {chemin,
           types.mimeTypeForFile(QString::fromStdString(chemin), QMimeDatabase::MatchExtension).name().toStdString()});
  }
  return true;
}

// --- sending --------------------------------------------------------------------------------------

bool ParametresSMTP(const TParametreCFG& CFG, TParametresSMTP& P) {
  P = TParametresSMTP();
  std::string schema;
  // The configured port, unless the server text names one.
  P.Port = CFG.PortSMTP;
  // P.Port goes in with the configured value and may come back changed, so the range is checked
  // only after this call.
  if (!AnalyserServeur(Cp1252VersUtf8(CFG.ServeurSMTP), {"smtp", "smtps"}, schema, P.Hote, P.Port)) return false;
  if (P.Port < 1 || P.Port > 65535) return false;
  // Port 465 is the usual one for SMTP under TLS from the first byte, so it counts as such even
  // without the smtps scheme.
  P.Implicite = schema == "smtps" || P.Port == 465;
  P.Authentification = CFG.Authentification != 0;
  P.Utilisateur = Cp1252VersUtf8(Rogner(CFG.UtilisateurSMTP));
  // Unlike the user name, the password is not trimmed: blanks at its ends are kept.
  P.MotDePasse = Cp1252VersUtf8(CFG.MotDePasseSMTP);
  return true;
}

// --- the operation of the main window --------------------------------------------------------------

bool ParametresMailComplets(const TParametreCFG& CFG, const std::function<void()>& AfficherParametresMessagerie) {
  if (Rogner(CFG.EnteteCourrier.Mail).empty()) {
    // Where the address is typed: the Identité page, or the Messagerie
    // page that opens next.
    AfficherAvertissement(
        "Vous devez saisir votre adresse email pour envoyer un mail.\nElle se saisit dans Les paramètres › Identité "
        "(EMail) ou Les paramètres › Messagerie.");
    // An empty std::function would throw when called, so a caller may leave the page out.
    if (AfficherParametresMessagerie) AfficherParametresMessagerie();
    return false;
  }
  // Reached only with an address present, so the user gets one warning at a time.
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
  return true;
}

bool EnvoyerMailConfigure(const TParametreCFG& CFG, const std::string& Destinataires, const std::string& Objet,
                          TFlux& Corps, const std::vector<std::string>* PiecesJointes, bool AvecEntete,
                          bool CopieExpediteur, bool AccuseReception,
                          const std::function<void()>& AfficherParametresMessagerie) {
  if (!ParametresMailComplets(CFG, AfficherParametresMessagerie)) return false;
  const TypeEnteteCourrier& entete = CFG.EnteteCourrier;
  const std::string propre = Rogner(entete.Mail);
  TParametresSMTP parametres;
  // Settings can be complete and still hold a server text that does not parse or a port out of
  // range.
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
    // The stream may have been left at its end by earlier use, so it is read again from the start.
    Corps.SetPosition(0);
    octets = Corps.LireOctets(static_cast<size_t>(Corps.Taille()));
  } catch (const EErreurFlux&) {
    // A body that cannot be read counts as empty; the text is then the letterhead lines, if asked
    // for.
    octets.clear();
  }
  const std::string corps = TexteBrutCorps(octets);
  // The text ends with a line feed whether or not the body had one; an empty body adds nothing.
  if (!corps.empty()) texte += corps.back() == '\n' ? corps : corps + "\n";

  // The order matters: entry 0 is the message itself, and a later index marks the copy for
  // ComposerMail.
  std::vector<std::string> envois{Destinataires};
  if (CopieExpediteur) envois.push_back(propre);

  // Every message is checked before the first leaves.
  std::vector<TMessageMail> messages(envois.size());
  // Taken once, so the message and its copy bear the same date.
  const TDateHeure instant = Maintenant();
  for (size_t i = 0; i < envois.size(); ++i) {
    std::string erreur;
    if (!ComposerMail(entete, envois[i], Objet, texte, PiecesJointes, i > 0, AccuseReception, instant, messages[i],
                      erreur)) {
      AfficherErreur(erreur);
      return false;
    }
  }

  // Every failure is told once, in one box after the last message: a
  // server that cannot be reached is not tried again for the copy, and a
  // reason the copy meets again is not repeated.
  DemarrerPatience("Traitement en cours", 0);
  std::vector<std::string> raisons;
  for (const TMessageMail& m : messages) {
    TErreurReseau erreur;
    if (EnvoyerSMTP(parametres, m, erreur)) continue;
    // The reason is stored even if its text is empty, so a failure still makes the list non-empty
    // and the answer false.
    if (std::find(raisons.begin(), raisons.end(), erreur.Texte) == raisons.end()) raisons.push_back(erreur.Texte);
    if (erreur.Connexion) break;
  }
  // The progress window may already be gone, so it is closed only if it still exists.
  if (FichePatience() != nullptr) TerminerPatience();
  if (raisons.empty()) return true;
  std::string dit;
  for (const std::string& r : raisons) dit += (dit.empty() ? "" : "\n") + r;
  AfficherErreur(dit);
  return false;
}

bool EnvoyerMailEssai(const TParametreCFG& CFG, const std::function<void()>& AfficherParametresMessagerie) {
  const std::string corps = "Essai mail concluant !";
  // The length leaves out the closing null, which is not part of the body.
  TFluxMemoire flux(corps.data(), corps.size());
  // The own address is the recipient; no attachments, letterhead, copy or receipt. If that address
  // is blank, the settings check stops the test with its warning.
  return EnvoyerMailConfigure(CFG, Rogner(CFG.EnteteCourrier.Mail), "KOVA : essai mail", flux, nullptr, false, false,
                              false, AfficherParametresMessagerie);
}
