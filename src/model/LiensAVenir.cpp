// The neutral answers of LiensAVenir.h. A table built later puts its real
// answer in place of the neutral one here.

#include "model/LiensAVenir.h"

#include "model/Facture.h"
#include "model/Fermeture.h"
#include "model/FraisGeneraux.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/Vente.h"

namespace avenir {

TLiensAVenir LiensNeutres() {
  TLiensAVenir l;
  // --- sales and invoices (answered by their tables) ---
  l.VenteDeFacture = [](const TKOVABase& B, int32_t IdFacture) -> TVente* {
    const TFacture* f = B.TableFacture->FactureParId(IdFacture);
    return f ? B.TableVente->VenteParId(f->IdVente) : nullptr;
  };
  l.SejourDansFactureCourante = [](const TKOVABase& B, const TSejour& S) {
    // A stay whose invoice or sale is missing still counts: its unit stays
    // busy rather than be booked twice.
    const TFacture* f = B.TableFacture->FactureParId(S.IdFacture);
    if (!f || !B.TableVente->VenteParId(f->IdVente)) return true;
    return B.TableFacture->DerniereDeVente(f->IdVente) == f;
  };
  l.EtatFacture = [](const TKOVABase& B, int32_t IdFacture) {
    const TFacture* f = B.TableFacture->FactureParId(IdFacture);
    if (!f) return TEtatFacture::Introuvable;
    return f->Validee ? TEtatFacture::Validee : TEtatFacture::NonValidee;
  };
  l.IdDeVente = [](const TVente& V) { return V.Id; };
  l.HoteDeVente = [](const TVente& V) { return V.Hote(); };
  static_assert(TVente::SansCouleur == CouleurAucune);
  l.CouleurDeVente = [](const TVente& V) { return V.Couleur; };
  l.NombreObservationsVente = [](const TVente& V) { return V.NombreObservations(); };
  l.ObservationVente = [](const TVente& V, int I) { return V.IdObservation(I); };
  l.NoteDeVente = [](const TVente& V) { return V.Commentaire; };
  l.RetirerRepasJour = [](TVente& V, int32_t IdRepas, TJour Jour, int32_t N) {
    const TFacture* f = V.Facture();
    TKOVABase* b = V.BaseVente();
    if (f && b && N > 0) b->TableRelationFactureRepas->RetirerQuantiteLigne(f->Id, IdRepas, Jour, N);
  };
  l.SupprimerSupplementsDuJour = [](TVente& V, TJour Jour) {
    const TFacture* f = V.Facture();
    if (TKOVABase* b = V.BaseVente(); f && b) b->TableRelationFactureSupplement->SupprimerJourFacture(f->Id, Jour);
  };
  l.AjouterFraisAutomatiques = [](TSejour& S) {
    if (TKOVABase* b = S.Base()) b->TableFraisGeneraux->AppliquerFraisAutomatiques(S);
  };
  // --- closures ---
  l.FermetureEntre = [](const TKOVABase& B, TJour De, TJour A) { return B.TableFermeture->FermeturePendant(De, A); };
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
  l.PourChaqueCompteur = [](const TSejour& S, void* Param, TFonctionParcours Fonction, void* Contexte) {
    const TKOVABase* b = S.Base();
    return b && b->TableSupplementCompteur->PourChaqueDuSejour(S.Id, Param, Fonction, Contexte);
  };
  l.SupprimerCompteurs = [](TSejour& S) {
    if (TKOVABase* b = S.Base()) b->TableSupplementCompteur->SupprimerRelevesSejour(S.Id);
  };
  l.CopierCompteurs = [](const TSejour& Source, TSejour& Copie) {
    TKOVABase* b = Source.Base();
    if (!b) return;
    std::vector<TKOVAArticle*> releves;
    b->TableSupplementCompteur->PourChaqueDuSejour(Source.Id, &releves, AjouterArticleListe);
    for (const TKOVAArticle* r : releves)
      b->TableSupplementCompteur->CopierReleve(static_cast<const TSupplementCompteur*>(r), Copie.Id);
  };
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
