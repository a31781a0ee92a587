// The main window's session: opening, creating, the save question, closing,
// the work after an opening or a creation, the temporary copies; the sale
// lock and the known-guest question.
#include <algorithm>
#include <filesystem>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "model/Evenement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/ListeBase.h"
#include "model/Vente.h"
#include "reports/FichierPDF.h"
#include "shell/BoutonAffichage.h"
#include "shell/Evenements.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMenu.h"
#include "shell/FicheMere.h"
#include "shell/ListeAlerte.h"
#include "shell/PreparationFond.h"
#include "shell/SaisieEntier.h"
#include "shell/SaisieLibelle.h"
#include "shell/ServicesEcrans.h"

namespace {

const char* const MsgNomFichierIncorrect =
    "Nom de fichier incorrect.\nLe nom ne peut contenir ni \"/\", ni \"\\\", ni \"..\".";

std::string Rogne(const std::string& T) {
  size_t d = 0, f = T.size();
  while (d < f && static_cast<unsigned char>(T[d]) <= ' ') ++d;
  while (f > d && static_cast<unsigned char>(T[f - 1]) <= ' ') --f;
  return T.substr(d, f - d);
}

}  // namespace

// --- opening and creating -----------------------------------------------------------------

bool TFicheMere::OuvrirBase(const std::string& Chemin) {
  // The file is read into a fresh base that takes its place only once read:
  // a refused or damaged file leaves nothing behind (the reader told why).
  // Read, it replaces a base still open only once what works on that base
  // has let go of it, as when the file is closed: the books' preparation
  // stops, and the views of the file left (the general planning kept its
  // base) go with the home view shown.
  return ListeBases && ListeBases->OuvrirBase(Chemin, [this] {
    if (PreparationLivres) PreparationLivres->Arreter();
    if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AfficherSommaire();
  }) != nullptr;
}

void TFicheMere::CreerNouvelleBase() {
  if (!ListeBases) return;
  TPatienceGuard Patience("Préparation en cours", 0);
  TKOVABase* Base = ListeBases->AjouterBase();
  InitialiserEtatAffichage();
  // The key block of the invoice seal, then the default content in the
  // order the lists depend on each other.
  Base->PreparerNouveauFichier();
}

void TFicheMere::FermerBase() {
  if (PreparationLivres) PreparationLivres->Arreter();
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AfficherSommaire();
  if (ListeBases) ListeBases->ViderBases();
  if (TFicheBoutonAffichage* B = FicheBoutonAffichage()) B->Actualiser();
}

bool TFicheMere::SaisirNumeroPremiereFacture() {
  TKOVABase* Base = GetBaseCourante();
  if (!Base) return false;
  int32_t Numero = Base->PremierNumeroFacture;
  // The user meets this number once, with the new file: say what it is.
  if (!SaisirEntier("Saisissez : ", "numéro de la 1ère facture : ", Numero, "9999;1; ", true,
                    "Les factures et les avoirs de ce fichier sont numérotés à la suite, dans l'ordre de leur "
                    "validation, à partir de ce numéro. Il n'est demandé qu'à la création du fichier."))
    return false;
  Base->SetPremierNumeroFacture(Numero);
  return true;
}

void TFicheMere::ActualiserApresCreation() {
  TKOVABase* Base = GetBaseCourante();
  if (!Base) return;
  Base->SetModifie(false);
  DatePlanning = Aujourdhui();
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AfficherRessources();
  ActualiserTitre();
  if (PreparationLivres) PreparationLivres->Demarrer();
  AfficherInformation(
      "Avant d'afficher le planning, vous devez créer vos hébergements\nCliquez sur le bouton 'Ajouter'.");
}

void TFicheMere::ActualiserApresOuverture() {
  TKOVABase* Base = GetBaseCourante();
  if (!Base) return;
  Base->ModificationEnAttente = 0;
  // The working period inside the base's span.
  const TJour Debut = std::min(std::max(Base->DebutPeriode, Base->PremierJour()), Base->DernierJour());
  const TJour Fin = std::max(std::min(Base->FinPeriode, Base->DernierJour()), Debut);
  Base->SetDebutPeriode(Debut);
  Base->SetFinPeriode(Fin);
  // The configuration's invoice footers go to the four invoice tables when
  // those tables keep their default footers (the sales model).
  InitialiserEtatAffichage();
  if (TFicheBoutonAffichage* B = FicheBoutonAffichage()) B->Actualiser();
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AfficherPlannings();
  ActualiserTitre();
  AfficherAgendaDuJour();
  if (Base->VerifierAlertes) VerifierAlertesAcompte();
  // The books made ready while the user looks at the planning.
  if (PreparationLivres) PreparationLivres->Demarrer();
}

void TFicheMere::AfficherAgendaDuJour() {
  TKOVABase* Base = GetBaseCourante();
  const auto& S = ServicesEcrans();
  // Nothing to look for while no agenda window can show it.
  if (!Base || !S.OuvrirAgenda) return;
  bool Trouve = false;
  {
    TPatienceGuard Patience("Recherche en cours", 0);
    Trouve = Base->TableEvenement->AgendaDuJourNonVide();
  }
  if (Trouve) S.OuvrirAgenda();
}

void TFicheMere::VerifierAlertesAcompte() {
  TKOVABase* Base = GetBaseCourante();
  if (!Base) return;
  Base->TableVente->RechercherAlertesAcompte();
  if (Base->TableVente->AlertesAcompte.empty()) return;
  if (TFicheBoutonAffichage* B = FicheBoutonAffichage()) B->AfficherAlerte();
  OuvrirListeAlerte();
  if (TFicheAffichage* A = TFicheAffichage::Instance()) {
    A->ActualiserAffichage();
    A->AffichagePere->Retailler();
  }
}

// --- the save question ---------------------------------------------------------------------

bool TFicheMere::DemanderNomFichier() {
  TKOVABase* Base = GetBaseCourante();
  if (!Base) return false;
  std::string Saisi, Nom;
  for (;;) {
    if (!SaisirLibelle("Nom du fichier : ", Saisi, false)) return false;
    // The label is a model text; a file name is a path.
    Nom = Cp1252VersUtf8(Rogne(Saisi));
    if (Nom.empty()) return false;
    if (NomFichierValide(Nom)) break;
    AfficherErreur(MsgNomFichierIncorrect);
  }
  Base->Nom = Nom;
  // A base never saved goes where the user keeps documents.
  if (Base->NomFichier.empty()) Base->SetNomFichier(AvecSeparateur(DossierDocuments().toStdString()));
  return true;
}

bool TFicheMere::Enregistrer(bool Sous) {
  TFicheMenu* M = TFicheMenu::Instance();
  if (!M) return false;
  return Sous ? M->CmdEnregistrerSousClick() : M->CmdEnregistrerClick();
}

TActionFermeture TFicheMere::DemanderEnregistrement(bool AvecAnnulation) {
  TKOVABase* Base = GetBaseCourante();
  if (!Base || !Base->Modifie || !Base->SuiviActif) return caFree;
  // Changes such as a validated invoice are saved without a question.
  if (Base->StructureModifiee) {
    if (EstSansNom(Base->Nom) && !DemanderNomFichier()) return caFree;
    // A save that failed keeps the file open with its changes.
    return Enregistrer(false) ? caFree : caNone;
  }
  const uint32_t Boutons = mbOui | mbNon | (AvecAnnulation ? mbAnnuler : 0u);
  const int Reponse = AfficherMessage("Voulez vous enregistrer les modifications ?", mtConfirmation, Boutons);
  if (Reponse == mrOui) {
    // A failed save, or "Enregistrer sous" left without a name, keeps the
    // file open with its changes.
    return Enregistrer(EstSansNom(Base->Nom)) ? caFree : caNone;
  }
  if (Reponse == mrNon) return caFree;
  // Cancel, or the box closed without an answer.
  return AvecAnnulation ? caNone : caFree;
}

// --- closing -------------------------------------------------------------------------------

void TFicheMere::EnregistrerCourrierEnCours() {
  const TFicheAffichage* A = TFicheAffichage::Instance();
  const auto& S = ServicesEcrans();
  if (A && A->Section == 3 && A->SousVueRessource == 8 && S.EcrireCourrierModifie) S.EcrireCourrierModifie();
}

void TFicheMere::FermerSession(bool AvecAnnulation, TActionFermeture& Action) {
  if (FSessionTerminee) {
    Action = caFree;
    return;
  }
  EnregistrerCourrierEnCours();
  Action = DemanderEnregistrement(AvecAnnulation);
  if (Action == caNone) return;
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichagePere->Desactiver();
  LibererFicheBoutonAffichage();
  if (PreparationLivres) PreparationLivres->Arreter();
  ListeBases.reset();
  // After an error that ends the program the copies are what is left of
  // the changes not saved: they stay.
  if (!FFinAnormale) SupprimerSauvegardesTemporaires();
  FSessionTerminee = true;
}

void TFicheMere::SupprimerSauvegardesTemporaires() {
  namespace fs = std::filesystem;
  const fs::path Dossier(DossierDonnees() + "Bases KOVA");
  std::error_code ec;
  if (!fs::is_directory(Dossier, ec)) return;
  std::vector<fs::path> Copies;
  for (const auto& E : fs::directory_iterator(Dossier, ec))
    if (E.is_regular_file(ec) && MinusculesAZ(E.path().extension().string()) == ".sav") Copies.push_back(E.path());
  for (const fs::path& P : Copies) fs::remove(P, ec);
}

// --- sale lock ------------------------------------------------------------------------------

void TFicheMere::FaireSurRequeteVerrouillage(TVente* Vente) {
  TTableVente* Ventes = Vente ? Vente->Table() : nullptr;
  if (!Ventes || Ventes->PeutVerrouiller(Vente) != 0) return;
  if (!DemanderConfirmation("Voulez vous verrouiller la vente ?")) return;
  Ventes->Verrouiller(Vente);
  PosterMessage(FicheSelectionSejour.data(), WM_APP_VerrouillageChange);
}

void TFicheMere::ConfirmerVerrouillageVenteSiPossible(TVente* Vente) {
  const TTableVente* Ventes = Vente ? Vente->Table() : nullptr;
  if (!Ventes) return;
  switch (Ventes->PeutVerrouiller(Vente)) {
    case 0: FaireSurRequeteVerrouillage(Vente); break;
    case 1: AfficherAvertissement("Verrouillage impossible.\nLa vente n'est pas soldée."); break;
    case 2: AfficherAvertissement("Verrouillage impossible.\nLa facture de la vente doit être validée."); break;
    default: break;
  }
}

void TFicheMere::ConfirmerDeverrouillageVenteSiPossible(TVente* Vente) {
  TTableVente* Ventes = Vente ? Vente->Table() : nullptr;
  if (!Ventes || !Ventes->PeutDeverrouiller(Vente)) return;
  if (!DemanderConfirmation("Voulez vous déverrouiller la vente ?")) return;
  Ventes->Deverrouiller(Vente);
  PosterMessage(FicheSelectionSejour.data(), WM_APP_VerrouillageChange);
}

// --- known guest ----------------------------------------------------------------------------

bool TFicheMere::EstHoteExclu(const std::vector<THote*>& HotesExclus, const THote* Hote) {
  return std::find(HotesExclus.begin(), HotesExclus.end(), Hote) != HotesExclus.end();
}

THote* TFicheMere::ConfirmerHoteExistant(const std::vector<THote*>& HotesExclus, const std::string& Nom,
                                         const std::string& Prenom, const std::string& Adresse1,
                                         const std::string& Adresse2) {
  TKOVABase* B = GetBaseCourante();
  if (!B) return nullptr;
  // The guests of that name (without regard to case) whose first name and
  // address lines do not contradict the given ones, in the order of the
  // guests' alphabetical index.
  TTableHote Homonymes(nullptr, false);
  B->TableHote->ChercherHomonymes(Homonymes, Nom.substr(0, 30), Prenom.substr(0, 30), Adresse1, Adresse2);
  for (int i = 0, n = Homonymes.Nombre(); i < n; ++i) {
    THote* H = Homonymes.HoteSelonIndex(i);
    if (!H || EstHoteExclu(HotesExclus, H)) continue;
    const std::string Adresse1H = Cp1252VersUtf8(H->Adresse1), Adresse2H = Cp1252VersUtf8(H->Adresse2),
                      CodePostal = Cp1252VersUtf8(H->CodePostal), Ville = Cp1252VersUtf8(H->NomVille());
    std::string Question = "S'agit il de : " + Cp1252VersUtf8(H->NomAffiche(1 | 2));
    if (!Adresse1H.empty() || !Adresse2H.empty() || !CodePostal.empty() || !Ville.empty())
      Question += " résidant à " + Adresse1H + " " + Adresse2H + " " + CodePostal + " " + Ville;
    if (DemanderConfirmation(Question)) return H;
  }
  return nullptr;
}
