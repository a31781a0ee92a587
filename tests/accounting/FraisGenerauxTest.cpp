// The stay fees list, its amounts view and both dialogs, driven offscreen
// with the mouse and the keyboard (their rules without a display:
// AffFraisGenerauxTest.cpp).
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTimer>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "SupportComptabilite.h"
#include "accounting/AffFraisGeneraux.h"
#include "accounting/ListeFraisGeneraux.h"
#include "accounting/MontantFrais.h"
#include "model/Commission.h"
#include "model/Facture.h"
#include "model/FraisGeneraux.h"
#include "model/FraisSejour.h"
#include "model/Hebergement.h"
#include "model/Sejour.h"
#include "shell/Evenements.h"
#include "support/BaseEssai.h"
#include "support/qt/EditeurGrille.h"

namespace {

// --- the screens -------------------------------------------------------------------------------------

class FraisGenerauxEcrans : public TestComptabilite {
protected:
  // Opens the list the way the shell does: the sub-view number is set first, then the section is
  // shown, and Traiter lets the pending events build the screen. The null check is an EXPECT
  // because an ASSERT cannot be used in a function that returns a value, so each test asserts the
  // pointer again before using it.
  TFicheListeFraisGeneraux* Liste() {
    Affichage->SousVueRessource = 7;
    Affichage->AfficherSection(Affichage->AffichageRessource);
    Traiter();
    TFicheListeFraisGeneraux* L = FicheListeFraisGeneraux();
    EXPECT_NE(L, nullptr);
    return L;
  }
  // The literals here are UTF-8, while labels are held in the form CP produces, so every lookup by
  // name converts first. A test can call this again after an action to see whether a kind still
  // exists.
  TFraisGeneraux* Kind(const char* Utf8) { return B().TableFraisGeneraux->ChercherParLibelle(CP(Utf8)); }
  // Ligne counts data rows from 0, as the rows of L->Table do; the grid counts its fixed heading
  // rows too. With one heading row, data row 0 is grid row 1.
  static QRect Cellule(TKOVAListe* G, int Colonne, int Ligne) {
    return G->RectangleCellule(TCellule{Colonne, Ligne + G->NombreLignesFixes()});
  }
  // A plain click replaces the selection with this row; passing the Control modifier adds the row
  // to what is already selected.
  static void ClicLigne(TKOVAListe* G, int Ligne, Qt::KeyboardModifiers Mod = Qt::NoModifier) {
    QTest::mouseClick(G, Qt::LeftButton, Mod, Cellule(G, 0, Ligne).center());
    Traiter();
  }
  static void Clic(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
    Traiter();
  }
  // Characters typed as the keyboard sends them, accented ones included.
  static void Taper(QWidget* W, const QString& Texte) {
    // Each character goes in its own event, with an unknown key code, so only the text carried by
    // the event counts. sendEvent delivers at once: the field has accepted or refused one
    // character before the next arrives.
    for (QChar Ch : Texte) {
      QKeyEvent Appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(Ch));
      QCoreApplication::sendEvent(W, &Appui);
    }
  }
  // The data row of a kind in the list, -1 when absent.
  static int Ligne(TFicheListeFraisGeneraux* L, const char* Utf8) {
    // The result is a data row, ready for Cellule or ClicLigne. It changes whenever a rename or a
    // creation moves rows, so look it up again after each change instead of keeping it. The
    // comparison is exact, case included.
    for (int i = 0; i < L->Table->Nombre(); ++i)
      if (L->Table->Ligne(i)->Libelle == CP(Utf8)) return i;
    return -1;
  }
  // Makes a sale with one stay starting on PremiereNuit and returns what the sale charges for the
  // fee derived from Frais, in cents. It returns -1 when any link is missing, a value no expected
  // amount can equal. The first night goes into the lodging's name, so calls for different nights
  // make differently named lodgings.
  int32_t MontantSejour(TJour PremiereNuit, const TFraisGeneraux* Frais) {
    THebergement* H = B().TableHebergement->CreerHebergement("Gite " + std::to_string(PremiereNuit), TVente::SansCouleur, 0, 2, 0);
    TVente* V = B().TableVente->CreerVente(0, PremiereNuit, 0);
    EXPECT_TRUE(H && V && V->Facture());
    // A failed EXPECT does not stop the function, so this return is what protects the dereferences
    // below.
    if (!H || !V || !V->Facture()) return -1;
    EXPECT_NE(B().TableSejour->CreerSejour(V->Facture()->Id, PremiereNuit, PremiereNuit + 6, H), nullptr);
    // The sale's fee table may not have been made; a missing table and a missing fee both end as
    // the -1 of the next line.
    const TFraisSejour* F = V->TableFrais.SiFaite() ? V->TableFrais.SiFaite()->FraisDeGeneral(Frais) : nullptr;
    return F ? V->MontantFrais(F) : -1;
  }
};

TEST_F(FraisGenerauxEcrans, LaVueEstEnregistreeEtSuitLaSelection) {
  EXPECT_TRUE(EstEcranDe<TFicheListeFraisGeneraux>(TableVues(), 30600000));
  EXPECT_TRUE(EstEcranDe<TFicheAffichageMontantFrais>(TableVues(), 30601000));
  TFicheListeFraisGeneraux* L = Liste();
  ASSERT_NE(L, nullptr);
  // The selection belongs to the base's table, not to the grid. It is cleared there, and
  // Actualiser then carries the change to the buttons and the side panel.
  B().TableFraisGeneraux->ViderSelection();
  L->Actualiser();
  EXPECT_FALSE(L->PanelAffichage->isVisible());
  EXPECT_FALSE(L->BtnSupprimer->isEnabled());
  EXPECT_FALSE(L->BtnModifier->isEnabled());

  // Both kinds selected: the bar counts them; its second kind's amounts show.
  ClicLigne(L->ListeFraisGeneraux, 0);
  ClicLigne(L->ListeFraisGeneraux, 1, Qt::ControlModifier);
  EXPECT_TRUE(L->PanelAffichage->isVisible());
  EXPECT_TRUE(L->BtnModifier->isEnabled());
  TFichePanelNavigation* Barre = PanelNavigation();
  ASSERT_NE(Barre, nullptr);
  EXPECT_EQ(Barre->Nombre, 2);
  // Positions in the selection count from 0, so one press on the next button goes from 0 to 1,
  // which is the kind FraisSelectionne(1) returns.
  QTest::mouseClick(Barre->BtnSuivant, Qt::LeftButton);
  Traiter();
  EXPECT_EQ(L->PositionNavigation, 1);
  TFicheAffichageMontantFrais* V = FicheAffichageMontantFrais();
  ASSERT_NE(V, nullptr);
  ASSERT_NE(V->Frais, nullptr);
  EXPECT_EQ(V->Frais, B().TableFraisGeneraux->FraisSelectionne(1));
  EXPECT_EQ(Barre->Titre, VersQString(V->Frais->Libelle));
  // A refresh with the same count keeps the bar on that kind.
  L->Actualiser();
  EXPECT_EQ(L->PositionNavigation, 1);
  EXPECT_EQ(V->Frais, B().TableFraisGeneraux->FraisSelectionne(1));
  // The view beside the list, nothing overlapping.
  EXPECT_GE(L->PanelAffichage->x(), L->PanelListe->x() + L->PanelListe->width());
  EXPECT_EQ(L->PanelAffichage->width(), V->LargeurNecessaire());
}

// "Nouveaux frais : " with "Suivant", then Esc on the empty second dialog;
// the kind goes to every new stay at the amount valid on its first night,
// and can no longer be deleted.
TEST_F(FraisGenerauxEcrans, UnFraisCreeParLeDialogueVaAuxNouveauxSejours) {
  TFicheListeFraisGeneraux* L = Liste();
  ASSERT_NE(L, nullptr);
  int Dialogues = 0;
  // The dialogs are modal: the click on BtnAjouter returns only once they are closed, so what
  // happens inside them is scripted beforehand, one entry per dialog in opening order. The first
  // entry leaves by "Suivant", which opens the second. Dialogues proves that both entries really
  // ran.
  ScripterModaux({ModalDe<TFicheSaisieFraisGeneraux>([&](TFicheSaisieFraisGeneraux* D) {
                    ++Dialogues;
                    EXPECT_EQ(D->windowTitle(), QStringLiteral("Nouveaux frais : "));
                    EXPECT_FALSE(D->BtnValider->isEnabled());
                    // The é exists in Windows-1252 and stays; the Greek omega does not, and is
                    // dropped while the rest of the text is kept.
                    Taper(D->EditLibelle, QStringLiteral("MénageΩ"));
                    // What the data file cannot hold is refused as typed.
                    EXPECT_EQ(D->EditLibelle->text(), QStringLiteral("Ménage"));
                    EXPECT_TRUE(D->BtnSuivant->isEnabled());
                    D->EditMontantFixe->selectAll();
                    // The point typed is shown as a comma, and MontantFixe follows the text at
                    // each key, in cents: 12,5 gives 1250 before anything is validated.
                    QTest::keyClicks(D->EditMontantFixe, QStringLiteral("12.5"));
                    EXPECT_EQ(D->EditMontantFixe->text(), QStringLiteral("12,5"));
                    EXPECT_EQ(D->MontantFixe, 1250);
                    // Selecting all first makes the new digits replace the old ones; 30 is then
                    // stored as 3000, the amount checked after the dialogs close.
                    D->EditMontantFixe->selectAll();
                    QTest::keyClicks(D->EditMontantFixe, QStringLiteral("30"));
                    QTest::mouseClick(D->CBAppliquer, Qt::LeftButton);
                    QTest::mouseClick(D->BtnSuivant, Qt::LeftButton);
                  }),
                  ModalDe<TFicheSaisieFraisGeneraux>([&](TFicheSaisieFraisGeneraux* D) {
                    ++Dialogues;
                    EXPECT_TRUE(D->EditLibelle->text().isEmpty());
                    // The second dialog starts blank: neither the name nor the tick of the first
                    // one is carried over.
                    EXPECT_FALSE(D->CBAppliquer->isChecked());
                    QTest::keyClick(D->EditLibelle, Qt::Key_Escape);
                  })});
  Clic(L->BtnAjouter);
  EXPECT_EQ(Dialogues, 2);
  TFraisGeneraux* Menage = Kind("Ménage");
  ASSERT_NE(Menage, nullptr);
  EXPECT_EQ(Menage->Automatique, 1);
  EXPECT_EQ(Menage->MontantJour(B().PremierJour()), 3000);
  // The new kind is the only one selected, and leaving the second dialog by Esc has not disturbed
  // that.
  ASSERT_EQ(B().TableFraisGeneraux->NombreSelectionnes(), 1);
  EXPECT_EQ(B().TableFraisGeneraux->FraisSelectionne(0), Menage);
  // Ligne gives a data row while the grid counts its heading row, hence the + 1.
  EXPECT_TRUE(L->ListeFraisGeneraux->EstLigneSelectionnee(Ligne(L, "Ménage") + 1));

  // 40,00 from the first of June 2027: a stay's fee takes the amount of its
  // first night.
  B().TableCommissionFrais->AjouterValeurDatee(Menage->Id, Jour(2027, 6, 1), 4000, 0);
  // This stay starts on 28 May and its second date is 3 June, past the change of amount. It still
  // costs 3000, so the amount is neither split nor taken from the end of the stay.
  EXPECT_EQ(MontantSejour(Jour(2027, 5, 28), Menage), 3000);
  EXPECT_EQ(MontantSejour(Jour(2027, 6, 1), Menage), 4000);

  // Messages pile up during a test; emptying them here means the refusal found below can only come
  // from this deletion.
  Messages.Vider();
  L->Actualiser();
  EXPECT_FALSE(L->Table->Ligne(Ligne(L, "Ménage"))->EnRouge());
  Clic(L->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("Suppression impossible. Cet article est utilisé."));
  EXPECT_NE(Kind("Ménage"), nullptr);
}

TEST_F(FraisGenerauxEcrans, LeDialogueRefuseUnNomPrisEtLEntreeValide) {
  TFicheListeFraisGeneraux* L = Liste();
  ASSERT_NE(L, nullptr);
  const int Avant = B().TableFraisGeneraux->Nombre();
  // The script must be in place before the click that opens the dialog, since that click does not
  // return while the dialog is open.
  QuandFenetre<TFicheSaisieFraisGeneraux>([](TFicheSaisieFraisGeneraux* D) {
    // Written in capitals on purpose: names are compared without regard to case, so this collides
    // with the existing "Blanchisserie".
    QTest::keyClicks(D->EditLibelle, QStringLiteral("BLANCHISSERIE"));
    QTest::keyClick(D->EditLibelle, Qt::Key_Return);
  });
  Clic(L->BtnAjouter);
  EXPECT_TRUE(Messages.AMontre("Création impossible.\r\nCe nom est déjà dans la liste."));
  EXPECT_EQ(B().TableFraisGeneraux->Nombre(), Avant);

  // Enter closes with OK whatever has the focus, "Suivant" included: one
  // dialog, one kind.
  int Dialogues = 0;
  ScripterModaux({ModalDe<TFicheSaisieFraisGeneraux>([&](TFicheSaisieFraisGeneraux* D) {
    ++Dialogues;
    QTest::keyClicks(D->EditLibelle, QStringLiteral("Blanchisserie 2"));
    D->CBApplication->setCurrentIndex(bfRepas);
    // setCurrentIndex opens and closes no drop-down list, so the handler for its closing is called
    // by hand to make the dialog take the choice. The index is the bfRepas value itself, which is
    // also what ends up in BaseFrais.
    D->CBApplicationCloseUp();
    D->BtnSuivant->setFocus();
    QTest::keyClick(D->BtnSuivant, Qt::Key_Return);
  })});
  Clic(L->BtnAjouter);
  EXPECT_EQ(Dialogues, 1);
  ASSERT_NE(Kind("Blanchisserie 2"), nullptr);
  EXPECT_EQ(Kind("Blanchisserie 2")->BaseFrais, bfRepas);

  // The modification dialog: no amounts, no "Suivant"; a taken name is said
  // and nothing is stored.
  B().TableFraisGeneraux->SelectionnerSeul(Kind("Blanchisserie 2")->Id);
  L->Actualiser();
  Messages.Vider();
  QuandFenetre<TFicheSaisieFraisGeneraux>([](TFicheSaisieFraisGeneraux* D) {
    EXPECT_EQ(D->windowTitle(), QStringLiteral("Modification : "));
    EXPECT_FALSE(D->GBMontant->isVisible());
    EXPECT_FALSE(D->BtnSuivant->isVisible());
    EXPECT_EQ(D->EditLibelle->text(), QStringLiteral("Blanchisserie 2"));
    D->EditLibelle->selectAll();
    QTest::keyClicks(D->EditLibelle, QStringLiteral("blanchisserie"));
    // The tick is changed along with the name so that the last check of this test means something:
    // Automatique must still be 0, which shows that a refused name stops the other fields from
    // being stored too.
    QTest::mouseClick(D->CBAppliquer, Qt::LeftButton);
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  });
  Clic(L->BtnModifier);
  EXPECT_TRUE(Messages.AMontre("Modification impossible.\r\nCe nom est déjà dans la liste."));
  EXPECT_EQ(Kind("Blanchisserie 2")->Automatique, 0);
}

TEST_F(FraisGenerauxEcrans, CommandesDeLaGrille) {
  TFicheListeFraisGeneraux* L = Liste();
  ASSERT_NE(L, nullptr);
  TKOVAListe* G = L->ListeFraisGeneraux;
  const int Ligne0 = Ligne(L, "Blanchisserie");
  ASSERT_GE(Ligne0, 0);

  // The tick: asked first; "Non" changes nothing, "Oui" turns it.
  Messages.Reponses = {mrNon};
  QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, Cellule(G, 2, Ligne0).center());
  // A double click can start an edit in the grid; the checks wait until it is over and its effects
  // have been processed.
  AttendreFinEditions(G);
  Traiter();
  ASSERT_TRUE(Messages.AMontre(QuestionAppliquerATous));
  EXPECT_EQ(Kind("Blanchisserie")->Automatique, 0);
  Messages.Vider();
  QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, Cellule(G, 2, Ligne0).center());
  AttendreFinEditions(G);
  Traiter();
  EXPECT_EQ(Kind("Blanchisserie")->Automatique, 1);

  // Renamed in place; another kind's name is refused.
  auto Renommer = [&](int Ligne, const QString& Texte) {
    // The in-place editor exists only once the double click below has been handled, so the typing
    // is queued first and runs when the event loop turns. G and Texte are captured by value
    // because the lambda runs after this statement has ended. Naming G as context drops the timer
    // if the grid is destroyed. Taper is used because one of the names has an accent.
    QTimer::singleShot(0, G, [G, Texte] {
      ASSERT_NE(G->Editeur, nullptr);
      G->Editeur->selectAll();
      Taper(G->Editeur, Texte);
      QTest::keyClick(G->Editeur, Qt::Key_Return);
    });
    QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, Cellule(G, 0, Ligne).center());
    AttendreFinEditions(G);
    Traiter();
  };
  Messages.Vider();
  // Differs from the existing "Commission réservation" only by its capitals, so the rename is
  // refused and the old name must still be found.
  Renommer(Ligne(L, "Blanchisserie"), QStringLiteral("COMMISSION réservation"));
  EXPECT_TRUE(Messages.AMontre("Modification impossible.\r\nCe nom est déjà dans la liste."));
  EXPECT_NE(Kind("Blanchisserie"), nullptr);
  Renommer(Ligne(L, "Blanchisserie"), QStringLiteral("Linge de maison"));
  EXPECT_NE(Kind("Linge de maison"), nullptr);
  // Row 1 means the list was sorted again after the rename, the label beginning with L coming
  // after the one beginning with C.
  EXPECT_EQ(Ligne(L, "Linge de maison"), 1);  // after "Commission réservation"
}

TEST_F(FraisGenerauxEcrans, SupprimerUneSelectionDontUnFraisEstUtilise) {
  TFicheListeFraisGeneraux* L = Liste();
  ASSERT_NE(L, nullptr);
  TSaisieFrais S;
  S.Libelle = "Parking";
  ASSERT_EQ(CreerFraisSaisis(B(), S), TIssueFrais::Fait);
  TVente* V = B().TableVente->CreerVente(0, Jour(2027, 3, 1), 0);
  // Putting the fee on a sale is what makes this kind a used one, and so impossible to delete.
  ASSERT_TRUE(V && V->AjouterFrais(Kind("Parking")));
  L->Actualiser();
  // The first click is plain and starts a new selection; the next two hold Control and extend it,
  // giving all three kinds.
  for (int i = 0; i < 3; ++i) ClicLigne(L->ListeFraisGeneraux, i, i ? Qt::ControlModifier : Qt::NoModifier);
  ASSERT_EQ(B().TableFraisGeneraux->NombreSelectionnes(), 3);
  Messages.Vider();
  Clic(L->BtnSupprimer);
  // One used kind out of three selected gives "1/3". Going on deletes the two free ones and keeps
  // the used one, so the count falls from 3 to 1.
  EXPECT_TRUE(Messages.AMontre("1/3 frais ne peuvent être supprimé(s).\r\nVoulez vous continuer ?"));
  EXPECT_EQ(B().TableFraisGeneraux->Nombre(), 1);
  EXPECT_NE(Kind("Parking"), nullptr);
  EXPECT_EQ(L->Table->Nombre(), 1);
}

TEST_F(FraisGenerauxEcrans, LaVueDesMontants) {
  TFicheListeFraisGeneraux* L = Liste();
  ASSERT_NE(L, nullptr);
  TSaisieFrais S;
  S.Libelle = "Parking";
  TFraisGeneraux* Parking = nullptr;
  ASSERT_EQ(CreerFraisSaisis(B(), S, &Parking), TIssueFrais::Fait);
  // Whatever amount the creation stored is removed, so that the view starts with no row; the case
  // of the first amount below depends on it.
  B().TableCommissionFrais->SupprimerValeursDeCle(Parking->Id);
  B().TableFraisGeneraux->SelectionnerSeul(Parking->Id);
  L->Actualiser();
  TFicheAffichageMontantFrais* V = FicheAffichageMontantFrais();
  ASSERT_NE(V, nullptr);
  EXPECT_EQ(V->Frais, Parking);
  EXPECT_EQ(V->Table->Nombre(), 0);

  // "Annuler" leaves no amount.
  QuandFenetre<TFicheSaisieMontantFrais>([](TFicheSaisieMontantFrais* D) { Clic(D->BtnAnnuler); });
  Clic(V->BtnAjouter);
  EXPECT_EQ(V->Table->Nombre(), 0);
  // The base is asked as well as the view, so an amount stored but not displayed would be noticed.
  EXPECT_EQ(B().TableCommissionFrais->ValeurALaDate(Parking->Id, Jour(2027, 1, 1)), nullptr);

  // The first amount on the base's first day, its picker disabled; 3 and 5.
  QuandFenetre<TFicheSaisieMontantFrais>([this](TFicheSaisieMontantFrais* D) {
    EXPECT_EQ(D->windowTitle(), QStringLiteral("Ajouter :"));
    EXPECT_FALSE(D->DTPDate->isEnabled());
    EXPECT_EQ(DepuisQDate(D->DTPDate->date()), B().PremierJour());
    D->EditFixe->selectAll();
    QTest::keyClicks(D->EditFixe, QStringLiteral("3"));
    // Letters are refused with a message and the field goes back to 0,00. The text is then
    // selected again so that the 5 replaces it.
    D->EditPourcent->selectAll();
    QTest::keyClicks(D->EditPourcent, QStringLiteral("abc"));
    EXPECT_EQ(D->EditPourcent->text(), QStringLiteral("0,00"));
    D->EditPourcent->selectAll();
    QTest::keyClicks(D->EditPourcent, QStringLiteral("5"));
    QTest::keyClick(D->EditPourcent, Qt::Key_Return);
  });
  Clic(V->BtnAjouter);
  EXPECT_TRUE(Messages.AMontre(" Vous devez saisir un nombre."));
  ASSERT_EQ(V->Table->Nombre(), 1);
  // 3 was typed as the fixed amount and 5 as the percentage, yet the row holds 0,00 and 5,00%:
  // once a percentage is given, the fixed amount is not kept.
  EXPECT_EQ(V->Table->Ligne(0)->TexteFixe, "0,00");
  EXPECT_EQ(V->Table->Ligne(0)->TexteTaux, "5,00%");

  // The next one today, the picker free; moved onto the first day: said,
  // nothing added.
  Messages.Vider();
  QuandFenetre<TFicheSaisieMontantFrais>([this](TFicheSaisieMontantFrais* D) {
    EXPECT_TRUE(D->DTPDate->isEnabled());
    EXPECT_EQ(DepuisQDate(D->DTPDate->date()), Aujourdhui());
    // The first day already holds the amount added above, and a kind has at most one amount per
    // date. The refusal comes when the dialog is validated, not when the date is picked.
    D->DTPDate->setDate(VersQDate(B().PremierJour()));
    QTest::keyClicks(D->EditFixe, QStringLiteral("9"));
    Clic(D->BtnValider);
  });
  Clic(V->BtnAjouter);
  EXPECT_TRUE(Messages.AMontre("Création impossible.\r\nCes frais ont déjà un montant à cette date."));
  EXPECT_EQ(V->Table->Nombre(), 1);

  // "Modifier" acts on one selected row only; 0 and 0 keep the values.
  EXPECT_FALSE(V->BtnModifier->isEnabled());
  QTest::mouseClick(V->ListeMontant, Qt::LeftButton, Qt::NoModifier, Cellule(V->ListeMontant, 0, 0).center());
  Traiter();
  EXPECT_TRUE(V->BtnModifier->isEnabled());
  QuandFenetre<TFicheSaisieMontantFrais>([](TFicheSaisieMontantFrais* D) {
    EXPECT_EQ(D->windowTitle(), QStringLiteral("Modifier : "));
    EXPECT_FALSE(D->DTPDate->isEnabled());
    EXPECT_EQ(D->EditPourcent->text(), QStringLiteral("5,00"));
    // Both fields are set to zero, which the dialog treats as nothing entered, so the row must
    // keep its 5 %.
    for (QLineEdit* E : {D->EditFixe, D->EditPourcent}) {
      E->selectAll();
      QTest::keyClicks(E, QStringLiteral("0"));
    }
    QTest::keyClick(D->EditFixe, Qt::Key_Return);
  });
  Clic(V->BtnModifier);
  const TCommission* C = B().TableCommissionFrais->ValeurALaDate(Parking->Id, B().PremierJour());
  ASSERT_NE(C, nullptr);
  // Rates are stored in hundredths of a percent: 5,00 is 500.
  EXPECT_EQ(C->Taux, 500);
  EXPECT_EQ(C->Montant, 0);

  // Deleted after the question.
  QTest::mouseClick(V->ListeMontant, Qt::LeftButton, Qt::NoModifier, Cellule(V->ListeMontant, 0, 0).center());
  Traiter();
  Messages.Vider();
  Clic(V->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer la sélection ?"));
  EXPECT_EQ(V->Table->Nombre(), 0);
}

}  // namespace

namespace {

// Pictures of the stay fees list with its amounts view and of the two
// dialogs, on an establishment made by kova_generer: run by hand on an X
// server with a window manager (the whole screen is taken), the file in
// KOVA_FICHIER and the folder in KOVA_IMAGES:
//   KOVA_FICHIER=/tmp/etablissement.kov KOVA_IMAGES=/tmp QT_QPA_PLATFORM=xcb
//     build/release/tests/test_accounting --gtest_also_run_disabled_tests --gtest_filter="*ImagesFrais*"
TEST_F(FraisGenerauxEcrans, DISABLED_ImagesFrais) {
  const QString Dossier = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
  const std::string Fichier = qEnvironmentVariable("KOVA_FICHIER").toStdString();
  if (!Fichier.empty()) {
    SansFenetres(Messages, [&] {
      // The message is only posted, so the file is not opened until Traiter runs the queue. What
      // the opening adds to Messages is cleared afterwards.
      PosterMessage(Mere, WM_APP_OuvrirFichier, 0, 0, Fichier);
      Traiter();
    });
    Messages.Vider();
  }
  Mere->showMaximized();
  // Maximizing is up to the window manager and takes effect later, so events are left to run
  // before the list is opened.
  Boucle(800);
  TFicheListeFraisGeneraux* L = Liste();
  ASSERT_NE(L, nullptr);
  std::vector<QString> Images;
  // Waits for the screen to settle, then grabs all of it, window frames included. Only pictures
  // really written are counted, so the final check on four also catches a folder that cannot be
  // written to.
  const auto Prendre = [&](const char* Nom) {
    Boucle(600);
    const QString Chemin = Dossier + QLatin1Char('/') + QLatin1String(Nom);
    if (QGuiApplication::primaryScreen()->grabWindow(0).save(Chemin)) Images.push_back(Chemin);
  };
  TSaisieFrais S;
  S.Libelle = CP("Ménage de fin de séjour avec linge de lit et serviettes");
  S.Montant = 3000;
  S.Automatique = 1;
  CreerFraisSaisis(B(), S);
  TFraisGeneraux* Blanchisserie = Kind("Blanchisserie");
  ASSERT_NE(Blanchisserie, nullptr);
  // Two dated amounts after the first give the side view several rows to show: 3,50 from 1 April
  // 2027, then another entry from 1 January 2028.
  B().TableCommissionFrais->AjouterValeurDatee(Blanchisserie->Id, Jour(2027, 4, 1), 350, 0);
  B().TableCommissionFrais->AjouterValeurDatee(Blanchisserie->Id, Jour(2028, 1, 1), 0, 250);
  TTableFraisGeneraux& Kinds = *B().TableFraisGeneraux;
  Kinds.ViderSelection();
  Kinds.Selectionner(Blanchisserie->Id);
  for (int i = 0; i < Kinds.Nombre(); ++i) Kinds.Selectionner(Kinds.Frais(i)->Id);
  L->Actualiser();
  Prendre("frais-liste.png");
  QuandFenetre<TFicheSaisieFraisGeneraux>([&](TFicheSaisieFraisGeneraux* D) {
    Taper(D->EditLibelle, QStringLiteral("Ménage"));
    Prendre("frais-nouveau.png");
    // Esc leaves without creating the kind; the dialog was opened only for its picture.
    QTest::keyClick(D->EditLibelle, Qt::Key_Escape);
  });
  Clic(L->BtnAjouter);
  QuandFenetre<TFicheSaisieFraisGeneraux>([&](TFicheSaisieFraisGeneraux* D) {
    Prendre("frais-modification.png");
    QTest::keyClick(D->EditLibelle, Qt::Key_Escape);
  });
  Clic(L->BtnModifier);
  TFicheAffichageMontantFrais* V = FicheAffichageMontantFrais();
  ASSERT_NE(V, nullptr);
  QuandFenetre<TFicheSaisieMontantFrais>([&](TFicheSaisieMontantFrais* D) {
    Prendre("frais-montant.png");
    QTest::keyClick(D->EditFixe, Qt::Key_Escape);
  });
  Clic(V->BtnAjouter);
  EXPECT_EQ(Images.size(), 4u);
}

}  // namespace
