/*
 * Checks the rows printed on the invoices made out to a partner and for a gift voucher. Remplir
 * receives amounts already worked out, in hundredths, and lays them out as an empty line, the
 * headings, the details, the VAT by rate and a total. The tests call it again on the same table,
 * so each filling has to replace the rows and sums of the one before. Texts are compared as whole
 * rows, which also fixes the order and the number of columns.
 */
#include <gtest/gtest.h>

#include "LibKOVA/core/Cp1252.h"
#include "model/PrixFacture.h"
#include "reports/LignesPartenaire.h"

namespace {

// Copies the cells into a vector, so a whole row can be compared with a list of literals.
std::vector<std::string> Textes(const TLigneFacturePRT& L) { return {L.Textes.begin(), L.Textes.end()}; }
std::vector<std::string> Textes(const TLigneFactureCoffret& L) { return {L.Textes.begin(), L.Textes.end()}; }

// Product, name and reference; a row of detail begins with these three texts.
const TEntetePartenaire Entete{"Week-end", "M. Martin Paul", "261212001"};

}  // namespace

TEST(LignesFacturePRT, LesPrestationsPuisLaTVAParTauxEtLeTotal) {
  // Three items billed 486,00: the rows by rate (the model's, whatever the
  // items' own VAT would add up to) print after them and make the total.
  const std::vector<TPrestationPartenaire> prestations{{"2 Forfait mer", 30000, 1500, 25500},
                                                       {CP("3 nuitée(s)"), 24000, 1000, 21600},
                                                       {"1 lit(s) supp.", 1500, 0, 1500}};
  // In each row net and VAT make the TTC, 1364 + 136 = 1500, and the rows together make the three
  // items: 1500 + 47100 = 25500 + 21600 + 1500 = 48600.
  const std::vector<TTauxFacture> taux{{7, 1000, 136, 1364, 1500}, {3, 2000, 7850, 39250, 47100}};
  TTableLigneFacturePRT t;
  t.Remplir(Entete, prestations, taux, true);
  // One empty line, the headings, three items, two rates and the total.
  ASSERT_EQ(t.Nombre(), 8);
  EXPECT_EQ(t.Ligne(0)->Genre, glEspace);
  EXPECT_EQ(Textes(*t.Ligne(0)), std::vector<std::string>(9));
  EXPECT_EQ(t.Ligne(1)->Genre, glEntete);
  EXPECT_EQ(Textes(*t.Ligne(1)), (std::vector<std::string>{"Produit", "Nom", CP("Référence"), "Prestation", "Montant",
                                                           "Remise", "TTC", "TVA", "HT"}));
  EXPECT_EQ(Textes(*t.Ligne(2)), (std::vector<std::string>{"Week-end", "M. Martin Paul", "261212001", "2 Forfait mer",
                                                           "300,00", "15,00%", "255,00", "", ""}));
  EXPECT_EQ(t.Ligne(3)->Textes[cpRemise], "10,00%");
  EXPECT_EQ(t.Ligne(4)->Textes[cpRemise], "0,00%");
  EXPECT_EQ(t.Ligne(5)->Genre, glTaux);
  EXPECT_EQ(Textes(*t.Ligne(5)),
            (std::vector<std::string>{"", "", "", "", CP("TVA à 10,00% :"), "", "15,00", "1,36", "13,64"}));
  EXPECT_EQ(Textes(*t.Ligne(6)),
            (std::vector<std::string>{"", "", "", "", CP("TVA à 20,00% :"), "", "471,00", "78,50", "392,50"}));
  const TLigneFacturePRT& total = *t.Ligne(7);
  EXPECT_EQ(total.Genre, glTotal);
  EXPECT_EQ(Textes(total), (std::vector<std::string>{"", "", "", "", "", "Total : ", "486,00", "79,86", "406,14"}));
  EXPECT_EQ(t.SommeTTC, 48600);
  EXPECT_EQ(t.SommeHT, t.SommeTTC - t.SommeTVA);

  // Without VAT statements: no VAT column, no row by rate; the total is
  // what the partner is billed.
  t.Remplir(Entete, prestations, taux, false);
  // The two rows by rate are gone. Rows keep nine cells, the VAT and net ones being empty, so the
  // column indices do not change.
  ASSERT_EQ(t.Nombre(), 6);
  EXPECT_EQ(t.Ligne(1)->Textes[cpTVA], "");
  EXPECT_EQ(t.Ligne(1)->Textes[cpHT], "");
  for (int i = 0; i < t.Nombre(); ++i) EXPECT_NE(t.Ligne(i)->Genre, glTaux);
  EXPECT_EQ(Textes(*t.Ligne(5)), (std::vector<std::string>{"", "", "", "", "", "Total : ", "486,00", "", ""}));
  EXPECT_EQ(t.SommeTVA, 0);
}

TEST(LignesFacturePRT, SansPrestationEtSommesAuDelaDeInt32) {
  TTableLigneFacturePRT t;
  // Each amount fits in 32 bits, but their sum of 4000000000 exceeds 2147483647.
  const std::vector<TTauxFacture> grands{{1, 2000, 0, 2000000000, 2000000000}, {0, 0, 0, 2000000000, 2000000000}};
  t.Remplir(Entete, {{"x", 0, 0, 2000000000}, {"y", 0, 0, 2000000000}}, grands, true);
  t.Remplir(Entete, {}, {}, true);  // filled again: the sums start from 0
  // The empty line, the headings and the total remain; the sums of the large filling just before
  // must not show in it.
  ASSERT_EQ(t.Nombre(), 3);
  EXPECT_EQ(Textes(*t.Ligne(2)), (std::vector<std::string>{"", "", "", "", "", "Total : ", "0,00", "0,00", "0,00"}));
  // The row without VAT counts in the total without a line of its own.
  t.Remplir(Entete, {{"x", 0, 0, 2000000000}, {"y", 0, 0, 2000000000}},
            {{0, 0, 0, 2000000000, 2000000000}, {1, 2000, 1, 1999999999, 2000000000}}, true);
  // Two items but one row by rate: the rate of 0 gets none, though its amount is in the total.
  ASSERT_EQ(t.Nombre(), 6);
  EXPECT_EQ(t.SommeTTC, 4000000000LL);
  EXPECT_EQ(t.Ligne(5)->Textes[cpTTC], "40000000,00");
  // 4000000000 less the single hundredth of VAT.
  EXPECT_EQ(t.Ligne(5)->Textes[cpHT], "39999999,99");
  // Texts are cut to 50 characters.
  t.Remplir({std::string(80, 'P'), "", ""}, {{"z", 0, 0, 0}}, {}, true);
  EXPECT_EQ(t.Ligne(2)->Textes[cpProduit].size(), 50u);
}

TEST(LignesFactureCoffret, LeTotalEstLeNetDeLaLigne) {
  // The net is handed to Remplir, not computed by it: 15990 - 1599 = 14391, printed 143,91.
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
    // With the VAT its value holds, one row per rate under the voucher.
    t.Remplir("Escapade", "CB-0042", c.Valeur, c.Commission, c.Valeur - c.Commission, {{1000, 136}, {2000, 1500}});
    // The four rows of before and one for each rate, placed between the voucher and the total.
    ASSERT_EQ(t.Nombre(), 6);
    EXPECT_EQ(t.Ligne(3)->Genre, glTaux);
    EXPECT_EQ(Textes(*t.Ligne(3)), (std::vector<std::string>{CP("dont TVA à 10,00%"), "", "1,36", "", ""}));
    EXPECT_EQ(Textes(*t.Ligne(4)), (std::vector<std::string>{CP("dont TVA à 20,00%"), "", "15,00", "", ""}));
    // The VAT rows state what the value contains; they neither add to the total nor reduce it.
    EXPECT_EQ(Textes(*t.Ligne(5)), (std::vector<std::string>{"Total : ", "", "", "", c.Net}));
  }
}
