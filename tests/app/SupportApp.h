#pragma once
#include <QDir>
#include <string>

#include "../shell/SupportShell.h"
#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "shell/Evenements.h"
#include "shell/PagesVente.h"
#include "shell/TableAffichage.h"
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

  // The screen of the view the section shows.
  QWidget* EcranSousVue(const TAffichage* Section) const {
    const TProceduresVue* P = TableVues().Chercher(TagFilsChoisi(Section->Tag, *Affichage));
    return P && P->Ecran ? P->Ecran() : nullptr;
  }

  // The first list of the screen whose rows can be chosen and that shows
  // some.
  static TKOVAListe* ListePrincipale(QWidget* Ecran) {
    if (!Ecran) return nullptr;
    for (TKOVAListe* L : Ecran->findChildren<TKOVAListe*>())
      if (L->isVisible() && L->GenreSelection != TKOVAListe::Sel_Nulle && L->Table &&
          L->NombreLignes() > L->NombreLignesFixes())
        return L;
    return nullptr;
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
