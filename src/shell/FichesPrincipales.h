#pragma once
#include <memory>

class TFicheAffichage;
class TFicheMenu;
class TFicheMere;

// The program's three long-lived forms, with their one owner: made by
// CreerFichesPrincipales (main window, display form, menu form), freed in
// the reverse order by LibererFichesPrincipales. Each form enters here
// when its construction starts (its Instance() answers it from then on,
// whoever made it) and leaves when it is destroyed.
struct TFichesPrincipales {
  std::unique_ptr<TFicheMere> ProprioMere;
  std::unique_ptr<TFicheAffichage> ProprioAffichage;
  std::unique_ptr<TFicheMenu> ProprioMenu;
  TFicheMere* Mere = nullptr;
  TFicheAffichage* Affichage = nullptr;
  TFicheMenu* Menu = nullptr;
};

TFichesPrincipales& FichesPrincipales();
