/*
 * Loads RTF or plain Windows-1252 text into a QTextDocument and writes a document back as RTF.
 * LireRTF chooses the path; for RTF, TLecteurRTF goes through the bytes once, keeps a stack of
 * group states and buffers characters until their format changes or the paragraph ends. EcrireRTF
 * first gathers paragraphs, fonts and colours, since the tables must precede the text, then emits
 * them through TRedacteurRTF. Reader and writer share the byte tables and the same numbering of
 * alignments and colours. Damaged RTF makes the result false, yet the text read so far stays in
 * the document.
 */
#include "LibKOVA/controls/TexteRiche.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"

namespace {

// Bounds that keep a hostile text from costing more than its length.
constexpr size_t ProfondeurMaximale = 64;     // nested groups followed
constexpr size_t TailleTableMaximale = 4096;  // fonts or colours
constexpr int LongueurNomPolice = 255;        // characters of a font name
constexpr int LongueurMotCle = 32;            // letters of a control word
constexpr int DemiPointsMinimum = 2;          // \fs, in half points
constexpr int DemiPointsMaximum = 3276;
constexpr int DemiPointsDefaut = 24;  // 12 pt when \fs is absent

// The Windows-1252 byte of a character and back, from the core's tables.
struct TTablesCp1252 {
  std::array<char16_t, 256> VersUnicode{};
  QHash<char16_t, uint8_t> VersOctet;  // the characters of bytes 0x80 to 0xFF
};

// Built once, on first use, by converting each byte alone. A byte that converts to nothing becomes
// "?". Only bytes from 0x80 go into the reverse table, because the writer handles ASCII before it
// looks there.
const TTablesCp1252& Tables() {
  static const TTablesCp1252 T = [] {
    TTablesCp1252 R;
    for (int b = 0; b < 256; ++b) {
      const std::string U = Cp1252VersUtf8(std::string(1, char(b)));
      const QString Q = QString::fromUtf8(U.data(), qsizetype(U.size()));
      R.VersUnicode[size_t(b)] = Q.isEmpty() ? u'?' : Q[0].unicode();
      if (b >= 0x80) R.VersOctet.insert(R.VersUnicode[size_t(b)], uint8_t(b));
    }
    return R;
  }();
  return T;
}

// --- reading ------------------------------------------------------------------------

enum class TDestination : uint8_t { Texte, Ignoree, TablePolices, TableCouleurs };

// What a group carries: the destination and the character and paragraph
// properties in force.
struct TEtat {
  TDestination Destination = TDestination::Texte;
  int Police = -1;  // number of the font table; -1: the default font
  int DemiPoints = DemiPointsDefaut;
  bool Gras = false, Italique = false, Souligne = false, Barre = false;
  int Couleur = 0;     // index of the colour table; 0: automatic
  int Alignement = 0;  // 0 left, 1 centred, 2 right, 3 justified
  int SautUnicode = 1;

  // Compares only what Vider turns into a character format. Alignment and SautUnicode are left
  // out, so a change of those does not split a run.
  bool MemesCaracteres(const TEtat& A) const {
    return Police == A.Police && DemiPoints == A.DemiPoints && Gras == A.Gras && Italique == A.Italique &&
           Souligne == A.Souligne && Barre == A.Barre && Couleur == A.Couleur;
  }
  // For \plain: the destination, alignment and SautUnicode stay as they are.
  void CaracteresParDefaut() {
    Police = -1;
    DemiPoints = DemiPointsDefaut;
    Gras = Italique = Souligne = Barre = false;
    Couleur = 0;
  }
};

// Groups whose content is never text of the document.
bool DestinationIgnoree(std::string_view Mot) {
  static const char* const Mots[] = {"stylesheet",   "info",
                                     "pict",         "object",
                                     "header",       "footer",
                                     "headerl",      "headerr",
                                     "headerf",      "footerl",
                                     "footerr",      "footerf",
                                     "footnote",     "annotation",
                                     "listtable",    "listoverridetable",
                                     "revtbl",       "rsidtbl",
                                     "generator",    "xmlnstbl",
                                     "themedata",    "colorschememapping",
                                     "latentstyles", "datastore",
                                     "fldinst",      "bkmkstart",
                                     "bkmkend",      "shp",
                                     "shpinst",      "nonshppict",
                                     "mmathPr",      "pntext",
                                     "pntxta",       "pntxtb",
                                     "private",      "userprops",
                                     "xe",           "tc",
                                     "filetbl",      "fchars",
                                     "lchars",       "pgdsctbl",
                                     "atnid",        "atnauthor",
                                     "template",     "comment",
                                     "doccomm"};
  for (const char* M : Mots)
    if (Mot == M) return true;
  return false;
}

class TLecteurRTF {
public:
  // Serves for one reading: position, stack and tables are not reset between calls to Lire.
  TLecteurRTF(std::string_view Octets, QTextDocument& D) : T(Octets), Doc(D), Curseur(&D) {}

  bool Lire() {
    // Everything before the first group is not part of the text.
    while (P < T.size() && T[P] != '{') ++P;
    bool Ouvert = false;
    while (P < T.size()) {
      const char c = T[P++];
      if (Ignores > 0) {
        SauterIgnore(c);
        continue;
      }
      if (c == '{') {
        OuvrirGroupe();
        Ouvert = true;
      } else if (c == '}') {
        if (!FermerGroupe()) break;
      } else if (c == '\\') {
        LireControle();
      } else if (c != '\r' && c != '\n') {
        Caractere(Tables().VersUnicode[uint8_t(c)], uint8_t(c));
      }
      // Bytes after the outer group's closing brace are not read.
      if (Ouvert && Pile.empty() && Ignores == 0) break;  // the outer group is closed
    }
    // The text ended with groups still open. Terminer runs all the same, so the buffered end of a
    // truncated text is not lost.
    if (!Pile.empty() || Ignores > 0) Abime = true;
    Terminer();
    return !Abime;
  }

private:
  std::string_view T;
  size_t P = 0;
  QTextDocument& Doc;
  QTextCursor Curseur;
  TEtat Etat;
  std::vector<TEtat> Pile;
  size_t Ignores = 0;  // open groups beyond the nesting followed
  bool Abime = false;
  int PoliceDefaut = 0;
  std::map<int, QString> Polices;
  int EntreePolice = 0;
  QString NomPolice;
  std::vector<QColor> Couleurs;
  int Rouge = 0, Vert = 0, Bleu = 0;
  bool CouleurDonnee = false;
  QString Tampon;
  // State at the first character of Tampon; the buffer is written with this one, not with the
  // current Etat.
  TEtat EtatTampon;
  bool ParagrapheEnAttente = false;  // a \par ended the current block
  // Alignment at the latest character, kept because closing the outer group has already restored
  // Etat when Terminer runs.
  int AlignementDernier = 0;
  int ASauter = 0;  // characters of a \u's fallback still to skip
  bool BlocVide = true;

  // Inside groups beyond the nesting followed only braces count.
  void SauterIgnore(char c) {
    if (c == '{') {
      ++Ignores;
    } else if (c == '}') {
      --Ignores;
    } else if (c == '\\' && P < T.size()) {
      // Skips the escaped character, so that \{ and \} do not count as braces.
      ++P;
    }
  }

  void OuvrirGroupe() {
    ASauter = 0;
    // With 64 groups open, the next "{" is only counted and its content dropped up to the matching
    // brace; the reading then reports failure even if the braces balance.
    if (Pile.size() >= ProfondeurMaximale) {
      ++Ignores;
      Abime = true;
      return;
    }
    Pile.push_back(Etat);
  }

  // False on a closing brace without an open group.
  bool FermerGroupe() {
    ASauter = 0;
    if (Pile.empty()) {
      Abime = true;
      return false;
    }
    // A font entry ends with its group when no ";" ended it.
    if (Etat.Destination == TDestination::TablePolices) FinEntreePolice();
    // Brings back the destination along with the format, which is how a skipped group or a table
    // ends at its brace.
    Etat = Pile.back();
    Pile.pop_back();
    return true;
  }

  void FinEntreePolice() {
    const QString Nom = NomPolice.trimmed();
    // An entry such as {\f0 Arial;} arrives here twice, at ";" and at "}"; the second time the
    // name is empty and nothing changes. Once the table is full, only numbers already in it can be
    // renamed.
    if (!Nom.isEmpty() && (Polices.size() < TailleTableMaximale || Polices.count(EntreePolice)))
      Polices[EntreePolice] = Nom;
    NomPolice.clear();
  }

  static bool Lettre(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool Chiffre(char c) { return c >= '0' && c <= '9'; }
  static int Hexa(char c) {
    if (Chiffre(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Called with P just after the backslash. For "\fs24 A" it reads the word "fs" and the value 24,
  // swallows the one space, and leaves P on "A". A backslash at the very end of the text is
  // dropped.
  void LireControle() {
    if (P >= T.size()) return;
    const char c = T[P];
    if (!Lettre(c)) {
      ++P;
      Symbole(c);
      return;
    }
    std::string Mot;
    while (P < T.size() && Lettre(T[P])) {
      // Letters beyond the limit are consumed but not stored, so they do not turn into text.
      if (int(Mot.size()) < LongueurMotCle) Mot += T[P];
      ++P;
    }
    bool AvecParametre = false;
    int64_t Valeur = 0;
    bool Negatif = false;
    // A "-" belongs to the number only when a digit follows; otherwise it stays in place and is
    // read as text.
    if (P < T.size() && T[P] == '-' && P + 1 < T.size() && Chiffre(T[P + 1])) {
      Negatif = true;
      ++P;
    }
    while (P < T.size() && Chiffre(T[P])) {
      AvecParametre = true;
      // Growth stops once the value reaches 10^11, so it stays below 10^12 and cannot overflow 64
      // bits; the remaining digits are still consumed.
      if (Valeur < 100000000000LL) Valeur = Valeur * 10 + (T[P] - '0');
      ++P;
    }
    if (P < T.size() && T[P] == ' ') ++P;  // the delimiter belongs to the word
    Valeur = BornerMontant(Negatif ? -Valeur : Valeur);
    MotCle(Mot, AvecParametre, int(Valeur));
  }

  void Symbole(char c) {
    switch (c) {
      case '\'': {
        int h = P < T.size() ? Hexa(T[P]) : -1;
        int l = P + 1 < T.size() ? Hexa(T[P + 1]) : -1;
        // Without two hex digits P stays where it is, and what follows the quote is read as
        // ordinary input. With \'e9, 14 * 16 + 9 = 233 gives "é".
        if (h < 0 || l < 0) return;
        P += 2;
        const auto Octet = uint8_t(h * 16 + l);
        Caractere(Tables().VersUnicode[Octet], Octet);
        return;
      }
      case '\\':
      case '{':
      case '}': Caractere(char16_t(c), uint8_t(c)); return;
      case '~': Caractere(u'\u00A0', 0xA0); return;
      case '_': Caractere(u'-', '-'); return;
      // A group marked \* is skipped whole, whatever word follows, until its closing brace
      // restores the destination.
      case '*': Etat.Destination = TDestination::Ignoree; return;
      case '\r':
      case '\n': Paragraphe(); return;
      default: return;  // \- (optional hyphen), \| and the others: nothing
    }
  }

  void MotCle(const std::string& Mot, bool AvecParametre, int Valeur) {
    if (Etat.Destination == TDestination::Ignoree) {
      // Even in a skipped group the raw bytes of \bin must be jumped over, since they may contain
      // braces or backslashes.
      if (Mot == "bin" && AvecParametre) SauterBinaire(Valeur);
      return;
    }
    if (ASauter > 0 && Etat.Destination == TDestination::Texte && Mot != "bin") {
      --ASauter;
      return;
    }
    const bool Actif = !AvecParametre || Valeur != 0;
    if (Mot == "fonttbl") {
      Etat.Destination = TDestination::TablePolices;
      NomPolice.clear();
      return;
    }
    if (Mot == "colortbl") {
      Etat.Destination = TDestination::TableCouleurs;
      return;
    }
    if (DestinationIgnoree(Mot)) {
      Etat.Destination = TDestination::Ignoree;
      return;
    }
    if (Mot == "bin") {
      if (AvecParametre) SauterBinaire(Valeur);
      return;
    }
    if (Etat.Destination == TDestination::TablePolices) {
      if (Mot == "f" && AvecParametre) {
        // The number opens an entry; the characters that follow form its name until ";" or the
        // closing brace. The font table's other words are ignored.
        EntreePolice = Valeur;
        NomPolice.clear();
      }
      return;
    }
    if (Etat.Destination == TDestination::TableCouleurs) {
      const int Composante = std::clamp(Valeur, 0, 255);
      if (Mot == "red") {
        Rouge = Composante;
        CouleurDonnee = true;
      } else if (Mot == "green") {
        Vert = Composante;
        CouleurDonnee = true;
      } else if (Mot == "blue") {
        Bleu = Composante;
        CouleurDonnee = true;
      }
      return;
    }
    // The text of the document.
    if (Mot == "par" || Mot == "sect" || Mot == "page" || Mot == "row") {
      // Rows end a paragraph and cells give a tab, so a table comes out as one line of
      // tab-separated text per row.
      Paragraphe();
    } else if (Mot == "line") {
      // A line separator stays inside the paragraph; Texte writes it back as \line. Octet 0
      // matches no table separator.
      Caractere(u'\u2028', 0);
    } else if (Mot == "tab" || Mot == "cell") {
      Caractere(u'\t', '\t');
    } else if (Mot == "pard") {
      // Alignment is the only paragraph property kept, so it is all that \pard resets; bold, font
      // and the like carry on.
      Etat.Alignement = 0;
    } else if (Mot == "plain") {
      Etat.CaracteresParDefaut();
    } else if (Mot == "ql") {
      Etat.Alignement = 0;
    } else if (Mot == "qc") {
      Etat.Alignement = 1;
    } else if (Mot == "qr") {
      Etat.Alignement = 2;
    } else if (Mot == "qj") {
      Etat.Alignement = 3;
    } else if (Mot == "b") {
      Etat.Gras = Actif;
    } else if (Mot == "i") {
      Etat.Italique = Actif;
    } else if (Mot == "ul") {
      Etat.Souligne = Actif;
    } else if (Mot == "ulnone") {
      Etat.Souligne = false;
    } else if (Mot == "uld" || Mot == "uldb" || Mot == "ulw" || Mot == "uldash" || Mot == "ulth" || Mot == "ulwave") {
      Etat.Souligne = Actif;
    } else if (Mot == "strike") {
      Etat.Barre = Actif;
    } else if (Mot == "f") {
      if (AvecParametre) Etat.Police = Valeur;
    } else if (Mot == "fs") {
      if (AvecParametre) Etat.DemiPoints = std::clamp(Valeur, DemiPointsMinimum, DemiPointsMaximum);
    } else if (Mot == "cf") {
      if (AvecParametre) Etat.Couleur = std::max(0, Valeur);
    } else if (Mot == "deff") {
      if (AvecParametre) PoliceDefaut = Valeur;
    } else if (Mot == "uc") {
      if (AvecParametre) Etat.SautUnicode = std::clamp(Valeur, 0, 8);
    } else if (Mot == "u") {
      if (AvecParametre) {
        const int Code = Valeur < 0 ? Valeur + 65536 : Valeur;
        if (Code >= 0 && Code <= 0xFFFF) Caractere(char16_t(Code), 0);
        ASauter = Etat.SautUnicode;
      }
    } else if (Mot == "lquote") {
      Caractere(u'\u2018', 0);
    } else if (Mot == "rquote") {
      Caractere(u'\u2019', 0);
    } else if (Mot == "ldblquote") {
      Caractere(u'\u201C', 0);
    } else if (Mot == "rdblquote") {
      Caractere(u'\u201D', 0);
    } else if (Mot == "bullet") {
      Caractere(u'\u2022', 0);
    } else if (Mot == "endash") {
      Caractere(u'\u2013', 0);
    } else if (Mot == "emdash") {
      Caractere(u'\u2014', 0);
    } else if (Mot == "enspace" || Mot == "emspace") {
      Caractere(u' ', ' ');
    }
  }

  void SauterBinaire(int N) {
    // Bounded by the bytes left, so P does not pass the end of the text.
    if (N > 0) P += std::min<size_t>(size_t(N), T.size() - P);
  }

  // One character of the current destination. Octet is its Windows-1252
  // byte (font names and table separators are read as bytes).
  void Caractere(char16_t C, uint8_t Octet) {
    switch (Etat.Destination) {
      case TDestination::Ignoree: return;
      case TDestination::TablePolices:
        if (Octet == ';')
          FinEntreePolice();
        else if (NomPolice.size() < LongueurNomPolice && C >= u' ')
          NomPolice += QChar(C);
        return;
      case TDestination::TableCouleurs:
        if (Octet == ';') {
          // An entry without a component is stored as an invalid colour, to keep the numbering: in
          // "{\colortbl ;\red255\green0\blue0;}" entry 0 is automatic and \cf1 is red.
          if (Couleurs.size() < TailleTableMaximale)
            Couleurs.push_back(CouleurDonnee ? QColor(Rouge, Vert, Bleu) : QColor());
          Rouge = Vert = Bleu = 0;
          CouleurDonnee = false;
        }
        return;
      case TDestination::Texte: break;
    }
    if (ASauter > 0) {
      --ASauter;
      return;
    }
    // The new block is opened only when a character arrives, so a final \par does not leave an
    // empty paragraph at the end.
    if (ParagrapheEnAttente) {
      Vider();
      Curseur.insertBlock();
      ParagrapheEnAttente = false;
      BlocVide = true;
    }
    // A change of format closes the run: the old buffer must go out under its own state before the
    // new one is recorded.
    if (!Tampon.isEmpty() && !EtatTampon.MemesCaracteres(Etat)) Vider();
    if (Tampon.isEmpty()) EtatTampon = Etat;
    Tampon += QChar(C);
    AlignementDernier = Etat.Alignement;
    BlocVide = false;
  }

  // The alignment in force at \par applies to the whole paragraph it ends. Two in a row give an
  // empty line: in "A\par\par B" the second opens block 2 and B opens block 3.
  void Paragraphe() {
    if (Etat.Destination != TDestination::Texte) return;
    Vider();
    if (ParagrapheEnAttente) Curseur.insertBlock();
    Aligner(Etat.Alignement);
    ParagrapheEnAttente = true;
    BlocVide = true;
  }

  void Aligner(int Alignement) {
    QTextBlockFormat F = Curseur.blockFormat();
    static const Qt::Alignment Valeurs[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    F.setAlignment(Valeurs[std::clamp(Alignement, 0, 3)]);
    Curseur.setBlockFormat(F);
  }

  // The buffered text goes into the document with its character format.
  void Vider() {
    if (Tampon.isEmpty()) return;
    // A surrogate that is not part of a pair is no character.
    for (qsizetype i = 0; i < Tampon.size(); ++i) {
      const QChar c = Tampon[i];
      if (c.isHighSurrogate() && i + 1 < Tampon.size() && Tampon[i + 1].isLowSurrogate()) {
        ++i;
      } else if (c.isSurrogate()) {
        Tampon[i] = QChar(0xFFFD);
      }
    }
    QTextCharFormat F;
    // No \f, or a number the table lacks, falls back to the \deff font; if that is unknown too, no
    // family is set and the document's default font applies.
    auto Nom = Polices.find(EtatTampon.Police >= 0 ? EtatTampon.Police : PoliceDefaut);
    if (Nom == Polices.end()) Nom = Polices.find(PoliceDefaut);
    if (Nom != Polices.end()) F.setFontFamilies(QStringList{Nom->second});
    F.setFontPointSize(EtatTampon.DemiPoints / 2.0);
    F.setFontWeight(EtatTampon.Gras ? QFont::Bold : QFont::Normal);
    F.setFontItalic(EtatTampon.Italique);
    F.setFontUnderline(EtatTampon.Souligne);
    F.setFontStrikeOut(EtatTampon.Barre);
    const size_t c = size_t(EtatTampon.Couleur);
    // Index 0, an index past the table and an entry without components leave the text without a
    // colour of its own.
    if (c > 0 && c < Couleurs.size() && Couleurs[c].isValid()) F.setForeground(Couleurs[c]);
    Curseur.insertText(Tampon, F);
    Tampon.clear();
  }

  void Terminer() {
    Vider();
    // The last paragraph had no \par to align it.
    if (!ParagrapheEnAttente && !BlocVide) Aligner(AlignementDernier);
    auto Defaut = Polices.find(PoliceDefaut);
    if (Defaut != Polices.end()) {
      QFont F = Doc.defaultFont();
      F.setFamilies(QStringList{Defaut->second});
      Doc.setDefaultFont(F);
    }
  }
};

// --- writing ------------------------------------------------------------------------

struct TSegment {
  QString Texte;
  int Police = 0;
  int DemiPoints = DemiPointsDefaut;
  bool Gras = false, Italique = false, Souligne = false, Barre = false;
  // Written as the \cf number: 0 is automatic, otherwise the position in the colour list plus 1.
  int Couleur = 0;
};

struct TParagraphe {
  int Alignement = 0;
  std::vector<TSegment> Segments;
};

// Index of the value in the list, appended when absent, so the numbers already given out stay
// valid.
template <typename V>
int IndexDe(std::vector<V>& Liste, const V& Valeur) {
  auto it = std::find(Liste.begin(), Liste.end(), Valeur);
  if (it != Liste.end()) return int(it - Liste.begin());
  Liste.push_back(Valeur);
  return int(Liste.size()) - 1;
}

class TRedacteurRTF {
public:
  std::string R;

  void Mot(const char* M, int Valeur) {
    R += '\\';
    R += M;
    R += std::to_string(Valeur);
    ApresMot = true;
  }
  void Mot(const char* M) {
    R += '\\';
    R += M;
    ApresMot = true;
  }
  void Ligne() {
    // The line break also ends a control word, and the reader ignores it as text.
    R += "\r\n";
    ApresMot = false;
  }
  // Text: the characters the format reads as commands escaped, the bytes
  // of Windows-1252 beyond ASCII as \'hh, other characters as \uN with "?"
  // for the readers that do not know them.
  void Texte(const QString& S) {
    static const char* const Hexa = "0123456789abcdef";
    for (const QChar Q : S) {
      const char16_t c = Q.unicode();
      if (c == u'\t') {
        Mot("tab");
      } else if (c == u'\u2028') {
        Mot("line");
      } else if (c == u'\\' || c == u'{' || c == u'}') {
        R += '\\';
        R += char(c);
        ApresMot = false;
      } else if (c >= 0x20 && c < 0x7F) {
        // Separates text from a preceding control word: "b" followed by "A" would otherwise read
        // as \bA. The reader swallows exactly one space, so a text that itself begins with a space
        // gets two. Escapes need none, as their backslash ends the word.
        if (ApresMot) R += ' ';
        R += char(c);
        ApresMot = false;
      } else if (c < 0x20 || c == 0x7F || c == 0xFFFC) {
        // control characters and embedded objects: nothing
      } else if (auto it = Tables().VersOctet.find(c); it != Tables().VersOctet.end()) {
        R += "\\'";
        R += Hexa[it.value() >> 4];
        R += Hexa[it.value() & 15];
        ApresMot = false;
      } else {
        Mot("u", int(int16_t(c)));
        R += '?';
        ApresMot = false;
      }
    }
  }

private:
  // True while the last output is a control word that a following character could run into.
  bool ApresMot = false;
};

// Inverse of Aligner's table; flags without centre, justify or right count as left.
int AlignementDe(Qt::Alignment A) {
  if (A & Qt::AlignHCenter) return 1;
  if (A & Qt::AlignJustify) return 3;
  if (A & (Qt::AlignRight | Qt::AlignTrailing)) return 2;
  return 0;
}

}  // namespace

// A text shorter than five bytes simply compares unequal. The match is exact, so a leading space
// or an upper-case letter sends the text down the plain path.
bool EstRTF(std::string_view Octets) { return Octets.substr(0, 5) == "{\\rtf"; }

bool LireRTF(std::string_view Octets, QTextDocument& Document) {
  const bool Annulation = Document.isUndoRedoEnabled();
  // Keeps the loading out of the undo history; the previous setting is put back at the end.
  Document.setUndoRedoEnabled(false);
  Document.clear();
  bool Ok = true;
  if (EstRTF(Octets)) {
    TLecteurRTF L(Octets, Document);
    Ok = L.Lire();
  } else {
    // Plain text: one paragraph per line; a final line break opens none.
    QTextCursor C(&Document);
    QString Ligne;
    bool Premier = true;
    // Opens a block before each line but the first, which uses the block an empty document already
    // has. "a\r\nb\n" gives two paragraphs, "a\n\nb" three.
    auto Fin = [&] {
      if (!Premier) C.insertBlock();
      C.insertText(Ligne);
      Ligne.clear();
      Premier = false;
    };
    for (size_t i = 0; i < Octets.size(); ++i) {
      const char c = Octets[i];
      if (c == '\r' || c == '\n') {
        Fin();
        if (c == '\r' && i + 1 < Octets.size() && Octets[i + 1] == '\n') ++i;
      } else {
        Ligne += QChar(Tables().VersUnicode[uint8_t(c)]);
      }
    }
    // Only a last line without a line break is still waiting here.
    if (!Ligne.isEmpty()) Fin();
  }
  Document.setUndoRedoEnabled(Annulation);
  Document.setModified(false);
  return Ok;
}

std::string EcrireRTF(const QTextDocument& Document) {
  const QFont Defaut = Document.defaultFont();
  std::vector<QString> Polices;
  std::vector<QRgb> Couleurs;
  std::vector<TParagraphe> Paragraphes;
  for (QTextBlock B = Document.begin(); B.isValid(); B = B.next()) {
    TParagraphe Para;
    Para.Alignement = AlignementDe(B.blockFormat().alignment());
    for (auto it = B.begin(); !it.atEnd(); ++it) {
      const QTextFragment Fr = it.fragment();
      if (!Fr.isValid()) continue;
      const QTextCharFormat F = Fr.charFormat();
      // Fills what the fragment leaves unset from the document's default font, so that the written
      // text does not depend on it.
      const QFont Police = F.font().resolve(Defaut);
      TSegment S;
      S.Texte = Fr.text();
      S.Police = IndexDe(Polices, Police.family());
      // A font sized in pixels has no positive point size and is written as 12 pt.
      const double Points = Police.pointSizeF() > 0 ? Police.pointSizeF() : DemiPointsDefaut / 2.0;
      // Rounded to the nearest half point: 10.3 pt gives 20.6 + 0.5, cut to 21, hence \fs21.
      S.DemiPoints = std::clamp(int(Points * 2 + 0.5), DemiPointsMinimum, DemiPointsMaximum);
      S.Gras = Police.weight() >= QFont::DemiBold;
      S.Italique = Police.italic();
      S.Souligne = Police.underline();
      S.Barre = Police.strikeOut();
      const QBrush Avant = F.foreground();
      if (Avant.style() != Qt::NoBrush) S.Couleur = IndexDe(Couleurs, Avant.color().rgb()) + 1;
      Para.Segments.push_back(std::move(S));
    }
    Paragraphes.push_back(std::move(Para));
  }
  // A document without text has collected no font, yet \deff0 needs an entry 0.
  if (Polices.empty()) Polices.push_back(Defaut.family());

  TRedacteurRTF W;
  W.R = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (size_t i = 0; i < Polices.size(); ++i) {
    W.R += "{";
    W.Mot("f", int(i));
    W.Mot("fnil");
    W.Mot("fcharset", 0);
    QString Nom = Polices[i];
    // A ";" inside the name would end the entry early when read back.
    Nom.remove(QChar(';'));
    W.Texte(Nom);
    W.R += ";}";
  }
  W.R += "}";
  W.Ligne();
  if (!Couleurs.empty()) {
    // The first ";" is the empty entry 0, the automatic colour, which is why segments number their
    // colours from 1.
    W.R += "{\\colortbl ;";
    for (QRgb C : Couleurs) {
      W.Mot("red", qRed(C));
      W.Mot("green", qGreen(C));
      W.Mot("blue", qBlue(C));
      W.R += ';';
    }
    W.R += "}";
    W.Ligne();
  }
  W.Mot("viewkind", 4);
  W.Mot("uc", 1);
  TSegment Courant;
  // Values no segment can have, so the first one always writes its font and size. The other fields
  // start at the format's defaults and are written only when they differ.
  Courant.Police = -1;
  Courant.DemiPoints = -1;
  for (const TParagraphe& Para : Paragraphes) {
    W.Mot("pard");
    static const char* const Alignements[] = {nullptr, "qc", "qr", "qj"};
    // Left needs no word, as \pard has just restored it; the test also keeps the null entry from
    // being used.
    if (Para.Alignement > 0) W.Mot(Alignements[Para.Alignement]);
    for (const TSegment& S : Para.Segments) {
      if (S.Police != Courant.Police) W.Mot("f", S.Police);
      if (S.DemiPoints != Courant.DemiPoints) W.Mot("fs", S.DemiPoints);
      if (S.Couleur != Courant.Couleur) W.Mot("cf", S.Couleur);
      if (S.Gras != Courant.Gras) S.Gras ? W.Mot("b") : W.Mot("b", 0);
      if (S.Italique != Courant.Italique) S.Italique ? W.Mot("i") : W.Mot("i", 0);
      if (S.Souligne != Courant.Souligne) S.Souligne ? W.Mot("ul") : W.Mot("ulnone");
      if (S.Barre != Courant.Barre) S.Barre ? W.Mot("strike") : W.Mot("strike", 0);
      // Carried over into the next paragraph, because \pard does not reset the character format.
      Courant = S;
      W.Texte(S.Texte);
    }
    // The last paragraph gets one too; LireRTF does not turn it into an extra block.
    W.Mot("par");
    W.Ligne();
  }
  W.R += "}";
  W.Ligne();
  return W.R;
}
