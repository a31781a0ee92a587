// The day headers of the sale editor's day grids, painted into a picture:
// the month over its days, Sundays and Saturdays in orange, holidays in red.
#include <QImage>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/TableInt.h"
#include "planning/EnteteJour.h"
#include "support/BaseEssai.h"
#include "support/qt/SupportQt.h"

namespace {

class EnteteJour : public TestQt {
protected:
  // A grid of one label column and a column per day from the first day,
  // two header rows painted by DessinerEnteteJour.
  void Preparer(TJour Premier, int Jours) {
    Grille = std::make_unique<TKOVAListe>();
    TKOVAListe& Liste = *Grille;
    Nuits = std::make_unique<TTableInt>(false, ComparerEntiers);
    for (int i = 0; i < Jours; ++i) Nuits->Ajouter(Premier + i);
    Liste.resize(40 + 30 * Jours + 10, 80);
    Liste.SetBevelInner(bvNone);
    Liste.SetBevelOuter(bvNone);
    Liste.SetScrollBarStyle(sbsNone);
    auto Entete = [this](TKOVAListe* L, const QRect& R, int C, int Ligne) {
      if (C > 0) DessinerEnteteJour(L, R, C, *Nuits, Ligne == 1);
    };
    Liste.SupprimerColonnes();
    Liste.AjouterColonne(QString(), QString(), 40, 40, 0, {}, {}, {}, {}, {}, {});
    for (int i = 0; i < Jours; ++i) Liste.AjouterColonne(QString(), QString(), 30, 30, 0, Entete, {}, {}, {}, {}, {});
    Liste.SetNombreColonnesFixes(1);
    Liste.SetNombreLignesFixes(2);
    Liste.SetNombreLignes(3);
    Image = Rendu(Liste);
  }
  // The colour near the top left and the bottom right corners of a day's
  // cell of the day row.
  QColor HautGauche(int Rang) const {
    const QRect R = Grille->RectangleCellule({Rang + 1, 1});
    return Image.pixelColor(R.left() + 1, R.top() + 1);
  }
  QColor BasDroite(int Rang) const {
    const QRect R = Grille->RectangleCellule({Rang + 1, 1});
    return Image.pixelColor(R.right() - 1, R.bottom() - 1);
  }
  // The header's own background (the label column's header cell).
  QColor Fond() const {
    const QRect R = Grille->RectangleCellule({0, 1});
    return Image.pixelColor(R.left() + 2, R.top() + 2);
  }

  std::unique_ptr<TKOVAListe> Grille;
  std::unique_ptr<TTableInt> Nuits;
  QImage Image;
};

}  // namespace

TEST_F(EnteteJour, DimanchesSamedisEtFeriesSeDistinguent) {
  // From Thursday 29 April 2027: 1 May is a Saturday and a holiday, 2 May
  // a Sunday, 8 May a Saturday and a holiday.
  Preparer(Jour(2027, 4, 29), 11);
  const QColor Orange(0xFF, 0x80, 0x00), Rouge(Qt::red), Gris = Fond();
  struct TCas {
    int Rang;
    const char* Jour;
    QColor HautGauche, BasDroite;
  } Cas[] = {
      {0, "jeudi 29 avril", Gris, Gris}, {2, "samedi 1er mai, férié", Gris, Orange}, {3, "dimanche 2", Orange, Orange},
      {4, "lundi 3", Gris, Gris},        {7, "jeudi 6, Ascension", Rouge, Rouge},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Jour);
    EXPECT_EQ(HautGauche(C.Rang), C.HautGauche);
    EXPECT_EQ(BasDroite(C.Rang), C.BasDroite);
  }
}

TEST_F(EnteteJour, LeMoisSEcritUneFoisSurSesJours) {
  // 29 and 30 April, then 1 to 8 May: the May text is centred over the May
  // columns, the April text over the April ones.
  Preparer(Jour(2027, 4, 29), 10);
  auto Encre = [this](int De, int A) {
    int n = 0;
    for (int c = De; c <= A; ++c) {
      const QRect R = Grille->RectangleCellule({c + 1, 0});
      for (int x = R.left(); x <= R.right(); ++x)
        for (int y = R.top(); y <= R.bottom(); ++y) n += Image.pixelColor(x, y).lightness() < 100;
    }
    return n;
  };
  // The text of May lies in its middle columns, not at its edges.
  EXPECT_GT(Encre(4, 7), 0);
  EXPECT_EQ(Encre(2, 2), 0);
  EXPECT_EQ(Encre(9, 9), 0);
}

TEST_F(EnteteJour, AucunTraitNeCoupeLeMois) {
  // 29 and 30 April, then 1 and 2 May: in the month row the grid's line
  // between two days of a month is gone (it crossed the name when the
  // month has two days), the one between the months stays.
  Preparer(Jour(2027, 4, 29), 4);
  const QColor Gris = Fond();
  auto Separation = [this](int Rang) {
    const QRect R = Grille->RectangleCellule({Rang + 1, 0});
    return Image.pixelColor(R.left() - 1, R.bottom() - 1);
  };
  EXPECT_EQ(Separation(1), Gris) << "30 avril";
  EXPECT_NE(Separation(2), Gris) << "1er mai";
  EXPECT_EQ(Separation(3), Gris) << "2 mai";
  // The names are still written over their two days.
  for (int Rang : {0, 2}) {
    const QRect R = Grille->RectangleCellule({Rang + 1, 0}).united(Grille->RectangleCellule({Rang + 2, 0}));
    int Encre = 0;
    for (int x = R.left(); x <= R.right(); ++x)
      for (int y = R.top(); y <= R.bottom(); ++y) Encre += Image.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(Encre, 0) << Rang;
  }
}
