// The billing page on screen: cell edits with Enter and Esc, its buttons,
// the lock, and the totals in step with the invoice's.
#include <QGroupBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "../shell/SupportSaisie.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "sales/facturation/ActionsFacturation.h"
#include "sales/facturation/AffichageFacturation.h"
#include "sales/facturation/SaisieRemise.h"
#include "shell/PagesVente.h"
#include "shell/SaisieEntier.h"
#include "support/BaseFacturation.h"
#include "support/qt/EditeurGrille.h"

// Drives the billing page in a host widget with simulated mouse and keys, then compares the stay,
// the page's table and the invoice. SetUp builds a sample sale and an empty host. A test may first
// adjust the sale, then calls Afficher, which installs the page, hands it the sale and hooks
// counters to its events. Cellule turns a row's kind and Id into a rectangle to click, and
// EditerCellule types in the cell at such a rectangle. Amounts are held in hundredths and rates in
// hundredths of a percent, so 1000 is 10 %.
class AffichageFacturationTest : public TestSaisie {
protected:
  std::unique_ptr<TBaseFacturation> B;
  std::unique_ptr<QWidget> Hote;
  // Borrowed from TFrameAffichageFacturation::Instance() and released by Liberer, not through this
  // pointer. It is null until Afficher has run, so Cellule and EditerCellule must come after it.
  TFrameAffichageFacturation* F = nullptr;
  // Counted by the callbacks set in Afficher and not reset within a test, so each expectation on
  // them is a running total.
  int Modifications = 0, Debuts = 0, Fins = 0;

  void SetUp() override {
    TestSaisie::SetUp();
    B = std::make_unique<TBaseFacturation>();
    Acces.Base = &B->Base();
    Hote = std::make_unique<QWidget>();
    Hote->resize(1100, 460);
  }
  // The order matters: the page goes first, while its host and the sale still exist, then its
  // entry in PagesVente() is cleared so the next test starts without it. Acces.Base points into B,
  // so it is set to null before B is freed.
  void TearDown() override {
    TFrameAffichageFacturation::Liberer();
    PagesVente() = TPagesVente{};
    Hote.reset();
    Acces.Base = nullptr;
    TestSaisie::TearDown();
    B.reset();
  }
  // The page shown through the editor's entry, with the sale.
  void Afficher() {
    InstallerPageFacturation(PagesVente());
    TPageVente& Page = PagesVente().Pages[PageFacturation];
    Page.Afficher(Hote.get());
    TEvenementsPageVente E;
    // These callbacks capture the fixture, so the page must not outlive it; Liberer in TearDown
    // sees to that.
    E.SurModification = [this](QObject*) { ++Modifications; };
    E.DebutSaisie = [this](QObject*) { ++Debuts; };
    E.FinSaisie = [this](QObject*) { ++Fins; };
    Page.SetVente(B->Vente, E);
    F = TFrameAffichageFacturation::Instance();
    // A failure here returns from Afficher only: the calling test goes on with a null F.
    ASSERT_NE(F, nullptr);
    Hote->show();
    // Lets the pending show and layout events run before a test asks for cell rectangles.
    QCoreApplication::processEvents();
  }
  // The grid rectangle of a column of the row of that kind and Id.
  QRect Cellule(TFrameAffichageFacturation::TColonneFacturation C, uint8_t Genre, int32_t Id) {
    TKOVAListe* L = F->ListeFacturation;
    for (int r = 0; r < F->Table.Nombre(); ++r) {
      const TAffFacturation* Ligne = F->Table.Ligne(r);
      // The Id alone is not enough: the nights and the extra bed are both looked up with the
      // stay's Id and differ only by Genre. The grid counts its fixed rows and the table does not,
      // so table row 0 is the first grid row below them.
      if (Ligne->Genre == Genre && Ligne->IdArticle == Id)
        return L->RectangleCellule(TCellule{F->NumeroColonne(C), r + L->NombreLignesFixes()});
    }
    ADD_FAILURE() << "no row";
    return QRect();
  }
  // A double click on the cell, and what is typed in its editor, ended by
  // the key given.
  void EditerCellule(const QRect& R, const QString& Texte, Qt::Key Fin) {
    // The grid may be gone when the timer fires (no editor opened).
    QPointer<TKOVAListe> L = F->ListeFacturation;
    // Armed before the double click, so the typing happens once the event loop runs with the
    // editor open. The text and key are captured by value because the timer can fire after this
    // function has returned. With no visible editor it does nothing, which the locked sale relies
    // on.
    QTimer::singleShot(30, [L, Texte, Fin] {
      if (!L || !L->Editeur || !L->Editeur->isVisible()) return;
      // The cell's old text is removed first, so what is typed replaces it instead of being added
      // to it.
      L->Editeur->selectAll();
      L->Editeur->del();
      Taper(L->Editeur, Texte);
      QTest::keyClick(L->Editeur, Fin);
    });
    QTest::mouseDClick(F->ListeFacturation, Qt::LeftButton, Qt::NoModifier, R.center());
    AttendreFinEditions(F->ListeFacturation);
    QCoreApplication::processEvents();
  }
};

TEST_F(AffichageFacturationTest, DiscountsTypedInTheCellsChangeTheTotalsShown) {
  TRepas* Menu = B->Repas("Menu", 2500);
  B->Ajouter(Menu, 2);
  Afficher();
  // 16000 for the nights, 3000 already in the sample sale, and 2 x 2500 = 5000 for the meals just
  // added: 24000.
  EXPECT_EQ(F->Table.TotalDu, 16000 + 3000 + 5000);
  // 10 % on the nights, by the rate cell and Enter.
  EditerCellule(Cellule(F->ColRemiseTaux, GenreHebergement, B->Sejour->Id), QStringLiteral("10"), Qt::Key_Return);
  EXPECT_EQ(B->Sejour->TauxRemiseHebergement(), 1000);
  // 10 % of the 16000 for the nights is 1600.
  EXPECT_EQ(F->Table.TotalTauxRemise, 1600);
  // A fixed 7,50 on the meal, "." typed for the comma.
  EditerCellule(Cellule(F->ColRemiseFixe, GenreRepas, Menu->Id), QStringLiteral("7.5"), Qt::Key_Return);
  EXPECT_EQ(F->Table.TotalMontantRemise, 750);
  // One change for each validated edit, and one start matched by one end, so an edit is not
  // reported twice.
  EXPECT_EQ(Modifications, 2);
  EXPECT_EQ(Debuts, 2);
  EXPECT_EQ(Fins, 2);
  // Esc ends the edit and changes nothing.
  EditerCellule(Cellule(F->ColRemiseFixe, GenreRepas, Menu->Id), QStringLiteral("9"), Qt::Key_Escape);
  EXPECT_EQ(F->Table.TotalMontantRemise, 750);
  EXPECT_EQ(Modifications, 2);
  // The totals shown are the invoice's.
  EXPECT_EQ(F->Table.TotalDu, 24000 - 1600 - 750);
  // The expected 24000 - 1600 - 750 = 21650 is checked against the invoice too, so the page's
  // table and the invoice cannot drift apart unnoticed.
  EXPECT_EQ(F->Table.TotalDu, B->Vente->Facture()->TotalDu());
  EXPECT_EQ(F->Table.TotalRemise, B->Vente->Facture()->TotalRemises());
  // One hundredth above the gross is refused.
  EditerCellule(Cellule(F->ColRemiseFixe, GenreRepas, Menu->Id), QStringLiteral("50,01"), Qt::Key_Return);
  // 50,01 is 5001 against a gross of 2 x 2500 = 5000. The message appears and the 750 entered
  // earlier stays.
  EXPECT_TRUE(Messages.AMontre(MessageMontantTropEleve));
  EXPECT_EQ(F->Table.TotalMontantRemise, 750);
}

// A row's two discounts keep what the other holds unless a new value is
// typed: 5 typed in "Remise €" then Tab opens "%" on 0,00, and leaving it
// by any way without a new value keeps the 5,00; the same with "%" first
// and Shift+Tab to "€".
TEST_F(AffichageFacturationTest, ADiscountCellLeftAsItOpenedKeepsTheOtherDiscount) {
  Afficher();
  using TC = TFrameAffichageFacturation::TColonneFacturation;
  // Each step reads L->Editeur when it runs, not when the table below is built, so after a Tab it
  // acts on the editor open at that moment. This local name hides the Touche helper that other
  // tests call.
  const auto Touche = [](Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) -> TEtapeEditeur {
    return [K, M](TKOVAListe* L) { QTest::keyClick(L->Editeur, K, M); };
  };
  const auto Action = [](std::function<void()> A) -> TEtapeEditeur { return [A](TKOVAListe*) { A(); }; };
  const TEtapeEditeur Vider = [](TKOVAListe* L) {
    L->Editeur->selectAll();
    L->Editeur->del();
    QTest::keyClick(L->Editeur, Qt::Key_Return);
  };
  // The target is a label cell on another row, and its rectangle is worked out at the moment of
  // the click.
  const TEtapeEditeur Clic = Action([this] {
    QTest::mouseClick(F->ListeFacturation, Qt::LeftButton, Qt::NoModifier,
                      Cellule(F->ColLibelle, GenreLitSupp, B->Sejour->Id).center());
  });
  const TEtapeEditeur PageQuittee = Action([this] { TerminerEditionsGrille(Hote.get()); });
  const TEtapeEditeur EuroPuisTab = TaperPuis("5", Qt::Key_Tab);
  const TEtapeEditeur TauxPuisShiftTab = TaperPuis("10", Qt::Key_Backtab, Qt::ShiftModifier);
  // Premiere is the cell opened first, Etapes the keys and clicks that follow, and Montant and
  // Taux what the stay must hold at the end. Typing 5 then Tab gives 500 and 0; typing 3 in "%"
  // after that gives 0 and 300, since a stay's nights hold one kind of discount at a time.
  const struct {
    const char* Quoi;
    TC Premiere;
    std::vector<TEtapeEditeur> Etapes;
    int32_t Montant, Taux;
  } cas[] = {
      {"%, left by Tab", F->ColRemiseFixe, {EuroPuisTab, Touche(Qt::Key_Tab)}, 500, 0},
      {"%, left by Enter", F->ColRemiseFixe, {EuroPuisTab, Touche(Qt::Key_Return)}, 500, 0},
      {"%, left by Shift+Tab, then Esc in €", F->ColRemiseFixe,
       {EuroPuisTab, Touche(Qt::Key_Backtab, Qt::ShiftModifier), Touche(Qt::Key_Escape)}, 500, 0},
      {"%, left by a click on the grid", F->ColRemiseFixe, {EuroPuisTab, Clic}, 500, 0},
      {"%, left by its page left", F->ColRemiseFixe, {EuroPuisTab, PageQuittee}, 500, 0},
      {"%, 0 typed over 0,00", F->ColRemiseFixe, {EuroPuisTab, TaperPuis("0", Qt::Key_Return)}, 500, 0},
      {"%, emptied", F->ColRemiseFixe, {EuroPuisTab, Vider}, 500, 0},
      {"€ after %, left by Enter", F->ColRemiseTaux, {TauxPuisShiftTab, Touche(Qt::Key_Return)}, 0, 1000},
      {"€ after %, left by Tab, then Esc in %", F->ColRemiseTaux,
       {TauxPuisShiftTab, Touche(Qt::Key_Tab), Touche(Qt::Key_Escape)}, 0, 1000},
      {"€ after %, left by a click on the grid", F->ColRemiseTaux, {TauxPuisShiftTab, Clic}, 0, 1000},
      {"€ after %, left by its page left", F->ColRemiseTaux, {TauxPuisShiftTab, PageQuittee}, 0, 1000},
      // A new value typed in the other cell takes its place.
      {"3 typed in %", F->ColRemiseFixe, {EuroPuisTab, TaperPuis("3", Qt::Key_Return)}, 0, 300},
  };
  // The cases share one sale with no reset between them, so each starts from the discount the
  // previous one left. Their order is part of the test: the first "€ after %" case starts from a
  // fixed 500 and must end on a rate of 1000.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    Messages.Vider();
    ParcourirEditeurs(F->ListeFacturation, Cellule(c.Premiere, GenreHebergement, B->Sejour->Id).center(), c.Etapes);
    EXPECT_EQ(B->Sejour->MontantRemiseHebergement(), c.Montant);
    EXPECT_EQ(B->Sejour->TauxRemiseHebergement(), c.Taux);
    // Leaving the second cell untouched, emptied or at 0 must not bring up a message either.
    EXPECT_TRUE(Messages.Boites.empty());
  }
}

TEST_F(AffichageFacturationTest, TheDiscountButtonOpensItsDialog) {
  Afficher();
  F->Table.SelectionnerSeul(F->Table.Chercher(GenreLitSupp, B->Sejour->Id)->Id);
  // Called by hand after the selection is set in the table, so that the buttons' state is up to
  // date before it is checked.
  F->ListeFacturationSurSelection();
  ASSERT_TRUE(F->BtnModifierRemise->isEnabled());
  // Registered before the button is pressed, because the modal dialog holds up
  // BtnModifierRemiseMouseUp until it is closed.
  QuandModal([&](QWidget* M) {
    auto* D = Fiche<TFicheSaisieRemise>(M);
    ASSERT_NE(D, nullptr);
    D->EditFixe->setFocus();
    D->EditFixe->selectAll();
    D->EditFixe->del();
    Taper(D->EditFixe, QStringLiteral("12"));
    Touche(M, Qt::Key_Return);
  });
  F->BtnModifierRemiseMouseUp();
  EXPECT_EQ(B->Sejour->MontantRemiseLitSupp(), 1200);
  EXPECT_EQ(F->Table.TotalMontantRemise, 1200);
  EXPECT_EQ(Modifications, 1);
}

// "Modifier Montant" of the gift-box column validated on the amount it
// opened with changes nothing and tells nothing; another amount is taken.
TEST_F(AffichageFacturationTest, TheGiftBoxAmountValidatedAsItOpenedChangesNothing) {
  B->Base().AvecCoffrets = 1;
  B->Coffret(5000);
  ASSERT_TRUE(B->Vente->FixerMontantRegleHebergement(B->Sejour, 2000));
  Afficher();
  // Selects the nights' row, opens the amount dialog and presses Enter. A null Frappe leaves the
  // field untouched; any other text replaces its content. The row is selected again on each call.
  const auto Valider = [&](const QString& Frappe) {
    F->Table.SelectionnerSeul(F->Table.Chercher(GenreHebergement, B->Sejour->Id)->Id);
    F->ListeFacturationSurSelection();
    ASSERT_TRUE(F->BtnModifierCoffret->isEnabled());
    QuandModal([&](QWidget* M) {
      auto* D = Fiche<TFicheSaisieMontant>(M);
      ASSERT_NE(D, nullptr);
      if (!Frappe.isNull()) {
        D->EditMontant->selectAll();
        D->EditMontant->del();
        Taper(D->EditMontant, Frappe);
      }
      Touche(M, Qt::Key_Return);
    });
    F->BtnModifierCoffretMouseUp();
  };
  // Cleared after the setup and the display, so that a later 1 could only come from the dialog.
  B->Base().Modifie = 0;
  Valider(QString());
  // "20" typed again is 2000, the amount already held, so it must count as no change just like
  // Enter alone.
  Valider(QStringLiteral("20"));
  EXPECT_EQ(B->Sejour->RegleHebergement(), 2000);
  EXPECT_EQ(Modifications, 0);
  EXPECT_EQ(B->Base().Modifie, 0);
  Valider(QStringLiteral("15"));
  EXPECT_EQ(B->Sejour->RegleHebergement(), 1500);
  EXPECT_EQ(Modifications, 1);
}

TEST_F(AffichageFacturationTest, ALockedSaleRefusesEveryEdit) {
  B->Base().AvecPartenaires = 1;
  B->Partenariat();
  // Set before Afficher, so the page receives a sale that is already locked.
  B->Vente->Verrouillee = 1;
  Afficher();
  for (TBtnGraphique* Bt : {F->BtnModifierRemise, F->BtnModifierCoffret, F->BtnAjouterForfait, F->BtnEnleverForfait,
                            F->BtnModifierPartenaire, F->BtnSupprimerSupp, F->BtnModifierSupp, F->BtnAjouterSupp})
    EXPECT_FALSE(Bt->isEnabled());
  EditerCellule(Cellule(F->ColRemiseTaux, GenreHebergement, B->Sejour->Id), QStringLiteral("10"), Qt::Key_Return);
  EXPECT_EQ(F->ListeFacturation->Editeur, nullptr) << "no editor opened";
  QTest::mouseClick(F->ListeFacturation, Qt::LeftButton, Qt::NoModifier,
                    Cellule(F->ColFacturee, GenreHebergement, B->Sejour->Id).center());
  QTest::mouseClick(F->ListeFacturation, Qt::LeftButton, Qt::NoModifier,
                    Cellule(F->ColPartenaireTaux, GenreHebergement, B->Sejour->Id).center());
  EXPECT_EQ(B->Sejour->TauxRemiseHebergement(), 0);
  EXPECT_EQ(B->Sejour->HebergementFacture(), 1);
  // -1 is the value with no partner rate set on the nights; a click that got through would replace
  // it, as the next test shows with 3000.
  EXPECT_EQ(B->Sejour->TauxPartenaireHebergement(), -1);
  EXPECT_EQ(Modifications, 0);
}

TEST_F(AffichageFacturationTest, ClicksToggleBillingAndSetThePartnerRate) {
  B->Base().AvecPartenaires = 1;
  B->Partenariat();
  Afficher();
  ASSERT_GE(F->NumeroColonne(F->ColPartenaireTaux), 0) << "partner columns with the partners module";
  QTest::mouseClick(F->ListeFacturation, Qt::LeftButton, Qt::NoModifier,
                    Cellule(F->ColPartenaireTaux, GenreHebergement, B->Sejour->Id).center());
  EXPECT_EQ(B->Sejour->TauxPartenaireHebergement(), 3000);
  // 30 % of the 16000 for the nights is 4800.
  EXPECT_EQ(F->Table.TotalPartPartenaire, 4800);
  QTest::mouseClick(F->ListeFacturation, Qt::LeftButton, Qt::NoModifier,
                    Cellule(F->ColFacturee, GenreLitSupp, B->Sejour->Id).center());
  EXPECT_EQ(B->Sejour->LitSuppFacture(), 0);
  EXPECT_EQ(F->Table.TotalDu, B->Vente->Facture()->TotalDu());
  EXPECT_EQ(Modifications, 2);
}

TEST_F(AffichageFacturationTest, SimplifiedModeDropsTheBillingColumnsAndMovesMealsWithArrows) {
  TRepas* Menu = B->Repas("Menu", 2500);
  B->Ajouter(Menu, 2);
  Afficher();
  const int Large = F->LargeurListe();
  F->SetModeSimplifie(true);
  EXPECT_EQ(F->NumeroColonne(F->ColFacturee), -1);
  EXPECT_EQ(F->NumeroColonne(F->ColForfait), -1);
  EXPECT_FALSE(F->GBForfait->isVisibleTo(F->PanelPrincipal));
  // The list may keep its width or shrink, but not grow, when the columns go.
  EXPECT_LT(F->LargeurListe(), Large + 1);
  int Ligne = -1;
  for (int r = 0; r < F->Table.Nombre(); ++r)
    if (F->Table.Ligne(r)->Genre == GenreRepas) Ligne = r;
  ASSERT_GE(Ligne, 0);
  ASSERT_TRUE(F->ListeFacturationSurUpDownActif(Ligne, TUp));
  // Ligne is an index in the table, without the grid's fixed rows that Cellule adds.
  F->ListeFacturationSurClickUpDown(Ligne, TUp);
  EXPECT_EQ(F->Table.Chercher(GenreRepas, Menu->Id)->Quantite, 3);
  // Down takes today's meal off; the meals of other days stay.
  F->ListeFacturationSurClickUpDown(Ligne, TDown);
  F->ListeFacturationSurClickUpDown(Ligne, TDown);
  EXPECT_EQ(F->Table.Chercher(GenreRepas, Menu->Id)->Quantite, 2);
  // Up takes the quantity from 2 to 3 and the first Down back to 2. The second Down finds nothing
  // more to take off, so it changes neither the quantity nor the count.
  EXPECT_EQ(Modifications, 2);
  // Out of the simplified mode the meal's arrows do nothing.
  F->SetModeSimplifie(false);
  EXPECT_FALSE(F->ListeFacturationSurUpDownActif(Ligne, TUp));
}
