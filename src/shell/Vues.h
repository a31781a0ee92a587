#pragma once
#include <cstdint>
#include <functional>

#include "LibKOVA/controls/Affichage.h"

class QWidget;

// Docks a screen's main panel into the display panel the engine gives it:
// the screen fills the panel (which gets a layout without margins when it
// has none) and is shown.
void DockerEcran(QWidget* Ecran, QWidget* Panneau);

// The four procedures of a screen, as its registration gives them (the menu
// commands, when the screen has some, are set on the result).
TProceduresVue ProceduresEcran(std::function<void(QWidget*)> Afficher, std::function<void()> Liberer,
                               std::function<void()> Actualiser, std::function<void()> Retailler);

// Registers the shell's own screens: the home page (10000000) and the two
// area panels (20000000, 30000000).
void EnregistrerVuesShell(TTableVues& Table);

// Registers an empty view under every Tag of a screen that nobody
// registered: it fills its panel and lends it to the view's children, so
// that a section whose screen is not built yet still shows its sub-views.
// Run after every screen folder has registered its views. The views that
// activate without creating anything (the other-resource sub-lists, the
// contact views, the package links) get none.
void CompleterVuesVides(TTableVues& Table);

// True when the Tag's registered screen is the empty view.
bool EstVueVide(const TTableVues& Table, int32_t Tag);
