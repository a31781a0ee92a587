// The neutral answers of LiensAVenir.h. A table built later puts its real
// answer in place of the neutral one here.

#include "model/LiensAVenir.h"

#include "model/Sejour.h"

namespace avenir {

TLiensAVenir LiensNeutres() {
  TLiensAVenir l;
  // --- sales and invoices ---
  l.VenteDeFacture = [](const TKOVABase&, int32_t) -> TVente* { return nullptr; };
  l.SejourDansFactureCourante = [](const TKOVABase&, const TSejour&) { return true; };
  l.EtatFacture = [](const TKOVABase&, int32_t) { return TEtatFacture::NonValidee; };
  l.IdDeVente = [](const TVente&) { return 0; };
  l.HoteDeVente = [](const TVente&) -> THote* { return nullptr; };
  l.CouleurDeVente = [](const TVente&) { return CouleurAucune; };
  l.NombreObservationsVente = [](const TVente&) { return 0; };
  l.ObservationVente = [](const TVente&, int) { return -1; };
  l.NoteDeVente = [](const TVente&) { return std::string(); };
  l.RetirerRepasJour = [](TVente&, int32_t, TJour, int32_t) {};
  l.SupprimerSupplementsDuJour = [](TVente&, TJour) {};
  l.AjouterFraisAutomatiques = [](TSejour&) {};
  // --- closures ---
  l.FermetureEntre = [](const TKOVABase&, TJour, TJour) { return false; };
  // --- tourist taxes and their lines ---
  l.RenouvelerTaxesPourcentage = [](TSejour&) {};
  l.RenouvelerTaxesForfaitaires = [](TSejour&) {};
  l.SupprimerLignesTaxe = [](TSejour&, TJour, TJour) {};
  l.CopierLignesTaxe = [](const TSejour&, TSejour&) {};
  l.PourChaqueLigneTaxe = [](const TSejour&, void*, TFonctionParcours, void*) { return false; };
  l.LigneTaxeFacturee = [](const TKOVAArticle&) { return false; };
  l.MontantLigneTaxe = [](const TKOVAArticle&) { return 0; };
  l.BasculerLignesTaxe = [](TSejour&, int32_t) {};
  l.FixerLigneTaxeStatut = [](TSejour&, int32_t, TJour, int32_t) {};
  l.HebergementAvecTaxe = [](const THebergement&) { return false; };
  l.DernierJourLigneTaxe = [](const THebergement&, TJour&) { return false; };
  l.SupprimerTaxesHebergement = [](THebergement&) {};
  l.LignesTaxeForfaitaire = [](const TSejour&, std::vector<TKOVAArticle*>& Lignes) { Lignes.clear(); };
  l.TaxeDeLigne = [](const TKOVAArticle&) { return 0; };
  l.CopierTaxeForfaitaire = [](TKOVABase&, int32_t, int32_t) { return 0; };
  l.AffecterTaxeLigne = [](TKOVAArticle&, int32_t) {};
  l.SupprimerTaxesForfaitairesSansHebergement = [](TKOVABase&) {};
  // --- meter lines ---
  l.PourChaqueCompteur = [](const TSejour&, void*, TFonctionParcours, void*) { return false; };
  l.SupprimerCompteurs = [](TSejour&) {};
  l.CopierCompteurs = [](const TSejour&, TSejour&) {};
  // --- booked stay packages ---
  l.PourChaqueForfaitReserve = [](const TSejour&, void*, TFonctionParcours, void*) { return false; };
  l.SejourAForfait = [](const TSejour&, int32_t) { return false; };
  l.SupprimerForfaitsReserves = [](TSejour&) {};
  l.CopierForfaitsReserves = [](const TSejour&, TSejour&) {};
  l.ForfaitReserve = [](const TKOVABase&, int32_t) { return false; };
  return l;
}

TLiensAVenir& Liens() {
  static TLiensAVenir liens = LiensNeutres();
  return liens;
}

}  // namespace avenir

// The extra beds of a stay, checked against its nights' persons, come with
// the stay's pricing.
void TSejour::VerifierLitSupp() {}
