#include <QFontDatabase>

#include "Commun.h"
#include "reports/Polices.h"
#include "reports/QRRapport.h"
#include "reports/Unites.h"

namespace {

class Polices : public TestRapports {};

}  // namespace

TEST_F(Polices, LesPolicesAbsentesOntUnRemplacantFixe) {
  ImposerPolice(QString());
  const struct {
    const char* Famille;
    const char* Remplacant;
  } Cas[] = {{"Times New Roman", "Liberation Serif"},
             {"Arial", "Liberation Sans"},
             {"Courier New", "Liberation Mono"},
             {"ms reference sans serif", "DejaVu Sans"},
             {"MS Reference Sans Serif", "DejaVu Sans"},
             {"Wingdings", "DejaVu Sans"},
             {"Police Inconnue De Personne", "Liberation Sans"}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Famille);
    if (QFontDatabase::hasFamily(C.Famille)) continue;  // a machine that has it draws it
    EXPECT_EQ(FamilleReelle(C.Famille), C.Remplacant);
  }
  // A family the system has is drawn as it is.
  ASSERT_TRUE(QFontDatabase::hasFamily("DejaVu Sans"));
  EXPECT_EQ(FamilleReelle("DejaVu Sans"), "DejaVu Sans");
  // The phone of the symbol font becomes the telephone character; other
  // fonts keep their text.
  if (!QFontDatabase::hasFamily("Wingdings")) {
    EXPECT_EQ(TexteReel(Police("Wingdings", 10), "("), QString(QChar(0x260E)));
  }
  EXPECT_EQ(TexteReel(Police("Arial", 10), "("), "(");
}

TEST_F(Polices, UnTexteGardeSaTailleEtSaPlaceQuelleQueSoitLaResolution) {
  // The same label on a 96 and a 600 dpi device: the same place and size
  // once the device's pixels are taken back to report pixels.
  TQRRapport R;
  R.BandeTitre.Hauteur = 40;
  TQRLabel* L = R.BandeTitre.Creer<TQRLabel>();
  L->SetFont(Police("Times New Roman", 12));
  L->SetCaption("Bonjour");
  L->SetBounds(100, 10, L->Largeur, L->Hauteur);
  auto A = Enregistrer(R, 96);
  auto B = Enregistrer(R, 600);
  const TOperation* TA = A->TexteEgal("Bonjour");
  const TOperation* TB = B->TexteEgal("Bonjour");
  ASSERT_TRUE(TA && TB);
  EXPECT_NEAR(TB->Point.x() * 96 / 600, TA->Point.x(), 0.01);
  EXPECT_NEAR(TB->Point.y() * 96 / 600, TA->Point.y(), 0.01);
  EXPECT_NEAR(TA->Point.x(), R.MargeGauche() + 100, 0.01);
  // The font set on the painter undoes the resolution that the scale gives.
  EXPECT_NEAR(TA->Police.pointSizeF(), 12, 0.01);
  EXPECT_NEAR(TB->Police.pointSizeF(), 12 * 96.0 / 600, 0.01);
  EXPECT_EQ(MMVersPixelsEntiers(25.4), 96);
  EXPECT_EQ(MMVersPixelsEntiers(210), 794);
}
