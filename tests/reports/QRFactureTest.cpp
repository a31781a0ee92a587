/*
 * Checks the frame shared by the invoices: the size of its bands and boxes, the flow over several
 * pages, the legal mentions, the heading for each kind of document, the seal, the stamp and the
 * PDF. A small derived report prints one label per line from a list, so a test decides how many
 * pages it gets. The legal mentions are placed while the report is built, which means that
 * Fiche.CFG has to be filled first. Results are read from the objects, from the operations
 * recorded by Enregistrer, or from the text of a PDF.
 */
#include <QFile>
#include <QTextDocument>
#include <cmath>

#include "Commun.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "model/CoffretCadeau.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hote.h"
#include "model/Partenaire.h"
#include "model/Vente.h"
#include "reports/Polices.h"
#include "reports/QREntete.h"
#include "reports/QRFacture.h"
#include "reports/QRSortie.h"
#include "support/BaseEssai.h"

namespace {

// A layout of the frame that prints one label per line.
class TFactureEssai : public TQRFacture {
public:
  std::vector<std::string> Lignes;
  TQRLabel* Libelle = nullptr;
  TFactureEssai() {
    // The label pointer is passed while still null; the call creates the label, which is why it
    // can be placed on the next line.
    InitialiserLabel(Libelle);
    Libelle->SetBounds(4, 2, 400, 14);
  }
  // Answers whether there is a line, and if so puts its text in the label and moves the counter
  // on. NumeroLigne belongs to the frame, so a second print starts at the first line only if the
  // frame sets it back. With an empty list the answer is no at once.
  void LigneSuivante(bool& Suite) override {
    Suite = NumeroLigne < int(Lignes.size());
    if (Suite) Libelle->SetCaption(QString::fromStdString(Lignes[size_t(NumeroLigne++)]));
  }
};

// Fills every legal mention and the letterhead before any report exists, so that a test only has
// to take away what it wants absent.
class Facture : public TestRapports {
protected:
  TParametreCFG CFG;
  void SetUp() override {
    TestRapports::SetUp();
    RemplirEntete(Fiche.Entete);
    CFG.MentionStatut = "SARL au capital de 1000 euros";
    CFG.MentionSiret = "SIRET 123 456 789 00012";
    CFG.MentionTVAIntra = "TVA FR12123456789";
    CFG.MentionCCI = "RCS La Rochelle";
    CFG.MentionAPE = "APE 5520Z";
    Fiche.CFG = &CFG;
  }
  void TearDown() override {
    CFG.Modifie = 0;
    // Fiche only borrowed CFG, which is destroyed with the fixture, so the pointer goes first.
    Fiche.CFG = nullptr;
    TestRapports::TearDown();
  }
};

}  // namespace

TEST_F(Facture, LeCadreDeLaFacture) {
  TFactureEssai F;
  EXPECT_FALSE(F.BandeEntetePage.Enabled);
  EXPECT_FALSE(F.BandeEnteteColonne.Enabled);
  EXPECT_EQ(F.BandeTitre.Hauteur, 195);
  EXPECT_EQ(F.BandeEnfantTitre.Hauteur, 104);
  EXPECT_EQ(F.BandeDetail.Hauteur, 18);
  EXPECT_EQ(F.BandeResume.Hauteur, 144);
  EXPECT_TRUE(F.BandeResume.AlignToBottom);
  EXPECT_EQ(F.BandePiedPage.Hauteur, 10);
  const int W = F.Width();
  // The summary band is shared out without gaps: the mentions take 160 on the left and the footer
  // the rest of the width, both 96 high, with the signature below them. 96 + 48 fills the band's
  // 144.
  EXPECT_EQ(F.MentionLegale->Cadre->Rect(), QRect(0, 0, 160, 96));
  EXPECT_EQ(F.PiedDePage->FQRShape->Rect(), QRect(160, 0, W - 160, 96));
  EXPECT_EQ(F.PiedDePage->FQRRichText->Rect(), QRect(162, 2, W - 164, 92));
  EXPECT_EQ(F.Signature->FQRShape->Rect(), QRect(0, 96, W, 48));
  const int LT = F.Signature->FQRTitre->Largeur;
  // The seal starts 8 after the signature's title and ends 4 before the right edge: LT + 8 plus W
  // - LT - 12 is W - 4. Its place follows the width of the title in the font in use.
  EXPECT_EQ(F.Signature->FQRMemo->Rect(), QRect(LT + 8, 96, W - LT - 12, 48));
  // 28 + 72 = 100, which leaves 4 under the box in its band of 104.
  EXPECT_EQ(F.TitreFacture->Cadre->Rect(), QRect(0, 28, 260, 72));
  EXPECT_EQ(F.Entete->Cadre->Rect(), QRect(0, 0, 260, 191));
  EXPECT_EQ(F.Marque->Caption, "KOVA_CG");
  EXPECT_FALSE(F.Valider->Enabled);
  EXPECT_EQ(F.Valider->Caption, QString::fromUtf8("À VALIDER"));
}

TEST_F(Facture, LeResumeEstEnBasDeLaDernierePageEtLesLignesRepartentAChaqueImpression) {
  TFactureEssai F;
  // 80 lines of 18 make 1440, more than one page holds, so the print has a first and a last page
  // that differ.
  for (int i = 0; i < 80; ++i) F.Lignes.push_back("ligne " + std::to_string(i));
  F.Preparer();
  // The same report is printed twice. If the line counter kept its value, the second print would
  // have no lines and "ligne 0" would be missing.
  for (int Fois = 0; Fois < 2; ++Fois) {
    auto D = Enregistrer(F);
    SCOPED_TRACE(Fois);
    EXPECT_GE(D->Pages, 2);
    EXPECT_TRUE(D->Textes(1).contains("ligne 0"));
    EXPECT_TRUE(D->Textes(D->Pages).contains("ligne 79"));
    // The letterhead only on the first page; the summary on the last, at
    // its bottom, above the page footer.
    EXPECT_TRUE(D->Textes(1).contains("Anne Roux"));
    EXPECT_FALSE(D->Textes(2).contains("Anne Roux"));
    const TOperation* Siret = D->TexteEgal("SIRET 123 456 789 00012");
    // Stops the test if the mention was not drawn, since the checks below read through the
    // pointer.
    ASSERT_NE(Siret, nullptr);
    EXPECT_EQ(Siret->Page, D->Pages);
    // Counted from the bottom of the usable height: 10 for the page footer, then 144 for the
    // summary. The mention has to fall in the first 96 of that band, the height of its box.
    const double HautResume = F.MargeHaut() + F.HauteurUtile() - 10 - 144;
    EXPECT_GT(Siret->Point.y(), HautResume);
    EXPECT_LT(Siret->Point.y(), HautResume + 96);
    // The mark belongs to the page footer, so it is drawn once on each page.
    EXPECT_EQ(D->Textes().count("KOVA_CG"), D->Pages);
  }
}

TEST_F(Facture, SurPapierPersonnaliseNiEnteteNiTitre) {
  for (uint8_t Perso : {0, 1}) {
    SCOPED_TRACE(int(Perso));
    // Set before the report is built, like the other settings it reads.
    CFG.PapierPerso = Perso;
    TBaseEssai b;
    TFacture* Validee = b.Vente(Jour(2026, 3, 14))->Facture();
    // Marked final before validation, so that the heading searched for below is "Facture n°" and
    // not that of a pre-invoice.
    b->TableFacture->MarquerDefinitive(Validee);
    ASSERT_TRUE(b->TableFacture->Valider(Validee));
    TFactureEssai F;
    F.TitreFacture->SetFacture(Validee);
    F.Preparer();
    auto D = Enregistrer(F);
    const QStringList T = D->Textes();
    // On personal paper the letterhead and the title are left out, as the sheet already carries
    // them; the mentions and the signature still print.
    EXPECT_EQ(T.contains("Anne Roux"), Perso == 0);
    EXPECT_EQ(T.contains(QString::fromUtf8("Facture n°") + QString::fromStdString(Validee->NumeroTexte())), Perso == 0);
    EXPECT_TRUE(T.contains("APE 5520Z"));
    EXPECT_TRUE(T.contains(" Signature : "));
  }
}

TEST_F(Facture, LesMentionsLegalesRemontentSurUneMentionVide) {
  // Each case lists the mentions expected and the row of each. Without the status, the SIRET moves
  // from row 1 at 22 up to row 0 at 4, and the others follow it.
  const struct {
    const char* Nom;
    std::function<void(TParametreCFG&)> Regler;
    std::vector<std::pair<const char*, int>> Places;  // text, line
  } Cas[] = {
      {"toutes",
       [](TParametreCFG&) {},
       {{"SARL au capital de 1000 euros", 0},
        {"SIRET 123 456 789 00012", 1},
        {"TVA FR12123456789", 2},
        {"RCS La Rochelle", 3},
        {"APE 5520Z", 4}}},
      {"sans statut",
       [](TParametreCFG& C) { C.MentionStatut.clear(); },
       {{"SIRET 123 456 789 00012", 0}, {"TVA FR12123456789", 1}, {"RCS La Rochelle", 2}, {"APE 5520Z", 3}}},
      {"sans TVA ni CCI",
       [](TParametreCFG& C) {
         C.MentionTVAIntra.clear();
         C.MentionCCI.clear();
       },
       {{"SARL au capital de 1000 euros", 0}, {"SIRET 123 456 789 00012", 1}, {"APE 5520Z", 2}}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    // A separate copy in each pass, so what one case clears is still present for the next.
    TParametreCFG Cfg;
    Cfg.MentionStatut = CFG.MentionStatut;
    Cfg.MentionSiret = CFG.MentionSiret;
    Cfg.MentionTVAIntra = CFG.MentionTVAIntra;
    Cfg.MentionCCI = CFG.MentionCCI;
    Cfg.MentionAPE = CFG.MentionAPE;
    C.Regler(Cfg);
    // Done before the report is created below, because the mentions are placed in its constructor.
    // Fiche then points to a local object, so it is set back to CFG after the loop.
    Fiche.CFG = &Cfg;
    TFactureEssai F;
    const TQrMentionLegale& M = *F.MentionLegale;
    for (const auto& [Texte, Ligne] : C.Places) {
      const TQRLabel* L = nullptr;
      // The label is found by its text, then its place is compared. A text that no label carries
      // stops the test before the pointer is used.
      for (const TQRLabel* X : {M.LabelStatut, M.LabelSiret, M.LabelTVAIntra, M.LabelCCI, M.LabelAPE})
        if (X->Caption == Texte) L = X;
      ASSERT_NE(L, nullptr) << Texte;
      EXPECT_EQ(L->Haut, 4 + 18 * Ligne) << Texte;
      EXPECT_EQ(L->Gauche, 4);
    }
    Cfg.Modifie = 0;
  }
  // The NAF/APE line is placed even when empty.
  CFG.MentionAPE.clear();
  Fiche.CFG = &CFG;
  TFactureEssai F;
  // The four mentions above are filled here, so this empty one stands on the fifth row, at 4 + 72
  // = 76.
  EXPECT_EQ(F.MentionLegale->LabelAPE->Haut, 4 + 18 * 4);
}

TEST_F(Facture, LeBlocTitreSelonLeDocument) {
  // In this test Jour is a date, and hides the Jour(year, month, day) call used by the other
  // tests.
  const TJour Jour = EncoderDate(2026, 3, 14);
  TBaseEssai b;
  THote* Client = b->TableHote->CreerHote("Roux", "C0012", 0);
  THote* Autre = b->TableHote->CreerHote("Blanc", "C0099", 0);
  ASSERT_TRUE(Client && Autre);
  TFacture* NonValidee = b.Vente(Client, Jour)->Facture();
  TFacture* Validee = b.Vente(Client, Jour)->Facture();
  b->TableFacture->MarquerDefinitive(Validee);
  ASSERT_TRUE(b->TableFacture->Valider(Validee));
  TFacture* PreValidee = b.Vente(Client, Jour)->Facture();
  ASSERT_FALSE(PreValidee->Definitive());
  // Validated without being made final, this one takes a number as a pre-invoice, and its heading
  // says so.
  ASSERT_TRUE(b->TableFacture->ValiderPreFacture(PreValidee));
  TVente* VenteAvoir = b.Vente(Autre, Jour);
  TFactureAvoir* Avoir = b->TableFactureAvoir->CreerAvoir(VenteAvoir->Id, 1000);
  ASSERT_TRUE(b->TableFactureAvoir->Valider(Avoir));
  TFactureAvoir* AvoirNonValide = b->TableFactureAvoir->CreerAvoir(VenteAvoir->Id, 500);
  const std::string Numero = Validee->NumeroTexte(), NumeroPre = PreValidee->NumeroTexte();
  const std::string NumeroAvoir = Avoir->NumeroTexte();
  // With an empty number the expected headings would be bare prefixes, and the comparison would no
  // longer show that a number is printed.
  ASSERT_FALSE(Numero.empty() || NumeroPre.empty() || NumeroAvoir.empty());
  // The gift box and partner records stand alone, without a table: the heading only needs the
  // fields filled in here.
  TRelationFactureCoffret Coffret(nullptr);
  // The heading prints the first 16 characters of the code, "COF-2026-000001-", and leaves out the
  // ending.
  Coffret.CodeCoffret = "COF-2026-000001-XYZ";
  Coffret.DateUtilisation = Jour;
  TRelationVentePartenaire Partenaire(nullptr);
  Partenaire.Numerotee = 1;
  Partenaire.NumeroFacture = 17;
  Partenaire.Date = Jour;
  TRelationVentePartenaire PartenaireSansNumero(nullptr);
  const std::string Auj = "le 12/12/2026";  // validated today
  // An invoice not validated shows its client but neither number nor date, whereas a credit note,
  // or a partner record without a number, keeps the bare prefixes. An invoice set after a credit
  // note takes its place, and a null invoice empties the three lines.
  const struct {
    const char* Nom;
    std::function<void(TQRTitreFacture&)> Regler;
    std::string Numero, Client, Date;
  } Cas[] = {
      {"facture validée", [&](TQRTitreFacture& T) { T.SetFacture(Validee); }, CP("Facture n°") + Numero,
       CP("Client n°: C0012"), Auj},
      {"pré-facture validée", [&](TQRTitreFacture& T) { T.SetFacture(PreValidee); }, CP("Pré-facture n°") + NumeroPre,
       CP("Client n°: C0012"), Auj},
      {"facture non validée", [&](TQRTitreFacture& T) { T.SetFacture(NonValidee); }, "", CP("Client n°: C0012"), ""},
      {"avoir validé", [&](TQRTitreFacture& T) { T.SetAvoir(Avoir); }, CP("Facture d'avoir n°: ") + NumeroAvoir,
       CP("Client n°: C0099"), Auj},
      {"avoir non validé", [&](TQRTitreFacture& T) { T.SetAvoir(AvoirNonValide); }, CP("Facture d'avoir n°: "),
       CP("Client n°: C0099"), "le "},
      {"coffret", [&](TQRTitreFacture& T) { T.SetCoffret(&Coffret); }, CP("Facture n° : COF-2026-000001-"), "",
       "le 14/03/2026"},
      {"partenaire numéroté", [&](TQRTitreFacture& T) { T.SetRelationPartenaire(&Partenaire); }, CP("Facture n° : 17"),
       "", "le 14/03/2026"},
      {"partenaire sans numéro", [&](TQRTitreFacture& T) { T.SetRelationPartenaire(&PartenaireSansNumero); },
       CP("Facture n° : "), "", "le "},
      {"la facture avant l'avoir",
       [&](TQRTitreFacture& T) {
         T.SetAvoir(Avoir);
         T.SetFacture(Validee);
       },
       CP("Facture n°") + Numero, CP("Client n°: C0012"), Auj},
      {"aucun document",
       [&](TQRTitreFacture& T) {
         T.SetFacture(Validee);
         T.SetFacture(nullptr);
       },
       "", "", ""},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    // Each case has a new frame, so no heading text can come from the case before.
    TFactureEssai F;
    C.Regler(*F.TitreFacture);
    EXPECT_EQ(F.TitreFacture->LigneNumero->Caption, VersQString(C.Numero));
    EXPECT_EQ(F.TitreFacture->LigneClient->Caption, VersQString(C.Client));
    EXPECT_EQ(F.TitreFacture->LigneDate->Caption, VersQString(C.Date));
  }
}

TEST_F(Facture, LeSceauSeCoupeEnLignesDuMemo) {
  TFactureEssai F;
  TQRSignature& S = *F.Signature;
  const std::string Sceau =
      "K7QX-2026-0042-AZERTYUIOPQSDFGHJKLMWXCVBN-0123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZ-abcdefghijklmnopqrstuvwxyz-"
      "0123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZ-abcdefghijklmnopqrstuvwxyz-0123456789";
  S.SetSignature(Sceau);
  // A reference to the memo's own list: it shows the lines of this seal only until SetSignature is
  // called again.
  const QStringList& L = S.FQRMemo->Lines;
  ASSERT_GE(L.size(), 2);
  // Joined again, the lines give the seal back exactly: cutting neither loses a character nor adds
  // one.
  EXPECT_EQ(L.join("").toStdString(), Sceau);
  // Lines are cut against the memo's width less 10, measured with the memo's font.
  const double Limite = S.FQRMemo->Largeur - 10;
  // The last line is left out, as it holds what remains and may be short.
  for (qsizetype i = 0; i + 1 < L.size(); ++i) {
    // A full line reached the limit with its last character, not before.
    EXPECT_GE(LargeurTexte(S.FQRMemo->Font, L[i]), Limite) << i;
    EXPECT_LT(LargeurTexte(S.FQRMemo->Font, L[i].chopped(1)), Limite) << i;
  }
  S.SetSignature("");
  EXPECT_TRUE(S.FQRMemo->Lines.isEmpty());
  S.SetSignature("court");
  EXPECT_EQ(S.FQRMemo->Lines, QStringList{"court"});
  // A memo too narrow for any character still ends: one per line.
  S.FQRMemo->Largeur = 5;
  S.SetSignature("abc");
  EXPECT_EQ(S.FQRMemo->Lines, (QStringList{"a", "b", "c"}));
}

TEST_F(Facture, LeTamponAValiderTraverseLesPagesNonValidees) {
  for (bool Active : {false, true}) {
    SCOPED_TRACE(Active);
    TFactureEssai F;
    // Enough lines for several pages, so that a stamp drawn on the first page alone would be
    // noticed.
    for (int i = 0; i < 80; ++i) F.Lignes.push_back("l" + std::to_string(i));
    F.Valider->Enabled = Active;
    auto D = Enregistrer(F);
    const int N = int(D->Textes().count(QString::fromUtf8("À VALIDER")));
    // One stamp on each page when it is enabled, and none at all otherwise.
    EXPECT_EQ(N, Active ? D->Pages : 0);
    for (const TOperation* O : D->DeGenre(TOperation::Texte))
      if (O->Chaine == QString::fromUtf8("À VALIDER")) {
        // Across the middle of the page.
        EXPECT_GT(O->Point.y(), F.HauteurPage() / 4.0);
        EXPECT_LT(O->Point.y(), F.HauteurPage() * 3 / 4.0);
      }
  }
}

TEST_F(Facture, LePiedDePageRichEtLaFactureEnPDF) {
  // The footer is RTF text kept as separate lines. Its accents are written as codes of the Windows
  // 1252 page, \'e9 for é and \'e0 for à, and must come out as letters in the PDF.
  CFG.PiedFacture = {"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}",
                     "\\pard\\qc\\f0\\fs16\\b Merci de votre s\\'e9jour\\b0\\par",
                     "\\pard Conditions : paiement \\'e0 "
                     "30 jours\\par",
                     "}"};
  TBaseEssai b;
  TFacture* NonValidee = b.Vente(b->TableHote->CreerHote("Roux", "C0012", 0), Jour(2026, 3, 14))->Facture();
  TFactureEssai F;
  // The footer, heading, stamp and seal are given to their boxes by hand, because this small
  // report has no method that takes a whole invoice and passes it on.
  F.PiedDePage->SetTexte(CFG.PiedFacture);
  F.TitreFacture->SetFacture(NonValidee);
  F.Valider->Enabled = true;
  F.Signature->SetSignature("SCEAU-0001-ABCDEF");
  for (int i = 0; i < 5; ++i) F.Lignes.push_back("Nuit " + std::to_string(i + 1));
  F.Preparer();
  const QString Chemin = QString::fromStdString(Dossier) + "facture.pdf";
  ASSERT_TRUE(EnregistrerPDF(F, Chemin));
  const QString T = TextePDF(Chemin);
  for (const char* Attendu : {"Merci de votre séjour", "Conditions : paiement à 30 jours", "Client n°: C0012",
                              "SCEAU-0001-ABCDEF", "Nuit 5", "SIRET 123 456 789 00012", "Gîte des Embruns"})
    EXPECT_TRUE(T.contains(QString::fromUtf8(Attendu))) << Attendu << "\n" << T.toStdString();
  // A plain-text footer prints as it is.
  F.PiedDePage->SetTexte({"Merci", "et au revoir"});
  EXPECT_EQ(F.PiedDePage->FQRRichText->Document().toPlainText(), "Merci\net au revoir");
}
