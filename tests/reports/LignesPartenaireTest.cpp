#include <gtest/gtest.h>

#include "LibKOVA/core/Cp1252.h"
#include "reports/LignesPartenaire.h"

namespace {

std::vector<std::string> Textes(const TLigneFacturePRT& L) { return {L.Textes.begin(), L.Textes.end()}; }
std::vector<std::string> Textes(const TLigneFactureCoffret& L) { return {L.Textes.begin(), L.Textes.end()}; }

const TEntetePartenaire Entete{"Week-end", "M. Martin Paul", "261212001"};

}  // namespace

TEST(LignesFacturePRT, EnteteLignesEtTotalEnCentimesExacts) {
  TTableLigneFacturePRT t;
  t.Remplir(Entete, {{"2 Forfait mer", 30000, 1500, 25500, 2318},
                     {CP("3 nuitée(s)"), 24000, 1000, 21600, 1964},
                     {"1 lit(s) supp.", 1500, 0, 1500, 136}});
  ASSERT_EQ(t.Nombre(), 6);
  EXPECT_EQ(t.Ligne(0)->Genre, glEspace);
  EXPECT_EQ(Textes(*t.Ligne(0)), std::vector<std::string>(9));
  EXPECT_EQ(t.Ligne(1)->Genre, glEntete);
  EXPECT_EQ(Textes(*t.Ligne(1)), (std::vector<std::string>{"Produit", "Nom", CP("Référence"), "Prestation", "Montant",
                                                           "Remise", "TTC", "TVA", "HT"}));
  EXPECT_EQ(Textes(*t.Ligne(2)), (std::vector<std::string>{"Week-end", "M. Martin Paul", "261212001", "2 Forfait mer",
                                                           "300,00", "15,00%", "255,00", "23,18", "231,82"}));
  EXPECT_EQ(t.Ligne(3)->Textes[cpRemise], "10,00%");
  EXPECT_EQ(t.Ligne(4)->Textes[cpRemise], "0,00%");
  const TLigneFacturePRT& total = *t.Ligne(5);
  EXPECT_EQ(total.Genre, glTotal);
  EXPECT_EQ(Textes(total), (std::vector<std::string>{"", "", "", "", "", "Total : ", "486,00", "44,18", "441,82"}));
  EXPECT_EQ(t.SommeTTC, 48600);
  EXPECT_EQ(t.SommeHT, t.SommeTTC - t.SommeTVA);
}

TEST(LignesFacturePRT, SansPrestationEtSommesAuDelaDeInt32) {
  TTableLigneFacturePRT t;
  t.Remplir(Entete, {{"x", 0, 0, 2000000000, 0}, {"y", 0, 0, 2000000000, 0}});
  t.Remplir(Entete, {});  // filled again: the sums start from 0
  ASSERT_EQ(t.Nombre(), 3);
  EXPECT_EQ(Textes(*t.Ligne(2)), (std::vector<std::string>{"", "", "", "", "", "Total : ", "0,00", "0,00", "0,00"}));
  t.Remplir(Entete, {{"x", 0, 0, 2000000000, 0}, {"y", 0, 0, 2000000000, 1}});
  EXPECT_EQ(t.SommeTTC, 4000000000LL);
  EXPECT_EQ(t.Ligne(4)->Textes[cpTTC], "40000000,00");
  EXPECT_EQ(t.Ligne(4)->Textes[cpHT], "39999999,99");
  // Texts are cut to 50 characters.
  t.Remplir({std::string(80, 'P'), "", ""}, {{"z", 0, 0, 0, 0}});
  EXPECT_EQ(t.Ligne(2)->Textes[cpProduit].size(), 50u);
}

TEST(LignesFactureCoffret, LeTotalEstLeNetDeLaLigne) {
  struct Cas {
    int32_t Valeur, Commission;
    const char *Montant, *Com, *Net;
  } cas[] = {{10000, 0, "100,00", "0,00", "100,00"}, {15990, 1599, "159,90", "15,99", "143,91"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Net);
    TTableLigneFactureCoffret t;
    t.Remplir("Escapade", "CB-0042", c.Valeur, c.Commission, c.Valeur - c.Commission);
    ASSERT_EQ(t.Nombre(), 4);
    EXPECT_EQ(t.Ligne(0)->Genre, glEspace);
    EXPECT_EQ(Textes(*t.Ligne(1)),
              (std::vector<std::string>{"Nom du coffret", CP("Référence"), "Montant", "Commission", "Total"}));
    EXPECT_EQ(Textes(*t.Ligne(2)), (std::vector<std::string>{"Escapade", "CB-0042", c.Montant, c.Com, c.Net}));
    EXPECT_EQ(Textes(*t.Ligne(3)), (std::vector<std::string>{"Total : ", "", "", "", c.Net}));
    EXPECT_EQ(t.Ligne(3)->Textes[4], t.Ligne(2)->Textes[4]);
  }
}
