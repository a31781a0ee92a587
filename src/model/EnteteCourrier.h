#pragma once
#include <cstdint>
#include <string>

class TFlux;
class TFluxMemoire;

// A font as the letterhead stores it (265 bytes on disk: the name as a
// string of 255, the size in points, the colour, the style bits).
enum : uint8_t {
  fsGras = 1,
  fsItalique = 2,
  fsSouligne = 4,
  fsBarre = 8,
};

struct TPolice {
  std::string Nom = "Times New Roman";  // Windows-1252
  int32_t Taille = 8;                   // points
  int32_t Couleur = 0;                  // 0x00BBGGRR, or a system colour
  uint8_t Style = 0;                    // fsGras | fsItalique | ...

  bool operator==(const TPolice&) const = default;
};

inline constexpr int TailleFluxPolice = 265;

// The 265-byte font form. Both answer false on a stream error; a failed read
// leaves the font as it was.
bool LireFont(TFlux& Flux, TPolice& Font);
bool EcrireFont(TFlux& Flux, const TPolice& Font);

// The house identity of the installation and the way it is laid out as a
// letterhead on letters, mails and invoices. It is kept inside the
// configuration file; the letterhead panel of the screens shows it.
class TypeEnteteCourrier {
public:
  TypeEnteteCourrier();

  std::string NomGerant;  // string of 150
  std::string Nom;        // string of 150
  std::string Adresse;    // string of 255
  std::string CP;         // string of 10
  std::string Tel;        // string of 20
  std::string Mail;       // string of 255: the sender of mails
  uint8_t AvecNomGerant = 0;
  uint8_t AvecNom = 0;
  uint8_t AvecAdresse = 0;  // the address and the postcode-and-town lines
  uint8_t AvecTel = 0;
  uint8_t AvecMail = 0;
  uint8_t PositionLogo = 1;  // 0 left, 1 above, 2 right, 3 below the text
  int32_t LargeurLogo = 80;
  int32_t HauteurLogo = 80;
  std::string Ville;        // string of 50
  std::string Pays;         // string of 50
  uint8_t Alignement3 = 2;  // logo above/below: 0 left, 1 right, 2 centred
  uint8_t Alignement1 = 2;  // text lines: 0 left, 1 right, 2 centred
  uint8_t Alignement4 = 1;  // logo left/right: 0 top, 1 centred, 2 bottom
  uint8_t Alignement2 = 1;  // text block: 0 top, 1 centred, 2 bottom
  TPolice PoliceNomGerant;
  TPolice PoliceNom;
  TPolice PoliceTel;
  TPolice PoliceMail;
  TPolice PoliceAdresse;
  // The logo as the complete image of a BMP file (file header, info header,
  // colour table, pixels); empty when there is none. The screens decode it.
  std::string Logo;

  bool LogoVide() const { return Logo.empty(); }

  // Field widths.
  static constexpr int LongueurNomGerant = 150;
  static constexpr int LongueurNom = 150;
  static constexpr int LongueurAdresse = 255;
  static constexpr int LongueurCP = 10;
  static constexpr int LongueurTel = 20;
  static constexpr int LongueurMail = 255;
  static constexpr int LongueurVille = 50;
  static constexpr int LongueurPays = 50;

  // Each text setter takes the text whole, or refuses a text over its
  // field's width in one box (" Vous devez saisir au plus N caractères.")
  // and keeps the old one; the answer is false on a refusal. None reports a
  // change: the parameter pages mark the configuration modified themselves.
  bool SetNomGerant(const std::string& Valeur);
  bool SetNom(const std::string& Valeur);
  bool SetAdresse(const std::string& Valeur);
  bool SetCP(const std::string& Valeur);
  bool SetTel(const std::string& Valeur);
  bool SetMail(const std::string& Valeur);
  bool SetVille(const std::string& Valeur);
  bool SetPays(const std::string& Valeur);
  void SetAvecNomGerant(uint8_t Valeur);
  void SetAvecNom(uint8_t Valeur);
  void SetAvecAdresse(uint8_t Valeur);
  void SetAvecTel(uint8_t Valeur);
  void SetAvecMail(uint8_t Valeur);
  void SetLargeurLogo(int32_t Valeur);
  void SetHauteurLogo(int32_t Valeur);
  void SetPositionLogo(uint8_t Valeur);
  void SetAlignement1(uint8_t Valeur);
  void SetAlignement2(uint8_t Valeur);
  void SetAlignement3(uint8_t Valeur);
  void SetAlignement4(uint8_t Valeur);

  // The record inside the configuration file. LireFlux answers false on a
  // read error or a damaged logo (the fields read so far stay); a record
  // without logo leaves the current logo as it is. EcrireFlux shows
  // "Ecriture du fichier impossible !" and answers false on a write error.
  bool LireFlux(TFlux& Flux);
  bool EcrireFlux(TFlux& Flux) const;

  // Replaces the content of the memory stream by the plain-text letterhead
  // used in mails: the shown, non-blank lines each followed by CR LF, and a
  // last line of one space when there is at least one.
  void EcrireTexteEntete(TFluxMemoire& Flux) const;
};

// The byte length of the BMP file image that starts at the stream's
// position, read from its headers without moving the stream; -1 when the
// bytes there are not a BMP image that fits in the rest of the stream.
int64_t TailleImageBMP(TFlux& Flux);
