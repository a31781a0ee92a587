#pragma once
#include <array>
#include <string>

// The display table of the home page: what each item of the page shows,
// whether it can be used and where it stands, worked out from the last data
// file and the panel's size. Plain C++ (no Qt): the widget (Accueil.h) only
// copies it onto its labels and buttons.

struct TRectangleAff {
  int X = 0, Y = 0, Largeur = 0, Hauteur = 0;
  bool operator==(const TRectangleAff&) const = default;
};

// One item of the page: a picture, a label or a button.
struct TAffAccueil {
  const char* Nom = "";  // the component it stands for
  std::string Legende;   // UTF-8
  TRectangleAff Rect;
  bool Actif = true;
};

class TTableAffAccueil {
public:
  enum TLigne : int {
    ImageFond,
    ImageLogo,
    LabelKOVA,
    LabelGestion,
    LabelPlanning,
    LabelHebergement,
    BtnNouveau,
    BtnOuvrir,
    BtnReOuvrir,
    BtnRestaurer,
    NombreLignes
  };

  // Margin of the background picture, heights of the labels, size and
  // spacing of the buttons.
  static constexpr int Marge = 12;
  static constexpr int LargeurBouton = 360, HauteurBouton = 50, PasBoutons = 62;
  static constexpr int GaucheBoutons = 24, HautBoutons = 248;
  static constexpr int RetraitLogo = 5;

  TTableAffAccueil();

  // The path field: the last data file, as the registry keeps it.
  std::string CheminDernierFichier;

  // Reads the last data file's path; "Ouvrir le dernier fichier utilisé" can
  // be used when that path is not empty and the file exists; "Restaurer un
  // fichier..." can always be used.
  void Remplir();
  // Places the items in a panel of that size with a logo of that size: the
  // background fills the panel less the margin; the labels go one under the
  // other at its top, the logo in its bottom-right corner, the buttons at
  // its left from 248 pixels above its bottom, one every 62 pixels.
  void Disposer(int Largeur, int Hauteur, int LargeurLogo, int HauteurLogo);

  const TAffAccueil& Ligne(TLigne L) const { return Lignes[L]; }
  bool PeutRouvrir() const { return Lignes[BtnReOuvrir].Actif; }

private:
  std::array<TAffAccueil, NombreLignes> Lignes;
};
