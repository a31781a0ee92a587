// The main window's services shared by screens of several subsystems.
#include <string>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/core/Dossiers.h"
#include "model/KOVABase.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/ListeArticle.h"
#include "shell/SelectionSejours.h"
#include "shell/ServicesEcrans.h"

namespace {

// The reference-list kind of the bank accounts.
constexpr uint8_t GenreComptesBancaires = 6;

}  // namespace

// Without an open base DatePlanning keeps its value.
void TFicheMere::CalerPlanningSurSelection() {
  if (TKOVABase* Base = GetBaseCourante()) DatePlanning = JourDeLaSelection(*Base);
}

// The editor is a function slot that may be unset; that counts as no sale made. The tree and the
// base are touched only after the editor answers true.
bool TFicheMere::AjouterVente() {
  const auto& Ajouter = ServicesEcrans().AjouterVente;
  if (!Ajouter || !Ajouter()) return false;
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichagePere->Actualiser();
  if (TKOVABase* Base = GetBaseCourante()) Base->SetModifie(false);
  return true;
}

// True asks the shared expense editor for a new entry; ModifierSelectionDepense passes false for
// the selected one. The callback holds this window, so it must not be called after the window is
// gone.
bool TFicheMere::AjouterDepense() {
  const auto& Saisir = ServicesEcrans().SaisirDepense;
  return Saisir && Saisir(true, [this](int32_t A, int32_t B) { SignalerModificationDepense(A, B); });
}

bool TFicheMere::ModifierSelectionDepense() {
  const auto& Saisir = ServicesEcrans().SaisirDepense;
  return Saisir && Saisir(false, [this](int32_t A, int32_t B) { SignalerModificationDepense(A, B); });
}

// Relays to whichever screen has filled the slot; with none, the notice is dropped.
void TFicheMere::SignalerModificationDepense(int32_t A, int32_t B) {
  if (SurModificationDepense) SurModificationDepense(A, B);
}

bool TFicheMere::AjouterMouvementCompte(TJournal* Journal) {
  // Cleared first, or a movement saved in an earlier dialog would count for this one. The result
  // comes from this flag, not from the dialog's return.
  MouvementEnregistre = 0;
  const auto& Saisir = ServicesEcrans().SaisirMouvementCompte;
  // A null journal must be refused here, since nullptr is how ModifierSelectionMouvementCompte
  // asks to edit the selection.
  if (Journal && Saisir) Saisir(Journal, [this] { MarquerMouvementEnregistre(); });
  return MouvementEnregistre != 0;
}

bool TFicheMere::ModifierSelectionMouvementCompte() {
  MouvementEnregistre = 0;
  const auto& Saisir = ServicesEcrans().SaisirMouvementCompte;
  if (Saisir) Saisir(nullptr, [this] { MarquerMouvementEnregistre(); });
  return MouvementEnregistre != 0;
}

// Called back by the movement dialog; both callers read the flag once the dialog returns.
void TFicheMere::MarquerMouvementEnregistre() {
  MouvementEnregistre = 1;
  if (TKOVABase* Base = GetBaseCourante()) Base->SetModifie(false);
}

bool TFicheMere::SupprimerSelectionSejours() {
  TKOVABase* Base = GetBaseCourante();
  return Base && SupprimerSejoursDeLaSelection(*Base);
}

bool TFicheMere::GererComptesBancaires() {
  // Filled by the list editor, separately from its answer: with Resultat true and Modifie still
  // false, the caller gets true and the base is left alone.
  bool Modifie = false;
  const bool Resultat = GererListeArticle(GenreComptesBancaires, Modifie, true);
  // An account chosen is no change of the file: only what the list wrote
  // marks it.
  if (Modifie)
    if (TKOVABase* Base = GetBaseCourante()) Base->SetModifie(Resultat);
  return Resultat;
}

// The folder name is appended directly, so DossierDonnees has to end with a separator; the result
// has none.
std::string TFicheMere::GetDossierCourrier() const { return DossierDonnees() + "Courrier"; }
