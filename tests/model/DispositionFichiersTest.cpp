// The byte layouts that other installations read: each record written with
// distinctive values, then its bytes checked at their fixed offsets. A
// write-then-read test cannot see two fields swapped in both directions;
// these can.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Flux.h"
#include "model/Courrier.h"
#include "model/EnteteCourrier.h"
#include "model/KOVABase.h"
#include "model/Mail.h"
#include "model/ModeleExportICS.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "support/Support.h"

namespace {

// Objects are filled with recognisable values, written to a TFluxMemoire, and the resulting text
// is read back through small helpers that take an offset. Integers such as 0x01020304 have four
// different bytes, so a field shifted by even one byte no longer matches. Texts take their length
// byte plus their full width whatever they contain, which is what keeps the offsets fixed.
// Widening or inserting a field therefore moves every offset after it, and the sums in the tests
// have to follow.
class DispositionFichiersTest : public TestKova {};

int32_t Int32(const std::string& S, size_t P) {
  int32_t v;
  // Fields are packed, so P is often not a multiple of 4, as with r + 15 below; memcpy reads there
  // without needing alignment. The four bytes from P must lie inside S.
  std::memcpy(&v, S.data() + P, 4);
  return v;
}
int16_t Int16(const std::string& S, size_t P) {
  int16_t v;
  std::memcpy(&v, S.data() + P, 2);
  return v;
}
double Reel(const std::string& S, size_t P) {
  double v;
  std::memcpy(&v, S.data() + P, 8);
  return v;
}
// A char may be signed: without the cast, a byte such as 0xA0 could come out negative and differ
// from the expected value.
uint8_t Octet(const std::string& S, size_t P) { return static_cast<uint8_t>(S[P]); }
// A string of N at P: its length byte, then its text.
std::string Chaine(const std::string& S, size_t P) { return S.substr(P + 1, Octet(S, P)); }

TEST_F(DispositionFichiersTest, EnteteEtReglagesDuFichierDeDonnees) {
  TKOVABase b;
  // The alphabet is repeated until the block is full, so each position has a predictable
  // character.
  for (size_t i = 0; i < b.BlocCle.size(); ++i) b.BlocCle[i] = AlphabetCle[i % AlphabetCle.size()];
  // The half day, and the quarter day below, are there to be lost: the header is expected to hold
  // whole days only.
  b.DateCreation = EncoderDate(2024, 3, 9) + 0.5;
  b.DateModification = EncoderDate(2026, 11, 2) + 0.25;
  // These 7 bytes fill the gap between the byte at 16 and the 8-byte real at 24. Distinct values
  // show that they are written from the object and not simply zeroed.
  for (int i = 0; i < 7; ++i) b.EnteteRembourrage[i] = static_cast<uint8_t>(0xA0 + i);
  for (int i = 0; i < 48; ++i) b.EnteteReserve[i] = static_cast<uint8_t>(0x10 + i);
  b.HeureArrivee = 0x01020304;
  // The one-byte settings count up from 0x11, so a loop can check the first eleven and an exchange
  // of two neighbours shows.
  b.ArrondirAcompte = 0x11;
  b.AvecDepenses = 0x12;
  b.AvecCoffrets = 0x13;
  b.AvecFrais = 0x14;
  b.AvecPartenaires = 0x15;
  b.AvecPlanningsAnnexes = 0x16;
  b.TarifDebutSejour = 0x17;
  b.VerifierAlertes = 0x18;
  b.ReportDateVente = 0x19;
  b.CopieMail = 0x1A;
  b.AccuseReception = 0x1B;
  b.IdDevise = 0x21222324;
  b.TauxAcompte = 0x31323334;
  b.AcompteFixe = 0x41424344;
  b.AvecTableHotes = 0x1C;
  b.TaxeSejourSeparee = 0x1D;
  b.JoursAvantArrivee = 0x51525354;
  b.JoursApresReservation = 0x61626364;
  b.ReleveTVA = 0x1E;
  b.OptionReservee = 0x1F;
  b.ReleveTVATrimestriel = 0x20;
  b.DebutPeriode = 0x71727374;
  b.FinPeriode = 0x01727374;
  TFluxMemoire f;
  ASSERT_TRUE(b.EcrireFlux("Ecriture en cours", f));
  const std::string s = f.Texte();

  EXPECT_EQ(s.substr(0, 2), "\xFF\x7F");
  // Header offsets are counted from here, after the 2 opening bytes. The header is 88 bytes long,
  // its reserved bytes filling 40 to 87, so the settings start at 2 + 88 = 90.
  const size_t e = 2;
  EXPECT_EQ(Int32(s, e + 0), 5);
  EXPECT_EQ(Int32(s, e + 4), 1);
  EXPECT_EQ(Int32(s, e + 8), 4);
  EXPECT_EQ(Int32(s, e + 12), 1);
  EXPECT_EQ(Octet(s, e + 16), 1);
  EXPECT_EQ(s.substr(e + 17, 7), "\xA0\xA1\xA2\xA3\xA4\xA5\xA6");
  EXPECT_EQ(Reel(s, e + 24), EncoderDate(2024, 3, 9));
  EXPECT_EQ(Reel(s, e + 32), EncoderDate(2026, 11, 2));
  EXPECT_EQ(Octet(s, e + 40), 0x10);
  EXPECT_EQ(Octet(s, e + 87), 0x10 + 47);

  const size_t r = 90;
  EXPECT_EQ(Int32(s, r + 0), 0x01020304);
  // Eleven bytes from r + 4 to r + 14, holding 0x11 to 0x1B; the currency id follows at once,
  // unaligned, at r + 15.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(Octet(s, r + 4 + static_cast<size_t>(i)), 0x11 + i) << i;
  EXPECT_EQ(Int32(s, r + 15), 0x21222324);
  EXPECT_EQ(Int32(s, r + 19), 0x31323334);
  EXPECT_EQ(Int32(s, r + 23), 0x41424344);
  EXPECT_EQ(Octet(s, r + 27), 0x1C);
  EXPECT_EQ(Octet(s, r + 28), 0x1D);
  EXPECT_EQ(Octet(s, r + 29), 1);  // the ordinary-file byte again
  EXPECT_EQ(Int32(s, r + 30), 0x51525354);
  EXPECT_EQ(Int32(s, r + 34), 0x61626364);
  EXPECT_EQ(Octet(s, r + 38), 0x1E);
  EXPECT_EQ(Octet(s, r + 39), 0x1F);
  EXPECT_EQ(Octet(s, r + 40), 0x20);
  EXPECT_EQ(Int32(s, r + 41), 0x71727374);
  EXPECT_EQ(Int32(s, r + 45), 0x01727374);
  EXPECT_EQ(s.substr(r + 49, 256), std::string(b.BlocCle.begin(), b.BlocCle.end()));
  // The size the base announces must equal the number of bytes really written, tables included.
  EXPECT_EQ(static_cast<int64_t>(s.size()), b.TailleFichier());

  // Padding and reserved bytes come back as they were read.
  TKOVABase relue;
  TFluxMemoire l(s.data(), s.size());
  ASSERT_TRUE(relue.LireFlux(l));
  TFluxMemoire g;
  ASSERT_TRUE(relue.EcrireFlux("Ecriture en cours", g));
  // Both ranges are compared with the first writing, so a reader that skipped these bytes, or a
  // writer that cleared them, would fail.
  EXPECT_EQ(g.Texte().substr(e + 17, 7), s.substr(e + 17, 7));
  EXPECT_EQ(g.Texte().substr(e + 40, 48), s.substr(e + 40, 48));
}

TEST_F(DispositionFichiersTest, EnteteDeCourrierEtPolices) {
  TypeEnteteCourrier t;
  t.NomGerant = "gerant";
  t.Nom = "maison";
  t.Adresse = "adresse";
  t.CP = "84000";
  t.Tel = "0490";
  t.Mail = "a@b.test";
  t.AvecNomGerant = 0x11;
  t.AvecNom = 0x12;
  t.AvecAdresse = 0x13;
  t.AvecTel = 0x14;
  t.AvecMail = 0x15;
  t.PositionLogo = 0x16;
  t.LargeurLogo = 0x01020304;
  t.HauteurLogo = 0x05060708;
  t.Ville = "ville";
  t.Pays = "pays";
  t.Alignement1 = 0x21;
  t.Alignement2 = 0x22;
  t.Alignement3 = 0x23;
  t.Alignement4 = 0x24;
  // Name, size and colour all grow with the font's rank, so the loop below can compute what each
  // font must hold.
  t.PoliceNomGerant = {"P1", 11, 0x00010101, 1};
  t.PoliceNom = {"P2", 12, 0x00020202, 2};
  t.PoliceAdresse = {"P3", 13, 0x00030303, 4};
  t.PoliceTel = {"P4", 14, 0x00040404, 8};
  t.PoliceMail = {"P5", 15, 0x00050505, 3};
  TFluxMemoire f;
  ASSERT_TRUE(t.EcrireFlux(f));
  const std::string s = f.Texte();
  // 966 bytes before the fonts, 5 * 265 = 1325 for the fonts and 1 for the logo byte make 2292.
  ASSERT_EQ(s.size(), 2292u);
  EXPECT_EQ(Chaine(s, 0), "gerant");
  EXPECT_EQ(Chaine(s, 151), "maison");
  EXPECT_EQ(Chaine(s, 302), "adresse");
  EXPECT_EQ(Chaine(s, 558), "84000");
  EXPECT_EQ(Chaine(s, 569), "0490");
  EXPECT_EQ(Chaine(s, 590), "a@b.test");
  // The five display flags and the logo's position, 0x11 to 0x16, just before the two logo sizes.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Octet(s, 846 + static_cast<size_t>(i)), 0x11 + i) << i;
  EXPECT_EQ(Int32(s, 852), 0x01020304);
  EXPECT_EQ(Int32(s, 856), 0x05060708);
  EXPECT_EQ(Chaine(s, 860), "ville");
  EXPECT_EQ(Chaine(s, 911), "pays");
  // Alignements 1, 3, 2, 4 in that order.
  EXPECT_EQ(s.substr(962, 4), "\x21\x23\x22\x24");
  // Fonts: manager, house name, address, phone, e-mail; 265 bytes each.
  for (int i = 0; i < 5; ++i) {
    // A font is 256 bytes of name, 4 of size, 4 of colour and 1 of style; the second one starts at
    // 966 + 265 = 1231.
    const size_t p = 966 + 265 * static_cast<size_t>(i);
    EXPECT_EQ(Chaine(s, p), "P" + std::to_string(i + 1)) << i;
    EXPECT_EQ(Int32(s, p + 256), 11 + i) << i;
    EXPECT_EQ(Int32(s, p + 260), 0x00010101 * (i + 1)) << i;
  }
  EXPECT_EQ(Octet(s, 966 + 4 * 265 + 264), 3);
  EXPECT_EQ(Octet(s, 2291), 0);  // no logo
}

TEST_F(DispositionFichiersTest, FichierDeConfiguration) {
  TParametreCFG c;
  c.Regles.AjouterRegleDefaut();
  c.EnteteCourrier.NomGerant = "gerant";
  c.SauvegardeAutomatique = 0x11;
  c.ServeurSMTP = "smtp";
  c.UtilisateurSMTP = "user";
  c.PortSMTP = 0x01020304;
  c.Authentification = 0x12;
  c.MentionCCI = "cci";
  c.MentionAPE = "ape";
  c.MentionTVAIntra = "intra";
  c.MentionSiret = "siret";
  c.MentionStatut = "statut";
  c.FactureEconomique = 0x13;
  c.PapierPerso = 0x14;
  c.MargeHaute = 0x0506;
  c.MargeBasse = 0x0708;
  c.AvecTitresBlocs = 0x15;
  c.AvecTotauxPartiels = 0x16;
  c.FrequenceSauvegardeTemporaire = 0x17;
  c.TypeEtablissement = 0x18;
  c.DecalagePlanning = 0x19;
  c.PiedFacture = {"fact"};
  c.PiedFactureCoffret = {"cof", "fret"};
  c.PiedFacturePartenaire = {};
  c.PiedFactureAvoir = {"avoir"};
  c.MentionTVA = "mention";
  TFluxMemoire f;
  ASSERT_TRUE(c.EcrireCFGDansFlux(f));
  const std::string s = f.Texte();

  EXPECT_EQ(Int32(s, 0), 2);
  // The rules: last Id, count, then 973-byte records (Id, name, 18 keywords).
  EXPECT_EQ(Int32(s, 8), 1);
  EXPECT_EQ(Int32(s, 12), 1);
  EXPECT_EQ(Int32(s, 16), 1);
  EXPECT_EQ(Chaine(s, 20), CP("Régle 1"));
  EXPECT_EQ(Chaine(s, 20 + 51), "Civ. :");
  // The 18th and last keyword: 17 others of 51 bytes stand between the name and it. With the id, 4
  // + 19 * 51 gives the 973 bytes.
  EXPECT_EQ(Chaine(s, 20 + 51 + 17 * 51), "Nb. Offerts :");
  const size_t entete = 16 + 973;
  EXPECT_EQ(Chaine(s, entete), "gerant");
  // The letter header is embedded whole, at its fixed size without a logo, although only the
  // manager's name was set.
  size_t p = entete + 2292;
  p += 41;  // the backup code
  EXPECT_EQ(Octet(s, p), 0x11);
  EXPECT_EQ(Chaine(s, p + 1), "smtp");
  EXPECT_EQ(Chaine(s, p + 257), "user");
  // Passes the backup flag and three texts of 256 bytes, of which the first two were checked
  // above.
  p += 1 + 3 * 256;
  EXPECT_EQ(Int32(s, p), 0x01020304);
  EXPECT_EQ(Octet(s, p + 4), 0x12);
  p += 5;
  for (const char* m : {"cci", "ape", "intra", "siret", "statut"}) {
    EXPECT_EQ(Chaine(s, p), m);
    // Each mention is 1 + 50 bytes; the five together take 255.
    p += 51;
  }
  EXPECT_EQ(Octet(s, p), 0x13);
  EXPECT_EQ(Octet(s, p + 1), 0x14);
  EXPECT_EQ(Int16(s, p + 2), 0x0506);
  EXPECT_EQ(Int16(s, p + 4), 0x0708);
  EXPECT_EQ(s.substr(p + 6, 5), "\x15\x16\x17\x18\x19");
  p += 11;
  // Footer lengths: invoice, gift-box invoice, partner invoice, credit note.
  EXPECT_EQ(Int32(s, p), 6);
  EXPECT_EQ(Int32(s, p + 4), 11);
  EXPECT_EQ(Int32(s, p + 8), 0);
  EXPECT_EQ(Int32(s, p + 12), 7);
  EXPECT_EQ(Chaine(s, p + 16), "mention");
  // The footers follow one another with no separator, in the order of their lengths, and the empty
  // one leaves no trace. Only the four lengths tell where each begins.
  EXPECT_EQ(s.substr(p + 16 + 256), "fact\r\ncof\r\nfret\r\navoir\r\n");
}

TEST_F(DispositionFichiersTest, FichierDeConnexion) {
  TParametreLOG p;
  p.HorsConnexion = 0x21;
  p.Passif = 0x22;
  TFluxMemoire f;
  ASSERT_TRUE(p.EcrireLOGDansFlux(f));
  const std::string s = f.Texte();
  ASSERT_EQ(s.size(), 133u);
  EXPECT_EQ(Int32(s, 0), 3);
  // An empty text still takes its 41 bytes, hence 8, 49 and 90, and the two flags at 131 and 132.
  for (size_t t : {8u, 49u, 90u}) EXPECT_EQ(Octet(s, t), 0) << t;  // three empty texts
  EXPECT_EQ(Octet(s, 131), 0x21);
  EXPECT_EQ(Octet(s, 132), 0x22);
}

TEST_F(DispositionFichiersTest, FichierDeLettre) {
  TCourrier c;
  c.Id = 0x01020304;
  c.Code = "code";
  c.Titre = "titre";
  c.Objet = "objet";
  c.AvecEntete = 0x11;
  c.Reserve = 0x12;
  c.Personnalise = 0x13;
  c.Texte = {"l1", "l2"};
  TFluxMemoire f;
  c.EcrireCourrierDansFlux(f);
  const std::string s = f.Texte();
  EXPECT_EQ(Int32(s, 0), 0x01020304);
  EXPECT_EQ(Int32(s, 4), 1);
  EXPECT_EQ(Int32(s, 8), 2);
  EXPECT_EQ(Chaine(s, 12), "code");
  EXPECT_EQ(Chaine(s, 53), "titre");
  EXPECT_EQ(Chaine(s, 94), "objet");
  EXPECT_EQ(s.substr(135, 3), "\x11\x12\x13");
  // The text comes last and runs to the end of the record, each line closed by a carriage return
  // and a line feed, the last one too.
  EXPECT_EQ(s.substr(138), "l1\r\nl2\r\n");
}

TEST_F(DispositionFichiersTest, MailModeleDExportEtChannel) {
  TMail m;
  m.Id = 0x01020304;
  m.IdHote = 0x05060708;
  m.DateEnvoi = EncoderDate(2026, 1, 2) + 0.5;
  m.Objet = "objet";
  m.AvecEntete = 0x11;
  m.PiecesJointes = {"a.pdf", "b"};
  TFluxMemoire f;
  m.EcrireFlux(f);
  std::string s = f.Texte();
  ASSERT_EQ(static_cast<int64_t>(s.size()), m.TailleFlux());
  EXPECT_EQ(Int32(s, 0), 0x01020304);
  EXPECT_EQ(Int32(s, 4), 0x05060708);
  // Unlike the dates of the data file's header, the sending date keeps its time of day.
  EXPECT_EQ(Reel(s, 8), EncoderDate(2026, 1, 2) + 0.5);
  EXPECT_EQ(Chaine(s, 16), "objet");
  EXPECT_EQ(Octet(s, 57), 0x11);
  // The attachment list's length in bytes: "a.pdf" and "b" with their line ends make 7 + 3 = 10.
  EXPECT_EQ(Int32(s, 58), 10);
  EXPECT_EQ(s.substr(62), "a.pdf\r\nb\r\n");

  TModeleExportICS x;
  x.Id = 0x01020304;
  x.Nom = "modele";
  for (int i = 1; i <= 11; ++i) x.SetOption(i, static_cast<uint8_t>(0x20 + i));
  TFluxMemoire g;
  x.EcrireFlux(g);
  s = g.Texte();
  ASSERT_EQ(s.size(), 66u);
  EXPECT_EQ(Int32(s, 0), 0x01020304);
  EXPECT_EQ(Chaine(s, 4), "modele");
  // Options are numbered from 1, so option 1 is at 55, just after the name, and option 11 at 65,
  // the last byte.
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(Octet(s, 54 + static_cast<size_t>(i)), 0x20 + i) << i;

  TChannel c;
  c.Id = 0x01020304;
  c.Nom = "canal";
  c.Port = 0x05060708;
  c.Texte1 = "t1";
  c.Texte2 = "t2";
  c.Texte3 = "t3";
  TFluxMemoire h;
  c.EcrireFlux(h);
  s = h.Texte();
  // 4 + 51 + 4 for the id, name and port, then texts of 256, 51 and 51 bytes: 417. The first text
  // is the wide one, which is why the second starts at 315.
  ASSERT_EQ(s.size(), 417u);
  EXPECT_EQ(Int32(s, 0), 0x01020304);
  EXPECT_EQ(Chaine(s, 4), "canal");
  EXPECT_EQ(Int32(s, 55), 0x05060708);
  EXPECT_EQ(Chaine(s, 59), "t1");
  EXPECT_EQ(Chaine(s, 315), "t2");
  EXPECT_EQ(Chaine(s, 366), "t3");
}

}  // namespace
