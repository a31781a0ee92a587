// Editing a sale: every change goes to an invoice that is not validated,
// re-issuing a validated current invoice first; the sale's state (stays
// confirmed, description).

#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "model/Facture.h"
#include "model/ForfaitSejour.h"
#include "model/KOVABase.h"
#include "model/Partenaire.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationFactureSuppEx.h"
#include "model/RelationSejourForfait.h"
#include "model/Sejour.h"
#include "model/SupplementEx.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"

namespace {

// The invoice's stays, taken before any change.
std::vector<TSejour*> SejoursDe(const TFacture& F) {
  std::vector<TKOVAArticle*> a;
  F.PourChaqueSejour(&a, AjouterArticleListe);
  std::vector<TSejour*> r;
  for (TKOVAArticle* s : a) r.push_back(static_cast<TSejour*>(s));
  return r;
}

}  // namespace

// --- the invoice an edit uses ------------------------------------------------------------------------------

TFacture* TVente::FactureModifiable() {
  TKOVABase* b = BaseVente();
  if (!b) return nullptr;
  TFacture* f = Facture();
  if (!f) return b->TableFacture->CreerFacture(Id, Maintenant());
  if (f->NonValidee()) return f;
  return b->TableFacture->Reemettre(f);
}

TFacture* TVente::FactureEdition() { return FactureModifiable(); }

TSejour* TVente::SejourEdition(TSejour* Sejour) {
  if (!Sejour) return nullptr;
  TFacture* f = FactureEdition();
  if (!f) return nullptr;
  if (Sejour->IdFacture == f->Id) return Sejour;
  return f->SejourDe(Sejour->IdHebergement, Sejour->PremiereNuit);
}

// --- stays ----------------------------------------------------------------------------------------------------

TSejour* TVente::AjouterSejour(TJour PremiereNuit, TJour DerniereNuit, THebergement* Hebergement) {
  TKOVABase* b = BaseVente();
  if (!b) return nullptr;
  const TFacture* f = FactureEdition();
  return f ? b->TableSejour->CreerSejour(f->Id, PremiereNuit, DerniereNuit, Hebergement) : nullptr;
}

void TVente::SupprimerSejour(TSejour* Sejour) {
  TKOVABase* b = BaseVente();
  if (TSejour* s = b ? SejourEdition(Sejour) : nullptr) b->TableSejour->SupprimerSejour(s, false, false);
}

void TVente::ChangerHebergementSejour(TSejour* Sejour, TJour PremiereNuit, THebergement* Hebergement) {
  TKOVABase* b = BaseVente();
  TSejour* s = b ? SejourEdition(Sejour) : nullptr;
  if (!s) return;
  b->TableSejour->DeplacerSejour(s, PremiereNuit);
  b->TableSejour->ChangerHebergement(s, Hebergement);
}

void TVente::ChangerPremiereNuit(TSejour* Sejour, TJour Jour) {
  TKOVABase* b = BaseVente();
  if (TSejour* s = b ? SejourEdition(Sejour) : nullptr) b->TableSejour->ChangerPremiereNuit(s, Jour);
}

void TVente::ChangerDerniereNuit(TSejour* Sejour, TJour Jour) {
  TKOVABase* b = BaseVente();
  if (TSejour* s = b ? SejourEdition(Sejour) : nullptr) b->TableSejour->ChangerDerniereNuit(s, Jour);
}

void TVente::SetNbAdultes(TSejour* Sejour, int32_t N) {
  TKOVABase* b = BaseVente();
  if (TSejour* s = b ? SejourEdition(Sejour) : nullptr) b->TableSejour->SetNbAdultes(s, N);
}

void TVente::SetNbEnfants(TSejour* Sejour, int32_t N) {
  TKOVABase* b = BaseVente();
  if (TSejour* s = b ? SejourEdition(Sejour) : nullptr) b->TableSejour->SetNbEnfants(s, N);
}

void TVente::SetNombreJour(TSejour* Sejour, int Genre, int32_t N, TJour Jour) {
  TKOVABase* b = BaseVente();
  TSejour* s = !b ? nullptr : Genre == 2 ? Sejour : SejourEdition(Sejour);
  if (s) b->TableSejour->SetNombreJour(s, Genre, N, Jour);
}

void TVente::BasculerHebergementFacture(TSejour* Sejour) {
  TKOVABase* b = BaseVente();
  if (TSejour* s = b ? SejourEdition(Sejour) : nullptr) b->TableSejour->BasculerFacturation(s);
}

void TVente::BasculerLitSuppFacture(TSejour* Sejour) {
  TKOVABase* b = BaseVente();
  if (TSejour* s = b ? SejourEdition(Sejour) : nullptr) b->TableSejour->BasculerFacturationLitSupp(s);
}

bool TVente::FixerRegleHebergement(TSejour* Sejour, int32_t Montant) {
  TSejour* s = SejourEdition(Sejour);
  return s && s->FixerRegleHebergement(Montant);
}

bool TVente::FixerRegleLitSupp(TSejour* Sejour, int32_t Montant) {
  TSejour* s = SejourEdition(Sejour);
  return s && s->FixerRegleLitSupp(Montant);
}

void TVente::FixerMontantRemiseHebergement(TSejour* Sejour, int32_t Montant) {
  if (TSejour* s = SejourEdition(Sejour)) s->FixerMontantRemiseHebergement(Montant);
}

void TVente::FixerTauxRemiseHebergement(TSejour* Sejour, int32_t Taux) {
  if (TSejour* s = SejourEdition(Sejour)) s->FixerTauxRemiseHebergement(Taux);
}

void TVente::FixerMontantRemiseLitSupp(TSejour* Sejour, int32_t Montant) {
  if (TSejour* s = SejourEdition(Sejour)) s->FixerMontantRemiseLitSupp(Montant);
}

void TVente::FixerTauxRemiseLitSupp(TSejour* Sejour, int32_t Taux) {
  if (TSejour* s = SejourEdition(Sejour)) s->FixerTauxRemiseLitSupp(Taux);
}

// --- stay packages ---------------------------------------------------------------------------------------------

TRelationSejourForfait* TVente::RelationEdition(TRelationSejourForfait* Relation) {
  TKOVABase* b = BaseVente();
  TSejour* s = b && Relation ? SejourEdition(Relation->Sejour()) : nullptr;
  return s ? b->TableRelationSejourForfait->ChercherRelation(s->Id, Relation->IdForfait) : nullptr;
}

bool TVente::AjouterForfait(TSejour* Sejour, const TForfaitSejour* Forfait) {
  TKOVABase* b = BaseVente();
  TSejour* s = b && Forfait ? SejourEdition(Sejour) : nullptr;
  if (!s) return false;
  s->EffacerRemises();
  s->EffacerRegles();
  return b->TableRelationSejourForfait->AjouterRelation(s, Forfait) != nullptr;
}

void TVente::RenouvelerForfait(TSejour* Sejour, const TForfaitSejour* Forfait) {
  TKOVABase* b = BaseVente();
  TSejour* s = b ? SejourEdition(Sejour) : nullptr;
  if (!s) return;
  s->EffacerRemises();
  s->EffacerRegles();
  if (!Forfait) return;
  TTableRelationSejourForfait& t = *b->TableRelationSejourForfait;
  if (TRelationSejourForfait* r = t.ChercherRelation(s->Id, Forfait->Id)) t.SupprimerRelation(r);
  t.AjouterRelation(s, Forfait);
}

bool TVente::RetirerForfait(TSejour* Sejour, const TForfaitSejour* Forfait) {
  TKOVABase* b = BaseVente();
  TSejour* s = b && Forfait ? SejourEdition(Sejour) : nullptr;
  if (!s) return false;
  s->EffacerRemises();
  TRelationSejourForfait* r = b->TableRelationSejourForfait->ChercherRelation(s->Id, Forfait->Id);
  return r && b->TableRelationSejourForfait->SupprimerRelation(r);
}

void TVente::AjouterPersonneForfait(TRelationSejourForfait* Relation) {
  if (TRelationSejourForfait* r = RelationEdition(Relation)) BaseVente()->TableRelationSejourForfait->AjouterUnite(r);
}

void TVente::RetirerPersonneForfait(TRelationSejourForfait* Relation) {
  if (TRelationSejourForfait* r = RelationEdition(Relation)) BaseVente()->TableRelationSejourForfait->RetirerUnite(r);
}

bool TVente::FixerRegleForfait(TRelationSejourForfait* Relation, int32_t Montant) {
  TRelationSejourForfait* r = RelationEdition(Relation);
  return r && r->FixerRegle(Montant);
}

void TVente::FixerMontantRemiseForfait(TRelationSejourForfait* Relation, int32_t Montant) {
  if (TRelationSejourForfait* r = RelationEdition(Relation)) r->SetMontantRemise(Montant);
}

void TVente::FixerTauxRemiseForfait(TRelationSejourForfait* Relation, int32_t Taux) {
  if (TRelationSejourForfait* r = RelationEdition(Relation)) r->SetTauxRemise(Taux);
}

// --- meal, supplement and service lines -------------------------------------------------------------------------

TTableRelationFactureRessource* TVente::LignesEdition(int Genre, int32_t& IdFacture) {
  TKOVABase* b = BaseVente();
  const TFacture* f = b ? FactureEdition() : nullptr;
  if (!f) return nullptr;
  IdFacture = f->Id;
  switch (Genre) {
    case GenreRepas: return b->TableRelationFactureRepas.get();
    case GenreSupplement: return b->TableRelationFactureSupplement.get();
    default: return b->TableRelationFacturePrestation.get();
  }
}

TRelationFactureRessource* TVente::LigneEdition(int Genre, int32_t IdArticle) {
  int32_t f = 0;
  TTableRelationFactureRessource* t = LignesEdition(Genre, f);
  return t ? t->TrouverLigne(f, IdArticle) : nullptr;
}

void TVente::AjouterRepasJour(int32_t IdRepas, TJour Jour, int32_t Quantite) {
  int32_t f = 0;
  if (Quantite < 1) return;
  if (auto* t = LignesEdition(GenreRepas, f)) t->AjouterQuantiteLigne(f, IdRepas, Jour, Quantite);
}

void TVente::AjouterSupplementJour(int32_t IdSupplement, TJour Jour, int32_t Quantite) {
  int32_t f = 0;
  if (Quantite < 1) return;
  if (auto* t = LignesEdition(GenreSupplement, f)) t->AjouterQuantiteLigne(f, IdSupplement, Jour, Quantite);
}

void TVente::FixerQuantiteRepasJour(int32_t IdRepas, TJour Jour, int32_t Quantite) {
  int32_t f = 0;
  if (auto* t = LignesEdition(GenreRepas, f)) t->FixerQuantiteLigne(f, IdRepas, Jour, Quantite);
}

void TVente::FixerQuantiteSupplementJour(int32_t IdSupplement, TJour Jour, int32_t Quantite) {
  int32_t f = 0;
  if (auto* t = LignesEdition(GenreSupplement, f)) t->FixerQuantiteLigne(f, IdSupplement, Jour, Quantite);
}

void TVente::RetirerRepasJour(int32_t IdRepas, TJour Jour, int32_t Quantite) {
  int32_t f = 0;
  if (auto* t = LignesEdition(GenreRepas, f)) t->RetirerQuantiteLigne(f, IdRepas, Jour, Quantite);
}

void TVente::RetirerSupplementJour(int32_t IdSupplement, TJour Jour, int32_t Quantite) {
  int32_t f = 0;
  if (auto* t = LignesEdition(GenreSupplement, f)) t->RetirerQuantiteLigne(f, IdSupplement, Jour, Quantite);
}

void TVente::SupprimerSupplementsDuJour(TJour Jour) {
  int32_t f = 0;
  if (auto* t = LignesEdition(GenreSupplement, f)) t->SupprimerJourFacture(f, Jour);
}

void TVente::SupprimerRepasDuJour(TJour Jour) {
  if (TFacture* f = FactureEdition()) f->SupprimerRepasDuJour(Jour);
}

void TVente::RepasSelonPersonnesJour(TJour Jour) {
  if (TFacture* f = FactureEdition()) f->RepasSelonPersonnesJour(Jour);
}

void TVente::RecalculerRepas() {
  if (TFacture* f = FactureEdition()) f->RecalculerRepas();
}

void TVente::SupprimerTousRepas() {
  int32_t f = 0;
  if (auto* t = LignesEdition(GenreRepas, f)) t->SupprimerLignesFacture(f);
}

void TVente::BasculerRepas(int32_t IdRepas) { BasculerLigne(GenreRepas, IdRepas); }
void TVente::BasculerSupplement(int32_t IdSupplement) { BasculerLigne(GenreSupplement, IdSupplement); }
void TVente::BasculerPrestation(int32_t IdPrestation) { BasculerLigne(GenrePrestation, IdPrestation); }

void TVente::BasculerLigne(int Genre, int32_t IdArticle) {
  int32_t f = 0;
  TTableRelationFactureRessource* t = LignesEdition(Genre, f);
  if (const TRelationFactureRessource* l = t ? t->TrouverLigne(f, IdArticle) : nullptr)
    t->FixerActif(f, IdArticle, l->Actif == 0);
}

bool TVente::FixerRegleRepas(int32_t IdRepas, int32_t Montant) {
  TRelationFactureRessource* l = LigneEdition(GenreRepas, IdRepas);
  return l && l->FixerMontantRegle(Montant);
}

bool TVente::FixerRegleSupplement(int32_t IdSupplement, int32_t Montant) {
  TRelationFactureRessource* l = LigneEdition(GenreSupplement, IdSupplement);
  return l && l->FixerMontantRegle(Montant);
}

bool TVente::FixerReglePrestation(int32_t IdPrestation, int32_t Montant) {
  TRelationFactureRessource* l = LigneEdition(GenrePrestation, IdPrestation);
  return l && l->FixerMontantRegle(Montant);
}

void TVente::FixerMontantRemiseRepas(int32_t IdRepas, int32_t Montant) {
  if (TRelationFactureRessource* l = LigneEdition(GenreRepas, IdRepas)) l->FixerMontantRemise(Montant);
}

void TVente::FixerMontantRemiseSupplement(int32_t IdSupplement, int32_t Montant) {
  if (TRelationFactureRessource* l = LigneEdition(GenreSupplement, IdSupplement)) l->FixerMontantRemise(Montant);
}

void TVente::FixerMontantRemisePrestation(int32_t IdPrestation, int32_t Montant) {
  if (TRelationFactureRessource* l = LigneEdition(GenrePrestation, IdPrestation)) l->FixerMontantRemise(Montant);
}

void TVente::FixerTauxRemiseRepas(int32_t IdRepas, int32_t Taux) {
  if (TRelationFactureRessource* l = LigneEdition(GenreRepas, IdRepas)) l->FixerTauxRemise(Taux);
}

void TVente::FixerTauxRemiseSupplement(int32_t IdSupplement, int32_t Taux) {
  if (TRelationFactureRessource* l = LigneEdition(GenreSupplement, IdSupplement)) l->FixerTauxRemise(Taux);
}

void TVente::FixerTauxRemisePrestation(int32_t IdPrestation, int32_t Taux) {
  if (TRelationFactureRessource* l = LigneEdition(GenrePrestation, IdPrestation)) l->FixerTauxRemise(Taux);
}

TSupplementPrestation* TVente::AjouterReservation(TPrestation* Prestation, int32_t Debut, int32_t Duree) {
  TKOVABase* b = BaseVente();
  const TFacture* f = b && Prestation ? FactureEdition() : nullptr;
  return f ? b->TableRelationFacturePrestation->AjouterReservation(f->Id, Prestation->Id, Debut, Duree) : nullptr;
}

void TVente::SupprimerReservation(TSupplementPrestation* Reservation) {
  TKOVABase* b = BaseVente();
  const TFacture* f = b && Reservation ? FactureEdition() : nullptr;
  if (!f) return;
  TTableRelationFacturePrestation& t = *b->TableRelationFacturePrestation;
  // The booking itself, or its copy on the re-issued invoice.
  TSupplementPrestation* r = t.ReservationLigne(f->Id, Reservation->IdArticle(), Reservation->Debut);
  if (r) t.SupprimerReservation(f->Id, r);
}

void TVente::FixerForfaitPrestation(int32_t IdPrestation, const TForfaitPrestation* Forfait) {
  if (TRelationFactureRessource* l = LigneEdition(GenrePrestation, IdPrestation)) l->FixerForfait(Forfait);
}

// --- extra supplements -----------------------------------------------------------------------------------------

void TVente::AjouterSupplementEx(TKOVAArticle* SupplementEx) {
  TKOVABase* b = BaseVente();
  const TFacture* f = b && SupplementEx ? FactureEdition() : nullptr;
  if (f && !b->TableRelationFactureSuppEx->ChercherLien(f->Id, SupplementEx->Id))
    b->TableRelationFactureSuppEx->AjouterLien(f->Id, SupplementEx->Id);
}

void TVente::SupprimerSupplementEx(TKOVAArticle* SupplementEx) {
  TKOVABase* b = BaseVente();
  const TFacture* f = b && SupplementEx ? FactureEdition() : nullptr;
  if (!f) return;
  const int32_t id = SupplementEx->Id;
  b->TableRelationFactureSuppEx->SupprimerLienFactureSupplement(f->Id, id);
  if (!b->TableRelationFactureSuppEx->SupplementUtilise(id))
    if (TSupplementEx* s = b->TableSupplementEx->SupplementParId(id)) b->TableSupplementEx->Supprimer(s);
}

void TVente::RemplacerSupplementEx(TKOVAArticle* Ancien, TKOVAArticle* Nouveau) {
  SupprimerSupplementEx(Ancien);
  AjouterSupplementEx(Nouveau);
}

void TVente::BasculerTaxeFacturee(int32_t IdTaxe) {
  TKOVABase* b = BaseVente();
  if (const TFacture* f = b ? FactureEdition() : nullptr) b->TableSejour->BasculerTaxeFacturee(f->Id, IdTaxe);
}

bool TVente::FixerProduitPartenaire(const TProduitPartenaire* Produit) {
  TKOVABase* b = BaseVente();
  if (!b || !PartenaireModifiable()) return false;
  b->TableRelationVentePartenaire->ChangerProduit(Id, Produit);
  const TPartenaire* p = Produit ? Produit->Partenaire() : nullptr;
  FixerPrepayeePartenaire(p ? p->Prepaiement : 0);
  if (const TFacture* f = FactureEdition()) {
    b->TableSejour->AppliquerProduitPartenaireFacture(f->Id, Produit);
    for (TTableRelationFactureRessource* t :
         {static_cast<TTableRelationFactureRessource*>(b->TableRelationFactureRepas.get()),
          static_cast<TTableRelationFactureRessource*>(b->TableRelationFactureSupplement.get()),
          static_cast<TTableRelationFactureRessource*>(b->TableRelationFacturePrestation.get())})
      t->AppliquerProduitPartenaireFacture(f->Id, Produit);
  }
  return true;
}

// --- state ------------------------------------------------------------------------------------------------------

bool TVente::ContientSejour(const TSejour* Sejour) const {
  const TFacture* f = Facture();
  return f && Sejour && Sejour->IdFacture == f->Id;
}

int32_t TVente::QuantiteRepasJour(int32_t IdRepas, TJour Jour) const {
  const TKOVABase* b = BaseVente();
  const TFacture* f = b ? Facture() : nullptr;
  return f ? b->TableRelationFactureRepas->LigneQuantiteJour(f->Id, IdRepas, Jour) : 0;
}

int32_t TVente::QuantiteSupplementJour(int32_t IdSupplement, TJour Jour) const {
  const TKOVABase* b = BaseVente();
  const TFacture* f = b ? Facture() : nullptr;
  return f ? b->TableRelationFactureSupplement->LigneQuantiteJour(f->Id, IdSupplement, Jour) : 0;
}

void TVente::ConfirmerSejours(int Valeur) {
  std::vector<TKOVAArticle*> a;
  PourChaqueSejourToutesFactures(&a, AjouterArticleListe);
  for (TKOVAArticle* s : a) static_cast<TSejour*>(s)->Confirme = Valeur == 1 ? 1 : 0;
}

int TVente::EtatConfirmation() const {
  const TFacture* f = Facture();
  int oui = 0, non = 0;
  for (const TSejour* s : f ? SejoursDe(*f) : std::vector<TSejour*>{}) (s->Confirme ? oui : non) += 1;
  return oui == 0 ? 0 : non == 0 ? 1 : 2;
}

void TVente::Description(std::string& Texte) const {
  Texte.clear();
  const TFacture* f = Facture();
  if (!f) return;
  const std::string SupplementsTexte = CP("Supplément(s)");
  auto ajouter = [&](const char* Suite, const char* Seul) { Texte = Texte.empty() ? Seul : Texte + " + " + Suite; };
  if (f->AvecSejour()) Texte = CP(" Séjour(s)");
  if (f->AvecPrestationFacturable()) ajouter("Prestation(s)", "Prestation(s)");
  if (f->AvecRepasFacturable()) ajouter("Repas", "repas");
  if (f->AvecSupplementFacturable()) ajouter(SupplementsTexte.c_str(), SupplementsTexte.c_str());
}
