#pragma once
#include <array>
#include <cstdint>

class TypeEnteteCourrier;

// What the "Entête" tab of the parameters shows of a letterhead, decided
// without any widget: which choices are checked and which can be made.
// The five lines go by their Tag: 0 manager name, 1 house name, 2 address,
// 3 phone, 4 e-mail.
struct TEtatEntete {
  bool AvecLogo = false;
  // The logo's size on the track bars, and whether they can move.
  bool TaillesActives = false;
  int32_t Largeur = 80, Hauteur = 80;
  // The four positions of the logo against the text (0 left, 1 above, 2
  // right, 3 below); -1: none checked.
  bool PositionsActives = false;
  int PositionCochee = -1;
  // The five "Afficher ..." boxes: checked, and enabled when the line has
  // something to show; each "Police" button is enabled when its line shows.
  std::array<bool, 5> Affichee{};
  std::array<bool, 5> AffichageActif{};
  std::array<bool, 5> PoliceActive{};
  // The alignment groups: the value checked and whether the group can be
  // used. Horizontal text alignment always can.
  uint8_t TexteH = 2, TexteV = 1, LogoH = 2, LogoV = 1;
  bool TexteVActif = false, LogoHActif = false, LogoVActif = false;

  bool operator==(const TEtatEntete&) const = default;
};

// The phone as an old masked edit left it empty: it cannot be shown.
inline constexpr const char* TelephoneVide = "-  -  -  -";

// The state of the tab for a letterhead. Without a logo the logo's size
// goes back to 80 x 80 in the letterhead itself (hence not const).
TEtatEntete CalculerEtatEntete(TypeEnteteCourrier& Entete);
