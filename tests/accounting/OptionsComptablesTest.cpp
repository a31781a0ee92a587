// The accounting pages of the options window and their dialogs: typed
// amounts read exactly, settings written at once, VAT rates and bank
// accounts added, refused, cancelled and kept across a save, the default
// accounts, and the values that validated invoices rely on left alone.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <tuple>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "SupportComptabilite.h"
#include "accounting/Comptabilite.h"
#include "accounting/LectureCentiemes.h"
#include "accounting/OptionComptabilite.h"
#include "accounting/OptionCompteBancaire.h"
#include "accounting/OptionPlanComptable.h"
#include "accounting/OptionTVA.h"
#include "accounting/SaisieCompteBancaire.h"
#include "accounting/SaisieDevise.h"
#include "accounting/SaisieTVA.h"
#include "model/CompteBancaire.h"
#include "model/Devise.h"
#include "model/Facture.h"
#include "model/Journal.h"
#include "model/MouvementCompte.h"
#include "model/ParametreCFG.h"
#include "model/ReleveBancaire.h"
#include "model/TVA.h"
#include "shell/Evenements.h"
#include "shell/FicheOptions.h"
#include "shell/SaisieLibelle.h"
#include "support/BaseEssai.h"
#include "support/qt/EditeurGrille.h"

namespace {

// Works the accounting pages of the options window with simulated clicks and keystrokes, then
// checks the base, the message boxes shown and what the widgets display. A test sets the base up
// first, calls Ouvrir to put one page in Options, gets it typed through Page, and acts on it with
// Cocher, Taper, EditerCellule or Choisir. Dialogs and list editors are scripted with QuandFenetre
// or ListeEditee before the action that opens them. The tests share the base behind B(), the
// recorded Messages and the Modifie mark, which is set back to 0 just before an action whose
// effect on the file is checked.
class OptionsComptables : public TestComptabilite {
protected:
  // The inherited SetUp comes first because B() is used right after it. The modified state is
  // cleared last, so a Modifie of 1 seen by a test comes from the test's own actions and not from
  // the preparation.
  void SetUp() override {
    TestComptabilite::SetUp();
    InstallerEcransComptabilite();
    B().SetModifie(false);
    B().Modifie = 0;
  }
  // The window is released before the inherited TearDown, so that no page outlives the base and
  // the main window it works on.
  void TearDown() override {
    Options.reset();
    TestComptabilite::TearDown();
  }

  // The options window on a page, shown (not modal).
  void Ouvrir(int Page) {
    // A second call in the same test replaces the former window, and page pointers taken from it
    // are then dangling.
    Options = std::make_unique<TFicheOptions>(Mere);
    Options->ActualiserOngletTVA();
    // The tab's index is worked out from the page number and from whether VAT is managed, so the
    // two numbers are not interchangeable. A test that needs a given ReleveTVA must therefore set
    // it before calling Ouvrir.
    Options->PageControl1->setCurrentIndex(IndexOngletOptions(Page, B().ReleveTVA != 0));
    Options->AfficherPage(Page);
    Options->Initialise = true;
    Options->resize(640, 560);
    Options->show();
    Options->activateWindow();
    // Qt delivers focus changes only within an active window. Without this wait, fields that act
    // when they lose the focus would not react and the tests that leave a field would depend on
    // timing.
    EXPECT_TRUE(QTest::qWaitForWindowActive(Options.get()));
    Traiter();
    // Only what the pages say counts.
    Messages.Vider();
  }

  // A check box or radio button clicked on its indicator.
  static void Cocher(QAbstractButton* B) {
    // The click is aimed seven pixels from the left edge, because QTest otherwise clicks the
    // middle of the widget. On a check box stretched wider than its label, the middle lies outside
    // the area that Qt accepts as a click and nothing would toggle.
    QTest::mouseClick(B, Qt::LeftButton, Qt::NoModifier, QPoint(7, B->height() / 2));
    QCoreApplication::processEvents();
  }

  // Replaces the field's content by real keystrokes instead of setText, so the handlers tied to
  // user editing run as they would for a person typing. The focus stays in the field afterwards,
  // which means that checks made just after a call see what is written during typing, not on
  // leaving.
  static void Taper(QLineEdit* E, const QString& Texte) {
    E->setFocus();
    E->selectAll();
    // keyClicks with an empty string sends no key at all and would leave the old text in place, so
    // the selected text is erased with Backspace instead.
    if (Texte.isEmpty())
      QTest::keyClick(E, Qt::Key_Backspace);
    else
      QTest::keyClicks(E, Texte);
  }

  // A double click on a cell of a grid's data row; the cell editor gets
  // Texte and the key Fin.
  static void EditerCellule(TKOVAListe* L, int Colonne, int Ligne, const QString& Texte, Qt::Key Fin) {
    // The typing is queued before the double click and runs at a turn of the event loop, when the
    // cell editor exists. Texte and Fin are captured by value because the lambda runs later, and L
    // as the timer's context drops the call if the grid is destroyed. A failed ASSERT here leaves
    // the lambda only; the test itself goes on.
    QTimer::singleShot(0, L, [L, Texte, Fin] {
      ASSERT_NE(L->Editeur, nullptr);
      L->Editeur->selectAll();
      QTest::keyClicks(L->Editeur, Texte);
      QTest::keyClick(L->Editeur, Fin);
    });
    // Ligne counts data rows from 0, while the grid's cells count the header rows too. With one
    // fixed row, data row 0 is grid row 1. TCellule takes the column first, then the row.
    const QPoint P = L->RectangleCellule(TCellule{Colonne, Ligne + L->NombreLignesFixes()}).center();
    QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, P);
    AttendreFinEditions(L);
    QCoreApplication::processEvents();
  }

  // Selects a data row by a click in its first column. The pages tested here carry that choice
  // into the base's selection, which is what their buttons then work on.
  static void Choisir(TKOVAListe* L, int Ligne) {
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier,
                      L->RectangleCellule(TCellule{0, Ligne + L->NombreLignesFixes()}).center());
    QCoreApplication::processEvents();
  }

  // A sale of a new guest with one meal at 20 %, its invoice validated.
  TFacture* FactureValidee() {
    const THote* h = B().TableHote->CreerHote("Client", "", 0);
    TVente* v = h ? B().TableVente->CreerVente(h->Id, Jour(2027, 3, 1), 0) : nullptr;
    // A function that returns a value cannot use ASSERT, so the failure is recorded by EXPECT and
    // nullptr is returned. Callers must check the result before using the invoice.
    EXPECT_NE(v, nullptr);
    if (!v) return nullptr;
    // The meal is booked on account 70612, the same account through which the VAT tests find the
    // rate that this invoice depends on. Changing the account here would make them look at an
    // unrelated rate.
    AjouterRepasVente(B(), v, 2400, Jour(2027, 3, 1), "70612");
    ValiderFacture(B(), v->Facture());
    return v->Facture();
  }

  // The page on show in the window, nullptr when it is not a TPage.
  template <class TPage>
  TPage* Page() const {
    // Also nullptr while no window is open. A page is freed when its tab is left, so the pointer
    // must be fetched again after a change of tab.
    return Options ? Options->PageAffichee<TPage>() : nullptr;
  }

  // Owned by the fixture: null until Ouvrir, and reset by TearDown or earlier by a test that
  // closes the base itself.
  std::unique_ptr<TFicheOptions> Options;
};

}  // namespace

// --- typed amounts ------------------------------------------------------------------------------------

TEST(LectureCentiemes, LitLesDecimalesExactementEtTronque) {
  // The table covers the limits of the reading. Extra decimals are cut towards zero, so "12,349"
  // gives 1234 and "-0,019" gives -1, not -2. "21474836,47" is the largest int32_t in hundredths,
  // and one hundredth more is unreadable rather than wrapped. A lone sign or separator counts as
  // empty, and spaces are accepted around the number but not inside it.
  const struct {
    const char* Texte;
    TLectureCentiemes Attendu;
    int32_t Valeur;
  } Cas[] = {
      {"12,5", TLectureCentiemes::Lue, 1250},
      {"12.5", TLectureCentiemes::Lue, 1250},
      {"0,29", TLectureCentiemes::Lue, 29},
      {"5,5", TLectureCentiemes::Lue, 550},
      {"4,35", TLectureCentiemes::Lue, 435},
      {"12,349", TLectureCentiemes::Lue, 1234},
      {"-0,019", TLectureCentiemes::Lue, -1},
      {"-3", TLectureCentiemes::Lue, -300},
      {" 7 ", TLectureCentiemes::Lue, 700},
      {",5", TLectureCentiemes::Lue, 50},
      {"20,", TLectureCentiemes::Lue, 2000},
      {"+1,01", TLectureCentiemes::Lue, 101},
      {"21474836,47", TLectureCentiemes::Lue, 2147483647},
      {"21474836,48", TLectureCentiemes::Illisible, 0},
      {"99999999999", TLectureCentiemes::Illisible, 0},
      {"", TLectureCentiemes::Vide, 0},
      {"   ", TLectureCentiemes::Vide, 0},
      {"-", TLectureCentiemes::Vide, 0},
      {",", TLectureCentiemes::Vide, 0},
      {"abc", TLectureCentiemes::Illisible, 0},
      {"1,2,3", TLectureCentiemes::Illisible, 0},
      {"1e2", TLectureCentiemes::Illisible, 0},
      {"1 000", TLectureCentiemes::Illisible, 0},
      {"--1", TLectureCentiemes::Illisible, 0},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Texte);
    // A marker value that no row expects as a result. It shows that the output is written only
    // when the text was read: for "abc" or "" the variable must still hold -12345 afterwards.
    int32_t V = -12345;
    EXPECT_EQ(LireCentiemesTronques(C.Texte, V), C.Attendu);
    EXPECT_EQ(V, C.Attendu == TLectureCentiemes::Lue ? C.Valeur : -12345);
  }
}

// --- the "Comptabilité" page -------------------------------------------------------------------------

TEST_F(OptionsComptables, LAcompteEnPourcentageOuFixeSExcluent) {
  Ouvrir(2);
  TFicheOptionComptabilite* P = Page<TFicheOptionComptabilite>();
  ASSERT_NE(P, nullptr);
  EXPECT_TRUE(P->PanelPrincipal->isVisible());
  Taper(P->EditAcompteFixe, QStringLiteral("30"));
  // Amounts are held in hundredths, so "30" becomes 3000. The field still has the focus here, so
  // the value has to be written while typing and the other setting cleared at the same moment.
  EXPECT_EQ(B().AcompteFixe, 3000);
  EXPECT_EQ(B().TauxAcompte, 0);
  EXPECT_EQ(P->EditAcomptePourcent->text(), QStringLiteral("0,00"));
  B().Modifie = 0;
  // "12.5" shows as "12,5" and stores 1250; the fixed amount goes.
  Taper(P->EditAcomptePourcent, QStringLiteral("12.5"));
  EXPECT_EQ(P->EditAcomptePourcent->text(), QStringLiteral("12,5"));
  EXPECT_EQ(B().TauxAcompte, 1250);
  EXPECT_EQ(B().AcompteFixe, 0);
  EXPECT_EQ(P->EditAcompteFixe->text(), QStringLiteral("0,00"));
  EXPECT_EQ(B().Modifie, 1);
  // Hundredths read exactly: 0,29 is 29, not 28.
  Taper(P->EditAcompteFixe, QStringLiteral("0,29"));
  EXPECT_EQ(B().AcompteFixe, 29);
  EXPECT_EQ(B().TauxAcompte, 0);
  // Empty, 0 or negative: nothing stored, the other setting kept.
  for (const char* Texte : {"", "0", "-5"}) {
    SCOPED_TRACE(Texte);
    Taper(P->EditAcomptePourcent, QString::fromUtf8(Texte));
    EXPECT_EQ(B().AcompteFixe, 29);
    EXPECT_EQ(B().TauxAcompte, 0);
  }
  // Ouvrir emptied the recorded messages, so this covers the whole test up to here: empty, zero
  // and negative entries are ignored without a box, unlike the letter typed next.
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{});
  // Letters: the error box and the stored value shown again.
  Taper(P->EditAcompteFixe, QStringLiteral("x"));
  EXPECT_TRUE(Messages.AMontre(MessageNombreOptions));
  EXPECT_EQ(P->EditAcompteFixe->text(), QStringLiteral("0,29"));
  EXPECT_EQ(B().AcompteFixe, 29);
}

TEST_F(OptionsComptables, LesReglagesSontEcritsAuClic) {
  Ouvrir(2);
  TFicheOptionComptabilite* P = Page<TFicheOptionComptabilite>();
  ASSERT_NE(P, nullptr);
  // Each row pairs a button with the base's field it writes, through a pointer to member, so one
  // loop serves them all. Both radio pairs end on their second button, which the checks after the
  // loop rely on. The check box toggles, so its expected value is the opposite of the one held
  // when the table is built: 0 gives 1.
  const struct {
    QAbstractButton* Bouton;
    uint8_t TKOVABase::*Champ;
    uint8_t Valeur;
  } Cas[] = {
      {P->RBTarifJour, &TKOVABase::TarifDebutSejour, 0},
      {P->RbTarifDebutSejour, &TKOVABase::TarifDebutSejour, 1},
      {P->RbSansReportDateVente, &TKOVABase::ReportDateVente, 0},
      {P->RbAvecReportDateVente, &TKOVABase::ReportDateVente, 1},
      {P->CBArrondir, &TKOVABase::ArrondirAcompte, uint8_t(B().ArrondirAcompte ? 0 : 1)},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Bouton->text().toStdString());
    // Set back for each button, otherwise the mark left by the first click would satisfy the check
    // for the following ones.
    B().Modifie = 0;
    Cocher(C.Bouton);
    EXPECT_EQ(B().*C.Champ, C.Valeur);
    EXPECT_EQ(B().Modifie, 1);
  }
  EXPECT_TRUE(P->RbAvecReportDateVente->isChecked());
  EXPECT_FALSE(P->RbSansReportDateVente->isChecked());
}

TEST_F(OptionsComptables, LaGestionDesTVAOuvreLesFrequencesEtLOnglet) {
  // The flag and the mention are set before the window opens, because the page's fields are
  // checked as they are first filled, with no later refresh.
  B().SetReleveTVA(0);
  TParametreCFG* Cfg = Mere->GetParametreCFG();
  Cfg->MentionTVA = "TVA non applicable";
  Ouvrir(2);
  TFicheOptionComptabilite* P = Page<TFicheOptionComptabilite>();
  ASSERT_NE(P, nullptr);
  EXPECT_FALSE(Options->OngletTVAVisible());
  EXPECT_FALSE(P->RBMensuel->isEnabled());
  EXPECT_FALSE(P->RBMensuel->isChecked() || P->RBTrimestriel->isChecked());
  EXPECT_TRUE(P->EditMentionTVA->isEnabled());
  EXPECT_EQ(P->EditMentionTVA->text(), QStringLiteral("TVA non applicable"));

  // The mention goes trimmed to the configuration; longer than its 255
  // characters, refused in one box and the mention kept; 255 taken.
  const auto Saisir = [&](const QString& Texte) {
    // The mention is taken when the field loses the focus, so the field must first have it. Moving
    // to CBArrondir then triggers the writing without clicking that box, whose own setting stays
    // as it is.
    P->EditMentionTVA->setFocus();
    P->EditMentionTVA->setText(Texte);
    P->CBArrondir->setFocus();
    QCoreApplication::processEvents();
  };
  Saisir(QStringLiteral("  Exonéré  "));
  EXPECT_EQ(Cfg->MentionTVA, CP("Exonéré"));
  Messages.Vider();
  Saisir(QString(256, QLatin1Char('m')));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{" Vous devez saisir au plus 255 caractères."});
  EXPECT_EQ(Cfg->MentionTVA, CP("Exonéré"));
  EXPECT_EQ(P->EditMentionTVA->text(), QStringLiteral("Exonéré"));
  Saisir(QString(255, QLatin1Char('m')));
  EXPECT_EQ(Cfg->MentionTVA, std::string(255, 'm'));

  Cocher(P->CBReleveTVA);
  EXPECT_EQ(B().ReleveTVA, 1);
  EXPECT_EQ(B().Modifie, 1);
  EXPECT_TRUE(P->RBMensuel->isEnabled());
  EXPECT_TRUE(P->RBTrimestriel->isEnabled());
  EXPECT_FALSE(P->EditMentionTVA->isEnabled());
  EXPECT_TRUE(P->EditMentionTVA->text().isEmpty());
  EXPECT_TRUE(Options->OngletTVAVisible());
  Cocher(P->RBMensuel);
  EXPECT_EQ(B().ReleveTVATrimestriel, 0);
  Cocher(P->RBTrimestriel);
  EXPECT_EQ(B().ReleveTVATrimestriel, 1);

  Cocher(P->CBReleveTVA);
  EXPECT_EQ(B().ReleveTVA, 0);
  EXPECT_FALSE(Options->OngletTVAVisible());
  // The field was blanked while VAT was managed, but the 255 characters come back when the option
  // is switched off. The blanking is therefore one of display only and must never be written over
  // the stored mention.
  EXPECT_EQ(P->EditMentionTVA->text(), QString(255, QLatin1Char('m')));

  // A fiscal year closed (its result carried in the closing journal): the
  // option no longer changes, one box names the year, the page shows the
  // option as it stays.
  TMouvementCompte* M = B().TableMouvementCompte->AjouterMouvement();
  ASSERT_NE(M, nullptr);
  // These lines build the closing entry by hand: current year, closing journal, accounts 120 and
  // 88. The year counts as closed from this movement on, without running the closing itself.
  M->SetExercice(B().ExerciceCourant());
  M->SetJournal(B().TableJournaux->ChercherParGenre(TJournal::GenreCloture));
  M->SetCompteCredit(B().TableCompte->ChercherParNumero("120"));
  M->SetCompteDebit(B().TableCompte->ChercherParNumero("88"));
  M->Montant = 100000;
  Messages.Vider();
  Cocher(P->CBReleveTVA);
  // ReleveTVA was 0 before the click, so 0 now means that the change was refused. The click had
  // already ticked the box on screen, so the page has to untick it again to agree with the base.
  EXPECT_EQ(B().ReleveTVA, 0);
  EXPECT_FALSE(P->CBReleveTVA->isChecked());
  EXPECT_FALSE(Options->OngletTVAVisible());
  ASSERT_EQ(Messages.Textes().size(), 1u);
  EXPECT_NE(Messages.Textes()[0].find(B().ExerciceCourant()->Libelle), std::string::npos) << Messages.Textes()[0];
}

TEST_F(OptionsComptables, LaDeviseChoisieDevientCelleDeLaBase) {
  Ouvrir(2);
  TFicheOptionComptabilite* P = Page<TFicheOptionComptabilite>();
  ASSERT_NE(P, nullptr);
  ASSERT_GE(B().TableDevise->Nombre(), 2);
  EXPECT_EQ(P->CBDevise->count(), B().TableDevise->Nombre());
  const TDevise* Avant = B().DeviseCourante();
  // Takes any currency other than the current one: position 1 if the current one is first in
  // sorted order, otherwise 0. This needs at least two currencies, which is asserted above. The
  // combo lists them in the same sorted order, so the position serves for both.
  const int Autre = B().TableDevise->IndiceTrie(Avant) == 0 ? 1 : 0;
  P->CBDeviseSelect(Autre);
  EXPECT_EQ(B().DeviseCourante(), B().TableDevise->DeviseTriee(Autre));
  EXPECT_EQ(B().Modifie, 1);
  // Chosen in the list editor and validated, the list unchanged.
  ListeEditee(9, [&] { B().TableDevise->SelectionnerSeul(Avant->Id); });
  // The scripted list editor has only put the former currency in the base's selection; the
  // button's handler is what makes it the base's currency and brings the combo back to it.
  P->BtnGererMouseUp();
  EXPECT_EQ(B().DeviseCourante(), Avant);
  EXPECT_EQ(P->CBDevise->currentIndex(), B().TableDevise->IndiceTrie(Avant));
}

// A validated invoice prints the base's currency: it can no longer change,
// and the invoice keeps its amounts.
TEST_F(OptionsComptables, UneFactureValideeGardeSaDevise) {
  TFacture* F = FactureValidee();
  ASSERT_NE(F, nullptr);
  // Taken before any attempt, to be compared at the end. The invoice is also validated before the
  // window opens, since it is what makes the currency fixed.
  const int32_t Total = F->Vente()->TotalDu();
  Ouvrir(2);
  TFicheOptionComptabilite* P = Page<TFicheOptionComptabilite>();
  const TDevise* Avant = B().DeviseCourante();
  const int Autre = B().TableDevise->IndiceTrie(Avant) == 0 ? 1 : 0;
  B().Modifie = 0;
  P->CBDeviseSelect(Autre);
  EXPECT_TRUE(Messages.AMontre(MessageDeviseFacturee));
  EXPECT_EQ(B().DeviseCourante(), Avant);
  // The combo has to return to the currency in force, or the page would show a choice that the
  // base refused.
  EXPECT_EQ(P->CBDevise->currentIndex(), B().TableDevise->IndiceTrie(Avant));
  ListeEditee(9, [&] { B().TableDevise->SelectionnerSeul(B().TableDevise->DeviseTriee(Autre)->Id); });
  // The list editor is the second way to change the currency and must be refused like the combo.
  // Modifie was zeroed before the first attempt, so the 0 checked below covers both.
  P->BtnGererMouseUp();
  EXPECT_EQ(B().DeviseCourante(), Avant);
  EXPECT_EQ(B().Modifie, 0);
  EXPECT_EQ(F->Vente()->TotalDu(), Total);
}

// --- the currency and fiscal-year dialogs ------------------------------------------------------------

TEST_F(OptionsComptables, LeDialogueDeDeviseExigeLesDeuxChamps) {
  // Enter does nothing while the name is empty; the symbol comes back
  // trimmed; the name comes back whole, never cut (the model refuses it
  // over its width when it is written).
  QuandFenetre<TFicheSaisieDevise>([](TFicheSaisieDevise* D) {
    EXPECT_EQ(D->windowTitle(), QStringLiteral("Ajouter : "));
    QTest::keyClicks(D->EditSymbole, QStringLiteral(" $ "));
    EXPECT_FALSE(D->BtnValider->isEnabled());
    QTest::keyClick(D->EditSymbole, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Return must not slip past the disabled button: with a symbol but no name, the dialog stays
    // open.
    EXPECT_TRUE(D->isVisible());
    QTest::keyClicks(D->EditLibelle, QString(60, QLatin1Char('d')));
    EXPECT_EQ(D->EditLibelle->text().size(), 60);
    EXPECT_TRUE(D->BtnValider->isEnabled());
    QTest::keyClick(D->EditLibelle, Qt::Key_Return);
  });
  std::string Symbole, Nom;
  // The call returns once the dialog is closed, so its script has to be registered beforehand.
  // Symbole and Nom go both ways: they fill the fields on opening and receive the result when it
  // returns true.
  EXPECT_TRUE(SaisirDevise("Ajouter : ", Symbole, Nom));
  EXPECT_EQ(Symbole, "$");
  EXPECT_EQ(Nom, std::string(60, 'd'));

  // Esc always closes with False and the values stay.
  QuandFenetre<TFicheSaisieDevise>([](TFicheSaisieDevise* D) {
    // The symbol accepted by the first call is shown again here, which proves that the values
    // passed in fill the fields of the second dialog.
    EXPECT_EQ(D->EditSymbole->text(), QStringLiteral("$"));
    QTest::keyClick(D->EditSymbole, Qt::Key_Escape);
  });
  EXPECT_FALSE(SaisirDevise("Modifier : ", Symbole, Nom));
  EXPECT_EQ(Symbole, "$");
}

TEST_F(OptionsComptables, LeDialogueDExerciceGardeLeLibelleTelQuel) {
  QuandFenetre<TFicheSaisieExercice>([](TFicheSaisieExercice* D) {
    D->EditLibelle->selectAll();
    QTest::keyClicks(D->EditLibelle, QStringLiteral("  Exercice 2028"));
    D->DTPFin->setDate(QDate(2028, 12, 31));
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  });
  std::string Libelle = "2027";
  TJour Debut = Jour(2028, 1, 1), Fin = Jour(2028, 6, 30);
  // The two leading spaces of the label are kept, unlike those around a currency's symbol. Only
  // the end date is changed in the dialog, so the start must come back as it went in while the end
  // moves from 30 June to 31 December.
  EXPECT_TRUE(SaisirExercice(Libelle, Debut, Fin));
  EXPECT_EQ(Libelle, "  Exercice 2028");
  EXPECT_EQ(Debut, Jour(2028, 1, 1));
  EXPECT_EQ(Fin, Jour(2028, 12, 31));
  QuandFenetre<TFicheSaisieExercice>([](TFicheSaisieExercice* D) { QTest::keyClick(D->EditLibelle, Qt::Key_Escape); });
  EXPECT_FALSE(SaisirExercice(Libelle, Debut, Fin));
}

// --- the "TVA" page ------------------------------------------------------------------------------------

TEST_F(OptionsComptables, UnTauxAjouteEtUnTauxAnnule) {
  // The tab of page 4 is shown only while VAT is managed, so the flag has to be set before Ouvrir.
  B().SetReleveTVA(1);
  Ouvrir(4);
  TFicheOptionTVA* P = Page<TFicheOptionTVA>();
  ASSERT_NE(P, nullptr);
  const int Avant = B().TableTVA->Nombre();
  // The grid counts two lines more than there are rates. The same offset gives Avant + 3 once a
  // rate has been added.
  EXPECT_EQ(P->ListeTVA->NombreLignes(), Avant + 2);
  // Cancelled at once, by Esc or by the title bar: nothing left.
  for (bool BarreDeTitre : {false, true}) {
    QuandFenetre<TFicheSaisieTVA>([BarreDeTitre](TFicheSaisieTVA* D) {
      EXPECT_TRUE(D->BtnSuivant->isVisible());
      if (BarreDeTitre)
        D->close();
      else
        QTest::keyClick(D->EditTaux, Qt::Key_Escape);
    });
    Cliquer(P->BtnAjouter);
    // The dialog already works on an existing rate while it is open, as D->TVA shows further down.
    // Cancelling therefore has to take that rate away again, whichever way the dialog is closed.
    EXPECT_EQ(B().TableTVA->Nombre(), Avant);
  }
  // 5,5 typed: 550 stored, "5,50" shown on leaving the field.
  QuandFenetre<TFicheSaisieTVA>([](TFicheSaisieTVA* D) {
    QTest::keyClicks(D->EditTaux, QStringLiteral("5,5"));
    // The rate is written during typing, before the field is left. Only the move to the code field
    // reformats the text, from "5,5" to "5,50".
    EXPECT_EQ(D->TVA->Taux(), 550);
    D->EditCode->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(D->EditTaux->text(), QStringLiteral("5,50"));
    QTest::keyClicks(D->EditCode, QStringLiteral("R55"));
    D->EditLibelle->insert(QStringLiteral("Taux réduit"));
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  });
  B().Modifie = 0;
  Cliquer(P->BtnAjouter);
  ASSERT_EQ(B().TableTVA->Nombre(), Avant + 1);
  // The new rate is expected to be the base's selection after the dialog, which is also what
  // leaves the "Modifier" button enabled.
  const TTVA* T = B().TableTVA->TVASelectionnee(0);
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(T->Code, "R55");
  EXPECT_EQ(T->Libelle, CP("Taux réduit"));
  EXPECT_EQ(T->Taux(), 550);
  EXPECT_EQ(B().Modifie, 1);
  EXPECT_EQ(P->ListeTVA->NombreLignes(), Avant + 3);
  EXPECT_TRUE(P->BtnModifier->isEnabled());
}

TEST_F(OptionsComptables, LeDialogueDeTVARefuseLibelleVidePuisCodePris) {
  B().SetReleveTVA(1);
  Ouvrir(4);
  TFicheOptionTVA* P = Page<TFicheOptionTVA>();
  const std::string Pris = B().TableTVA->TVATriee(0)->Code;
  const int Avant = B().TableTVA->Nombre();
  QuandFenetre<TFicheSaisieTVA>([&](TFicheSaisieTVA* D) {
    // Neither label nor code: the label is asked first.
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(D->isVisible());
    QTest::keyClicks(D->EditLibelle, QStringLiteral("Double"));
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::keyClicks(D->EditCode, VersQString(Pris));
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(D->isVisible());
    QTest::mouseClick(D->BtnAnnuler, Qt::LeftButton);
  });
  Cliquer(P->BtnAjouter);
  // Three clicks on "Valider" give three boxes in this order: label missing, then code missing
  // once the label is typed, then code already taken. Comparing the whole list also proves that
  // each refusal shows a single box.
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Vous devez saisir un libellé.", "Vous devez saisir un code.",
                                                         "Création impossible.\r\nCe nom est déjà dans la liste."}));
  EXPECT_EQ(B().TableTVA->Nombre(), Avant);
}

TEST_F(OptionsComptables, LeCodeEtLeLibelleSeModifientEnPlace) {
  B().SetReleveTVA(1);
  Ouvrir(4);
  TFicheOptionTVA* P = Page<TFicheOptionTVA>();
  // Row 0 of the grid is the first rate in sorted order. Column 0 holds the code and column 1 the
  // label, both edited in the cell, whereas column 2, the rate, opens the dialog.
  TTVA* Premier = B().TableTVA->TVATriee(0);
  const std::string Autre = B().TableTVA->TVATriee(1)->Code;
  const std::string Code = Premier->Code;
  // Esc in the cell editor cancels the edit only.
  EditerCellule(P->ListeTVA, 0, 0, QStringLiteral("ZZ"), Qt::Key_Escape);
  EXPECT_EQ(Premier->Code, Code);
  // Esc is consumed by the cell editor and must not reach the window, which would close on it.
  // EchapFerme then confirms that the window will still take the next Esc for itself.
  EXPECT_TRUE(Options->isVisible());
  EXPECT_TRUE(Options->EchapFerme());
  // Another rate's code: refused, the old one kept.
  EditerCellule(P->ListeTVA, 0, 0, VersQString(Autre), Qt::Key_Return);
  EXPECT_TRUE(Messages.AMontre("Modification impossible.\r\nCe nom est déjà dans la liste."));
  EXPECT_EQ(Premier->Code, Code);
  // A label changed in place marks the base modified.
  B().Modifie = 0;
  EditerCellule(P->ListeTVA, 1, 0, QStringLiteral("Nouveau"), Qt::Key_Return);
  EXPECT_EQ(Premier->Libelle, "Nouveau");
  EXPECT_EQ(B().Modifie, 1);
}

TEST_F(OptionsComptables, UnTauxUtiliseNeSeSupprimePas) {
  B().SetReleveTVA(1);
  Ouvrir(4);
  TFicheOptionTVA* P = Page<TFicheOptionTVA>();
  // The rate of account 70612 is carried by the chart.
  TTVA* T = B().TableTVA->ChercherParId(B().TableCompte->ChercherParNumero("70612")->IdTVA());
  ASSERT_NE(T, nullptr);
  B().TableTVA->SelectionnerSeul(T->Id);
  // The rate was selected directly in the base, not by a click in the grid, so the page is
  // refreshed before its button is used.
  P->Actualiser();
  const int Avant = B().TableTVA->Nombre();
  Cliquer(P->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("Suppression impossible. \r\nCet article est utilisé."));
  EXPECT_EQ(B().TableTVA->Nombre(), Avant);
}

// The value and the direction of a rate a validated invoice depends on stay
// as they are; its invoice keeps its VAT. Its label may change.
TEST_F(OptionsComptables, UnTauxSurFactureValideeNeChangePas) {
  TFacture* F = FactureValidee();
  ASSERT_NE(F, nullptr);
  const int32_t TVA = F->Vente()->TotalTVAClient();
  // Without this, the comparison at the end would also hold for an invoice with no VAT at all, 0
  // against 0, and prove nothing.
  EXPECT_GT(TVA, 0);
  TTVA* T = B().TableTVA->ChercherParId(B().TableCompte->ChercherParNumero("70612")->IdTVA());
  B().SetReleveTVA(1);
  Ouvrir(4);
  TFicheOptionTVA* P = Page<TFicheOptionTVA>();
  B().TableTVA->SelectionnerSeul(T->Id);
  P->Actualiser();
  QuandFenetre<TFicheSaisieTVA>([](TFicheSaisieTVA* D) {
    EXPECT_FALSE(D->BtnSuivant->isVisible());
    D->EditTaux->selectAll();
    QTest::keyClicks(D->EditTaux, QStringLiteral("5"));
    Cocher(D->RBDeductible);
    D->EditLibelle->selectAll();
    QTest::keyClicks(D->EditLibelle, QStringLiteral("Normal"));
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  });
  B().Modifie = 0;
  Cliquer(P->BtnModifier);
  EXPECT_TRUE(Messages.AMontre(MessageTVAFacturee));
  // Rates are held in hundredths of a percent: 2000 is 20 %, and the "5" typed would have made
  // 500. The refusal touches the rate and the direction only; the label typed in the same dialog
  // is still written.
  EXPECT_EQ(T->Taux(), 2000);
  EXPECT_EQ(T->Sens(), 0);
  EXPECT_EQ(T->Libelle, "Normal");
  // The label changed in the dialog marks the base modified.
  EXPECT_EQ(B().Modifie, 1);
  EXPECT_EQ(F->Vente()->TotalTVAClient(), TVA);
}

// A rate opened from its rate column, changed in every field the dialog
// writes at once (and its label by a check refused on the code), then
// cancelled each way: the rate holds what it held, a later dialog starts
// from it, and the file is not marked modified.
TEST_F(OptionsComptables, UnTauxModifiePuisAnnuleResteCommeAvant) {
  B().SetReleveTVA(1);
  Ouvrir(4);
  TFicheOptionTVA* P = Page<TFicheOptionTVA>();
  ASSERT_NE(P, nullptr);
  TTVA* T = B().TableTVA->TVATriee(0);
  ASSERT_NE(T, nullptr);
  // A known rate that does not depend on the base's initial content: 210 is what the dialog must
  // show as "2,10" on each opening.
  T->SetTaux(210);
  // A snapshot of the fields the dialog can change, compared as a whole. The label is at position
  // 5, which std::get<5> uses below, so a field added to the tuple should go after it.
  const auto Valeurs = [T] {
    return std::make_tuple(T->Taux(), T->Sens(), T->IdCompte, T->IdCompteGeneral, T->Code, T->Libelle);
  };
  const auto Avant = Valeurs();
  B().Modifie = 0;
  B().ModificationEnAttente = 0;
  // Cancelling must leave three traces untouched, not only Modifie: the pending modification and
  // the date of the last change are compared too.
  const TDateHeure DateAvant = B().DateModification;
  const struct {
    const char* Sortie;
    std::function<void(TFicheSaisieTVA*)> Annuler;
  } Cas[] = {
      {"Échap", [](TFicheSaisieTVA* D) { QTest::keyClick(D->EditTaux, Qt::Key_Escape); }},
      {"Annuler", [](TFicheSaisieTVA* D) { QTest::mouseClick(D->BtnAnnuler, Qt::LeftButton); }},
      {"case de fermeture", [](TFicheSaisieTVA* D) { D->close(); }},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Sortie);
    // Finds the row by the rate it carries instead of assuming a position. If the rate is not
    // found, no dialog opens for it and the check on Ouvert stops the test.
    int Ligne = 0;
    while (Ligne < P->ListeTVA->NombreLignes() &&
           P->ListeTVA->ArticleLigne(Ligne + P->ListeTVA->NombreLignesFixes()) != T)
      ++Ligne;
    // The checks on the dialog sit inside the script, so they would be skipped in silence if no
    // dialog appeared. This flag turns that case into a failure.
    bool Ouvert = false;
    QuandFenetre<TFicheSaisieTVA>([&](TFicheSaisieTVA* D) {
      Ouvert = true;
      EXPECT_EQ(D->EditTaux->text(), QStringLiteral("2,10"));
      D->EditTaux->selectAll();
      QTest::keyClicks(D->EditTaux, QStringLiteral("2,3"));
      // The change reaches the rate itself while the dialog is still open, so cancelling is not a
      // matter of dropping typed text: the former values have to be put back.
      EXPECT_EQ(T->Taux(), 230);
      Cocher(D->RBDeductible);
      for (QComboBox* Combo : {D->CBCompteTVA, D->CBCompteCPS}) {
        Combo->setFocus();
        QTest::keyClick(Combo, Qt::Key_Down);
      }
      // Makes sure that something really changed before the cancellation. Otherwise finding the
      // former values afterwards would prove nothing.
      ASSERT_NE(Valeurs(), Avant);
      D->EditLibelle->selectAll();
      QTest::keyClicks(D->EditLibelle, QStringLiteral("Autre"));
      D->EditCode->clear();
      QTest::mouseClick(D->BtnValider, Qt::LeftButton);
      QCoreApplication::processEvents();
      ASSERT_TRUE(D->isVisible());
      EXPECT_EQ(T->Libelle, std::get<5>(Avant)) << "a code refused leaves the label as it was";
      // The refused validation may have moved the focus, so it is put back in the rate field,
      // where the Esc case sends its key.
      D->EditTaux->setFocus();
      C.Annuler(D);
    });
    QTest::mouseDClick(P->ListeTVA, Qt::LeftButton, Qt::NoModifier,
                       P->ListeTVA->RectangleCellule(TCellule{2, Ligne + P->ListeTVA->NombreLignesFixes()}).center());
    AttendreFinEditions(P->ListeTVA);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Ouvert);
    EXPECT_TRUE(Messages.AMontre("Vous devez saisir un code."));
    // Emptied for each way out, otherwise the box of the first case would satisfy the check for
    // the next ones.
    Messages.Vider();
    EXPECT_EQ(Valeurs(), Avant);
    EXPECT_EQ(B().Modifie, 0) << "a cancelled dialog leaves the file unmodified";
    EXPECT_EQ(B().ModificationEnAttente, 0);
    EXPECT_EQ(B().DateModification, DateAvant);
  }
}

// The rate's dialog writes its code and its label together or not at all:
// either refused (over its width, or a code another rate holds) leaves the
// rate with both as they were and the file unmarked while the dialog is open.
TEST_F(OptionsComptables, LeDialogueDeTVAEcritCodeEtLibelleEnsembleOuRien) {
  B().SetReleveTVA(1);
  Ouvrir(4);
  TFicheOptionTVA* P = Page<TFicheOptionTVA>();
  ASSERT_NE(P, nullptr);
  TTVA* T = B().TableTVA->TVATriee(0);
  ASSERT_NE(T, nullptr);
  // Copies, not references: they must keep the first values even if the rate is written to.
  const std::string Code = T->Code, Libelle = T->Libelle;
  const std::string Pris = B().TableTVA->TVATriee(1)->Code;
  // Each row has one entry to refuse and one that would be accepted alone: eleven characters
  // against ten for the code, a code already taken, fifty-one against fifty for the label. The
  // acceptable half is the point of the test, since it must not be written either.
  const struct {
    const char* Quoi;
    QString Code, Libelle;
    std::string Boite;
  } Cas[] = {
      {"a code over its width", QStringLiteral("ABCDEFGHIJK"), QStringLiteral("Autre"), MessageTexteTropLong(10)},
      {"a code another rate holds", VersQString(Pris), QStringLiteral("Autre"),
       "Création impossible.\r\nCe nom est déjà dans la liste."},
      {"a label over its width", QStringLiteral("NOUV"), QString(51, QLatin1Char('x')), MessageTexteTropLong(50)},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    Messages.Vider();
    B().Modifie = 0;
    int Ligne = 0;
    while (Ligne < P->ListeTVA->NombreLignes() &&
           P->ListeTVA->ArticleLigne(Ligne + P->ListeTVA->NombreLignesFixes()) != T)
      ++Ligne;
    bool Ouvert = false;
    QuandFenetre<TFicheSaisieTVA>([&](TFicheSaisieTVA* D) {
      Ouvert = true;
      D->EditCode->setText(C.Code);
      D->EditLibelle->setText(C.Libelle);
      QTest::mouseClick(D->BtnValider, Qt::LeftButton);
      QCoreApplication::processEvents();
      EXPECT_TRUE(D->isVisible());
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{C.Boite});
      // Checked before "Annuler" is pressed, so that a value written and then put back by the
      // cancellation would still be caught.
      EXPECT_EQ(T->Code, Code);
      EXPECT_EQ(T->Libelle, Libelle);
      EXPECT_EQ(B().Modifie, 0);
      QTest::mouseClick(D->BtnAnnuler, Qt::LeftButton);
    });
    QTest::mouseDClick(P->ListeTVA, Qt::LeftButton, Qt::NoModifier,
                       P->ListeTVA->RectangleCellule(TCellule{2, Ligne + P->ListeTVA->NombreLignesFixes()}).center());
    AttendreFinEditions(P->ListeTVA);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Ouvert);
    EXPECT_EQ(T->Code, Code);
    EXPECT_EQ(T->Libelle, Libelle);
  }
}

// --- the "Comptes bancaires" page ---------------------------------------------------------------------

namespace {

// Sizes of the four tables that adding a bank account can enlarge, compared as one value. Equal
// counts show that nothing was left over, not that the entries are the same ones. The defaulted
// comparison is what EXPECT_EQ uses.
struct TCompteurs {
  int Banques, Comptes, Journaux, Releves;
  bool operator==(const TCompteurs&) const = default;
};

// The values are matched to the fields of TCompteurs by position, so the two orders must change
// together: all are int and a swap would compile.
TCompteurs Compter(TKOVABase& B) {
  return {B.TableCompteBancaire->Nombre(), B.TableCompte->Nombre(), B.TableJournaux->Nombre(),
          B.TableReleveBancaire->Nombre()};
}

}  // namespace

TEST_F(OptionsComptables, UnCompteBancaireAnnuleNeLaisseRien) {
  Ouvrir(3);
  TFicheOptionCompteBancaire* P = Page<TFicheOptionCompteBancaire>();
  ASSERT_NE(P, nullptr);
  const TCompteurs Avant = Compter(B());
  // Cancelled at once, and cancelled after another class-5 account was
  // chosen: no bank account, account, journal or statement left.
  const TCompte* Banque = B().TableCompte->CompteBanque();
  ASSERT_NE(Banque, nullptr);
  const struct {
    const char* Quoi;
    bool AutreCompte, BarreDeTitre;
  } Cas[] = {{"Esc", false, false}, {"Esc après un autre compte", true, false}, {"fermé par sa barre", true, true}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    ListeEditee(1, [&] { B().TableCompte->SelectionnerSeul(Banque->Id); });
    QuandFenetre<TFicheSaisieCompteBQ>([C](TFicheSaisieCompteBQ* D) {
      // The new bank account already holds an account when the dialog opens. Choosing another one
      // detaches the first, which cancelling must still remove; the account count would otherwise
      // stay one too high.
      if (C.AutreCompte) D->BtnCompteMouseUp();
      if (C.BarreDeTitre)
        D->close();
      else
        QTest::keyClick(D->EditCodeBQ, Qt::Key_Escape);
    });
    Cliquer(P->BtnAjouter);
    EXPECT_EQ(Compter(B()), Avant);
  }
  EXPECT_EQ(P->ListeCompteBQ->NombreLignes(), Avant.Banques + 2);
}

TEST_F(OptionsComptables, UnCompteBancaireSurUnCompteDeClasseCinq) {
  Ouvrir(3);
  TFicheOptionCompteBancaire* P = Page<TFicheOptionCompteBancaire>();
  const int Avant = B().TableCompteBancaire->Nombre();
  const TCompte* Charge = B().TableCompte->PremierCompteDeClasse(6);
  const TCompte* Caisse = B().TableCompte->CompteCaisse();
  ASSERT_NE(Charge, nullptr);
  ASSERT_NE(Caisse, nullptr);
  // The acceptance checked below relies on the cash account being of class 5, so this is verified
  // rather than assumed.
  ASSERT_EQ(Caisse->NumeroClasse(), 5);
  QuandFenetre<TFicheSaisieCompteBQ>([&](TFicheSaisieCompteBQ* D) {
    // Kept to show that the refusal of the class-6 account leaves the bank account attached to the
    // very account it had on opening.
    const TCompte* Cree = D->CompteBancaire->Compte();
    // A class-6 account is refused and the bank account keeps its own.
    ListeEditee(1, [&] { B().TableCompte->SelectionnerSeul(Charge->Id); });
    D->BtnCompteMouseUp();
    EXPECT_TRUE(Messages.AMontre(MessageClasseCinq));
    EXPECT_EQ(D->CompteBancaire->Compte(), Cree);
    // Blank code: "Valider" and "Suivant" disabled.
    D->EditCodeBQ->clear();
    EXPECT_FALSE(D->BtnValider->isEnabled());
    EXPECT_FALSE(D->BtnSuivant->isEnabled());
    QTest::keyClicks(D->EditCodeBQ, QStringLiteral("CCP"));
    D->EditLibelleBQ->selectAll();
    QTest::keyClicks(D->EditLibelleBQ, QStringLiteral("Compte postal"));
    EXPECT_TRUE(D->BtnValider->isEnabled());
    ListeEditee(1, [&] { B().TableCompte->SelectionnerSeul(Caisse->Id); });
    D->BtnCompteMouseUp();
    EXPECT_EQ(D->CompteBancaire->Compte(), Caisse);
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  });
  Cliquer(P->BtnAjouter);
  ASSERT_EQ(B().TableCompteBancaire->Nombre(), Avant + 1);
  const TCompteBancaire* C = B().TableCompteBancaire->CompteBancaireSelectionne(0);
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(C->Numero, "CCP");
  EXPECT_EQ(C->Nom, "Compte postal");
  EXPECT_EQ(C->Compte(), Caisse);
  EXPECT_EQ(P->ListeCompteBQ->NombreLignes(), Avant + 3);
  // Modifying: no "Suivant".
  QuandFenetre<TFicheSaisieCompteBQ>([](TFicheSaisieCompteBQ* D) {
    EXPECT_FALSE(D->BtnSuivant->isVisible());
    QTest::mouseClick(D->BtnAnnuler, Qt::LeftButton);
  });
  Cliquer(P->BtnModifier);
  EXPECT_EQ(B().TableCompteBancaire->Nombre(), Avant + 1);
}

// The journal of a bank account renamed from its form ("Renommer..."): the
// model writes its code and name together or neither, and its refusal (a
// text over its width, a name another bank journal has) keeps the code and
// label dialog open on what was typed, the journal and the file untouched;
// validated as it opened it writes and marks nothing.
TEST_F(OptionsComptables, LeJournalDuCompteBancaireSeRenommeEnsembleOuRien) {
  TCompteBancaire* Compte = B().TableCompteBancaire->CompteBancaireParDefaut();
  ASSERT_NE(Compte, nullptr);
  TJournal* J = Compte->Journal();
  ASSERT_NE(J, nullptr);
  // The duplicate must be a journal of the same kind, since the case below concerns a name held by
  // another bank journal. It is added before Modifie is cleared, so its creation does not count.
  ASSERT_NE(B().TableJournaux->AjouterJournal("BQ2", "Autre banque", J->Genre), nullptr);
  B().Modifie = 0;
  const std::string Doublon = "Modification impossible.\r\nCe nom est déjà dans la liste.";
  // Only the row that is written has Pris true, and it has to stay last: neither the base's nor
  // the form's Modifie is set back between cases, so a row placed after it would find them already
  // marked.
  const struct {
    const char* Quoi;
    std::string Code, Nom;  // typed; empty: as the dialog opened
    std::vector<std::string> Boites;
    bool Pris;
  } Cas[] = {
      {"a code over its width", std::string(TJournal::LongueurCode + 1, 'C'), "Banque X",
       {MessageTexteTropLong(TJournal::LongueurCode)}, false},
      {"a name over its width", "BQX", std::string(TJournal::LongueurNom + 1, 'n'),
       {MessageTexteTropLong(TJournal::LongueurNom)}, false},
      {"a name another bank journal has", "BQX", "Autre banque", {Doublon}, false},
      {"as it opened", "", "", {}, false},
      {"both at their width", std::string(TJournal::LongueurCode, 'C'), std::string(TJournal::LongueurNom, 'n'), {},
       true},
  };
  TFicheSaisieCompteBQ F(Mere);
  F.SetModeModification(true);
  F.SetCompteBancaire(Compte);
  F.show();
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    const std::string CodeAvant = J->Code, NomAvant = J->Nom;
    Messages.Vider();
    bool OuverteApresValider = false;
    QuandFenetre<TFicheSaisieCodeLibelle>([&](TFicheSaisieCodeLibelle* D) {
      EXPECT_EQ(D->EditCode->text(), QString::fromStdString(CodeAvant));
      if (!C.Code.empty()) D->EditCode->setText(QString::fromStdString(C.Code));
      if (!C.Nom.empty()) D->EditNom->setText(QString::fromStdString(C.Nom));
      QTest::mouseClick(D->BtnValider, Qt::LeftButton);
      QCoreApplication::processEvents();
      // Records whether "Valider" closed the dialog. When it stayed open it must be cancelled
      // here, or the call that opened it would not return and the loop would stop.
      OuverteApresValider = D->isVisible();
      if (OuverteApresValider) {
        EXPECT_EQ(D->EditCode->text(), QString::fromStdString(C.Code)) << "what was typed stays";
        QTest::mouseClick(D->BtnAnnuler, Qt::LeftButton);
      }
    });
    F.BtnJournalMouseUp();
    EXPECT_EQ(Messages.Textes(), C.Boites);
    // A refusal goes with a box and an open dialog, an acceptance with neither. The untouched case
    // belongs to the second kind: it closes without a box, yet nothing is written or marked.
    EXPECT_EQ(OuverteApresValider, !C.Boites.empty());
    EXPECT_EQ(J->Code, C.Pris ? C.Code : CodeAvant);
    EXPECT_EQ(J->Nom, C.Pris ? C.Nom : NomAvant);
    EXPECT_EQ(B().Modifie != 0, C.Pris);
    EXPECT_EQ(F.Modifie != 0, C.Pris);
  }
}

TEST_F(OptionsComptables, LesComptesBancairesSeRenommentEnPlace) {
  // A second bank account is needed so that there is another number to collide with. It is added
  // before the window opens, so that the page's table holds both rows.
  TCompteBancaire* Second = B().TableCompteBancaire->AjouterCompteBancaire();
  ASSERT_NE(Second, nullptr);
  Ouvrir(3);
  TFicheOptionCompteBancaire* P = Page<TFicheOptionCompteBancaire>();
  TCompteBancaire* Premier = P->Table->Ligne(0)->CompteBancaire();
  const std::string Code = Premier->Numero;
  const std::string Autre = P->Table->Ligne(1)->CompteBancaire()->Numero;
  EditerCellule(P->ListeCompteBQ, 0, 0, QStringLiteral("X"), Qt::Key_Escape);
  EXPECT_EQ(Premier->Numero, Code);
  EXPECT_TRUE(Options->isVisible());
  EditerCellule(P->ListeCompteBQ, 0, 0, VersQString(Autre), Qt::Key_Return);
  EXPECT_TRUE(Messages.AMontre("Modification impossible.\r\nCe nom est déjà dans la liste."));
  EXPECT_EQ(Premier->Numero, Code);
  B().Modifie = 0;
  EditerCellule(P->ListeCompteBQ, 1, 0, QStringLiteral("Banque du village"), Qt::Key_Return);
  EXPECT_EQ(Premier->Nom, "Banque du village");
  EXPECT_EQ(B().Modifie, 1);
}

TEST_F(OptionsComptables, UnCompteBancaireUtiliseResteEnNoirEtNeSeSupprimePas) {
  TCompteBancaire* Libre = B().TableCompteBancaire->AjouterCompteBancaire();
  ASSERT_NE(Libre, nullptr);
  // The gift-box partner pays into the default bank account.
  AjouterCoffretCadeau(B(), 5000, 500);
  TCompteBancaire* Defaut = B().CompteBancaireDefaut();
  // Confirms that the gift box did put the default account in use. Without it, the refusal
  // expected below would rest on an unchecked preparation.
  ASSERT_TRUE(B().TableCompteBancaire->EstUtilise(Defaut));
  Ouvrir(3);
  TFicheOptionCompteBancaire* P = Page<TFicheOptionCompteBancaire>();
  EXPECT_EQ(P->Table->LigneDe(Defaut->Id)->Utilise, 1);
  EXPECT_EQ(P->Table->LigneDe(Libre->Id)->Utilise, 0);
  const int Avant = B().TableCompteBancaire->Nombre();
  // The row on screen depends on the index in force, so the account's line is turned into its
  // position before the click. It is looked up again for the second account.
  Choisir(P->ListeCompteBQ, P->Table->Position(P->Table->LigneDe(Defaut->Id), P->Table->IndexCourant, false));
  // The button deletes the base's selection, so the click must first be shown to have selected the
  // intended account.
  ASSERT_EQ(B().TableCompteBancaire->CompteBancaireSelectionne(0), Defaut);
  Cliquer(P->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("Suppression impossible. \r\nCet article est utilisé."));
  EXPECT_EQ(B().TableCompteBancaire->Nombre(), Avant);
  Choisir(P->ListeCompteBQ, P->Table->Position(P->Table->LigneDe(Libre->Id), P->Table->IndexCourant, false));
  Cliquer(P->BtnSupprimer);
  EXPECT_EQ(B().TableCompteBancaire->Nombre(), Avant - 1);
}

// --- the "Plan comptable" page --------------------------------------------------------------------------

TEST_F(OptionsComptables, LesCinqComptesParDefaut) {
  Ouvrir(5);
  TFicheOptionPlanComptable* P = Page<TFicheOptionPlanComptable>();
  ASSERT_NE(P, nullptr);
  // The order of this list is that of the rows on the page, and the next tests rely on it: they
  // choose row 2 for the client account and row 1 for the bank account.
  const TTableCompte& T = *B().TableCompte;
  const struct {
    const char* Designation;
    const TCompte* Compte;
  } Attendu[] = {{"Compte de caisse", T.CompteCaisse()},
                 {"Compte de banque", T.CompteBanque()},
                 {"Compte client", T.CompteClients()},
                 {"Compte fournisseur", T.CompteFournisseurs()},
                 {"Compte facture à établir", T.CompteFacturesAEtablir()}};
  ASSERT_EQ(P->Table->Nombre(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(P->Table->Ligne(i)->Designation, CP(Attendu[i].Designation));
    EXPECT_EQ(P->Table->Ligne(i)->Compte(), Attendu[i].Compte);
    EXPECT_EQ(P->Table->Ligne(i)->GetCode(), Attendu[i].Compte->Numero);
  }
  EXPECT_FALSE(P->BtnModifier->isEnabled());
}

TEST_F(OptionsComptables, LeMemeCompteNeChangeRienUnAutreEstAffecte) {
  Ouvrir(5);
  TFicheOptionPlanComptable* P = Page<TFicheOptionPlanComptable>();
  TTableCompte& T = *B().TableCompte;
  TCompte* Clients = T.CompteClients();
  Choisir(P->ListeCompte, 2);
  ASSERT_TRUE(P->BtnModifier->isEnabled());
  B().Modifie = 0;
  ListeEditee(1, [&] { T.SelectionnerSeul(Clients->Id); });
  Cliquer(P->BtnModifier);
  EXPECT_EQ(T.CompteClients(), Clients);
  // Choosing the account that already has the role is not a change, so the file stays unmarked.
  // Modifie is still 0 when the next case begins, which lets its 1 be attributed to that case.
  EXPECT_EQ(B().Modifie, 0);
  // The same account after the chart was edited is assigned again.
  ListeEditee(
      1, [&] { T.SelectionnerSeul(Clients->Id); }, true, true);
  Cliquer(P->BtnModifier);
  EXPECT_EQ(B().Modifie, 1);
  // Another one takes the role.
  TCompte* Autre = T.AjouterCompte("4112", "Clients divers");
  ASSERT_NE(Autre, nullptr);
  ListeEditee(1, [&] { T.SelectionnerSeul(Autre->Id); });
  Cliquer(P->BtnModifier);
  EXPECT_EQ(T.CompteClients(), Autre);
  EXPECT_EQ(P->Table->Ligne(2)->GetCode(), "4112");
}

TEST_F(OptionsComptables, LaBanqueSansCompteBancaireEstRefusee) {
  TCompteBancaire* Sans = B().TableCompteBancaire->AjouterCompteBancaire();
  ASSERT_NE(Sans, nullptr);
  // Detaches the account so that the bank account has none to give. Choosing it for the bank role
  // must then be refused.
  Sans->SetCompte(nullptr);
  Ouvrir(5);
  TFicheOptionPlanComptable* P = Page<TFicheOptionPlanComptable>();
  const TCompte* Banque = B().TableCompte->CompteBanque();
  Choisir(P->ListeCompte, 1);
  // The bank row picks from the list of bank accounts, number 6, and not from the chart, number 1,
  // which the client row uses.
  ListeEditee(6, [&] { B().TableCompteBancaire->SelectionnerSeul(Sans->Id); });
  Cliquer(P->BtnModifier);
  EXPECT_TRUE(Messages.AMontre(MessageCompteNonBancaire));
  EXPECT_EQ(B().TableCompte->CompteBanque(), Banque);
}

// --- the whole road: switched on, added, saved, found again ----------------------------------------------

TEST_F(OptionsComptables, LesAjoutsSurviventALEnregistrement) {
  B().SetReleveTVA(0);
  Ouvrir(2);
  Cocher(Page<TFicheOptionComptabilite>()->CBReleveTVA);
  ASSERT_TRUE(Options->OngletTVAVisible());
  // Changing the tab builds the new page and frees the one left. That is why this test asks Page
  // again after each change instead of keeping the pointer.
  Options->PageControl1->setCurrentWidget(Options->TabTVA);
  Traiter();
  ASSERT_NE(Page<TFicheOptionTVA>(), nullptr);
  EXPECT_EQ(Options->findChild<TFicheOptionComptabilite*>(), nullptr) << "the page left is freed";
  QuandFenetre<TFicheSaisieTVA>([](TFicheSaisieTVA* D) {
    QTest::keyClicks(D->EditTaux, QStringLiteral("5,5"));
    QTest::keyClicks(D->EditCode, QStringLiteral("R55"));
    D->EditLibelle->insert(QStringLiteral("Réduit"));
    QTest::keyClick(D->EditLibelle, Qt::Key_Return);
  });
  Cliquer(Page<TFicheOptionTVA>()->BtnAjouter);

  Options->PageControl1->setCurrentWidget(Options->TabCompteBQ);
  Traiter();
  TFicheOptionCompteBancaire* P = Page<TFicheOptionCompteBancaire>();
  ASSERT_NE(P, nullptr);
  QuandFenetre<TFicheSaisieCompteBQ>([](TFicheSaisieCompteBQ* D) {
    D->EditCodeBQ->selectAll();
    QTest::keyClicks(D->EditCodeBQ, QStringLiteral("LIVRET"));
    D->EditLibelleBQ->selectAll();
    QTest::keyClicks(D->EditLibelleBQ, QStringLiteral("Livret"));
    D->CBCompteSelect(0);
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  });
  Cliquer(P->BtnAjouter);
  // Taken after the account was added and before another one is cancelled. The same counts serve
  // twice: right after the cancellation, and at the end on the reloaded file.
  const TCompteurs Avant = Compter(B());
  QuandFenetre<TFicheSaisieCompteBQ>([](TFicheSaisieCompteBQ* D) { QTest::mouseClick(D->BtnAnnuler, Qt::LeftButton); });
  Cliquer(P->BtnAjouter);
  EXPECT_EQ(Compter(B()), Avant);
  Options->close();
  // The window goes before the base is closed, because its pages work on that base. Pointers to
  // the base's objects taken above must not be used after FermerBase either.
  Options.reset();

  EnregistrerSous("Options.kov");
  Mere->FermerBase();
  // The opening is posted, not called, so the file is loaded only when Traiter handles the queued
  // message. The base is tested for nullptr before anything is read from it.
  PosterMessage(Mere, WM_APP_OuvrirFichier, 0, 0, DossierBases() + "Options.kov");
  Traiter();
  ASSERT_NE(Base(), nullptr);
  EXPECT_EQ(B().ReleveTVA, 1);
  bool Trouve = false;
  for (int i = 0; i < B().TableTVA->Nombre(); ++i)
    if (const TTVA* T = B().TableTVA->TVATriee(i); T->Code == "R55") {
      Trouve = true;
      EXPECT_EQ(T->Taux(), 550);
      EXPECT_EQ(T->Libelle, CP("Réduit"));
    }
  EXPECT_TRUE(Trouve);
  const TCompteBancaire* L = nullptr;
  for (int i = 0; i < B().TableCompteBancaire->Nombre(); ++i)
    if (B().TableCompteBancaire->CompteBancaireTrie(i)->Numero == "LIVRET")
      L = B().TableCompteBancaire->CompteBancaireTrie(i);
  ASSERT_NE(L, nullptr);
  ASSERT_NE(L->Compte(), nullptr);
  // The account was picked as the first entry of the dialog's combo, without knowing which one it
  // is. What must hold after reloading is that the link survived and still leads to a class-5
  // account.
  EXPECT_EQ(L->Compte()->NumeroClasse(), 5);
  EXPECT_EQ(Compter(B()), Avant);
}
