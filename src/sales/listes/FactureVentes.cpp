/*
 * Shows one chosen sale's invoice beside a list, and deletes or ticks the chosen sales. Display,
 * navigation and the toggle share the panel's two views, its position and its current sale. Each
 * display frees both views, reads the selection again and builds the one view the sale needs.
 */
#include "sales/listes/FactureVentes.h"

#include <algorithm>

#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/core/Messages.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "sales/factures/AffichageFacture.h"
#include "sales/factures/PageFacture.h"
#include "shell/FicheMere.h"

TVente* AfficherFactureVente(TKOVABase& Base, const std::vector<TVente*>& Ventes, int32_t Position,
                             TFrameAffichageFacture*& Frame, TFichePageFacture*& Page, QWidget* Panneau,
                             const std::function<void()>& SurModification) {
  if (Ventes.empty()) return nullptr;
  // The empty case has already returned, so the upper bound is never below zero. With three sales,
  // position 7 gives the last and -1 the first.
  TVente* V = Ventes[size_t(std::clamp<int32_t>(Position, 0, int32_t(Ventes.size()) - 1))];
  if (TFichePanelNavigation* Barre = PanelNavigation())
    Barre->SetTitre(QStringLiteral("Vente n°") + QString::number(V->Numero));
  if (V->NombreFactures() > 1 || V->AvecPartenaire() || V->NombreCoffrets() > 0) {
    AfficherPageFacture(Page, Panneau);
    Page->SurModification = SurModification;
    Page->SetVente(V);
  } else {
    AfficherFrameFacture(Frame, Panneau);
    Frame->SurModification = SurModification;
    Frame->SetFacture(Base.TableFacture->PremiereDeVente(V->Id));
  }
  return V;
}

bool SupprimerVentesChoisies(TKOVABase& Base, const std::vector<TVente*>& Choisies,
                             const std::function<void()>& AvantSuppression) {
  TTableVente& Ventes = *Base.TableVente;
  // Ids are kept, not pointers: each sale is looked up again just before its deletion, and one no
  // longer found is skipped.
  std::vector<int32_t> Supprimables;
  for (TVente* V : Choisies)
    if (Ventes.PeutSupprimer(V)) Supprimables.push_back(V->Id);
  if (Supprimables.empty()) {
    if (!Choisies.empty()) AfficherAvertissement("Suppression impossible. Cet article est utilisé.");
    return false;
  }
  // With five sales chosen and three deletable, the partial question is asked and only those three
  // go.
  const char* Question =
      Supprimables.size() < Choisies.size()
          ? "Certaines ventes sélectionnées ne pourront être supprimées.\r\nSouhaitez vous continuer ?"
          : "Souhaitez vous supprimer la sélection ?";
  if (!DemanderConfirmation(Question)) return false;
  AvantSuppression();
  for (int32_t Id : Supprimables)
    if (TVente* V = Ventes.VenteParId(Id)) Ventes.SupprimerVente(V);
  return true;
}

bool PointerVentes(const std::vector<TVente*>& Ventes) {
  if (Ventes.empty()) return false;
  // The first sale decides for all: marks 1, 0, 0 all become 0, and 0, 1, 1 all become 1.
  const uint8_t Marque = Ventes.front()->Coche ? 0 : 1;
  for (TVente* V : Ventes) V->Coche = Marque;
  return true;
}

void TPanneauFactures::LibererFacture() {
  LibererFrameFacture(FrameFacture);
  LibererPageFacture(PageFacture);
}

void TPanneauFactures::AfficherFacture() {
  LibererFacture();
  TKOVABase* B = BaseOuverte();
  std::vector<TVente*> Ventes = VentesSelectionnees();
  // The fallback sale joins only this local list; the selection stays empty.
  if (TVente* V = B && Ventes.empty() ? PremiereVenteEnVue() : nullptr) Ventes.push_back(V);
  VenteCourante = B ? AfficherFactureVente(*B, Ventes, PositionNavigation, FrameFacture, PageFacture, PanneauFactures(),
                                           [this] { SurChangementFacture(); })
                    : nullptr;
}

void TPanneauFactures::SurNavigation() {
  if (TFichePanelNavigation* Barre = PanelNavigation()) PositionNavigation = Barre->Position;
  AfficherFacture();
}

void TPanneauFactures::SurChangementFacture() {
  // Only the rows are read again; the invoice view being edited is not rebuilt here.
  if (TKOVABase* B = BaseOuverte()) RelireLignes(*B);
}

void TPanneauFactures::BtnAffichageMouseUp() {
  // Flipped first, so that the layout and refresh below run with the new state.
  MontrerFactures = MontrerFactures ? 0 : 1;
  if (!MontrerFactures) LibererFacture();
  Disposer();
  Rafraichir(false);
}
