/*
 * Asks two invoice reports for their rows one position at a time, then saves each as PDF and reads
 * its text back. A report is filled with one line of amounts in hundredths; position 0 is blank, 1
 * holds the headings, 2 the invoice line and the last one the total. At each position the captions
 * of the enabled labels are compared, so a label left on from the previous row shows up as an
 * extra string.
 */
#include <QDir>
#include <QFile>

#include "Commun.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/PrixFacture.h"
#include "reports/Polices.h"
#include "reports/QRFactureCoffret.h"
#include "reports/QRFacturePartenaire.h"
#include "reports/QRSortie.h"

namespace {

class FacturesPartenaire : public TestRapports {
protected:
  QString Chemin(const char* Nom) const { return QDir(QString::fromStdString(Dossier)).filePath(Nom); }
};

// The pieces of the detail band that print, after the layout placed the
// line of that position.
template <class R>
std::vector<QString> Imprimes(R& Rapport, int Position) {
  // LigneSuivante lays out the row NumeroLigne names, so the position has to be set before the
  // call.
  Rapport.NumeroLigne = Position;
  bool Suite = false;
  Rapport.LigneSuivante(Suite);
  // Disabled labels are skipped and the rest closed up, so an index in the result is not an index
  // in Labels.
  std::vector<QString> t;
  for (auto* l : Rapport.Labels)
    if (l->Enabled) t.push_back(l->Caption);
  return t;
}

}  // namespace

TEST_F(FacturesPartenaire, LaFacturePartenaireImprimeSesNeufColonnesSaTVAParTauxEtSonTotal) {
  TQRFacturePRT r;
  // 30000 less 15,00% (4500) is 25500, printed as 255,00. In the rate's row 4250 and 21250 add up
  // to the same 25500.
  r.Lignes->Remplir({"Week-end", "M. Martin Paul", "261212001"}, {{"2 Forfait mer", 30000, 1500, 25500}},
                    {{3, 2000, 4250, 21250, 25500}}, true);
  EXPECT_EQ(r.LargeurColonne, r.BandeDetail.Largeur() / 12);
  // The blank line prints nothing; the total hides the first five columns.
  EXPECT_TRUE(Imprimes(r, 0).empty());
  EXPECT_FALSE(r.LigneBas->Enabled);
  EXPECT_EQ(Imprimes(r, 1).size(), 9u);
  EXPECT_TRUE(r.Labels[0]->Font.bold());
  // Every heading fits its column ("Référence" printed smaller), none cut.
  for (const TQRLabel* l : r.Labels) {
    if (l->Enabled) {
      EXPECT_LE(LargeurTexte(l->Font, l->Caption), l->Largeur) << l->Caption.toStdString();
    }
  }
  EXPECT_TRUE(r.LigneHaut->Enabled);
  EXPECT_EQ(Imprimes(r, 2), (std::vector<QString>{"Week-end", "M. Martin Paul", "261212001", "2 Forfait mer", "300,00",
                                                  "15,00%", "255,00", "", ""}));
  EXPECT_FALSE(r.Labels[cpTTC]->Font.bold());
  EXPECT_EQ(r.Labels[cpTTC]->Alignment, taRightJustify);
  EXPECT_EQ(r.Labels[cpTTC]->Largeur, r.LargeurColonne - 8);
  // The rate's row: its caption right-justified against its amounts.
  EXPECT_EQ(Imprimes(r, 3), (std::vector<QString>{QString::fromUtf8("TVA à 20,00% :"), "255,00", "42,50", "212,50"}));
  EXPECT_EQ(r.Labels[cpMontant]->Alignment, taRightJustify);
  // The caption's right edge stops 4 pixels short of the ninth column boundary.
  EXPECT_EQ(r.Labels[cpMontant]->Gauche + r.Labels[cpMontant]->Largeur, 9 * r.LargeurColonne - 4);
  EXPECT_FALSE(r.Labels[cpMontant]->Font.bold());
  EXPECT_EQ(Imprimes(r, 4), (std::vector<QString>{"Total : ", "255,00", "42,50", "212,50"}));
  EXPECT_EQ(r.LigneBas->Gauche, 10 * r.LargeurColonne);
  // Starts at true, so the call made after the total must itself clear it to end the report.
  bool Suite = true;
  r.LigneSuivante(Suite);
  EXPECT_FALSE(Suite);

  ASSERT_TRUE(EnregistrerPDF(r, Chemin("prt.pdf")));
  const QString t = TextePDF(Chemin("prt.pdf"));
  for (const char* m : {"Produit", "Référence", "Prestation", "Remise", "2 Forfait mer", "15,00%",
                        "TVA à 20,00% :", "Total :", "212,50"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(m))) << m << "\n" << t.toStdString();
}

TEST_F(FacturesPartenaire, LaFactureCoffretImprimeUneLigneEtSonTotal) {
  TQRFactureCoffret r;
  // 15990 less 1599 gives 14391, which the total row repeats since there is one line.
  r.Lignes->Remplir("Escapade", "CB-0042", 15990, 1599, 14391);
  EXPECT_TRUE(Imprimes(r, 0).empty());
  EXPECT_EQ(Imprimes(r, 1).size(), 5u);
  EXPECT_EQ(r.Labels[1]->Alignment, taCenter);
  EXPECT_EQ(Imprimes(r, 2), (std::vector<QString>{"Escapade", "CB-0042", "159,90", "15,99", "143,91"}));
  EXPECT_FALSE(r.LigneBas->Enabled);
  EXPECT_EQ(Imprimes(r, 3), (std::vector<QString>{"Total : ", "143,91"}));
  EXPECT_TRUE(r.Separateurs[2]->Enabled);
  EXPECT_FALSE(r.Valider->Enabled);

  ASSERT_TRUE(EnregistrerPDF(r, Chemin("coffret.pdf")));
  const QString t = TextePDF(Chemin("coffret.pdf"));
  for (const char* m : {"Nom du co", "Commission", "Escapade", "159,90", "Total :", "143,91"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(m))) << m << "\n" << t.toStdString();
}
