#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <vector>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVACalendrier.h"
#include "LibKOVA/core/Horloge.h"
#include "support/qt/SupportQt.h"

namespace {

class Calendrier : public TestQt {
protected:
  // The centre of the cell that shows a day of the shown grid.
  static QPoint Centre(const TKOVACalendrier& C, TJour Jour) {
    const int N = Jour - C.PremierJour();
    const int Col = N % 7, Ligne = N / 7;
    return QPoint(TKOVACalendrier::GrilleX + Col * C.LargeurCellule() + C.LargeurCellule() / 2,
                  TKOVACalendrier::GrilleY + Ligne * C.HauteurCellule() + C.HauteurCellule() / 2);
  }

  struct TSel {
    int Debut, Fin;
  };
  std::vector<TSel> Selections;

  void Brancher(TKOVACalendrier& C) {
    C.SurSelection = [this](QObject*, int D, int F) { Selections.push_back({D, F}); };
  }
};

}  // namespace

TEST_F(Calendrier, NombreDeSemainesEtPremierJour) {
  TKOVACalendrier C;
  EXPECT_EQ(C.size(), QSize(200, 200));
  EXPECT_EQ(C.DateCourante(), Aujourdhui());
  const struct {
    int Annee, Mois, Semaines;
    TJour Premier;
  } Cas[] = {
      {2024, 9, 6, EncoderDate(2024, 8, 26)},  // the 1st a Sunday, the 30th a Monday
      {2021, 2, 4, EncoderDate(2021, 2, 1)},   // the 1st a Monday, 28 days
      {2026, 12, 5, EncoderDate(2026, 11, 30)}, {2024, 2, 5, EncoderDate(2024, 1, 29)},  // leap February
      {2027, 2, 4, EncoderDate(2027, 2, 1)},    {2065, 3, 6, EncoderDate(2065, 2, 23)},
  };
  for (const auto& K : Cas) {
    C.SetDateCourante(EncoderDate(K.Annee, K.Mois, 15));
    EXPECT_EQ(C.NombreSemaines, K.Semaines) << K.Annee << "-" << K.Mois;
    EXPECT_EQ(C.PremierJour(), K.Premier) << K.Annee << "-" << K.Mois;
    EXPECT_EQ(JourDeLaSemaine(C.PremierJour()), 1);
  }
  C.SetDateCourante(EncoderDate(2024, 9, 1));
  EXPECT_EQ(C.JourCellule(QPoint(6, 5)), EncoderDate(2024, 10, 6));
  EXPECT_EQ(C.LabelMois->text(), "septembre");
  EXPECT_EQ(C.LabelAnnee->text(), "2024");
}

TEST_F(Calendrier, AnneesAcceptees) {
  TKOVACalendrier C;
  C.SetDateCourante(EncoderDate(2030, 6, 1));
  // Before 2000: ignored.
  C.SetDateCourante(EncoderDate(1999, 12, 31));
  EXPECT_EQ(C.DateCourante(), EncoderDate(2030, 6, 1));
  // Every year of a base's span is accepted, also past 2049 (a base made in
  // 2026 covers 2026 to 2065).
  for (int Annee : {2000, 2049, 2050, 2065, 2100}) {
    C.SetDateCourante(EncoderDate(Annee, 3, 10));
    EXPECT_EQ(C.DateCourante(), EncoderDate(Annee, 3, 10)) << Annee;
    EXPECT_EQ(C.LabelAnnee->text(), QString::number(Annee));
  }
}

TEST_F(Calendrier, BoutonsDuMoisGardentLeJourDansLeMoisCourt) {
  TKOVACalendrier C;
  C.show();
  C.SetDateCourante(EncoderDate(2024, 1, 31));
  QTest::mouseClick(C.BoutonSuivant, Qt::LeftButton);
  EXPECT_EQ(C.DateCourante(), EncoderDate(2024, 2, 29));
  QTest::mouseClick(C.BoutonPrecedent, Qt::LeftButton);
  EXPECT_EQ(C.DateCourante(), EncoderDate(2024, 1, 29));
  QTest::mouseClick(C.BoutonPrecedent, Qt::LeftButton);
  EXPECT_EQ(C.DateCourante(), EncoderDate(2023, 12, 29));
  EXPECT_EQ(C.LabelMois->text(), "décembre");
  // No year limit this way.
  C.SetDateCourante(EncoderDate(2000, 1, 5));
  QTest::mouseClick(C.BoutonPrecedent, Qt::LeftButton);
  EXPECT_EQ(C.DateCourante(), EncoderDate(1999, 12, 5));
  EXPECT_EQ(AjouterMois(EncoderDate(2023, 3, 31), -1), EncoderDate(2023, 2, 28));
  EXPECT_EQ(AjouterMois(EncoderDate(2023, 11, 30), 3), EncoderDate(2024, 2, 29));
}

TEST_F(Calendrier, CelluleEnPosition) {
  TKOVACalendrier C;
  C.SetDateCourante(EncoderDate(2024, 9, 10));  // six weeks
  const int L = C.LargeurCellule(), H = C.HauteurCellule();
  EXPECT_EQ(L, 25);
  EXPECT_EQ(H, 23);
  EXPECT_EQ(C.CelluleEnPosition(9, 50), QPoint(-1, -1));
  EXPECT_EQ(C.CelluleEnPosition(50, 39), QPoint(-1, -1));
  EXPECT_EQ(C.CelluleEnPosition(191, 50), QPoint(-1, -1));
  EXPECT_EQ(C.CelluleEnPosition(10, 40), QPoint(0, 0));
  EXPECT_EQ(C.CelluleEnPosition(10 + L, 40 + H), QPoint(0, 0));  // the edge belongs to the cell before
  EXPECT_EQ(C.CelluleEnPosition(11 + L, 41 + H), QPoint(1, 1));
  EXPECT_EQ(C.CelluleEnPosition(190, 199), QPoint(6, 5));
  C.SetDateCourante(EncoderDate(2021, 2, 10));  // four weeks: rows held within them
  EXPECT_EQ(C.CelluleEnPosition(100, 199), QPoint(3, 3));
}

TEST_F(Calendrier, GlisserSelectionneUnePlage) {
  TKOVACalendrier C;
  Brancher(C);
  std::vector<int> Coloriees;
  C.SurCouleurSelection = [&](QObject*, int Jour) {
    Coloriees.push_back(Jour);
    return clAqua;
  };
  C.show();
  C.SetDateCourante(EncoderDate(2024, 9, 1));
  const TJour J20 = EncoderDate(2024, 9, 20), J12 = EncoderDate(2024, 9, 12);

  // Backwards from the 20th to the 12th: the days in the order of the drag.
  QTest::mousePress(&C, Qt::LeftButton, {}, Centre(C, J20));
  ASSERT_NE(C.Selection(), nullptr);
  QTest::mouseMove(&C, Centre(C, EncoderDate(2024, 9, 16)));
  QTest::mouseMove(&C, Centre(C, J12));
  Coloriees.clear();
  (void)Rendu(C);
  // The days of the drag are coloured with the anchor's colour.
  EXPECT_EQ(Coloriees.size(), 9u);
  for (int J : Coloriees) EXPECT_EQ(J, J20);
  QTest::mouseRelease(&C, Qt::LeftButton, {}, Centre(C, J12));
  ASSERT_EQ(Selections.size(), 1u);
  EXPECT_EQ(Selections[0].Debut, J20);
  EXPECT_EQ(Selections[0].Fin, J12);
  EXPECT_EQ(C.Selection(), nullptr);  // dropped at the release

  // A click without moving gives the same day twice.
  QTest::mouseClick(&C, Qt::LeftButton, {}, Centre(C, J12));
  ASSERT_EQ(Selections.size(), 2u);
  EXPECT_EQ(Selections[1].Debut, J12);
  EXPECT_EQ(Selections[1].Fin, J12);

  // Days of the neighbouring months can be chosen too.
  const TJour Aout = EncoderDate(2024, 8, 27), Octobre = EncoderDate(2024, 10, 5);
  QTest::mousePress(&C, Qt::LeftButton, {}, Centre(C, Aout));
  QTest::mouseMove(&C, Centre(C, Octobre));
  QTest::mouseRelease(&C, Qt::LeftButton, {}, Centre(C, Octobre));
  ASSERT_EQ(Selections.size(), 3u);
  EXPECT_EQ(Selections[2].Debut, Aout);
  EXPECT_EQ(Selections[2].Fin, Octobre);

  // A press above the grid (the day names) starts nothing.
  QTest::mouseClick(&C, Qt::LeftButton, {}, QPoint(100, 30));
  EXPECT_EQ(Selections.size(), 3u);
  // The right button starts nothing.
  QTest::mouseClick(&C, Qt::RightButton, {}, Centre(C, J12));
  EXPECT_EQ(Selections.size(), 3u);
}

TEST_F(Calendrier, GenresDeSelection) {
  TKOVACalendrier C;
  Brancher(C);
  C.show();
  C.SetDateCourante(EncoderDate(2024, 9, 1));
  const TJour A = EncoderDate(2024, 9, 3), B = EncoderDate(2024, 9, 18);

  C.GenreSelection = SelMonoCellule;
  QTest::mousePress(&C, Qt::LeftButton, {}, Centre(C, A));
  QTest::mouseMove(&C, Centre(C, B));
  QTest::mouseRelease(&C, Qt::LeftButton, {}, Centre(C, B));
  ASSERT_EQ(Selections.size(), 1u);
  EXPECT_EQ(Selections[0].Debut, A);
  EXPECT_EQ(Selections[0].Fin, A);

  C.GenreSelection = Sel_Nulle;
  QTest::mousePress(&C, Qt::LeftButton, {}, Centre(C, A));
  EXPECT_EQ(C.Selection(), nullptr);
  QTest::mouseRelease(&C, Qt::LeftButton, {}, Centre(C, B));
  EXPECT_EQ(Selections.size(), 1u);
}

TEST_F(Calendrier, CouleursDesCellulesEtAujourdhuiEntoure) {
  // The clock is pinned on 12 December 2026.
  TKOVACalendrier C;
  C.SurCouleurCellule = [](QObject*, int Jour) { return Jour == EncoderDate(2026, 12, 25) ? clRed : clWhite; };
  C.SetDateCourante(EncoderDate(2026, 12, 1));
  QImage I = Rendu(C);
  const QPoint Noel = Centre(C, EncoderDate(2026, 12, 25));
  EXPECT_EQ(I.pixelColor(Noel + QPoint(-9, -8)), QColor(Qt::red));

  auto Entoure = [&](const QImage& Image, TJour Jour) {
    const QPoint P = Centre(C, Jour);
    const QRect Cellule(P.x() - C.LargeurCellule() / 2, P.y() - C.HauteurCellule() / 2, C.LargeurCellule(),
                        C.HauteurCellule());
    int Bleus = 0;
    for (int Y = Cellule.top(); Y <= Cellule.bottom(); ++Y)
      for (int X = Cellule.left(); X <= Cellule.right(); ++X) {
        const QColor K = Image.pixelColor(X, Y);
        Bleus += K.blue() > 200 && K.red() < 80 && K.green() < 80;
      }
    return Bleus > 10;
  };
  EXPECT_TRUE(Entoure(I, EncoderDate(2026, 12, 12)));
  EXPECT_FALSE(Entoure(I, EncoderDate(2026, 12, 13)));
  // January 2027's grid does not hold 12 December: nothing circled.
  C.SetDateCourante(EncoderDate(2027, 1, 10));
  I = Rendu(C);
  int Bleus = 0;
  for (int Y = 40; Y < 200; ++Y)
    for (int X = 10; X < 190; ++X) {
      const QColor K = I.pixelColor(X, Y);
      Bleus += K.blue() > 200 && K.red() < 80 && K.green() < 80;
    }
  EXPECT_EQ(Bleus, 0);
}

TEST_F(Calendrier, LeMoisEtLAnneeNeSeTouchentPas) {
  // The month's label, right-aligned, ends where the year's label begins:
  // the title must still read "décembre 2026", not "décembre2026".
  TKOVACalendrier C;
  C.resize(260, 220);
  C.SetDateCourante(EncoderDate(2026, 12, 1));
  C.show();
  const QImage I = Rendu(*C.PanelTitre);
  const QColor Fond = I.pixelColor(C.LabelMois->x() + 1, 1);
  auto Encre = [&](int x) {
    for (int y = 0; y < I.height(); ++y)
      if (I.pixelColor(x, y) != Fond) return true;
    return false;
  };
  int FinMois = -1, DebutAnnee = -1;
  for (int x = C.LabelMois->x(); x < C.LabelAnnee->x(); ++x)
    if (Encre(x)) FinMois = x;
  for (int x = C.LabelAnnee->x(); x < C.LabelAnnee->geometry().right() && DebutAnnee < 0; ++x)
    if (Encre(x)) DebutAnnee = x;
  ASSERT_GE(FinMois, 0);
  ASSERT_GE(DebutAnnee, 0);
  // At least a space apart.
  EXPECT_GT(DebutAnnee - FinMois, QFontMetrics(C.LabelAnnee->font()).horizontalAdvance(QLatin1Char(' ')));
}
