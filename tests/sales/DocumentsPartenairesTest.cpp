// The partner invoice, gift-box voucher and credit-note screens, and the
// PDF file of every kind of document.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Horloge.h"
#include "SupportDocuments.h"
#include "reports/QRApercu.h"
#include "sales/factures/AffichageFacture.h"
#include "sales/factures/AffichageFactureAvoir.h"
#include "sales/factures/AffichageFactureCoffret.h"
#include "sales/factures/AffichageFacturePartenaire.h"
#include "shell/SaisieDate.h"

namespace {

// Drives the document screens by clicking their buttons, then compares the record behind each
// screen with what the screen shows. The records come from the sale held in B; a screen receives
// its record through its Set method and must be given it again, or refreshed, when a test changes
// the tables directly. Modal dialogs need their answer prepared before the click that opens them.
// Livrer has to run between a click and a reading of Recepteur, and counters hooked on
// SurModification show which actions really changed something.
class DocumentsPartenairesTest : public TestDocuments {
protected:
  TRelationVentePartenaire* Relation() {
    B->Partenariat();
    // The sale is marked as prepaid to the partner before its relation is read. The cast checks
    // nothing and lets a null through, so the first test asserts the result.
    B->Vente->FixerPrepayeePartenaire(1);
    return static_cast<TRelationVentePartenaire*>(B->Vente->RelationPartenaire());
  }
  TRelationFactureCoffret* Coffret() {
    B->Coffret(5000);
    // front() needs a table that is not empty, and it gives the voucher just added only if there
    // was none before. Call this once per test.
    return static_cast<TRelationFactureCoffret*>(Base().TableRelationFactureCoffret->Articles.front());
  }
  // The modal date entry answered: OK on that day, or cancelled.
  static void RepondreDate(TJour Jour, bool Valider) {
    // The handler runs after RepondreDate has returned, so the day and the answer are captured by
    // value.
    QuandModal([=](QWidget* M) {
      auto* F = Fiche<TFicheSaisieDate>(M);
      ASSERT_NE(F, nullptr);
      // The day is picked even when the entry is cancelled, so that the cancelled case proves a
      // chosen day is dropped.
      F->MonthCalendar->setSelectedDate(VersQDate(Jour));
      if (Valider)
        Clic(F->BtnValider);
      else
        ToucheModal(M, Qt::Key_Escape);
    });
  }
  template <typename T>
  static T* Fiche(QWidget* M) {
    // Gives null when the open window is of another class, which the callers must test before
    // using it.
    return dynamic_cast<T*>(M);
  }
};

TEST_F(DocumentsPartenairesTest, LaFacturePartenaireSeSoldeApresValidation) {
  TRelationVentePartenaire* R = Relation();
  ASSERT_NE(R, nullptr);
  TFicheAffichageFacturePartenaire F;
  int Modifications = 0;
  F.SurModification = [&] { ++Modifications; };
  F.SetRelationPartenaire(R);
  EXPECT_TRUE(F.BtnValider->isEnabled());

  // Before validation the payment is refused with the reason.
  Clic(F.CBSolde);
  EXPECT_TRUE(Messages.AMontre(MessageValiderAvantSolde));
  // The box has to agree with the record: it stays unchecked as long as DateReglement is 0.
  EXPECT_FALSE(F.CBSolde->isChecked());
  EXPECT_EQ(R->DateReglement, 0);

  Clic(F.BtnValider);
  Livrer();
  EXPECT_EQ(R->Numerotee, 1);
  EXPECT_GT(R->NumeroFacture, 0);
  EXPECT_FALSE(F.BtnValider->isEnabled());
  EXPECT_TRUE(Recepteur.Recus.empty());  // no lock request for a partner invoice
  // Only the validation counts here; the refused payment before it must not have called
  // SurModification.
  EXPECT_EQ(Modifications, 1);
  EXPECT_EQ(Base().Modifie, 1);

  // A cancelled date leaves the box as it was.
  RepondreDate(Jour(2026, 12, 20), false);
  Clic(F.CBSolde);
  EXPECT_FALSE(F.CBSolde->isChecked());
  EXPECT_EQ(R->DateReglement, 0);

  // Same day as in the cancelled try, so the answer to the dialog is the only difference.
  RepondreDate(Jour(2026, 12, 20), true);
  Clic(F.CBSolde);
  EXPECT_EQ(R->DateReglement, Jour(2026, 12, 20));
  EXPECT_TRUE(F.CBSolde->isChecked());
  // Once paid, the box is locked, unlike the voucher's box, which a second click clears.
  EXPECT_FALSE(F.CBSolde->isEnabled());
  EXPECT_FALSE(F.BtnValider->isEnabled());
  EXPECT_EQ(F.LabelDateSolde->text(), QStringLiteral("20/12/2026"));
  // One for the validation and one for the payment; the refused and the cancelled clicks add
  // nothing.
  EXPECT_EQ(Modifications, 2);
}

TEST_F(DocumentsPartenairesTest, LeBonCadeauSeRembourseEtSeDate) {
  TRelationFactureCoffret* C = Coffret();
  TFicheAffichageFactureCoffret F;
  F.SetCoffret(C);
  EXPECT_FALSE(F.CBSolde->isChecked());
  EXPECT_FALSE(F.DTPSolde->isEnabled());

  Clic(F.CBSolde);
  EXPECT_EQ(C->Rembourse, 1);
  EXPECT_EQ(C->DateRemboursement, Aujourdhui());
  EXPECT_TRUE(F.DTPSolde->isEnabled());
  EXPECT_EQ(DepuisQDate(F.DTPSolde->date()), Aujourdhui());

  // The same day picked again changes nothing; another day is recorded.
  Base().Modifie = 0;
  // Modifie was just cleared, so a mark seen from here on comes from the date picker and not from
  // the refund click.
  F.DTPSoldeCloseUp();
  EXPECT_EQ(Base().Modifie, 0);
  // setDate opens no calendar, so the closing handler is called by hand. The day must differ from
  // Aujourdhui(), or it would count as unchanged and Modifie would stay 0.
  F.DTPSolde->setDate(VersQDate(Jour(2026, 12, 15)));
  F.DTPSoldeCloseUp();
  EXPECT_EQ(C->DateRemboursement, Jour(2026, 12, 15));
  EXPECT_EQ(Base().Modifie, 1);

  // A second click undoes the refund, and the date goes back to 0 with it, so no refund date is
  // left on an unrefunded voucher.
  Clic(F.CBSolde);
  EXPECT_EQ(C->Rembourse, 0);
  EXPECT_EQ(C->DateRemboursement, 0);
  EXPECT_FALSE(F.DTPSolde->isEnabled());
  EXPECT_FALSE(F.CBSolde->isChecked());
}

TEST_F(DocumentsPartenairesTest, UnAvoirSeValideQuandToutesLesFacturesLeSont) {
  TFactureAvoir* A = Avoir(1500);
  TFicheAffichageFactureAvoir F;
  F.SetAvoir(A);
  // The sale's invoice is still a pre-invoice not validated.
  EXPECT_FALSE(F.BtnValider->isEnabled());
  EXPECT_TRUE(F.BtnSupprimer->isEnabled());
  EXPECT_FALSE(F.BtnImprimer->isEnabled());
  EXPECT_FALSE(F.BtnExportPDF->isEnabled());
  EXPECT_EQ(F.LabelDateSolde->text(), QString::fromUtf8("Non soldée"));

  Base().TableFacture->MarquerDefinitive(B->Facture);
  ValiderFacture(B->Facture);
  // The invoice was validated through the tables, not through this screen, so the credit note is
  // set again to bring the buttons up to date.
  F.SetAvoir(A);
  ASSERT_TRUE(F.BtnValider->isEnabled());
  int Modifications = 0;
  F.SurModification = [&] { ++Modifications; };
  Clic(F.BtnValider);
  EXPECT_EQ(A->Validee, 1);
  EXPECT_GT(A->Numero, 0);
  EXPECT_FALSE(A->Sceau.empty());
  EXPECT_EQ(Modifications, 1);
  // Validated: printed and exported, never validated again nor deleted.
  EXPECT_FALSE(F.BtnValider->isEnabled());
  EXPECT_FALSE(F.BtnSupprimer->isEnabled());
  EXPECT_TRUE(F.BtnImprimer->isEnabled());
  EXPECT_TRUE(F.BtnExportPDF->isEnabled());
  // A disabled button gets no click, so the handler is called directly: it must refuse by itself,
  // without even asking the question.
  F.BtnSupprimerMouseUp();
  EXPECT_FALSE(Messages.AMontre(QuestionSupprimerAvoir));
  EXPECT_EQ(B->Vente->NombreAvoirs(), 1);
}

TEST_F(DocumentsPartenairesTest, SupprimerUnAvoirDemandeEtPrevientLEditeurUneFois) {
  TFactureAvoir* A = Avoir(1500);
  TFicheAffichageFactureAvoir F;
  F.SetAvoir(A);
  // Only one answer is queued. It serves the first click; the second click finds none left and the
  // deletion goes through.
  Messages.Reponses = {mrNon};
  Clic(F.BtnSupprimer);
  Livrer();
  EXPECT_TRUE(Messages.AMontre(QuestionSupprimerAvoir));
  EXPECT_EQ(B->Vente->NombreAvoirs(), 1);
  EXPECT_TRUE(Recepteur.Recus.empty());

  Clic(F.BtnSupprimer);
  Livrer();
  EXPECT_EQ(B->Vente->NombreAvoirs(), 0);
  const auto Recus = Recepteur.De(WM_APP_AvoirSupprime);
  ASSERT_EQ(Recus.size(), 1u);
  // The message carries no reference to the deleted credit note, as both parameters are 0.
  EXPECT_EQ(Recus[0].WParam, 0);
  EXPECT_EQ(Recus[0].LParam, 0);
  // The screen shows nothing more until the editor frees it.
  EXPECT_EQ(F.Avoir, nullptr);
  // With Avoir null the handler must do nothing, so the count of messages stays at 1.
  F.BtnSupprimerMouseUp();
  Livrer();
  EXPECT_EQ(Recepteur.De(WM_APP_AvoirSupprime).size(), 1u);
}

TEST_F(DocumentsPartenairesTest, ChaqueDocumentSExporteEnPDF) {
  Base().TableFacture->MarquerDefinitive(B->Facture);
  TRelationVentePartenaire* R = Relation();
  TRelationFactureCoffret* C = Coffret();
  ValiderFacture(B->Facture);
  TFactureAvoir* A = Avoir(1500);
  // A credit note can be exported only once validated, and its number, searched for below, exists
  // only from then on.
  ASSERT_TRUE(Base().TableFactureAvoir->Valider(A));
  Base().TableRelationVentePartenaire->NumeroterFacture(R);

  TFrameAffichageFacture Facture;
  Facture.SetFacture(B->Facture);
  TFicheAffichageFacturePartenaire Partenaire;
  Partenaire.SetRelationPartenaire(R);
  TFicheAffichageFactureCoffret Bon;
  Bon.SetCoffret(C);
  TFicheAffichageFactureAvoir Credit;
  Credit.SetAvoir(A);
  // The table is filled after the documents are numbered, because Numero keeps a copy of the text.
  struct TCas {
    const char* Nom;
    TFicheDocument* Fiche;
    TBtnGraphique* Bouton;
    QString Numero, Destinataire;
  } Cas[] = {
      {"facture", &Facture, Facture.BtnExportPDF,
       QString::fromUtf8("Facture n°") + VersQString(B->Facture->NumeroTexte()), "Dupont"},
      {"partenaire", &Partenaire, Partenaire.BtnExportPDF, VersQString(R->NumeroFactureTexte()), "Agence"},
      {"coffret", &Bon, Bon.BtnExportPDF, VersQString(C->CodeCoffret), "Coffrets"},
      {"avoir", &Credit, Credit.BtnExportPDF, VersQString(A->NumeroTexte()), "Dupont"},
  };
  for (const TCas& K : Cas) {
    SCOPED_TRACE(K.Nom);
    ASSERT_TRUE(K.Bouton->isEnabled());
    ASSERT_GT(K.Fiche->QRPreview1->TotalPages(), 0);
    const QString Pdf = Chemin(K.Nom) + ".pdf";
    // Capturing Pdf by reference is enough here: the dialog is answered during the click below,
    // within the same turn of the loop.
    QuandModal([&](QWidget* M) { ChoisirFichier(M, Pdf.toStdString()); });
    Clic(K.Bouton);
    const QString Texte = TextePDF(Pdf);
    // contains() is true for an empty string, so without this check a missing number would pass
    // the next one.
    EXPECT_FALSE(K.Numero.isEmpty());
    EXPECT_TRUE(Texte.contains(K.Numero)) << Texte.toStdString();
    EXPECT_TRUE(Texte.contains(K.Destinataire)) << Texte.toStdString();
  }
}

TEST_F(DocumentsPartenairesTest, LePiedParDefautVaAuDocumentDeSonGenre) {
  TRelationVentePartenaire* R = Relation();
  TRelationFactureCoffret* C = Coffret();
  TFactureAvoir* A = Avoir(1500);
  // Each document gets its own text, so a footer written to the wrong kind would show.
  R->SetLignesMemo({"Partenaire"});
  C->SetLignesMemo({"Coffret"});
  A->SetLignes({"Avoir"});
  TFicheAffichageFacturePartenaire P;
  P.SetRelationPartenaire(R);
  TFicheAffichageFactureCoffret K;
  K.SetCoffret(C);
  TFicheAffichageFactureAvoir V;
  V.SetAvoir(A);
  for (TFicheDocument* F : std::initializer_list<TFicheDocument*>{&P, &K, &V}) Clic(F->BtnAppliquer);
  const TParametreCFG& G = Acces.CFG;
  EXPECT_EQ(G.PiedFacturePartenaire, std::vector<std::string>{"Partenaire"});
  EXPECT_EQ(G.PiedFactureCoffret, std::vector<std::string>{"Coffret"});
  EXPECT_EQ(G.PiedFactureAvoir, std::vector<std::string>{"Avoir"});
  // The ordinary invoice's footer was not applied by any of the three screens and must stay empty.
  EXPECT_TRUE(G.PiedFacture.empty());
  // The footer is kept in two places, the settings and the table's own default, and both must
  // follow.
  EXPECT_EQ(Base().TableRelationVentePartenaire->PiedDefaut, std::vector<std::string>{"Partenaire"});
  EXPECT_EQ(Base().TableRelationFactureCoffret->PiedDefaut, std::vector<std::string>{"Coffret"});
  EXPECT_EQ(Base().TableFactureAvoir->TexteDefaut, std::vector<std::string>{"Avoir"});
}

// Pictures of the partner invoice and the gift-box voucher screens, shown
// modal-free at their form's size, before and after payment, to compare
// two builds byte for byte; the folder in KOVA_IMAGES:
//   KOVA_IMAGES=/tmp QT_QPA_PLATFORM=offscreen build/dev/tests/test_sales
//     --gtest_also_run_disabled_tests --gtest_filter="*ImagesPiecesPartenaires*"
TEST_F(DocumentsPartenairesTest, DISABLED_ImagesPiecesPartenaires) {
  const QString Dossier = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
  const auto Prendre = [&](QWidget& F, const char* Nom) {
    F.show();
    Livrer();
    EXPECT_TRUE(F.grab().save(Dossier + "/" + QString::fromLatin1(Nom) + ".png")) << Nom;
  };
  TRelationVentePartenaire* R = Relation();
  TRelationFactureCoffret* C = Coffret();
  TFicheAffichageFacturePartenaire P;
  P.SetRelationPartenaire(R);
  Prendre(P, "facture-partenaire");
  Base().TableRelationVentePartenaire->NumeroterFacture(R);
  Base().TableRelationVentePartenaire->FixerDateReglement(R, Jour(2026, 12, 20));
  // The number and the payment date were set through the table, so the screen has to be refreshed
  // before its second picture.
  P.Actualiser();
  Prendre(P, "facture-partenaire-soldee");
  TFicheAffichageFactureCoffret K;
  K.SetCoffret(C);
  Prendre(K, "bon-coffret");
  Base().TableRelationFactureCoffret->BasculerRembourse(C);
  K.Actualiser();
  Prendre(K, "bon-coffret-rembourse");
}

}  // namespace
