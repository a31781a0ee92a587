/*
 * Works out the colours, header texts and rectangles of the planning from days and cell
 * rectangles; nothing is painted here and no state is kept between calls. For a stay,
 * RectangleSurcouche first shifts the cell, BlocSejour builds the block from the shifted
 * rectangle, and the block's outer rectangle B is then what PlacerIcones and PlaceArgent measure
 * from. RectanglesRepas doesn't receive that block: it repeats the same insets from the cell, so a
 * margin changed in BlocSejour has to be changed there too.
 */
#include "planning/DessinPlanning.h"

#include <algorithm>

#include "LibKOVA/core/Calendrier.h"

uint32_t CouleurJour(TJour Jour, TJour Aujourdhui) {
  if (Jour == Aujourdhui) return CouleurAujourdhui;
  if (JourDeLaSemaine(Jour) == 7 || EstJourFerie(Jour)) return CouleurDimancheFerie;
  return CouleurOrdinaire;
}

TEnteteJour EnteteJour(TJour Jour, TJour Aujourdhui, bool RendezVous) {
  static const char Lettres[] = "DLMMJVS";
  const int j = JourDeLaSemaine(Jour);
  TEnteteJour E;
  // Days count from 1 (Monday) to 7 (Sunday), and the remainder by 7 brings Sunday to index 0, the
  // "D"; a Monday the 12th takes index 1 and gives "L12".
  E.Texte = std::string(1, Lettres[j % 7]) + std::to_string(JourDe(Jour));
  // The holiday test comes first, so a holiday falling on a Sunday is marked Ferie. A plain
  // weekday matches no branch and keeps the default Ordinaire.
  if (EstJourFerie(Jour))
    E.Fond = TFondEntete::Ferie;
  else if (j == 7)
    E.Fond = TFondEntete::Dimanche;
  else if (j == 6)
    E.Fond = TFondEntete::Samedi;
  E.Aujourdhui = Jour == Aujourdhui;
  E.RendezVous = RendezVous;
  return E;
}

TTitrePeriode TitrePeriode(TJour Jour, const TRectPlanning& Cellule, int LargeurColonne, int GaucheDefilante,
                           bool VueSemaine) {
  TTitrePeriode T;
  TJour Debut, Fin;
  if (VueSemaine) {
    Debut = Jour - (JourDeLaSemaine(Jour) - 1);
    Fin = Debut + 6;
    T.Texte =
        "Semaine " + std::to_string(NumeroSemaineISO(Debut)) + " du " + DateCourte(Debut) + " au " + DateCourte(Fin);
  } else {
    int a, m, j;
    DecoderDate(Jour, a, m, j);
    Debut = PremierJourMois(a, m);
    Fin = DernierJourMois(a, m);
    const int AA = a % 100;
    T.Texte = NomMois(m) + " " + (AA < 10 ? "0" : "") + std::to_string(AA);
  }
  T.Etendue = Cellule;
  // The cell's edges are pushed out by the days before and after it in the period: for the 3rd of
  // a month, 40-pixel columns and a cell at 200, the left edge is 200 - 2 x 40 = 120. Only the
  // left side is held inside the scrolling area; the right may run past the visible columns.
  T.Etendue.Gauche =
      std::max<int64_t>(int64_t(Cellule.Gauche) - int64_t(Jour - Debut) * LargeurColonne, int64_t(GaucheDefilante) + 1);
  T.Etendue.Droite = static_cast<int>(Cellule.Droite + int64_t(Fin - Jour) * LargeurColonne);
  return T;
}

TRectPlanning RectangleSurcouche(const TRectPlanning& Cellule, int LargeurColonne, bool DemiCellule) {
  TRectPlanning R = Cellule;
  if (DemiCellule) {
    R.Gauche += LargeurColonne / 2;
    R.Droite += LargeurColonne / 2;
  }
  return R;
}

TRectPlanning BandeCouleurHebergement(const TRectPlanning& C) { return {C.Gauche, C.Haut, C.Gauche + 14, C.Bas}; }

TRectPlanning BandeNomHebergement(const TRectPlanning& C) {
  // A 40-pixel cell leaves 16 spare pixels, so the band starts 8 down.
  const int Haut = C.Haut + (C.Hauteur() - 24) / 2;
  return {C.Gauche + 16, Haut, C.Droite, Haut + 24};
}

TBlocSejour BlocSejour(const TRectPlanning& R, int w, int IndexJour, TJour PremierJour, int ColonneGauche,
                       TJour PremiereNuit, int GaucheDefilante) {
  TBlocSejour S;
  TRectPlanning& B = S.B;
  B.Haut = R.Haut + 5;
  B.Bas = R.Bas - 5;
  B.Droite = R.Droite - 3;
  // Scrolling columns are numbered from 1, so PremierJour + ColonneGauche - 1 is the day shown in
  // the leftmost one.
  S.PremiereNuitVisible = int64_t(PremierJour) + ColonneGauche - 1 <= PremiereNuit;
  if (S.PremiereNuitVisible) {
    // Counts the nights from the first one through the drawn cell and steps back that many
    // columns. With IndexJour 4, a first night two days after PremierJour, w 40 and R.Droite 300,
    // that is 3 columns: 300 - 120 + 3 = 183.
    B.Gauche = static_cast<int>(R.Droite - (int64_t(IndexJour) + 1 + PremierJour - PremiereNuit) * w + 3);
  } else {
    B.Gauche = GaucheDefilante + 1;
    S.BandeGauche = {B.Gauche, B.Haut, B.Gauche + 10, B.Haut + 20};
  }
  S.Bande = {B.Gauche, B.Haut, B.Droite, B.Haut + 20};
  S.BandeCarree = {B.Gauche, B.Haut + 10, B.Droite, B.Haut + 20};
  S.Corps = {B.Gauche, B.Haut + 20, B.Droite, B.Bas - 5};
  S.CorpsArrondi = {B.Gauche, B.Bas - 10, B.Droite, B.Bas};
  S.Hachure = {B.Gauche, B.Haut + 20, B.Droite - 2, B.Bas - 2};
  S.Nom = {B.Gauche + 2, B.Haut + 2, B.Droite - 2, B.Haut + 20};
  return S;
}

TIconesBloc PlacerIcones(const TRectPlanning& B, int Nombre) {
  TIconesBloc I;
  if (Nombre <= 0) return I;
  // The icons start 22 pixels below the block's top, or higher in a short block so that at least
  // 10 pixels remain. Their side is bounded by 32, the width and the height left, but never falls
  // under 10. A block 100 by 100 gives t = 22 and s = 32, hence 3 columns of 2 lines.
  const int t = std::min(B.Bas - 10, B.Haut + 22);
  const int s = std::max(10, std::min(B.Largeur(), std::min(32, B.Bas - t)));
  const int Colonnes = std::max(1, B.Largeur() / s);
  const int Lignes = std::max(1, (B.Bas - t) / s);
  I.Taille = s;
  // Icons beyond the capacity are dropped, so Places can be shorter than Nombre.
  const int Places = std::min(Nombre, Colonnes * Lignes);
  for (int k = 0; k < Places; ++k) {
    const int x = B.Gauche + (k / Lignes) * s;
    const int y = t + (k % Lignes) * s;
    I.Places.push_back({x, y, x + s, y + s});
  }
  return I;
}

TRectPlanning PlaceArgent(const TRectPlanning& B, int Largeur, int Hauteur) {
  return {B.Gauche + 5, B.Bas - Hauteur, B.Gauche + 5 + Largeur, B.Bas};
}

std::array<TRectPlanning, 3> RectanglesRepas(const TRectPlanning& C, int h, const std::array<int, 3>& Largeurs) {
  std::array<TRectPlanning, 3> R{};
  // The block's body: under its band, above its rounded foot, inside its
  // sides (see BlocSejour).
  const int Haut = C.Haut + 5 + 20, Bas = C.Bas - 5 - 2, Droite = C.Droite - 3 - 2, Gauche = C.Gauche + 3;
  if (h <= 0 || Bas - Haut < h) return R;
  if (Bas - Haut >= 3 * h) {
    // All three share the widest width to keep their left edges aligned. If that width doesn't
    // fit, all places stay empty; the single line below isn't tried.
    const int Large = std::max({Largeurs[0], Largeurs[1], Largeurs[2]});
    if (Droite - Large < Gauche) return R;
    for (size_t k = 0; k < 3; ++k) R[k] = {Droite - Large, Bas - int(3 - k) * h, Droite, Bas - int(2 - k) * h};
    return R;
  }
  // One line, in their order, right-aligned; when the three do not fit,
  // the adults' and children's, else the adults' alone.
  for (size_t n = 3; n > 0; --n) {
    // Starts from the one-pixel gaps between counts: widths 10, 8 and 12 need 2 + 30 = 32 pixels,
    // and the first two alone 1 + 18 = 19. Counts left out keep their zero rectangle.
    int Largeur = int(n) - 1;
    for (size_t k = 0; k < n; ++k) Largeur += Largeurs[k];
    if (Droite - Largeur < Gauche) continue;
    int x = Droite - Largeur;
    for (size_t k = 0; k < n; ++k) {
      R[k] = {x, Bas - h, x + Largeurs[k], Bas};
      x += Largeurs[k] + 1;
    }
    break;
  }
  return R;
}

std::string TexteCompteRepas(int32_t Nombre) { return Nombre <= 0 ? std::string("-") : std::to_string(Nombre); }

const std::string& LibelleLigneRepas(int Ligne) {
  static const std::string Libelles[3] = {"Repas adulte : ", "Repas enfant : ", "Repas offerts : "};
  // Static because the function returns a reference, which must outlive the call for an
  // out-of-range line as well.
  static const std::string Vide;
  return Ligne >= 0 && Ligne < 3 ? Libelles[Ligne] : Vide;
}
