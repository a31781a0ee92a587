/*
 * Connects the accounting screens to the rest of the program by filling the shared registries that
 * other screens read. InstallerEcransComptabilite is the entry point and passes each program-wide
 * registry to the step that fills it: views, sale editor pages, options pages and screen services.
 * The options pages and the fiscal year selector are stored as callables, so those widgets are
 * made only when a window asks for them. Callers therefore reach these screens through the
 * registries, without including their headers.
 */
#include "accounting/Comptabilite.h"

#include "accounting/AffichageComptabilite.h"
#include "accounting/AffichageExercice.h"
#include "accounting/AffichageMouvementBancaire.h"
#include "accounting/AffichageMouvementCompte.h"
#include "accounting/ListeCompte.h"
#include "accounting/ListeFraisGeneraux.h"
#include "accounting/ListeJournaux.h"
#include "accounting/ListeMouvementCaisse.h"
#include "accounting/ListeEcriture.h"
#include "accounting/ListeReleveBancaire.h"
#include "accounting/ListeReleveTVA.h"
#include "accounting/MontantFrais.h"
#include "accounting/OptionComptabilite.h"
#include "accounting/OptionCompteBancaire.h"
#include "accounting/OptionPlanComptable.h"
#include "accounting/OptionTVA.h"
#include "accounting/SaisieCompteBancaire.h"
#include "accounting/SaisieDevise.h"
#include "accounting/SaisieMouvementCompte.h"
#include "accounting/SaisieTVA.h"
#include "accounting/SelectionSejourComptabilite.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "shell/FicheOptions.h"
#include "shell/PagesOptions.h"
#include "shell/PagesVente.h"
#include "shell/ServiceExercice.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

namespace {

// The accounting pages of the options window, each made for the window
// that shows it.
void InstallerPagesOptions(TPagesOptions& Pages) {
  Pages[PageOptionsComptabilite].Creer = [](TFicheOptions& O) -> TFicheOnglet* {
    return new TFicheOptionComptabilite(&O, &O);
  };
  Pages[PageOptionsCompteBancaire].Creer = [](TFicheOptions& O) -> TFicheOnglet* {
    return new TFicheOptionCompteBancaire(&O, &O);
  };
  Pages[PageOptionsTVA].Creer = [](TFicheOptions& O) -> TFicheOnglet* { return new TFicheOptionTVA(&O, &O); };
  Pages[PageOptionsPlanComptable].Creer = [](TFicheOptions& O) -> TFicheOnglet* {
    return new TFicheOptionPlanComptable(&O);
  };
}

// The dialogs that the reference-list editor opens on VAT rates, bank
// accounts, fiscal years and currencies.
void InstallerOptionsComptables(TServicesEcrans& S) {
  S.SaisirTVA = ExecuterSaisieTVA;
  S.SaisirCompteBancaire = ExecuterSaisieCompteBancaire;
  S.SaisirExercice = SaisirExercice;
  S.SaisirDevise = SaisirDevise;
  S.SaisirMouvementCompte = ExecuterSaisieMouvementCompte;
  S.SaisirReleveBancaire = SaisirReleveBancaire;
  S.SaisirReleveTVA = SaisirReleveTVA;
  ServiceExercice().Afficher = [](QWidget* Hote, int32_t IdExercice,
                                   std::function<void(int32_t)> SurChoix) -> QWidget* {
    // Starts as nullptr and is set through the reference by AfficherSelecteurExercice, so every
    // call works on a selector of its own.
    TFicheAffichageExercice* Selecteur = nullptr;
    AfficherSelecteurExercice(Selecteur, Hote);
    // The starting year is set before SurChangement is assigned, so this first choice is not
    // reported to the caller as if the user had made it. Without an open base the selector keeps
    // its own initial state.
    if (const TKOVABase* B = BaseCourante())
      Selecteur->SetExercice(B->TableExercice->ChercherParId(IdExercice));
    // SurChoix is moved into the callback because it must outlive this call. The selector holds
    // the callback that captures its own pointer, so the pointer stays valid for as long as the
    // callback exists. An empty SurChoix or a selector without a year reports nothing.
    Selecteur->SurChangement = [Selecteur, SurChoix = std::move(SurChoix)](QObject*) {
      if (SurChoix && Selecteur->Exercice) SurChoix(Selecteur->Exercice->Id);
    };
    return Selecteur;
  };
  // The cast yields nullptr for a null widget or one of another class. S is a local copy, so the
  // caller's pointer has to be cleared separately, or it would still hold the old address.
  ServiceExercice().Liberer = [](QWidget*& Selecteur) {
    auto* S = qobject_cast<TFicheAffichageExercice*>(Selecteur);
    LibererSelecteurExercice(S);
    Selecteur = nullptr;
  };
}

}  // namespace

void EnregistrerVuesComptabilite(TTableVues& Table) {
  EnregistrerAffichageComptabilite(Table);
  EnregistrerListeFraisGeneraux(Table);
  EnregistrerMontantFrais(Table);
  EnregistrerListeCompte(Table);
  EnregistrerAffichageMouvementCompte(Table);
  EnregistrerListeJournaux(Table);
  EnregistrerListeMouvementCaisse(Table);
  EnregistrerAffichageMouvementBancaire(Table);
  EnregistrerListeReleveBancaire(Table);
  EnregistrerListeReleveTVA(Table);
  EnregistrerListeEcriture(Table);
}

void InstallerEcransComptabilite() {
  EnregistrerVuesComptabilite(TableVues());
  InstallerPageComptabilite(PagesVente());
  InstallerPagesOptions(PagesOptions());
  InstallerOptionsComptables(ServicesEcrans());
}
