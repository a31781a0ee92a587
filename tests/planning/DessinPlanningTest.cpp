// The drawing rules of the planning without a display: the days' colours,
// the headers' texts, the geometry of a stay's block, its icons, the meal
// counts.
#include <gtest/gtest.h>

#include <array>

#include "planning/DessinPlanning.h"

namespace {

TJour D(int Jour, int Mois, int Annee) { return EncoderDate(Annee, Mois, Jour); }

TEST(DessinPlanning, CouleursDesJours) {
  struct TCas {
    const char* Nom;
    TJour Jour;
    TJour Aujourdhui;
    uint32_t Couleur;
  };
  const TCas Cas[] = {
      {"aujourd'hui un dimanche", D(13, 12, 2026), D(13, 12, 2026), 0xF2EDDF},
      {"aujourd'hui un 14 juillet", D(14, 7, 2027), D(14, 7, 2027), 0xF2EDDF},
      {"un dimanche", D(13, 12, 2026), D(12, 12, 2026), 0xDDDDDD},
      {"le 14 juillet, un mercredi", D(14, 7, 2027), D(12, 12, 2026), 0xDDDDDD},
      {"le lundi de Pentecôte", D(17, 5, 2027), D(12, 12, 2026), 0xFFFFFF},
      {"le lundi de Pâques", D(29, 3, 2027), D(12, 12, 2026), 0xDDDDDD},
      {"un samedi", D(12, 12, 2026), D(1, 1, 2026), 0xFFFFFF},
      {"un lundi", D(14, 12, 2026), D(1, 1, 2026), 0xFFFFFF},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(CouleurJour(c.Jour, c.Aujourdhui), c.Couleur);
  }
}

TEST(DessinPlanning, EntetesDesJours) {
  struct TCas {
    TJour Jour;
    const char* Texte;
    TFondEntete Fond;
  };
  const TCas Cas[] = {
      {D(14, 12, 2026), "L14", TFondEntete::Ordinaire},
      {D(15, 12, 2026), "M15", TFondEntete::Ordinaire},
      {D(16, 12, 2026), "M16", TFondEntete::Ordinaire},
      {D(17, 12, 2026), "J17", TFondEntete::Ordinaire},
      {D(18, 12, 2026), "V18", TFondEntete::Ordinaire},
      {D(19, 12, 2026), "S19", TFondEntete::Samedi},
      {D(20, 12, 2026), "D20", TFondEntete::Dimanche},
      {D(25, 12, 2026), "V25", TFondEntete::Ferie},
      // A public holiday on a Saturday: red, without the triangle.
      {D(14, 7, 2029), "S14", TFondEntete::Ferie},
      {D(17, 5, 2027), "L17", TFondEntete::Ordinaire},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Texte);
    const TEnteteJour E = EnteteJour(c.Jour, D(1, 1, 2026), false);
    EXPECT_EQ(E.Texte, c.Texte);
    EXPECT_EQ(E.Fond, c.Fond);
    EXPECT_FALSE(E.Aujourdhui);
  }
  EXPECT_TRUE(EnteteJour(D(13, 12, 2026), D(13, 12, 2026), true).Aujourdhui);
  EXPECT_TRUE(EnteteJour(D(13, 12, 2026), D(13, 12, 2026), true).RendezVous);
}

TEST(DessinPlanning, TitresDesPeriodes) {
  // Month view: March 2015, the cell of the 10th at x 500, columns 26 wide.
  const TRectPlanning Cellule{500, 1, 525, 21};
  TTitrePeriode T = TitrePeriode(D(10, 3, 2015), Cellule, 26, 161, false);
  EXPECT_EQ(T.Texte, "mars 15");
  EXPECT_EQ(T.Etendue.Gauche, 500 - 9 * 26);
  EXPECT_EQ(T.Etendue.Droite, 525 + 21 * 26);
  EXPECT_EQ(T.Etendue.Largeur(), 31 * 26 - 1);
  // Never left of the scrolling area.
  T = TitrePeriode(D(10, 3, 2015), Cellule, 26, 400, false);
  EXPECT_EQ(T.Etendue.Gauche, 401);
  // Week view: from the cell's Monday to its Sunday.
  T = TitrePeriode(D(16, 12, 2026), Cellule, 100, 0, true);
  EXPECT_EQ(T.Texte, "Semaine 51 du 14/12/2026 au 20/12/2026");
  EXPECT_EQ(T.Etendue.Gauche, 300);
  EXPECT_EQ(T.Etendue.Droite, 525 + 400);
  T = TitrePeriode(D(5, 1, 2009), Cellule, 26, 161, false);
  EXPECT_EQ(T.Texte, "janvier 09");
}

TEST(DessinPlanning, BlocDUnSejour) {
  // A one-night stay drawn at its night's cell: 6 pixels narrower than its
  // column (w = 40: the cell inside the grid lines is 39 wide), a 20-pixel
  // band.
  const TRectPlanning R{201, 101, 240, 150};
  const TJour Premier = D(29, 12, 2025);
  TBlocSejour B = BlocSejour(R, 40, 10, Premier, 5, Premier + 10, 161);
  EXPECT_TRUE(B.PremiereNuitVisible);
  EXPECT_EQ(B.B.Largeur(), 40 - 6);
  EXPECT_EQ(B.B.Gauche, 240 - 40 + 3);
  EXPECT_EQ(B.B.Haut, 106);
  EXPECT_EQ(B.B.Bas, 145);
  EXPECT_EQ(B.Bande.Hauteur(), 20);
  EXPECT_EQ(B.BandeGauche.Largeur(), 0);
  EXPECT_EQ(B.Corps, (TRectPlanning{203, 126, 237, 140}));
  EXPECT_EQ(B.CorpsArrondi, (TRectPlanning{203, 135, 237, 145}));
  EXPECT_EQ(B.Hachure, (TRectPlanning{203, 126, 235, 143}));
  // Three nights ending there.
  B = BlocSejour(R, 40, 10, Premier, 5, Premier + 8, 161);
  EXPECT_EQ(B.B.Largeur(), 3 * 40 - 6);
  // Begun left of the shown columns (left column 5 is day index 4): square
  // left end at the scrolling area's edge.
  B = BlocSejour(R, 40, 10, Premier, 5, Premier + 3, 161);
  EXPECT_FALSE(B.PremiereNuitVisible);
  EXPECT_EQ(B.B.Gauche, 162);
  EXPECT_EQ(B.BandeGauche, (TRectPlanning{162, 106, 172, 126}));
  // Its first night in the left column is shown.
  EXPECT_TRUE(BlocSejour(R, 40, 10, Premier, 5, Premier + 4, 161).PremiereNuitVisible);
}

TEST(DessinPlanning, SurcoucheEtUnites) {
  const TRectPlanning C{201, 101, 240, 150};
  EXPECT_EQ(RectangleSurcouche(C, 40, false), C);
  EXPECT_EQ(RectangleSurcouche(C, 40, true), (TRectPlanning{221, 101, 260, 150}));
  EXPECT_EQ(BandeCouleurHebergement(C), (TRectPlanning{201, 101, 215, 150}));
  EXPECT_EQ(BandeNomHebergement(C), (TRectPlanning{217, 113, 240, 137}));
}

TEST(DessinPlanning, IconesDesObservations) {
  struct TCas {
    const char* Nom;
    TRectPlanning B;
    int Nombre;
    int Taille;
    int Places;
  };
  const TCas Cas[] = {
      // 12 icons on a 60 x 40 block: 3 columns of 1 line of 18 pixels.
      {"60 x 40, 12 icônes", {0, 0, 60, 40}, 12, 18, 3},
      {"60 x 40, 2 icônes", {0, 0, 60, 40}, 2, 18, 2},
      {"haut: 32 au plus", {0, 0, 200, 100}, 12, 32, 12},
      {"étroit: 10 au moins", {0, 0, 8, 20}, 3, 10, 1},
      {"aucune", {0, 0, 60, 40}, 0, 0, 0},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    const TIconesBloc I = PlacerIcones(c.B, c.Nombre);
    EXPECT_EQ(I.Taille, c.Taille);
    EXPECT_EQ(static_cast<int>(I.Places.size()), c.Places);
  }
  // Column by column: top to bottom, then the next column.
  const TIconesBloc I = PlacerIcones({0, 0, 200, 100}, 5);
  ASSERT_EQ(I.Places.size(), 5u);
  EXPECT_EQ(I.Places[0], (TRectPlanning{0, 22, 32, 54}));
  EXPECT_EQ(I.Places[1], (TRectPlanning{0, 54, 32, 86}));
  EXPECT_EQ(I.Places[2], (TRectPlanning{32, 22, 64, 54}));
}

// A night's meal counts are written whole inside the stay's block, under
// the band that holds the guest's name: on rows and days of every size the
// planning lays out (a row of 50 pixels at the least), with counts of one to
// three digits, each count's place one text line high and at least as wide
// as its text, none over another, over the name or out of the block.
TEST(DessinPlanning, ComptesDesRepas) {
  struct TCas {
    const char* Nom;
    int Largeur, Hauteur;  // the day's cell
    std::array<int, 3> Largeurs;
    int Montres;  // counts that find room
  };
  const int Ligne = 11;  // a line of Arial 7 points at 96 dpi
  const TCas Cas[] = {
      {"1366 x 768 : jour de 38, ligne de 50", 38, 50, {8, 8, 8}, 3},
      {"un groupe : 12 repas adultes", 38, 50, {15, 8, 8}, 2},
      {"1920 x 1080 : jour de 54, ligne de 60", 54, 60, {8, 8, 8}, 3},
      {"lignes hautes : les trois empilés", 38, 120, {8, 15, 8}, 3},
      {"jour étroit : les adultes seuls", 16, 50, {8, 8, 8}, 1},
      {"trois chiffres sur un jour de 38", 38, 50, {21, 15, 8}, 1},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    const TRectPlanning Cellule{200, 100, 200 + c.Largeur, 100 + c.Hauteur};
    // The block of a stay of that one night.
    const TBlocSejour Bloc = BlocSejour(Cellule, c.Largeur, 0, D(1, 7, 2026), 1, D(1, 7, 2026), 0);
    const auto R = RectanglesRepas(Cellule, Ligne, c.Largeurs);
    int Montres = 0;
    for (size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      if (R[k].Largeur() <= 0) continue;
      ++Montres;
      EXPECT_EQ(R[k].Hauteur(), Ligne);
      EXPECT_GE(R[k].Largeur(), c.Largeurs[k]);
      EXPECT_GE(R[k].Haut, Bloc.Nom.Bas) << "sur le nom";
      EXPECT_LE(R[k].Bas, Bloc.B.Bas);
      EXPECT_GE(R[k].Gauche, Bloc.B.Gauche);
      EXPECT_LE(R[k].Droite, Bloc.B.Droite);
      for (size_t j = 0; j < k; ++j) {
        if (R[j].Largeur() <= 0) continue;
        EXPECT_TRUE(R[j].Droite <= R[k].Gauche || R[k].Droite <= R[j].Gauche || R[j].Bas <= R[k].Haut ||
                    R[k].Bas <= R[j].Haut)
            << "sur le compte " << j;
      }
    }
    EXPECT_EQ(Montres, c.Montres);
    // The counts kept are the adults' first.
    for (int k = 0; k < c.Montres; ++k) EXPECT_GT(R[static_cast<size_t>(k)].Largeur(), 0);
  }
  EXPECT_EQ(TexteCompteRepas(0), "-");
  EXPECT_EQ(TexteCompteRepas(-3), "-");
  EXPECT_EQ(TexteCompteRepas(12), "12");
  EXPECT_EQ(LibelleLigneRepas(0), "Repas adulte : ");
  EXPECT_EQ(LibelleLigneRepas(2), "Repas offerts : ");
  EXPECT_EQ(PlaceArgent({10, 10, 60, 50}, 16, 16), (TRectPlanning{15, 34, 31, 50}));
}

}  // namespace
