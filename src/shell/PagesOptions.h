#pragma once
#include <array>
#include <functional>

class TFicheOnglet;
class TFicheOptions;

// The pages of the options window ("Vos options"), by number: a page's
// number less one is its place in the table, which is the order of the
// tabs. The "TVA" tab may be hidden; the others keep their numbers.
enum TNumeroPageOptions : int {
  PageOptionsGeneralites = 1,
  PageOptionsComptabilite = 2,
  PageOptionsCompteBancaire = 3,
  PageOptionsTVA = 4,
  PageOptionsPlanComptable = 5,
};
inline constexpr int NombrePagesOptions = 5;

// The window shows one page at a time: it frees the page on show, then
// makes the page of the tab chosen, docks it into the tab's sheet and fills
// it. Each page is a settings page (TFicheOnglet) built by the folder it
// belongs to:
//   shell       Généralités;
//   accounting  Comptabilité, Comptes bancaires, TVA, Plan comptable.
//
// HOW A PAGE TAKES ITS PLACE
//   1. The page is a TFicheOnglet: its main panel is docked into the tab
//      sheet (Ancrer) and filled (Remplir); before it is freed, what an edit
//      being typed holds is stored (TerminerSaisie).
//   2. Its folder sets the page's factory at start (beside its views):
//      PagesOptions().Pages[number - 1].Creer. A tab whose page has no
//      factory says that its screen is not built yet (TexteEcranAbsent).
//   3. The window owns the page while it is on show (the factory makes it
//      with the window as its owner) and frees it when another tab is
//      chosen or the window closes; TFicheOptions::PageAffichee finds it.
//      Each page's show and free procedures (AfficherOptionGenerale and
//      LibererOptionGenerale, AfficherOptionComptabilite and
//      LibererOptionComptabilite, the same for CompteBancaire, TVA and
//      PlanComptable) are TFicheOptions::AfficherPage and LibererPages on
//      the page's entry.
struct TPageOptions {
  // The tab's caption.
  const char* Titre = "";
  // Makes the page for the window given.
  std::function<TFicheOnglet*(TFicheOptions& Options)> Creer;
};

struct TPagesOptions {
  // The captions, and the shell's own page.
  TPagesOptions();
  std::array<TPageOptions, NombrePagesOptions> Pages;
  TPageOptions& operator[](TNumeroPageOptions Numero) { return Pages[static_cast<size_t>(Numero - 1)]; }
  const TPageOptions& operator[](TNumeroPageOptions Numero) const { return Pages[static_cast<size_t>(Numero - 1)]; }
};

// The program's one set.
TPagesOptions& PagesOptions();
