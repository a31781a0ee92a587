// What the planning grid paints, read back from a picture of it under a
// pinned clock: the days' colours and headers, a stay's block in full and in
// half cells, the marks of closed and unavailable days, the meal counts, the
// outline of a selected stay, blocks cut by the edges of the view.
#include "SupportPlanningQt.h"
#include "model/KOVABase.h"

namespace {

QColor Couleur(uint32_t BGR) { return QColor(BGR & 0xFF, (BGR >> 8) & 0xFF, (BGR >> 16) & 0xFF); }

class PeinturePlanning : public TestFichePlanning {
protected:
  void SetUp() override {
    TestFichePlanning::SetUp();
    // Today a Sunday.
    FixerHorloge(EncoderDate(2026, 12, 13) + EncoderHeure(10, 0));
    A = Unite("A", 0x00FFFF);
    B = Unite("B", 0xFF8000);
    Vide = Unite("C vide", 0x0000FF);
    Mere->resize(1400, 800);
  }

  TFichePlanningGeneral* Montrer(TJour Jour, bool DemiCellule) {
    TFichePlanningGeneral* F = FichePlanningGeneral() ? FichePlanningGeneral() : Afficher();
    EXPECT_NE(F, nullptr);
    if (!F) return nullptr;
    F->Table.DemiCellule = DemiCellule ? 1 : 0;
    F->Reconstruire();
    F->SetDateCourante(Jour);
    F->CalerGrille();
    Image = F->ListePlanning->grab().toImage();
    return F;
  }
  // The cell of a unit's day (inside its grid lines) and its column's width.
  QRect Cellule(TFichePlanningGeneral* F, const THebergement* H, TJour Jour) const {
    const int Ligne = 2 + F->Table.Lignes->LigneParHebergement(H)->Position();
    return F->ListePlanning->RectangleCellule(TCellule{F->Table.ColonneJour(Jour), Ligne});
  }
  QRect Entete(TFichePlanningGeneral* F, TJour Jour) const {
    return F->ListePlanning->RectangleCellule(TCellule{F->Table.ColonneJour(Jour), 1});
  }
  QColor Pixel(int X, int Y) const { return Image.pixelColor(X, Y); }
  QColor Centre(const QRect& R) const { return Pixel(R.center().x(), R.center().y()); }
  // The pixels of a colour in a rectangle.
  int Compter(const QRect& R, const QColor& C) const {
    int n = 0;
    for (int y = R.top(); y <= R.bottom(); ++y)
      for (int x = R.left(); x <= R.right(); ++x) n += Pixel(x, y) == C;
    return n;
  }

  THebergement *A = nullptr, *B = nullptr, *Vide = nullptr;
  QImage Image;
};

TEST_F(PeinturePlanning, CouleursEtEntetesDesJours) {
  TFichePlanningGeneral* F = Montrer(D(13, 12, 2026), false);
  ASSERT_NE(F, nullptr);
  struct TCas {
    const char* Nom;
    TJour Jour;
    uint32_t Fond;
  };
  const TCas Cas[] = {
      {"aujourd'hui, un dimanche", D(13, 12, 2026), 0xF2EDDF},
      {"un lundi", D(14, 12, 2026), 0xFFFFFF},
      {"un samedi", D(19, 12, 2026), 0xFFFFFF},
      {"un dimanche", D(20, 12, 2026), 0xDDDDDD},
      {"Noël", D(25, 12, 2026), 0xDDDDDD},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(Centre(Cellule(F, Vide, c.Jour)), Couleur(c.Fond));
  }
  const QColor Orange = Couleur(0x0080FF), Gris(226, 226, 226);
  // A Sunday's header filled, a Saturday's lower-right triangle, Christmas
  // red, today circled in blue.
  QRect E = Entete(F, D(20, 12, 2026));
  EXPECT_EQ(Pixel(E.left() + 1, E.top() + 1), Orange);
  E = Entete(F, D(19, 12, 2026));
  EXPECT_EQ(Pixel(E.right() - 2, E.bottom() - 1), Orange);
  EXPECT_EQ(Pixel(E.left() + 1, E.top() + 1), Gris);
  E = Entete(F, D(25, 12, 2026));
  EXPECT_EQ(Pixel(E.left() + 1, E.top() + 1), Qt::red);
  EXPECT_GT(Compter(Entete(F, D(13, 12, 2026)), Qt::blue), 20);
  EXPECT_EQ(Compter(Entete(F, D(14, 12, 2026)), Qt::blue), 0);

  // 14 July: red header, grey column; Whit Monday an ordinary day.
  F = Montrer(D(10, 7, 2027), false);
  EXPECT_EQ(Centre(Cellule(F, Vide, D(14, 7, 2027))), Couleur(0xDDDDDD));
  E = Entete(F, D(14, 7, 2027));
  EXPECT_EQ(Pixel(E.left() + 1, E.top() + 1), Qt::red);
  F = Montrer(D(10, 5, 2027), false);
  EXPECT_EQ(Centre(Cellule(F, Vide, D(17, 5, 2027))), Qt::white);
  E = Entete(F, D(17, 5, 2027));
  EXPECT_EQ(Pixel(E.left() + 1, E.top() + 1), Gris);
}

TEST_F(PeinturePlanning, BlocDUneNuitEnCellulesPleinesEtDemiCellules) {
  TVente* v = Essai->Vente("DUPONT", "Jean");
  TSejour* s = Reserver(A, v, D(15, 12, 2026), D(15, 12, 2026));
  TFichePlanningGeneral* F = Montrer(D(13, 12, 2026), false);
  ASSERT_NE(F, nullptr);
  const int w = F->ListePlanning->LargeurColonneDefaut();
  QRect C = Cellule(F, A, D(15, 12, 2026));
  // The column's left grid line is C.left() - 1; the block runs from 3
  // pixels inside it to 3 pixels before the next line: 6 pixels narrower.
  const int x0 = C.left() - 1;
  const int yBande = C.top() + 5 + 15;
  EXPECT_EQ(Pixel(x0 + 2, yBande), Qt::white);
  EXPECT_EQ(Pixel(x0 + 3, yBande), Qt::black);
  EXPECT_EQ(Pixel(x0 + w - 4, yBande), Qt::black);
  EXPECT_EQ(Pixel(x0 + w - 3, yBande), Qt::white);
  // The band 20 high, then the body in the stay's colour (the unit's).
  EXPECT_EQ(Pixel(x0 + 10, C.top() + 5 + 19), Qt::black);
  EXPECT_EQ(Pixel(x0 + 10, C.top() + 5 + 21), Couleur(static_cast<uint32_t>(s->Couleur())));

  // Half cells: from the middle of the night's column to the middle of the
  // next one.
  F = Montrer(D(13, 12, 2026), true);
  C = Cellule(F, A, D(15, 12, 2026));
  EXPECT_EQ(Pixel(x0 + w / 2 + 2, yBande), Qt::white);
  EXPECT_EQ(Pixel(x0 + w / 2 + 3, yBande), Qt::black);
  EXPECT_EQ(Pixel(x0 + w + w / 2 - 4, yBande), Qt::black);
  EXPECT_EQ(Pixel(x0 + w + w / 2 - 3, yBande), Qt::white);
}

TEST_F(PeinturePlanning, FermeturesIndisponibilitesEtRepas) {
  TVente* v = Essai->Vente("DUPONT", "Jean");
  Reserver(B, v, D(14, 12, 2026), D(16, 12, 2026));
  Essai->AjouterRepas(v, D(15, 12, 2026), 1, 2);
  Essai->AjouterRepas(v, D(15, 12, 2026), 2, 1);
  ASSERT_TRUE(A->BasculerIndisponibilite(D(21, 12, 2026), D(22, 12, 2026)));
  Essai->Fermer(D(28, 12, 2026), D(29, 12, 2026));
  TFichePlanningGeneral* F = Montrer(D(13, 12, 2026), false);
  ASSERT_NE(F, nullptr);
  const QColor Gris(128, 128, 128);
  EXPECT_GT(Compter(Cellule(F, A, D(21, 12, 2026)), Gris), 20);
  EXPECT_EQ(Compter(Cellule(F, A, D(23, 12, 2026)), Gris), 0);
  for (const THebergement* H : {A, B, Vide}) {
    SCOPED_TRACE(H->Nom);
    EXPECT_GT(Compter(Cellule(F, H, D(28, 12, 2026)), Qt::black), 20);
    EXPECT_EQ(Compter(Cellule(F, H, D(30, 12, 2026)), Qt::black), 0);
  }
  // The meal counts: a black box at the lower right of the night's cell, in
  // the nights without meals none.
  const QRect R = Cellule(F, B, D(15, 12, 2026));
  const QRect Boite(R.right() - 8, R.bottom() - 14, 5, 8);
  EXPECT_GT(Compter(Boite, Qt::black), 10);
  const QRect Autre = Cellule(F, B, D(16, 12, 2026));
  EXPECT_EQ(Compter(QRect(Autre.right() - 8, Autre.bottom() - 14, 5, 8), Qt::black), 0);
  // The meals grid: the day's totals.
  EXPECT_EQ(F->Table.Lignes->TotalAdultes(F->Table.ColonneJour(D(15, 12, 2026)) - 1), 2);
}

TEST_F(PeinturePlanning, SelectionEtBords) {
  TVente* v = Essai->Vente("DUPONT", "Jean");
  TVente* w = Essai->Vente("MARTIN", "Paul");
  Reserver(A, v, D(15, 12, 2026), D(17, 12, 2026));
  // Longer than the range: from before the view to past its last column.
  Reserver(B, w, D(1, 12, 2026), D(20, 1, 2027));
  TFichePlanningGeneral* F = Montrer(D(13, 12, 2026), false);
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(Compter(Cellule(F, A, D(15, 12, 2026)), Qt::red), 0);
  Base()->TableVente->AjouterALaSelection(v);
  Base()->TableVente->AjouterALaSelection(w);
  F = Montrer(D(13, 12, 2026), false);
  // A red outline around the selected block, its left side too.
  const QRect C = Cellule(F, A, D(15, 12, 2026));
  EXPECT_EQ(Pixel(C.left() + 2, C.top() + 25), Qt::red);
  // The long stay: a square band from the scrolling area's edge, no red on
  // that side; it reaches the last shown column.
  const int Gauche = F->ListePlanning->FinColonnesFixes;
  const QRect L = Cellule(F, B, F->Table.JourColonne(F->ListePlanning->ColonneGauche));
  EXPECT_EQ(Pixel(Gauche + 1, L.top() + 5 + 15), Qt::black);
  EXPECT_NE(Pixel(Gauche + 1, L.top() + 25), Qt::red);
  const QRect Der = Cellule(F, B, F->Table.JourColonne(F->ListePlanning->ColonneDroite));
  EXPECT_EQ(Pixel(Der.left() + 5, Der.top() + 5 + 15), Qt::black);
}

TEST_F(PeinturePlanning, DouzeIconesSurUnBlocDe60Sur40) {
  TVente* v = Essai->Vente("DUPONT", "Jean");
  for (int32_t Id = 1; Id <= 12; ++Id) v->AjouterObservation(Id);
  Reserver(A, v, D(15, 12, 2026), D(17, 12, 2026));
  // A screen of that size: rows 51 high (cells of 50 inside the grid
  // lines), day columns 22 wide, so the three nights' block is 60 x 40.
  TFichePlanningGeneral F(Base());
  F.Table.DemiCellule = 0;
  F.resize(852, 368);
  F.show();
  F.SetDateCourante(D(13, 12, 2026));
  Traiter();
  ASSERT_EQ(F.ListePlanning->LargeurColonneDefaut(), 22);
  ASSERT_EQ(F.ListePlanning->HauteurLigneDefaut(), 51);
  Image = F.ListePlanning->grab().toImage();
  const QRect C = Cellule(&F, A, D(15, 12, 2026));
  const int Gauche = C.left() - 1 + 3, Haut = C.top() + 5;
  // Icons of 18 pixels under the band, three in a row, the others left out.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Pixel(Gauche + 18 * k + 9, Haut + 22 + 9).rgb(), QColor::fromHsv((k * 37) % 360, 200, 220).rgb());
  }
  EXPECT_EQ(Pixel(Gauche + 57, Haut + 22 + 9), Couleur(0x00FFFF));
}

}  // namespace
