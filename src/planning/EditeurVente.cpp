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

  TPageVente& Contact = Pages.Pages[PageContact];
  Contact.Afficher = [](QWidget* Panneau) -> QWidget* {
    AfficherSelectionSejourContact(Panneau);
    return FicheSelectionSejourContact()->PanelPrincipal;
  };
  Contact.SetVente = [](TVente* Vente, const TEvenementsPageVente& Evenements) {
    TFicheSelectionSejourContact* Page = FicheSelectionSejourContact();
    if (!Page) return;
    Page->SurModification = Evenements.SurModification;
    Page->SetVente(Vente);
  };
  Contact.Liberer = [] { LibererSelectionSejourContact(); };

  TPageVente& Observation = Pages.Pages[PageObservation];
  Observation.Afficher = [](QWidget* Panneau) -> QWidget* {
    AfficherSelectionSejourObservation(Panneau);
    return FicheSelectionSejourObservation()->PanelPrincipal;
  };
  Observation.SetVente = [](TVente* Vente, const TEvenementsPageVente& Evenements) {
    if (TFicheSelectionSejourObservation* Page = FicheSelectionSejourObservation()) {
      Page->Evenements = Evenements;
      Page->SetVente(Vente);
    }
  };
  Observation.Liberer = [] { LibererSelectionSejourObservation(); };

  TPageVente& Frais = Pages.Pages[PageFrais];
  Frais.Afficher = [](QWidget* Panneau) -> QWidget* {
    AfficherSelectionSejourFrais(Panneau);
    return FicheSelectionSejourFrais()->PanelPrincipal;
  };
  Frais.SetVente = [](TVente* Vente, const TEvenementsPageVente& Evenements) {
    if (TFicheSelectionSejourFrais* Page = FicheSelectionSejourFrais()) {
      Page->Evenements = Evenements;
      Page->SetVente(Vente);
    }
  };
  Frais.Liberer = [] { LibererSelectionSejourFrais(); };

  TPageVente& Partenaire = Pages.Pages[PagePartenaire];
  Partenaire.Afficher = [](QWidget* Panneau) -> QWidget* {
    AfficherSelectionSejourPartenaire(Panneau);
    return FicheSelectionSejourPartenaire()->PanelPrincipal;
  };
  Partenaire.SetVente = [](TVente* Vente, const TEvenementsPageVente& Evenements) {
    if (TFicheSelectionSejourPartenaire* Page = FicheSelectionSejourPartenaire()) {
      Page->Evenements = Evenements;
      Page->SetVente(Vente);
    }
  };
  Partenaire.Liberer = [] { LibererSelectionSejourPartenaire(); };

  TPageVente& Occupation = Pages.Pages[PageOccupation];
  Occupation.Afficher = [](QWidget* Panneau) -> QWidget* {
    AfficherSelectionSejourOccupation(Panneau);
    return FicheSelectionSejourOccupation()->PanelPrincipal;
  };
  Occupation.SetVente = [](TVente* Vente, const TEvenementsPageVente& Evenements) {
    TFicheSelectionSejourOccupation* Page = FicheSelectionSejourOccupation();
    if (!Page) return;
    Page->SurModification = Evenements.SurModification;
    if (Page->FrameTaxe) Page->FrameTaxe->SurModification = Evenements.SurModification;
    Page->SetVente(Vente);
  };
  Occupation.Liberer = [] { LibererSelectionSejourOccupation(); };

  TPageVente& Repas = Pages.Pages[PageRepas];
  Repas.Afficher = [](QWidget* Panneau) -> QWidget* {
    AfficherSelectionSejourRepas(Panneau);
    return FicheSelectionSejourRepas()->PanelPrincipal;
  };
  Repas.SetVente = [](TVente* Vente, const TEvenementsPageVente& Evenements) {
    TFicheSelectionSejourRepas* Page = FicheSelectionSejourRepas();
    if (!Page) return;
    Page->SurModification = Evenements.SurModification;
    Page->DebutSaisie = Evenements.DebutSaisie;
    Page->FinSaisie = Evenements.FinSaisie;
    Page->SetVente(Vente);
  };
  Repas.Liberer = [] { LibererSelectionSejourRepas(); };

  TPageVente& Supplement = Pages.Pages[PageSupplement];
  Supplement.Afficher = [](QWidget* Panneau) -> QWidget* {
    AfficherSelectionSejourSupplement(Panneau);
    return FicheSelectionSejourSupplement()->PanelPrincipal;
  };
  Supplement.SetVente = [](TVente* Vente, const TEvenementsPageVente& Evenements) {
    TFicheSelectionSejourSupplement* Page = FicheSelectionSejourSupplement();
    if (!Page) return;
    Page->SurModification = Evenements.SurModification;
    Page->DebutSaisie = Evenements.DebutSaisie;
    Page->FinSaisie = Evenements.FinSaisie;
    Page->SetVente(Vente);
  };
  Supplement.Liberer = [] { LibererSelectionSejourSupplement(); };
}
