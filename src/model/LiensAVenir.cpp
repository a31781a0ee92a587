// The answers of LiensAVenir.h, each given by the table that holds what is
// asked.

#include "model/LiensAVenir.h"

#include <array>

#include "model/Facture.h"
#include "model/Fermeture.h"
#include "model/FraisGeneraux.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"

namespace avenir {

namespace {
// The two tables of tax lines: flat-rate, then percentage.
std::array<TTableSupplementTaxe*, 2> LignesTaxe(const TKOVABase& B) {
  // The pointers are borrowed from the base, which keeps ownership, so the array must not outlive
  // it. The order matters to PourChaqueLigneTaxe, which walks the flat-rate lines before the
  // percentage ones.
  return {B.TableSupplementTaxeForfaitaire.get(), B.TableSupplementTaxePourcentage.get()};
}
}  // namespace

// Builds a complete set of answers by giving each member a lambda that captures nothing: whatever
// it needs comes through its arguments, so the set can be copied, stored and put back freely. A
// member added to TLiensAVenir needs its assignment here too, since calling an empty std::function
// throws std::bad_function_call.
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
    // The comparison is between pointers, so it relies on both lookups giving the same object for
    // the same invoice. With invoices 10 then 14 on one sale, a stay on 14 counts and a stay left
    // on 10 does not.
    return B.TableFacture->DerniereDeVente(f->IdVente) == f;
  };
  l.EtatFacture = [](const TKOVABase& B, int32_t IdFacture) {
    const TFacture* f = B.TableFacture->FactureParId(IdFacture);
    if (!f) return TEtatFacture::Introuvable;
    return f->Validee ? TEtatFacture::Validee : TEtatFacture::NonValidee;
  };
  l.IdDeVente = [](const TVente& V) { return V.Id; };
  l.HoteDeVente = [](const TVente& V) { return V.Hote(); };
  // The next answer hands out the sale's colour untranslated, so the two "no colour" constants
  // must stay equal; if one changes, the build stops here.
  static_assert(TVente::SansCouleur == CouleurAucune);
  l.CouleurDeVente = [](const TVente& V) { return V.Couleur; };
  l.NombreObservationsVente = [](const TVente& V) { return V.NombreObservations(); };
  l.ObservationVente = [](const TVente& V, int I) { return V.IdObservation(I); };
  l.NoteDeVente = [](const TVente& V) { return V.Commentaire; };
  l.RetirerRepasJour = [](TVente& V, int32_t IdRepas, TJour Jour, int32_t N) {
    const TFacture* f = V.Facture();
    TKOVABase* b = V.BaseVente();
    // A quantity of zero or less is ignored, so this call can only take meals off, not add them.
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
  // --- tourist taxes and their lines (answered by their tables) ---
  l.RenouvelerTaxesPourcentage = [](TSejour& S) {
    if (TKOVABase* b = S.Base()) b->TableSupplementTaxePourcentage->RenouvelerLignesSejour(S.Id);
  };
  l.RenouvelerTaxesForfaitaires = [](TSejour& S) {
    if (TKOVABase* b = S.Base()) b->TableSupplementTaxeForfaitaire->RenouvelerLignesSejour(S.Id);
  };
  l.SupprimerLignesTaxe = [](TSejour& S, TJour De, TJour A) {
    if (TKOVABase* b = S.Base())
      for (TTableSupplementTaxe* t : LignesTaxe(*b)) t->SupprimerLignesSejourEntre(S.Id, De, A);
  };
  l.CopierLignesTaxe = [](const TSejour& Source, TSejour& Copie) {
    // Both Ids are looked up in the copy's base, so the copy must already have its base and its
    // own Id when this is called.
    if (TKOVABase* b = Copie.Base())
      for (TTableSupplementTaxe* t : LignesTaxe(*b)) t->CopierLignesSejour(Source.Id, Copie.Id);
  };
  l.PourChaqueLigneTaxe = [](const TSejour& S, void* Param, TFonctionParcours Fonction, void* Contexte) {
    const TKOVABase* b = S.Base();
    if (!b) return false;
    // True means that a callback stopped the walk. A stop among the flat-rate lines leaves the
    // percentage table unvisited.
    for (const TTableSupplementTaxe* t : LignesTaxe(*b))
      if (t->PourChaqueLigneSejour(S.Id, Param, Fonction, Contexte)) return true;
    return false;
  };
  l.LigneTaxeFacturee = [](const TKOVAArticle& Ligne) {
    // The cast is unchecked: the caller must pass only lines that came from one of the two tax
    // line tables. The same holds for MontantLigneTaxe, TaxeDeLigne and AffecterTaxeLigne.
    return static_cast<const TSupplementTaxe&>(Ligne).Facturee != 0;
  };
  l.MontantLigneTaxe = [](const TKOVAArticle& Ligne) { return static_cast<const TSupplementTaxe&>(Ligne).Montant(); };
  l.BasculerLignesTaxe = [](TSejour& S, int32_t IdTaxe) {
    if (TKOVABase* b = S.Base())
      for (TTableSupplementTaxe* t : LignesTaxe(*b)) t->BasculerLignes(S.Id, IdTaxe);
  };
  l.FixerLigneTaxeStatut = [](TSejour& S, int32_t IdStatut, TJour Jour, int32_t N) {
    TKOVABase* b = S.Base();
    // A stay without base also gives a null tax, so the single return below covers both cases and
    // b can be dereferenced after it.
    const TTaxeSejourForfaitaire* t =
        b ? b->TableTaxeSejourForfaitaire->ChercherTaxe(S.IdHebergement, IdStatut) : nullptr;
    if (!t) return;
    TTableSupplementTaxe& lignes = *b->TableSupplementTaxeForfaitaire;
    // A night on which the tax does not apply gets no new line.
    if (N > 0 && !lignes.TrouverLigne(S.Id, t->Id, Jour) && !t->AppliqueeJour(Jour)) return;
    // Reached for an N below 1 whatever the night, so a line can still be removed where the tax
    // does not apply. An existing line also gets its new count on such a night; only creation is
    // held back. For example, N = 2 with no line on an exempt night stops above, while N = 0 comes
    // through.
    lignes.FixerPersonnes(S.Id, t->Id, N, Jour);
  };
  l.HebergementAvecTaxe = [](const THebergement& H) {
    const TKOVABase* b = H.Base();
    return b && (b->TableTaxeSejourForfaitaire->HebergementAvecTaxe(H.Id) ||
                 b->TableTaxeSejourPourcentage->HebergementAvecTaxe(H.Id));
  };
  l.DernierJourLigneTaxe = [](const THebergement& H, TJour& Jour) {
    const TKOVABase* b = H.Base();
    if (!b) return false;
    // Jour is written only once a line is found, and the first day found is taken whatever Jour
    // held on entry. Days 120, 95 and 130 leave 120, 120, then 130. When the answer is false, Jour
    // keeps the caller's value.
    bool trouve = false;
    // The two tables have different types, and a braced list in a range for needs a single one,
    // hence the casts to their common base.
    for (const TTableTaxeSejour* taxes : {static_cast<const TTableTaxeSejour*>(b->TableTaxeSejourForfaitaire.get()),
                                          static_cast<const TTableTaxeSejour*>(b->TableTaxeSejourPourcentage.get())}) {
      // Declared inside the loop so that each table starts with an empty list; AjouterArticleListe
      // fills it through the Param pointer.
      std::vector<TKOVAArticle*> liste;
      taxes->PourChaqueTaxeHebergement(H.Id, &liste, AjouterArticleListe);
      for (const TKOVAArticle* t : liste)
        if (TJour j = 0; taxes->TableLignes()->DernierJourTaxe(t->Id, j) && (!trouve || j > Jour)) {
          Jour = j;
          trouve = true;
        }
    }
    return trouve;
  };
  l.SupprimerTaxesHebergement = [](THebergement& H) {
    if (TKOVABase* b = H.Base()) {
      b->TableTaxeSejourForfaitaire->SupprimerTaxesHebergement(H.Id);
      b->TableTaxeSejourPourcentage->SupprimerTaxesHebergement(H.Id);
    }
  };
  l.LignesTaxeForfaitaire = [](const TSejour& S, std::vector<TKOVAArticle*>& Lignes) {
    // Cleared before the base is tested, so a stay without base yields an empty list rather than
    // the caller's previous content.
    Lignes.clear();
    if (const TKOVABase* b = S.Base())
      b->TableSupplementTaxeForfaitaire->PourChaqueLigneSejour(S.Id, &Lignes, AjouterArticleListe);
  };
  l.TaxeDeLigne = [](const TKOVAArticle& Ligne) { return static_cast<const TSupplementTaxe&>(Ligne).IdTaxe; };
  l.CopierTaxeForfaitaire = [](TKOVABase& B, int32_t IdTaxe, int32_t IdHebergement) {
    auto& taxes = *B.TableTaxeSejourForfaitaire;
    const auto* t = static_cast<const TTaxeSejourForfaitaire*>(taxes.ChercherParId(IdTaxe));
    const TTaxeSejourForfaitaire* copie = t ? taxes.CopierTaxe(t, IdHebergement) : nullptr;
    // 0 covers both an unknown source tax and a copy that was not made.
    return copie ? copie->Id : 0;
  };
  l.AffecterTaxeLigne = [](TKOVAArticle& Ligne, int32_t IdTaxe) {
    auto& ligne = static_cast<TSupplementTaxe&>(Ligne);
    // The change goes through the table the line belongs to; a line without table keeps its tax.
    if (TTableSupplementTaxe* t = ligne.Table()) t->ChangerTaxe(&ligne, IdTaxe);
  };
  l.SupprimerTaxesForfaitairesSansHebergement = [](TKOVABase& B) {
    B.TableTaxeSejourForfaitaire->SupprimerTaxesSansHebergement();
  };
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
    // The readings are gathered before any is copied, because the copies go into the very table
    // being walked.
    std::vector<TKOVAArticle*> releves;
    b->TableSupplementCompteur->PourChaqueDuSejour(Source.Id, &releves, AjouterArticleListe);
    for (const TKOVAArticle* r : releves)
      b->TableSupplementCompteur->CopierReleve(static_cast<const TSupplementCompteur*>(r), Copie.Id);
  };
  l.CompteurDeReleve = [](const TKOVAArticle& R) { return static_cast<const TSupplementCompteur&>(R).IdCompteur; };
  // An inactive reading bills nothing.
  l.ConsommationReleve = [](const TKOVAArticle& R) {
    const auto& r = static_cast<const TSupplementCompteur&>(R);
    return r.Actif ? r.Consommation() : 0;
  };
  l.MontantReleve = [](const TKOVAArticle& R) { return static_cast<const TSupplementCompteur&>(R).MontantTTC(); };
  // --- booked stay packages (answered by their table) ---
  l.PourChaqueForfaitReserve = [](const TSejour& S, void* Param, TFonctionParcours Fonction, void* Contexte) {
    const TKOVABase* b = S.Base();
    return b && b->TableRelationSejourForfait->PourChaqueDeSejour(S.Id, Param, Fonction, Contexte);
  };
  l.SejourAForfait = [](const TSejour& S, int32_t IdForfait) {
    const TKOVABase* b = S.Base();
    return b && b->TableRelationSejourForfait->ChercherRelation(S.Id, IdForfait);
  };
  l.SupprimerForfaitsReserves = [](TSejour& S) {
    if (TKOVABase* b = S.Base()) b->TableRelationSejourForfait->SupprimerRelationsSejour(S.Id);
  };
  l.CopierForfaitsReserves = [](const TSejour& Source, TSejour& Copie) {
    TKOVABase* b = Copie.Base();
    if (!b) return;
    // Gathered first for the same reason as the meter readings: copying adds to the table that the
    // walk reads.
    std::vector<TKOVAArticle*> relations;
    b->TableRelationSejourForfait->PourChaqueDeSejour(Source.Id, &relations, AjouterArticleListe);
    for (const TKOVAArticle* r : relations)
      b->TableRelationSejourForfait->CopierRelation(&Copie, static_cast<const TRelationSejourForfait*>(r));
  };
  l.ForfaitReserve = [](const TKOVABase& B, int32_t IdForfait) {
    return B.TableRelationSejourForfait->ForfaitUtilise(IdForfait);
  };
  return l;
}

// The set is built on the first call and then shared by the whole program. The reference is
// writable, which lets TLiensAVenirTemporaires replace the answers and restore them. The inline
// functions of the header come through here at each call, so a replacement takes effect at once.
TLiensAVenir& Liens() {
  static TLiensAVenir liens = LiensNeutres();
  return liens;
}

}  // namespace avenir
