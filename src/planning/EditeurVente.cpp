/*
 * Connects the sale forms to the shell: it fills the service callbacks, then stores one editor per
 * page number in Pages. Each editor's SetVente hands a form its event hooks and then its sale; the
 * forms differ in which hooks they take, hence the two shared helpers and the two pages written
 * out by hand.
 */
#include "planning/EditeurVente.h"

#include "planning/GrilleJours.h"
#include "planning/SaisieHote.h"
#include "planning/SelectionSejour.h"
#include "planning/SelectionSejourContact.h"
#include "planning/SelectionSejourFrais.h"
#include "planning/SelectionSejourObservation.h"
#include "planning/SelectionSejourOccupation.h"
#include "planning/SelectionSejourPartenaire.h"
#include "planning/SelectionSejourRepas.h"
#include "planning/SelectionSejourSupplement.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"

void InstallerEditeurVente(TServicesEcrans& Services, TPagesVente& Pages) {
  Services.AjouterVente = [] { return AjouterVente(); };
  Services.ModifierSelectionVente = [] { return ModifierSelectionVente(); };
  Services.SaisirHote = SaisirHote;

  // The pages whose sale and events go straight to their form.
  const auto Simple = [&Pages]<class TPage>(TNumeroPageVente Numero, TPage*) {
    // The unnamed pointer argument only lets the compiler deduce TPage; it is never read, which is
    // why the calls pass a typed null.
    TPageEditeur<TPage> P;
    P.SetVente = [](TPage& F, TVente* Vente, const TEvenementsPageVente& Evenements) {
      // The hooks go in before the sale, so a notification raised while the form loads it would
      // reach the hooks of this sale and not those of an earlier one. The other pages keep the
      // same order.
      F.Evenements = Evenements;
      F.SetVente(Vente);
    };
    // The stored SetVente captures nothing, so the entry doesn't depend on this local helper once
    // the function returns.
    Pages.Pages[Numero] = PageEditeur(std::move(P));
  };
  Simple(PageObservation, static_cast<TFicheSelectionSejourObservation*>(nullptr));
  Simple(PageFrais, static_cast<TFicheSelectionSejourFrais*>(nullptr));
  Simple(PagePartenaire, static_cast<TFicheSelectionSejourPartenaire*>(nullptr));

  TPageEditeur<TFicheSelectionSejourContact> Contact;
  Contact.SetVente = [](TFicheSelectionSejourContact& F, TVente* Vente, const TEvenementsPageVente& Evenements) {
    F.SurModification = Evenements.SurModification;
    F.SetVente(Vente);
  };
  Pages.Pages[PageContact] = PageEditeur(std::move(Contact));

  TPageEditeur<TFicheSelectionSejourOccupation> Occupation;
  Occupation.SetVente = [](TFicheSelectionSejourOccupation& F, TVente* Vente,
                           const TEvenementsPageVente& Evenements) {
    F.SurModification = Evenements.SurModification;
    // The tax frame may be absent; when present it gets the same hook as its form, so changes
    // reported by either reach the same listener.
    if (F.FrameTaxe) F.FrameTaxe->SurModification = Evenements.SurModification;
    F.SetVente(Vente);
  };
  Pages.Pages[PageOccupation] = PageEditeur(std::move(Occupation));

  // The day pages whose grids are edited in place.
  const auto EnGrille = [&Pages]<class TPage>(TNumeroPageVente Numero, TPage*) {
    TPageEditeur<TPage> P;
    P.SetVente = [](TPage& F, TVente* Vente, const TEvenementsPageVente& Evenements) {
      // In-place editing needs two more hooks than the contact and occupation pages, DebutSaisie
      // and FinSaisie, copied one by one into the form's own fields.
      F.SurModification = Evenements.SurModification;
      F.DebutSaisie = Evenements.DebutSaisie;
      F.FinSaisie = Evenements.FinSaisie;
      F.SetVente(Vente);
    };
    Pages.Pages[Numero] = PageEditeur(std::move(P));
  };
  EnGrille(PageRepas, static_cast<TFicheSelectionSejourRepas*>(nullptr));
  EnGrille(PageSupplement, static_cast<TFicheSelectionSejourSupplement*>(nullptr));
}
