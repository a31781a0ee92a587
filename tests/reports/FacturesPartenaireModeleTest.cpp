/*
 * Checks what a partner is billed for a sale, first as lines and totals, then as printed invoices,
 * including the one for a gift box voucher. Each test builds its own base, gives the relation to
 * the line table or to the report, and compares the result with literal values and with amounts
 * read from the model. The printed tests write a PDF and search its extracted text. After changing
 * the data, a test must set the relation or prepare the report again before reading the result.
 */
#include <QDir>

#include "Commun.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Partenaire.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "reports/LignesPartenaire.h"
#include "reports/QRFactureCoffret.h"
#include "reports/QRFacturePartenaire.h"
#include "reports/QRSortie.h"
#include "support/BaseEssai.h"

namespace {

class FacturesPartenaireBase : public TestRapports {
protected:
  QString Chemin(const char* Nom) const { return QDir(QString::fromStdString(Dossier)).filePath(Nom); }
};

// The partner is looked up by name after being added; the first of that name is returned, or
// nullptr when none is found.
TPartenaire* Partenaire(TTablePartenaire& Table, const std::string& Nom) {
  EXPECT_TRUE(Table.AjouterPartenaire(Nom)) << Nom;
  for (TKOVAArticle* a : Table.Articles)
    if (static_cast<TPartenaire*>(a)->Nom == Nom) return static_cast<TPartenaire*>(a);
  return nullptr;
}

// A sale through a partner: one stay with a share on its nights, a meal
// line and a supplement line with a partner rate.
struct TVentePartenaire {
  // The pointers below come from this base's tables, so they are good only while this struct
  // lives.
  TBaseEssai b;
  TPartenaire* P;
  TProduitPartenaire* Produit;
  TVente* V;
  TRelationVentePartenaire* R;
  TSejour* S;
  TSupplement* Sup;
  int32_t Facture;

  // The order matters: the relation needs the ids of the sale and the product, and the meal and
  // supplement lines need the id of the sale's invoice.
  TVentePartenaire() {
    P = Partenaire(*b->TablePartenaireRMS, "Agence du Port");
    Produit = b->TableProduitPartenaire->AjouterProduit(P);
    b->TableProduitPartenaire->Renommer(Produit, "Week-end");
    THote* h = b.Hote("Martin", "Paul");
    V = b.Vente(h, Jour(2027, 3, 1));
    R = b->TableRelationVentePartenaire->AjouterRelation(V->Id, Produit->Id);
    Facture = V->Facture()->Id;
    S = b.Sejour(V, b.Hebergement("Chambre 1"), Jour(2027, 3, 1), 3);
    // Partner rates are in hundredths of a percent: 2000 prints as 20,00%, and the 1500 of the
    // meal line as 15,00%.
    S->SetTauxPartenaireHebergement(2000);
    auto& repas = *b->TableRelationFactureRepas;
    repas.AjouterQuantiteLigne(Facture, 1, Jour(2027, 3, 1), 2);
    // The line must exist before it can be found and given its rate, hence the quantity added
    // first.
    repas.TrouverLigne(Facture, 1)->Initialiser(1500);
    Sup = b->TableSupplement->NouveauSupplement();
    b->TableSupplement->ChangerCle(Sup, &TSupplement::Nom, CP("Location de vélo"));
    auto& sups = *b->TableRelationFactureSupplement;
    sups.AjouterQuantiteLigne(Facture, Sup->Id, Jour(2027, 3, 2), 1);
    sups.TrouverLigne(Facture, Sup->Id)->Initialiser(1000);
  }
};

// The item lines of a partner invoice.
int Donnees(const TTableLigneFacturePRT& Lignes) {
  // Nombre counts rows of other kinds too, so only those of kind glDonnee are added up.
  int n = 0;
  for (int i = 0; i < Lignes.Nombre(); ++i) n += Lignes.Ligne(i)->Genre == glDonnee;
  return n;
}

}  // namespace

TEST_F(FacturesPartenaireBase, LesLignesSuiventLaVenteEtUnArticleSupprimeGardeSesMontants) {
  TVentePartenaire t;
  ASSERT_TRUE(t.R && t.S && t.Sup);
  TTableLigneFacturePRT lignes;
  lignes.SetRelation(t.R);
  EXPECT_EQ(lignes.Facture, t.V->Facture());
  ASSERT_EQ(Donnees(lignes), 3);
  // The nights are expected at index 2, the meals at 3 and the supplement at 4; a row added above
  // them would shift all three.
  const TLigneFacturePRT& nuits = *lignes.Ligne(2);
  EXPECT_EQ(nuits.Textes[cpProduit], "Week-end");
  EXPECT_EQ(nuits.Textes[cpNom], t.R->NomHote(4));
  EXPECT_EQ(nuits.Textes[cpReference], t.R->Reference);
  EXPECT_EQ(nuits.Textes[cpPrestation], CP("3 nuitée(s)"));
  EXPECT_EQ(nuits.Textes[cpRemise], "20,00%");
  EXPECT_EQ(nuits.Textes[cpTTC], FormaterMontant(t.S->NetPartenaireHebergement()));
  EXPECT_EQ(lignes.Ligne(3)->Textes[cpPrestation], "2 Repas adulte");
  EXPECT_EQ(lignes.Ligne(3)->Textes[cpRemise], "15,00%");
  const TRelationFactureRessource* sup = t.b->TableRelationFactureSupplement->TrouverLigne(t.Facture, t.Sup->Id);
  EXPECT_EQ(lignes.Ligne(4)->Textes[cpPrestation], CP("1 Location de vélo"));
  // Amounts and total are copied now, as the reference to compare with once the supplement has
  // been taken out.
  const std::string Montant = FormaterMontant(sup->MontantBrut()), Net = FormaterMontant(sup->NetPartenaire());
  const int64_t Total = lignes.SommeTTC;

  // The supplement gone from the file (a damaged or older file): its line
  // prints under an empty name with its amounts, and the total holds them.
  auto parti = t.b->TableSupplement->Extraire(t.Sup);
  ASSERT_TRUE(parti);
  // Setting the same relation again rebuilds the lines from the current data.
  lignes.SetRelation(t.R);
  ASSERT_EQ(Donnees(lignes), 3);
  EXPECT_EQ(lignes.Ligne(4)->Textes[cpPrestation], "1 ");
  EXPECT_EQ(lignes.Ligne(4)->Textes[cpMontant], Montant);
  EXPECT_EQ(lignes.Ligne(4)->Textes[cpTTC], Net);
  EXPECT_EQ(lignes.SommeTTC, Total);

  // A meal line whose meal is gone is left out, as is a line without
  // partner rate.
  t.b->TableRelationFactureRepas->TrouverLigne(t.Facture, 1)->Initialiser(-1);
  lignes.SetRelation(t.R);
  // Of the three lines, the nights and the nameless supplement remain; the rate of -1 has removed
  // the meals.
  EXPECT_EQ(Donnees(lignes), 2);
  // A null relation is allowed and leaves neither rows nor total.
  lignes.SetRelation(nullptr);
  EXPECT_EQ(lignes.Nombre(), 0);
  EXPECT_EQ(lignes.SommeTTC, 0);
}

TEST_F(FacturesPartenaireBase, LaFacturePartenaireFactureCeQueLaMaisonGardeQuandLePartenaireEncaisse) {
  // Two nights at 100,00 (60,00 at 20 %, 40,00 at 10 %) for three adults
  // with an extra bed at 16,50 (10 %) a night; the agency keeps 20 % of the
  // nights and 10 % of the extra beds. Prepaid, it is billed the house's
  // share with its VAT (160,00 + 29,70; 21,82 + 2,70), as the sale's
  // partner totals; not prepaid, the guest pays and the agency is billed
  // nothing.
  for (const bool Prepaye : {true, false}) {
    SCOPED_TRACE(Prepaye ? "prepaid" : "not prepaid");
    TBaseEssai b;
    THebergement* h = b.Hebergement("Chambre 1");
    h->Capacite = 6;
    b.Composant(b.TarifNuit(h, 2, b->PremierJour(), 6000, "70612"), 4000, "70613");
    // With the three-person rate switched off, three adults are charged the two-person nights plus
    // an extra bed, which is what the expected sums count.
    b.TarifNuit(h, 3, b->PremierJour(), 10000)->SetActif(0);
    b.TarifLitSupp(h, b->PremierJour(), 1650, "70613");
    TSejour* s = b.Reservation(h, Jour(2027, 3, 1), 2);
    b.Personnes(s, 3);
    TRelationVentePartenaire* r = b.Partenaire(s->Vente(), "Agence", 2000, 1000, Prepaye);
    ASSERT_NE(r, nullptr);
    TTableLigneFacturePRT lignes;
    lignes.SetRelation(r);
    // Nights: 2 x 100,00 less 20 % is 160,00. Extra beds: 2 x 16,50 less 10 % is 29,70. The house
    // bills 189,70.
    EXPECT_EQ(lignes.SommeTTC, Prepaye ? 16000 + 2970 : 0);
    // The nights' VAT is taken from the house's share per rate: 96,00 at 20 % holds 16,00 and
    // 64,00 at 10 % holds 5,82, so 21,82. The extra beds' 29,70 at 10 % holds 2,70.
    EXPECT_EQ(lignes.SommeTVA, Prepaye ? 2182 + 270 : 0);
    // Checked in both passes, so the sale's own partner totals must also be zero when the stay is
    // not prepaid.
    EXPECT_EQ(lignes.SommeTTC, s->Vente()->TotalNetPartenaire());
    EXPECT_EQ(lignes.SommeTVA, s->Vente()->TotalTVAPartenaire());
    EXPECT_EQ(lignes.SommeHT, s->Vente()->TotalHTPartenaire());
  }
}

TEST_F(FacturesPartenaireBase, LaFacturePartenaireEnPDFPorteLeTamponTantQuElleNEstPasNumerotee) {
  TVentePartenaire t;
  t.P->Adresse1 = CP("3 quai Duperré");
  t.R->SetLignesMemo({"Merci de votre confiance."});
  TQRFacturePRT r;
  r.SetFacture(t.R);
  // The title is the product's name directly followed by the reference, converted to UTF-8 for Qt.
  EXPECT_EQ(r.ReportTitle, QString::fromStdString(Cp1252VersUtf8("Week-end" + t.R->Reference)));
  EXPECT_TRUE(r.Valider->Enabled);
  ASSERT_TRUE(EnregistrerPDF(r, Chemin("prt.pdf")));
  const QString x = TextePDF(Chemin("prt.pdf"));
  for (const char* m : {"Agence du Port", "3 quai Duperré", "Week-end", "nuitée(s)", "20,00%", "Total :"})
    EXPECT_TRUE(x.contains(QString::fromUtf8(m))) << m << "\n" << x.toStdString();
  t.b->TableRelationVentePartenaire->NumeroterFacture(t.R);
  // The report was set up before the numbering, so it is prepared again to take the new state into
  // account.
  r.Preparer();
  EXPECT_FALSE(r.Valider->Enabled);
}

TEST_F(FacturesPartenaireBase, LaFactureCoffretDUnBon) {
  TBaseEssai b;
  TPartenaire* p = Partenaire(*b->TablePartenaireCFR, "Coffrets Evasion");
  TCoffretCadeau* c = b->TableCoffretCadeau->AjouterCoffret(p->Id, "Escapade", 15990, 1599);
  TVente* v = b.Vente(Jour(2027, 3, 1));
  TRelationFactureCoffret* bon = b->TableRelationFactureCoffret->AjouterCoffret(v->Facture()->Id, c->Id);
  ASSERT_TRUE(bon);
  TQRFactureCoffret r;
  r.SetFacture(bon);
  EXPECT_EQ(r.ReportTitle, QString::fromUtf8("Escapade n°") + QString::fromStdString(bon->CodeCoffret));
  EXPECT_FALSE(r.Valider->Enabled);
  ASSERT_EQ(r.Lignes->Nombre(), 4);
  // The net is the price less the commission: 159,90 - 15,99 = 143,91. The last row repeats it, as
  // there is a single voucher.
  EXPECT_EQ(r.Lignes->Ligne(2)->Textes[4], FormaterMontant(c->MontantNet()));
  EXPECT_EQ(r.Lignes->Ligne(3)->Textes[4], r.Lignes->Ligne(2)->Textes[4]);
  ASSERT_TRUE(EnregistrerPDF(r, Chemin("coffret.pdf")));
  const QString x = TextePDF(Chemin("coffret.pdf"));
  // Searching from "rets" keeps the match independent of how the PDF text gives the double f.
  for (const char* m : {"rets Evasion", "Escapade", "159,90", "15,99", "143,91"})
    EXPECT_TRUE(x.contains(QString::fromUtf8(m))) << m << "\n" << x.toStdString();
  EXPECT_FALSE(x.contains("VALIDER"));
}
