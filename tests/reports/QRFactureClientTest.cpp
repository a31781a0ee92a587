// The printed customer invoice and credit note: their columns by kind of
// line, their boxes, the stamp, and their PDF read back.
#include <QFile>
#include <QRegularExpression>

#include "FixtureFacture.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/FactureAvoir.h"
#include "model/NaturePaiement.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/Supplement.h"
#include "reports/QRFactureClient.h"
#include "reports/QRSortie.h"

namespace {

// Source literals are UTF-8; this turns them into Qt strings with their accents intact.
QString U(const char* T) { return QString::fromUtf8(T); }

// Collects the captions in the order of the labels, so that a box can be compared with a list in
// one step.
QStringList Textes(const std::vector<TQRLabel*>& Labels) {
  QStringList R;
  for (const TQRLabel* L : Labels) R << L->Caption;
  return R;
}

// Works on the sale of the parent fixture: a stay of five nights at 80,00, so 400,00 with 66,67 of
// VAT at 20 %. The amounts expected below build on those figures.
class FactureClient : public TestFacture {
protected:
  int32_t Nature(const char* Nom) {
    const TNaturePaiement* N = (*B)->TableNaturePaiement->NatureParNom(CP(Nom));
    // An unknown name is recorded as a failure and gives 0. ASSERT_NE cannot be used here, because
    // it returns without a value.
    EXPECT_NE(N, nullptr) << Nom;
    return N ? N->Id : 0;
  }
  // Lunch for two every day of the stay, at 15,00 and 10 % VAT.
  void AjouterRepas() {
    TRepas* r = Repas(CP("Déjeuner"), 1500, "70613");
    // Five days of two meals make 10 x 15,00 = 150,00, with 13,64 of VAT in it at 10 %.
    for (int j = 1; j <= 5; ++j)
      ASSERT_NE((*B)->TableRelationFactureRepas->AjouterQuantiteLigne(Facture->Id, r->Id, Jour(2027, 3, j), 2),
                nullptr);
  }
  // The invoice is made final before it is validated. In the other order it would be validated as
  // a pre-invoice, with another title.
  void Valider(TFacture* F) {
    (*B)->TableFacture->MarquerDefinitive(F);
    ASSERT_TRUE((*B)->TableFacture->Valider(F));
  }
};

}  // namespace

TEST_F(FactureClient, LaFactureValideeEtSoldeeEnPDF) {
  AjouterRepas();
  // 100,00 and 450,00 cover the total of 550,00 exactly, so no balance is left to print. The first
  // payment comes before the stay and prints as a deposit, the last one as the settlement.
  AjouterPaiements(
      {{Nature("Chèque"), 10000, Jour(2027, 1, 15)}, {Nature("Carte de crédit"), 45000, Jour(2027, 3, 6)}});
  Facture->SetLignes({"Merci de votre visite.", CP("Paiement à réception de la facture.")});
  // Done before the report receives the invoice: SetFacture is what turns the stamp on or off and
  // composes the title.
  Valider(Facture);
  TQRFactureClient F;
  F.SetFacture(Facture);
  EXPECT_FALSE(F.Valider->Enabled);
  EXPECT_EQ(F.ReportTitle, U("Facture n°") + VersQString(Facture->NumeroTexte()));
  const QString Chemin = QString::fromStdString(Dossier) + "facture.pdf";
  ASSERT_TRUE(EnregistrerPDF(F, Chemin));
  const QString T = TextePDF(Chemin);
  for (const char* Attendu : {"Désignation",
                              "Qté",
                              "Séjour du 01/03/2027 au 06/03/2027",
                              "Chambre 1",
                              "Déjeuner",
                              "Total nuitées :",
                              "Total repas :",
                              "Total global :",
                              "550,00€",
                              "Acompte du 15/01/2027",
                              "règlement du solde le 06/03/2027",
                              "Natures paiements :",
                              "Carte de crédit : 450,00",
                              "Chèque : 100,00",
                              "(1) : 10,00% : 13,64",
                              "(2) : 20,00% : 66,67",
                              "Client n°: C0012",
                              "Jean",
                              "Martin",
                              "Gîte des Embruns",
                              "8 avenue des Tilleuls",
                              "69003",
                              "Lyon",
                              "Merci de votre visite.",
                              "SIRET 123 456 789 00012"})
    EXPECT_TRUE(T.contains(U(Attendu))) << Attendu << "\n" << T.toStdString();
  // The text read from a PDF has a varying amount of space between columns, so the row is matched
  // by a pattern: unit price, then quantity.
  EXPECT_TRUE(T.contains(QRegularExpression(U("Chambre 1\\s+80,00\\s+5\\s"))));
  for (const char* Absent : {"Solde restant dû", "À VALIDER"}) EXPECT_FALSE(T.contains(U(Absent))) << Absent;
  // Printed again, every line prints again.
  ASSERT_TRUE(EnregistrerPDF(F, Chemin));
  // Printing uses up the lines one by one, so the second print only matches if the report goes
  // back to its first line.
  EXPECT_EQ(TextePDF(Chemin), T);
}

TEST_F(FactureClient, LesColonnesAvecEtSansTVA) {
  for (uint8_t TVA : {1, 0}) {
    SCOPED_TRACE(int(TVA));
    Preparer();
    (*B)->ReleveTVA = TVA;
    CFG.MentionTVA = TParametreCFG::MentionTVADefaut;
    // Built after the VAT setting and the mention are in place, since the VAT box chooses between
    // rates and mention when it is created.
    TQRFactureClient F;
    F.SetFacture(Facture);
    auto D = Enregistrer(F);
    // The band is cut into eighths with VAT and into sixths without, where two amount columns drop
    // out. The description takes two units, so the next column starts at 2 * u, and the last
    // column takes the final unit.
    const int u = F.BandeDetail.Largeur() / (TVA ? 8 : 6);
    EXPECT_EQ(F.LargeurColonne, u);
    EXPECT_EQ(F.Colonnes[0]->Gauche, 4);
    EXPECT_EQ(F.Colonnes[1]->Gauche, 2 * u);
    EXPECT_EQ(F.Colonnes[6]->Gauche, (TVA ? 7 : 5) * u);
    const QStringList T = D->Textes();
    // A list of strings contains only whole entries, so "HT" must be the full text of a column
    // heading and not a part of another word.
    EXPECT_EQ(T.contains("HT"), TVA == 1);
    EXPECT_EQ(T.contains("66,67 (1)"), TVA == 1);
    EXPECT_TRUE(T.contains(U("400,00€")));
    EXPECT_EQ(F.BoiteTVA->Memo == nullptr, TVA == 1);
    // The mention is wrapped over several drawn texts, so these are joined before the search.
    EXPECT_EQ(T.join(' ').simplified().contains("TVA non applicable"), TVA == 0);
    EXPECT_EQ(T.contains(U("(1) : 20,00% : 66,67")), TVA == 1);
  }
}

TEST_F(FactureClient, LesBandesSelonLeGenreEtLImpressionEconomique) {
  TQRFactureClient F;
  F.SetFacture(Facture);
  // The column width is set by hand because Placer is called directly here, with no print run
  // before it.
  F.LargeurColonne = F.BandeDetail.Largeur() / 8;
  const QColor Argent = QColor(0xC0, 0xC0, 0xC0);
  // Economical printing removes the filled bands and turns white text black, but keeps the bold.
  // The seven flags tell which columns a kind of line shows: a block title has its description
  // only, a payment has description and final amount, and a total leaves out unit price and
  // quantity.
  const struct {
    uint8_t Genre;
    bool Eco;
    bool Bande;
    QColor Fond, Texte;
    bool Gras;
    std::array<bool, 7> Montre;
  } Cas[] = {
      {gfEntete, false, true, Qt::black, Qt::white, true, {1, 1, 1, 1, 1, 1, 1}},
      {gfEntete, true, false, Qt::white, Qt::black, true, {1, 1, 1, 1, 1, 1, 1}},
      {gfTitreBloc, false, true, Argent, Qt::black, true, {1, 0, 0, 0, 0, 0, 0}},
      {gfTitreBloc, true, false, Argent, Qt::black, true, {1, 0, 0, 0, 0, 0, 0}},
      {gfTitreSejour, false, false, Qt::white, Qt::black, false, {1, 0, 0, 0, 0, 0, 0}},
      {gfLigne, false, false, Qt::white, Qt::black, false, {1, 1, 1, 1, 1, 1, 1}},
      {gfTaxeIncluse, false, false, Qt::white, Qt::black, false, {1, 1, 1, 0, 0, 0, 1}},
      {gfAvoirPaiement, false, false, Qt::white, Qt::black, false, {1, 0, 0, 0, 0, 0, 1}},
      {gfSousTotal, false, true, Argent, Qt::black, true, {1, 0, 0, 1, 1, 1, 1}},
      {gfTotal, false, true, Qt::black, Qt::white, true, {1, 0, 0, 1, 1, 1, 1}},
      {gfTotal, true, false, Qt::white, Qt::black, true, {1, 0, 0, 1, 1, 1, 1}},
  };
  // A payment line after a header: its text is black again.
  for (const auto& C : Cas) {
    SCOPED_TRACE(std::to_string(C.Genre) + (C.Eco ? " économique" : ""));
    CFG.FactureEconomique = C.Eco;
    // The header is placed first in every pass. Its white bold text, its band and its seven
    // visible columns are then still set when the tested line is placed, and Placer has to reset
    // each of them.
    F.Placer(*F.Lignes->Ligne(0));
    TLigneFacture L;
    L.Genre = C.Genre;
    L.Designation = "x";
    F.Placer(L);
    EXPECT_EQ(F.CadreLigne->Enabled, C.Bande);
    // Without a band the brush is not drawn, so its colour is not compared and the Fond given for
    // such a case has no effect.
    if (C.Bande) {
      EXPECT_EQ(F.CadreLigne->Brush.color(), C.Fond);
    }
    EXPECT_EQ(F.Colonnes[0]->CouleurPolice, C.Texte);
    EXPECT_EQ(F.Colonnes[0]->Font.bold(), C.Gras);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(F.Colonnes[i]->Enabled, C.Montre[i]) << i;
  }
}

TEST_F(FactureClient, UneSecondeFactureNeGardeQueSesLignesDeTVAEtSesNatures) {
  AjouterRepas();
  AjouterPaiements({{Nature("Chèque"), 10000, Jour(2027, 1, 15)}});
  TQRFactureClient F;
  F.SetFacture(Facture);
  // The number in brackets is the rank of the rate within the invoice: 20 % is (2) here beside the
  // meals at 10 %, and becomes (1) on the next invoice, which has no other rate.
  EXPECT_EQ(Textes(F.BoiteTVA->Lignes()), (QStringList{"(1) : 10,00% : 13,64", "(2) : 20,00% : 66,67"}));
  EXPECT_EQ(Textes(F.BoiteNatures->Lignes()), QStringList{U("Chèque : 100,00")});
  // Another guest's sale: nights only, paid by card.
  TFacture* Autre = B->Vente(Jour(2027, 4, 1))->Facture();
  // Two nights at 80,00 make 160,00, with 26,67 of VAT in it.
  B->Sejour(Autre->Vente(), Unite, Jour(2027, 4, 1), 2);
  AjouterPaiements({{Nature("Carte de crédit"), 5000, Jour(2027, 3, 20)}}, Autre->Vente());
  // The same report takes a second invoice, so its boxes must replace their lines and not add to
  // them.
  F.SetFacture(Autre);
  EXPECT_EQ(Textes(F.BoiteTVA->Lignes()), QStringList{"(1) : 20,00% : 26,67"});
  EXPECT_EQ(Textes(F.BoiteNatures->Lignes()), QStringList{U("Carte de crédit : 50,00")});
  // The print is checked as well as the lists: an old label left in a band would still be drawn
  // although its box no longer lists it.
  auto D = Enregistrer(F);
  EXPECT_FALSE(D->Textes().contains(U("(2) : 20,00% : 66,67")));
  EXPECT_FALSE(D->Textes().contains(U("Chèque : 100,00")));
  EXPECT_TRUE(D->Textes().contains(U("160,00€")));
}

TEST_F(FactureClient, LaBoiteTVADonneLaTVADesLignesImprimees) {
  // Each item's VAT is rounded on its own: 66,67 on the nights, 3 x 3,11 on
  // the bikes (at 20 %). The box gives their sum, the printed total's,
  // not the 75,99 that 455,92 contains.
  B->SupplementEx(Vente, CP("Location de vélos"), 1864, "70612", 3);
  Valider(Facture);
  TQRFactureClient F;
  F.SetFacture(Facture);
  EXPECT_EQ(Textes(F.BoiteTVA->Lignes()), QStringList{"(1) : 20,00% : 76,00"});
  // The total is searched by its kind, because its place depends on how many lines come before it.
  const TLigneFacture* Total = nullptr;
  for (int i = 0; i < F.Lignes->Nombre(); ++i)
    if (F.Lignes->Ligne(i)->Genre == gfTotal) Total = F.Lignes->Ligne(i);
  ASSERT_NE(Total, nullptr);
  EXPECT_EQ(Total->TVA, "76,00");
  const QString Chemin = QString::fromStdString(Dossier) + "facture.pdf";
  ASSERT_TRUE(EnregistrerPDF(F, Chemin));
  const QString T = TextePDF(Chemin);
  EXPECT_TRUE(T.contains("(1) : 20,00% : 76,00")) << T.toStdString();
  EXPECT_TRUE(T.contains(QRegularExpression(U("Location de vélos\\s+18,64\\s+3\\s+9,33 \\(1\\)"))))
      << T.toStdString();
}

// Meals, a supplement and a service at 20 %: each block closes with its own
// total, its amount with the currency's symbol like the other totals.
TEST_F(FactureClient, ChaqueBlocSeFermeParSonTotalEnEuros) {
  // Two dinners at 30,00 make 60,00, which splits into 10,00 of VAT and 50,00 net.
  TRepas* Diner = Repas(CP("Dîner"), 3000, "70612");
  ASSERT_NE((*B)->TableRelationFactureRepas->AjouterQuantiteLigne(Facture->Id, Diner->Id, Jour(2027, 3, 2), 2),
            nullptr);
  // A fatal failure inside a helper only leaves the helper. This wrapper stops the test as well,
  // so it does not go on to compare totals with lines missing.
  ASSERT_NO_FATAL_FAILURE(VinEtMassage());
  // Validated: no stamp across the lines.
  Valider(Facture);
  TQRFactureClient F;
  F.SetFacture(Facture);
  const QString Chemin = QString::fromStdString(Dossier) + "facture.pdf";
  ASSERT_TRUE(EnregistrerPDF(F, Chemin));
  const QString T = TextePDF(Chemin);
  const struct {
    const char* Bloc;
    const char* Total;
  } Blocs[] = {{"Détail nuitées :", "Total nuitées :\\s+66,67\\s+333,33\\s+400,00€"},
               {"Détail repas :", "Total repas :\\s+10,00\\s+50,00\\s+60,00€"},
               {"Détail suppléments :", "Total suppléments :\\s+2,00\\s+10,00\\s+12,00€"},
               {"Autres prestations :", "Total prestations :\\s+4,00\\s+20,00\\s+24,00€"}};
  // Each search starts where the previous total ended. The blocks must therefore come in this
  // order, each closed before the next title.
  qsizetype Apres = 0;
  for (const auto& C : Blocs) {
    SCOPED_TRACE(C.Bloc);
    const qsizetype Titre = T.indexOf(U(C.Bloc), Apres);
    ASSERT_GE(Titre, 0) << T.toStdString();
    // Matching starts at the block's title, so a total printed above it cannot be taken for its
    // own.
    const QRegularExpressionMatch Total = QRegularExpression(U(C.Total)).match(T, Titre);
    ASSERT_TRUE(Total.hasMatch()) << T.toStdString();
    Apres = Total.capturedEnd();
  }
  EXPECT_EQ(T.count(U("Total suppléments")), 1) << T.toStdString();
  // The four blocks add up: 66,67 + 10,00 + 2,00 + 4,00 = 82,67 of VAT, and 400,00 + 60,00 + 12,00
  // + 24,00 = 496,00 in all.
  EXPECT_TRUE(T.contains(QRegularExpression(U("Total global :\\s+82,67\\s+413,33\\s+496,00€")))) << T.toStdString();
}

TEST_F(FactureClient, UneFactureNonValideePorteLeTampon) {
  TQRFactureClient F;
  F.SetFacture(Facture);
  EXPECT_TRUE(F.Valider->Enabled);
  // An invoice not yet validated has no number, so the title stops after its prefix, while the
  // printed heading stays wholly empty.
  EXPECT_EQ(F.ReportTitle, U("Facture n°"));
  EXPECT_EQ(F.TitreFacture->LigneNumero->Caption, "");
  auto D = Enregistrer(F);
  EXPECT_TRUE(D->Textes().contains(U("À VALIDER")));
  EXPECT_TRUE(D->Textes().contains(U("Solde restant dû : ")));
  // Nothing happens for no invoice.
  F.SetFacture(nullptr);
  // The report keeps the invoice it had, as SetFacture returns without change when given null.
  EXPECT_EQ(F.Facture, Facture);
}

// Validated before it is made final, the document is a pre-invoice: its
// title, its PDF's title and name say so, as its printed heading does.
TEST_F(FactureClient, UnePreFactureValideeSeNommeCommeSonTitre) {
  // Validates the table's invoice directly, unlike the fixture's Valider, which would first make
  // it final.
  ASSERT_TRUE((*B)->TableFacture->Valider(Facture));
  ASSERT_FALSE(Facture->Definitive());
  TQRFactureClient F;
  F.SetFacture(Facture);
  const QString Titre = U("Pré-facture n°") + VersQString(Facture->NumeroTexte());
  EXPECT_EQ(F.ReportTitle, Titre);
  EXPECT_EQ(F.TitreFacture->LigneNumero->Caption, Titre);
  // Only the beginning is compared, as the name may go on after the title.
  EXPECT_TRUE(F.NomDocument().startsWith(Titre)) << F.NomDocument().toStdString();
}

TEST_F(FactureClient, LAvoirEnPDF) {
  TFactureAvoir* A = (*B)->TableFactureAvoir->CreerAvoir(Vente->Id, 4250);
  // The cases work on one credit note and follow its life, so their order matters: open, then
  // validated, then set against an invoice. The third pass validates it a second time, which must
  // succeed again.
  const struct {
    const char* Nom;
    bool Valide, Impute;
  } Cas[] = {{"ouvert", false, false}, {"validé", true, false}, {"validé et imputé", true, true}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    if (C.Valide) {
      ASSERT_TRUE((*B)->TableFactureAvoir->Valider(A));
    }
    if (C.Impute) {
      ASSERT_TRUE((*B)->TableFactureAvoir->Imputer(A, Facture->Id));
    }
    // A new report in each pass, so the stamp and title come from the state the credit note has
    // now.
    TQRFactureAvoir F;
    F.SetAvoir(A);
    EXPECT_EQ(F.Valider->Enabled, !C.Valide);
    EXPECT_EQ(F.ReportTitle, U("Facture d'avoir n°") + VersQString(A->NumeroTexte()));
    const QString Chemin = QString::fromStdString(Dossier) + "avoir.pdf";
    ASSERT_TRUE(EnregistrerPDF(F, Chemin));
    const QString T = TextePDF(Chemin);
    for (const char* Attendu :
         {"FACTURE D'AVOIR", "Avoir sur montant trop perçu", "Total global :", "Client n°: C0012", "Martin"})
      EXPECT_TRUE(T.contains(U(Attendu))) << Attendu << "\n" << T.toStdString();
    // The stamp's letters mingle with the lines of a credit note not validated.
    if (C.Valide) {
      // The credit note prints as one unit of 42,50 without VAT: a dash in the place of the rate
      // amount, 0,00 or 42,50 in the columns after it.
      EXPECT_TRUE(T.contains(QRegularExpression(U("Avoir sur montant trop perçu\\s+1\\s+-\\s+42,50\\s+0,00\\s+42,50"))))
          << T.toStdString();
    }
    // The settlement line appears only once the credit note has been set against an invoice;
    // validation alone does not print it.
    EXPECT_EQ(T.contains(U("Soldé le 12/12/2026")), C.Impute);
    // Drawn along the diagonal, the stamp reads whole only as drawn.
    EXPECT_EQ(Enregistrer(F)->Textes().contains(U("À VALIDER")), !C.Valide);
  }
}
