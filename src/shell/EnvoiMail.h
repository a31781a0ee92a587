#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "network/EnvoiSMTP.h"

class TFlux;
class TParametreCFG;
class TypeEnteteCourrier;

// E-mail of the program: plain-text messages sent from the house's own
// address through the user's SMTP server.

// The mail agent's name: "KOVA V5 " and the program's major and minor version.
inline constexpr const char* AgentMail = "KOVA V5 5.1";

// A mail body as stored (RTF, or plain Windows-1252 text) as plain UTF-8
// text, one line per paragraph, lines separated by "\n".
std::string TexteBrutCorps(std::string_view Octets);

// The date of a message header (RFC 5322, local time with its offset).
std::string DateMail(TDateHeure Instant);

// The message of one entry of the send loop: the first one (Copie false)
// carries the subject, the attachments and, when asked, the receipt
// request; the copy to the own address has "Copie de : " before the
// subject, no attachment, and asks for a receipt only when the receipt flag
// is set. Texts of the model are Windows-1252; CorpsUtf8 is the plain text
// with its letterhead; the attachments take the MIME type of their file
// name's extension. False, with the user's text in Erreur, when a text
// could inject a header (a line break in the subject or an address, an
// address that is not one): nothing may then be sent.
bool ComposerMail(const TypeEnteteCourrier& Entete, const std::string& Destinataires, const std::string& Objet,
                  const std::string& CorpsUtf8, const std::vector<std::string>* PiecesJointes, bool Copie,
                  bool AccuseReception, TDateHeure Instant, TMessageMail& Message, std::string& Erreur);

// The SMTP settings of the configuration; false when the server text is
// no host name.
bool ParametresSMTP(const TParametreCFG& CFG, TParametresSMTP& Parametres);

// The settings a mail needs, before anything else: the own address, then
// the server settings; each missing one told by its warning, then the
// "Messagerie" tab through AfficherParametresMessagerie. False then.
bool ParametresMailComplets(const TParametreCFG& CFG, const std::function<void()>& AfficherParametresMessagerie);

// The whole operation of the main window: checks the settings (warning and
// the "Messagerie" tab through AfficherParametresMessagerie when they are
// missing), makes the plain text (letterhead lines, then the body), sends
// the message and, when asked, its copy to the own address (even when the
// server refused the first, but not when it could not be reached), with the
// progress window "Traitement en cours". Answers true only when every
// message was accepted by the server; the failures are told in one error
// box, once the progress window is closed, each reason once.
bool EnvoyerMailConfigure(const TParametreCFG& CFG, const std::string& Destinataires, const std::string& Objet,
                          TFlux& Corps, const std::vector<std::string>* PiecesJointes, bool AvecEntete,
                          bool CopieExpediteur, bool AccuseReception,
                          const std::function<void()>& AfficherParametresMessagerie);

// The test mail of the parameters dialog: "Essai mail concluant !" to the
// own address, subject "KOVA : essai mail".
bool EnvoyerMailEssai(const TParametreCFG& CFG, const std::function<void()>& AfficherParametresMessagerie);
