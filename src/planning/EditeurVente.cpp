#include "planning/EditeurVente.h"

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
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

namespace {

// The guests of that name (without regard to case) whose first name and
// address lines do not contradict the given ones, through the guests'
// alphabetical index.
std::vector<THote*> ChercherHomonymes(const std::string& Nom, const std::string& Prenom, const std::string& Adresse1,
                                      const std::string& Adresse2) {
  std::vector<THote*> Hotes;
  TKOVABase* B = BaseCourante();
  if (!B) return Hotes;
  TTableHote Resultat(nullptr, false);
  B->TableHote->ChercherHomonymes(Resultat, Nom, Prenom, Adresse1, Adresse2);
  for (int i = 0, n = Resultat.Nombre(); i < n; ++i) Hotes.push_back(Resultat.HoteSelonIndex(i));
  return Hotes;
}

TIdentiteHote IdentiteHote(THote* Hote) {
  TIdentiteHote I;
  if (!Hote) return I;
  I.NomAffiche = Cp1252VersUtf8(Hote->NomAffiche(1 | 2));
  I.Adresse1 = Cp1252VersUtf8(Hote->Adresse1);
  I.Adresse2 = Cp1252VersUtf8(Hote->Adresse2);
  I.CodePostal = Cp1252VersUtf8(Hote->CodePostal);
  I.Ville = Cp1252VersUtf8(Hote->NomVille());
  return I;
}

}  // namespace

void InstallerEditeurVente(TServicesEcrans& Services, TPagesVente& Pages) {
  Services.AjouterVente = [] { return AjouterVente(); };
  Services.ModifierSelectionVente = [] { return ModifierSelectionVente(); };
  Services.ChercherHomonymes = ChercherHomonymes;
  Services.IdentiteHote = IdentiteHote;
  Services.SaisirHote = SaisirHote;

  // The pages whose sale and events go straight to their form.
  const auto Simple = [&Pages]<class TPage>(TNumeroPageVente Numero, TPage*) {
    TPageEditeur<TPage> P;
    P.SetVente = [](TPage& F, TVente* Vente, const TEvenementsPageVente& Evenements) {
      F.Evenements = Evenements;
      F.SetVente(Vente);
    };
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
    if (F.FrameTaxe) F.FrameTaxe->SurModification = Evenements.SurModification;
    F.SetVente(Vente);
  };
  Pages.Pages[PageOccupation] = PageEditeur(std::move(Occupation));

  // The day pages whose grids are edited in place.
  const auto EnGrille = [&Pages]<class TPage>(TNumeroPageVente Numero, TPage*) {
    TPageEditeur<TPage> P;
    P.SetVente = [](TPage& F, TVente* Vente, const TEvenementsPageVente& Evenements) {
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
