#pragma once
#include <string>

class QWidget;

// The help is a set of HTML pages shipped with the program; "KOVA.chm" is
// the name of their index beside the program (a page, or the folder of the
// pages), opened in the user's browser.

// Full path of the help, set by InitialiserAide.
extern std::string CheminFichierAide;

// Run by each window that offers help when it is created: sets
// CheminFichierAide and says "Le fichier d'aide n'existe pas." when the help
// is missing. The window goes on in every case.
void InitialiserAide(QWidget* Forme);

// Opens the help at a context id (0: the index) in the browser; false when
// the help is missing or no browser could be started.
bool AfficherAide(int Contexte);
