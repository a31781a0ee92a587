#include "model/ListeBase.h"

#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Messages.h"
#include "model/CleInstallation.h"
#include "model/CoffretCadeau.h"
#include "model/Courrier.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/KOVABase.h"
#include "model/Partenaire.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"

namespace {

// The configuration's four footers become the default footers of the base's
// new invoices, credit notes, gift-box vouchers and partner invoices.
void DonnerPiedsDefaut(TKOVABase& Base, TParametreCFG& CFG) {
  Base.TableFacture->PiedDefaut() = CFG.PiedFacture;
  Base.TableFactureAvoir->PiedDefaut() = CFG.PiedAvoir();
  Base.TableRelationFactureCoffret->PiedDefaut = CFG.PiedCoffret();
  Base.TableRelationVentePartenaire->PiedDefaut = CFG.PiedPartenaire();
}

}  // namespace

TListeBase::TListeBase(TComposant* AOwner) : TComposant(AOwner) {
  ReprendreFichiersProgramme();
  CreerDossierBases();
  ParametreCFG = std::make_unique<TParametreCFG>(this);
  if (!ParametreCFG->Charger()) AfficherErreur("Lecture du fichier de configuration impossible !");
  ParametreLOG = std::make_unique<TParametreLOG>(this);
  if (!ParametreLOG->Charger()) AfficherErreur("Lecture du fichier de connexion impossible !");
}

TListeBase::~TListeBase() {
  ViderBases();
  ParametreCFG.reset();
  ParametreLOG.reset();
}

void TListeBase::CreerDossierBases() {
  const std::string dossier = DossierDonnees() + "Bases KOVA";
  if (!DossierExiste(dossier)) CreerDossier(dossier);
}

void TListeBase::ReprendreFichiersProgramme() {
  ReprendreFichiersProgramme(DossierProgramme(), DossierDonnees(), DossierReglages());
}

void TListeBase::ReprendreFichiersProgramme(const std::string& Ancien, const std::string& Donnees,
                                            const std::string& Reglages) {
  ReprendreAnciensFichiers(Ancien, Donnees, {"Bases KOVA", "Courrier"});
  ReprendreAnciensFichiers(
      Ancien, Reglages,
      {TParametreCFG::NomFichierCFG, TParametreCFG::NomFichierBAK, TParametreLOG::NomFichierLOG, NomFichierCle});
  // The last file of the old folder is opened at its new place from now on.
  std::string dernier;
  LireCheminBase(dernier);
  const std::string avant = AvecSeparateur(Ancien) + "Bases KOVA/";
  if (dernier.rfind(avant, 0) != 0) return;
  const std::string apres = AvecSeparateur(Donnees) + "Bases KOVA/" + dernier.substr(avant.size());
  if (apres != dernier && FichierExiste(apres)) EcrireCheminBase(apres);
}

TKOVABase* TListeBase::AjouterBase() {
  Bases.push_back(std::make_unique<TKOVABase>(this));
  if (ParametreCFG) DonnerPiedsDefaut(*Bases.back(), *ParametreCFG);
  return Bases.back().get();
}

TKOVABase* TListeBase::Base(int I) const {
  if (I < 0 || I >= NombreBases()) LeverOperationInvalide("WinBase : Index base hors limite");
  return Bases[static_cast<size_t>(I)].get();
}

void TListeBase::ViderBases() {
  // One by one from the last, so that a base being freed never finds itself
  // in a list in the middle of its removal.
  while (!Bases.empty()) {
    std::unique_ptr<TKOVABase> b = std::move(Bases.back());
    Bases.pop_back();
  }
}

TypeEnteteCourrier* TListeBase::EnteteCourrier() const { return &ParametreCFG->EnteteCourrier; }

TKOVABase* TListeBase::OuvrirBase(const std::string& Chemin, const std::function<void()>& AvantRemplacement) {
  auto base = std::make_unique<TKOVABase>(this);
  if (!base->Ouvrir(Chemin)) return nullptr;
  // Closing the open bases deletes the letters they wrote since their last
  // save. The file just read may be the one that was open: its letters were
  // loaded before that, so they are loaded again from what is left on disk,
  // as a close followed by an opening would show them.
  bool lettresJetees = false;
  for (const auto& b : Bases)
    if (!b->TableCourrierBase->FichiersEnAttente.empty()) lettresJetees = true;
  if (!Bases.empty() && AvantRemplacement) AvantRemplacement();
  ViderBases();
  if (lettresJetees) {
    base->TableCourrierBase->Vider();
    base->TableCourrierBase->ChargerDossier(base->DossierCourriers());
  }
  if (ParametreCFG) DonnerPiedsDefaut(*base, *ParametreCFG);
  Bases.push_back(std::move(base));
  return Bases.front().get();
}
