/*
 * Checks where a letterhead puts its text lines and logo, and what it prints. The placement tests
 * call Disposer directly: it takes the settings and the size of each line, then writes the
 * positions back into the lines and the logo's place into a rectangle, so exact pixels can be
 * compared without any font. The printing tests put a block in the title band of a report, give it
 * its settings with SetEntete, and read the recorded drawing operations. The area is 260 by 195
 * with a margin of 2, which gives the 258 and 193 used throughout.
 */
#include <QBuffer>
#include <QImage>

#include "Commun.h"
#include "reports/QREntete.h"
#include "reports/QRRapport.h"

namespace {

class Entete : public TestRapports {};

using TLigne = TQREntete::TLigne;

// Each line is given as width and height; its position is left for Disposer to fill in.
std::vector<TLigne> TroisLignes(int L1, int L2, int L3) { return {{L1, 14}, {L2, 14}, {L3, 14}}; }

// A report whose title band holds only the letterhead.
struct TRapportEntete {
  TQRRapport R;
  TQREntete* E;
  // Declared after R, so it is destroyed first, while the band it was built on still exists. E is
  // only a shortcut to it.
  std::unique_ptr<TQREntete> Bloc;
  TRapportEntete() {
    R.BandeTitre.Hauteur = 195;
    // Without the page footer, the recorded texts are those of the letterhead alone, and the tests
    // can compare the whole list.
    R.BandePiedPage.Enabled = false;
    Bloc = std::make_unique<TQREntete>(&R.BandeTitre);
    E = Bloc.get();
  }
};

// Encodes a plain red picture as BMP bytes in memory, the form in which the settings hold a logo.
std::string LogoBMP(int L, int H) {
  QImage I(L, H, QImage::Format_RGB32);
  I.fill(Qt::red);
  QByteArray Octets;
  QBuffer B(&Octets);
  // The buffer writes into Octets, and has to be open for writing before the picture can be saved
  // to it.
  B.open(QIODevice::WriteOnly);
  I.save(&B, "BMP");
  return Octets.toStdString();
}

}  // namespace

// Three lines take 16 each, 48 in all. Centred in 195 they start at (195 - 48) / 2 = 73, the half
// pixel being dropped.
TEST_F(Entete, TroisLignesCentreesCommencentA73) {
  TypeEnteteCourrier E;
  E.Alignement2 = 1;
  // Right-aligned lines each end at 258. When centred, the widest line sets the block, (260 - 100)
  // / 2 = 80, and a line of 60 is then centred in those 100, 20 further in.
  const struct {
    uint8_t Alignement1;
    int Gauches[3];
  } Cas[] = {
      {0, {2, 2, 2}},
      {1, {258 - 100, 258 - 60, 258 - 80}},
      // Centred: the block (100 wide) in the area, each line in the block.
      {2, {80, 80 + 20, 80 + 10}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(int(C.Alignement1));
    E.Alignement1 = C.Alignement1;
    // Built anew in each pass, because Disposer writes its results into the lines it receives.
    auto L = TroisLignes(100, 60, 80);
    QRect Image;
    TQREntete::Disposer(E, false, L, Image);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(L[size_t(i)].Haut, 73 + 16 * i);
      EXPECT_EQ(L[size_t(i)].Gauche, C.Gauches[i]) << i;
    }
  }
  // Top and bottom.
  for (uint8_t A2 : {0, 2}) {
    E.Alignement2 = A2;
    auto L = TroisLignes(10, 10, 10);
    QRect Image;
    TQREntete::Disposer(E, false, L, Image);
    // At the bottom the block ends at the margin: 193 - 48 = 145 for its first line.
    EXPECT_EQ(L[0].Haut, A2 == 0 ? 2 : 193 - 48);
  }
}

TEST_F(Entete, LeLogoSePlaceSelonSaPosition) {
  TypeEnteteCourrier E;
  E.LargeurLogo = 60;
  E.HauteurLogo = 50;
  E.Alignement1 = 0;
  E.Alignement2 = 0;
  // A logo on the left moves the text to 2 + 60 = 62, and one above it moves the text down to 2 +
  // 50 = 52; on the right or below, it leaves the text at 2, 2. Alignement3 places the logo across
  // and Alignement4 places it in height. Their codes differ: 1 is right but 2 is centred across,
  // while in height 1 is centred and 2 is bottom.
  const struct {
    uint8_t Position, Alignement3, Alignement4;
    QRect Image;
    int GaucheTexte, HautTexte;
  } Cas[] = {
      {0, 0, 0, QRect(2, 2, 60, 50), 62, 2},                     // left, top
      {0, 0, 1, QRect(2, (195 - 50) / 2, 60, 50), 62, 2},        // left, centred
      {0, 0, 2, QRect(2, 193 - 50, 60, 50), 62, 2},              // left, bottom
      {1, 0, 0, QRect(2, 2, 60, 50), 2, 52},                     // above, left
      {1, 1, 0, QRect(258 - 60, 2, 60, 50), 2, 52},              // above, right
      {1, 2, 0, QRect((260 - 60) / 2, 2, 60, 50), 2, 52},        // above, centred
      {2, 0, 1, QRect(258 - 60, (195 - 50) / 2, 60, 50), 2, 2},  // right
      {3, 2, 0, QRect((260 - 60) / 2, 195 - 50, 60, 50), 2, 2},  // below
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(testing::Message() << int(C.Position) << int(C.Alignement3) << int(C.Alignement4));
    E.PositionLogo = C.Position;
    E.Alignement3 = C.Alignement3;
    E.Alignement4 = C.Alignement4;
    std::vector<TLigne> L{{40, 14}};
    QRect Image;
    TQREntete::Disposer(E, true, L, Image);
    EXPECT_EQ(Image, C.Image);
    EXPECT_EQ(L[0].Gauche, C.GaucheTexte);
    EXPECT_EQ(L[0].Haut, C.HautTexte);
  }
  // Right-aligned text beside a logo on the right ends 2 before it.
  E.PositionLogo = 2;
  E.Alignement1 = 1;
  std::vector<TLigne> L{{40, 14}};
  QRect Image;
  TQREntete::Disposer(E, true, L, Image);
  // The logo starts at 258 - 60 = 198, so the text of 40 runs from 156 to 196.
  EXPECT_EQ(L[0].Gauche + 40, Image.left() - 2);
}

TEST_F(Entete, LaLigneDuTelephoneCompteSonSymbole) {
  TypeEnteteCourrier E;
  E.Alignement1 = 1;
  // The third value marks the telephone line, whose symbol adds to the width given for the number.
  std::vector<TLigne> L{{100, 14}, {50, 14, true}};
  QRect Image;
  TQREntete::Disposer(E, false, L, Image);
  // The symbol (16), 2, then the number, right-aligned as one line.
  EXPECT_EQ(L[1].Gauche, 258 - (16 + 50 + 2));
}

TEST_F(Entete, LeBlocImprimeLesLignesMontreesEtSonCadre) {
  RemplirEntete(Fiche.Entete);
  TRapportEntete T;
  T.E->SetEntete(&Fiche.Entete);
  auto D = Enregistrer(T.R);
  const QStringList Textes = D->Textes();
  for (const char* Attendu : {"Anne Roux", "Gîte des Embruns", "12 rue du Port", "17000 La Rochelle", "05 46 00 00 00"})
    EXPECT_TRUE(Textes.contains(QString::fromUtf8(Attendu))) << Attendu;
  // The phone symbol of "Wingdings" is the telephone character.
  EXPECT_TRUE(Textes.contains(QString(QChar(0x260E))));
  const auto Cadres = D->DeGenre(TOperation::Chemin);
  ASSERT_EQ(Cadres.size(), 1u);
  // Recorded points are relative to the page, so the margins are added before comparing with
  // positions in the band.
  const QPointF O(T.R.MargeGauche(), T.R.MargeHaut());
  // The frame is 191 high, 4 less than the band that holds it.
  EXPECT_EQ(Cadres[0]->Rect, QRectF(O, QSizeF(260, 191)));
  // The lines stand one under the other, inside the frame.
  double Avant = 0;
  for (const char* Ligne : {"Anne Roux", "Gîte des Embruns", "12 rue du Port", "17000 La Rochelle"}) {
    const TOperation* Op = D->TexteEgal(QString::fromUtf8(Ligne));
    // The comparison is strict: two lines drawn at the same height would fail.
    EXPECT_GT(Op->Point.y(), Avant);
    EXPECT_TRUE(Cadres[0]->Rect.contains(Op->Point));
    Avant = Op->Point.y();
  }
}

TEST_F(Entete, CeQuiNEstPasMontreNeSImprimePas) {
  // Each case starts from a complete letterhead and hides or empties a part. The texts are
  // compared as a whole list, so anything extra fails too. Postcode and town share one line joined
  // by a space, which remains in front of the town when the postcode is empty; with both empty
  // there is no line at all.
  const struct {
    const char* Nom;
    std::function<void(TypeEnteteCourrier&)> Regler;
    QStringList Attendus;
  } Cas[] = {
      {"tout caché",
       [](TypeEnteteCourrier& E) { E.AvecNomGerant = E.AvecNom = E.AvecAdresse = E.AvecTel = E.AvecMail = 0; },
       {}},
      {"sans code postal ni ville",
       [](TypeEnteteCourrier& E) {
         E.AvecNomGerant = E.AvecNom = E.AvecTel = 0;
         E.SetCP("");
         E.SetVille("");
       },
       {"12 rue du Port"}},
      {"ville seule",
       [](TypeEnteteCourrier& E) {
         E.AvecNomGerant = E.AvecNom = E.AvecTel = 0;
         E.SetAdresse("");
         E.SetCP("");
       },
       {" La Rochelle"}},
      {"courriel",
       [](TypeEnteteCourrier& E) {
         E.AvecNomGerant = E.AvecNom = E.AvecAdresse = E.AvecTel = 0;
         E.AvecMail = 1;
         E.SetMail("contact@embruns.fr");
       },
       {"contact@embruns.fr"}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TypeEnteteCourrier E;
    RemplirEntete(E);
    C.Regler(E);
    TRapportEntete T;
    T.E->SetEntete(&E);
    auto D = Enregistrer(T.R);
    EXPECT_EQ(D->Textes(), C.Attendus);
    // The frame is drawn even when there is no text inside it.
    EXPECT_EQ(D->DeGenre(TOperation::Chemin).size(), 1u);
    EXPECT_TRUE(D->DeGenre(TOperation::Image).empty());
  }
  // With every line hidden, the logo still prints.
  TypeEnteteCourrier E;
  E.Logo = LogoBMP(40, 30);
  TRapportEntete T;
  T.E->SetEntete(&E);
  auto D = Enregistrer(T.R);
  EXPECT_TRUE(D->Textes().isEmpty());
  ASSERT_EQ(D->DeGenre(TOperation::Image).size(), 1u);
  // The picture measures 40 by 30, but is printed at the size given in the settings.
  EXPECT_EQ(D->DeGenre(TOperation::Image)[0]->Rect.size(), QSizeF(E.LargeurLogo, E.HauteurLogo));
  // A logo that is not a picture is none.
  E.Logo = "BM pas une image";
  TRapportEntete T2;
  T2.E->SetEntete(&E);
  EXPECT_TRUE(Enregistrer(T2.R)->DeGenre(TOperation::Image).empty());
}
