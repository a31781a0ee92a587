// The VAT the invoices print against what the books post: a sale prepaid
// to a partner, at two rates, prints on the partner invoice and on the
// guest's invoice the VAT by rate the sales journal credits; without VAT
// statements neither prints any VAT.
#include <QDir>
#include <QRegularExpression>
#include <map>

#include "Commun.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hebergement.h"
#include "model/Journal.h"
#include "model/Partenaire.h"
#include "model/PrixFacture.h"
#include "model/Sejour.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/livres/Passation.h"
#include "reports/QRFactureClient.h"
#include "reports/QRFactureCoffret.h"
#include "reports/QRFacturePartenaire.h"
#include "reports/QRSortie.h"
#include "support/BaseEssai.h"

namespace {

QString U(const std::string& T) { return QString::fromUtf8(T.c_str()); }

// The VAT a piece posts, by rate, in one journal.
class TRecepteurTVA : public TRecepteurPiece {
public:
  const TJournal* Journal = nullptr;
  std::map<int32_t, int64_t> TVA;  // rate (hundredths of a percent) -> credit less debit
  void Passer(const TPassation& P) override {
    if (P.TVA && P.Journal == Journal) TVA[P.TVA->Taux()] += P.AuCredit ? P.Montant : -int64_t{P.Montant};
  }
};

// The amount printed after a caption, in the PDF's text (0 when absent).
int64_t MontantApres(const QString& Texte, const QString& Motif) {
  const QRegularExpressionMatch m = QRegularExpression(Motif + U("\\s+(-?[0-9 ]+,[0-9]{2})")).match(Texte);
  if (!m.hasMatch()) return 0;
  return TexteVersCentimes(m.captured(1).remove(' ').toStdString());
}

class TVAImprimee : public TestRapports {
protected:
  TParametreCFG CFG;
  std::unique_ptr<TBaseEssai> B;
  TVente* V = nullptr;
  TRelationVentePartenaire* R = nullptr;

  void SetUp() override {
    TestRapports::SetUp();
    RemplirEntete(Fiche.Entete);
    CFG.MentionTVA = TParametreCFG::MentionTVADefaut;
    Fiche.CFG = &CFG;
  }
  void TearDown() override {
    Fiche.CFG = nullptr;
    Fiche.Base = nullptr;
    B.reset();
    TestRapports::TearDown();
  }
  // Two nights at 100,00 (60,00 at 20 %, 40,00 at 10 %) for three adults
  // and a child, an extra bed at 16,50 (10 %) a night, sold through an
  // agency that keeps 20 % of the nights and 10 % of the extra beds and
  // collects them (prepaid); the guest's own three bikes at 18,64 (20 %).
  // The agency is billed 160,00 + 29,70: at 20 %, 96,00 holding 16,00; at
  // 10 %, 64,00 + 29,70 holding 8,52. The guest owes 55,92 holding 9,33.
  void Preparer(uint8_t ReleveTVA, bool LignesPartenaire) {
    Fiche.Base = nullptr;
    B = std::make_unique<TBaseEssai>();
    TBaseEssai& b = *B;
    b->ReleveTVA = ReleveTVA;
    Fiche.Base = b.Base.get();
    THebergement* h = b.Hebergement("Chambre 1");
    h->Capacite = 6;
    b.Composant(b.TarifNuit(h, 2, b->PremierJour(), 6000, "70612"), 4000, "70613");
    b.TarifNuit(h, 3, b->PremierJour(), 10000)->SetActif(0);
    b.TarifLitSupp(h, b->PremierJour(), 1650, "70613");
    TSejour* s = b.Reservation(h, Jour(2027, 3, 1), 2);
    b.Personnes(s, 2, 1);
    V = s->Vente();
    R = b.Partenaire(V, "Agence", 2000, 1000, true, b->TableCompteBancaire->CompteBancaireParDefaut());
    ASSERT_NE(R, nullptr);
    b.SupplementEx(V, CP("Location de vélos"), 1864, "70612", 3);
    V->FixerAvecMontantPartenaire(LignesPartenaire ? 1 : 0);
    NoterChangementPrix(V);
    ASSERT_EQ(V->TotalNetPartenaire(), 18970);
    ASSERT_EQ(V->TotalDu(), 5592);
  }
  QString Chemin(const char* Nom) const { return QDir(QString::fromStdString(Dossier)).filePath(Nom); }
  // The partner invoice, numbered unless asked (no stamp across its text).
  QString PDFPartenaire(bool Numeroter = true) {
    if (Numeroter) (*B)->TableRelationVentePartenaire->NumeroterFacture(R);
    TQRFacturePRT r;
    r.SetFacture(R);
    EXPECT_TRUE(EnregistrerPDF(r, Chemin("partenaire.pdf")));
    return TextePDF(Chemin("partenaire.pdf"));
  }
  QString PDFClient() {
    TQRFactureClient r;
    r.SetFacture(V->Facture());
    EXPECT_TRUE(EnregistrerPDF(r, Chemin("client.pdf")));
    return TextePDF(Chemin("client.pdf"));
  }
  // The VAT the sales journal credits for the sale, by rate.
  std::map<int32_t, int64_t> TVAJournal() {
    TRecepteurTVA r;
    r.Journal = (*B)->TableJournaux->JournalVentes();
    TPassationExercice(**B, r).PasserVente(*V);
    return r.TVA;
  }
};

}  // namespace

TEST_F(TVAImprimee, LaFacturePartenaireEtLaFactureDuClientImprimentLaTVAQueLeJournalPasse) {
  Preparer(1, false);
  const std::map<int32_t, int64_t> journal = TVAJournal();
  ASSERT_EQ(journal, (std::map<int32_t, int64_t>{{1000, 852}, {2000, 1600 + 933}}));

  // The partner invoice: the items at their net, then each rate's amount,
  // VAT and net, the partner's rows of the model, then their total.
  const QString p = PDFPartenaire();
  EXPECT_TRUE(p.contains(QRegularExpression(U("TVA à 10,00% :\\s+93,70\\s+8,52\\s+85,18")))) << p.toStdString();
  EXPECT_TRUE(p.contains(QRegularExpression(U("TVA à 20,00% :\\s+96,00\\s+16,00\\s+80,00")))) << p.toStdString();
  EXPECT_TRUE(p.contains(QRegularExpression(U("Total :\\s+189,70\\s+24,52\\s+165,18")))) << p.toStdString();
  // The guest's invoice, the partner's lines not billed on it: the VAT of
  // what the guest owes.
  const QString c = PDFClient();
  EXPECT_TRUE(c.contains(U("(1) : 20,00% : 9,33"))) << c.toStdString();
  EXPECT_FALSE(c.contains(U("10,00% :"))) << c.toStdString();
  // Together, rate by rate, what the journal credits.
  for (const auto& [taux, tva] : journal) {
    SCOPED_TRACE(taux);
    const QString t = U(FormaterMontant(taux) + "%");
    EXPECT_EQ(MontantApres(p, U("TVA à ") + t + U(" :\\s+[0-9 ]+,[0-9]{2}")) + MontantApres(c, U("\\) : ") + t + " :"),
              tva);
  }
  // What the agency pays: the books' figure, not a sum of each item's VAT.
  TTableLigneFacturePRT lignes;
  lignes.SetRelation(R);
  EXPECT_EQ(lignes.SommeTTC, V->TotalNetPartenaire());
  EXPECT_EQ(lignes.SommeTVA, 852 + 1600);
}

TEST_F(TVAImprimee, LaBoiteTVADeLaFacturePartenaireDonneSesTauxCommeCelleDuClient) {
  // Before it is numbered (stamped "À VALIDER") and once numbered, the
  // partner invoice's VAT box lists the rates of its rows, numbered as on
  // the guest's invoice, with the VAT at each (8,52 + 16,00: its total's
  // 24,52).
  Preparer(1, false);
  for (const bool Numerotee : {false, true}) {
    SCOPED_TRACE(Numerotee ? "numérotée" : "à valider");
    const QString p = PDFPartenaire(Numerotee);
    EXPECT_EQ(p.count(U("Taux TVA :")), 1) << p.toStdString();
    EXPECT_TRUE(p.contains(QRegularExpression(U("Taux TVA :\\s+\\(1\\) : 10,00% : 8,52\\s+\\(2\\) : 20,00% : 16,00\\s"))))
        << p.toStdString();
    EXPECT_FALSE(p.contains(U("(3) :"))) << p.toStdString();
  }
  // The guest's invoice prints its box as before; the gift box's and the
  // credit note, whose rates are in their rows or that have none, print no
  // box of rates.
  EXPECT_TRUE(PDFClient().contains(U("Taux TVA :")));
  TRelationFactureCoffret* bon = AjouterBonCoffret(**B, V, 1000, 100);
  ASSERT_NE(bon, nullptr);
  TQRFactureCoffret coffret;
  coffret.SetFacture(bon);
  ASSERT_TRUE(EnregistrerPDF(coffret, Chemin("coffret.pdf")));
  TFactureAvoir* a = (*B)->TableFactureAvoir->CreerAvoir(V->Id, 500);
  ASSERT_NE(a, nullptr);
  TQRFactureAvoir avoir;
  avoir.SetAvoir(a);
  ASSERT_TRUE(EnregistrerPDF(avoir, Chemin("avoir.pdf")));
  for (const char* Nom : {"coffret.pdf", "avoir.pdf"}) {
    const QString t = TextePDF(Chemin(Nom));
    EXPECT_FALSE(t.contains(U("Taux TVA"))) << Nom << "\n" << t.toStdString();
  }
}

TEST_F(TVAImprimee, LaFactureDuClientAvecLesLignesDuPartenaireNImprimeAucunTauxNegatif) {
  // The agency's items printed whole on the guest's invoice: at 20 % the
  // nights' 120,00 holding 20,00 and the bikes' 9,33; at 10 % 80,00 of
  // nights and 33,00 of extra beds holding 10,27.
  Preparer(1, true);
  const QString c = PDFClient();
  EXPECT_TRUE(c.contains(U("10,00% : 10,27"))) << c.toStdString();
  EXPECT_TRUE(c.contains(U("20,00% : 29,33"))) << c.toStdString();
  const std::vector<TTauxFacture> taux = V->Facture()->TauxImprimes(true);
  ASSERT_EQ(taux.size(), 2u);
  const int64_t ttc[] = {8000 + 3300, 12000 + 5592};
  const int64_t tva[] = {1027, 2000 + 933};
  for (size_t i = 0; i < taux.size(); ++i) {
    SCOPED_TRACE(taux[i].Taux);
    EXPECT_EQ(taux[i].TTC, ttc[i]);
    EXPECT_EQ(taux[i].TVA, tva[i]);
    EXPECT_EQ(taux[i].HT, ttc[i] - tva[i]);
  }
  EXPECT_FALSE(c.contains(QRegularExpression(U("-[0-9]")))) << c.toStdString();
}

TEST_F(TVAImprimee, SansReleveDeTVAAucuneFactureNImprimeDeTVA) {
  for (const bool LignesPartenaire : {false, true}) {
    SCOPED_TRACE(LignesPartenaire ? "lignes du partenaire facturées" : "sans les lignes du partenaire");
    Preparer(0, LignesPartenaire);
    // The journal credits no VAT account.
    EXPECT_TRUE(TVAJournal().empty());
    // The partner invoice: its items and its total, no VAT column nor row.
    const QString p = PDFPartenaire();
    EXPECT_TRUE(p.contains(QRegularExpression(U("Total :\\s+189,70\\s*\\n")))) << p.toStdString();
    for (const char* absent : {"TVA à", "Taux TVA", "HT", "165,18", "24,52"})
      EXPECT_FALSE(p.contains(U(absent))) << absent << "\n" << p.toStdString();
    // The guest's invoice: the exemption mention alone in its box.
    const QString c = PDFClient();
    for (const char* absent : {"Taux TVA", "(1) :", "HT", "20,00%", "10,00%"})
      EXPECT_FALSE(c.contains(U(absent))) << absent << "\n" << c.toStdString();
    // Every kind of invoice carries the exemption mention: the guest's, the
    // partner's, the gift box's and the credit note.
    TRelationFactureCoffret* bon = AjouterBonCoffret(**B, V, 1000, 100);
    ASSERT_NE(bon, nullptr);
    TQRFactureCoffret coffret;
    coffret.SetFacture(bon);
    ASSERT_TRUE(EnregistrerPDF(coffret, Chemin("coffret.pdf")));
    TFactureAvoir* a = (*B)->TableFactureAvoir->CreerAvoir(V->Id, 500);
    ASSERT_NE(a, nullptr);
    TQRFactureAvoir avoir;
    avoir.SetAvoir(a);
    ASSERT_TRUE(EnregistrerPDF(avoir, Chemin("avoir.pdf")));
    const std::pair<const char*, QString> factures[] = {
        {"client", c}, {"partenaire", p}, {"coffret", TextePDF(Chemin("coffret.pdf"))}, {"avoir", TextePDF(Chemin("avoir.pdf"))}};
    for (const auto& [nom, texte] : factures)
      for (const char* mention : {"TVA non applicable, art.", "293 B du CGI."})
        EXPECT_TRUE(texte.contains(U(mention))) << nom << " " << mention << "\n" << texte.toStdString();
  }
}

TEST_F(TVAImprimee, LaFactureCoffretImprimeLaTVAQueSonBonDeclare) {
  // A voucher of 40,00 (6,00 of commission) paying part of the guest's
  // 55,92: its VAT by rate is what its settlement moves to the rates' own
  // accounts in the books; none without VAT statements.
  for (const uint8_t ReleveTVA : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(int(ReleveTVA));
    Preparer(ReleveTVA, false);
    TRelationFactureCoffret* bon = AjouterBonCoffret(**B, V, 4000, 600);
    ASSERT_NE(bon, nullptr);
    TRecepteurTVA od;
    od.Journal = (*B)->TableJournaux->JournalOperationsDiverses();
    TPassationExercice(**B, od).PasserToutesPieces(*V);
    TQRFactureCoffret r;
    r.SetFacture(bon);
    ASSERT_TRUE(EnregistrerPDF(r, Chemin("coffret.pdf")));
    const QString t = TextePDF(Chemin("coffret.pdf"));
    EXPECT_TRUE(t.contains(QRegularExpression(U("Total :\\s+34,00")))) << t.toStdString();
    if (!ReleveTVA) {
      EXPECT_TRUE(od.TVA.empty());
      EXPECT_FALSE(t.contains(U("dont TVA"))) << t.toStdString();
      continue;
    }
    // The voucher settles 40,00 of the 55,92 at 20 %: 6,67 of its VAT.
    ASSERT_EQ(od.TVA.size(), 1u);
    EXPECT_EQ(MontantApres(t, U("dont TVA à 20,00%")), -od.TVA.at(2000)) << t.toStdString();
    EXPECT_EQ(-od.TVA.at(2000), 667);
  }
}

// The partner invoice and the guest's invoice of the prepaid partner sale,
// kept as PDF files to look at page by page (pdftoppm); the folder in
// KOVA_IMAGES:
//   KOVA_IMAGES=/tmp QT_QPA_PLATFORM=offscreen build/dev/tests/test_reports
//     --gtest_also_run_disabled_tests --gtest_filter="*ImagesFacturesPartenaire*"
TEST_F(TVAImprimee, DISABLED_ImagesFacturesPartenaire) {
  Preparer(1, false);
  const QString Dossier = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
  (*B)->TableRelationVentePartenaire->NumeroterFacture(R);
  TQRFacturePRT p;
  p.SetFacture(R);
  EXPECT_TRUE(EnregistrerPDF(p, Dossier + QStringLiteral("/facture-partenaire.pdf")));
  // The guest's invoice validated, as it is handed over.
  ValiderFacture(**B, V->Facture());
  TQRFactureClient c;
  c.SetFacture(V->Facture());
  EXPECT_TRUE(EnregistrerPDF(c, Dossier + QStringLiteral("/facture-client-partenaire.pdf")));
}
