#pragma once
#include <functional>
#include <string>

class QWidget;

// The help is a set of HTML pages shipped with the program; "KOVA.chm" is
// the name of their index beside the program (a page, or the folder of the
// pages), opened in the user's browser. In the folder, each topic is the
// page named after its context id ("10000.html"), the table of contents is
// "index.html", the keyword index "motscles.html" and the search page
// "recherche.html".

// Full path of the help, set by InitialiserAide.
extern std::string CheminFichierAide;

// Run by each window that offers help when it is created: sets
// CheminFichierAide and says "Le fichier d'aide n'existe pas." when the help
// is missing. The window goes on in every case.
void InitialiserAide(QWidget* Forme);

// Opens the help at a context id (0: the index) in the browser; false when
// the help is missing or no browser could be started (that one said in an
// error box naming the page).
bool AfficherAide(int Contexte);
// Opens a page of the help folder by its name (the index when the help is
// one page, or when the folder has no such page); false as above.
bool AfficherPageAide(const std::string& Page);

inline constexpr const char* PageSommaireAide = "index.html";
inline constexpr const char* PageIndexAide = "motscles.html";
inline constexpr const char* PageRechercheAide = "recherche.html";

// F1 in a window (whichever of its controls has the focus) runs Action.
void InstallerToucheAide(QWidget* Forme, std::function<void()> Action);
// The help handler of a window: the help check (InitialiserAide), then F1
// in the window opens the help at the context id that Contexte answers at
// that moment.
void InstallerAideContextuelle(QWidget* Forme, std::function<int()> Contexte);
