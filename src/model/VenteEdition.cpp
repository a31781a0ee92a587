// Editing a sale: every change goes to an invoice that is not validated,
// re-issuing a validated current invoice first; the sale's state (stays
// confirmed, description).

#include <algorithm>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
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
#include "model/SupplementCompteur.h"
#include "model/SupplementRessource.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"

namespace {

// The invoice's stays, taken before any change.
std::vector<TSejour*> SejoursDe(const TFacture& F) {
  // PourChaqueSejour hands over TKOVAArticle pointers through a plain callback, so they are
  // gathered first and then cast. The cast holds because this walk visits stays. The list contains
  // pointers, not copies, and is the caller's own: changing the list does not touch the invoice.
  std::vector<TKOVAArticle*> a;
  F.PourChaqueSejour(&a, AjouterArticleListe);
  std::vector<TSejour*> r;
  for (TKOVAArticle* s : a) r.push_back(static_cast<TSejour*>(s));
  return r;
}

// What the rules of a discount or a gift-box part read of a billed thing.
struct TChoseFacturee {
  // Read by RemiseAcceptee only; RegleAccepte does not look at it.
  bool Facturee = false;
  // A rate of 0 still counts as a partner rate: RemiseAcceptee tests for 0 or more, so only a
  // negative value leaves the thing open to a discount.
  int32_t TauxPartenaire = -1;  // -1: none
  // Brut less PartPartenaire is the highest discount amount.
  int32_t Brut = 0;
  int32_t PartPartenaire = 0;
  // Caps the gift-box part together with what remains on the boxes.
  int32_t Du = 0;
  int32_t Regle = 0;  // its gift-box part
};

// The values are listed in the order of the fields of TChoseFacturee. Several are int32_t, so two
// of them swapped would still compile and would quietly alter the limits.
TChoseFacturee ChoseHebergement(const TSejour& S) {
  return {S.HebergementFacture() != 0, S.TauxPartenaireHebergement(), S.MontantHebergement(),
          S.PartPartenaireHebergement(), S.DuHebergement(), S.RegleHebergement()};
}

TChoseFacturee ChoseLitSupp(const TSejour& S) {
  return {S.LitSuppFacture() != 0, S.TauxPartenaireLitSupp(), S.MontantLitSupp(), S.PartPartenaireLitSupp(),
          S.DuLitSupp(), S.RegleLitSupp()};
}

// A booked package is always billed.
TChoseFacturee ChoseForfait(const TRelationSejourForfait& R) {
  return {true, R.TauxPartenaire(), R.MontantBrut(), R.PartPartenaire(), R.Du(), R.Regle()};
}

// Facturee comes from Actif, the flag BasculerLigne flips, and the net amount stands for what is
// due.
TChoseFacturee ChoseLigne(const TRelationFactureRessource& L) {
  return {L.Actif() != 0, L.TauxPartenaire(), L.MontantBrut(), L.PartPartenaire(), L.MontantNet(), L.Regle()};
}

// Inclusive bound for a discount rate: 10000 is accepted, 10001 is refused with a message.
constexpr int32_t TauxRemiseMaximal = 10000;

// True means refused, and the user has already been told; the caller just returns false without a
// second message.
bool RefusVerrouillee(const TVente& V) {
  if (!V.Verrouillee) return false;
  AfficherInformation(MessageVenteVerrouillee);
  return true;
}

// A discount amount (Taux false) or rate taken by the thing: the refusal
// told.
bool RemiseAcceptee(const TVente& V, const TChoseFacturee& C, int32_t Valeur, bool Taux) {
  // The lock is tested first, so a locked sale gives its own message whatever the value. This
  // function only reads, which lets callers run it on the current invoice before anything is
  // re-issued.
  if (RefusVerrouillee(V)) return false;
  // Something not billed, or already under a partner rate, takes no discount. This applies to a
  // discount of 0 too.
  if (!C.Facturee || C.TauxPartenaire >= 0) {
    AfficherAvertissement(MessagePasDeRemiseArticle);
    return false;
  }
  // A negative value is refused without a message, unlike one that is too high.
  if (Valeur < 0) return false;
  // An amount may go up to the gross less the partner's share: with Brut 12000 and PartPartenaire
  // 3000, 9000 passes and 9001 is refused. The subtraction is done in 64 bits so that it cannot
  // overflow. A rate is compared with the fixed bound instead, whatever the gross.
  const int64_t Maximum = Taux ? TauxRemiseMaximal : int64_t{C.Brut} - C.PartPartenaire;
  if (Valeur > Maximum) {
    AfficherAvertissement(MessageMontantTropEleve);
    return false;
  }
  return true;
}

// A gift-box part taken by the thing: the refusal told.
bool RegleAccepte(const TVente& V, const TChoseFacturee& C, int32_t Montant) {
  // The totals are read from the current invoice, not from one opened for editing, so a refusal
  // leaves the sale as it was.
  if (RefusVerrouillee(V)) return false;
  const TFacture* F = V.Facture();
  if (!F || !V.AvecCoffret()) {
    AfficherAvertissement(MessageSansCoffret);
    return false;
  }
  if (Montant < 0) return false;
  const TPrixFacture& P = F->Prix();
  // The thing's present part is added back because the new amount replaces it. With boxes worth
  // 10000, 8000 already used and 3000 of that on this thing, 5000 can be placed here. Without the
  // addition only 2000 would be allowed, and confirming the same 3000 would be refused.
  const int64_t Reste = int64_t{P.TotalCoffrets} - P.TotalRegle + C.Regle;
  // Both limits hold: with 4500 due and 5000 left, the maximum is 4500. The explicit int64_t is
  // needed because Du is 32 bits wide and std::min wants one type.
  if (Montant > std::min<int64_t>(C.Du, Reste)) {
    AfficherAvertissement(MessageMontantTropEleve);
    return false;
  }
  return true;
}

}  // namespace

// Only the upper bound is tested, and it is inclusive. A negative rate passes, in line with -1
// meaning no partner rate.
bool TauxPartenaireAccepte(int32_t Taux) {
  if (Taux <= TauxPartenaireMaximal) return true;
  AfficherAvertissement(MessageMontantTropEleve);
  return false;
}

// --- the invoice an edit uses ------------------------------------------------------------------------------

TFacture* TVente::FactureModifiable() {
  // Three cases: no invoice yet, so one is created for this sale with the present time; an invoice
  // not validated, used as it is; a validated one, re-issued, with the result of Reemettre
  // returned. Since asking for the invoice can itself create or re-issue one, checks that may
  // refuse an edit belong before the call.
  TKOVABase* b = BaseVente();
  if (!b) return nullptr;
  TFacture* f = Facture();
  if (!f) return b->TableFacture->CreerFacture(Id, Maintenant());
  if (f->NonValidee()) return f;
  return b->TableFacture->Reemettre(f);
}

// Gives the stay to change, which may not be the one passed in. If the given stay belongs to
// another invoice than the one being edited, its counterpart is looked up there by accommodation
// and first night. For a stay of invoice 12 while invoice 13 is edited, the match is searched in
// 13. Callers must go on with the result and handle null, which also means no match.
TSejour* TVente::SejourModifiable(TSejour* Sejour) {
  if (!Sejour) return nullptr;
  TFacture* f = FactureEdition();
  if (!f) return nullptr;
  if (Sejour->IdFacture() == f->Id) return Sejour;
  return f->SejourDe(Sejour->IdHebergement(), Sejour->PremiereNuit());
}

// --- stays ----------------------------------------------------------------------------------------------------

TSejour* TVente::AjouterSejour(TJour PremiereNuit, TJour DerniereNuit, THebergement* Hebergement) {
  // Null comes back when there is no base or no invoice to edit; otherwise the result is that of
  // CreerSejour.
  TKOVABase* b = BaseVente();
  if (!b) return nullptr;
  const TFacture* f = FactureEdition();
  return f ? b->TableSejour->CreerSejour(f->Id, PremiereNuit, DerniereNuit, Hebergement) : nullptr;
}

void TVente::SupprimerSejour(TSejour* Sejour) {
  TKOVABase* b = BaseVente();
  if (TSejour* s = b ? SejourModifiable(Sejour) : nullptr) b->TableSejour->SupprimerSejour(s, false, false);
}

// The stay is resolved once, before both changes. SejourModifiable may search by accommodation and
// first night, and these are the two values altered here, so a search with them afterwards could
// miss the stay.
void TVente::ChangerHebergementSejour(TSejour* Sejour, TJour PremiereNuit, THebergement* Hebergement) {
  TKOVABase* b = BaseVente();
  TSejour* s = b ? SejourModifiable(Sejour) : nullptr;
  if (!s) return;
  b->TableSejour->DeplacerSejour(s, PremiereNuit);
  b->TableSejour->ChangerHebergement(s, Hebergement);
}

// Moves the first night and keeps the last one. The date is checked twice: on the given stay, so
// that a bad date re-issues nothing, then on the resolved stay, which was matched without regard
// to its last night. For nights 10 to 14, 14 is accepted and leaves one night; 15 is refused.
bool TVente::ModifierArrivee(TSejour* Sejour, TJour Jour) {
  TKOVABase* b = BaseVente();
  TSejour* s = b && Sejour && Jour <= Sejour->DerniereNuit() ? SejourModifiable(Sejour) : nullptr;
  if (!s || Jour > s->DerniereNuit()) return false;
  b->TableSejour->ChangerPremiereNuit(s, Jour);
  return true;
}

// Mirror of ModifierArrivee. Jour is the last night slept, not the morning of leaving, so it may
// equal the first night.
bool TVente::ModifierDepart(TSejour* Sejour, TJour Jour) {
  TKOVABase* b = BaseVente();
  TSejour* s = b && Sejour && Jour >= Sejour->PremiereNuit() ? SejourModifiable(Sejour) : nullptr;
  if (!s || Jour < s->PremiereNuit()) return false;
  b->TableSejour->ChangerDerniereNuit(s, Jour);
  return true;
}

// N goes to the table without a range check here, unlike in SetNombreJour.
void TVente::SetNbAdultes(TSejour* Sejour, int32_t N) {
  TKOVABase* b = BaseVente();
  if (TSejour* s = b ? SejourModifiable(Sejour) : nullptr) b->TableSejour->SetNbAdultes(s, N);
}

void TVente::SetNbEnfants(TSejour* Sejour, int32_t N) {
  TKOVABase* b = BaseVente();
  if (TSejour* s = b ? SejourModifiable(Sejour) : nullptr) b->TableSejour->SetNbEnfants(s, N);
}

bool TVente::SetNombreJour(TSejour* Sejour, int Genre, int32_t N, TJour Jour) {
  TKOVABase* b = BaseVente();
  // Checked on the given stay first: a refused count re-issues nothing.
  if (!b || !Sejour || N < 0 || Jour < Sejour->PremiereNuit() || Jour > Sejour->DerniereNuit()) return false;
  TSejour* s = SejourModifiable(Sejour);
  // The resolved stay may have another last night than the given one, so the day is tested again
  // before it is written.
  if (!s || Jour < s->PremiereNuit() || Jour > s->DerniereNuit()) return false;
  b->TableSejour->SetNombreJour(s, Genre, N, Jour);
  return true;
}

// The result tells whether a stay was found to change, not whether it is billed afterwards.
bool TVente::BasculerFacturationHebergement(TSejour* Sejour) {
  TKOVABase* b = BaseVente();
  TSejour* s = b ? SejourModifiable(Sejour) : nullptr;
  if (!s) return false;
  b->TableSejour->BasculerFacturation(s);
  return true;
}

bool TVente::BasculerFacturationLitSupp(TSejour* Sejour) {
  TKOVABase* b = BaseVente();
  TSejour* s = b ? SejourModifiable(Sejour) : nullptr;
  if (!s) return false;
  b->TableSejour->BasculerFacturationLitSupp(s);
  return true;
}

// The amount is judged on the given stay before SejourModifiable is called, so a refused amount
// does not re-issue the invoice. The same order is kept in the other gift-box and discount
// setters. False can also come from the setter of the stay itself.
bool TVente::FixerMontantRegleHebergement(TSejour* Sejour, int32_t Montant) {
  if (!Sejour || !RegleAccepte(*this, ChoseHebergement(*Sejour), Montant)) return false;
  TSejour* s = SejourModifiable(Sejour);
  return s && s->FixerRegleHebergement(Montant);
}

bool TVente::FixerMontantRegleLitSupp(TSejour* Sejour, int32_t Montant) {
  if (!Sejour || !RegleAccepte(*this, ChoseLitSupp(*Sejour), Montant)) return false;
  TSejour* s = SejourModifiable(Sejour);
  return s && s->FixerRegleLitSupp(Montant);
}

// The last argument of RemiseAcceptee picks the limit: false for an amount, true for a rate. It
// must agree with the setter called below.
bool TVente::FixerMontantRemiseHebergement(TSejour* Sejour, int32_t Montant) {
  if (!Sejour || !RemiseAcceptee(*this, ChoseHebergement(*Sejour), Montant, false)) return false;
  TSejour* s = SejourModifiable(Sejour);
  if (s) s->FixerMontantRemiseHebergement(Montant);
  return s != nullptr;
}

bool TVente::FixerTauxRemiseHebergement(TSejour* Sejour, int32_t Taux) {
  if (!Sejour || !RemiseAcceptee(*this, ChoseHebergement(*Sejour), Taux, true)) return false;
  TSejour* s = SejourModifiable(Sejour);
  if (s) s->FixerTauxRemiseHebergement(Taux);
  return s != nullptr;
}

bool TVente::FixerMontantRemiseLitSupp(TSejour* Sejour, int32_t Montant) {
  if (!Sejour || !RemiseAcceptee(*this, ChoseLitSupp(*Sejour), Montant, false)) return false;
  TSejour* s = SejourModifiable(Sejour);
  if (s) s->FixerMontantRemiseLitSupp(Montant);
  return s != nullptr;
}

bool TVente::FixerTauxRemiseLitSupp(TSejour* Sejour, int32_t Taux) {
  if (!Sejour || !RemiseAcceptee(*this, ChoseLitSupp(*Sejour), Taux, true)) return false;
  TSejour* s = SejourModifiable(Sejour);
  if (s) s->FixerTauxRemiseLitSupp(Taux);
  return s != nullptr;
}

// --- stay packages ---------------------------------------------------------------------------------------------

TRelationSejourForfait* TVente::RelationModifiable(TRelationSejourForfait* Relation) {
  // A package relation is tied to a stay, so the stay is resolved first and the relation is then
  // found again by stay and package number. Null means no base, no editable stay, or a package not
  // booked on that stay.
  TKOVABase* b = BaseVente();
  TSejour* s = b && Relation ? SejourModifiable(Relation->Sejour()) : nullptr;
  return s ? b->TableRelationSejourForfait->ChercherRelation(s->Id, Relation->IdForfait()) : nullptr;
}

// The discounts and gift-box parts of the stay are erased before the package is added, so they
// have to be entered again afterwards.
bool TVente::AjouterForfaitSejour(TSejour* Sejour, const TForfaitSejour* Forfait) {
  TKOVABase* b = BaseVente();
  TSejour* s = b && Forfait ? SejourModifiable(Sejour) : nullptr;
  if (!s) return false;
  s->EffacerRemises();
  s->EffacerRegles();
  return b->TableRelationSejourForfait->AjouterRelation(s, Forfait) != nullptr;
}

bool TVente::ModifierForfaitSejour(TSejour* Sejour, const TForfaitSejour* Forfait) {
  TKOVABase* b = BaseVente();
  TSejour* s = b ? SejourModifiable(Sejour) : nullptr;
  if (!s) return false;
  s->EffacerRemises();
  s->EffacerRegles();
  // Without a package the call only erases the discounts and gift-box parts, and still succeeds.
  if (!Forfait) return true;
  TTableRelationSejourForfait& t = *b->TableRelationSejourForfait;
  // A relation already present for this package is removed and a new one made, so the package is
  // not booked twice and the relation starts afresh. Pointers to the old relation must not be used
  // after this call.
  if (TRelationSejourForfait* r = t.ChercherRelation(s->Id, Forfait->Id)) t.SupprimerRelation(r);
  t.AjouterRelation(s, Forfait);
  return true;
}

bool TVente::RetirerForfaitSejour(TSejour* Sejour, const TForfaitSejour* Forfait) {
  TKOVABase* b = BaseVente();
  TSejour* s = b && Forfait ? SejourModifiable(Sejour) : nullptr;
  if (!s) return false;
  s->EffacerRemises();
  TRelationSejourForfait* r = b->TableRelationSejourForfait->ChercherRelation(s->Id, Forfait->Id);
  // False when the package was not booked on the stay. The discounts have been erased by then all
  // the same.
  return r && b->TableRelationSejourForfait->SupprimerRelation(r);
}

bool TVente::AjouterPersonneForfait(TRelationSejourForfait* Relation) {
  TRelationSejourForfait* r = RelationModifiable(Relation);
  // BaseVente needs no test here: RelationModifiable gives a relation only when there is a base.
  if (r) BaseVente()->TableRelationSejourForfait->AjouterUnite(r);
  return r != nullptr;
}

bool TVente::RetirerPersonneForfait(TRelationSejourForfait* Relation) {
  TRelationSejourForfait* r = RelationModifiable(Relation);
  if (r) BaseVente()->TableRelationSejourForfait->RetirerUnite(r);
  return r != nullptr;
}

// The check reads the given relation, the change goes to the one RelationModifiable finds,
// possibly on another invoice.
bool TVente::FixerMontantRegleForfait(TRelationSejourForfait* Relation, int32_t Montant) {
  if (!Relation || !RegleAccepte(*this, ChoseForfait(*Relation), Montant)) return false;
  TRelationSejourForfait* r = RelationModifiable(Relation);
  return r && r->FixerRegle(Montant);
}

bool TVente::FixerMontantRemiseForfait(TRelationSejourForfait* Relation, int32_t Montant) {
  if (!Relation || !RemiseAcceptee(*this, ChoseForfait(*Relation), Montant, false)) return false;
  TRelationSejourForfait* r = RelationModifiable(Relation);
  if (r) r->SetMontantRemise(Montant);
  return r != nullptr;
}

bool TVente::FixerTauxRemiseForfait(TRelationSejourForfait* Relation, int32_t Taux) {
  if (!Relation || !RemiseAcceptee(*this, ChoseForfait(*Relation), Taux, true)) return false;
  TRelationSejourForfait* r = RelationModifiable(Relation);
  if (r) r->SetTauxRemise(Taux);
  return r != nullptr;
}

// --- meal, supplement and service lines -------------------------------------------------------------------------

TTableRelationFactureRessource* TVente::LignesEdition(int Genre, int32_t& IdFacture) {
  // Returns the table for the kind of line and writes the number of the invoice being edited into
  // IdFacture. The two belong together, since the tables find a line by invoice and article. On
  // null, IdFacture is left untouched. The call can create or re-issue an invoice, even if the
  // wanted line then turns out to be absent.
  TKOVABase* b = BaseVente();
  const TFacture* f = b ? FactureEdition() : nullptr;
  if (!f) return nullptr;
  IdFacture = f->Id;
  switch (Genre) {
    case GenreRepas: return b->TableRelationFactureRepas.get();
    case GenreSupplement: return b->TableRelationFactureSupplement.get();
    // Services, and also a Genre that is neither of the two above. LigneCourante has to choose in
    // the same way, or a check and its edit would look at different tables.
    default: return b->TableRelationFacturePrestation.get();
  }
}

TRelationFactureRessource* TVente::LigneEdition(int Genre, int32_t IdArticle) {
  int32_t f = 0;
  TTableRelationFactureRessource* t = LignesEdition(Genre, f);
  return t ? t->TrouverLigne(f, IdArticle) : nullptr;
}

bool TVente::AjouterQuantite(int Genre, int32_t IdArticle, TJour Jour, int32_t Quantite) {
  int32_t f = 0;
  // Refused before LignesEdition, so that a useless quantity does not re-issue the invoice.
  if (Quantite < 1) return false;
  auto* t = LignesEdition(Genre, f);
  return t && t->AjouterQuantiteLigne(f, IdArticle, Jour, Quantite) != nullptr;
}

bool TVente::FixerQuantite(int Genre, int32_t IdArticle, TJour Jour, int32_t Quantite) {
  int32_t f = 0;
  if (Quantite < 0) return false;
  auto* t = LignesEdition(Genre, f);
  if (!t) return false;
  // Zero removes the day from the line instead of storing an empty quantity. It reports success
  // whether or not the day held anything.
  if (Quantite == 0) {
    t->SupprimerJourLigne(f, IdArticle, Jour);
    return true;
  }
  return t->FixerQuantiteLigne(f, IdArticle, Jour, Quantite) != nullptr;
}

bool TVente::RetirerQuantite(int Genre, int32_t IdArticle, TJour Jour, int32_t Quantite) {
  int32_t f = 0;
  if (Quantite < 1) return false;
  auto* t = LignesEdition(Genre, f);
  return t && t->RetirerQuantiteLigne(f, IdArticle, Jour, Quantite);
}

// Goes through AjouterQuantite, so 0 is refused here. FixerQuantiteRepasJour is the one that goes
// through FixerQuantite and takes 0 as a removal.
bool TVente::FixerRepasJour(int32_t IdRepas, TJour Jour, int32_t Quantite) {
  return AjouterQuantite(GenreRepas, IdRepas, Jour, Quantite);
}

bool TVente::FixerSupplementJour(int32_t IdSupplement, TJour Jour, int32_t Quantite) {
  return AjouterQuantite(GenreSupplement, IdSupplement, Jour, Quantite);
}

bool TVente::FixerQuantiteRepasJour(int32_t IdRepas, TJour Jour, int32_t Quantite) {
  return FixerQuantite(GenreRepas, IdRepas, Jour, Quantite);
}

bool TVente::FixerQuantiteSupplementJour(int32_t IdSupplement, TJour Jour, int32_t Quantite) {
  return FixerQuantite(GenreSupplement, IdSupplement, Jour, Quantite);
}

bool TVente::RetirerRepasJour(int32_t IdRepas, TJour Jour, int32_t Quantite) {
  return RetirerQuantite(GenreRepas, IdRepas, Jour, Quantite);
}

bool TVente::RetirerSupplementJour(int32_t IdSupplement, TJour Jour, int32_t Quantite) {
  return RetirerQuantite(GenreSupplement, IdSupplement, Jour, Quantite);
}

void TVente::SupprimerSupplementsDuJour(TJour Jour) {
  int32_t f = 0;
  if (auto* t = LignesEdition(GenreSupplement, f)) t->SupprimerJourFacture(f, Jour);
}

// True means there was an invoice to work on, not that meals were found on that day.
bool TVente::SupprimerRepasDuJour(TJour Jour) {
  TFacture* f = FactureEdition();
  if (!f) return false;
  f->SupprimerRepasDuJour(Jour);
  return true;
}

bool TVente::RepasSelonPersonnesJour(TJour Jour) {
  TFacture* f = FactureEdition();
  if (!f) return false;
  f->RepasSelonPersonnesJour(Jour);
  return true;
}

// Lists the nights of the invoice, then applies the per-day rule of RepasSelonPersonnesJour to
// them in turn. An invoice without nights changes nothing and still returns true.
bool TVente::ReserverRepasSejour() {
  TFacture* f = FactureEdition();
  if (!f) return false;
  TTableInt Nuits(false, ComparerEntiers);
  f->ListerNuits(Nuits);
  for (int i = 0; i < Nuits.Nombre(); ++i) f->RepasSelonPersonnesJour(Nuits.Element(i));
  return true;
}

void TVente::RecalculerRepas() {
  if (TFacture* f = FactureEdition()) f->RecalculerRepas();
}

bool TVente::SupprimerTousRepas() {
  int32_t f = 0;
  auto* t = LignesEdition(GenreRepas, f);
  if (!t) return false;
  t->SupprimerLignesFacture(f);
  return true;
}

bool TVente::BasculerFacturationRepas(int32_t IdRepas) { return BasculerLigne(GenreRepas, IdRepas); }
bool TVente::BasculerFacturationSupplement(int32_t IdSupplement) { return BasculerLigne(GenreSupplement, IdSupplement); }
bool TVente::BasculerFacturationPrestation(int32_t IdPrestation) { return BasculerLigne(GenrePrestation, IdPrestation); }

bool TVente::BasculerLigne(int Genre, int32_t IdArticle) {
  int32_t f = 0;
  TTableRelationFactureRessource* t = LignesEdition(Genre, f);
  const TRelationFactureRessource* l = t ? t->TrouverLigne(f, IdArticle) : nullptr;
  if (!l) return false;
  // The new state is the opposite of the one just read: a line with Actif 0 gets true, another
  // value gets false.
  t->FixerActif(f, IdArticle, l->Actif() == 0);
  return true;
}

bool TVente::FixerMontantRegleRepas(int32_t IdRepas, int32_t Montant) {
  return FixerRegleLigne(GenreRepas, IdRepas, Montant);
}

bool TVente::FixerMontantRegleSupplement(int32_t IdSupplement, int32_t Montant) {
  return FixerRegleLigne(GenreSupplement, IdSupplement, Montant);
}

bool TVente::FixerMontantReglePrestation(int32_t IdPrestation, int32_t Montant) {
  return FixerRegleLigne(GenrePrestation, IdPrestation, Montant);
}

bool TVente::FixerMontantRemiseRepas(int32_t IdRepas, int32_t Montant) {
  return FixerRemiseLigne(GenreRepas, IdRepas, Montant, false);
}

bool TVente::FixerMontantRemiseSupplement(int32_t IdSupplement, int32_t Montant) {
  return FixerRemiseLigne(GenreSupplement, IdSupplement, Montant, false);
}

bool TVente::FixerMontantRemisePrestation(int32_t IdPrestation, int32_t Montant) {
  return FixerRemiseLigne(GenrePrestation, IdPrestation, Montant, false);
}

bool TVente::FixerTauxRemiseRepas(int32_t IdRepas, int32_t Taux) { return FixerRemiseLigne(GenreRepas, IdRepas, Taux, true); }

bool TVente::FixerTauxRemiseSupplement(int32_t IdSupplement, int32_t Taux) {
  return FixerRemiseLigne(GenreSupplement, IdSupplement, Taux, true);
}

bool TVente::FixerTauxRemisePrestation(int32_t IdPrestation, int32_t Taux) {
  return FixerRemiseLigne(GenrePrestation, IdPrestation, Taux, true);
}

// Reading counterpart of LigneEdition: it uses Facture, so it neither creates nor re-issues
// anything. FixerRegleLigne and FixerRemiseLigne rely on this to judge a value before they open
// the invoice for editing.
const TRelationFactureRessource* TVente::LigneCourante(int Genre, int32_t IdArticle) const {
  const TKOVABase* b = BaseVente();
  const TFacture* f = b ? Facture() : nullptr;
  if (!f) return nullptr;
  switch (Genre) {
    case GenreRepas: return b->TableRelationFactureRepas->TrouverLigne(f->Id, IdArticle);
    case GenreSupplement: return b->TableRelationFactureSupplement->TrouverLigne(f->Id, IdArticle);
    default: return b->TableRelationFacturePrestation->TrouverLigne(f->Id, IdArticle);
  }
}

// Two lookups on purpose. The line c, on the current invoice, serves for the check only;
// LigneEdition may then switch to a re-issued invoice, so the change must go to l. Writing through
// c could alter a validated invoice.
bool TVente::FixerRegleLigne(int Genre, int32_t IdArticle, int32_t Montant) {
  const TRelationFactureRessource* c = LigneCourante(Genre, IdArticle);
  if (!c || !RegleAccepte(*this, ChoseLigne(*c), Montant)) return false;
  TRelationFactureRessource* l = LigneEdition(Genre, IdArticle);
  return l && l->FixerMontantRegle(Montant);
}

// Same two steps as FixerRegleLigne. Taux chooses both the limit applied in the check and the
// setter used at the end. A line absent from the current invoice is refused without a message.
bool TVente::FixerRemiseLigne(int Genre, int32_t IdArticle, int32_t Valeur, bool Taux) {
  const TRelationFactureRessource* c = LigneCourante(Genre, IdArticle);
  if (!c || !RemiseAcceptee(*this, ChoseLigne(*c), Valeur, Taux)) return false;
  TRelationFactureRessource* l = LigneEdition(Genre, IdArticle);
  if (!l) return false;
  if (Taux)
    l->FixerTauxRemise(Valeur);
  else
    l->FixerMontantRemise(Valeur);
  return true;
}

// Null when the sale has no base, no service is given or no invoice can be edited.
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
  TSupplementPrestation* r = t.ReservationLigne(f->Id, Reservation->IdArticle(), Reservation->Debut());
  // The booking is searched by article and start on the edited invoice; when none matches, nothing
  // is removed.
  if (r) t.SupprimerReservation(f->Id, r);
}

bool TVente::FixerForfaitPrestation(int32_t IdPrestation, const TForfaitPrestation* Forfait) {
  TRelationFactureRessource* l = LigneEdition(GenrePrestation, IdPrestation);
  return l && l->FixerForfait(Forfait);
}

// --- extra supplements -----------------------------------------------------------------------------------------

void TVente::AjouterSupplementEx(TKOVAArticle* SupplementEx) {
  TKOVABase* b = BaseVente();
  const TFacture* f = b && SupplementEx ? FactureEdition() : nullptr;
  // A supplement already linked to this invoice is not linked a second time.
  if (f && !b->TableRelationFactureSuppEx->ChercherLien(f->Id, SupplementEx->Id))
    b->TableRelationFactureSuppEx->AjouterLien(f->Id, SupplementEx->Id);
}

bool TVente::SupprimerSupplementEx(TKOVAArticle* SupplementEx) {
  TKOVABase* b = BaseVente();
  const TFacture* f = b && SupplementEx ? FactureEdition() : nullptr;
  if (!f) return false;
  // The number is kept so that the steps below no longer read the object, which the last of them
  // may delete from its table.
  const int32_t id = SupplementEx->Id;
  b->TableRelationFactureSuppEx->SupprimerLienFactureSupplement(f->Id, id);
  // The link has to be removed before this test, otherwise the supplement would still count as
  // used by this very invoice. One that remains linked elsewhere stays in its table.
  if (!b->TableRelationFactureSuppEx->SupplementUtilise(id))
    if (TSupplementEx* s = b->TableSupplementEx->SupplementParId(id)) b->TableSupplementEx->Supprimer(s);
  return true;
}

// When the removal cannot be done, nothing is added. With Nouveau null, AjouterSupplementEx does
// nothing and the call amounts to a plain removal that returns true.
bool TVente::RemplacerSupplementEx(TKOVAArticle* Ancien, TKOVAArticle* Nouveau) {
  if (!SupprimerSupplementEx(Ancien)) return false;
  AjouterSupplementEx(Nouveau);
  return true;
}

bool TVente::BasculerFacturationTaxe(const TTaxeSejourForfaitaire* Taxe) {
  TKOVABase* b = BaseVente();
  const TFacture* f = b && Taxe ? FactureEdition() : nullptr;
  if (!f) return false;
  b->TableSejour->BasculerTaxeFacturee(f->Id, Taxe->Id);
  return true;
}

// Changes the count by one person for one night: a positive Sens adds, zero or a negative one
// removes. The size of Sens does not matter, so 5 also adds a single person.
bool TVente::ChangerPersonnesTaxe(TSejour* Sejour, const TTaxeSejour& Taxe, TJour Nuit, int Sens) {
  const TTableTaxeSejour* tt = Taxe.Table();
  TTableSupplementTaxe* l = tt ? tt->TableLignes() : nullptr;
  // Checked on the given stay first: a refused change re-issues nothing.
  if (!l || !Sejour || Nuit < Sejour->PremiereNuit() || Nuit > Sejour->DerniereNuit()) return false;
  // Removing needs at least one person on that night. This is tested here before a re-issue and
  // again below on the resolved stay, whose lines are its own.
  if (Sens <= 0 && l->PersonnesLigne(Sejour->Id, Taxe.Id, Nuit) < 1) return false;
  TSejour* s = SejourModifiable(Sejour);
  if (!s || Nuit < s->PremiereNuit() || Nuit > s->DerniereNuit()) return false;
  if (Sens > 0) return l->AjouterPersonnes(s->Id, Taxe.Id, 1, Nuit) != nullptr;
  if (l->PersonnesLigne(s->Id, Taxe.Id, Nuit) < 1) return false;
  l->RetirerPersonnes(s->Id, Taxe.Id, 1, Nuit);
  return true;
}

bool TVente::FixerReleve(TSejour* Sejour, int32_t IdCompteur, bool Depart, int32_t Valeur) {
  TKOVABase* b = BaseVente();
  TSejour* s = b && Sejour && Valeur >= 0 ? SejourModifiable(Sejour) : nullptr;
  if (!s) return false;
  TTableSupplementCompteur* t = b->TableSupplementCompteur.get();
  const TSupplementCompteur* r = t->ChercherReleve(s->Id, IdCompteur);
  // Only one reading is given, while FixerReleves takes both, so the other is carried over from
  // the existing record, or is 0 without one. With 100 at the start and 150 at the end, Depart
  // true and Valeur 180 give Fin 180 and Debut 100. With no record, Depart false and 120 give Fin
  // 0 and Debut 120.
  const int32_t Fin = Depart ? Valeur : (r ? r->ReleveFin() : 0);
  const int32_t Debut = Depart ? (r ? r->ReleveDebut() : 0) : Valeur;
  // The end reading is passed before the start one; both are int32_t, so the compiler would not
  // notice a swap.
  return t->FixerReleves(s->Id, IdCompteur, Fin, Debut) != nullptr;
}

// The product is first recorded on the sale, then the prepaid state is taken from its partner, or
// set to 0 without one, and lastly the product is applied to the stays and the three kinds of
// line. A null Produit follows the same path, so the sale and its invoice are kept in step.
bool TVente::FixerProduitPartenaire(const TProduitPartenaire* Produit) {
  TKOVABase* b = BaseVente();
  if (!b || !PartenaireModifiable()) return false;
  b->TableRelationVentePartenaire->ChangerProduit(Id, Produit);
  const TPartenaire* p = Produit ? Produit->Partenaire() : nullptr;
  FixerPrepayeePartenaire(p ? p->Prepaiement : 0);
  if (const TFacture* f = FactureEdition()) {
    b->TableSejour->AppliquerProduitPartenaireFacture(f->Id, Produit);
    // The casts bring the three pointers to one type, which a braced list in a range loop
    // requires.
    for (TTableRelationFactureRessource* t :
         {static_cast<TTableRelationFactureRessource*>(b->TableRelationFactureRepas.get()),
          static_cast<TTableRelationFactureRessource*>(b->TableRelationFactureSupplement.get()),
          static_cast<TTableRelationFactureRessource*>(b->TableRelationFacturePrestation.get())})
      t->AppliquerProduitPartenaireFacture(f->Id, Produit);
  }
  return true;
}

bool TVente::ChangerPrepaiementPartenaire(bool Prepayee) {
  if (!AvecPartenaire()) return false;
  // Asking for the state already held succeeds before the right to change is examined, so no
  // warning is shown.
  if (PrepayeePartenaire() == Prepayee) return true;
  // The message depends on which invoice blocks the change: the sale's own when it has a validated
  // one, otherwise the partner's.
  if (!PartenaireModifiable()) {
    AfficherAvertissement(AvecFactureValidee() ? MessageFactureValidee
                                               : "Modification impossible.\r\nLa facture du partenaire est validée.");
    return false;
  }
  FixerPrepayeePartenaire(Prepayee ? 1 : 0);
  return true;
}

// --- state ------------------------------------------------------------------------------------------------------

bool TVente::ContientSejour(const TSejour* Sejour) const {
  // Compared with the current invoice only: a stay that belongs to an earlier invoice of the same
  // sale gives false.
  const TFacture* f = Facture();
  return f && Sejour && Sejour->IdFacture() == f->Id;
}

// With no invoice there are no stays, so any day counts as outside them.
bool TVente::JourHorsSejours(TJour Jour) const {
  const TFacture* f = Facture();
  return !f || f->JourHorsSejours(Jour);
}

// Reads the current invoice without opening it for editing; no invoice gives 0.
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

// Only 1 confirms. Any other value clears the flag, including 2, which EtatConfirmation returns
// for a mixed state, so its result must not be fed back blindly. The stays of all the sale's
// invoices are changed, while EtatConfirmation looks at the current one alone.
void TVente::ConfirmerSejours(int Valeur) {
  std::vector<TKOVAArticle*> a;
  PourChaqueSejourToutesFactures(&a, AjouterArticleListe);
  for (TKOVAArticle* s : a) static_cast<TSejour*>(s)->Confirme = Valeur == 1 ? 1 : 0;
}

// 0: none confirmed, or no stay at all; 1: all confirmed; 2: mixed. Two confirmed and one not give
// 2, three confirmed give 1. Testing oui first is what makes an empty sale 0 and not 1.
int TVente::EtatConfirmation() const {
  const TFacture* f = Facture();
  int oui = 0, non = 0;
  for (const TSejour* s : f ? SejoursDe(*f) : std::vector<TSejour*>{}) (s->Confirme ? oui : non) += 1;
  return oui == 0 ? 0 : non == 0 ? 1 : 2;
}

// Builds the text from what the current invoice contains, in a fixed order; without an invoice it
// is left empty.
void TVente::Description(std::string& Texte) const {
  Texte.clear();
  const TFacture* f = Facture();
  if (!f) return;
  const std::string SupplementsTexte = CP("Supplément(s)");
  // Seul is used when the text is still empty, Suite after a " + ". Meals alone give "repas",
  // after a stay they give " + Repas". The stay must therefore be written first, as it replaces
  // the text instead of joining it.
  auto ajouter = [&](const char* Suite, const char* Seul) { Texte = Texte.empty() ? Seul : Texte + " + " + Suite; };
  if (f->AvecSejour()) Texte = CP(" Séjour(s)");
  if (f->AvecPrestationFacturable()) ajouter("Prestation(s)", "Prestation(s)");
  if (f->AvecRepasFacturable()) ajouter("Repas", "repas");
  if (f->AvecSupplementFacturable()) ajouter(SupplementsTexte.c_str(), SupplementsTexte.c_str());
}
