#pragma once
#include <QDir>
#include <string>

#include "../shell/SupportShell.h"
#include "shell/Evenements.h"
#include "shell/PagesVente.h"
#include "support/DemarrageProgramme.h"

// The program's windows with every folder's screens installed, as its
// start installs them, and the files the tests open through them.
class TestProgramme : public TestShell {
protected:
  void TearDown() override {
    PagesVente() = TPagesVente{};
    TestShell::TearDown();
  }

  // Every folder's screens, the forms made and the main window shown at
  // that size.
  void DemarrerProgramme(QSize Taille) {
    InstallerVues(InstallerEcransDuProgramme);
    Adopter(MontrerFichesProgramme(Taille));
    Traiter();
  }

  void Adopter(const TFichesProgramme& F) {
    Mere = F.Mere;
    Affichage = F.Affichage;
    Menu = F.Menu;
  }

  // A file of that name in "Bases KOVA", the folder made.
  std::string CheminBase(const std::string& Nom) const {
    QDir().mkpath(QString::fromStdString(DossierBases()));
    return DossierBases() + Nom;
  }

  // The file opened as the user opens it (the main window's message), every
  // window the opening shows closed.
  void OuvrirFichier(const std::string& Chemin) {
    SansFenetres(Messages, [&] {
      PosterMessage(Mere, WM_APP_OuvrirFichier, 0, 0, Chemin);
      Traiter();
    });
    Messages.Vider();
  }
};
