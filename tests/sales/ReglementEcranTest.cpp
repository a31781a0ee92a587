// The settlement page on screen: the payment dialog, the payments list and
// the settlement frame, driven with keys and clicks.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <QTimer>

#include "../shell/ListeArticleEssai.h"
#include "../shell/SupportSaisie.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Texte.h"
#include "model/Commission.h"
#include "model/Compte.h"
#include "model/Journal.h"
#include "model/Reference.h"
#include "model/livres/EcritureGeneree.h"
#include "sales/reglement/DetailVentePaiement.h"
#include "sales/reglement/ListePaiement.h"
#include "support/BaseEssai.h"
#include "sales/reglement/SaisiePaiement.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"
#include "support/BaseReglement.h"
#include "support/qt/SaisieChampDate.h"
#include "support/qt/EditeurGrille.h"

// Drives the settlement page and its payment dialog with simulated keys, clicks and direct handler
// calls, then compares what the widgets show with what the sale and its payments hold. SetUp
// builds a fresh test base, publishes it through Acces.Base and creates the host widget. Afficher
// then installs the page in that widget, binds the sale and returns the frame. The page's
// callbacks feed the counters the tests read, and the default list answer counts the article lists
// opened. A test changes the sale before calling Afficher, or calls Actualiser afterwards, so that
// the page shows the new state.
class ReglementEcranTest : public TestSaisie {
protected:
  std::unique_ptr<TBaseReglement> B;
  std::unique_ptr<QWidget> Hote;
  // These count the page's SurModification, DebutSaisie and FinSaisie callbacks, so a test can
  // require exactly one notification for one user action, or none on a refusal.
  int Modifications = 0, Debuts = 0, Fins = 0;
  int ListesOuvertes = 0;

  void SetUp() override {
    TestSaisie::SetUp();
    B = std::make_unique<TBaseReglement>();
    Acces.Base = &B->Base();
    Hote = std::make_unique<QWidget>();
    Hote->resize(1180, 600);
    // Default answer to an article list opened by a screen: it is accepted without any change.
    // Tests that need a choice or a cancellation replace it with their own answer.
    RepondreListeArticle([this](uint8_t, bool& Modifie, bool) {
      ++ListesOuvertes;
      Modifie = false;
      return true;
    });
  }
  void TearDown() override {
    // The page goes first, while the host widget that shows it and the base it reads still exist.
    // Acces.Base is cleared before B is destroyed, so the shared access does not keep a pointer to
    // a dead base.
    TFrameDetailVentePaiement::Liberer();
    PagesVente() = TPagesVente{};
    Hote.reset();
    Acces.Base = nullptr;
    TestSaisie::TearDown();
    B.reset();
  }
  TVente* Vente() { return B->Vente; }
  // The page shown through the editor's entry.
  TFrameDetailVentePaiement* Afficher() {
    InstallerPageCaisse(PagesVente());
    TPageVente& Page = PagesVente().Pages[PageCaisse];
    Page.Afficher(Hote.get());
    TEvenementsPageVente E;
    E.SurModification = [this](QObject*) { ++Modifications; };
    E.DebutSaisie = [this](QObject*) { ++Debuts; };
    E.FinSaisie = [this](QObject*) { ++Fins; };
    Page.SetVente(Vente(), E);
    Hote->show();
    // Runs the pending show and layout events, so that the column widths and cell rectangles the
    // tests measure are those of the displayed page.
    QCoreApplication::processEvents();
    return TFrameDetailVentePaiement::Instance();
  }
  // Types the text key by key instead of calling setText, because QLineEdit emits textEdited for
  // user edits but not for setText. The field therefore passes through every intermediate text. An
  // empty text simply leaves the field cleared.
  static void Remplacer(QLineEdit* E, const QString& Texte) {
    E->setFocus();
    E->selectAll();
    QTest::keyClick(E, Qt::Key_Delete);
    QTest::keyClicks(E, Texte);
  }
  // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is
  // emitted by hand to reach handlers connected to it.
  static void Choisir(QComboBox* C, int Index) {
    C->setCurrentIndex(Index);
    emit C->activated(Index);
  }
  // The position in the nature table is used as the combo index, which requires the dialog to list
  // the natures in the table's order.
  static int IndexNature(TKOVABase& Base, const TNaturePaiement* N) { return Base.TableNaturePaiement->Position(N); }
};

TEST_F(ReglementEcranTest, TheDialogOpensOnTheBalanceTodayAndTheNextPieceNumber) {
  // Amounts are held in centimes: paying all but 12000 leaves 120,00, which the dialog must
  // propose.
  B->Payer(Vente()->TotalDu() - 12000);
  TFicheSaisiePaiement F;
  F.SetVente(Vente());
  F.show();
  EXPECT_EQ(F.EditMontantBrut->text(), QStringLiteral("120,00"));
  EXPECT_EQ(F.DTPDatePaiement->date(), QDate(2026, 12, 12));
  // The proposed number is the day as yymmdd, 261212 for 12 December 2026, followed by the next
  // payment id without padding.
  EXPECT_EQ(F.EditNumeroPiece->text(),
            QStringLiteral("261212") + QString::number(B->Base().TablePaiement->DernierId + 1));
  EXPECT_TRUE(F.BtnValider->isEnabled());
  EXPECT_TRUE(F.BtnSuivant->isEnabled());

  // Letters typed in the piece number vanish at once.
  Remplacer(F.EditNumeroPiece, QStringLiteral("A12-3"));
  EXPECT_EQ(F.EditNumeroPiece->text(), QStringLiteral("123"));
  struct TCas {
    QString Montant, Piece;
    bool Valide;
    size_t Erreurs = 0;  // the conversion's error boxes while it is typed
  };
  // Both buttons need an amount above zero and a piece number, so 0,01 passes with piece 5 while
  // 120,00 fails without a piece. The error boxes are counted before the piece is typed, so they
  // come from the amount alone.
  for (const TCas& C : std::vector<TCas>{{"120,00", "", false},
                                         {"0", "5", false},
                                         {"", "5", false},
                                         {"0,01", "5", true},
                                         {"12.5", "5", true},
                                         {"1x", "5", false, 1},
                                         {"-3", "5", false, 1}}) {
    SCOPED_TRACE((C.Montant + " / " + C.Piece).toStdString());
    Messages.Vider();
    Remplacer(F.EditMontantBrut, C.Montant);
    EXPECT_EQ(Messages.ErreursStandard.size(), C.Erreurs);
    Remplacer(F.EditNumeroPiece, C.Piece);
    EXPECT_EQ(F.BtnValider->isEnabled(), C.Valide);
    EXPECT_EQ(F.BtnSuivant->isEnabled(), C.Valide);
  }
  // "." is the decimal comma.
  EXPECT_EQ(F.EditMontantBrut->text(), QStringLiteral("-3"));
  Remplacer(F.EditMontantBrut, QStringLiteral("12.5"));
  EXPECT_EQ(F.Montant(), 1250);
}

// Switches the nature to cash and back to cheque on one open dialog, so both the clearing and the
// refilling of the bank and cash groups are checked.
TEST_F(ReglementEcranTest, ACashNatureTakesTheBankGroupAway) {
  TKOVABase& Base = B->Base();
  TNaturePaiement* Especes = B->NatureCaisse();
  ASSERT_NE(Especes, nullptr);
  // The cheque has a dated value: 97 (the rate as stored).
  TNaturePaiement* Cheque = Base.TableNaturePaiement->NatureParDefaut();
  TCommission* Taux = Base.TableCommissionNature->AjouterValeur(Cheque->Id);
  ASSERT_NE(Taux, nullptr);
  Taux->SetTaux(97);
  TFicheSaisiePaiement F;
  F.SetVente(Vente());
  F.show();
  Choisir(F.CBNature, IndexNature(Base, Especes));
  EXPECT_FALSE(F.GBBanque->isEnabled());
  EXPECT_TRUE(F.GBCaisse->isEnabled());
  EXPECT_EQ(F.PanelEnvoi->text(), QStringLiteral("caisse"));
  EXPECT_TRUE(F.PanelMontantNet->text().isEmpty());
  // With cash there is no bank statement to choose, so the combo is emptied and not merely
  // disabled with its group.
  EXPECT_EQ(F.CBReleveBQ->count(), 0);
  std::string Caisse;
  Base.TableCompte->CompteCaisse()->TexteNumeroLibelle(Caisse);
  EXPECT_EQ(F.PanelCompteCaisse->text(), VersQString(Caisse));
  EXPECT_EQ(F.PanelJournalCaisse->text(), VersQString(Base.TableJournaux->JournalCaisse()->TexteNomCode()));

  Choisir(F.CBNature, IndexNature(Base, Cheque));
  EXPECT_TRUE(F.GBBanque->isEnabled());
  EXPECT_FALSE(F.GBCaisse->isEnabled());
  EXPECT_EQ(F.PanelEnvoi->text(), QStringLiteral("banque"));
  EXPECT_TRUE(F.PanelCompteCaisse->text().isEmpty());
  EXPECT_GT(F.CBReleveBQ->count(), 0);
  EXPECT_FALSE(F.PanelJournalBQ->text().isEmpty());
  // The net amount is what the payment would credit.
  const int32_t Net = TPaiement::MontantEncaisse(Cheque, Aujourdhui(), F.Montant());
  // If the net equalled the gross amount, the next check could not tell which of the two the panel
  // shows.
  EXPECT_NE(Net, F.Montant());
  EXPECT_EQ(F.PanelMontantNet->text(), U8(FormaterMontant(Net)));
}

TEST_F(ReglementEcranTest, SuivantRecordsThePaymentAndPreparesTheNextOne) {
  TFicheSaisiePaiement F;
  F.SetVente(Vente());
  int Fois = 0;
  F.SurModification = [&](QObject*) { ++Fois; };
  F.show();
  // The balance is read before recording, since it falls with each payment. The next proposal is
  // this value less the 5000 just paid.
  const int32_t Du = Vente()->Solde();
  Remplacer(F.EditMontantBrut, QStringLiteral("50,00"));
  Remplacer(F.EditNumeroPiece, QStringLiteral("A7"));
  QTest::mouseClick(F.BtnSuivant, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(Fois, 1);
  ASSERT_EQ(B->NombrePaiements(), 1);
  const TPaiement* P = B->Base().TablePaiement->PaiementDeVente(Vente()->Id, 0);
  EXPECT_EQ(P->Montant(), 5000);
  EXPECT_EQ(P->Reference, "7");
  // The dialog was given no payer, so the payment takes the sale's guest.
  EXPECT_EQ(P->IdHote, B->Hote->Id);
  EXPECT_TRUE(F.isVisible());
  EXPECT_EQ(F.EditMontantBrut->text(), U8(FormaterMontant(Du - 5000)));
  // The next piece number follows the id of the payment just recorded, so it changes from one
  // payment to the next without being typed.
  EXPECT_EQ(F.EditNumeroPiece->text(), QStringLiteral("261212") + QString::number(P->Id + 1));
  // Valider records the next one and closes.
  F.done(mrOK);
  EXPECT_EQ(Fois, 2);
  EXPECT_EQ(B->NombrePaiements(), 2);
  // The second payment kept the proposed amount, which was the whole remaining balance, so the
  // sale ends up settled.
  EXPECT_TRUE(Vente()->EstSoldee());
  EXPECT_FALSE(F.isVisible());
}

// The payment date typed, through the cases every day field passes: the
// payment recorded on "Valider" (or Enter) carries the date taken, or, after
// exactly one box, the date the field held.
TEST_F(ReglementEcranTest, ThePaymentDateIsTheDateTypedOrOneBoxSaysWhyNot) {
  // This start date differs from today, 12 December 2026, so a field falling back to today would
  // be told apart from one keeping the date it held.
  const QDate Depart(2026, 3, 5);
  for (const TCasSaisieDate& K : CasSaisieDate()) {
    SCOPED_TRACE(K.Nom);
    TFicheSaisiePaiement F;
    F.SetVente(Vente());
    F.DTPDatePaiement->setDate(Depart);
    F.show();
    F.activateWindow();
    // Qt gives keyboard focus within the active window, so the test waits for activation before it
    // types in the date field and leaves it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F));
    Remplacer(F.EditMontantBrut, QStringLiteral("10,00"));
    ASSERT_TRUE(F.BtnValider->isEnabled());
    // The cases share one base and each records a payment, so the count is taken again on every
    // turn.
    const int Avant = B->NombrePaiements();
    Messages.Vider();
    // The cast is unchecked: the dialog must really create this field as a TChampDate.
    auto* C = static_cast<TChampDate*>(F.DTPDatePaiement);
    EntrerDansChampDate(C);
    TaperDansChampDate(C, K.Script);
    // Typing alone does not change the payment date. The field still gives the start date until it
    // is left or validated by the next step.
    EXPECT_EQ(F.DatePaiement(), DepuisQDate(Depart));
    QuitterChampDate(C, K.Sortie, F.EditNumeroPiece);
    // Enter validates the dialog; no other key of the script closes it
    // (Escape in the field only forgets what is typed).
    if (K.Sortie != TSortieDate::Entree) {
      EXPECT_TRUE(F.isVisible());
    }
    // Enter may already have recorded the payment and closed the dialog. Calling done only while
    // it is still visible keeps both routes at exactly one new payment.
    if (F.isVisible()) {
      EXPECT_EQ(F.DTPDatePaiement->date(), K.Prise.value_or(Depart));
      F.done(mrOK);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(F.isVisible());
    ASSERT_EQ(B->NombrePaiements(), Avant + 1);
    // DernierId is the payment this turn has just added, which the count checked above confirms.
    const TPaiement* P = B->Base().TablePaiement->PaiementParId(B->Base().TablePaiement->DernierId);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->Date(), DepuisQDate(K.Prise.value_or(Depart)));
    if (K.Refus) {
      ASSERT_EQ(Messages.Boites.size(), 1u);
      EXPECT_NE(Messages.Boites[0].Texte.find(K.Refus), std::string::npos) << Messages.Boites[0].Texte;
    } else {
      // The streamed text is evaluated only when the expectation fails, that is when a box exists,
      // so front() is not called on an empty list.
      EXPECT_TRUE(Messages.Boites.empty()) << Messages.Boites.front().Texte;
    }
  }
}

// Reopens a payment dated 10 January 2027 and changes its piece number alone. Saving must not
// replace its bank and VAT statements with defaults chosen for today.
TEST_F(ReglementEcranTest, APaymentChangedKeepsItsOwnStatements) {
  TPaiement* P = B->Payer(3000, Jour(2027, 1, 10));
  const int32_t Banque = P->IdReleveBancaire, TVA = P->IdReleveTVA;
  // The payment's bank statement must differ from today's default, otherwise a dialog that reset
  // it would still pass.
  ASSERT_NE(Banque, B->Base().TableReleveBancaire->ReleveParDefautDeLaDate(Aujourdhui())->Id);
  TFicheSaisiePaiement F;
  F.SetVente(Vente());
  F.SetPaiement(P);
  F.show();
  // Suivant chains new payments, so it is hidden when the dialog changes an existing one.
  EXPECT_FALSE(F.BtnSuivant->isVisible());
  EXPECT_EQ(F.EditMontantBrut->text(), QStringLiteral("30,00"));
  EXPECT_EQ(F.DTPDatePaiement->date(), QDate(2027, 1, 10));
  Remplacer(F.EditNumeroPiece, QStringLiteral("555"));
  F.done(mrOK);
  EXPECT_FALSE(F.isVisible());
  EXPECT_EQ(P->Reference, "555");
  EXPECT_EQ(P->IdReleveBancaire, Banque);
  EXPECT_EQ(P->IdReleveTVA, TVA);
}

// Validating the payment's invoice fixes its amount: the dialog shows the message, stays open for
// a correction and leaves the payment at 3000.
TEST_F(ReglementEcranTest, TheDialogRefusesANewAmountOnAValidatedInvoice) {
  TPaiement* P = B->Payer(3000);
  B->Valider(P->Facture());
  TFicheSaisiePaiement F;
  F.SetVente(Vente());
  F.SetPaiement(P);
  F.show();
  Remplacer(F.EditMontantBrut, QStringLiteral("35,00"));
  Messages.Vider();
  F.done(mrOK);
  EXPECT_TRUE(F.isVisible());
  EXPECT_TRUE(Messages.AMontre(MessageFactureValidee));
  EXPECT_EQ(P->Montant(), 3000);
}

TEST_F(ReglementEcranTest, TheListOfALockedSaleDoesNotReact) {
  TPaiement* P = B->Payer(3000);
  TFrameDetailVentePaiement* F = Afficher();
  TFrameListePaiement* L = F->FrameListePaiement;
  ASSERT_EQ(L->Table.Nombre(), 1);
  // The buttons are first seen enabled, so that finding them disabled below can be put down to the
  // lock.
  for (QWidget* W : std::initializer_list<QWidget*>{L->BtnAjouterPaiement, L->BtnModifierCaisse, L->BtnSupprimerCaisse,
                                                    L->BtnAjouterCoffret})
    EXPECT_TRUE(W->isEnabled());
  // The lock is set directly on the sale, behind the page's back. Actualiser must read it again.
  Vente()->Verrouillee = 1;
  F->Actualiser();
  for (QWidget* W : std::initializer_list<QWidget*>{L->BtnAjouterPaiement, L->BtnModifierCaisse, L->BtnSupprimerCaisse,
                                                    L->BtnAjouterCoffret})
    EXPECT_FALSE(W->isEnabled());
  Messages.Vider();
  const TAffPaiement& Ligne = *L->Table.Ligne(0);
  // These calls bypass the disabled buttons and go straight to the handlers, so each handler must
  // itself respect the lock, without opening a list, showing a box or notifying a modification.
  L->ModifierMontant(Ligne, QStringLiteral("10,00"));
  L->ModifierPiece(Ligne, QStringLiteral("9"));
  L->BtnSupprimerCaisseMouseUp();
  for (auto C : {TFrameListePaiement::ColDate, TFrameListePaiement::ColNature, TFrameListePaiement::ColReleveBQ,
                 TFrameListePaiement::ColReleveTVA})
    L->CliquerCellule(C, Ligne);
  EXPECT_TRUE(Messages.Boites.empty());
  EXPECT_EQ(ListesOuvertes, 0);
  EXPECT_EQ(P->Montant(), 3000);
  // This is the reference the payment had from the start: the 9 passed to ModifierPiece was not
  // taken.
  EXPECT_EQ(P->Reference, "100");
  EXPECT_EQ(Modifications, 0);
  EXPECT_FALSE(F->BtnCreerAvoir->isEnabled());
  EXPECT_FALSE(F->EditAcomptePourcent->isEnabled());
}

// At the width the sale editor gives the page on a screen of 1366 x 768,
// each text of a payment's row is whole in its cell (the long piece number,
// the account credited, the statements), and the columns stay within the
// list.
TEST_F(ReglementEcranTest, EachTextOfARowIsWholeInItsCell) {
  ASSERT_TRUE(B->Base().ReleveTVA);
  B->Payer(5000);
  Hote->resize(950, 480);
  TFrameDetailVentePaiement* F = Afficher();
  ASSERT_NE(F, nullptr);
  TFrameListePaiement* L = F->FrameListePaiement;
  ASSERT_EQ(L->Table.Nombre(), 1);
  // The sixteen-digit number goes through the cell's own edit handler, so the row measured
  // afterwards is the one the page displays after an edit.
  L->ModifierPiece(*L->Table.Ligne(0), QStringLiteral("2635100123456789"));
  QCoreApplication::processEvents();
  ASSERT_EQ(L->Table.Nombre(), 1);
  // The row is taken from the table again after the edit, not kept from before it.
  const TAffPaiement& R = *L->Table.Ligne(0);
  EXPECT_EQ(R.NumeroPiece, "2635100123456789");
  const QFontMetrics M(L->ListePaiement->font());
  int Total = 0;
  for (const TFrameListePaiement::TColonnePaiement C : L->Colonnes) {
    const QString T = L->TexteCellule(C, R);
    SCOPED_TRACE(T.toStdString());
    EXPECT_FALSE(T.isEmpty());
    // Colonnes lists the displayed columns by meaning, and NumeroColonne gives the grid position
    // whose width is measured. Reordering the columns therefore does not break the check.
    const int Largeur = L->ListePaiement->LargeurColonne(L->NumeroColonne(C));
    // The picture's square before the nature's name; a margin each side.
    EXPECT_LE(M.horizontalAdvance(T) + (C == TFrameListePaiement::ColNature ? 20 : 0) + 4, Largeur);
    Total += Largeur;
  }
  EXPECT_LE(Total, L->ListePaiement->width());
}

// A gift-box voucher worth more than the sale names the part no line took
// ("(1061,00 non réparti)") beside the box's name; at the page's width on
// a screen of 1366 x 768 that caption, the box's code and every other cell
// of the row are whole, the list scrolling sideways when they need more
// than its width.
TEST_F(ReglementEcranTest, AVoucherRowNamesItsPartNotSpreadWhole) {
  ASSERT_TRUE(B->Base().ReleveTVA);
  // The voucher exceeds the amount due by 106100 centimes, so once the sale is covered 1061,00
  // remains that no line can take.
  TCoffretCadeau* Boite = AjouterCoffretCadeau(B->Base(), Vente()->TotalDu() + 106100, 10000);
  ASSERT_NE(Boite, nullptr);
  ASSERT_TRUE(Boite->SetNom(CP("Séjour 12")));
  Vente()->AjouterCoffret(Boite);
  Hote->resize(950, 480);
  TFrameDetailVentePaiement* F = Afficher();
  ASSERT_NE(F, nullptr);
  TFrameListePaiement* L = F->FrameListePaiement;
  ASSERT_EQ(L->Table.Nombre(), 1);
  const TAffPaiement& R = *L->Table.Ligne(0);
  ASSERT_TRUE(R.EstCoffret());
  ASSERT_EQ(R.CoffretNonReparti, 106100);
  const QFontMetrics M(L->ListePaiement->font());
  int Total = 0;
  for (const TFrameListePaiement::TColonnePaiement C : L->Colonnes) {
    const QString T = L->TexteCellule(C, R);
    SCOPED_TRACE(T.toStdString());
    const int Largeur = L->ListePaiement->LargeurColonne(L->NumeroColonne(C));
    EXPECT_LE(M.horizontalAdvance(T) + (C == TFrameListePaiement::ColNature ? 20 : 0) + 4, Largeur);
    if (C == TFrameListePaiement::ColNature) {
      EXPECT_TRUE(T.contains(QStringLiteral("Séjour 12")));
      EXPECT_TRUE(T.contains(QString::fromUtf8(FormaterMontant(106100) + " non réparti")));
    }
    Total += Largeur;
  }
  // The columns may be wider than the list here, unlike for a plain payment row. In that case a
  // horizontal bar must exist, and its maximum above zero shows there is something to scroll to.
  if (Total > L->ListePaiement->width()) {
    // The columns past the list's width are reached by scrolling sideways.
    QScrollBar* Barre = nullptr;
    for (QScrollBar* S : L->ListePaiement->findChildren<QScrollBar*>())
      if (S->orientation() == Qt::Horizontal) Barre = S;
    ASSERT_NE(Barre, nullptr);
    EXPECT_GT(Barre->maximum(), 0);
  }
}

// The guest's invoices beside the payments: a sale number of eight digits,
// its date and amounts of five figures are whole in their cells, with this
// machine's font for Arial and with a wider one (a machine without a
// metric twin of Arial gives its digits a pixel more).
TEST_F(ReglementEcranTest, TheGuestInvoicesShowEveryDigit) {
  Vente()->Numero = 26356001;
  // 7654321 centimes make 76543,21, an amount of five figures before the comma.
  B->Payer(7654321);
  Hote->resize(950, 480);
  QString Ordinaire;
  for (const char* Police : {"", "DejaVu Sans"}) {
    SCOPED_TRACE(Police);
    if (*Police) QFont::insertSubstitution(QStringLiteral("Arial"), QString::fromLatin1(Police));
    // The page is rebuilt on each pass so that its widgets resolve their font under the
    // substitution now in force.
    TFrameDetailVentePaiement::Liberer();
    PagesVente() = TPagesVente{};
    TFrameDetailVentePaiement* F = Afficher();
    // The substitution is global to the application. It is removed before the first assertion,
    // because a failed ASSERT leaves the test at once and would otherwise leave the substitution
    // in place for later tests.
    QFont::removeSubstitutions(QStringLiteral("Arial"));
    ASSERT_NE(F, nullptr);
    TFrameListeFactureClient* L = F->FrameListeFactureClient;
    ASSERT_NE(L, nullptr);
    ASSERT_GT(L->Table.Nombre(), 0);
    const QFontMetrics M(L->ListeFacture->font());
    if (*Police) {
      // Confirms that the wider font was really applied, without which this pass would measure the
      // same font twice. The test thus needs that font on the machine.
      ASSERT_EQ(QFontInfo(L->ListeFacture->font()).family(), QString::fromLatin1(Police));
    } else {
      Ordinaire = QFontInfo(L->ListeFacture->font()).family();
    }
    bool HuitChiffres = false;
    for (int i = 0; i < L->Table.Nombre(); ++i) {
      const TAffFactureClient& R = *L->Table.Ligne(i);
      HuitChiffres = HuitChiffres || R.TexteNumeroVente == "26356001";
      // The six texts stand in the order of the grid's columns, since the index C is used for
      // both.
      const std::string Textes[] = {R.TexteNumeroVente, DateCourte(R.DateVente), R.TexteNumeroDocument,
                                    R.TexteRecu,        R.TexteAvoir,            R.TexteNonSolde};
      for (int C = 0; C < 6; ++C) {
        const QString T = VersQString(Textes[C]);
        SCOPED_TRACE(testing::Message() << "column " << C << " «" << T.toStdString() << "»");
        // What the grid writes: the text and 2-pixel margins in its cell.
        EXPECT_EQ(TKOVAListe::CouperTexte(T, M, L->ListeFacture->LargeurColonne(C) - 5).toStdString(), T.toStdString());
      }
    }
    // Without this, the width checks could pass on rows that do not include the long sale number.
    EXPECT_TRUE(HuitChiffres);
    // The whole list within its frame, the frame within the page.
    EXPECT_LE(L->LargeurListe(), L->ListeFacture->width());
    EXPECT_LE(L->geometry().right(), L->parentWidget()->width());
  }
  // The other tests get this machine's font again.
  EXPECT_EQ(QFontInfo(PoliceSaisie(11)).family(), Ordinaire);
}

TEST_F(ReglementEcranTest, ThePieceNumberIsEditedInItsCell) {
  TPaiement* P = B->Payer(3000);
  TFrameDetailVentePaiement* F = Afficher();
  TFrameListePaiement* L = F->FrameListePaiement;
  TKOVAListe* G = L->ListePaiement;
  // Fixed header rows come first, so the index equal to their count is the first payment row.
  const QRect R =
      G->RectangleCellule(TCellule{L->NumeroColonne(TFrameListePaiement::ColPiece), G->NombreLignesFixes()});
  // QPointer becomes null if the grid is destroyed before the timer fires, and the callback then
  // leaves without touching it.
  QPointer<TKOVAListe> Grille = G;
  // Armed before the double click, so the typing runs from the event loop once the editor is open.
  // If no editor is visible the callback returns, and the expectations on the reference and
  // counters fail.
  QTimer::singleShot(30, [Grille] {
    if (!Grille || !Grille->Editeur || !Grille->Editeur->isVisible()) return;
    Grille->Editeur->selectAll();
    Grille->Editeur->del();
    Taper(Grille->Editeur, QStringLiteral("A12-3"));
    QTest::keyClick(Grille->Editeur, Qt::Key_Return);
  });
  QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, R.center());
  AttendreFinEditions(G);
  QCoreApplication::processEvents();
  EXPECT_EQ(P->Reference, "123");
  // One edit gives one start, one end and one modification, however many keys were typed.
  EXPECT_EQ(Debuts, 1);
  EXPECT_EQ(Fins, 1);
  EXPECT_EQ(Modifications, 1);
  EXPECT_EQ(L->Table.Ligne(0)->NumeroPiece, "123");
}

// The over-payment of 50,00 is covered by a validated credit note of 20,00 and an open one of
// 30,00. Lowering the payment leaves 20,00 over, which the validated note already covers, so the
// open one disappears and the user is told.
TEST_F(ReglementEcranTest, TheAmountCellTellsWhatBecameOfTheOpenCreditNote) {
  TPaiement* P = B->Payer(Vente()->TotalDu() + 5000);
  B->Avoir(2000, true);
  B->Avoir(3000, false);
  TFrameDetailVentePaiement* F = Afficher();
  TFrameListePaiement* L = F->FrameListePaiement;
  Messages.Vider();
  L->ModifierMontant(*L->Table.LigneDePaiement(P->Id), U8(FormaterMontant(Vente()->TotalDu() + 2000)));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageAvoirActifActualise});
  EXPECT_EQ(B->Base().TableVente->AvoirOuvert(Vente()), nullptr);
  EXPECT_EQ(Modifications, 1);
  // The page shows the new situation.
  EXPECT_EQ(F->PanelTropPercu->text(), QStringLiteral("20,00"));
  EXPECT_EQ(F->PanelAvoirActif->text(), QStringLiteral("0,00"));
  EXPECT_EQ(F->PanelAvoirPassif->text(), QStringLiteral("20,00"));
}

// The guest's other sales hold validated credit notes past 21 474 836,47,
// the largest amount one record holds: the page shows their whole sum.
TEST_F(ReglementEcranTest, TheOtherSalesCreditNotesShowTheirWholeSum) {
  // Two notes of 2000000000 centimes make 4000000000, beyond the 2147483647 a signed 32-bit
  // integer holds, so the sum must be kept in 64 bits.
  for (int i = 0; i < 2; ++i) B->Avoir(2000000000, true, B->B.Vente(B->Hote, Jour(2026, 12, 20 + i)));
  TFrameDetailVentePaiement* F = Afficher();
  EXPECT_EQ(F->PanelAvoirNonSole->text(), U8(FormaterMontant(int64_t{4000000000})));
  // The literal text fixes the result independently of FormaterMontant, which the line above uses
  // to build its expected value.
  EXPECT_EQ(F->PanelAvoirNonSole->text(), QStringLiteral("40000000,00"));
}

// A credit note attached to the sale counts as received: a stay of 240,00
// (two nights at 105,00 and an extra bed at 15,00 each night) with a credit
// note of 50,00 attached leaves 190,00 to pay, on the page, in the payment
// dialog's proposal and in the sale's invoices-to-issue entry.
TEST_F(ReglementEcranTest, ACreditNoteAttachedLeavesTheRestToPay) {
  TKOVABase& Base = B->Base();
  const int32_t Saison = Base.TableSaison->SaisonSelonIndex(0)->Id;
  const int32_t Niveau = Base.TableTarifParPersonne->NiveauDePersonnes(2)->Id;
  B->Prix(Base.TableTarifHebergement->TarifDuJour(Base.PremierJour(), B->Unite->Id, Saison, Niveau), 10500);
  // Checks the starting price, 2 x (10500 + 1500) = 24000, so a change in the test base's rates
  // shows here and not as a wrong balance later.
  ASSERT_EQ(Vente()->TotalDu(), 24000);
  TFactureAvoir* Avoir = B->Avoir(5000, true);
  ASSERT_NE(Avoir, nullptr);
  ASSERT_TRUE(Vente()->ImputerAvoir(Avoir));
  ASSERT_EQ(Vente()->TotalAvoirsImputes(), 5000);

  TFrameDetailVentePaiement* F = Afficher();
  EXPECT_EQ(F->PanelSoldeImpaye->text(), QStringLiteral("190,00"));

  TFicheSaisiePaiement D;
  D.SetVente(Vente());
  EXPECT_EQ(D.EditMontantBrut->text(), QStringLiteral("190,00"));

  TTableEcritureVente E;
  E.BaseEcritures = &Base;
  E.SetVente(Vente());
  const TCompte* AEtablir = Base.TableCompte->CompteFacturesAEtablir();
  ASSERT_NE(AEtablir, nullptr);
  // The entry is generated from the sale itself, not from the page, so it confirms that the
  // accounts deduct the attached note as well: 24000 - 5000 = 19000 on the debit side.
  const TEcritureGeneree* L =
      E.ChercherLigne(E.GroupeDuJournal(Base.TableJournaux->ChercherParGenre(TJournal::GenreOperationsDiverses)),
                      TEcritureGeneree::GenreCompte, AEtablir);
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->Debit, 19000);
}

TEST_F(ReglementEcranTest, TheFrameCreatesTheCreditNoteOfAnOverPayment) {
  B->Payer(Vente()->TotalDu() + 5000);
  TFrameDetailVentePaiement* F = Afficher();
  EXPECT_EQ(F->PanelTitreSolde->text(), QStringLiteral(" Vente soldée :"));
  EXPECT_EQ(F->PanelSoldeImpaye->text(), QStringLiteral("0,00"));
  EXPECT_EQ(F->PanelTropPercu->text(), QStringLiteral("50,00"));
  ASSERT_TRUE(F->BtnCreerAvoir->isEnabled());
  // No credit note is open yet, so there is nothing to settle, whereas the over-payment allows one
  // to be created.
  EXPECT_FALSE(F->BtnSolderAvoir->isEnabled());
  QTest::mouseClick(F->BtnCreerAvoir, Qt::LeftButton);
  EXPECT_EQ(B->Base().TableVente->MontantAvoirOuvert(Vente()), 5000);
  EXPECT_EQ(F->PanelAvoirActif->text(), QStringLiteral("50,00"));
  // The new note covers the whole over-payment, so a second click cannot create another for the
  // same money.
  EXPECT_FALSE(F->BtnCreerAvoir->isEnabled());
  EXPECT_EQ(Modifications, 1);
  // The guest's list shows the invoice and the free credit note.
  EXPECT_EQ(F->FrameListeFactureClient->Table.Nombre(), 2);
  EXPECT_EQ(F->FrameListeFactureClient->Table.TotalAvoir, 5000);
}

// The two fields exclude each other: typing a rate leaves the fixed amount at zero, and typing an
// amount resets the rate. Rates are stored in hundredths of a percent, so 12.5 becomes 1250.
TEST_F(ReglementEcranTest, ADepositIsTypedAsAPercentageOrAnAmount) {
  Vente()->AcompteFixe = 0;
  Vente()->TauxAcompte = 3000;
  TFrameDetailVentePaiement* F = Afficher();
  F->EditAcomptePourcent->setFocus();
  F->EditAcomptePourcent->selectAll();
  QTest::keyClick(F->EditAcomptePourcent, Qt::Key_Backspace);
  QTest::keyClicks(F->EditAcomptePourcent, QStringLiteral("12.5"));
  EXPECT_EQ(Vente()->TauxAcompte, 1250);
  EXPECT_EQ(Vente()->AcompteFixe, 0);
  EXPECT_EQ(F->LabelEstimation->text(), U8(Vente()->AcompteTexte() + " €"));
  // The typing may notify at several keystrokes, so the exact count is left open.
  EXPECT_GT(Modifications, 0);

  F->EditAcompteFixe->setFocus();
  F->EditAcompteFixe->selectAll();
  QTest::keyClick(F->EditAcompteFixe, Qt::Key_Backspace);
  // 0,29 is a useful amount because 0.29 * 100 in double precision falls just under 29, and
  // truncating it would store 28.
  QTest::keyClicks(F->EditAcompteFixe, QStringLiteral("0,29"));
  EXPECT_EQ(Vente()->AcompteFixe, 29);
  EXPECT_EQ(Vente()->TauxAcompte, 0);
  EXPECT_EQ(F->EditAcomptePourcent->text().trimmed(), QStringLiteral("0,00"));
}

TEST_F(ReglementEcranTest, TheAlertSwitchIsStored) {
  TFrameDetailVentePaiement* F = Afficher();
  EXPECT_FALSE(F->CBAlerteSuspendue->isChecked());
  // A check box reacts within its click area and not over its whole width, so the click aims near
  // the left edge at mid-height.
  QTest::mouseClick(F->CBAlerteSuspendue, Qt::LeftButton, Qt::NoModifier,
                    QPoint(8, F->CBAlerteSuspendue->height() / 2));
  EXPECT_EQ(Vente()->AlerteAcompteCoupee, 1);
  EXPECT_EQ(Modifications, 1);
  QTest::mouseClick(F->CBAlerteSuspendue, Qt::LeftButton, Qt::NoModifier,
                    QPoint(8, F->CBAlerteSuspendue->height() / 2));
  EXPECT_EQ(Vente()->AlerteAcompteCoupee, 0);
}

// Two payments on two bank statements, an over-payment of 50,00 made a
// credit note, the file written and read back.
TEST_F(ReglementEcranTest, APaidSaleWithItsCreditNoteSurvivesTheFile) {
  TKOVABase& Base = B->Base();
  TReleveBancaire* Janvier = Base.TableReleveBancaire->ReleveParDefautDeLaDate(Jour(2027, 1, 15));
  ASSERT_NE(Janvier, nullptr);
  TFrameDetailVentePaiement* F = Afficher();
  const int32_t Du = Vente()->TotalDu();
  int32_t Releves[2] = {0, 0};
  // The script is registered before the click because the modal dialog runs its own event loop
  // inside that click. The actions must already be waiting when it opens.
  ScripterModaux({ModalDe<TFicheSaisiePaiement>([&](TFicheSaisiePaiement* D) {
    // This leaves 100,00 to pay, so the 150,00 typed next goes over by 50,00.
    Remplacer(D->EditMontantBrut, U8(FormaterMontant(Du - 10000)));
    // The statement is noted before Suivant records the payment and prepares the dialog for the
    // next one.
    Releves[0] = D->ReleveBancaire->Id;
    QTest::mouseClick(D->BtnSuivant, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The second one on January's statement, over by 50,00.
    Remplacer(D->EditMontantBrut, QStringLiteral("150,00"));
    Choisir(D->CBReleveBQ, Base.TableReleveBancaire->RangDansCompte(Janvier));
    Releves[1] = D->ReleveBancaire->Id;
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  })});
  QTest::mouseClick(F->FrameListePaiement->BtnAjouterPaiement, Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_EQ(F->FrameListePaiement->Table.Nombre(), 2);
  EXPECT_EQ(Releves[1], Janvier->Id);
  EXPECT_NE(Releves[0], Releves[1]);
  EXPECT_EQ(F->PanelTropPercu->text(), QStringLiteral("50,00"));
  QTest::mouseClick(F->BtnCreerAvoir, Qt::LeftButton);

  // The file is read into a second base with its own objects, so the sale is found again by id and
  // not by pointer.
  const int32_t IdVente = Vente()->Id;
  std::unique_ptr<TKOVABase> Relue = B->B.Relue();
  TVente* V = Relue->TableVente->VenteParId(IdVente);
  ASSERT_NE(V, nullptr);
  EXPECT_TRUE(V->EstSoldee());
  EXPECT_EQ(Relue->TableVente->MontantAvoirOuvert(V), 5000);
  std::vector<std::pair<int32_t, int32_t>> Paiements;
  for (int i = 0; const TPaiement* P = Relue->TablePaiement->PaiementDeVente(IdVente, i); ++i)
    Paiements.emplace_back(P->Montant(), P->IdReleveBancaire);
  // Sorting makes the comparison independent of the order in which payments are read. The expected
  // list puts Du - 10000 first, which requires a sale of at most 250,00.
  std::sort(Paiements.begin(), Paiements.end());
  EXPECT_EQ(Paiements, (std::vector<std::pair<int32_t, int32_t>>{{Du - 10000, Releves[0]}, {15000, Releves[1]}}));
}

// The "relevé BQ" cell asks for a bank account and a statement only where
// the money went through a bank.
TEST_F(ReglementEcranTest, TheBankStatementCellOnlyActsForBankReceipts) {
  struct TCas {
    const char* Nom;
    bool Coffret, Caisse, Rembourse;
    int Listes;  // the editors opened
  };
  for (const TCas& C : std::vector<TCas>{{"bank payment", false, false, false, 2},
                                         {"cash payment", false, true, false, 0},
                                         {"voucher not reimbursed", true, false, false, 0}}) {
    SCOPED_TRACE(C.Nom);
    // Each case gets its own base, so that its payment or voucher is the single row. The page is
    // released before the base it displays is replaced.
    TFrameDetailVentePaiement::Liberer();
    B = std::make_unique<TBaseReglement>();
    Acces.Base = &B->Base();
    TKOVABase& Base = B->Base();
    TPaiement* P = nullptr;
    if (C.Coffret) {
      B->Coffret(4000);
    } else {
      P = B->Payer(3000);
      if (C.Caisse) ModifierNaturePaiement(Base, *P, B->NatureCaisse());
    }
    TFrameDetailVentePaiement* F = Afficher();
    TFrameListePaiement* L = F->FrameListePaiement;
    ASSERT_EQ(L->Table.Nombre(), 1);
    // The statement the user chooses in the second editor (they open on
    // the payment's own).
    TReleveBancaire* Mars = Base.TableReleveBancaire->ReleveParDefautDeLaDate(Jour(2027, 3, 1));
    const int32_t IdMars = Mars->Id;
    RepondreListeArticle([this, &Base, IdMars](uint8_t Genre, bool& Modifie, bool) {
      ++ListesOuvertes;
      Modifie = false;
      // The list of kind 7 gets March's statement selected; other lists are accepted as they
      // opened. The payment can thus change statement only if that second list was reached.
      if (Genre == 7) Base.TableReleveBancaire->SelectionnerSeul(IdMars);
      return true;
    });
    // Reset after the page is shown, so that only lists opened by the click are counted.
    ListesOuvertes = 0;
    L->CliquerCellule(TFrameListePaiement::ColReleveBQ, *L->Table.Ligne(0));
    EXPECT_EQ(ListesOuvertes, C.Listes);
    if (P) {
      // The payment moves to March's statement exactly when the editors opened. The voucher case
      // has no payment to check.
      EXPECT_EQ(P->IdReleveBancaire == Mars->Id, C.Listes > 0);
    }
  }
}

TEST_F(ReglementEcranTest, GiftBoxesChosenBecomeVouchersOfTheSale) {
  TKOVABase& Base = B->Base();
  // Set before the page is shown, since the gift-box button's panel must be visible on it.
  Base.AvecCoffrets = 1;
  TPartenaire* Partenaire = TBaseFacturation::NouveauPartenaire(*Base.TablePartenaireCFR, "Coffrets");
  TCoffretCadeau* Boite = Base.TableCoffretCadeau->AjouterCoffret(Partenaire->Id, "Week-end", 4000, 0);
  TFrameDetailVentePaiement* F = Afficher();
  TFrameListePaiement* L = F->FrameListePaiement;
  EXPECT_TRUE(L->PanelClientBtnCoffret->isVisible());
  bool Valide = false;
  // The answer captures Valide by reference, so the same script first cancels and then validates.
  // It selects the box both times, which shows that a selection alone records nothing.
  RepondreListeArticle([&](uint8_t Genre, bool& Modifie, bool AvecCommandes) {
    EXPECT_EQ(Genre, 13);
    EXPECT_FALSE(AvecCommandes);
    Modifie = false;
    Base.TableCoffretCadeau->SelectionnerSeul(Boite->Id);
    return Valide;
  });
  // Annuler: nothing recorded.
  QTest::mouseClick(L->BtnAjouterCoffret, Qt::LeftButton);
  EXPECT_EQ(L->Table.Nombre(), 0);
  Valide = true;
  QTest::mouseClick(L->BtnAjouterCoffret, Qt::LeftButton);
  ASSERT_EQ(L->Table.Nombre(), 1);
  EXPECT_TRUE(L->Table.Ligne(0)->EstCoffret());
  EXPECT_EQ(L->Table.Ligne(0)->Montant, 4000);
  EXPECT_EQ(Vente()->TotalCoffrets(), 4000);
  EXPECT_EQ(Modifications, 1);
}

// A click on the payer opens the guest form; the guest it is closed on
// becomes the payment's payer, found by the payer index.
TEST_F(ReglementEcranTest, ThePayerIsChangedThroughTheGuestForm) {
  TKOVABase& Base = B->Base();
  TPaiement* P = B->Payer(3000);
  THote* Martin = B->B.Hote("Martin", "Paul");
  B->B.Vente(Martin, Jour(2027, 4, 1));
  THote* Choisi = nullptr;
  bool Valide = false;
  ServicesEcrans().SaisirHote = [&](THote*& H) {
    // The form must open on the current payer. This holds for both clicks, because the first one
    // is cancelled.
    EXPECT_EQ(H, B->Hote);
    // The guest is replaced even when the form is cancelled, so the page must ignore the returned
    // guest unless the result is true.
    H = Choisi;
    return Valide;
  };
  TFrameDetailVentePaiement* F = Afficher();
  TFrameListePaiement* L = F->FrameListePaiement;
  Choisi = Martin;
  L->CliquerCellule(TFrameListePaiement::ColEmetteur, *L->Table.Ligne(0));
  EXPECT_EQ(P->IdHote, B->Hote->Id);  // Annuler
  Valide = true;
  L->CliquerCellule(TFrameListePaiement::ColEmetteur, *L->Table.Ligne(0));
  EXPECT_EQ(P->IdHote, Martin->Id);
  EXPECT_EQ(L->Table.Ligne(0)->IdEmetteur, Martin->Id);
  int Trouves = 0;
  // Counts through the payer index and not through the payment's own field. Finding one entry
  // shows that the index followed the change of payer.
  Base.TablePaiement->PourChaqueDeHote(Martin->Id, &Trouves, [](void*, TKOVAArticle*, void* N) {
    ++*static_cast<int*>(N);
    return false;
  });
  EXPECT_EQ(Trouves, 1);
  // The service is global and its lambda refers to locals of this test, so it is cleared before
  // they go out of scope.
  ServicesEcrans().SaisirHote = nullptr;
}

// The "relevé TVA" cell gives the payment the statement chosen in the list
// only when the list is validated: a list changed and left with "Annuler"
// (another statement chosen in it, or left chosen by another screen) keeps
// the payment's own.
TEST_F(ReglementEcranTest, TheVATStatementCellChoosesOnlyOnValider) {
  ASSERT_TRUE(B->Base().ReleveTVA);
  TPaiement* P = B->Payer(3000);
  TKOVABase& Base = B->Base();
  const int32_t Avant = P->IdReleveTVA;
  ASSERT_NE(Avant, 0);
  const TReleveTVA* Autre = nullptr;
  // Takes the first statement other than the payment's own, so that a wrongly applied choice would
  // be visible.
  for (int i = 0; i < Base.TableReleveTVA->Nombre() && !Autre; ++i)
    if (const TReleveTVA* R = Base.TableReleveTVA->ReleveTrie(i); R && R->Id != Avant) Autre = R;
  ASSERT_NE(Autre, nullptr);
  TFrameDetailVentePaiement* F = Afficher();
  TFrameListePaiement* L = F->FrameListePaiement;
  // Annuler comes first, while the payment still has its original statement. After Valider it
  // would already hold the other one and the check for Annuler would fail.
  for (const bool Valider : {false, true}) {
    SCOPED_TRACE(Valider ? "Valider" : "Annuler");
    Base.TableReleveTVA->SelectionnerSeul(Autre->Id);
    RepondreListeArticle([&](uint8_t, bool& Modifie, bool) {
      Base.TableReleveTVA->SelectionnerSeul(Autre->Id);
      // The list reports a change even when it is cancelled, so the page must decide on the
      // returned value and not on this flag.
      Modifie = true;
      return Valider;
    });
    L->CliquerCellule(TFrameListePaiement::ColReleveTVA, *L->Table.Ligne(0));
    EXPECT_EQ(P->IdReleveTVA, Valider ? Autre->Id : Avant);
  }
}
