/*
 * Plugs the planning folder into the program: its views go into the table of views, its windows
 * into the services that other screens call, and the sale editor with its pages into the set of
 * sale pages. InstallerEcransPlanning does all of it on the program's shared sets.
 */
#include "planning/Planning.h"

#include "planning/FicheAgenda.h"
#include "planning/FicheFermeture.h"
#include "planning/FichePlanningGeneral.h"
#include "planning/FicheSaison.h"
#include "planning/ListeAutreRessource.h"
#include "planning/ListeHote.h"
#include "planning/ListeSejour.h"
#include "planning/PlanningAgenda.h"
#include "planning/PlanningPrestation.h"
#include "planning/SaisieHote.h"
#include "planning/SelectionSejourHebergement.h"
#include "planning/SelectionSejourPrestation.h"
#include "planning/EditeurVente.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

void EnregistrerVuesPlanning(TTableVues& Table) {
  EnregistrerPlanningGeneral(Table);
  EnregistrerListeSejour(Table);
  EnregistrerListeHote(Table);
  EnregistrerListeAutreRessource(Table);
  EnregistrerPlanningPrestation(Table);
  EnregistrerPlanningAgenda(Table);
}

void InstallerServicesPlanning(TServicesEcrans& Services) {
  Services.GererSaisons = GererSaisons;
  // Wraps the caller's three callbacks to fit the page's events, which pass a QObject that is
  // dropped here. They are captured by copy because the parameters end with this call, and tested
  // first because calling an empty std::function throws. Without a page there is nothing to
  // connect.
  Services.AfficherSaisonPage = [](QWidget* Panneau, std::function<void()> SurModification,
                                   std::function<void()> SurDebutEdition, std::function<void()> SurFinEdition) {
    TFicheSaison* F = AfficherSaison(Panneau);
    if (!F) return;
    F->SurModification = [SurModification](QObject*) {
      if (SurModification) SurModification();
    };
    F->SurDebutEdition = [SurDebutEdition](QObject*) {
      if (SurDebutEdition) SurDebutEdition();
    };
    F->SurFinEdition = [SurFinEdition](QObject*) {
      if (SurFinEdition) SurFinEdition();
    };
  };
  Services.LibererSaisonPage = LibererSaison;
  InstallerSaisieAjoutHote(SaisirAjoutHote);
  Services.OuvrirAgenda = OuvrirAgenda;
}

void InstallerEcransPlanning() {
  EnregistrerVuesPlanning(TableVues());
  InstallerServicesPlanning(ServicesEcrans());
  InstallerEditeurVente(ServicesEcrans(), PagesVente());
  InstallerPageHebergement(ServicesEcrans(), PagesVente());
  InstallerPagePrestation(PagesVente());
}
