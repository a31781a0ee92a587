#pragma once
#include <cstdint>

// The selection rectangle of the image picker, without any widget: where it
// stands on the picture shown, which grip a press takes, and where a drag
// takes it. Coordinates are pixels of the picture shown, from its top left
// corner.

struct TRectangle {
  int Gauche = 0, Haut = 0, Largeur = 0, Hauteur = 0;
  int Droite() const { return Gauche + Largeur; }
  int Bas() const { return Haut + Hauteur; }
  bool operator==(const TRectangle&) const = default;
};

// The grip under the mouse: one of the four edges, one of the four corners,
// the inside (a move), or nothing (outside the rectangle).
enum class TPoignee : uint8_t {
  Aucune,
  Haut,
  Droite,
  Bas,
  Gauche,
  HautDroite,
  BasDroite,
  BasGauche,
  HautGauche,
  Deplacement
};

class TCadreSelection {
public:
  // A press this close to an edge takes the edge (to two edges, the corner).
  static constexpr int Marge = 5;

  // The picture's size, the smallest selection, and the ratio parts of a
  // fixed aspect (0 for a free one). The rectangle is placed (Placer).
  void Initialiser(int LargeurImage, int HauteurImage, int LargeurMin, int HauteurMin, int RatioLargeur,
                   int RatioHauteur);

  TRectangle Rect;

  // The first rectangle: without a ratio the whole picture; with one, the
  // widest rectangle of that aspect across the picture, centred vertically,
  // or, when it is too high, the highest one from the top left corner. With
  // a ratio the width is always a multiple of its width part and the height
  // of its height part.
  void Placer();

  // The grip at a point of the picture.
  TPoignee PoigneeEn(int X, int Y) const;
  // A press at a point starts a drag of the grip there; nothing outside.
  void Commencer(int X, int Y);
  // The mouse at a point during the drag: the grip's edge or corner (or the
  // whole rectangle) moves by as much as the mouse did since the press, never under
  // the minimum size nor out of the picture; with a ratio the other side
  // follows, and the size is cut down by whole steps where it would cross
  // the picture's edge.
  void Glisser(int X, int Y);
  void Terminer() { FPrise = TPoignee::Aucune; }
  TPoignee Prise() const { return FPrise; }

  int LargeurImage() const { return FLargeurImage; }
  int HauteurImage() const { return FHauteurImage; }
  bool AvecRatio() const { return FRatioL > 0 && FRatioH > 0; }

private:
  void GlisserLibre(int X, int Y);
  void GlisserRatio(int X, int Y);

  int FLargeurImage = 0, FHauteurImage = 0;
  int FLargeurMin = 0, FHauteurMin = 0;  // within the picture's size
  int FRatioL = 0, FRatioH = 0;
  TPoignee FPrise = TPoignee::Aucune;
  TRectangle FDepart;  // the rectangle when the drag began
  int FXDepart = 0, FYDepart = 0;
};
