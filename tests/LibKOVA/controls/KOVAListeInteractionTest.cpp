// The article grid under the mouse, the keys and the wheel: selection in step
// with the table, sorting by a header click, the editing walks and the
// in-place editor.
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LibKOVA/controls/KOVAListe.h"
#include "support/TableEssai.h"
#include "support/qt/EditeurGrille.h"
#include "support/qt/SupportQt.h"

namespace {

// A shown grid of one header row over ten articles "a0".."a9" (values 9..0)
// in name order, two columns and a fixed column in front.
class Interaction : public TestQt {
protected:
  TTableEnr T;
  std::unique_ptr<TKOVAListe> G;
  int Selections = 0;

  void SetUp() override {
    TestQt::SetUp();
    for (int i = 0; i < 10; ++i) T.Ajout("a" + std::to_string(i), 9 - i);
    G = std::make_unique<TKOVAListe>();
    G->resize(500, 400);
    G->SetNombreColonnes(3);
    G->SetNombreColonnesFixes(1);
    G->SetNombreLignesFixes(1);
    G->GenreSelection = TKOVAListe::Sel_MultiLigne;
    G->SurSelection = [this](TKOVAListe*) { ++Selections; };
    G->SetTable(&T);
    G->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(G.get()));
  }
  void TearDown() override {
    G.reset();
    TestQt::TearDown();
  }

  QPoint Point(int Colonne, int Ligne) const { return G->RectangleCellule({Colonne, Ligne}).center(); }
  // The grid shown again if a step hid it, the cell of column Rang + 1 on
  // row 5 double-clicked with Etapes scripted, then the edit's end waited
  // for: every step ran and the editor is gone.
  void EditerAvec(int Rang, const std::vector<TEtapeEditeur>& Etapes) {
    if (!G->isVisible()) {
      G->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(G.get()));
    }
    auto Faites = PiloterEditeurs(G.get(), Etapes);
    QTest::mouseDClick(G.get(), Qt::LeftButton, Qt::NoModifier, Point(1 + Rang, 5));
    AttendreFinEditions();
    EXPECT_EQ(Faites->Faites, static_cast<int>(Etapes.size()));
    EXPECT_EQ(G->Editeur, nullptr);
    EXPECT_EQ(G->CelluleEditee, TCellule{});
  }
  // "5" typed in the cell (1, 2) of L, the freeing of its screen asked
  // meanwhile (as a page switch does), the edit's end waited for: the
  // number of steps run.
  int TaperPuisLibererEcran(TKOVAListe* L, QWidget* Ecran, const QPointer<QWidget>& Garde,
                            std::vector<std::string>& Journal) {
    auto Faites = PiloterEditeurs(L, {TaperEt("5", [&Journal, Ecran, Garde] {
                                    ApresEditionGrille(Ecran, [&Journal, Garde] {
                                      Journal.push_back("freed");
                                      delete Garde.data();
                                    });
                                    Journal.push_back("asked");
                                  })});
    QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, PointCellule(L, 1, 2));
    AttendreFinEditions();
    for (int i = 0; i < 3 && Garde; ++i) QCoreApplication::processEvents();
    return Faites->Faites;
  }
  // A screen of its own (the test frees it, as a page switch does) holding
  // an editable grid of that many columns over the table, shown.
  void GrilleSurEcran(int Colonnes, QWidget*& Ecran, TKOVAListe*& L) {
    Ecran = new QWidget;
    Ecran->resize(400, 300);
    L = new TKOVAListe(Ecran);
    L->resize(400, 300);
    L->SetNombreColonnes(Colonnes);
    L->SetNombreLignesFixes(1);
    L->SetTable(&T);
    L->Options = OG_Modification;
    Ecran->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Ecran));
  }
  void Clic(int Ligne, Qt::KeyboardModifiers M = Qt::NoModifier, int Colonne = 1) {
    QTest::mouseClick(G.get(), Qt::LeftButton, M, Point(Colonne, Ligne));
  }
  std::vector<int> Lignes() const {
    std::vector<int> L;
    for (int i = 0; i < G->NombreLignesSelectionnees(); ++i) L.push_back(G->LigneSelection(i));
    return L;
  }
  // The names of the table's selection, in the order of selection.
  std::vector<std::string> SelectionTable() const {
    std::vector<std::string> N;
    for (int i = 0; i < T.NombreSelectionnes(); ++i) N.push_back(static_cast<TEnr*>(T.ArticleSelectionne(i))->Nom);
    return N;
  }
  TEnr* Ligne(int L) const { return static_cast<TEnr*>(G->ArticleLigne(L)); }
};

using VI = std::vector<int>;
using VS = std::vector<std::string>;

}  // namespace

TEST_F(Interaction, SelectionMultiLigneALaSourisEnPhaseAvecLaTable) {
  Clic(5);
  Clic(3, Qt::ControlModifier);
  Clic(7, Qt::ControlModifier);
  EXPECT_EQ(Lignes(), (VI{3, 5, 7}));
  EXPECT_EQ(SelectionTable(), (VS{"a4", "a2", "a6"}));  // in the order of selection
  EXPECT_EQ(Selections, 3);

  Clic(3, Qt::ControlModifier);  // deselects
  EXPECT_EQ(Lignes(), (VI{5, 7}));
  EXPECT_EQ(SelectionTable(), (VS{"a4", "a6"}));

  // Rows 3 and 5, Shift+click on 8: 3 to 8; then on 1: 1 to 8.
  Clic(3);
  Clic(5, Qt::ControlModifier);
  Selections = 0;
  Clic(8, Qt::ShiftModifier);
  EXPECT_EQ(Lignes(), (VI{3, 4, 5, 6, 7, 8}));
  Clic(1, Qt::ShiftModifier);
  EXPECT_EQ(Lignes(), (VI{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(T.NombreSelectionnes(), 8);
  EXPECT_EQ(Selections, 2);

  // A plain click keeps one row; again on it, nothing happens.
  Clic(4);
  EXPECT_EQ(Lignes(), (VI{4}));
  EXPECT_EQ(SelectionTable(), (VS{"a3"}));
  Selections = 0;
  Clic(4);
  EXPECT_EQ(Selections, 0);

  // Headers and fixed columns never select.
  Clic(0);
  Clic(6, Qt::NoModifier, 0);
  EXPECT_EQ(Lignes(), (VI{4}));
  EXPECT_EQ(Selections, 0);

  // The table's selection comes back at the next refresh.
  G->ViderSelection();
  EXPECT_EQ(T.NombreSelectionnes(), 0);
  T.Selectionner(T.ArticleParPosition(9)->Id);
  G->Actualiser(true);
  EXPECT_EQ(Lignes(), (VI{10}));
}

TEST_F(Interaction, SelectionMonoLigneEtNulle) {
  G->GenreSelection = TKOVAListe::Sel_MonoLigne;
  Clic(2);
  Selections = 0;
  Clic(4, Qt::ControlModifier);  // a second row: nothing, but the event fires
  EXPECT_EQ(Lignes(), (VI{2}));
  EXPECT_EQ(Selections, 1);
  Clic(2, Qt::ControlModifier);
  EXPECT_TRUE(Lignes().empty());
  EXPECT_EQ(T.NombreSelectionnes(), 0);
  Clic(5, Qt::ShiftModifier);  // Shift is for several rows only: a plain click
  EXPECT_EQ(Lignes(), (VI{5}));

  G->ViderSelection();
  G->GenreSelection = TKOVAListe::Sel_Nulle;
  Clic(3);
  Clic(3, Qt::ControlModifier);
  EXPECT_TRUE(Lignes().empty());
}

TEST_F(Interaction, TouchesEtMolette) {
  // Without a selection, keys and wheel do nothing.
  QTest::keyClick(G.get(), Qt::Key_Down);
  G->Molette(true);
  EXPECT_TRUE(Lignes().empty());

  Clic(3);
  Selections = 0;
  struct Cas {
    Qt::Key Touche;
    int Ligne;
    int Evenements;
  };
  for (const Cas& c :
       {Cas{Qt::Key_Down, 4, 1}, Cas{Qt::Key_Up, 3, 2}, Cas{Qt::Key_Home, 1, 3}, Cas{Qt::Key_Up, 1, 3},
        Cas{Qt::Key_End, 10, 4}, Cas{Qt::Key_Down, 10, 4}, Cas{Qt::Key_PageUp, 1, 5}, Cas{Qt::Key_PageDown, 10, 6}}) {
    QTest::keyClick(G.get(), c.Touche);
    EXPECT_EQ(Lignes(), VI{c.Ligne}) << c.Touche;
    EXPECT_EQ(Selections, c.Evenements) << c.Touche;
  }
  EXPECT_EQ(SelectionTable(), VS{"a9"});

  // The wheel moves the selection one row.
  QWheelEvent Haut(QPointF(50, 50), G->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(G.get(), &Haut);
  EXPECT_EQ(Lignes(), VI{9});
  G->Molette(true);
  EXPECT_EQ(Lignes(), VI{10});
  G->Molette(true);  // already the last row
  EXPECT_EQ(Lignes(), VI{10});

  // A one-row list with its row selected: the wheel does nothing.
  TTableEnr Un;
  Un.Ajout("seul", 1);
  G->SetTable(&Un);
  G->SelectionnerLigne(1);
  Selections = 0;
  G->Molette(true);
  G->Molette(false);
  EXPECT_EQ(Lignes(), VI{1});
  EXPECT_EQ(Selections, 0);
}

TEST_F(Interaction, LaMoletteFaitDefilerQuandLaSelectionAtteintLeBas) {
  TTableEnr Grand;
  for (int i = 0; i < 100; ++i) Grand.Ajout("b" + std::to_string(1000 + i), i);
  G->SetTable(&Grand);
  ASSERT_TRUE(G->BarreVerticaleVisible());
  const int Bas = G->LigneBas;
  G->SelectionnerLigne(Bas - 1);
  G->Molette(true);
  EXPECT_EQ(Lignes(), VI{Bas});
  EXPECT_EQ(G->LigneHaut, 2);  // scrolled one row
  G->Molette(false);
  G->Molette(false);
  EXPECT_EQ(Lignes(), VI{Bas - 2});
  EXPECT_EQ(G->LigneHaut, 2);
}

namespace {

// A hundred articles "b1000".."b1099": the grid of the fixture scrolls.
void Remplir100(TTableEnr& Grand) {
  for (int i = 0; i < 100; ++i) Grand.Ajout("b" + std::to_string(1000 + i), i);
}

// The grid's row shown whole.
bool LigneEnVue(const TKOVAListe& G, int Ligne) {
  const QRect R = G.RectangleCellule({G.NombreColonnesFixes(), Ligne});
  return Ligne >= G.LigneHaut && Ligne <= G.LigneBas && R.bottom() < G.ZoneCellules.bottom() + 1;
}

void Molette(TKOVAListe* G, bool VersLeBas) {
  QWheelEvent E(QPointF(50, 50), G->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, VersLeBas ? -120 : 120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(G, &E);
}

}  // namespace

// A click never scrolls the row under the mouse away, whatever its screen
// does when the selection changes (lays itself out again, the grid
// narrower for a panel beside it; reads its rows again): the second click
// of a double click lands on the row of the first, scrolled or not, and
// the double click opens that row.
TEST_F(Interaction, UnClicLaisseLaLigneSousLaSouris) {
  TTableEnr Grand;
  Remplir100(Grand);
  G->SetTable(&Grand);
  ASSERT_TRUE(G->BarreVerticaleVisible());
  struct TCas {
    const char* Ecran;
    std::function<void()> SurSelection;
  };
  const std::vector<TCas> Cas = {
      {"rien", [] {}},
      {"se dispose à nouveau", [this] { G->resize(G->width() == 500 ? 470 : 500, G->height()); }},
      {"relit ses lignes", [this] { G->Actualiser(true); }},
      {"relit ses cellules", [this] { G->ActualiserCellules(true); }},
  };
  for (const int Haut : {1, 41}) {
    for (const TCas& C : Cas) {
      SCOPED_TRACE(testing::Message() << C.Ecran << ", défilée à la ligne " << Haut);
      G->ViderSelection();
      G->DefilerVers(Haut, 1);
      ASSERT_EQ(G->LigneHaut, Haut);
      G->SurSelection = [&C](TKOVAListe*) { C.SurSelection(); };
      const TKOVAArticle* Ouverte = nullptr;
      G->SurDoubleClick = [&](TKOVAListe* S, Qt::MouseButton, Qt::KeyboardModifiers, int, int Ligne, int, int) {
        Ouverte = S->ArticleLigne(Ligne);
      };
      const int Ligne = Haut + 8;
      const QPoint P = Point(1, Ligne);
      const TKOVAArticle* Visee = G->ArticleLigne(Ligne);
      // The first click, then the second, as the user's double click.
      QTest::mouseClick(G.get(), Qt::LeftButton, Qt::NoModifier, P);
      QTest::mouseDClick(G.get(), Qt::LeftButton, Qt::NoModifier, P);
      EXPECT_EQ(G->LigneHaut, Haut);
      EXPECT_EQ(G->ArticleLigne(G->CelluleEnPoint(P).Ligne), Visee);
      EXPECT_EQ(Lignes(), VI{Ligne});
      EXPECT_EQ(Ouverte, Visee) << "opened " << (Ouverte ? static_cast<const TEnr*>(Ouverte)->Nom : "nothing");
    }
  }
  G->SurDoubleClick = {};
  G->SurSelection = {};
  // Laid out again with nothing selected, it stays where it was scrolled.
  G->ViderSelection();
  G->DefilerVers(41, 1);
  G->resize(480, 380);
  EXPECT_EQ(G->LigneHaut, 41);
}

// The wheel scrolls a grid whose selection is not in sight (none, or
// scrolled away), the selection left as it is; a click on the bar's track
// moves a page, the row cut at the bottom coming to the top, and back.
TEST_F(Interaction, LaMoletteEtLaPisteFontDefiler) {
  TTableEnr Grand;
  Remplir100(Grand);
  G->SetTable(&Grand);
  ASSERT_TRUE(G->BarreVerticaleVisible());
  const int Pas = std::max(1, QApplication::wheelScrollLines());
  for (const bool AvecSelection : {false, true}) {
    SCOPED_TRACE(AvecSelection ? "sa ligne choisie hors de vue" : "sans ligne choisie");
    G->DefilerVers(1, 1);
    G->ViderSelection();
    if (AvecSelection) {
      G->SelectionnerLigne(80);
      G->DefilerVers(11, 1);
    }
    const VI Avant = Lignes();
    const int Haut = G->LigneHaut;
    Molette(G.get(), true);
    EXPECT_EQ(G->LigneHaut, Haut + Pas);
    Molette(G.get(), false);
    EXPECT_EQ(G->LigneHaut, Haut);
    EXPECT_EQ(Lignes(), Avant);
  }
  G->ViderSelection();
  G->DefilerVers(1, 1);
  const int Bas = G->LigneBas;
  ASSERT_GT(Bas, 10);
  G->BarreVerticale->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_GE(G->LigneHaut, Bas - 1);
  EXPECT_LE(G->LigneHaut, Bas);
  G->BarreVerticale->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(G->LigneHaut, 1);
}

// The keys that choose a row scroll to it, Ctrl held or not.
TEST_F(Interaction, LesTouchesFontDefilerJusquALaLigneChoisie) {
  TTableEnr Grand;
  Remplir100(Grand);
  G->SetTable(&Grand);
  ASSERT_TRUE(G->BarreVerticaleVisible());
  Clic(3);
  const int Derniere = G->NombreLignes() - 1;
  struct TCas {
    Qt::Key Touche;
    Qt::KeyboardModifiers Modifs;
    int Ligne;
  };
  for (const TCas& C : {TCas{Qt::Key_End, Qt::ControlModifier, Derniere}, TCas{Qt::Key_Home, Qt::ControlModifier, 1},
                        TCas{Qt::Key_End, Qt::NoModifier, Derniere}, TCas{Qt::Key_PageUp, Qt::NoModifier, 1},
                        TCas{Qt::Key_PageDown, Qt::NoModifier, Derniere}, TCas{Qt::Key_Home, Qt::NoModifier, 1}}) {
    SCOPED_TRACE(testing::Message() << "touche " << C.Touche << (C.Modifs ? " avec Ctrl" : ""));
    QTest::keyClick(G.get(), C.Touche, C.Modifs);
    EXPECT_EQ(Lignes(), VI{C.Ligne});
    EXPECT_TRUE(LigneEnVue(*G, C.Ligne)) << "rows " << G->LigneHaut << " to " << G->LigneBas << " in view";
  }
  // Down from the last row in view, up from the first.
  G->DefilerVers(1, 1);
  G->ViderSelection();
  G->SelectionnerLigne(G->LigneBas - 1);
  for (int i = 0; i < 3; ++i) QTest::keyClick(G.get(), Qt::Key_Down);
  EXPECT_TRUE(LigneEnVue(*G, G->LigneSelection(0))) << G->LigneSelection(0);
  G->DefilerVers(50, 1);
  G->ViderSelection();
  G->SelectionnerLigne(51);
  for (int i = 0; i < 3; ++i) QTest::keyClick(G.get(), Qt::Key_Up);
  EXPECT_EQ(Lignes(), VI{48});
  EXPECT_TRUE(LigneEnVue(*G, 48));
}

TEST_F(Interaction, TriParClicSurLEntete) {
  G->AvecTri = true;
  std::vector<int> Tris;
  G->SurTriChange = [&](TKOVAListe*, int N) {
    Tris.push_back(N);
    // The screen chooses the table's index for that column.
    T.IndexCourant = N == 2 ? 1 : 0;
  };
  auto ClicEntete = [&](int Colonne) {
    QTest::mouseMove(G.get(), Point(Colonne, 0));
    QTest::mouseClick(G.get(), Qt::LeftButton, Qt::NoModifier, Point(Colonne, 0));
  };
  Clic(1);  // a0 selected
  ClicEntete(2);
  EXPECT_EQ(Tris, VI{2});
  EXPECT_EQ(G->ColonneTri, 2);
  EXPECT_TRUE(G->Colonne(2)->EstColonneTri);
  // Still over the header, which now sorts: a second click would do nothing.
  EXPECT_EQ(G->toolTip(), QStringLiteral("Clic pour trier selon la colonne"));
  EXPECT_EQ(Ligne(1)->Valeur, 0);  // rows now by value
  EXPECT_EQ(Lignes(), VI{10});     // the selected article followed its row

  // Again on the sort column, without reverse sorting: nothing at all.
  ClicEntete(2);
  EXPECT_EQ(Tris, VI{2});
  EXPECT_EQ(G->OrdreInverse, 0);

  G->AvecTriInverse = true;
  ClicEntete(2);
  EXPECT_EQ(Tris, (VI{2, 2}));
  EXPECT_EQ(G->OrdreInverse, 1);
  EXPECT_EQ(Ligne(1)->Valeur, 9);
  EXPECT_EQ(G->toolTip(), QStringLiteral("Clic pour inverser le tri"));

  // A fixed column's header is not sortable; the mouse leaving the headers
  // leaves no column hot.
  ClicEntete(0);
  EXPECT_EQ(Tris, (VI{2, 2}));
  QTest::mouseMove(G.get(), Point(1, 5));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(G->Colonne(i)->EnteteSurvole);

  // Sorting from code, on another column.
  G->TrierSelonColonne(1);
  EXPECT_EQ(Tris, (VI{2, 2, 1}));
  EXPECT_FALSE(G->Colonne(2)->EstColonneTri);
  EXPECT_EQ(G->OrdreInverse, 1);
}

namespace {

// Types Texte (then Enter, or Esc) in the grid's editor as soon as the event
// loop runs.
void Taper(TKOVAListe* G, const QString& Texte, Qt::Key Fin) {
  QTimer::singleShot(0, G, [G, Texte, Fin] {
    ASSERT_NE(G->Editeur, nullptr);
    G->Editeur->selectAll();
    QTest::keyClicks(G->Editeur, Texte);
    QTest::keyClick(G->Editeur, Fin);
  });
}

}  // namespace

TEST_F(Interaction, EditionValideeParEntreeEtAnnuleeParEchap) {
  G->Options = OG_Modification;
  std::vector<std::pair<int, int>> Fins;
  G->SurFinEdition = [&](TKOVAListe*, int C, int L) { Fins.emplace_back(C, L); };
  std::vector<bool> Reponses;
  G->Colonne(2)->Modification = [&](TKOVAListe* S, const QRect& R, int C, int L, int, int, bool& Continuer) {
    EXPECT_EQ(C, 1);  // display column less the fixed one
    TEnr* e = Ligne(L + 1);
    Continuer = false;
    auto Ok = std::make_shared<bool>(false);
    S->SaisirTexte(
        R, QString::fromStdString(e->Nom), true, QString(),
        [e, Ok](const QString& Texte) {
          *Ok = true;
          e->Nom = Texte.toStdString();
        },
        [&, Ok] { Reponses.push_back(*Ok); });
  };

  Taper(G.get(), QStringLiteral("zz"), Qt::Key_Return);
  QTest::mouseDClick(G.get(), Qt::LeftButton, Qt::NoModifier, Point(2, 3));
  AttendreFinEditions();
  EXPECT_EQ(Reponses, std::vector<bool>{true});
  EXPECT_EQ(T.ArticleParPosition(2)->Id, 3);
  EXPECT_EQ(static_cast<TEnr*>(T.ArticleParPosition(2))->Nom, "zz");
  EXPECT_EQ(G->Editeur, nullptr);
  EXPECT_EQ(G->CelluleEditee, TCellule{});
  EXPECT_EQ(G->Colonne(2)->EtatEdition, 0);
  EXPECT_EQ(Lignes(), VI{3});  // the edited row is selected
  EXPECT_EQ(Fins, (std::vector<std::pair<int, int>>{{2, 3}}));
  EXPECT_TRUE(G->BarreVerticale == nullptr || G->BarreVerticale->isEnabled());

  Taper(G.get(), QStringLiteral("perdu"), Qt::Key_Escape);
  QTest::mouseDClick(G.get(), Qt::LeftButton, Qt::NoModifier, Point(2, 4));
  AttendreFinEditions();
  EXPECT_EQ(Reponses, (std::vector<bool>{true, false}));
  EXPECT_EQ(Ligne(4)->Nom, "a3");  // unchanged
  EXPECT_EQ(G->EditionAnnulee, 1);
  EXPECT_EQ(Fins.size(), 1u);  // no end event after Esc
  EXPECT_EQ(G->Editeur, nullptr);

  // A column without a modification callback starts no edit: the double click is the screen's.
  std::vector<int> Doubles;
  G->SurDoubleClick = [&](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers, int C, int L, int, int) {
    Doubles.push_back(C * 100 + L);
  };
  QTest::mouseDClick(G.get(), Qt::LeftButton, Qt::NoModifier, Point(1, 5));
  EXPECT_EQ(Doubles, VI{105});
  EXPECT_EQ(Reponses.size(), 2u);
}

TEST_F(Interaction, EditionEnDescendantLaColonneEtClicAilleurs) {
  G->Options = OG_Modification;
  std::vector<int> Fins;
  G->SurFinEdition = [&](TKOVAListe*, int, int L) { Fins.push_back(L); };
  std::vector<int> Appels;
  G->Colonne(1)->Modification = [&](TKOVAListe* S, const QRect& R, int, int L, int, int, bool& Continuer) {
    Appels.push_back(L);
    Taper(S, QString::number(L), Qt::Key_Return);
    Continuer = true;
    S->SaisirTexte(R, QString(), true, QString(), [this, L](const QString& Texte) { Ligne(L + 1)->Nom = Texte.toStdString(); });
  };
  // From data row 7 down to the last (9): the walk ends by itself.
  QTest::mouseDClick(G.get(), Qt::LeftButton, Qt::NoModifier, Point(1, 8));
  AttendreFinEditions();
  EXPECT_EQ(Appels, (VI{7, 8, 9}));
  EXPECT_EQ(Fins, VI{10});
  EXPECT_EQ(Ligne(10)->Nom, "9");

  // Clicking elsewhere while the editor is open closes it keeping the
  // text, and ends the walk although the callback asked to go on.
  bool Rendu = false;
  Appels.clear();
  G->Colonne(1)->Modification = [&](TKOVAListe* S, const QRect& R, int, int L, int, int, bool& Continuer) {
    Appels.push_back(L);
    QTimer::singleShot(0, S, [this] {
      G->Editeur->selectAll();
      QTest::keyClicks(G->Editeur, QStringLiteral("abc"));
      QTest::mouseClick(G.get(), Qt::LeftButton, Qt::NoModifier, Point(2, 2));
    });
    Continuer = true;
    S->SaisirTexte(R, QStringLiteral("garde"), false, QString(), [&](const QString& Texte) {
      Rendu = true;
      EXPECT_EQ(Texte, QStringLiteral("abc"));
    });
  };
  QTest::mouseDClick(G.get(), Qt::LeftButton, Qt::NoModifier, Point(1, 3));
  AttendreFinEditions();
  EXPECT_TRUE(Rendu);
  EXPECT_EQ(Appels, VI{2});
  EXPECT_EQ(G->Editeur, nullptr);
}

TEST_F(Interaction, LigneDeCreationColonneApresColonne) {
  G->SetNombreLignesFixes(2);
  G->Options = OG_Creation;
  G->Colonne(1)->OrdreEdition = 1;
  G->Colonne(2)->OrdreEdition = 2;
  std::vector<std::string> Saisies;
  auto Creation = [&](TKOVAListe* S, const QRect& R, int C, int L, int, int, bool& Continuer) {
    EXPECT_EQ(L, 1);
    EXPECT_EQ(S->Colonne(C)->EtatEdition, 1);
    Taper(S, QStringLiteral("v%1").arg(C), Qt::Key_Return);
    // The entry ends after the second column of the second pass.
    Continuer = Saisies.size() + 1 < 4;
    S->SaisirTexte(R, QString(), true, QString(), [&](const QString& Texte) { Saisies.push_back(Texte.toStdString()); });
  };
  G->Colonne(1)->Creation = Creation;
  G->Colonne(2)->Creation = Creation;
  Clic(5);
  // A column whose edit order is not 1 starts nothing.
  QTest::mouseDClick(G.get(), Qt::LeftButton, Qt::NoModifier, Point(2, 1));
  AttendreFinEditions();
  EXPECT_TRUE(Saisies.empty());
  Selections = 0;
  QTest::mouseDClick(G.get(), Qt::LeftButton, Qt::NoModifier, Point(1, 1));
  AttendreFinEditions();
  EXPECT_EQ(Saisies, (VS{"v1", "v2", "v1", "v2"}));
  EXPECT_TRUE(Lignes().empty());  // the selection was emptied
  EXPECT_EQ(Selections, 1);
  EXPECT_EQ(G->CelluleEditee, TCellule{});
  EXPECT_EQ(G->Colonne(1)->EtatEdition + G->Colonne(2)->EtatEdition, 0);

  // Esc in the middle of a pass ends the entry.
  Saisies.clear();
  G->Colonne(2)->Creation = [&](TKOVAListe* S, const QRect& R, int, int, int, int, bool&) {
    Taper(S, QStringLiteral("x"), Qt::Key_Escape);
    S->SaisirTexte(R, QString(), true, QString(), {}, [&] { Saisies.push_back("esc"); });
  };
  QTest::mouseDClick(G.get(), Qt::LeftButton, Qt::NoModifier, Point(1, 1));
  AttendreFinEditions();
  EXPECT_EQ(Saisies, (VS{"v1", "esc"}));

  // A callback that never opens the editor nor stops: the walk still ends.
  int Appels = 0;
  G->Colonne(1)->Creation = [&](TKOVAListe*, const QRect&, int, int, int, int, bool&) { ++Appels; };
  G->Colonne(2)->Creation = G->Colonne(1)->Creation;
  QTest::mouseDClick(G.get(), Qt::LeftButton, Qt::NoModifier, Point(1, 1));
  AttendreFinEditions();
  EXPECT_EQ(Appels, 2);
}

TEST_F(Interaction, SaisirTexteObligatoireEtMasques) {
  const QRect R = G->RectangleCellule({1, 2});
  auto Vider = [this](Qt::Key Fin) {
    QTimer::singleShot(0, G.get(), [this, Fin] {
      G->Editeur->clear();
      QTest::keyClick(G->Editeur, Fin);
    });
  };
  // The text Valider got, none when it was not called; Fin always runs.
  const auto Saisir = [&](const QString& Depart, bool Obligatoire, const QString& Masque) {
    std::optional<QString> Rendu;
    bool Fini = false;
    G->SaisirTexte(
        R, Depart, Obligatoire, Masque, [&](const QString& T) { Rendu = T; }, [&] { Fini = true; });
    for (int i = 0; i < 1000 && !Fini; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(Fini);
    return Rendu;
  };
  // An empty text confirmed: refused when required, given when not.
  Vider(Qt::Key_Return);
  EXPECT_EQ(Saisir(QStringLiteral("x"), true, QString()), std::nullopt);
  Vider(Qt::Key_Return);
  EXPECT_EQ(Saisir(QStringLiteral("y"), false, QString()), QString());
  // Esc cancels, required or not.
  Vider(Qt::Key_Escape);
  EXPECT_EQ(Saisir(QStringLiteral("z"), false, QString()), std::nullopt);

  struct Cas {
    const char* Delphi;
    const char* Qt;
    bool Garder;
  };
  for (const Cas& c : {Cas{"9999;1; ", "0000; ", true}, Cas{"!99/99/9999;1;_", "00/00/0000;_", true},
                       Cas{">LL<ll;0;_", ">AA<aa;_", false}, Cas{"\\A00:00", "\\A99:99;_", true}, Cas{"", "", true}}) {
    bool Garder = false;
    EXPECT_EQ(TEditeurListe::ConvertirMasque(QString::fromLatin1(c.Delphi), Garder), QString::fromLatin1(c.Qt))
        << c.Delphi;
    EXPECT_EQ(Garder, c.Garder) << c.Delphi;
  }

  // A date typed in a mask that keeps no literals.
  QTimer::singleShot(0, G.get(), [this] {
    EXPECT_EQ(G->Editeur->Texte(), QStringLiteral("01022026"));
    G->Editeur->selectAll();
    QTest::keyClicks(G->Editeur, QStringLiteral("03042026"));
    QTest::keyClick(G->Editeur, Qt::Key_Return);
  });
  EXPECT_EQ(Saisir(QStringLiteral("01/02/2026"), true, QStringLiteral("!99/99/9999;0;_")), QStringLiteral("03042026"));

  // Free text refuses what the data file cannot hold.
  QTimer::singleShot(0, G.get(), [this] {
    // Letters beyond ASCII, typed as the keyboard sends them.
    for (QChar c : QStringLiteral("é€ш")) {
      QKeyEvent Appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(G->Editeur, &Appui);
    }
    QTest::keyClick(G->Editeur, Qt::Key_Return);
  });
  EXPECT_EQ(Saisir(QString(), true, QString()), QStringLiteral("é€"));
}

// --- what was typed is kept, whatever ends the edit ------------------------------------------

TEST_F(Interaction, TabEntreeClicEtEchapDansUneCellule) {
  // Both columns are editable; each keeps the text typed in its cell, a
  // callback that always asks to stop (as most screens' do).
  G->Options = OG_Modification;
  std::map<std::pair<int, int>, std::string> Valeurs;
  std::vector<int> Fins;
  G->SurFinEdition = [&](TKOVAListe*, int C, int) { Fins.push_back(C); };
  auto Modifier = [&](TKOVAListe* S, const QRect& R, int C, int L, int, int, bool& Continuer) {
    Continuer = false;
    S->SaisirTexte(R, QStringLiteral("ancien"), true, QString(),
                   [&, C, L](const QString& Texte) { Valeurs[{C, L}] = Texte.toStdString(); });
  };
  G->Colonne(1)->Modification = Modifier;
  G->Colonne(2)->Modification = Modifier;
  using TV = std::map<std::pair<int, int>, std::string>;
  const struct {
    const char* Quoi;
    int Rang;  // the column double-clicked, after the fixed one
    std::vector<TEtapeEditeur> Etapes;
    TV Attendu;
    std::vector<int> Fins;  // creation numbers of the end events
  } cas[] = {
      {"Enter keeps", 0, {TaperPuis("7", Qt::Key_Return)}, {{{0, 4}, "7"}}, {1}},
      {"Tab keeps and goes on to the next cell of the row",
       0,
       {TaperPuis("7", Qt::Key_Tab), TaperPuis("8", Qt::Key_Return)},
       {{{0, 4}, "7"}, {{1, 4}, "8"}},
       {2}},
      {"Shift+Tab keeps and goes back",
       1,
       {TaperPuis("7", Qt::Key_Tab, Qt::ShiftModifier), TaperPuis("8", Qt::Key_Return)},
       {{{1, 4}, "7"}, {{0, 4}, "8"}},
       {1}},
      {"Backtab as some keyboards send it", 1, {TaperPuis("7", Qt::Key_Backtab), TaperPuis("8", Qt::Key_Escape)},
       {{{1, 4}, "7"}}, {}},
      {"Tab past the row's last cell ends the edit", 1, {TaperPuis("7", Qt::Key_Tab)}, {{{1, 4}, "7"}}, {2}},
      {"a click on another cell keeps",
       0,
       {TaperEt("7", [this] { QTest::mouseClick(G.get(), Qt::LeftButton, Qt::NoModifier, Point(2, 8)); })},
       {{{0, 4}, "7"}},
       {1}},
      {"the grid hidden keeps and ends", 0, {TaperEt("7", [this] { G->hide(); })}, {{{0, 4}, "7"}}, {1}},
      {"Escape alone drops", 0, {TaperPuis("7", Qt::Key_Escape)}, {}, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    Valeurs.clear();
    Fins.clear();
    EditerAvec(c.Rang, c.Etapes);
    EXPECT_EQ(Valeurs, c.Attendu);
    EXPECT_EQ(Fins, c.Fins);
    EXPECT_FALSE(EditionGrilleEnCours());
  }
}

// A cell left holding the text it opened on, whatever the way out, is no
// edit: Valider is not called (nothing written, nothing refused), Fin is,
// and Tab still goes on along the row. A text typed back to what it was
// is left as opened too; a masked text is compared as the mask reads it.
TEST_F(Interaction, UneCelluleQuitteeCommeElleSOuvraitNeValideRien) {
  G->Options = OG_Modification;
  VS Journal;
  G->Colonne(1)->Modification = [&](TKOVAListe* S, const QRect& R, int, int, int, int, bool& Continuer) {
    Continuer = false;
    S->SaisirTexte(
        R, QStringLiteral("ancien"), true, QString(),
        [&](const QString& T) { Journal.push_back("valider 0 " + T.toStdString()); },
        [&] { Journal.push_back("fin 0"); });
  };
  G->Colonne(2)->Modification = [&](TKOVAListe* S, const QRect& R, int, int, int, int, bool& Continuer) {
    Continuer = false;
    S->SaisirTexte(
        R, QStringLiteral("01/02/2026"), false, QStringLiteral("!99/99/9999;0;_"),
        [&](const QString& T) { Journal.push_back("valider 1 " + T.toStdString()); },
        [&] { Journal.push_back("fin 1"); });
  };
  const auto Touche = [](Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) -> TEtapeEditeur {
    return [K, M](TKOVAListe* L) { QTest::keyClick(L->Editeur, K, M); };
  };
  const auto Action = [](std::function<void()> A) -> TEtapeEditeur { return [A](TKOVAListe*) { A(); }; };
  const struct {
    const char* Quoi;
    int Rang;
    std::vector<TEtapeEditeur> Etapes;
    VS Journal;
  } cas[] = {
      {"Enter", 0, {Touche(Qt::Key_Return)}, {"fin 0"}},
      {"Tab, then Enter in the next cell", 0, {Touche(Qt::Key_Tab), Touche(Qt::Key_Return)}, {"fin 0", "fin 1"}},
      {"Shift+Tab, then Esc", 1, {Touche(Qt::Key_Backtab, Qt::ShiftModifier), Touche(Qt::Key_Escape)}, {"fin 1", "fin 0"}},
      {"a click on another cell", 0,
       {Action([this] { QTest::mouseClick(G.get(), Qt::LeftButton, Qt::NoModifier, Point(2, 8)); })}, {"fin 0"}},
      {"the grid hidden", 0, {Action([this] { G->hide(); })}, {"fin 0"}},
      {"its screen left", 0, {Action([this] { TerminerEditionsGrille(G.get()); })}, {"fin 0"}},
      {"the same text typed again", 0, {TaperPuis("ancien", Qt::Key_Return)}, {"fin 0"}},
      {"a masked text left", 1, {Touche(Qt::Key_Return)}, {"fin 1"}},
      {"a masked text typed again", 1, {TaperPuis("01022026", Qt::Key_Tab)}, {"fin 1"}},
      {"another text is given", 0, {TaperPuis("neuf", Qt::Key_Return)}, {"valider 0 neuf", "fin 0"}},
      {"another masked text is given", 1, {TaperPuis("02022026", Qt::Key_Return)}, {"valider 1 02022026", "fin 1"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    Journal.clear();
    EditerAvec(c.Rang, c.Etapes);
    EXPECT_EQ(Journal, c.Journal);
    EXPECT_FALSE(EditionGrilleEnCours());
  }
}

TEST_F(Interaction, LeRappelValideApresLeGestionnaireEtTabSuitApresLui) {
  // The callback form: the cell's handler returns with the editor open;
  // what ends the editor calls Valider from the event loop (a box of its
  // own running events meanwhile), and Tab's next cell opens once Valider
  // has returned, never inside it.
  G->Options = OG_Modification;
  std::vector<std::string> Journal;
  std::vector<int> Fins;
  G->SurFinEdition = [&](TKOVAListe*, int C, int) { Fins.push_back(C); };
  auto Modifier = [&](TKOVAListe* S, const QRect& R, int C, int, int, int, bool& Continuer) {
    Continuer = false;
    const std::string c = std::to_string(C);
    Journal.push_back("open " + c);
    S->SaisirTexte(R, QStringLiteral("ancien"), true, QString(), [&, c](const QString& T) {
      Journal.push_back("valider " + c + " " + T.toStdString() + (G->Editeur ? " editor open" : ""));
      QEventLoop Boite;
      QTimer::singleShot(5, &Boite, &QEventLoop::quit);
      Boite.exec();
      Journal.push_back("end " + c);
    });
    Journal.push_back("returned " + c);
  };
  G->Colonne(1)->Modification = Modifier;
  G->Colonne(2)->Modification = Modifier;
  const auto Vider = [this] {
    G->Editeur->clear();
    QTest::keyClick(G->Editeur, Qt::Key_Return);
  };
  const struct {
    const char* Quoi;
    int Rang;
    std::vector<TEtapeEditeur> Etapes;
    VS Journal;
    std::vector<int> Fins;
  } cas[] = {
      {"Enter", 0, {TaperPuis("7", Qt::Key_Return)}, {"open 0", "returned 0", "valider 0 7", "end 0"}, {1}},
      {"Tab",
       0,
       {TaperPuis("7", Qt::Key_Tab), TaperPuis("8", Qt::Key_Return)},
       {"open 0", "returned 0", "valider 0 7", "end 0", "open 1", "returned 1", "valider 1 8", "end 1"},
       {2}},
      {"Shift+Tab",
       1,
       {TaperPuis("7", Qt::Key_Backtab, Qt::ShiftModifier), TaperPuis("8", Qt::Key_Escape)},
       {"open 1", "returned 1", "valider 1 7", "end 1", "open 0", "returned 0"},
       {}},
      {"Tab past the row's last cell", 1, {TaperPuis("7", Qt::Key_Tab)}, {"open 1", "returned 1", "valider 1 7", "end 1"}, {2}},
      {"a click on another cell",
       0,
       {TaperEt("7",
                [&] {
                  QTest::mouseClick(G.get(), Qt::LeftButton, Qt::NoModifier, Point(2, 8));
                  Journal.push_back("clicked");
                })},
       {"open 0", "returned 0", "clicked", "valider 0 7", "end 0"},
       {1}},
      {"the grid hidden",
       0,
       {TaperEt("7",
                [&] {
                  G->hide();
                  Journal.push_back("hidden");
                })},
       {"open 0", "returned 0", "hidden", "valider 0 7", "end 0"},
       {1}},
      {"Esc", 0, {TaperPuis("7", Qt::Key_Escape)}, {"open 0", "returned 0"}, {}},
      {"a required text emptied", 0, {TaperEt("", Vider)}, {"open 0", "returned 0"}, {1}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    Journal.clear();
    Fins.clear();
    EditerAvec(c.Rang, c.Etapes);
    EXPECT_EQ(Journal, c.Journal);
    EXPECT_EQ(Fins, c.Fins);
    EXPECT_EQ(G->Colonne(1)->EtatEdition + G->Colonne(2)->EtatEdition, 0);
  }
}

TEST_F(Interaction, UnEcranQuittePendantLeRappelPartApresSaBoite) {
  // The screen left with the editor open: its Valider runs first, a
  // refusal box of its own letting queued events run, and the screen goes
  // only once it has returned; whether the editor was opened by a column's
  // walk or by the grid's own double click.
  for (const bool Parcours : {true, false}) {
    SCOPED_TRACE(Parcours ? "a column's walk" : "the grid's own double click");
    QWidget* Ecran = nullptr;
    TKOVAListe* L = nullptr;
    ASSERT_NO_FATAL_FAILURE(GrilleSurEcran(2, Ecran, L));
    const QPointer<QWidget> Garde(Ecran);
    std::vector<std::string> Journal;
    const auto Ouvrir = [&](TKOVAListe* S, const QRect& R) {
      S->SaisirTexte(R, QString(), true, QString(), [&](const QString& T) {
        Journal.push_back("kept " + T.toStdString());
        QEventLoop Boite;
        QTimer::singleShot(5, &Boite, &QEventLoop::quit);
        Boite.exec();
        Journal.push_back(Garde ? "screen there" : "screen gone");
      });
    };
    if (Parcours) {
      L->Colonne(1)->Modification = [&](TKOVAListe* S, const QRect& R, int, int, int, int, bool& Continuer) {
        Continuer = true;  // the walk would go on down the column
        Ouvrir(S, R);
      };
    } else {
      L->SurDoubleClick = [&](TKOVAListe* S, Qt::MouseButton, Qt::KeyboardModifiers, int C, int Li, int, int) {
        Ouvrir(S, S->RectangleCellule({C, Li}));
      };
    }
    const int Faites = TaperPuisLibererEcran(L, Ecran, Garde, Journal);
    EXPECT_EQ(Journal, (VS{"asked", "kept 5", "screen there", "freed"}));
    EXPECT_EQ(Faites, 1);
    EXPECT_FALSE(Garde);
    EXPECT_FALSE(EditionGrilleEnCours());
  }
}

TEST_F(Interaction, UnEcranQuitteEnPleineEditionPartApresElle) {
  // The grid on a screen that a button frees, as a page switch does; the
  // screen's callbacks use the screen once the editor has ended and post a
  // refresh to it, as the pages do.
  QWidget* Ecran = nullptr;
  TKOVAListe* L = nullptr;
  ASSERT_NO_FATAL_FAILURE(GrilleSurEcran(2, Ecran, L));
  const QPointer<QWidget> Garde(Ecran);
  std::vector<std::string> Journal;
  L->Colonne(1)->Modification = [&](TKOVAListe* S, const QRect& R, int, int, int, int, bool& Continuer) {
    Continuer = true;  // the walk would go on down the column
    S->SaisirTexte(
        R, QString(), true, QString(), [&](const QString& Texte) { Journal.push_back("kept " + Texte.toStdString()); },
        [&] {
          Journal.push_back(Garde ? "screen there" : "screen gone");
          QMetaObject::invokeMethod(
              Ecran, [&] { Journal.push_back("refresh"); }, Qt::QueuedConnection);
        });
  };
  const int Faites = TaperPuisLibererEcran(L, Ecran, Garde, Journal);
  EXPECT_EQ(Journal, (VS{"asked", "kept 5", "screen there", "refresh", "freed"})) << "nothing freed under the edit";
  EXPECT_FALSE(Garde);
  EXPECT_EQ(Faites, 1);
  EXPECT_FALSE(EditionGrilleEnCours());

  // Without an edit under way the action runs at once.
  bool Fait = false;
  ApresEditionGrille(nullptr, [&] { Fait = true; });
  EXPECT_TRUE(Fait);
}

TEST_F(Interaction, CeQuUneEditionLaissePourApresRetientSonEcran) {
  // A screen whose cell edit leaves a rebuild for after it, the rebuild
  // letting queued events run midway (as a progress window does); a button
  // that frees the screen clicked during the edit.
  QWidget* Ecran = nullptr;
  TKOVAListe* L = nullptr;
  ASSERT_NO_FATAL_FAILURE(GrilleSurEcran(3, Ecran, L));
  const QPointer<QWidget> Garde(Ecran);
  std::vector<std::string> Journal;
  const auto Modifier = [&](TKOVAListe* S, const QRect& R, int C, int, int, int, bool& Continuer) {
    Continuer = false;
    S->SaisirTexte(R, QString(), true, QString(), [&, S, C](const QString& Texte) {
      Journal.push_back("kept " + Texte.toStdString());
      ApresSaisieGrille(S, Ecran, [&, C] {
        Journal.push_back("rebuild " + std::to_string(C));
        QCoreApplication::processEvents();
        Journal.push_back(Garde ? "screen there" : "screen gone");
      });
    });
  };
  L->Colonne(1)->Modification = Modifier;
  L->Colonne(2)->Modification = Modifier;
  const auto Liberer = [&] {
    ApresEditionGrille(Ecran, [&] {
      Journal.push_back("freed");
      delete Garde.data();
    });
  };

  // Tab: the rebuild waits for the walk along the row; the screen counts
  // as editing until the rebuild has returned.
  auto Faites = PiloterEditeurs(L, {TaperPuis("5", Qt::Key_Tab), TaperPuis("6", Qt::Key_Return)});
  QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, PointCellule(L, 1, 2));
  AttendreFinEditions();
  EXPECT_EQ(Journal, (VS{"kept 5", "kept 6", "rebuild 1", "screen there", "rebuild 2", "screen there"}));
  EXPECT_EQ(Faites->Faites, 2);
  EXPECT_FALSE(EditionGrilleEnCours());

  // The screen left during the edit: freed once the rebuild has returned,
  // never under it.
  Journal.clear();
  Faites = PiloterEditeurs(L, {TaperEt("7", Liberer)});
  QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, PointCellule(L, 1, 2));
  AttendreFinEditions();
  for (int i = 0; i < 3 && Garde; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(Journal, (VS{"kept 7", "rebuild 1", "screen there", "freed"}));
  EXPECT_FALSE(Garde);
  EXPECT_FALSE(EditionGrilleEnCours());
}

TEST_F(Interaction, UnTravailDEditionMeurtAvecSonEcran) {
  // A rebuild left by an edit of a screen freed before it runs never runs,
  // and holds nothing once gone.
  auto* Ecran = new QWidget;
  const QPointer<QWidget> Garde(Ecran);
  bool Fait = false;
  ApresSaisieGrille(G.get(), Ecran, [&] { Fait = true; });
  EXPECT_TRUE(EditionGrilleEnCours(G.get()));
  delete Ecran;
  QCoreApplication::processEvents();
  EXPECT_FALSE(Fait);
  EXPECT_FALSE(EditionGrilleEnCours());
}

TEST_F(Interaction, UnNombreRefuseLeDitDansUneBoite) {
  const struct {
    const char* Texte;
    int32_t Min, Max;
    bool Pris;
    int32_t Valeur;
    const char* Message;
  } cas[] = {
      {"12", 0, INT32_MAX, true, 12, nullptr},
      {" 3 ", 0, INT32_MAX, true, 3, nullptr},
      {"abc", 0, INT32_MAX, false, -1, " Vous devez saisir un nombre entier."},
      {"", 0, INT32_MAX, false, -1, " Vous devez saisir un nombre entier."},
      {"2,5", 0, INT32_MAX, false, -1, " Vous devez saisir un nombre entier."},
      {"-1", 0, INT32_MAX, false, -1, " Vous devez saisir un nombre entier supérieur ou égal à 0."},
      {"99999999999", 0, INT32_MAX, false, -1, " Vous devez saisir un nombre entier supérieur ou égal à 0."},
      {"11", 1, 10, false, -1, " Vous devez saisir un nombre entier compris entre 1 et 10."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Texte);
    Messages.Vider();
    int32_t v = -1;
    EXPECT_EQ(LireEntierCellule(QString::fromUtf8(c.Texte), v, c.Min, c.Max), c.Pris);
    EXPECT_EQ(v, c.Valeur) << "a refused text leaves the value";
    if (c.Message)
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{c.Message});
    else
      EXPECT_TRUE(Messages.Boites.empty());
  }
}
