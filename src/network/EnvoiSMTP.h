#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "network/Reseau.h"

// The mail transport: addresses and header texts, and one message sent
// through an SMTP server with libcurl.

// One address of a recipients text ("a@b.fr", "Nom <a@b.fr>",
// "\"Dupont, Jean\" <a@b.fr>"); the name is as given.
struct TAdresseMail {
  std::string Nom;
  std::string Adresse;
};
// Splits a recipients text at its commas and semicolons (outside quotes).
// False, with the faulty item in Fautive, when an item is no valid address
// or the text holds none.
bool AnalyserDestinataires(const std::string& Texte, std::vector<TAdresseMail>& Adresses, std::string& Fautive);
// A plain ASCII address "local@domain" without blanks, control characters
// or the characters that delimit addresses.
bool AdresseMailValide(std::string_view Adresse);

// A header value for people (UTF-8): as it is when printable ASCII, else
// RFC 2047 encoded words (UTF-8, base64) separated by blanks.
std::string EncoderEnTete(std::string_view Utf8);
// "Name <address>" with the name quoted or encoded as it needs, or
// "<address>" without a name. Nom is UTF-8.
std::string FormaterAdresse(const std::string& Nom, const std::string& Adresse);

// A file sent with a message: its path (UTF-8) and its MIME type (empty for
// "application/octet-stream").
struct TPieceJointe {
  std::string Chemin;
  std::string Type;
  bool operator==(const TPieceJointe&) const = default;
};

// A message ready to go.
struct TMessageMail {
  std::string Expediteur;                   // the envelope's sender
  std::vector<std::string> Destinataires;   // the envelope's recipients
  std::vector<std::string> EnTetes;         // complete header lines, no line end
  std::string Corps;                        // UTF-8, lines ended by CR LF
  std::vector<TPieceJointe> PiecesJointes;  // in order
};

// An SMTP server and the way to reach it.
struct TParametresSMTP {
  std::string Hote;
  int Port = 25;
  // TLS from the first byte (port 465, or a server written "smtps://...");
  // otherwise STARTTLS, required when authenticating, used when offered
  // when not. Certificates are always checked.
  bool Implicite = false;
  bool Authentification = false;
  std::string Utilisateur;  // UTF-8
  std::string MotDePasse;   // UTF-8
};

// Sends one message and waits for the server's answer (see TTravailReseau).
// False, with the user's text in Erreur, when an attached file cannot be
// read or the server did not accept the message.
bool EnvoyerSMTP(const TParametresSMTP& Parametres, const TMessageMail& Message, TErreurReseau& Erreur);
