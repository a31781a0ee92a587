/*
 * Enciphers hexadecimal digits through 16 x 16 character tables, each digit choosing the row for
 * the next one. TableCodex builds the named tables at first use, and a TObjetCryptage works with
 * one of them. TCryptageChaine splits bytes into two digits and restarts the chain for each text,
 * while TObjetCryptage50 uses its own table and a state its caller keeps between calls.
 * GenererTableSubstitution makes new tables from the kernel's random source. Both directions must
 * go through the same table, from the same starting state and in the same order.
 */
#include "LibKOVA/core/Cryptage.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "LibKOVA/core/Cp1252.h"

namespace {

// CreerCodex and ChercherParNom both cut to this length, so a longer name still finds the table it
// created.
constexpr std::size_t LongueurNomCodex = 30;

// The built-in tables. Every row holds 16 distinct characters, so each of
// the 16 digits of any row can be enciphered and read back.
constexpr char TableTransfert[] =
    "JSZ6XBD95G8AVTNO"
    "EBDK6GUFHQV951XT"
    "DNOLFGY8UZBJXT4V"
    "7OZCTREU9LY42KV1"
    "KC518Q6HVNTPG9AI"
    "VUF29KPRCYXJW13S"
    "GTER2JYZP36UWFM8"
    "47B2KZQLPMR1GTNO"
    "LPGZFNDSW6ARM37X"
    "EVUTMA7CDPLJGBQ9"
    "YL8WVNQG5THZOR4B"
    "SRH24UML9Z5WO873"
    "OSDQBTMA4VZ3JL21"
    "BLIHXSN2UOGP4K73"
    "G1E5A2DK8XRW6L7F"
    "KMNXFOLZBRI1QYHP";

constexpr char TableStandard[] =
    "MNJDH17CLUSE645Q"
    "U8EAJIT2W15ZPRKF"
    "LSX5RO1HWKNZ8JU7"
    "X38M4B6GZYV7SAEK"
    "QT9MJKAVUBE7NHOL"
    "46K2WMIGQYF5NCTL"
    "WPF2CM6Z5KA1OU34"
    "EXJDIKA2UMF1RB9S"
    "GXT6FRZ1J5C7UQKD"
    "P6EDCA1HRFVT72W8"
    "GTJ4CQZI5UNAYLFK"
    "I23V8OAQ4XGMUP9B"
    "4SHJFYBE8Q1KAOMU"
    "G7VYXPN6AOLSQBMU"
    "CFQHN3BJDOEMWSX1"
    "3DFHU7WIT6GK1JYM";

// 256 characters and the closing zero: a character lost or added while editing a row stops the
// build.
static_assert(sizeof(TableTransfert) == 257 && sizeof(TableStandard) == 257);

TTableSubstitution VersTable(const char (&Texte)[257]) {
  TTableSubstitution t{};
  std::memcpy(t.data(), Texte, 256);
  return t;
}

// The same table read right to left on each row.
TTableSubstitution LignesRenversees(const TTableSubstitution& T) {
  TTableSubstitution r{};
  // Only the columns turn round, column 0 taking column 15; each row keeps its place, since the
  // row stands for the state.
  for (int l = 0; l < 16; ++l)
    for (int c = 0; c < 16; ++c) r[l * 16 + c] = T[l * 16 + 15 - c];
  return r;
}

int ComparerNomCodex(const TKOVAArticle* A, const TKOVAArticle* B) {
  // The casts are unchecked: the table must hold nothing but TCodex records.
  return ComparerSansCasse(static_cast<const TCodex*>(A)->Nom, static_cast<const TCodex*>(B)->Nom);
}

void RemplirCodexInternes(TTableCodex& T) {
  const TTableSubstitution standard = VersTable(TableStandard);
  T.CreerCodex(NomCodexTransfert, VersTable(TableTransfert), TTableSubstitution{});
  T.CreerCodex("Standard", standard, LignesRenversees(standard));
}

// The position of a digit is its value. FormesBinaires follows the same order, as
// ChiffreHexaVersEntier uses one index for both.
constexpr char ChiffresHexa[] = "0123456789ABCDEF";
constexpr const char* FormesBinaires[16] = {"0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
                                            "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111"};

// A state given from outside (the seal keeps it between calls) is brought
// back to a row of the table.
int Ligne(int Etat) { return (Etat >= 0 && Etat < 16) ? Etat : 0; }

}  // namespace

// ---------------------------------------------------------------- code tables

TCodex::TCodex(TComposant* AOwner) : TKOVAArticle(AOwner) {}

TTableCodex::TTableCodex(TComposant* AOwner) : TTableArticle(AOwner, true) { AjouterIndex(false, {ComparerNomCodex}); }

TCodex* TTableCodex::CreerCodex(std::string_view Nom, const TTableSubstitution& Directe,
                                const TTableSubstitution& Inverse) {
  auto c = std::make_unique<TCodex>(this);
  c->Nom = std::string(Nom.substr(0, LongueurNomCodex));
  c->TableDirecte = Directe;
  c->TableInverse = Inverse;
  // The record passes to the table here; the pointer returned is only borrowed.
  return Ajouter(true, std::move(c));
}

TCodex* TTableCodex::ChercherParNom(std::string_view Nom) const {
  const std::string_view cherche = Nom.substr(0, LongueurNomCodex);
  for (TKOVAArticle* a : Articles) {
    auto* c = static_cast<TCodex*>(a);
    if (ComparerSansCasse(c->Nom, cherche) == 0) return c;
  }
  return nullptr;
}

TCodex* TTableCodex::CodexParPosition(int I) const { return static_cast<TCodex*>(ArticleParPosition(I)); }

TTableCodex& TableCodex() {
  static TTableCodex table(nullptr);
  // The static makes the filling run once, before the first return, and the comma gives it a value
  // to hold. RemplirCodexInternes gets the table as an argument and must not call TableCodex
  // itself: entering this initialization again is undefined.
  static const bool remplie = (RemplirCodexInternes(table), true);
  (void)remplie;
  return table;
}

TCodex* CodexTransfert() { return TableCodex().ChercherParNom(NomCodexTransfert); }

// ---------------------------------------------------------------- cipher

char TObjetCryptage::ChiffrerChiffre(char Chiffre, const TTableSubstitution& Table, int& Etat) const {
  const int d = ChiffreHexaVersEntier(std::string_view(&Chiffre, 1));
  if (d < 0) return '?';
  // The row is the previous digit, the column the present one. For the byte 0x41 from state 0,
  // digit 4 reads index 4, then digit 1 reads index 4 x 16 + 1 = 65, and the next byte starts in
  // row 1.
  const char r = Table[static_cast<std::size_t>(Ligne(Etat) * 16 + d)];
  // The state is the plain digit, not the character written, so that deciphering can rebuild it
  // from what it has just read.
  Etat = d;
  return r;
}

void TObjetCryptage::ChiffrerChiffres(std::string_view Texte, const TTableSubstitution& Table, std::string& Resultat,
                                      int& Etat) const {
  // Gathered aside and moved at the end, so Texte may be a view of Resultat.
  std::string r;
  r.reserve(Texte.size());
  for (char c : Texte) r += ChiffrerChiffre(c, Table, Etat);
  Resultat = std::move(r);
}

char TObjetCryptage::DechiffrerChiffre(char Caractere, const TTableSubstitution& Table, int& Etat) const {
  const int l = Ligne(Etat);
  // Undoes ChiffrerChiffre by searching the same row of the same table. The column found is the
  // digit, which holds only if no character occurs twice in the row.
  for (int p = 0; p < 16; ++p)
    if (Table[static_cast<std::size_t>(l * 16 + p)] == Caractere) {
      Etat = p;
      return ChiffresHexa[p];
    }
  return '?';
}

void TObjetCryptage::DechiffrerChiffres(std::string_view Texte, const TTableSubstitution& Table, std::string& Resultat,
                                        int& Etat) const {
  std::string r;
  r.reserve(Texte.size());
  for (char c : Texte) r += DechiffrerChiffre(c, Table, Etat);
  Resultat = std::move(r);
}

void TCryptageChaine::Chiffrer(std::string_view Texte, std::string& Resultat) const {
  if (Codex == nullptr) throw std::logic_error("Aucune table de codage pour le chiffrement.");
  std::string r;
  r.reserve(Texte.size() * 2);
  // Each text starts its own chain at row 0, as Dechiffrer does; a different start on one side
  // would make the texts unreadable.
  int etat = 0;
  for (char c : Texte) {
    // Unsigned first: a negative char would shift to a negative index for bytes from 0x80. The
    // high digit goes first, the order Dechiffrer expects.
    const auto octet = static_cast<unsigned char>(c);
    r += ChiffrerChiffre(ChiffresHexa[octet >> 4], Codex->TableDirecte, etat);
    r += ChiffrerChiffre(ChiffresHexa[octet & 15], Codex->TableDirecte, etat);
  }
  Resultat = std::move(r);
}

void TCryptageChaine::Dechiffrer(std::string_view Texte, std::string& Resultat) const {
  if (Codex == nullptr) throw std::logic_error("Aucune table de codage pour le chiffrement.");
  std::string r;
  r.reserve(Texte.size() / 2);
  int etat = 0;
  // Testing i + 1 drops a last single character and keeps clear of size() - 1, which would wrap on
  // an empty text.
  for (std::size_t i = 0; i + 1 < Texte.size(); i += 2) {
    const std::string paire = MajusculesAZ(Texte.substr(i, 2));
    // Two separate statements in this order, because reading the first digit moves etat to the row
    // needed by the second. A "?" from DechiffrerChiffre becomes -1 here.
    const int haut = ChiffreHexaVersEntier(std::string(1, DechiffrerChiffre(paire[0], Codex->TableDirecte, etat)));
    const int bas = ChiffreHexaVersEntier(std::string(1, DechiffrerChiffre(paire[1], Codex->TableDirecte, etat)));
    // The bytes already read are dropped too, so a text deciphered in part is not handed out.
    if (haut < 0 || bas < 0) {
      Resultat.clear();
      return;
    }
    r += static_cast<char>(haut * 16 + bas);
  }
  Resultat = std::move(r);
}

void TObjetCryptage50::ChiffrerChiffres(std::string_view Texte, int& Etat, std::string& Resultat) const {
  // The explicit nullptr avoids the default argument, which would look up the transfer table.
  // ChiffrerChiffres takes its table as an argument and does not read Codex.
  TObjetCryptage chaine(nullptr);
  chaine.ChiffrerChiffres(Texte, Table, Resultat, Etat);
}

// ---------------------------------------------------------------- digits

int32_t BinaireVersEntier(std::string_view Texte) {
  int32_t v = 0;
  // At most 31 bits, so the sign bit stays clear and the result is not negative.
  const std::size_t n = Texte.size() < 31 ? Texte.size() : 31;
  // Counts from the right: "0110" sets bits 1 and 2, giving 6.
  for (std::size_t i = 0; i < n; ++i)
    if (Texte[Texte.size() - 1 - i] == '1') v |= int32_t{1} << i;
  return v;
}

int ChiffreHexaVersEntier(std::string_view Texte) {
  if (Texte.empty()) return -1;
  char c = Texte[0];
  if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  const char* p = std::strchr(ChiffresHexa, c);
  // strchr also finds the closing zero of its string, so a zero character would give position 16,
  // past the end of FormesBinaires. Otherwise "b" becomes "B", position 11, "1011", 11.
  if (c == '\0' || p == nullptr) return -1;
  return BinaireVersEntier(FormesBinaires[p - ChiffresHexa]);
}

// ---------------------------------------------------------------- key block

namespace {

// Bytes from the kernel's cryptographic random source.
void LireAleatoire(unsigned char* Tampon, std::size_t Taille) {
  std::size_t lus = 0;
  while (lus < Taille) {
    // May give fewer bytes than asked, hence the loop. A signal only means trying again; another
    // failure leaves the loop, and the device below supplies the bytes still missing.
    const ssize_t n = getrandom(Tampon + lus, Taille - lus, 0);
    if (n > 0) {
      lus += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  if (lus == Taille) return;
  // Without getrandom (an old kernel): the same source through its device.
  const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "Source aléatoire indisponible");
  while (lus < Taille) {
    const ssize_t n = ::read(fd, Tampon + lus, Taille - lus);
    if (n > 0) {
      lus += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // Saved before close, which may change errno. A read of 0 bytes sets no errno, so EIO stands
      // for it.
      const int erreur = n < 0 ? errno : EIO;
      ::close(fd);
      throw std::system_error(erreur, std::generic_category(), "Source aléatoire illisible");
    }
  }
  ::close(fd);
}

}  // namespace

bool LigneContient(char Caractere, std::string_view Ligne) {
  return Ligne.substr(0, 16).find(Caractere) != std::string_view::npos;
}

void GenererTableSubstitution(TTableSubstitution& Bloc) {
  // The old content goes first: if LireAleatoire throws, the block is left empty or filled in
  // part.
  Bloc.fill('\0');
  // Draws of one byte; those of 245 and above are dropped so that every
  // character of the alphabet is equally likely (245 = 7 x 35).
  constexpr unsigned Limite = 7 * 35;
  // Ties the 35 used below to the alphabet of the header: changing its length requires a new
  // limit.
  static_assert(AlphabetCle.size() == 35);
  unsigned char tirages[64];
  // Equal at the start, so the first draw fills the buffer. Bytes left over from one row serve the
  // next.
  std::size_t reste = 0, pos = 0;
  for (int l = 0; l < 16; ++l) {
    int n = 0;
    // Ends because 35 characters are more than the 16 a row needs, so a new one can still be
    // drawn.
    while (n < 16) {
      if (pos == reste) {
        LireAleatoire(tirages, sizeof tirages);
        reste = sizeof tirages;
        pos = 0;
      }
      const unsigned t = tirages[pos++];
      if (t >= Limite) continue;
      // Each character has 7 of the 245 values: 0, 35, 70 and so on up to 210 give "A", and 36
      // gives "B".
      const char c = AlphabetCle[t % 35];
      // Covers just the n characters already placed in this row: another row may hold the same
      // ones.
      const std::string_view ligne(Bloc.data() + l * 16, static_cast<std::size_t>(n));
      // n moves on only when the character is kept; with 5 placed in row 2, the next goes to index
      // 37. A repeat would make DechiffrerChiffre stop at the first of the two columns and give a
      // wrong digit.
      if (!LigneContient(c, ligne)) Bloc[static_cast<std::size_t>(l * 16 + n++)] = c;
    }
  }
}
