// Means of payment and their icons.
#include <string>

#include "LibKOVA/core/Cp1252.h"
#include "OutilsComptabilite.h"
#include "model/Commission.h"
#include "model/NaturePaiement.h"

namespace {
uint32_t Lu32(const std::string& S, size_t P) {
  return static_cast<uint8_t>(S[P]) | (static_cast<uint8_t>(S[P + 1]) << 8) | (static_cast<uint8_t>(S[P + 2]) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(S[P + 3])) << 24);
}
void Ecrire32(std::string& S, size_t P, uint32_t V) {
  for (int i = 0; i < 4; ++i) S[P + static_cast<size_t>(i)] = static_cast<char>((V >> (8 * i)) & 0xFF);
}
}  // namespace

class NaturePaiementTest : public TestKova {};

TEST_F(NaturePaiementTest, UneNouvelleBaseALesDixMoyensAvecLeursIcones) {
  auto b = NouvelleBase();
  TTableNaturePaiement& t = *b->TableNaturePaiement;
  ASSERT_EQ(t.Nombre(), 10);
  const struct {
    uint8_t Code;
    const char* Nom;
    uint8_t Caisse;
    const char* Ressource;
  } attendus[] = {{1, "Carte de crédit", 0, "CB_ACTIF"},
                  {0, "Chèque", 0, "CHEQ_ACTIF"},
                  {2, "Chèque vacances", 0, "CHEQUEVACANCE"},
                  {3, "Espèce", 1, "ESP_ACTIF"},
                  {4, "Virement", 0, "VIR_ACTIF"},
                  {5, "PayPal", 0, "PAYPALACTIF"},
                  {6, "Mandat", 0, "MANDATACTIF"},
                  {7, "TIP", 0, "TIPACTIF"},
                  {8, "Prélèvement", 0, "PRELACTIF"},
                  {9, "Autre", 0, "AUTRENAT"}};
  for (int i = 0; i < 10; ++i) {
    const TNaturePaiement* n = t.NatureParId(i + 1);
    EXPECT_EQ(n->CodeType, attendus[i].Code);
    EXPECT_EQ(n->Nom, CP(attendus[i].Nom));
    EXPECT_EQ(n->Caisse, attendus[i].Caisse);
    EXPECT_TRUE(n->EstPredefinie());
    EXPECT_EQ(n->EstBancaire(), attendus[i].Caisse == 0);
    EXPECT_TRUE(t.EstUtilisee(n));
    // A 16 x 16 BMP: 256 colours, "AUTRENAT" 16.
    const std::string& ico = n->Icone;
    EXPECT_EQ(ico, IconeNaturePaiement(attendus[i].Ressource));
    ASSERT_GE(ico.size(), 54u);
    EXPECT_EQ(ico.substr(0, 2), "BM");
    EXPECT_EQ(Lu32(ico, 2), ico.size());
    EXPECT_EQ(Lu32(ico, 18), 16u);
    EXPECT_EQ(Lu32(ico, 22), 16u);
    const bool seize = std::string(attendus[i].Ressource) == "AUTRENAT";
    EXPECT_EQ(ico[28], seize ? 4 : 8);
    EXPECT_EQ(ico.size(), seize ? 14u + 40 + 64 + 128 : 14u + 40 + 1024 + 256);
  }
  EXPECT_EQ(t.NatureParDefaut()->Nom, CP("Chèque"));
  EXPECT_EQ(t.NatureParType(0)->Nom, CP("Chèque"));
  EXPECT_EQ(t.NatureParType(9)->Nom, "Autre");
  EXPECT_EQ(t.Position(t.NatureParId(1)), 1);
  EXPECT_EQ(t.NatureParNom("Virement")->Id, 5);
  EXPECT_EQ(t.NatureParNom("virement"), nullptr);
  // Only "Espèce" is a cash means.
  int caisse = 0;
  for (TKOVAArticle* a : t.Articles) caisse += static_cast<TNaturePaiement*>(a)->Caisse;
  EXPECT_EQ(caisse, 1);
  TListeCombo c;
  t.RemplirCombo(c);
  EXPECT_EQ(c.Nombre(), 10);
  EXPECT_EQ(c.Elements[0], CP("Chèque"));
  EXPECT_EQ(c.IndexElement, 0);
  TDessinElementCombo d;
  ASSERT_TRUE(t.DessinerElementCombo(3, 10, 40, d));
  EXPECT_EQ(d.Nom, CP("Espèce"));
  EXPECT_EQ(*d.Icone, IconeNaturePaiement("ESP_ACTIF"));
  EXPECT_TRUE(d.IconeTransparente);
  EXPECT_EQ(d.PositionIcone, (TPointEntier{10, 40}));
  EXPECT_EQ(d.PositionNom, (TPointEntier{30, 40}));
  EXPECT_FALSE(t.DessinerElementCombo(10, 0, 0, d));
  // Predefined means are never deleted as unused.
  EXPECT_FALSE(t.SupprimerNonUtilisees());
  EXPECT_EQ(IconeNaturePaiement("INCONNUE"), "");
}

TEST_F(NaturePaiementTest, LesMoyensDeLUtilisateur) {
  auto b = NouvelleBase();
  TTableNaturePaiement& t = *b->TableNaturePaiement;
  // A name is refused when a means of the same type code, or of the same
  // cash byte, has it in any case: the predefined cheque (type 0, bank)
  // keeps "chèque" from a user means (type 10, bank)...
  EXPECT_EQ(t.AjouterNature(CP("chèque")), nullptr);
  // ...while the predefined cash means (type 3, cash) leaves "espèce" free.
  TNaturePaiement* n = t.AjouterNature(CP("  espèce  "));
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Nom, CP("espèce"));
  EXPECT_EQ(n->CodeType, TNaturePaiement::TypeUtilisateur);
  EXPECT_EQ(n->Caisse, 0);
  EXPECT_FALSE(n->EstPredefinie());
  EXPECT_EQ(n->Icone, IconeNaturePaiement("AUTRENAT"));
  // Twice is refused, without regard to case.
  EXPECT_EQ(t.AjouterNature(CP("ESPèCE")), nullptr);
  EXPECT_EQ(t.AjouterNature("   "), nullptr);
  EXPECT_FALSE(t.EstUtilisee(n));
  // Renaming to a blank text or a taken name keeps the name.
  t.SelectionnerSeul(n->Id);
  EXPECT_FALSE(t.Renommer(n, "  "));
  EXPECT_FALSE(t.Renommer(nullptr, "x"));
  EXPECT_TRUE(t.Renommer(n, "Bon"));
  EXPECT_EQ(n->Nom, "Bon");
  EXPECT_TRUE(n->EstSelectionne());
  TNaturePaiement* m = t.AjouterNatureIcone("Monnaie locale", 1, IconeNaturePaiement("ESP_ACTIF"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Caisse, 1);
  EXPECT_EQ(m->Icone, IconeNaturePaiement("ESP_ACTIF"));
  EXPECT_FALSE(t.Renommer(m, "bon"));
  EXPECT_EQ(m->Nom, "Monnaie locale");
  // Unused user means go; the predefined ones stay.
  EXPECT_TRUE(t.SupprimerNonUtilisees());
  EXPECT_EQ(t.Nombre(), 10);
  std::unique_ptr<TNaturePaiement> seule = t.NouvelleNature();
  EXPECT_EQ(t.Nombre(), 10);
  TNaturePaiement* rien = nullptr;
  EXPECT_FALSE(t.Supprimer(rien));
  TNaturePaiement* tip = t.NatureParNom("TIP");
  EXPECT_TRUE(t.Supprimer(tip));
  EXPECT_EQ(tip, nullptr);
  EXPECT_EQ(t.Nombre(), 9);
  // The value of a means at a day comes from the dated values of the means.
  b->TableCommissionNature->AjouterValeurDatee(1, EncoderDate(2026, 1, 1), 0, 150);
  EXPECT_EQ(t.NatureParId(1)->Commission(EncoderDate(2026, 5, 1))->Taux, 150);
  EXPECT_EQ(t.NatureParId(2)->Commission(EncoderDate(2026, 5, 1)), nullptr);
}

TEST_F(NaturePaiementTest, LesIconesFontLAllerRetour) {
  auto b = NouvelleBase();
  // A means without icon, and one with another picture.
  TNaturePaiement* sans = b->TableNaturePaiement->AjouterNature("Sans");
  sans->Icone.clear();
  AllerRetour(&TKOVABase::TableNaturePaiement, *b);
  const std::string octets = FluxDe(*b->TableNaturePaiement);
  EXPECT_EQ(static_cast<int64_t>(octets.size()), 8 + 11 * 58 + 9 * 1334 + 246);
}

TEST_F(NaturePaiementTest, UneIconeAbimeeEstUneErreurDeLectureSansGrandeAllocation) {
  TTableNaturePaiement source(nullptr);
  TNaturePaiement* n = source.AjouterNature("Carte");
  n->Icone = IconeNaturePaiement("CB_ACTIF");
  source.AjouterNature("Suivante")->Icone = IconeNaturePaiement("AUTRENAT");
  const std::string bon = FluxDe(source);
  const size_t ico = 8 + 58;  // the first icon
  // Each damage of the first icon's headers.
  const struct {
    const char* Quoi;
    size_t Position;
    uint32_t Valeur;
  } cas[] = {
      {"largeur géante", ico + 18, 0x7FFFFFFF},
      {"hauteur géante", ico + 22, 0x7FFFFFFF},
      {"largeur nulle", ico + 18, 0},
      {"taille d'en-tête inconnue", ico + 14, 0x7FFFFFF0},
      {"couleurs innombrables", ico + 46, 0x10000000},
      {"image plus grande que le flux", ico + 18, 4000},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    std::string abime = bon;
    Ecrire32(abime, c.Position, c.Valeur);
    TTableNaturePaiement t(nullptr);
    EXPECT_EQ(MessageErreur([&] { LireDans(t, abime); }), "WinNaturePaiement : Erreur de lecture");
  }
  std::string pasBMP = bon;
  pasBMP[ico] = 'X';
  TTableNaturePaiement t(nullptr);
  EXPECT_EQ(MessageErreur([&] { LireDans(t, pasBMP); }), "WinNaturePaiement : Erreur de lecture");
  // Cut in the middle of the pixel rows.
  TTableNaturePaiement t2(nullptr);
  EXPECT_EQ(MessageErreur([&] { LireDans(t2, bon.substr(0, ico + 1200)); }), "WinNaturePaiement : Erreur de lecture");
  // The good stream reads both records, each icon exactly.
  TTableNaturePaiement t3(nullptr);
  ASSERT_TRUE(LireDans(t3, bon));
  EXPECT_EQ(t3.NatureParId(2)->Nom, "Suivante");
  EXPECT_EQ(t3.NatureParId(2)->Icone, IconeNaturePaiement("AUTRENAT"));
}

TEST_F(NaturePaiementTest, UnMoyenNeDevientJamaisIllisibleAuRechargement) {
  auto b = NouvelleBase();
  TTableNaturePaiement& t = *b->TableNaturePaiement;
  // "espèce" is free among the bank means but taken among the cash means
  // ("Espèce"): as a cash means it is refused, the table unchanged.
  EXPECT_EQ(t.AjouterNatureIcone(CP("espèce"), 1, ""), nullptr);
  EXPECT_EQ(t.Nombre(), 10);
  EXPECT_EQ(t.NatureParNom(CP("espèce")), nullptr);
  // A picture that the reader could not read back whole would make the
  // saved file unreadable: the means keeps its own picture.
  std::string prolongee = IconeNaturePaiement("ESP_ACTIF") + std::string(2, '\0');
  const struct {
    const char* Quoi;
    std::string Image;
  } images[] = {{"pas une BMP", "PNG..."},
                {"BMP suivie d'octets", prolongee},
                {"BMP tronquée", IconeNaturePaiement("ESP_ACTIF").substr(0, 300)}};
  for (const auto& i : images) {
    SCOPED_TRACE(i.Quoi);
    TNaturePaiement* n = t.AjouterNatureIcone(std::string("Moyen ") + i.Quoi, 0, i.Image);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Icone, IconeNaturePaiement("AUTRENAT"));
  }
  TNaturePaiement* bon = t.AjouterNatureIcone("Bon", 1, IconeNaturePaiement("CB_ACTIF"));
  ASSERT_NE(bon, nullptr);
  EXPECT_EQ(bon->Icone, IconeNaturePaiement("CB_ACTIF"));
  EXPECT_EQ(bon->Caisse, 1);
  AllerRetour(&TKOVABase::TableNaturePaiement, *b);
}
