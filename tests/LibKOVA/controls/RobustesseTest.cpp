// The controls under hostile conditions: an empty table, a table emptied
// while shown, columns removed during an edit, widgets of no size.
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/FicheListe.h"
#include "LibKOVA/controls/FichePatience.h"
#include "LibKOVA/controls/Gabarit.h"
#include "LibKOVA/controls/KOVACalendrier.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/MessageForme.h"
#include "LibKOVA/controls/Navigation.h"
#include "support/TableEssai.h"
#include "support/qt/EditeurGrille.h"
#include "support/qt/SupportQt.h"

namespace {

// The grid is rebuilt for every test, with one fixed row, multi-row selection, sorting both ways
// and editing turned on, so that Toucher reaches as many paths as it can. A test sets the table,
// then shows the grid.
class Robustesse : public TestQt {
protected:
  // Declared before the grid: members are destroyed in reverse order, so the table outlives the
  // grid that refers to it.
  TTableEnr T;
  std::unique_ptr<TKOVAListe> G;
  void SetUp() override {
    TestQt::SetUp();
    G = std::make_unique<TKOVAListe>();
    G->resize(300, 200);
    G->SetNombreColonnes(3);
    G->SetNombreLignesFixes(1);
    G->GenreSelection = TKOVAListe::Sel_MultiLigne;
    G->AvecTri = true;
    G->AvecTriInverse = true;
    G->Options = OG_Modification;
  }
  void TearDown() override {
    // The grid goes before the base class tears down, and while T is still alive.
    G.reset();
    TestQt::TearDown();
  }
  // Every way the user can touch the grid, at a few points.
  void Toucher() {
    // On the 300 x 200 grid of SetUp, (299, 199) is the last pixel inside. Once WidgetsSansTaille
    // shrinks the grid, the same points fall partly or wholly outside it.
    for (QPoint P : {QPoint(5, 5), QPoint(40, 10), QPoint(40, 30), QPoint(150, 100), QPoint(299, 199), QPoint(0, 0)}) {
      QTest::mouseMove(G.get(), P);
      QTest::mouseClick(G.get(), Qt::LeftButton, Qt::NoModifier, P);
      QTest::mouseClick(G.get(), Qt::LeftButton, Qt::ShiftModifier, P);
      QTest::mouseClick(G.get(), Qt::LeftButton, Qt::ControlModifier, P);
      QTest::mouseDClick(G.get(), Qt::LeftButton, Qt::NoModifier, P);
    }
    for (Qt::Key K : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageUp})
      QTest::keyClick(G.get(), K);
    G->Molette(true);
    G->Molette(false);
    // A widget of no size has no picture to take. Otherwise the image is dropped, as only the
    // painting matters.
    if (!G->size().isEmpty()) (void)Rendu(*G);
  }
};

}  // namespace

TEST_F(Robustesse, GrilleSurUneTableVide) {
  G->SetTable(&T);
  G->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(G.get()));
  // The one row left is the fixed row of SetUp.
  EXPECT_EQ(G->NombreLignes(), 1);
  Toucher();
  EXPECT_EQ(G->NombreLignesSelectionnees(), 0);
  G->SelectionnerPremiereLigne();
  G->SelectionnerDerniereLigne();
  G->AllerALaSelection();
}

TEST_F(Robustesse, TableVideePendantLAffichage) {
  // Starting at 100 keeps every name at three digits, n100 to n139, so text order and number order
  // agree.
  for (int i = 0; i < 40; ++i) T.Ajout("n" + std::to_string(100 + i));
  G->SetTable(&T);
  G->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(G.get()));
  // Row 30 and the scroll to 25 exist with 40 records, and both lie past the end once the table is
  // emptied.
  G->SelectionnerLigne(30);
  G->DefilerVers(25, 0);
  T.Vider();
  // Before the screen refreshes the grid, the rows point at nothing.
  Toucher();
  G->Actualiser(true);
  EXPECT_EQ(G->NombreLignes(), 1);
  EXPECT_EQ(G->NombreLignesSelectionnees(), 0);
  Toucher();
}

TEST_F(Robustesse, ColonnesRetireesPendantUneEdition) {
  for (int i = 0; i < 5; ++i) T.Ajout("n" + std::to_string(i));
  G->SetTable(&T);
  G->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(G.get()));
  int Appels = 0;
  G->Colonne(1)->Modification = [&](TKOVAListe* S, const QRect& R, int, int, int, int, bool& Continuer) {
    ++Appels;
    // Queued before SaisirTexte is called but run only when the event loop turns, so the columns
    // go during the edit. With S as the context, the timer is dropped if the grid dies first.
    QTimer::singleShot(0, S, [S] {
      S->SupprimerColonnes();
      // Removing the columns may already have closed the editor, hence the test before the key is
      // sent.
      if (S->Editeur) QTest::keyClick(S->Editeur, Qt::Key_Return);
    });
    Continuer = true;
    S->SaisirTexte(R, QString(), false, QString(), {}, [S] { (void)Rendu(*S); });
  };
  // Column 1, row 2: row 0 is the fixed one, so this is the second row below it.
  QTest::mouseDClick(G.get(), Qt::LeftButton, Qt::NoModifier, G->RectangleCellule({1, 2}).center());
  AttendreFinEditions();
  EXPECT_EQ(Appels, 1);
  // A default TCellule means that no cell is still marked as being edited.
  EXPECT_EQ(G->CelluleEditee, TCellule{});
  Toucher();

  // The creation row the same way.
  G->SetNombreColonnes(3);
  // With two fixed rows, row 1 is the creation row that the double click below aims at.
  G->SetNombreLignesFixes(2);
  G->Options = OG_Creation;
  G->Colonne(1)->OrdreEdition = 1;
  G->Colonne(2)->OrdreEdition = 2;
  Appels = 0;
  auto Creation = [&](TKOVAListe* S, const QRect& R, int, int, int, int, bool& Continuer) {
    ++Appels;
    QTimer::singleShot(0, S, [S] {
      // Going down to two columns keeps 0 and 1 and removes column 2, the next in OrdreEdition.
      // Its Creation must then not be called, which is why Appels stays at 1.
      S->SetNombreColonnes(2);
      if (S->Editeur) QTest::keyClick(S->Editeur, Qt::Key_Return);
    });
    Continuer = true;
    S->SaisirTexte(R, QString(), false, QString(), {}, [S] { (void)Rendu(*S); });
  };
  G->Colonne(1)->Creation = Creation;
  G->Colonne(2)->Creation = Creation;
  QTest::mouseDClick(G.get(), Qt::LeftButton, Qt::NoModifier, G->RectangleCellule({1, 1}).center());
  AttendreFinEditions();
  EXPECT_EQ(Appels, 1);
  Toucher();
}

TEST_F(Robustesse, WidgetsSansTaille) {
  // Each widget is laid out and painted at no size, then at a few pixels.
  auto Peindre = [](QWidget& W) {
    for (QSize Taille : {QSize(0, 0), QSize(1, 1), QSize(2, 2), QSize(3, 300), QSize(300, 3)}) {
      W.resize(Taille);
      W.show();
      // Lets the pending show and resize events be handled before the widget is painted.
      QCoreApplication::processEvents();
      if (!Taille.isEmpty()) (void)Rendu(W);
    }
  };
  for (int i = 0; i < 5; ++i) T.Ajout("n" + std::to_string(i));
  G->SetTable(&T);
  for (QSize Taille : {QSize(0, 0), QSize(1, 1), QSize(3, 300), QSize(300, 3)}) {
    G->resize(Taille);
    G->show();
    Toucher();
  }

  TKOVACalendrier C;
  Peindre(C);
  QTest::mouseClick(&C, Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
  // Peindre left the calendar at 300 x 3 for the first click. This one lands three pixels from the
  // bottom right corner of a 15 x 45 widget.
  C.resize(15, 45);
  QTest::mouseClick(&C, Qt::LeftButton, Qt::NoModifier, QPoint(12, 42));

  for (TypeBtnForme F : {fmRectangle, fmRond, fmRoundRec}) {
    TBtnGraphique B;
    B.SetForme(F);
    // A value of 3 is larger than the 1 and 2 pixel sizes that Peindre tries.
    B.SetLgBord(3);
    B.SetLegende(QStringLiteral("Alerte"));
    Peindre(B);
  }
  TKOVASpeedButton S;
  S.SetCaption(QStringLiteral("x"));
  Peindre(S);
  TKOVABitBtn BB;
  BB.setText(QStringLiteral("OK"));
  Peindre(BB);
  TGabarit Ga;
  Ga.SetEpaisseur(6);
  Peindre(Ga);
  TFrameNavigationArticle N;
  N.SetNombre(3);
  Peindre(N);

  TFichePatience P;
  P.SetMaximum(5);
  P.SetPosition(3);
  P.DemarrerJauge2(0);
  // 7 is past the 0 given to DemarrerJauge2.
  P.SetPositionJauge2(7);
  Peindre(P);
  // A maximum of 0 after a position of 3: a share computed as position over maximum would divide
  // by zero.
  P.SetMaximum(0);
  Peindre(P);

  std::unique_ptr<TMessageForme> M(CreerMessageForme("", mtPersonnalise, 0));
  (void)Rendu(*M);
}

TEST_F(Robustesse, GrilleDetruitePendantUneEdition) {
  // The window that holds the grid goes while the editor waits for the user.
  for (int i = 0; i < 5; ++i) T.Ajout("n" + std::to_string(i));
  QWidget Fenetre;
  // The window is the parent and would free the grid, but deleteLater does so first, and a
  // destroyed child leaves its parent's list.
  auto* Grille = new TKOVAListe(&Fenetre);
  Grille->resize(300, 200);
  Grille->SetNombreColonnes(2);
  Grille->SetNombreLignesFixes(1);
  Grille->GenreSelection = TKOVAListe::Sel_MonoLigne;
  Grille->Options = OG_Modification;
  Grille->SetTable(&T);
  // This flag hides the Rendu function inside the test. Both callbacks given to SaisirTexte set
  // it, so it stays false only if neither runs.
  bool Rendu = false, Fin = false;
  Grille->SurFinEdition = [&](TKOVAListe*, int, int) { Fin = true; };
  Grille->Colonne(1)->Modification = [&](TKOVAListe* S, const QRect& R, int, int, int, int, bool& Continuer) {
    QTimer::singleShot(0, &Fenetre, [S] { S->deleteLater(); });
    Continuer = true;
    S->SaisirTexte(
        R, QStringLiteral("x"), false, QString(), [&](const QString&) { Rendu = true; }, [&] { Rendu = true; });
  };
  Fenetre.resize(300, 200);
  Fenetre.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
  // Becomes null when the grid is destroyed. The raw Grille pointer must not be used after that.
  QPointer<TKOVAListe> Garde(Grille);
  QTest::mouseDClick(Grille, Qt::LeftButton, Qt::NoModifier, Grille->RectangleCellule({1, 2}).center());
  QCoreApplication::processEvents();
  // processEvents runs the timer but does not by itself deliver the deferred deletion, so it is
  // sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  AttendreFinEditions();
  EXPECT_FALSE(Rendu) << "nothing of the edit runs once its grid has gone";
  EXPECT_FALSE(Fin);
  EXPECT_TRUE(Garde.isNull());
}
