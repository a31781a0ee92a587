/*
 * Keeps the table of means of payment and the small BMP picture stored with each record. Built-in
 * pictures are drawn from letter grids, turned into BMP bytes on first request and cached by name,
 * while pictures from a file or a caller pass through one BMP parser that works out their exact
 * length. Creation, renaming and changes of cash byte all go through the two unique indexes set up
 * in the constructor, so a clash in either refuses the whole operation. The combo box methods rely
 * on the first index: an item's number is its position in that order, so the list must be refilled
 * after the table changes.
 */
#include "model/NaturePaiement.h"

#include <array>
#include <map>

#include "LibKOVA/core/Cp1252.h"
#include "model/Commission.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/Utilisation.h"

namespace {
const char* const ErreurLectureNaturePaiement = "WinNaturePaiement : Erreur de lecture";
const char* const ErreurEcritureNaturePaiement = "WinNaturePaiement : Erreur d'écriture";

// First key of index 0. Predefined codes 0 to 9 sort before the user code 10, so the user's own
// means come last, by name.
int ComparerType(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TNaturePaiement*>(A)->CodeType,
                               static_cast<const TNaturePaiement*>(B)->CodeType);
}
int ComparerCaisse(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TNaturePaiement*>(A)->Caisse,
                               static_cast<const TNaturePaiement*>(B)->Caisse);
}
// Ignores case, so "Mandat" and "MANDAT" are the same key and cannot both stand under one type
// code or one cash byte.
int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerSansCasse(static_cast<const TNaturePaiement*>(A)->Nom, static_cast<const TNaturePaiement*>(B)->Nom);
}

// --- icons -------------------------------------------------------------------

// Sixteen colours (R, G, B) named by the letters of the drawings below; "."
// is the background, which predefined means draw transparent.
struct TCouleur {
  char Lettre;
  uint8_t R, G, B;
};
// The position of a colour here is the pixel value written in the BMP, and the palette is written
// in the same order. "." must stay first, because IndiceCouleur falls back to 0. Sixteen entries
// are also the most that a 4-bit picture can address.
constexpr std::array<TCouleur, 16> Couleurs{{{'.', 255, 0, 255},
                                             {'k', 0, 0, 0},
                                             {'w', 255, 255, 255},
                                             {'b', 0, 0, 192},
                                             {'y', 255, 215, 0},
                                             {'g', 0, 128, 0},
                                             {'r', 192, 0, 0},
                                             {'s', 128, 128, 128},
                                             {'l', 192, 192, 192},
                                             {'c', 0, 160, 224},
                                             {'o', 255, 128, 0},
                                             {'n', 0, 0, 128},
                                             {'d', 0, 96, 0},
                                             {'p', 159, 207, 255},
                                             {'e', 240, 224, 176},
                                             {'m', 128, 64, 0}}};

using TDessin = std::array<const char*, 16>;

// A drawing is 16 strings from the top row down, each of exactly 16 letters: FaireBMP reads l[0]
// to l[15] without checking the length.
struct TIcone {
  const char* Ressource;
  int Bits;  // 8: 256 colours, 4: 16 colours
  TDessin Dessin;
};

// The names are matched exactly by IconeNaturePaiement, so they must agree with those in
// CreerNaturesParDefaut and NouvelleNature. Every drawing has "." in its top-left corner, the
// pixel whose colour is made transparent; another letter there would make the wrong colour vanish.
const std::array<TIcone, 10> Icones{{
    {"CB_ACTIF",
     8,
     {"................", "................", "................", ".kkkkkkkkkkkkkk.", ".kbbbbbbbbbbbbk.",
      ".kbbbbbbbbbbbbk.", ".kkkkkkkkkkkkkk.", ".kbbbbbbbbbbbbk.", ".kbyyybbbbbbbbk.", ".kbyyybbbbbbbbk.",
      ".kbbbbbbbbbbbbk.", ".kbwwwbwwwbwwbk.", ".kbbbbbbbbbbbbk.", ".kkkkkkkkkkkkkk.", "................",
      "................"}},
    {"CHEQ_ACTIF",
     8,
     {"................", "................", "................", "kkkkkkkkkkkkkkkk", "kwwwwwwwwwwwwwwk",
      "kwssssswwwwwwwwk", "kwwwwwwwwwwwwwwk", "kwsssssssssssswk", "kwwwwwwwwwwwwwwk", "kwwwwwwwwwbbbbwk",
      "kwssswwwwwwwwwwk", "kwwwwwwwwwwwwwwk", "kkkkkkkkkkkkkkkk", "................", "................",
      "................"}},
    {"CHEQUEVACANCE",
     8,
     {"................", "................", "................", "kkkkkkkkkkkkkkkk", "kgggggggggggyyyk",
      "kggggggggggyyyyk", "kgwwwwwwgggyyyyk", "kggggggggggyyyyk", "kgwwwwwwwwwgyygk", "kggggggggggggggk",
      "kgwwwwgggggggggk", "kggggggggggggggk", "kkkkkkkkkkkkkkkk", "................", "................",
      "................"}},
    {"ESP_ACTIF",
     8,
     {"................", "................", "dddddddddddd....", "dggggggggggd....", "dgggeeeegggd....",
      "dggeggggeggd....", "dggeggggegyyyy..", "dgggeeeegyoooy..", "dggggggggyooooy.", "ddddddddyooooooy",
      "........yoooooy.", "........yoooooy.", ".........yoooy..", "..........yyy...", "................",
      "................"}},
    {"VIR_ACTIF",
     8,
     {"................", "................", "..........c.....", "..........cc....", "..cccccccccccc..",
      "..cccccccccccc..", "..........cc....", "..........c.....", ".....n..........", "....nn..........",
      "..nnnnnnnnnnnn..", "..nnnnnnnnnnnn..", "....nn..........", ".....n..........", "................",
      "................"}},
    {"PAYPALACTIF",
     8,
     {"................", "....nnnnnnnn....", "....nnnnnnnnn...", "....nn.....nnn..", "....nn......nn..",
      "....nn.cccc.nn..", "....nn.cccccnn..", "....nnnnnnnnn...", "....nnnnnnnn....", "....nn.cc.......",
      "....nn.cc.......", "....nn.cc.......", "....nn.cc.......", "....nn..........", "................",
      "................"}},
    {"MANDATACTIF",
     8,
     {"................", "................", "................", "kkkkkkkkkkkkkkkk", "kkeeeeeeeeeeeekk",
      "keke.eeeeeeekeek", "keeekeeeeeekeeek", "keeeekeeeekeeeek", "keeeeekkkkeeeeek", "keeeeeeeeeeeeeek",
      "keeeeeeeeerrreek", "keeeeeeeeerrreek", "kkkkkkkkkkkkkkkk", "................", "................",
      "................"}},
    {"TIPACTIF",
     8,
     {"................", "..kkkkkkkkkkk...", "..kwwwwwwwwwkk..", "..kwwwwwwwwwwk..", "..kwnnnwnwnnwk..",
      "..kwwnwwnwnwnk..", "..kwwnwwnwnnwk..", "..kwwnwwnwnwwk..", "..kwwwwwwwwwwk..", "..kwsssssssswk..",
      "..kwwwwwwwwwwk..", "..kwsssssssswk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................",
      "................"}},
    {"PRELACTIF",
     8,
     {"................", "......rrrr......", "......rrrr......", "......rrrr......", "......rrrr......",
      "...rrrrrrrrrr...", "....rrrrrrrr....", ".....rrrrrr.....", "......rrrr......", ".......rr.......",
      ".ss..........ss.", ".ss..........ss.", ".ssssssssssssss.", ".ssssssssssssss.", "................",
      "................"}},
    {"AUTRENAT",
     4,
     {"................", ".....kkkkkk.....", "....kkkkkkkk....", "...kkk....kkk...", "...kkk....kkk...",
      "..........kkk...", ".........kkk....", "........kkk.....", ".......kkk......", ".......kkk......",
      ".......kkk......", "................", ".......kkk......", ".......kkk......", "................",
      "................"}},
}};

// Low byte first, as BMP headers require whatever the machine's own byte order: 40 gives 28 00 in
// hexadecimal.
void Ajouter16(std::string& S, uint16_t V) {
  S += static_cast<char>(V & 0xFF);
  S += static_cast<char>(V >> 8);
}
void Ajouter32(std::string& S, uint32_t V) {
  for (int i = 0; i < 4; ++i) S += static_cast<char>((V >> (8 * i)) & 0xFF);
}

// A letter missing from the palette is drawn as background, not reported.
uint8_t IndiceCouleur(char Lettre) {
  for (size_t i = 0; i < Couleurs.size(); ++i)
    if (Couleurs[i].Lettre == Lettre) return static_cast<uint8_t>(i);
  return 0;
}

// A 16 x 16 Windows BMP (bottom-up rows, uncompressed) of a drawing.
std::string FaireBMP(const TIcone& I) {
  const uint32_t nbCouleurs = I.Bits == 8 ? 256 : 16;
  const uint32_t ligne = I.Bits == 8 ? 16 : 8;  // both multiples of 4
  const uint32_t pixels = ligne * 16;
  // Offset of the pixels: file header, info header, then 4 bytes per palette entry. With 8 bits
  // this is 14 + 40 + 1024 = 1078, and 256 pixel bytes make a file of 1334; with 4 bits it is 118,
  // and 128 pixel bytes make 246.
  const uint32_t debut = 14 + 40 + 4 * nbCouleurs;
  std::string S;
  S += "BM";
  Ajouter32(S, debut + pixels);
  Ajouter32(S, 0);
  Ajouter32(S, debut);
  Ajouter32(S, 40);
  Ajouter32(S, 16);
  // A positive height announces bottom-up rows, which the last loop must then write from row 15 to
  // row 0.
  Ajouter32(S, 16);
  Ajouter16(S, 1);
  Ajouter16(S, static_cast<uint16_t>(I.Bits));
  Ajouter32(S, 0);  // no compression
  Ajouter32(S, pixels);
  Ajouter32(S, 2835);  // 72 dpi
  Ajouter32(S, 2835);
  Ajouter32(S, nbCouleurs);
  Ajouter32(S, 0);
  // The header announces the full palette, so the entries after the sixteen colours are filled
  // with black; leaving them out would shift the pixels away from the offset written above. Each
  // entry is stored blue, green, red, then a zero byte.
  for (uint32_t i = 0; i < nbCouleurs; ++i) {
    const TCouleur c = i < Couleurs.size() ? Couleurs[i] : TCouleur{' ', 0, 0, 0};
    S += static_cast<char>(c.B);
    S += static_cast<char>(c.G);
    S += static_cast<char>(c.R);
    S += '\0';
  }
  for (int y = 15; y >= 0; --y) {
    const char* l = I.Dessin[static_cast<size_t>(y)];
    if (I.Bits == 8) {
      for (int x = 0; x < 16; ++x) S += static_cast<char>(IndiceCouleur(l[x]));
    } else {
      // Two pixels share a byte, the left one in the high half: "k." has indexes 1 and 0 and gives
      // 0x10.
      for (int x = 0; x < 16; x += 2) S += static_cast<char>((IndiceCouleur(l[x]) << 4) | IndiceCouleur(l[x + 1]));
    }
  }
  return S;
}

// Reads a BMP file from the stream, exactly the headers, colour table and
// pixel rows that its info header describes, and answers its bytes. Sizes
// come from the file, so each is bounded before anything is allocated: a
// picture that the stream cannot hold, or headers that no BMP has, raise
// EErreurLecture like a short read.
std::string LireBMP(TFlux& F) {
  std::string entete = F.LireOctets(14);
  if (entete[0] != 'B' || entete[1] != 'M') throw EErreurLecture();
  // Each char goes through uint8_t first, since a signed char above 127 would otherwise spread its
  // sign bit over the higher bytes.
  auto lu32 = [](const std::string& s, size_t p) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[p])) |
           (static_cast<uint32_t>(static_cast<uint8_t>(s[p + 1])) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(s[p + 2])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(s[p + 3])) << 24);
  };
  auto lu16 = [](const std::string& s, size_t p) {
    return static_cast<uint16_t>(static_cast<uint8_t>(s[p]) | (static_cast<uint8_t>(s[p + 1]) << 8));
  };
  // The info header starts with its own size, so these 4 bytes are read alone to learn how many
  // more belong to it.
  const std::string taille = F.LireOctets(4);
  const uint32_t biSize = lu32(taille, 0);
  // Besides refusing unknown headers, this list keeps biSize - 4 from wrapping around and ensures
  // that the fields read below, up to byte 35 in the longer form, lie inside info.
  if (biSize != 12 && biSize != 40 && biSize != 52 && biSize != 56 && biSize != 64 && biSize != 108 && biSize != 124)
    throw EErreurLecture();
  const std::string info = taille + F.LireOctets(biSize - 4);
  int64_t largeur, hauteur;
  uint32_t bits, compression = 0, tailleImage = 0, couleursUtilisees = 0;
  uint32_t planes;
  int64_t tailleCouleur = 4;
  // The 12-byte header has 16-bit dimensions, 3-byte palette entries and no compression or colour
  // count, so those two keep their zero defaults.
  if (biSize == 12) {
    largeur = lu16(info, 4);
    hauteur = static_cast<int16_t>(lu16(info, 6));
    planes = lu16(info, 8);
    bits = lu16(info, 10);
    tailleCouleur = 3;
  } else {
    largeur = static_cast<int32_t>(lu32(info, 4));
    hauteur = static_cast<int32_t>(lu32(info, 8));
    planes = lu16(info, 12);
    bits = lu16(info, 14);
    compression = lu32(info, 16);
    tailleImage = lu32(info, 20);
    couleursUtilisees = lu32(info, 32);
  }
  // A negative height only means that the rows run top-down; the byte count is the same. In 64
  // bits even the lowest 32-bit value can be negated.
  if (hauteur < 0) hauteur = -hauteur;
  // With both sides limited to 65535 and at most 32 bits per pixel, the row total below stays near
  // 17 thousand million, which needs int64_t but cannot overflow it.
  if (largeur <= 0 || hauteur <= 0 || largeur > 65535 || hauteur > 65535 || planes != 1) throw EErreurLecture();
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) throw EErreurLecture();
  // A palette may not hold more colours than the pixels can name, for instance 16 with 4 bits.
  if (couleursUtilisees > 256 || (bits <= 8 && couleursUtilisees > (1u << bits))) throw EErreurLecture();
  int64_t masques = 0;
  int64_t tailleRangees;
  switch (compression) {
    case 0:  // rows as they are
    case 3:  // rows with colour masks
      if (compression == 3) {
        if (bits != 16 && bits != 32) throw EErreurLecture();
        // After a 40-byte header the three 4-byte masks come as separate data and must be counted;
        // for the longer headers nothing is added.
        if (biSize == 40) masques = 12;
      }
      // Rows are padded to a multiple of 4 bytes. For 5 pixels of 4 bits, (20 + 31) / 32 = 1,
      // hence 4 bytes; for 16 pixels of 8 bits, (128 + 31) / 32 = 4, hence 16 bytes.
      tailleRangees = ((largeur * bits + 31) / 32) * 4 * hauteur;
      break;
    case 1:  // run-length, 8 bits
    case 2:  // run-length, 4 bits
      if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4)) throw EErreurLecture();
      // The length of run-length data does not follow from the dimensions, so the size given in
      // the header is used.
      tailleRangees = tailleImage;
      break;
    default: throw EErreurLecture();
  }
  // A count of zero stands for the full palette up to 8 bits (256 entries for 8) and for no
  // palette above.
  const int64_t nbCouleurs = couleursUtilisees ? couleursUtilisees : (bits <= 8 ? (int64_t{1} << bits) : 0);
  const int64_t reste = masques + nbCouleurs * tailleCouleur + tailleRangees;
  if (reste > F.Restant()) throw EErreurLecture();
  return entete + info + F.LireOctets(static_cast<size_t>(reste));
}

// True when the bytes are one BMP file that LireBMP reads back whole: only
// such a picture may be stored, since the reader takes from the stream
// exactly what the BMP's headers describe, and any other bytes would throw
// every later record of the file out of step.
bool BMPRelisible(const std::string& Image) {
  TFluxMemoire f(Image.data(), Image.size());
  try {
    // The bytes returned are not needed: what counts is whether the parse throws and where it
    // leaves the stream.
    LireBMP(f);
  } catch (const EErreurFlux&) {
    return false;
  }
  // Even one byte left over refuses the picture: it would be written with the record but not
  // consumed on reading.
  return f.Restant() == 0;
}

}  // namespace

// An unknown name answers an empty string and is not entered in the cache.
std::string IconeNaturePaiement(const std::string& Ressource) {
  static std::map<std::string, std::string> cache;
  if (auto it = cache.find(Ressource); it != cache.end()) return it->second;
  for (const TIcone& i : Icones)
    if (Ressource == i.Ressource) return cache[Ressource] = FaireBMP(i);
  return {};
}

// The dated values live in another table of the owning base, searched by this means' Id; a means
// outside a base has none.
TCommission* TNaturePaiement::Commission(TJour Jour) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return nullptr;
  return b->TableCommissionNature->ValeurALaDate(Id, Jour);
}

// Both indexes refuse equal keys, so a name must be free among the means of its type code and also
// among those of its cash byte. A user means "PayPal" with cash 0 clashes with the predefined one
// in the second index; with cash 1 it clashes in neither.
TTableNaturePaiement::TTableNaturePaiement(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerType, ComparerNom});
  AjouterIndex(false, {ComparerCaisse, ComparerNom});
}

// No length is stored: any non-zero flag means that a BMP follows, and LireBMP finds its end. The
// old bytes are cleared first, so a record without a picture does not keep a former one.
void TNaturePaiement::TIcone::Lire(TLectureChamps& L) {
  const uint8_t avecIcone = L.Flux.LireOctet();
  Octets.clear();
  if (avecIcone != 0) Octets = LireBMP(L.Flux);
}

// Must write exactly what Taille counts and Lire consumes. An empty picture is the single byte 0;
// otherwise Octets has to be one whole BMP, as its length is not written.
void TNaturePaiement::TIcone::Ecrire(TEcritureChamps& E) const {
  E.Flux.EcrireOctet(Octets.empty() ? 0 : 1);
  E.Flux.EcrireOctets(Octets);
}

int64_t TTableNaturePaiement::TailleFlux() { return flux_table::TailleTable<TNaturePaiement>(*this); }

bool TTableNaturePaiement::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TNaturePaiement>(*this, F, Nombre, {ErreurLectureNaturePaiement});
}

bool TTableNaturePaiement::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TNaturePaiement>(*this, F, ErreurEcritureNaturePaiement);
}

// The rows are in order of insertion, not of type code. The card is added first, yet the cheque
// has code 0 and so leads index 0 and the combo box.
void TTableNaturePaiement::CreerNaturesParDefaut() {
  struct TDefaut {
    uint8_t Code;
    const char* Nom;
    uint8_t Caisse;
    const char* Ressource;
  };
  static const TDefaut defauts[] = {
      {1, "Carte de crédit", 0, "CB_ACTIF"},
      {0, "Chèque", 0, "CHEQ_ACTIF"},
      {2, "Chèque vacances", 0, "CHEQUEVACANCE"},
      {3, "Espèce", 1, "ESP_ACTIF"},
      {4, "Virement", 0, "VIR_ACTIF"},
      {5, "PayPal", 0, "PAYPALACTIF"},
      {6, "Mandat", 0, "MANDATACTIF"},
      {7, "TIP", 0, "TIPACTIF"},
      {8, "Prélèvement", 0, "PRELACTIF"},
      {9, "Autre", 0, "AUTRENAT"},
  };
  for (const TDefaut& d : defauts) {
    auto n = std::make_unique<TNaturePaiement>(this);
    // Type code, name and cash byte are index keys, so they are set before Ajouter places the
    // record.
    n->CodeType = d.Code;
    n->Nom = CP(d.Nom);
    n->Caisse = d.Caisse;
    n->Icone = IconeNaturePaiement(d.Ressource);
    // A refused row is passed over and the loop goes on, so a means already present under the same
    // keys is not doubled.
    Ajouter(true, std::move(n));
  }
}

// Type code and cash byte come from the member defaults. The caller owns the result until it hands
// it to Ajouter.
std::unique_ptr<TNaturePaiement> TTableNaturePaiement::NouvelleNature() {
  auto n = std::make_unique<TNaturePaiement>(this);
  n->Icone = IconeNaturePaiement("AUTRENAT");
  return n;
}

TNaturePaiement* TTableNaturePaiement::AjouterNature(const std::string& Nom) {
  // Trimming comes before cutting, so blanks around the text do not use up the width: 3 leading
  // blanks and 50 letters keep all 50 letters.
  const std::string nom = Couper(Rogner(Nom), TNaturePaiement::LongueurNom);
  if (nom.empty()) return nullptr;
  auto n = NouvelleNature();
  n->Nom = nom;
  return Ajouter(true, std::move(n));
}

TNaturePaiement* TTableNaturePaiement::AjouterNatureIcone(const std::string& Nom, uint8_t Caisse,
                                                          const std::string& Image, bool* TropLong) {
  // The cash byte is a key of the second index: the means is added with it,
  // so that a name taken among the means of that cash byte is refused here
  // rather than stored twice (the reader refuses the pair, and the whole
  // file with it).
  const std::string nom = Rogner(Nom);
  // Cleared on entry because nullptr also answers a blank or taken name; only this flag tells the
  // caller that the length was the cause.
  if (TropLong) *TropLong = false;
  if (!TexteAccepte(TNaturePaiement::LongueurNom, nom)) {
    if (TropLong) *TropLong = true;
    return nullptr;
  }
  if (nom.empty()) return nullptr;
  auto nouvelle = NouvelleNature();
  nouvelle->Nom = nom;
  nouvelle->Caisse = Caisse;
  TNaturePaiement* n = Ajouter(true, std::move(nouvelle));
  // The picture is no index key, so it can be replaced once the means is in the table.
  if (n && !Image.empty() && BMPRelisible(Image)) n->Icone = Image;
  return n;
}

// The length is tested first, so a text that is too long is reported as such even when Nature is
// null.
TEcritureTexte TTableNaturePaiement::Renommer(TNaturePaiement* Nature, const std::string& Nom) {
  if (!TexteAccepte(TNaturePaiement::LongueurNom, Nom)) return TEcritureTexte::TropLong();
  if (!Nature || Rogner(Nom).empty()) return TEcritureTexte::Selon(false);
  return TEcritureTexte::Selon(ChangerCle(Nature, &TNaturePaiement::Nom, Nom));
}

TEcritureTexte TTableNaturePaiement::Changer(TNaturePaiement* Nature, const std::string& Nom, uint8_t Caisse) {
  if (!TexteAccepte(TNaturePaiement::LongueurNom, Nom)) return TEcritureTexte::TropLong();
  if (!Nature || Rogner(Nom).empty()) return TEcritureTexte::Selon(false);
  // Copies for the second function below, which puts both values back when the new pair is
  // refused.
  const std::string AncienNom = Nature->Nom;
  const uint8_t AncienneCaisse = Nature->Caisse;
  // Both keys change in one step because a halfway state could be refused. Turning a user means
  // "Bon" with cash 0 into "PayPal" with cash 1 would, if renamed first, meet the predefined
  // "PayPal" of cash 0.
  return TEcritureTexte::Selon(ChangerCle(
      Nature,
      [&] {
        Nature->Nom = Nom;
        Nature->Caisse = Caisse;
      },
      [&] {
        Nature->Nom = AncienNom;
        Nature->Caisse = AncienneCaisse;
      }));
}

// The comparison is exact, case included, unlike that of the indexes. The records are scanned one
// by one because neither index has the name as its first key.
TNaturePaiement* TTableNaturePaiement::NatureParNom(const std::string& Texte) const {
  const std::string nom = Couper(Texte, TNaturePaiement::LongueurNom);
  for (TKOVAArticle* a : Articles)
    if (static_cast<TNaturePaiement*>(a)->Nom == nom) return static_cast<TNaturePaiement*>(a);
  return nullptr;
}

// Several means can share the user code 10, and then the first one found is answered; nullptr when
// the code is absent.
TNaturePaiement* TTableNaturePaiement::NatureDeType(uint8_t Code) const {
  for (TKOVAArticle* a : Articles)
    if (static_cast<TNaturePaiement*>(a)->CodeType == Code) return static_cast<TNaturePaiement*>(a);
  return nullptr;
}

// The base is tested before the type code, so outside a base even a predefined means answers
// False.
bool TTableNaturePaiement::EstUtilisee(const TNaturePaiement* Nature) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!Nature || !b) return false;
  return Nature->EstPredefinie() || ::EstUtilise(*b, TReference::NaturePaiement, *Nature);
}

bool TTableNaturePaiement::Supprimer(TNaturePaiement*& Nature) {
  if (!Nature) return false;
  // Extraire hands over ownership, and the object dies with sortie. The caller's pointer is
  // cleared so that it does not dangle; if nothing was extracted it is left as it was.
  const std::unique_ptr<TNaturePaiement> sortie = Extraire(Nature);  // freed on return
  if (!sortie) return false;
  Nature = nullptr;
  return true;
}

bool TTableNaturePaiement::SupprimerNonUtilisees() {
  bool supprime = false;
  // A copy of the sorted list, since each deletion takes an element out of the original while the
  // loop runs.
  const std::vector<TKOVAArticle*> ordre = Tri(0)->Articles;
  for (TKOVAArticle* a : ordre) {
    auto* n = static_cast<TNaturePaiement*>(a);
    // Supprimer does not check for use, so EstUtilisee must come first. Only the local n is
    // cleared by the deletion.
    if (!EstUtilisee(n) && Supprimer(n)) supprime = true;
  }
  return supprime;
}

void TTableNaturePaiement::RemplirCombo(TListeCombo& Combo) const {
  Combo.Vider();
  for (TKOVAArticle* a : Tri(0)->Articles) Combo.Ajouter(static_cast<TNaturePaiement*>(a)->Nom);
  // -1 leaves nothing chosen when the table is empty.
  Combo.IndexElement = Combo.Nombre() > 0 ? 0 : -1;
}

bool TTableNaturePaiement::DessinerElementCombo(int Element, int Gauche, int Haut, TDessinElementCombo& Dessin) const {
  // Element is a position in the current type order, not an Id. When nothing is found, Dessin is
  // left untouched.
  const TNaturePaiement* n = NatureParType(Element);
  if (!n) return false;
  Dessin.PositionIcone = {Gauche, Haut};
  // This points into the record without copying, so Dessin must be used before the means is
  // deleted or its picture replaced; the name below is a copy.
  Dessin.Icone = &n->Icone;
  // The program's own pictures are drawn with their background see-through.
  Dessin.IconeTransparente = n->EstPredefinie();
  // The built-in pictures are 16 pixels wide, which leaves a gap of 4 before the name.
  Dessin.PositionNom = {Gauche + 20, Haut};
  Dessin.Nom = n->Nom;
  return true;
}
