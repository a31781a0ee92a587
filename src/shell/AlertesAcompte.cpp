/*
 * Copies the base's deposit-alert sales into display rows, and makes the sales whose Ids it is
 * given the selection of the base.
 */
#include "shell/AlertesAcompte.h"

#include "model/KOVABase.h"
#include "model/Vente.h"

namespace {

// The guest's name as the alert list shows it: with the first name's
// initial and ".".
constexpr uint8_t FormatNomAlerte = 4;

TLigneAlerte LigneAlerte(const TVente& Vente) {
  return {Vente.Id, Vente.NomHote(FormatNomAlerte), Vente.DateReservation(), Vente.PremiereNuit(),
          Vente.DescriptionSejours()};
}

}  // namespace

std::vector<TLigneAlerte> LignesAlertesAcompte(const TKOVABase& Base) {
  std::vector<TLigneAlerte> Lignes;
  for (const TVente* v : Base.TableVente->AlertesAcompte) Lignes.push_back(LigneAlerte(*v));
  return Lignes;
}

void SelectionnerVentes(TKOVABase& Base, const std::vector<int32_t>& IdVentes) {
  TTableVente& Ventes = *Base.TableVente;
  // Cleared before the list is read, so an empty list leaves nothing selected; an Id without a
  // sale is passed over.
  Ventes.ViderSelections();
  for (int32_t Id : IdVentes)
    if (TVente* v = Ventes.VenteParId(Id)) Ventes.AjouterALaSelection(v);
}
