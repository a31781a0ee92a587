#pragma once
#include <QRect>
#include <vector>

class TQRBande;
class TQRImage;
class TQRLabel;
class TQRShape;
class TypeEnteteCourrier;

// The letterhead block of the printed lists and invoices: in the title
// band, from its top left corner, an area 260 wide and 195 high with a
// rounded frame, the logo and the shown identity lines, laid out as the
// letterhead's settings say. The letterhead is not owned.
class TQREntete {
public:
  explicit TQREntete(TQRBande* Bande);

  static constexpr int LargeurZone = 260;
  static constexpr int HauteurZone = 195;
  static constexpr int LargeurSigne = 16;  // the phone symbol before the number

  TypeEnteteCourrier* Entete = nullptr;
  TQRShape* Cadre;
  TQRImage* Logo;
  TQRLabel* LabelNomGerant;
  TQRLabel* LabelNom;
  TQRLabel* LabelAdresse;
  TQRLabel* LabelCPVille;
  TQRLabel* LabelSigneTel;
  TQRLabel* LabelTel;
  TQRLabel* LabelMail;

  // Keeps the settings, fills the pieces from them and lays them out;
  // nothing for nullptr.
  void SetEntete(TypeEnteteCourrier* E);
  void MiseEnPage();
  // The whole block printed or not.
  void SetEnabled(bool Valeur);
  bool Enabled() const { return FEnabled; }

  // The layout alone. Each line comes with its size (the phone line with
  // the number's) and gets its place; Image gets the logo's place.
  struct TLigne {
    int Largeur = 0, Hauteur = 0;
    bool Telephone = false;
    int Gauche = 0, Haut = 0;  // for the phone line, the symbol's left
  };
  static void Disposer(const TypeEnteteCourrier& E, bool AvecLogo, std::vector<TLigne>& Lignes, QRect& Image);

private:
  bool FEnabled = true;
  bool FAvecLogo = false;
  // The line labels in printing order (the phone line by its number), and
  // whether the settings show each.
  std::vector<TQRLabel*> FLignes;
  std::vector<bool> FMontrees;
  void AppliquerEnabled();
};
