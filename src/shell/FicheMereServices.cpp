// The main window's services shared by screens of several subsystems.
#include <algorithm>
#include <limits>
#include <string>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/KOVABase.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/SelectionSejours.h"
#include "shell/ServicesEcrans.h"

namespace {

// The reference-list kind of the bank accounts.
constexpr uint8_t GenreComptesBancaires = 6;

}  // namespace

void TFicheMere::CalerPlanningSurSelection() {
  TKOVABase* Base = GetBaseCourante();
  if (!Base) return;
  TSelectionSejours& S = SelectionSejours();
  TJour Jour = std::numeric_limits<TJour>::max();
  for (int i = 0, n = S.NombreSejours(*Base); i < n; ++i) Jour = std::min(Jour, S.PremiereNuit(*Base, i));
  if (S.NombreSejours(*Base) == 0)
    for (int i = 0, n = S.NombreReservations(*Base); i < n; ++i) Jour = std::min(Jour, S.JourReservation(*Base, i));
  DatePlanning = Jour == std::numeric_limits<TJour>::max() ? Aujourdhui() : Jour;
}

bool TFicheMere::AjouterVente() {
  const auto& Ajouter = ServicesEcrans().AjouterVente;
  if (!Ajouter || !Ajouter()) return false;
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichagePere->Actualiser();
  if (TKOVABase* Base = GetBaseCourante()) Base->SetModifie(false);
  return true;
}

bool TFicheMere::AjouterDepense() {
  const auto& Saisir = ServicesEcrans().SaisirDepense;
  return Saisir && Saisir(true, [this](int32_t A, int32_t B) { SignalerModificationDepense(A, B); });
}

bool TFicheMere::ModifierSelectionDepense() {
  const auto& Saisir = ServicesEcrans().SaisirDepense;
  return Saisir && Saisir(false, [this](int32_t A, int32_t B) { SignalerModificationDepense(A, B); });
}

void TFicheMere::SignalerModificationDepense(int32_t A, int32_t B) {
  if (SurModificationDepense) SurModificationDepense(A, B);
}

bool TFicheMere::AjouterMouvementCompte(TJournal* Journal) {
  MouvementEnregistre = 0;
  const auto& Saisir = ServicesEcrans().SaisirMouvementCompte;
  if (Journal && Saisir) Saisir(Journal, [this] { MarquerMouvementEnregistre(); });
  return MouvementEnregistre != 0;
}

bool TFicheMere::ModifierSelectionMouvementCompte() {
  MouvementEnregistre = 0;
  const auto& Saisir = ServicesEcrans().SaisirMouvementCompte;
  if (Saisir) Saisir(nullptr, [this] { MarquerMouvementEnregistre(); });
  return MouvementEnregistre != 0;
}

void TFicheMere::MarquerMouvementEnregistre() {
  MouvementEnregistre = 1;
  if (TKOVABase* Base = GetBaseCourante()) Base->SetModifie(false);
}

bool TFicheMere::SupprimerSelectionSejours() {
  TKOVABase* Base = GetBaseCourante();
  if (!Base) return false;
  TSelectionSejours& S = SelectionSejours();
  const int Nombre = S.NombreSejours(*Base);
  if (!DemanderConfirmation(std::to_string(Nombre) +
                            " séjour(s) sélectionné(s).\nSouhaitez vous supprimer la sélection ?"))
    return false;
  // The meal lines of the sales that may change (locked sales stay as they
  // are), then the supplement lines, each asked once.
  bool Repas = false, Supplements = false;
  for (int i = 0; i < Nombre; ++i) {
    if (S.VenteVerrouillee(*Base, i) || !S.AvecRepas(*Base, i)) continue;
    Repas = DemanderConfirmation("Voulez vous supprimer les repas liés aux réservations sélectionnées ?");
    break;
  }
  for (int i = 0; i < Nombre; ++i) {
    if (!S.AvecSupplements(*Base, i)) continue;
    Supplements = DemanderConfirmation("Voulez vous supprimer les suppléments liés aux réservations sélectionnées ?");
    break;
  }
  // Each deletion takes the stay out of the selection; the stays of locked
  // sales are passed over and stay selected.
  int i = 0;
  while (i < S.NombreSejours(*Base)) {
    if (S.VenteVerrouillee(*Base, i)) {
      ++i;
      continue;
    }
    const int Avant = S.NombreSejours(*Base);
    S.SupprimerSejour(*Base, i, Repas, Supplements);
    if (S.NombreSejours(*Base) >= Avant) ++i;  // never loop on a stay that stays
  }
  Base->SetModifie(false);
  return true;
}

bool TFicheMere::GererComptesBancaires() {
  const auto& Gerer = ServicesEcrans().GererListeArticle;
  if (!Gerer) return false;
  bool Modifie = false;
  const bool Resultat = Gerer(GenreComptesBancaires, Modifie, true);
  if (!Resultat && Modifie)
    if (TKOVABase* Base = GetBaseCourante()) Base->SetModifie(false);
  return Resultat;
}

std::string TFicheMere::GetDossierCourrier() const { return DossierProgramme() + "Courrier"; }
