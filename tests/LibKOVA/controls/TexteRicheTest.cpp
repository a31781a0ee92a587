/*
 * Checks the conversion between QTextDocument and RTF bytes in both directions, through EcrireRTF
 * and LireRTF. Remplir builds a document from formatted runs, while TexteDe and FormatA read back
 * its paragraphs and the format of one character. The tests go from exact output, to writing,
 * reading and writing again, to texts from other sources, and end with damaged or random input.
 * The rule they share is that whatever EcrireRTF produces must be read successfully and written
 * again as the same bytes, even when the document came from a broken text.
 */
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <functional>
#include <random>

#include "LibKOVA/controls/TexteRiche.h"
#include "LibKOVA/core/Cp1252.h"
#include "support/qt/SupportQt.h"

namespace {

class TexteRiche : public TestQt {};

// A document made of runs: each a text with its format; "\n" in a text
// starts a new paragraph.
struct TMorceau {
  QString Texte;
  // Null leaves the run without any format of its own, so the document's default font applies.
  std::function<void(QTextCharFormat&)> Format = nullptr;
  // Applies to each paragraph the run touches, and the last run to touch a paragraph wins. After
  // "gauche\n" the new empty paragraph is left aligned, until the next run, "centre\n", centres
  // it.
  Qt::Alignment Alignement = Qt::AlignLeft;
};

void Remplir(QTextDocument& D, const std::vector<TMorceau>& Morceaux) {
  // A fixed font and size, so that the result does not depend on the default font of the machine.
  QFont Defaut("Liberation Serif");
  Defaut.setPointSizeF(10);
  D.setDefaultFont(Defaut);
  QTextCursor C(&D);
  for (const TMorceau& M : Morceaux) {
    const QStringList Parties = M.Texte.split('\n');
    // A text with k line feeds gives k + 1 parts and k new paragraphs: "\n\nmilieu\n\n" gives five
    // parts, hence five paragraphs with the text in the third.
    for (qsizetype i = 0; i < Parties.size(); ++i) {
      if (i > 0) C.insertBlock();
      // Set for every part, because a new block takes over the format of the one before it.
      QTextBlockFormat B = C.blockFormat();
      B.setAlignment(M.Alignement);
      C.setBlockFormat(B);
      // Starts empty for each part, so nothing of the previous run's format carries over.
      QTextCharFormat F;
      if (M.Format) M.Format(F);
      C.insertText(Parties[i], F);
    }
  }
}

// The paragraphs' texts as they are (line separators and no-break spaces
// kept), joined by "\n".
QString TexteDe(const QTextDocument& D) {
  QStringList Blocs;
  // Reads the blocks rather than toPlainText, which would turn line separators into line feeds and
  // no-break spaces into ordinary spaces.
  for (QTextBlock B = D.begin(); B.isValid(); B = B.next()) Blocs << B.text();
  return Blocs.join('\n');
}

// The format of the character at that position of the document.
QTextCharFormat FormatA(const QTextDocument& D, int Position) {
  // QTextCursor wants a non-const document, but here it only reads.
  QTextCursor C(const_cast<QTextDocument*>(&D));
  // charFormat describes the character before the cursor, so the format of character 0 is read
  // with the cursor at 1.
  C.setPosition(Position + 1);
  return C.charFormat();
}

}  // namespace

TEST_F(TexteRiche, UnDocumentSimpleSEcritAinsi) {
  QTextDocument D;
  Remplir(D, {{QString::fromUtf8("Merci de votre séjour"),
               [](QTextCharFormat& F) {
                 F.setFontFamilies({"Arial"});
                 F.setFontPointSize(7);
                 F.setFontWeight(QFont::Bold);
               },
               Qt::AlignHCenter}});
  // Font sizes are in half-points, so 7 points gives \fs14. The centred paragraph gives \qc, and é
  // becomes \'e9, its Windows-1252 byte in hexadecimal.
  EXPECT_EQ(EcrireRTF(D),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
            "\\viewkind4\\uc1\\pard\\qc\\f0\\fs14\\b Merci de votre s\\'e9jour\\par\r\n"
            "}\r\n");
}

TEST_F(TexteRiche, EcritRelitEcritDonneLesMemesOctets) {
  auto Gras = [](QTextCharFormat& F) { F.setFontWeight(QFont::Bold); };
  auto Italique = [](QTextCharFormat& F) { F.setFontItalic(true); };
  auto Souligne = [](QTextCharFormat& F) { F.setFontUnderline(true); };
  auto Barre = [](QTextCharFormat& F) { F.setFontStrikeOut(true); };
  auto Rouge = [](QTextCharFormat& F) { F.setForeground(QColor(255, 0, 0)); };
  auto Bleu12 = [](QTextCharFormat& F) {
    F.setForeground(QColor(0, 0, 200));
    F.setFontPointSize(12);
  };
  auto Arial105 = [](QTextCharFormat& F) {
    F.setFontFamilies({"Arial"});
    // Ten and a half points is a whole number of half-points, 21, so the size survives the round
    // trip exactly.
    F.setFontPointSize(10.5);
  };
  auto Courier = [](QTextCharFormat& F) { F.setFontFamilies({"Courier New"}); };
  const struct {
    const char* Nom;
    std::vector<TMorceau> Morceaux;
  } Cas[] = {
      {"vide", {}},
      {"texte seul", {{"Bonjour"}}},
      {"styles mêlés", {{"a"}, {"gras", Gras}, {" et "}, {"italique", Italique}, {"sous", Souligne}, {"barré", Barre}}},
      {"couleurs", {{"rouge", Rouge}, {" bleu", Bleu12}, {" rouge encore", Rouge}, {" auto"}}},
      {"alignements",
       {{"gauche\n", nullptr, Qt::AlignLeft},
        {"centre\n", nullptr, Qt::AlignHCenter},
        {"droite\n", nullptr, Qt::AlignRight},
        {"justifié", nullptr, Qt::AlignJustify}}},
      {"paragraphes vides", {{"\n\nmilieu\n\n"}}},
      {"accents et euro", {{QString::fromUtf8("été à Noël : 12 € œuvre « ça »")}}},
      {"hors Windows-1252", {{QString::fromUtf8("☎ 01 23 — Ω 😀 ✓")}}},
      {"caractères du format", {{"a\\b {c} d;e /nom/"}}},
      {"tabulation et saut de ligne", {{QString("col1\tcol2") + QChar(0x2028) + "suite"}}},
      {"polices et tailles", {{"a", Arial105}, {"b", Courier}, {"c"}, {"d", Arial105}}},
      {"espaces en tête", {{"  deux espaces"}, {" gras", Gras}}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    QTextDocument D;
    Remplir(D, C.Morceaux);
    const std::string Premier = EcrireRTF(D);
    QTextDocument Relu;
    // Stops the test here on failure, since the comparisons below need the document that was read.
    ASSERT_TRUE(LireRTF(Premier, Relu));
    EXPECT_EQ(TexteDe(Relu), TexteDe(D));
    // Comparing the bytes also compares every format the writer puts out, without checking them
    // one by one.
    EXPECT_EQ(EcrireRTF(Relu), Premier);
    // The bytes are ASCII and lines ended by CR LF.
    for (char c : Premier) EXPECT_LT(uint8_t(c), 0x80);
    // The closing brace and its line end must be the very last bytes.
    EXPECT_EQ(Premier.substr(Premier.size() - 3), "}\r\n");
  }
}

TEST_F(TexteRiche, RelitLesFormatsDuTexte) {
  QTextDocument D;
  ASSERT_TRUE(
      LireRTF("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New Roman;}}"
              "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
              "\\pard\\qr\\f1\\fs20 A\\b B\\b0\\i C\\i0\\ul D\\ulnone\\cf1 E\\cf2 F\\cf0\\f0\\fs14 G\\par}",
              D));
  // The space after a control word only ends that word, so none of the spaces in the source reach
  // the text.
  EXPECT_EQ(TexteDe(D), "ABCDEFG");
  // The alignment value can also hold vertical flags, which the mask removes.
  EXPECT_EQ(D.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(FormatA(D, 0).fontFamilies().toStringList(), QStringList{"Times New Roman"});
  EXPECT_DOUBLE_EQ(FormatA(D, 0).fontPointSize(), 10.0);
  EXPECT_EQ(FormatA(D, 0).fontWeight(), QFont::Normal);
  EXPECT_EQ(FormatA(D, 1).fontWeight(), QFont::Bold);
  EXPECT_TRUE(FormatA(D, 2).fontItalic());
  EXPECT_FALSE(FormatA(D, 2).fontUnderline());
  EXPECT_TRUE(FormatA(D, 3).fontUnderline());
  // The table opens with an empty entry, number 0, so \cf1 is the red that follows it.
  EXPECT_EQ(FormatA(D, 4).foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(FormatA(D, 5).foreground().color(), QColor(0, 128, 0));
  // \cf0 selects the empty entry: the character has no colour of its own rather than black.
  EXPECT_EQ(FormatA(D, 6).foreground().style(), Qt::NoBrush);
  EXPECT_EQ(FormatA(D, 6).fontFamilies().toStringList(), QStringList{"Arial"});
  EXPECT_DOUBLE_EQ(FormatA(D, 6).fontPointSize(), 7.0);
  // The default font is the one \deff0 names, f0, although the text starts in f1.
  EXPECT_EQ(D.defaultFont().family(), "Arial");
}

TEST_F(TexteRiche, RelitLesTextesDuProgrammeEtDAutresEditeurs) {
  const struct {
    const char* Nom;
    std::string Rtf;
    const char* Texte;  // UTF-8; "\n" between paragraphs
  } Cas[] = {
      // What the merge of a letter writes into its text.
      {"valeur fusionnée", "{\\rtf1 Cher \\{D\\'e9\\}\\\\}", "Cher {Dé}\\"},
      {"saut de ligne fusionné", "{\\rtf1 Rue du Port\\line 17000 La Rochelle}",
       "Rue du Port\u2028"
       "17000 La Rochelle"},
      // A letter kept as its lines, with raw Windows-1252 bytes.
      {"octets bruts", "{\\rtf1\\ansi Bonjour /prenom/,\r\n\xe0 bient\xf4t}\r\n", "Bonjour /prenom/,à bientôt"},
      // A word processor's usual header and groups to skip.
      {"en-tête complet",
       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
       "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\lang1036\\f0\\fs20 Merci\\par\r\n"
       "\\pard\\qc Au revoir\\par\r\n}\r\n\0",
       "Merci\nAu revoir"},
      {"unicode et repli", "{\\rtf1\\uc1 \\u9742?\\u-10179?\\u-8704? \\uc2\\u937\\'3f\\'3fz}", "☎😀 Ωz"},
      {"symboles", "{\\rtf1 a\\~b\\tab c\\lquote d\\rquote\\endash\\emdash\\bullet}", "a\u00a0b\tc‘d’–—•"},
      {"champ", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt lien}} fin}", "lien fin"},
      {"image sautée", "{\\rtf1 a{\\pict\\wmetafile8 0102abcdef}b{\\*\\shppict x}c}", "abc"},
      {"binaire sauté", "{\\rtf1 a{\\*\\objdata\\bin5 }}}}}b}c}", "ac"},
      {"table de polices sans groupes", "{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1 Courier;}\\f1 x}", "x"},
      {"texte simple", "ligne 1\r\nligne 2\r\n", "ligne 1\nligne 2"},
      {"texte simple sans fin de ligne", "seule", "seule"},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    QTextDocument D;
    EXPECT_TRUE(LireRTF(C.Rtf, D));
    EXPECT_EQ(TexteDe(D).toStdString(), std::string(C.Texte));
  }
  // The loop above compares texts only. This reads the font table without groups again to check
  // that \f1 finds its second entry.
  QTextDocument D;
  LireRTF("{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1 Courier;}\\f1 x}", D);
  EXPECT_EQ(FormatA(D, 0).fontFamilies().toStringList(), QStringList{"Courier"});
}

TEST_F(TexteRiche, UnTexteHostileNeCassePasLaLecture) {
  // Ok is the expected answer of LireRTF: false when the text ends inside a group, an escape or
  // binary data, or nests too deeply; true when it is odd but complete, as with surplus braces,
  // invalid escapes or numbers out of range.
  const struct {
    const char* Nom;
    std::string Rtf;
    bool Ok;
  } Cas[] = {
      {"groupes très imbriqués", "{\\rtf1 a" + std::string(100000, '{') + "x" + std::string(100000, '}') + "b}", false},
      {"groupe non fermé", "{\\rtf1 {\\b texte", false},
      {"accolade de trop", "{\\rtf1 a}}}", true},
      {"accolade fermante en tête", "}}{\\rtf1 a}", true},
      {"échappement coupé", "{\\rtf1 a\\'", false},
      {"échappement invalide", "{\\rtf1 a\\'zz b}", true},
      {"barre oblique finale", "{\\rtf1 a\\", false},
      {"taille énorme", "{\\rtf1\\fs99999999999999999999 a\\fs-5 b}", true},
      {"unicode hors bornes", "{\\rtf1\\u99999999 \\u-99999 \\uc99999999 \\u65 x}", true},
      {"binaire plus long que le texte", "{\\rtf1 a\\bin999999999 ", false},
      {"mot-clé interminable", "{\\rtf1\\" + std::string(100000, 'a') + " b}", true},
      {"couleur hors table", "{\\rtf1{\\colortbl;\\red1;}\\cf99999 a\\cf-3 b\\f-7 c}", true},
      {"paragraphe dans la table de polices", "{\\rtf1{\\fonttbl\\par{\\f0\\par x;}}y}", true},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    QTextDocument D;
    EXPECT_EQ(LireRTF(C.Rtf, D), C.Ok);
    // Even after a refusal the document must remain usable, so that it can still be written as
    // RTF.
    EXPECT_EQ(EcrireRTF(D).substr(0, 5), "{\\rtf");
  }
  {
    // Many font and colour entries are bounded.
    std::string Rtf = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 20000; ++i) Rtf += "{\\f" + std::to_string(i) + " P" + std::to_string(i) + ";}";
    Rtf += "}{\\colortbl";
    for (int i = 0; i < 20000; ++i) Rtf += "\\red1;";
    // Selects the last font and colour declared. Only the text is checked, not which font or
    // colour z receives.
    Rtf += "}\\f19999\\cf19999 z}";
    QTextDocument D;
    EXPECT_TRUE(LireRTF(Rtf, D));
    EXPECT_EQ(TexteDe(D), "z");
  }
  // Random bytes, and random cuts of a real text, read without harm.
  std::mt19937 Alea(23);
  const std::string Reel =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red9\\green8\\blue7;}\\pard\\qc\\f0\\fs20\\cf1\\b "
      "Merci \\'e9\\u9742?\\par\\line\\tab}";
  // Mostly characters that mean something to the reader, such as braces, backslashes, quotes,
  // letters and digits, plus two bytes above ASCII, so that random strings often form control
  // words.
  const std::string Alphabet = "{}\\'abcdefghijklmnopqrstuvwxyz0123456789- ;*\r\n\xe9\x80";
  for (int n = 0; n < 3000; ++n) {
    // Odd rounds take a prefix of the real text, possibly empty; even rounds start from a bare
    // header. Up to 79 random characters follow.
    std::string S = n % 2 ? Reel.substr(0, Alea() % Reel.size()) : "{\\rtf1";
    const size_t Longueur = Alea() % 80;
    for (size_t i = 0; i < Longueur; ++i) S += Alphabet[Alea() % Alphabet.size()];
    QTextDocument D;
    // The answer is ignored, since a random text may be accepted or refused. What counts is that
    // the resulting document can be written, read and written again unchanged.
    LireRTF(S, D);
    QTextDocument Relu;
    const std::string Ecrit = EcrireRTF(D);
    EXPECT_TRUE(LireRTF(Ecrit, Relu)) << S;
    EXPECT_EQ(EcrireRTF(Relu), Ecrit) << S;
  }
}
