// The neutral answers of LiensPlanningAVenir.h. A table built later puts its
// real answer in place of the neutral one here.

#include "model/LiensPlanningAVenir.h"

#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"

namespace avenir {

TLiensPlanningAVenir LiensPlanningNeutres() {
  TLiensPlanningAVenir l;
  // --- closures ---
  l.PourChaqueFermeture = [](const TKOVABase&, TJour, TJour, const TSurPeriode&) { return false; };
  // --- meal day records ---
  l.PourChaqueRepasJour = [](const TKOVABase&, TJour, TJour, const TSurRepasJour&) { return false; };
  l.NombreRepasJour = [](const TKOVABase&, TJour, TJour) { return 0; };
  // --- agenda events ---
  l.PourChaqueEvenement = [](const TKOVABase&, const TSurEvenement&) { return false; };
  l.OccurrenceSuivante = [](const TKOVABase&, const TEvenementAgenda&, TJour) { return TJour(0); };
  // --- sales ---
  l.NombreVentesSelectionnees = [](const TKOVABase&) { return 0; };
  l.VenteSelectionnee = [](const TKOVABase&, int) -> TVente* { return nullptr; };
  l.VenteParId = [](const TKOVABase&, int32_t) -> TVente* { return nullptr; };
  l.AjouterVenteALaSelection = [](TKOVABase&, int32_t) {};
  // The tables built empty their selections: the stays and the guests.
  l.ViderSelectionsVentes = [](TKOVABase& B) {
    B.TableSejour->ViderSelection();
    B.TableHote->ViderSelection();
  };
  l.VenteAvecPaiement = [](const TVente&) { return false; };
  l.FixerCommentaireVente = [](TVente&, const std::string&) {};
  l.AjouterObservationVente = [](TVente&, int32_t) {};
  l.RetirerObservationVente = [](TVente&, int32_t) {};
  return l;
}

TLiensPlanningAVenir& LiensPlanning() {
  static TLiensPlanningAVenir liens = LiensPlanningNeutres();
  return liens;
}

}  // namespace avenir
