// The article grid: columns, binding, layout, scroll bars and painting.
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/LargeurColonne.h"
#include "support/TableEssai.h"
#include "support/qt/Disposition.h"
#include "support/qt/SupportQt.h"

namespace {

class Liste : public TestQt {};

}  // namespace

TEST_F(Liste, ColonnesLargeurOrdreEtSurvol) {
  TListeColonne L(nullptr, true);
  TColonne* A = L.AjouterColonne();
  TColonne* B = L.AjouterColonne();
  TColonne* C = L.AjouterColonne();
  EXPECT_EQ(A->Position, 0);
  EXPECT_EQ(C->Position, 2);
  A->SetLargeur(2);
  EXPECT_EQ(A->Largeur, 5);
  B->SetLargeur(0);
  EXPECT_EQ(B->Largeur, 5);
  B->SetLargeur(120);
  EXPECT_EQ(B->Largeur, 120);

  // A hidden column goes after the visible ones and keeps its creation number.
  A->SetVisible(false);
  EXPECT_EQ(L.ColonneVisible(0), B);
  EXPECT_EQ(L.ColonneVisible(1), C);
  EXPECT_EQ(L.ColonneVisible(2), A);
  EXPECT_EQ(L.ColonneVisible(3), nullptr);
  EXPECT_EQ(L.Colonne(0), A);
  EXPECT_EQ(L.NumeroCreation(A), 0);
  EXPECT_EQ(L.Colonne(3), nullptr);

  // One hot header at a time; both notifications fire.
  std::vector<std::pair<TColonne*, int>> Avis;
  for (TColonne* c : {A, B, C}) c->SurChangement = [&](TColonne* S) { Avis.emplace_back(S, S->EnteteSurvole); };
  B->SetEnteteSurvole(true);
  C->SetEnteteSurvole(true);
  EXPECT_FALSE(B->EnteteSurvole);
  EXPECT_TRUE(C->EnteteSurvole);
  EXPECT_EQ(Avis, (std::vector<std::pair<TColonne*, int>>{{B, 1}, {C, 1}, {B, 0}}));
  C->SetEnteteSurvole(true);  // unchanged: no notification
  EXPECT_EQ(Avis.size(), 3u);

  // Emptied: positions start again, Ids go on.
  const int32_t DernierId = C->Id;
  L.Vider();
  EXPECT_EQ(L.Ids.Nombre(), 0);
  TColonne* D = L.AjouterColonne();
  EXPECT_EQ(D->Position, 0);
  EXPECT_GT(D->Id, DernierId);
}

TEST_F(Liste, GrilleNeuveEtLiaisonAUneTable) {
  TKOVAListe G;
  EXPECT_EQ(G.NombreColonnes(), 5);
  EXPECT_EQ(G.NombreLignes(), 5);
  EXPECT_EQ(G.NombreLignesFixes(), 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(G.Colonne(i)->Titre, QString::number(i));
    EXPECT_EQ(G.HauteurLigne(i), 20);
  }
  EXPECT_EQ(G.LargeurBordure(), 2);
  EXPECT_EQ(G.LargeurTotale(), 2 * 2 + 2 + 5 * 80);

  TTableEnr T;
  for (int i = 0; i < 12; ++i) T.Ajout("n" + std::to_string(i), i);
  G.SetNombreLignesFixes(1);
  G.SetTable(&T);
  EXPECT_EQ(G.NombreLignes(), 13);
  static_cast<TEnr*>(T.ArticleParPosition(4))->SetVisible(false);
  G.Actualiser(false);
  EXPECT_EQ(G.NombreLignes(), 12);

  // Rows follow the current index, reversed on demand.
  T.IndexCourant = 1;
  G.Actualiser(false);
  EXPECT_EQ(static_cast<TEnr*>(G.ArticleLigne(1))->Valeur, 0);
  EXPECT_EQ(static_cast<TEnr*>(G.ArticleLigne(11))->Valeur, 11);
  EXPECT_EQ(G.ArticleLigne(0), nullptr);
  G.OrdreInverse = 1;
  EXPECT_EQ(static_cast<TEnr*>(G.ArticleLigne(1))->Valeur, 11);

  // The rows of the table's selected articles are selected again.
  G.GenreSelection = TKOVAListe::Sel_MultiLigne;
  T.Selectionner(T.ArticleParPosition(11)->Id);  // value 11
  T.Selectionner(T.ArticleParPosition(4)->Id);   // hidden: no row
  G.Actualiser(false);
  ASSERT_EQ(G.NombreLignesSelectionnees(), 1);
  EXPECT_EQ(G.LigneSelection(0), 1);
}

TEST_F(Liste, BarresDeDefilement) {
  TKOVAListe G;
  G.resize(300, 200);
  G.show();
  G.SetNombreLignes(3);
  EXPECT_FALSE(G.BarreVerticaleVisible());
  const int Largeur = G.ZoneCellules.width();
  G.SetNombreLignes(30);
  ASSERT_TRUE(G.BarreVerticaleVisible());
  EXPECT_EQ(G.ZoneCellules.width(), Largeur - 16);
  // Five columns of 80 overflow 300 pixels: a horizontal bar too.
  EXPECT_NE(G.BarreHorizontale, nullptr);

  // One line down: one row of 20 pixels; with rows of 5, two rows.
  EXPECT_EQ(G.LigneHaut, 0);
  G.BarreVerticale->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(G.LigneHaut, 1);
  EXPECT_EQ(G.BarreVerticale->value(), 20);
  G.BarreVerticale->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(G.LigneHaut, 0);
  G.SetHauteurLigneDefaut(5);
  G.SetNombreLignes(200);
  G.DefilerVers(0, 0);
  G.BarreVerticale->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(G.LigneHaut, 2);
  // Dragging snaps to the next row boundary in the direction of the move.
  G.SetHauteurLigneDefaut(20);
  G.DefilerVers(0, 0);
  G.BarreVerticale->setSliderPosition(27);
  G.BarreVerticale->triggerAction(QAbstractSlider::SliderMove);
  EXPECT_EQ(G.BarreVerticale->value(), 40);
  // The end position shows the last row whole at the bottom.
  G.BarreVerticale->triggerAction(QAbstractSlider::SliderToMaximum);
  const int Dernier = G.NombreLignes() - 1;
  EXPECT_EQ(G.LigneBas, Dernier);
  EXPECT_LE(G.RectangleCellule({0, Dernier}).bottom() + 1, G.ZoneCellules.bottom() + 1);
  EXPECT_EQ(G.BarreVerticale->maximum() % 20, 0);

  TKOVAListe N;
  N.resize(100, 60);
  N.SetScrollBarStyle(sbsNone);
  N.SetNombreLignes(50);
  EXPECT_FALSE(N.BarreVerticaleVisible());
  EXPECT_EQ(N.BarreHorizontale, nullptr);
}

TEST_F(Liste, CelluleEnPositionEtRectangles) {
  TKOVAListe G;
  G.resize(600, 300);
  G.SetNombreColonnes(3);
  G.SetNombreLignesFixes(1);
  G.SetNombreLignes(4);
  const QRect R = G.RectangleCellule({1, 2});
  // A cell starts one pixel right of and below its grid lines.
  EXPECT_EQ(R, QRect(2 + 80 + 1, 2 + 40 + 1, 79, 19));
  EXPECT_EQ(G.CelluleEnPoint(R.center()), (TCellule{1, 2}));
  EXPECT_EQ(G.CelluleEnPosition(2 + 80, 2 + 40), (TCellule{0, 1}));  // the lines belong to the cell before
  EXPECT_EQ(G.CelluleEnPosition(2 + 3 * 80 + 5, 30), TCellule{});    // right of the last column
  EXPECT_EQ(G.CelluleEnPosition(30, 2 + 4 * 20 + 5), TCellule{});    // below the last row
  EXPECT_EQ(G.CelluleEnPosition(-1, 10), TCellule{});
  EXPECT_EQ(G.RectangleColonnes(R, 0, 2), QRect(3, R.top(), 240, R.height()));
  EXPECT_EQ(G.RectangleLigne(R, 1, 0), QRect(3, R.top(), 239, R.height()));
  EXPECT_EQ(G.HauteurTotale(), 2 * 2 + 2 + 4 * 20);
}

TEST_F(Liste, EcrireTexteCoupeAvecUnPoint) {
  const QFont F(QStringLiteral("Arial"), 10);
  const QFontMetrics M(F);
  const QString Long = QStringLiteral("Appartement avec vue sur la mer");
  struct Cas {
    QString Texte;
    int Largeur;
  };
  for (const Cas& c :
       {Cas{Long, 40}, Cas{Long, 80}, Cas{QStringLiteral("AB"), 1}, Cas{QStringLiteral("Studio"), 1000}}) {
    const QString R = TKOVAListe::CouperTexte(c.Texte, M, c.Largeur);
    if (M.horizontalAdvance(c.Texte) <= c.Largeur) {
      EXPECT_EQ(R, c.Texte);
      continue;
    }
    EXPECT_TRUE(R.endsWith(QLatin1Char('.'))) << R.toStdString();
    EXPECT_TRUE(c.Texte.startsWith(R.chopped(1)));
    // Never wider than the space, unless only "." is left.
    if (R.size() > 1) {
      EXPECT_LE(M.horizontalAdvance(R), c.Largeur);
    }
    // One more letter would not fit.
    if (R.size() < c.Texte.size()) {
      EXPECT_GT(M.horizontalAdvance(c.Texte.left(R.size()) + QLatin1Char('.')), c.Largeur);
    }
  }
  EXPECT_EQ(TKOVAListe::CouperTexte(QStringLiteral("W"), M, 1), QStringLiteral("W"));

  // Written in a cell: clipped to it, whatever the text.
  TKOVAListe G;
  G.resize(300, 100);
  G.SetNombreColonnes(2);
  G.SetNombreLignes(1);
  G.Colonne(0)->DessinCellule = [&](TKOVAListe* S, const QRect& Rc, int, int) {
    S->Canvas()->setBrush(Qt::white);
    S->EcrireTexte(Long + Long, Rc, 0, 1, false);
  };
  const QImage I = Rendu(G);
  const QRect Cel = G.RectangleCellule({0, 0});
  // The next cell stays white.
  for (int y = Cel.top(); y <= Cel.bottom(); ++y) EXPECT_EQ(I.pixelColor(Cel.right() + 3, y), QColor(Qt::white));
}

// A text written cut shows whole in the tooltip of its cell; a text that
// shows whole has none, nor a cut text once its column is widened and
// painted again.
TEST_F(Liste, UnTexteCoupeSeLitEntierDansSaBulle) {
  const QString Long = QStringLiteral("Famille 1105 (solde créditeur)");
  const QString Court = QStringLiteral("Dupont");
  TKOVAListe G;
  G.resize(300, 100);
  G.SetNombreColonnes(2);
  G.SetNombreLignes(2);
  G.SetLargeurColonne(0, 60);
  G.SetLargeurColonne(1, 60);
  G.Colonne(0)->DessinCellule = [&](TKOVAListe* S, const QRect& Rc, int, int L) {
    S->EcrireTexte(L == 0 ? Long : Court, Rc, 0, 1, true);
  };
  G.show();
  // The tooltip the cell shows, the last one gone first (it fades).
  const auto Bulle = [&](int Ligne) -> QString {
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    const QRect Cellule = G.RectangleCellule({0, Ligne});
    const QPoint P(Cellule.left() + 10, Cellule.center().y());
    QHelpEvent E(QEvent::ToolTip, P, G.mapToGlobal(P));
    QApplication::sendEvent(&G, &E);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  struct TCas {
    const char* Quoi;
    int Largeur;
    int Ligne;
    QString Attendu;
  };
  for (const TCas& C : {TCas{"nom entier", 60, 1, QString()}, TCas{"nom coupé", 60, 0, Long},
                        TCas{"colonne élargie", 400, 0, QString()}}) {
    SCOPED_TRACE(C.Quoi);
    G.SetLargeurColonne(0, C.Largeur);
    Rendu(G);
    EXPECT_EQ(Bulle(C.Ligne), C.Attendu);
  }
  QToolTip::hideText();
}

// A column of names fitted to its widest text, never narrower than made nor
// wider than its limit; the window walk's check finds a name cut in a
// column short of its limit, and takes one cut at the limit (shown whole in
// its tooltip) as meant.
TEST_F(Liste, UneColonneDeNomsVaJusquASaLimite) {
  const QString Court = QStringLiteral("Dupont"), Moyen = QStringLiteral("Partenaire Centrale 2"),
                Long = QStringLiteral(
                    "Autres impôts, taxes et versements assimilés (administrations des impôts) "
                    "et taxes sur le chiffre d'affaires");
  TKOVAListe G;
  G.resize(600, 100);
  G.SetNombreColonnes(1);
  G.SetNombreLignes(1);
  QString Ecrit;
  G.Colonne(0)->DessinCellule = [&](TKOVAListe* S, const QRect& Rc, int, int) {
    S->EcrireTexte(Ecrit, Rc, 0, 1, true);
  };
  const QFontMetrics M(G.font());
  struct TCas {
    const char* Quoi;
    QString Texte;
    int Minimum;
    int Attendue;
    bool ALimite;
  };
  const int Limite = LargeurTexteLimite;
  for (const TCas& C : {TCas{"court : sa largeur faite", Court, 80, 80, false},
                        TCas{"moyen : son texte entier", Moyen, 80, M.horizontalAdvance(Moyen) + 8, false},
                        TCas{"long : la limite", Long, 80, Limite, true},
                        TCas{"faite plus large que la limite", Long, Limite + 40, Limite + 40, true}}) {
    SCOPED_TRACE(C.Quoi);
    ASSERT_LT(M.horizontalAdvance(Court) + 8, 80);
    ASSERT_GT(M.horizontalAdvance(Long), Limite + 40);
    Ecrit = C.Texte;
    G.AjusterColonneTextes(0, {Court, C.Texte}, C.Minimum);
    EXPECT_EQ(G.LargeurColonne(0), C.Attendue);
    EXPECT_EQ(G.ColonneALimite(G.Colonne(0)), C.ALimite);
    G.show();
    TRapportDisposition R;
    VerifierFenetreDisposition(&G, EcransDispositionFenetres[0], R);
    EXPECT_TRUE(R.Vide()) << R.Texte();
  }
  // The same name in a column made narrower by hand is a fault.
  G.Colonne(0)->LargeurLimite = 0;
  G.SetLargeurColonne(0, 80);
  Ecrit = Moyen;
  TRapportDisposition R;
  VerifierFenetreDisposition(&G, EcransDispositionFenetres[0], R);
  EXPECT_NE(R.Texte().find("texte coupé"), std::string::npos) << R.Texte();
}

TEST_F(Liste, PeintureDesSeulesLignesVisibles) {
  TTableEnr T;
  for (int i = 0; i < 5000; ++i) T.Ajout("n" + std::to_string(100000 + i), i);
  TKOVAListe G;
  G.resize(400, 300);
  G.SetNombreColonnes(2);
  G.SetNombreLignesFixes(1);
  std::vector<int> Lignes;
  G.Colonne(0)->DessinCellule = [&](TKOVAListe*, const QRect&, int, int L) { Lignes.push_back(L); };
  G.SetTable(&T);
  Rendu(G);
  // About 14 rows of 20 pixels fit: never the 5000.
  ASSERT_FALSE(Lignes.empty());
  EXPECT_LE(Lignes.size(), 16u);
  EXPECT_EQ(Lignes.front(), 0);
  Lignes.clear();
  G.DefilerVers(1 + 4000, 0);
  Rendu(G);
  ASSERT_FALSE(Lignes.empty());
  EXPECT_EQ(Lignes.front(), 4000);
  EXPECT_LE(Lignes.size(), 16u);
}

TEST_F(Liste, FondsFlecheDeTriEtHachures) {
  TTableEnr T;
  for (int i = 0; i < 4; ++i) T.Ajout("n" + std::to_string(i), i);
  TKOVAListe G;
  G.resize(400, 200);
  G.SetNombreColonnes(2);
  G.SetNombreLignesFixes(1);
  G.GenreSelection = TKOVAListe::Sel_MonoLigne;
  G.Options = OG_Modification;
  G.AvecTri = true;
  G.Colonne(1)->Modification = [](TKOVAListe*, const QRect&, int, int, int, int, bool&) {};
  G.Colonne(0)->DessinCellule = [](TKOVAListe* S, const QRect& R, int, int L) {
    if (L == 2) S->HachurerCellule(R, clRed, 4, 1);  // data row 2: grid row 3
  };
  G.SetTable(&T);
  G.SelectionnerLigne(1);
  G.ColonneTri = 0;
  const QImage I = Rendu(G);
  auto Milieu = [&](int C, int L) { return I.pixelColor(G.RectangleCellule({C, L}).topLeft() + QPoint(3, 3)); };
  EXPECT_EQ(Milieu(0, 1), QColor(119, 255, 119));  // selected row
  EXPECT_EQ(Milieu(0, 2), QColor(Qt::white));
  EXPECT_EQ(Milieu(1, 2), QColor(225, 255, 225));  // editable column
  EXPECT_EQ(Milieu(1, 0), QColor(226, 226, 226));  // header
  // The black arrow under the sort column's header.
  const QRect H = G.RectangleCellule({0, 0});
  EXPECT_EQ(I.pixelColor(H.left() + (H.width() - 7) / 2 + 3, H.bottom() - 2), QColor(Qt::black));
  // Hatched cell: some red pixels.
  const QRect Hc = G.RectangleCellule({0, 3});
  int Rouges = 0;
  for (int x = Hc.left(); x <= Hc.right(); ++x)
    for (int y = Hc.top(); y <= Hc.bottom(); ++y) Rouges += I.pixelColor(x, y) == QColor(Qt::red);
  EXPECT_GT(Rouges, 10);
}

// A grid larger than its cells (the room its screen keeps for a scroll
// bar): right of the last column's edge and below the last row's there is
// only the grid's colour, in the header rows as in the rows, whether the
// header is one row or two.
TEST_F(Liste, RienADroiteDeLaDerniereColonne) {
  TTableEnr T;
  for (int i = 0; i < 3; ++i) T.Ajout("n" + std::to_string(i), i);
  for (const int Fixes : {1, 2}) {
    SCOPED_TRACE(Fixes);
    TKOVAListe G;
    G.resize(400, 200);
    G.SetNombreColonnes(2);
    G.SetNombreLignesFixes(Fixes);
    G.Colonne(1)->DessinEntete = [](TKOVAListe* S, const QRect& R, int, int) {
      S->EcrireTexte(QStringLiteral("Crédit"), R, 1, 1, true);
    };
    G.SetTable(&T);
    const QImage I = Rendu(G);
    const QRect Derniere = G.RectangleCellule({1, 0});
    const int Bas = G.RectangleCellule({1, Fixes + 2}).bottom();
    std::vector<std::string> Taches;
    const int Fin = G.width() - 2 * G.LargeurBordure(), FinY = G.height() - 2 * G.LargeurBordure();
    for (int x = G.LargeurBordure(); x < Fin; ++x)
      for (int y = G.LargeurBordure(); y < FinY; ++y)
        if ((x > Derniere.right() || y > Bas) && I.pixelColor(x, y) != G.Color)
          Taches.push_back(std::to_string(x) + "," + std::to_string(y));
    EXPECT_TRUE(Taches.empty()) << Taches.size() << " pixels, first " << Taches.front();
  }
}

namespace {

// The region of the grid's paints while Action runs and its events are
// processed.
struct TPeintures : QObject {
  QRegion Zone;
  int Nombre = 0;
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() == QEvent::Paint) {
      ++Nombre;
      Zone += static_cast<QPaintEvent*>(E)->region();
    }
    return false;
  }
};

}  // namespace

// A text written by the grid is the same pixels as QPainter::drawText
// writes at the same place, the first time (laid out) and the next ones
// (kept), in the fonts and alignments the screens use.
TEST_F(Liste, UnTexteEcritCommeDrawTextLeFerait) {
  const QStringList Textes = {QStringLiteral("Créances clients"), QStringLiteral("-1 234 567,89"),
                              QStringLiteral("01/02/2025"), QStringLiteral("W"), QStringLiteral("Fournisseurs & dettes")};
  for (const bool Gras : {false, true}) {
    SCOPED_TRACE(Gras);
    TKOVAListe G;
    G.resize(600, 200);
    G.SetNombreColonnes(1);
    G.SetLargeurColonne(0, 500);
    G.SetNombreLignes(int(Textes.size()));
    G.Colonne(0)->DessinCellule = [&](TKOVAListe* S, const QRect& R, int, int L) {
      QFont F = S->Canvas()->font();
      F.setBold(Gras);
      S->Canvas()->setFont(F);
      S->EcrireTexte(Textes[L], R, L % 3, 1, true);
    };
    // Laid out, then kept.
    const QImage Premiere = Rendu(G), Seconde = Rendu(G);
    // Each text at the place the grid computes, by drawText.
    QImage Attendue = Premiere;
    {
      QPainter P(&Attendue);
      QFont F = G.font();
      F.setBold(Gras);
      P.setFont(F);
      P.setPen(Qt::black);
      const QFontMetrics M(P.font());
      for (int L = 0; L < Textes.size(); ++L) {
        const QRect R = G.RectangleCellule({0, L});
        P.fillRect(R, Qt::white);
        const int w = M.horizontalAdvance(Textes[L]);
        const int x = L % 3 == 1 ? R.right() + 1 - w - 2 : L % 3 == 2 ? R.left() + (R.width() - w) / 2 : R.left() + 2;
        const int y = R.top() + (R.height() - M.height()) / 2 + 1;
        P.save();
        P.setClipRect(R);
        P.drawText(QPoint(x, y + M.ascent()), Textes[L]);
        P.restore();
      }
    }
    EXPECT_EQ(Premiere, Attendue);
    EXPECT_EQ(Seconde, Attendue);
  }
}

// A grid refreshed cell by cell (ActualiserCellules) repaints the cells
// whose signature moved, and only them: a value changed, a row selected;
// the rows not as many, all of it. What the window shows is then what the
// grid paints anew.
TEST_F(Liste, SeulesLesCellulesQuiChangentSontRepeintes) {
  TTableEnr T;
  for (int i = 0; i < 30; ++i) T.Ajout("n" + std::to_string(100 + i), i);
  QWidget Fenetre;
  Fenetre.resize(420, 320);
  auto* G = new TKOVAListe(&Fenetre);
  G->setGeometry(10, 10, 400, 300);
  G->SetNombreColonnes(3);
  G->SetNombreLignesFixes(1);
  G->GenreSelection = TKOVAListe::Sel_MonoLigne;
  auto Texte = [G](int C, int L) -> std::string {
    const auto* e = static_cast<const TEnr*>(G->ArticleLigne(L + G->NombreLignesFixes()));
    return !e ? std::string() : C == 0 ? e->Nom : C == 1 ? std::to_string(e->Valeur) : std::to_string(e->Valeur % 7);
  };
  for (int c = 0; c < 3; ++c)
    G->Colonne(c)->DessinCellule = [Texte](TKOVAListe* S, const QRect& R, int C, int L) {
      S->EcrireTexte(QString::fromStdString(Texte(C, L)), R, 0, 1, true);
    };
  G->SurSignatureCellule = [Texte](int C, int L, std::string& S) { S += Texte(C, L); };
  G->SetTable(&T);
  Fenetre.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
  auto Traiter = [] {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  };
  Traiter();
  TPeintures Espion;
  G->installEventFilter(&Espion);
  // The grid refreshed, its paints noted, then what the window shows
  // compared with the grid painted anew (a paint the spy does not see).
  auto Rafraichir = [&] {
    Espion.Zone = QRegion();
    Espion.Nombre = 0;
    G->ActualiserCellules(false);
    Traiter();
    G->removeEventFilter(&Espion);
    EXPECT_EQ(Montre(*G), Neuve(*G));
    G->installEventFilter(&Espion);
  };
  auto Cellule = [G](int C, int L) {
    const QRect R = G->RectangleCellule({C, L + G->NombreLignesFixes()});
    return R.adjusted(-1, -1, 0, 0);
  };

  // Nothing moved: nothing painted.
  Rafraichir();
  EXPECT_EQ(Espion.Nombre, 0);

  // Row 4's value: its columns 1 and 2 (4 % 7 then 1004 % 7), not its name.
  TEnr* e = static_cast<TEnr*>(G->ArticleLigne(4 + 1));
  e->Valeur = 1004;
  Rafraichir();
  EXPECT_TRUE(Espion.Zone.contains(Cellule(1, 4)));
  EXPECT_TRUE((QRegion(Cellule(2, 4)) - Espion.Zone).isEmpty());
  EXPECT_TRUE((QRegion(Cellule(1, 4)) - Espion.Zone).isEmpty());
  EXPECT_FALSE(Espion.Zone.intersects(Cellule(0, 4).adjusted(1, 1, -1, -1)));
  for (int L : {3, 5, 10}) EXPECT_FALSE(Espion.Zone.intersects(Cellule(1, L).adjusted(1, 1, -1, -1))) << L;

  // A row selected: its three cells, its background moved.
  T.SelectionnerSeul(T.ArticleParPosition(0)->Id);
  const int Choisie = T.Position(T.ArticleParPosition(0), T.IndexCourant, false);
  Rafraichir();
  for (int c = 0; c < 3; ++c) EXPECT_TRUE((QRegion(Cellule(c, Choisie)) - Espion.Zone).isEmpty()) << c;

  // One row more: the whole grid.
  T.Ajout("n999", 999);
  Rafraichir();
  EXPECT_TRUE((QRegion(G->rect().adjusted(2, 2, -2, -2)) - Espion.Zone).isEmpty());
  G->removeEventFilter(&Espion);
}

// A grid refreshed cell by cell with a stamp of what its cells show: given
// the same stamp, the grid as it was, it asks no cell's signature and
// repaints nothing; what moved in the grid itself meanwhile (a row
// selected, the order reversed, a column widened) or a stamp moved with a
// value is repainted as without a stamp, and what the window shows is
// then what the grid paints anew.
TEST_F(Liste, LaMemeEstampilleNeCompareAucuneCellule) {
  TTableEnr T;
  for (int i = 0; i < 30; ++i) T.Ajout("n" + std::to_string(100 + i), i);
  QWidget Fenetre;
  Fenetre.resize(420, 320);
  auto* G = new TKOVAListe(&Fenetre);
  G->setGeometry(10, 10, 400, 300);
  G->SetNombreColonnes(3);
  G->SetNombreLignesFixes(1);
  G->GenreSelection = TKOVAListe::Sel_MonoLigne;
  auto Texte = [G](int C, int L) -> std::string {
    const auto* e = static_cast<const TEnr*>(G->ArticleLigne(L + G->NombreLignesFixes()));
    return !e ? std::string() : C == 0 ? e->Nom : C == 1 ? std::to_string(e->Valeur) : std::to_string(e->Valeur % 7);
  };
  for (int c = 0; c < 3; ++c)
    G->Colonne(c)->DessinCellule = [Texte](TKOVAListe* S, const QRect& R, int C, int L) {
      S->EcrireTexte(QString::fromStdString(Texte(C, L)), R, 0, 1, true);
    };
  int Demandees = 0;
  G->SurSignatureCellule = [&Demandees, Texte](int C, int L, std::string& S) {
    ++Demandees;
    S += Texte(C, L);
  };
  G->SetTable(&T);
  Fenetre.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
  auto Traiter = [] {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  };
  Traiter();
  TPeintures Espion;
  uint64_t Estampille = 1;
  // One refresh, its paints and the signatures it asked noted.
  auto Rafraichir = [&] {
    G->installEventFilter(&Espion);
    Espion.Zone = QRegion();
    Espion.Nombre = 0;
    Demandees = 0;
    G->ActualiserCellules(false, Estampille);
    Traiter();
    G->removeEventFilter(&Espion);
  };
  // Each shown data cell by its place: what shows of its rectangle with
  // its grid lines (inside the bevels), its text and whether its row is
  // selected.
  struct TCellule {
    QRect Rect;
    std::string Texte;
    bool Choisie;
    bool operator==(const TCellule&) const = default;
  };
  auto Cellules = [&] {
    std::vector<TCellule> V;
    for (int r = std::max(G->LigneHaut, G->NombreLignesFixes()); r <= G->LigneBas; ++r)
      for (int c = 0; c < 3; ++c)
        V.push_back({G->RectangleCellule({c, r}).adjusted(-1, -1, 0, 0).intersected(G->rect().adjusted(2, 2, -2, -2)),
                     Texte(c, r - G->NombreLignesFixes()),
                     G->EstLigneSelectionnee(r)});
    return V;
  };
  // The grid painted, then compared once.
  Rafraichir();
  Rafraichir();

  const std::pair<const char*, std::function<void()>> Cas[] = {
      {"rien", [] {}},
      {"une ligne choisie", [&] { T.SelectionnerSeul(static_cast<TEnr*>(G->ArticleLigne(6 + 1))->Id); }},
      {"une autre ligne choisie", [&] { T.SelectionnerSeul(static_cast<TEnr*>(G->ArticleLigne(2 + 1))->Id); }},
      {"plus de ligne choisie", [&] { T.ViderSelection(); }},
      {"l'ordre inverse", [&] { G->OrdreInverse = 1; }},
      {"une colonne elargie", [&] { G->SetLargeurColonne(0, G->LargeurColonne(0) + 20); }},
      {"une valeur, l'estampille deplacee",
       [&] {
         static_cast<TEnr*>(G->ArticleLigne(G->LigneHaut + 4))->Valeur += 1000;
         ++Estampille;
       }},
  };
  for (const auto& [Nom, Changer] : Cas) {
    SCOPED_TRACE(Nom);
    const std::vector<TCellule> Avant = Cellules();
    Changer();
    Rafraichir();
    // Each cell that shows something else, or elsewhere, repainted.
    const std::vector<TCellule> Apres = Cellules();
    int Changees = 0;
    for (size_t i = 0; i < Apres.size(); ++i) {
      if (i < Avant.size() && Apres[i] == Avant[i]) continue;
      ++Changees;
      EXPECT_TRUE((QRegion(Apres[i].Rect) - Espion.Zone).isEmpty()) << Apres[i].Texte;
    }
    EXPECT_EQ(Changees == 0, std::string(Nom) == "rien");
    if (Changees == 0) {
      EXPECT_EQ(Espion.Nombre, 0);
    }
    // What the window shows is what the grid paints anew (a paint of all
    // its cells, which the next refresh compares once more); then, nothing
    // having moved, no cell is asked.
    EXPECT_EQ(Montre(*G), Neuve(*G));
    Rafraichir();
    EXPECT_EQ(Espion.Nombre, 0);
    Rafraichir();
    EXPECT_EQ(Espion.Nombre, 0);
    EXPECT_EQ(Demandees, 0);
  }
}
