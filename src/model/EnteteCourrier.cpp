/*
 * Keeps the letterhead of the letters: takes its typed texts, stores it in a stream with its fonts
 * and logo, and makes its plain text. Reading and writing run through the same field lists, so the
 * order and the widths cannot drift apart. The logo is stored without a length, which is why a BMP
 * image must be measured from its headers before it can be read. Stream errors travel as
 * exceptions through the field lists and become false in the functions called from outside.
 */
#include "model/EnteteCourrier.h"

#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/FluxTable.h"

namespace {

// The name and the colour keep the defaults of TPolice.
TPolice Police(int32_t Taille, uint8_t Style) {
  TPolice p;
  p.Taille = Taille;
  p.Style = Style;
  return p;
}

template <class T>
void Fixer(T& Champ, const T& Valeur) {
  if (Champ != Valeur) Champ = Valeur;
}

// Stores a text the setter has taken.
bool Prendre(std::string& Champ, const std::string& Valeur) {
  // Answers true even when the value is unchanged, so a setter's result tells whether the text was
  // accepted. The setters test the width first, and && then keeps a refused text from reaching the
  // field.
  Fixer(Champ, Valeur);
  return true;
}

// Little-endian whatever the machine: the bytes 36 04 00 00 (hexadecimal) give 0x436, or 1078.
// Each byte is widened before its shift, since a high byte moved by 24 would not fit a signed int.
uint32_t U32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The font form's fields (265 bytes), declared once.
template <class V>
void ChampsPolice(V& v, TPolice& P) {
  // 255 characters and their length byte, then 4 + 4 + 1, make the 265 bytes.
  v.Chaine(P.Nom, 255);
  v.Int32(P.Taille);
  v.Int32(P.Couleur);
  v.Octet(P.Style);
}

// A font inside the letterhead: a failed read leaves it as it was.
struct TPartiePolice {
  TPolice& Police;
  void Lire(TLectureChamps& L) {
    // Read into a local font first, so that an exception halfway leaves the real one untouched.
    TPolice p;
    ChampsPolice(L, p);
    Police = p;
  }
  void Ecrire(TEcritureChamps& E) const { ChampsPolice(E, Police); }
  int64_t Taille() const { return TailleFluxPolice; }
};

// The logo: a byte telling whether one follows, then the BMP file's image,
// whose size its own headers give. A record without logo leaves the
// current logo as it is.
struct TPartieLogo {
  std::string& Logo;
  void Lire(TLectureChamps& L) {
    if (L.Flux.LireOctet() == 0) return;
    // Measuring puts the stream back on the image's first byte, so the read below takes the
    // headers too.
    const int64_t n = TailleImageBMP(L.Flux);
    // Without a size, the end of the image cannot be known, so the whole read fails.
    if (n < 0) throw EErreurLecture();
    Logo = L.Flux.LireOctets(static_cast<size_t>(n));
  }
  void Ecrire(TEcritureChamps& E) const {
    E.Flux.EcrireOctet(Logo.empty() ? 0 : 1);
    E.Flux.EcrireOctets(Logo);
  }
  int64_t Taille() const { return 1 + static_cast<int64_t>(Logo.size()); }
};

// The letterhead's fields in the configuration file, declared once (read,
// written and sized from this one list). The second and third alignments
// are stored in the other order.
template <class V>
void ChampsEntete(V& v, TypeEnteteCourrier& E) {
  // The order and the widths are the file's format: moving, widening or inserting a field makes
  // existing files unreadable.
  v.Chaine(E.NomGerant, TypeEnteteCourrier::LongueurNomGerant);
  v.Chaine(E.Nom, TypeEnteteCourrier::LongueurNom);
  v.Chaine(E.Adresse, TypeEnteteCourrier::LongueurAdresse);
  v.Chaine(E.CP, TypeEnteteCourrier::LongueurCP);
  v.Chaine(E.Tel, TypeEnteteCourrier::LongueurTel);
  v.Chaine(E.Mail, TypeEnteteCourrier::LongueurMail);
  v.Octet(E.AvecNomGerant);
  v.Octet(E.AvecNom);
  v.Octet(E.AvecAdresse);
  v.Octet(E.AvecTel);
  v.Octet(E.AvecMail);
  v.Octet(E.PositionLogo);
  v.Int32(E.LargeurLogo);
  v.Int32(E.HauteurLogo);
  v.Chaine(E.Ville, TypeEnteteCourrier::LongueurVille);
  v.Chaine(E.Pays, TypeEnteteCourrier::LongueurPays);
  v.Octet(E.Alignement1);
  v.Octet(E.Alignement3);
  v.Octet(E.Alignement2);
  v.Octet(E.Alignement4);
  for (TPolice* p : {&E.PoliceNomGerant, &E.PoliceNom, &E.PoliceAdresse, &E.PoliceTel, &E.PoliceMail})
    v.Variable(TPartiePolice{*p});
  // The logo comes last as the one part whose length varies: the fields before it keep fixed
  // places.
  v.Variable(TPartieLogo{E.Logo});
}

}  // namespace

bool LireFont(TFlux& Flux, TPolice& Font) {
  try {
    TLectureChamps l(Flux, VersionFichierCourante);
    TPartiePolice{Font}.Lire(l);
    return true;
  } catch (const EErreurFlux&) {
    return false;
  }
}

bool EcrireFont(TFlux& Flux, const TPolice& Font) {
  try {
    TEcritureChamps e(Flux);
    // The field list takes a font it may change, since it serves for reading too; the cast only
    // lets a constant one through it for writing.
    ChampsPolice(e, const_cast<TPolice&>(Font));
    return true;
  } catch (const EErreurFlux&) {
    return false;
  }
}

// The size in bytes of the BMP image that starts at the current position, or -1 when it is not one
// or would run past the end of the stream. After a successful read of the headers the position is
// back at the start, whatever the answer.
int64_t TailleImageBMP(TFlux& Flux) {
  const int64_t depart = Flux.Position();
  const int64_t restant = Flux.Restant();
  // A 14-byte file header and the shortest picture header, 12 bytes, are the least an image can
  // have.
  if (restant < 14 + 12) return -1;
  uint8_t h[14 + 40] = {};
  const size_t n = restant >= 14 + 40 ? sizeof h : 14 + 12;
  try {
    Flux.Lire(h, n);
    Flux.SetPosition(depart);
  } catch (const EErreurFlux&) {
    return -1;
  }
  if (h[0] != 'B' || h[1] != 'M') return -1;
  const int64_t tailleDib = U32(h + 14);
  if (tailleDib < 12 || tailleDib > restant - 14) return -1;
  const int64_t minimum = 14 + tailleDib;
  // The size the file header gives, when it is sound.
  const int64_t declaree = U32(h + 2);
  if (declaree >= minimum && declaree <= restant) return declaree;
  // Else the size the picture's own header makes.
  const int64_t debutPixels = U32(h + 10);
  int64_t largeur, hauteur, bits, pixels = 0;
  // The 12-byte header holds unsigned 16-bit dimensions; the longer ones hold signed 32-bit
  // dimensions at other offsets.
  if (tailleDib == 12) {
    largeur = U16(h + 18);
    hauteur = U16(h + 20);
    bits = U16(h + 24);
  } else {
    // With fewer than 54 bytes left only 26 were read, so the fields below would still be zeros.
    if (n < sizeof h) return -1;
    largeur = static_cast<int32_t>(U32(h + 18));
    hauteur = static_cast<int32_t>(U32(h + 22));
    bits = U16(h + 28);
    pixels = U32(h + 34);
  }
  // A negative height means rows stored from top to bottom; only its magnitude counts for the
  // size.
  if (hauteur < 0) hauteur = -hauteur;
  if (largeur <= 0 || bits <= 0 || bits > 64) return -1;
  if (pixels == 0) {
    // Rows are padded to 4 bytes: 3 pixels of 24 bits make 72 bits, so (72 + 31) / 32 = 3 words,
    // or 12 bytes.
    const int64_t ligne = (largeur * bits + 31) / 32 * 4;
    // Dividing compares the row with the room left without first forming a huge product; a height
    // of 0 is kept out of the division.
    if (hauteur != 0 && ligne > restant / hauteur) return -1;
    pixels = ligne * hauteur;
  }
  // A pixel offset that falls inside the headers is replaced by their end. For 3 by 2 pixels of 24
  // bits after 54 bytes of headers, 54 + 24 gives 78.
  const int64_t total = (debutPixels >= minimum ? debutPixels : minimum) + pixels;
  return total <= restant ? total : -1;
}

TypeEnteteCourrier::TypeEnteteCourrier()
    : PoliceNomGerant(Police(10, fsGras)),
      PoliceNom(Police(10, fsGras)),
      PoliceTel(Police(8, 0)),
      PoliceMail(Police(8, 0)),
      PoliceAdresse(Police(8, 0)) {}

bool TypeEnteteCourrier::SetNomGerant(const std::string& V) {
  return TexteAccepte(LongueurNomGerant, V) && Prendre(NomGerant, V);
}
bool TypeEnteteCourrier::SetNom(const std::string& V) { return TexteAccepte(LongueurNom, V) && Prendre(Nom, V); }
bool TypeEnteteCourrier::SetAdresse(const std::string& V) {
  return TexteAccepte(LongueurAdresse, V) && Prendre(Adresse, V);
}
bool TypeEnteteCourrier::SetCP(const std::string& V) { return TexteAccepte(LongueurCP, V) && Prendre(CP, V); }
bool TypeEnteteCourrier::SetTel(const std::string& V) { return TexteAccepte(LongueurTel, V) && Prendre(Tel, V); }
bool TypeEnteteCourrier::SetMail(const std::string& V) { return TexteAccepte(LongueurMail, V) && Prendre(Mail, V); }
bool TypeEnteteCourrier::SetVille(const std::string& V) { return TexteAccepte(LongueurVille, V) && Prendre(Ville, V); }
bool TypeEnteteCourrier::SetPays(const std::string& V) { return TexteAccepte(LongueurPays, V) && Prendre(Pays, V); }
void TypeEnteteCourrier::SetAvecNomGerant(uint8_t V) { Fixer(AvecNomGerant, V); }
void TypeEnteteCourrier::SetAvecNom(uint8_t V) { Fixer(AvecNom, V); }
void TypeEnteteCourrier::SetAvecAdresse(uint8_t V) { Fixer(AvecAdresse, V); }
void TypeEnteteCourrier::SetAvecTel(uint8_t V) { Fixer(AvecTel, V); }
void TypeEnteteCourrier::SetAvecMail(uint8_t V) { Fixer(AvecMail, V); }
void TypeEnteteCourrier::SetLargeurLogo(int32_t V) { Fixer(LargeurLogo, V); }
void TypeEnteteCourrier::SetHauteurLogo(int32_t V) { Fixer(HauteurLogo, V); }
void TypeEnteteCourrier::SetPositionLogo(uint8_t V) { Fixer(PositionLogo, V); }
void TypeEnteteCourrier::SetAlignement1(uint8_t V) { Fixer(Alignement1, V); }
void TypeEnteteCourrier::SetAlignement2(uint8_t V) { Fixer(Alignement2, V); }
void TypeEnteteCourrier::SetAlignement3(uint8_t V) { Fixer(Alignement3, V); }
void TypeEnteteCourrier::SetAlignement4(uint8_t V) { Fixer(Alignement4, V); }

// The fields are read in place: on false, those before the failure may already be replaced. A font
// or the logo changes only once read whole.
bool TypeEnteteCourrier::LireFlux(TFlux& F) {
  try {
    TLectureChamps l(F, VersionFichierCourante);
    ChampsEntete(l, *this);
    return true;
  } catch (const EErreurFlux&) {
    return false;
  }
}

bool TypeEnteteCourrier::EcrireFlux(TFlux& F) const {
  try {
    TEcritureChamps e(F);
    ChampsEntete(e, const_cast<TypeEnteteCourrier&>(*this));
    return true;
  } catch (const EErreurFlux&) {
    AfficherErreur("Ecriture du fichier impossible !");
    return false;
  }
}

// Replaces the stream's content with the lines that are both switched on and not blank. The
// postcode and the town follow the address's switch; the country is not written.
void TypeEnteteCourrier::EcrireTexteEntete(TFluxMemoire& Flux) const {
  std::string texte;
  auto ligne = [&](const std::string& L) { texte += L + "\r\n"; };
  if (AvecNomGerant && !Blanc(NomGerant)) ligne(NomGerant);
  if (AvecNom && !Blanc(Nom)) ligne(Nom);
  if (AvecAdresse) {
    if (!Blanc(Adresse)) ligne(Adresse);
    // One line for both when both are filled, so that a missing one leaves no stray space.
    if (!Blanc(CP) && !Blanc(Ville))
      ligne(CP + " " + Ville);
    else if (!Blanc(CP))
      ligne(CP);
    else if (!Blanc(Ville))
      ligne(Ville);
  }
  if (AvecTel && !Blanc(Tel)) ligne(Tel);
  if (AvecMail && !Blanc(Mail)) ligne(Mail);
  // A separating line after the letterhead, left out when nothing was written, so that an empty
  // letterhead gives an empty stream.
  if (!texte.empty()) ligne(" ");
  Flux.Vider();
  Flux.EcrireOctets(texte);
}
