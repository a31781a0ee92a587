#pragma once
// The program's start as its main() makes it, for the tests and the
// benchmarks that drive its windows: every folder's screens installed, the
// three forms made and the main window shown. Header only: the test support
// libraries link the model and the controls, not the screens' folders.
#include <QSize>

#include "accounting/Comptabilite.h"
#include "exchange/Echanges.h"
#include "planning/Planning.h"
#include "sales/Ventes.h"
#include "shell/Application.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMenu.h"
#include "shell/FicheMere.h"
#include "shell/Vues.h"

// Every folder's screens, installed as the program's start installs them.
inline void InstallerEcransDuProgramme() {
  InstallerEcransShell();
  InstallerEcransPlanning();
  InstallerEcransVentes();
  InstallerEcransComptabilite();
  InstallerEcransEchanges();
}

// The screens of the views table made again by Installer; the other Tags
// get the empty view, as at the program's start.
template <typename F>
void InstallerVues(F&& Installer) {
  TableVues().Vider();
  Installer();
  CompleterVuesVides(TableVues());
}

struct TFichesProgramme {
  TFicheMere* Mere = nullptr;
  TFicheAffichage* Affichage = nullptr;
  TFicheMenu* Menu = nullptr;
};

// The three forms made again (the menu and the display with the main
// window), not shown.
inline TFichesProgramme CreerFichesProgramme() {
  CreerFichesPrincipales();
  return {TFicheMere::Instance(), TFicheAffichage::Instance(), TFicheMenu::Instance()};
}

// The three forms made again, the main window shown at that size.
inline TFichesProgramme MontrerFichesProgramme(QSize Taille) {
  const TFichesProgramme F = CreerFichesProgramme();
  F.Mere->resize(Taille);
  F.Mere->show();
  return F;
}
