#include "shell/SelectionSejours.h"

#include <algorithm>
#include <limits>
#include <string>

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"

namespace {

bool VenteVerrouillee(const TSejour& Sejour) {
  const TVente* v = Sejour.Vente();
  return v && v->Verrouillee != 0;
}

bool AvecRepas(const TSejour& Sejour) {
  const TVente* v = Sejour.Vente();
  return v && v->AvecRepas();
}

bool AvecSupplement(const TSejour& Sejour) {
  const TVente* v = Sejour.Vente();
  return v && v->AvecSupplement();
}

}  // namespace

TJour JourDeLaSelection(TKOVABase& Base) {
  constexpr TJour Aucun = std::numeric_limits<TJour>::max();
  TJour Jour = Aucun;
  const TTableSejour& Sejours = *Base.TableSejour;
  for (int i = 0, n = Sejours.NombreSelectionnes(); i < n; ++i)
    if (const TSejour* s = Sejours.SejourSelectionne(i)) Jour = std::min(Jour, s->PremiereNuit());
  if (Sejours.NombreSelectionnes() == 0) {
    const TTableSupplementPrestation& Reservations = *Base.TableSupplementPrestation;
    for (int i = 0, n = Reservations.NombreSelectionnes(); i < n; ++i)
      if (const TSupplementPrestation* r = Reservations.ReservationSelectionnee(i)) Jour = std::min(Jour, r->Jour());
  }
  return Jour == Aucun ? Aujourdhui() : Jour;
}

TSejour* SejourModifiable(TKOVABase&, TSejour& Sejour) {
  if (!Sejour.FactureValidee()) return &Sejour;
  // The sealed invoice keeps its stay; the change goes to the stay's copy
  // on the invoice that the sale re-issues, when it can.
  TVente* V = Sejour.Vente();
  TFacture* F = V ? V->FactureModifiable() : nullptr;
  return F && F->Id != Sejour.IdFacture() ? F->SejourDe(Sejour.IdHebergement(), Sejour.PremiereNuit()) : nullptr;
}

bool SupprimerSejoursDeLaSelection(TKOVABase& Base) {
  TTableSejour& Sejours = *Base.TableSejour;
  const int Nombre = Sejours.NombreSelectionnes();
  if (!DemanderConfirmation(std::to_string(Nombre) +
                            " séjour(s) sélectionné(s).\nSouhaitez vous supprimer la sélection ?"))
    return false;
  // The meal lines of the sales that may change (locked sales stay as they
  // are), then the supplement lines, each asked once.
  bool Repas = false, Supplements = false;
  for (int i = 0; i < Nombre; ++i) {
    const TSejour* s = Sejours.SejourSelectionne(i);
    if (!s || VenteVerrouillee(*s) || !AvecRepas(*s)) continue;
    Repas = DemanderConfirmation("Voulez vous supprimer les repas liés aux réservations sélectionnées ?");
    break;
  }
  for (int i = 0; i < Nombre; ++i) {
    const TSejour* s = Sejours.SejourSelectionne(i);
    if (!s || !AvecSupplement(*s)) continue;
    Supplements = DemanderConfirmation("Voulez vous supprimer les suppléments liés aux réservations sélectionnées ?");
    break;
  }
  // Each deletion takes the stay out of the selection; the stays left as
  // they are stay selected and are passed over.
  int i = 0;
  while (i < Sejours.NombreSelectionnes()) {
    TSejour* s = Sejours.SejourSelectionne(i);
    if (!s) {
      // An Id that names no stay any more.
      Sejours.Deselectionner(Sejours.IdSelectionne(i));
      continue;
    }
    const int Avant = Sejours.NombreSelectionnes();
    const int32_t Id = s->Id;
    TSejour* Modifiable = VenteVerrouillee(*s) ? nullptr : SejourModifiable(Base, *s);
    if (Modifiable) {
      // A copy on a re-issued invoice goes in the stay's place.
      if (Modifiable->Id != Id) Sejours.Deselectionner(Id);
      Sejours.SupprimerSejour(Modifiable, Repas, Supplements);
    }
    if (Sejours.NombreSelectionnes() >= Avant) ++i;  // never loop on a stay that stays
  }
  Base.SetModifie(false);
  return true;
}
