/*
 * Places a selection rectangle on a picture and turns mouse presses and drags into new positions
 * and sizes for it. Initialiser must come first, as it sets the limits and ratio that the drags
 * rely on. Commencer then records the grip, the mouse point and the rectangle, and Glisser works
 * from that record rather than from the last result, so rounding does not build up during a drag.
 */
#include "shell/CadreSelection.h"

#include <algorithm>

namespace {

using P = TPoignee;

bool Horizontale(P G) { return G == P::Gauche || G == P::Droite; }
bool Verticale(P G) { return G == P::Haut || G == P::Bas; }
bool TireGauche(P G) { return G == P::Gauche || G == P::HautGauche || G == P::BasGauche; }
bool TireDroite(P G) { return G == P::Droite || G == P::HautDroite || G == P::BasDroite; }
bool TireHaut(P G) { return G == P::Haut || G == P::HautGauche || G == P::HautDroite; }
bool TireBas(P G) { return G == P::Bas || G == P::BasGauche || G == P::BasDroite; }

// Division rounded up, so a minimum size is never undershot: 50 over 16 gives 65 / 16 = 4.
int DivHaut(int A, int B) { return B > 0 ? (A + B - 1) / B : 0; }

}  // namespace

void TCadreSelection::Initialiser(int LargeurImage, int HauteurImage, int LargeurMin, int HauteurMin, int RatioLargeur,
                                  int RatioHauteur) {
  FLargeurImage = std::max(0, LargeurImage);
  FHauteurImage = std::max(0, HauteurImage);
  // The minimum is held within the picture so that the std::clamp ranges in GlisserLibre stay in
  // order; a low bound above the high one is undefined.
  FLargeurMin = std::clamp(LargeurMin, 0, FLargeurImage);
  FHauteurMin = std::clamp(HauteurMin, 0, FHauteurImage);
  // One missing part drops both, so the divisions made under AvecRatio never meet a zero.
  FRatioL = RatioLargeur > 0 && RatioHauteur > 0 ? RatioLargeur : 0;
  FRatioH = RatioLargeur > 0 && RatioHauteur > 0 ? RatioHauteur : 0;
  FPrise = TPoignee::Aucune;
  Placer();
}

void TCadreSelection::Placer() {
  if (!AvecRatio()) {
    Rect = {0, 0, FLargeurImage, FHauteurImage};
    return;
  }
  const int ParLargeur = FLargeurImage / FRatioL;
  // On 800 x 600, 16:9 gives 50 steps, so 800 x 450 at top 75; 1:1 would be 800 high, so the other
  // branch gives 600 x 600.
  if (ParLargeur * FRatioH <= FHauteurImage) {
    const int H = ParLargeur * FRatioH;
    Rect = {0, (FHauteurImage - H) / 2, ParLargeur * FRatioL, H};
  } else {
    const int ParHauteur = FHauteurImage / FRatioH;
    Rect = {0, 0, ParHauteur * FRatioL, ParHauteur * FRatioH};
  }
}

TPoignee TCadreSelection::PoigneeEn(int X, int Y) const {
  if (X < Rect.Gauche || Y < Rect.Haut || X >= Rect.Droite() || Y >= Rect.Bas()) return P::Aucune;
  const bool G = X - Rect.Gauche < Marge;
  // The last pixel inside counts as distance 0, so both bands are Marge wide: from 100 to 150 they
  // are 100-104 and 145-149. In a narrow rectangle the left wins.
  const bool D = !G && Rect.Droite() - 1 - X < Marge;
  const bool H = Y - Rect.Haut < Marge;
  const bool B = !H && Rect.Bas() - 1 - Y < Marge;
  if (H && G) return P::HautGauche;
  if (H && D) return P::HautDroite;
  if (B && D) return P::BasDroite;
  if (B && G) return P::BasGauche;
  if (H) return P::Haut;
  if (B) return P::Bas;
  if (G) return P::Gauche;
  if (D) return P::Droite;
  return P::Deplacement;
}

void TCadreSelection::Commencer(int X, int Y) {
  FPrise = PoigneeEn(X, Y);
  FDepart = Rect;
  FXDepart = X;
  FYDepart = Y;
}

void TCadreSelection::Glisser(int X, int Y) {
  switch (FPrise) {
    case P::Aucune: return;
    case P::Deplacement:
      Rect.Gauche = std::clamp(FDepart.Gauche + X - FXDepart, 0, std::max(0, FLargeurImage - Rect.Largeur));
      Rect.Haut = std::clamp(FDepart.Haut + Y - FYDepart, 0, std::max(0, FHauteurImage - Rect.Hauteur));
      return;
    default:
      if (AvecRatio())
        GlisserRatio(X, Y);
      else
        GlisserLibre(X, Y);
  }
}

// The edge held follows the mouse by as much as it moved since the press
// (the press may be a few pixels inside the edge).
void TCadreSelection::GlisserLibre(int X, int Y) {
  TRectangle R = FDepart;
  // X and Y turn from mouse point into wanted edge: pressed at 103 on an edge at 100, a mouse at
  // 120 asks for 117.
  X = (TireGauche(FPrise) ? FDepart.Gauche : FDepart.Droite()) + X - FXDepart;
  Y = (TireHaut(FPrise) ? FDepart.Haut : FDepart.Bas()) + Y - FYDepart;
  if (TireGauche(FPrise)) {
    const int G = std::clamp(X, 0, std::max(0, FDepart.Droite() - FLargeurMin));
    R = {G, R.Haut, FDepart.Droite() - G, R.Hauteur};
  } else if (TireDroite(FPrise)) {
    // Near the picture's right edge the minimum may not fit; std::min then keeps the range valid.
    const int D = std::clamp(X, std::min(FLargeurImage, FDepart.Gauche + FLargeurMin), FLargeurImage);
    R.Largeur = D - R.Gauche;
  }
  if (TireHaut(FPrise)) {
    const int H = std::clamp(Y, 0, std::max(0, FDepart.Bas() - FHauteurMin));
    R.Hauteur = FDepart.Bas() - H;
    R.Haut = H;
  } else if (TireBas(FPrise)) {
    const int B = std::clamp(Y, std::min(FHauteurImage, FDepart.Haut + FHauteurMin), FHauteurImage);
    R.Hauteur = B - R.Haut;
  }
  Rect = R;
}

// With a fixed aspect the size is a number of steps: k × (ratio width,
// ratio height). The edge or corner held by the mouse asks for a number of
// steps; the corner across from it (or the side across from the edge, with
// the top or left one kept) stays where it was.
void TCadreSelection::GlisserRatio(int X, int Y) {
  const TRectangle& R0 = FDepart;
  // The room from the fixed corner to the picture's edges.
  const int Place = TireGauche(FPrise) ? R0.Droite() : FLargeurImage - R0.Gauche;
  const int PlaceH = TireHaut(FPrise) ? R0.Bas() : FHauteurImage - R0.Haut;
  const int PasMax = std::min(Place / FRatioL, PlaceH / FRatioH);
  // A 50 x 50 minimum at 4:3 needs 13 and 17 steps; 17 wins, giving 68 x 51.
  const int PasMin = std::max({DivHaut(FLargeurMin, FRatioL), DivHaut(FHauteurMin, FRatioH), 1});
  if (PasMax < PasMin) return;

  const int DX = X - FXDepart, DY = Y - FYDepart;
  const int LargeurVoulue = TireGauche(FPrise) ? R0.Largeur - DX : R0.Largeur + DX;
  const int HauteurVoulue = TireHaut(FPrise) ? R0.Hauteur - DY : R0.Hauteur + DY;
  int Pas;
  if (Horizontale(FPrise))
    Pas = LargeurVoulue / FRatioL;
  else if (Verticale(FPrise))
    Pas = HauteurVoulue / FRatioH;
  else
    Pas = std::max(LargeurVoulue / FRatioL, HauteurVoulue / FRatioH);
  // A corner takes the larger demand: 120 x 60 at 4:3 asks for 30 and 20 steps, hence 120 x 90.
  // Dragging past the fixed side gives zero or less, raised here to PasMin.
  Pas = std::clamp(Pas, PasMin, PasMax);

  TRectangle R = R0;
  R.Largeur = Pas * FRatioL;
  R.Hauteur = Pas * FRatioH;
  if (TireGauche(FPrise)) R.Gauche = R0.Droite() - R.Largeur;
  if (TireHaut(FPrise)) R.Haut = R0.Bas() - R.Hauteur;
  Rect = R;
}
