#include <gtest/gtest.h>

#include "Enregistrement.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/EnteteCourrier.h"
#include "support/Support.h"

namespace {

class EnteteCourrierTest : public TestKova {};

// A 2 x 2 picture of 24 bits as a BMP file (rows padded to 8 bytes).
std::string PetitBMP() {
  TFluxMemoire f;
  f.EcrireOctets("BM");
  f.EcrireUInt32(14 + 40 + 16);
  f.EcrireUInt32(0);
  f.EcrireUInt32(14 + 40);
  f.EcrireUInt32(40);
  f.EcrireInt32(2);
  f.EcrireInt32(2);
  f.EcrireWord(1);
  f.EcrireWord(24);
  f.EcrireUInt32(0);
  f.EcrireUInt32(16);
  f.EcrireInt32(2835);
  f.EcrireInt32(2835);
  f.EcrireUInt32(0);
  f.EcrireUInt32(0);
  for (int i = 0; i < 16; ++i) f.EcrireOctet(static_cast<uint8_t>(i * 13));
  return f.Texte();
}

// Fixed part of the record: texts, flags, logo size, town and country,
// alignments, five fonts, the logo byte.
constexpr size_t TailleSansLogo = 151 + 151 + 256 + 11 + 21 + 256 + 5 + 1 + 4 + 4 + 51 + 51 + 4 + 5 * 265 + 1;

TypeEnteteCourrier EnteteRempli() {
  TypeEnteteCourrier e;
  e.SetNomGerant(CP("Hélène Dupré"));
  e.SetNom("Le Moulin");
  e.SetAdresse("3 chemin des Vignes");
  e.SetCP("84000");
  e.SetTel("04 90 00 00 00");
  e.SetMail("contact@moulin.test");
  e.SetVille("Avignon");
  e.SetPays("France");
  e.SetAvecNomGerant(1);
  e.SetAvecAdresse(1);
  e.SetAvecMail(1);
  e.SetPositionLogo(2);
  e.SetLargeurLogo(120);
  e.SetHauteurLogo(60);
  e.SetAlignement1(0);
  e.SetAlignement2(2);
  e.SetAlignement3(1);
  e.SetAlignement4(0);
  e.PoliceMail = TPolice{"Arial", 9, 0x00FF8000, fsItalique | fsSouligne};
  e.Logo = PetitBMP();
  return e;
}

std::string Ecrire(const TypeEnteteCourrier& E) {
  TFluxMemoire f;
  EXPECT_TRUE(E.EcrireFlux(f));
  return f.Texte();
}

TEST_F(EnteteCourrierTest, RecordWrittenReadAndWrittenAgainIsIdentical) {
  const TypeEnteteCourrier e = EnteteRempli();
  const std::string a = Ecrire(e);
  EXPECT_EQ(a.size(), TailleSansLogo + e.Logo.size());

  TFluxMemoire f(a.data(), a.size());
  TypeEnteteCourrier lu;
  ASSERT_TRUE(lu.LireFlux(f));
  EXPECT_EQ(f.Restant(), 0);
  EXPECT_EQ(lu.NomGerant, CP("Hélène Dupré"));
  EXPECT_EQ(lu.Ville, "Avignon");
  EXPECT_EQ(lu.PositionLogo, 2);
  EXPECT_EQ(lu.Alignement3, 1);
  EXPECT_EQ(lu.Alignement4, 0);
  EXPECT_EQ(lu.PoliceMail, e.PoliceMail);
  EXPECT_EQ(lu.PoliceNomGerant, (TPolice{"Times New Roman", 10, 0, fsGras}));
  EXPECT_EQ(lu.Logo, e.Logo);
  EXPECT_EQ(Ecrire(lu), a);
}

// Every byte of the record at its place: the texts as string[n], the flags,
// the logo's size, town and country, the alignments in their stored order
// (1, 3, 2, 4), the five fonts (name string[255], size, colour, style) in
// their stored order, the logo byte, the logo.
TEST_F(EnteteCourrierTest, TheRecordLaysOutEveryFieldAtItsPlace) {
  TypeEnteteCourrier e = EnteteRempli();
  e.SetAvecNom(1);
  e.SetAvecTel(0);
  e.PoliceNomGerant = TPolice{"Times New Roman", 10, 0, fsGras};
  e.PoliceNom = TPolice{"Verdana", 14, 0x000000FF, fsGras | fsItalique};
  e.PoliceAdresse = TPolice{"Georgia", 11, 0x00123456, 0};
  e.PoliceTel = TPolice{"Courier New", 8, -1, fsSouligne};
  TEnregistrement r(TailleSansLogo);
  size_t p = 0;
  auto Chaine = [&](const std::string& S, size_t Largeur) {
    r.Chaine(p, S, Largeur);
    p += 1 + Largeur;
  };
  auto Octet = [&](uint8_t V) { r.Octet(p++, V); };
  auto Entier = [&](int32_t V) {
    r.Entier(p, V);
    p += 4;
  };
  auto Police = [&](const TPolice& P) {
    Chaine(P.Nom, 255);
    Entier(P.Taille);
    Entier(P.Couleur);
    Octet(P.Style);
  };
  Chaine(CP("Hélène Dupré"), 150);
  Chaine("Le Moulin", 150);
  Chaine("3 chemin des Vignes", 255);
  Chaine("84000", 10);
  Chaine("04 90 00 00 00", 20);
  Chaine("contact@moulin.test", 255);
  for (uint8_t o : {1, 1, 1, 0, 1, 2}) Octet(o);  // with manager, name, address, phone, mail; logo position
  Entier(120);
  Entier(60);
  Chaine("Avignon", 50);
  Chaine("France", 50);
  for (uint8_t o : {0, 1, 2, 0}) Octet(o);  // alignments 1, 3, 2, 4
  for (const TPolice* f : {&e.PoliceNomGerant, &e.PoliceNom, &e.PoliceAdresse, &e.PoliceTel, &e.PoliceMail}) Police(*f);
  Octet(1);
  ASSERT_EQ(p, TailleSansLogo);
  EXPECT_EQ(Ecrire(e), r.Octets + e.Logo);
  // Without logo: the logo byte is 0 and nothing follows.
  e.Logo.clear();
  r.Octet(TailleSansLogo - 1, 0);
  EXPECT_EQ(Ecrire(e), r.Octets);
}

// A text over the field's width is refused in one box, the old one kept,
// never cut (every text setter is held at its width in ChampsSaisisTest).
TEST_F(EnteteCourrierTest, SettersRefuseATextOverTheFieldWidth) {
  TypeEnteteCourrier e;
  ASSERT_TRUE(e.SetCP("84000"));
  ASSERT_TRUE(e.SetTel("0490000000"));
  ASSERT_TRUE(e.SetNomGerant("Anne Roux"));
  Messages.Vider();
  EXPECT_FALSE(e.SetCP("123456789012"));
  EXPECT_FALSE(e.SetTel(std::string(30, '0')));
  EXPECT_FALSE(e.SetNomGerant(std::string(200, 'x')));
  EXPECT_EQ(e.CP, "84000");
  EXPECT_EQ(e.Tel, "0490000000");
  EXPECT_EQ(e.NomGerant, "Anne Roux");
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{MessageTexteTropLong(10), MessageTexteTropLong(20), MessageTexteTropLong(150)}));
}

TEST_F(EnteteCourrierTest, RecordWithoutLogoKeepsTheLogoInMemory) {
  TypeEnteteCourrier sans = EnteteRempli();
  sans.Logo.clear();
  const std::string a = Ecrire(sans);
  EXPECT_EQ(a.size(), TailleSansLogo);

  TypeEnteteCourrier avec = EnteteRempli();
  TFluxMemoire f(a.data(), a.size());
  ASSERT_TRUE(avec.LireFlux(f));
  EXPECT_EQ(avec.Logo, PetitBMP());
}

TEST_F(EnteteCourrierTest, DamagedRecordsAnswerFalseWithoutCrash) {
  const std::string bon = Ecrire(EnteteRempli());
  // Every shortened record.
  for (size_t n = 0; n < bon.size(); ++n) {
    TFluxMemoire f(bon.data(), n);
    TypeEnteteCourrier e;
    EXPECT_FALSE(e.LireFlux(f)) << n;
  }
  // A logo whose header is not a BMP's, or whose sizes claim more than
  // there is.
  struct {
    size_t Decalage;
    std::string Octets;
    bool Lisible;
  } const cas[] = {
      {0, "X", false},                                  // no "BM"
      {14, std::string("\xFF\xFF\xFF\x7F", 4), false},  // info header beyond the end
      {2, std::string("\xFF\xFF\xFF\x7F", 4), true},    // file size too large: the picture's own
      {34, std::string("\xFF\xFF\xFF\x7F", 4), false},  // ...and then a picture size too large
  };
  std::string d = bon;
  for (const auto& c : cas) {
    if (c.Decalage != 34) d = bon;
    d.replace(TailleSansLogo + c.Decalage, c.Octets.size(), c.Octets);
    TFluxMemoire f(d.data(), d.size());
    TypeEnteteCourrier e;
    EXPECT_EQ(e.LireFlux(f), c.Lisible) << c.Decalage;
  }
}

TEST_F(EnteteCourrierTest, LogoSizeFromThePictureHeaderWhenTheFileHeaderIsWrong) {
  std::string bmp = PetitBMP();
  bmp[2] = bmp[3] = bmp[4] = bmp[5] = 0;  // no file size
  const std::string d = bmp + "suite";
  TFluxMemoire f(d.data(), d.size());
  EXPECT_EQ(TailleImageBMP(f), static_cast<int64_t>(bmp.size()));
  EXPECT_EQ(f.Position(), 0);
}

TEST_F(EnteteCourrierTest, FontFormAndFailedReadKeepsTheFont) {
  TPolice p{"Courier New", 12, 0x000000FF, fsGras | fsBarre};
  TFluxMemoire f;
  ASSERT_TRUE(EcrireFont(f, p));
  EXPECT_EQ(f.Taille(), TailleFluxPolice);
  TPolice q;
  f.SetPosition(0);
  ASSERT_TRUE(LireFont(f, q));
  EXPECT_EQ(q, p);

  const std::string court = f.Texte().substr(0, 264);
  TFluxMemoire g(court.data(), court.size());
  TPolice r = p;
  EXPECT_FALSE(LireFont(g, r));
  EXPECT_EQ(r, p);
}

TEST_F(EnteteCourrierTest, PlainTextLetterhead) {
  struct {
    std::string CP, Ville;
    bool Adresse;
    std::string Attendu;
  } const cas[] = {
      {"84000", "Avignon", true, "Hélène\r\n3 rue\r\n84000 Avignon\r\n \r\n"},
      {"84000", "", true, "Hélène\r\n3 rue\r\n84000\r\n \r\n"},
      {"", "Avignon", true, "Hélène\r\n3 rue\r\nAvignon\r\n \r\n"},
      {"84000", "Avignon", false, "Hélène\r\n \r\n"},
  };
  for (const auto& c : cas) {
    TypeEnteteCourrier e;
    e.NomGerant = "Hélène";
    e.Nom = "cachée";
    e.Adresse = "3 rue";
    e.CP = c.CP;
    e.Ville = c.Ville;
    e.Tel = "0102";
    e.AvecNomGerant = 1;
    e.AvecAdresse = c.Adresse;
    e.AvecMail = 1;  // shown, but blank
    e.Mail = "  ";
    TFluxMemoire f;
    f.EcrireOctets("ancien contenu");
    e.EcrireTexteEntete(f);
    EXPECT_EQ(f.Texte(), c.Attendu);
  }
}

TEST_F(EnteteCourrierTest, EveryLineHiddenGivesAnEmptyText) {
  TypeEnteteCourrier e = EnteteRempli();
  e.AvecNomGerant = e.AvecNom = e.AvecAdresse = e.AvecTel = e.AvecMail = 0;
  TFluxMemoire f;
  f.EcrireOctets("x");
  e.EcrireTexteEntete(f);
  EXPECT_EQ(f.Taille(), 0);
}

}  // namespace
