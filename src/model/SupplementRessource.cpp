// Day records of the invoice lines and their tables.

#include "model/SupplementRessource.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <unordered_map>

#include "LibKOVA/core/Calendrier.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/PrixFacture.h"

namespace {
// The meal and supplement day tables both read and write with these two texts, worded like the
// ones TSupplementRelation::Champs passes for the Id and line part of a record.
const char* const ErreurLectureJour = "WinSupplementRessource.TSupplementRelation : Erreur de lecture";
const char* const ErreurEcritureJour = "WinSupplementRessource.TSupplementRelation : Erreur d'écriture";

// SR, SJ and SP cast without a check, so a comparison or key built on them may only serve an index
// of a table that holds that kind of record, and a search probe must be of that kind too.
const TSupplementRelation& SR(const TKOVAArticle* A) { return *static_cast<const TSupplementRelation*>(A); }
const TSupplementRessource& SJ(const TKOVAArticle* A) { return *static_cast<const TSupplementRessource*>(A); }
const TSupplementPrestation& SP(const TKOVAArticle* A) { return *static_cast<const TSupplementPrestation*>(A); }

// Compares the line alone; the constructors chain it with other comparisons, and the next one
// decides when the lines are equal.
int ComparerLigne(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(SR(A).IdLigne(), SR(B).IdLigne());
}
int ComparerJour(const TKOVAArticle* A, const TKOVAArticle* B) { return flux_table::Comparer3(SJ(A).Jour(), SJ(B).Jour()); }
int ComparerDebut(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(SP(A).Debut(), SP(B).Debut());
}

// The key functions name the same fields in the same order as the comparison lists they are paired
// with in AjouterIndex. Changing one side alone would make the key and the comparison disagree on
// the order.
TCleIndex CleLigneIdSupplementRessource(const TKOVAArticle* A) { return {CodeCle(CodeCle(SR(A).IdLigne()), CodeCle(A->Id)), 0}; }
TCleIndex CleJourLigneIdSupplementRessource(const TKOVAArticle* A) {
  return {CodeCle(CodeCle(SJ(A).Jour()), CodeCle(SJ(A).IdLigne())), CodeCle(A->Id)};
}
TCleIndex CleLigneJourIdSupplementRessource(const TKOVAArticle* A) {
  return {CodeCle(CodeCle(SJ(A).IdLigne()), CodeCle(SJ(A).Jour())), CodeCle(A->Id)};
}
TCleIndex CleDebutLigneIdSupplementRessource(const TKOVAArticle* A) {
  return {CodeCle(CodeCle(SP(A).Debut()), CodeCle(SP(A).IdLigne())), CodeCle(A->Id)};
}
// Holds no Id, unlike the other keys: line and start alone identify a booking, so a second booking
// at the same start meets an equal key.
TCleIndex CleLigneDebutSupplementRessource(const TKOVAArticle* A) { return {CodeCle(CodeCle(SP(A).IdLigne()), CodeCle(SP(A).Debut())), 0}; }

}  // namespace

// --- records ------------------------------------------------------------------------------------

TKOVABase* TSupplementRelation::Base() const { return KOVABaseProprietaire(this); }

// Ligne() is virtual, so this one body serves meals, supplements and bookings, each searching its
// own line table.
int32_t TSupplementRelation::IdVente() const {
  const TRelationFactureRessource* l = Ligne();
  return l ? l->IdVente() : 0;
}

// Goes from the line to the table that holds it, and from there to the tariff table of that kind.
// The item must still exist in the line's table, otherwise there is no tariff. JourTarif()
// supplies the day: the stored one for a day record, the day of the start slot for a booking.
TTarifCompose* TSupplementRelation::Tarif() const {
  const TRelationFactureRessource* l = Ligne();
  const TTableRelationFactureRessource* t = l ? l->Table() : nullptr;
  const TTableTarifCompose* tarifs = t ? t->TableTarif() : nullptr;
  if (!tarifs || !t->Element(l->IdArticle())) return nullptr;
  return tarifs->TarifDuJour(JourTarif(), l->IdArticle(), 0, 0);
}

bool TSupplementRelation::SurFactureCourante() const {
  const TRelationFactureRessource* l = Ligne();
  return l && l->SurFactureCourante();
}

bool TSupplementRelation::FactureValidee() const {
  const TRelationFactureRessource* l = Ligne();
  return l && l->FactureValidee();
}

// The product is formed in 64 bits before BornerMontant brings it back to 32: a price of 1,500,000
// times 2,000 gives 3,000,000,000, which an int32_t can't hold.
int32_t TSupplementRelation::Montant() const {
  const TTarifCompose* t = Tarif();
  return t ? BornerMontant(int64_t(t->Montant()) * QuantiteTarif()) : 0;
}

// Multiplies the VAT of one unit by the quantity rather than deriving it from the total: a unit
// VAT of 17 with quantity 3 gives 51.
int32_t TSupplementRelation::MontantTVA() const {
  const TTarifCompose* t = Tarif();
  return t ? BornerMontant(int64_t(t->MontantTVA()) * QuantiteTarif()) : 0;
}

int32_t TSupplementRelation::IdArticle() const {
  const TRelationFactureRessource* l = Ligne();
  return l ? l->IdArticle() : 0;
}

void TSupplementRelation::AjouterAffichageTVA(TTableAffichageTVA& Table) const {
  if (const TTarifCompose* t = Tarif()) t->AjouterAffichageTVA(Table, QuantiteTarif());
}

bool TSupplementRelation::SetIdLigne(int32_t Id) {
  // Both lines' invoices: the one the record leaves and the one it joins.
  return ChangerClePrix(*this, &TSupplementRelation::FIdLigne, Id, true);
}

// The day is part of indexes 1 and 2 of the day tables, so it can't be assigned like a plain field
// once the record is in a table: its place in both would be wrong and searches would miss it.
bool TSupplementRessource::SetJour(TJour Valeur) { return ChangerClePrix(*this, &TSupplementRessource::FJour, Valeur); }

// The quantity belongs to no index key, so only the price side has to be told and the write has no
// refusal to report.
void TSupplementRessource::SetQuantite(int32_t N) { EcrireChampPrix(*this, FQuantite, N); }

void TSupplementRessource::Diminuer(int32_t N) {
  // A negative N is turned away because subtracting it would raise the quantity. From 5, N = 2
  // leaves 3, N = 5 leaves a record of 0, and N = 6 changes nothing. Deleting an emptied record is
  // left to RetirerQuantite.
  if (N >= 0 && FQuantite >= N) SetQuantite(FQuantite - N);
}

bool TSupplementPrestation::SetDebut(int32_t Creneau) { return ChangerClePrix(*this, &TSupplementPrestation::FDebut, Creneau); }

TRelationFactureRessource* TSupplementRepas::Ligne() const {
  const TKOVABase* b = Base();
  return b ? b->TableRelationFactureRepas->LigneParId(IdLigne()) : nullptr;
}

TRepas* TSupplementRepas::Repas() const {
  // The cast rests on Ligne() above, which searches only the meal line table.
  const auto* l = static_cast<const TRelationFactureRepas*>(Ligne());
  return l ? l->Repas() : nullptr;
}

TRelationFactureRessource* TSupplementFacture::Ligne() const {
  const TKOVABase* b = Base();
  return b ? b->TableRelationFactureSupplement->LigneParId(IdLigne()) : nullptr;
}

TSupplement* TSupplementFacture::Supplement() const {
  // As for meals, the cast rests on Ligne() of this class searching only the supplement line
  // table.
  const auto* l = static_cast<const TRelationFactureSupplement*>(Ligne());
  return l ? l->Supplement() : nullptr;
}

// The typed lookup is in LignePrestation(), so the general and the typed access answer the same
// line.
TRelationFactureRessource* TSupplementPrestation::Ligne() const { return LignePrestation(); }

TRelationFacturePrestation* TSupplementPrestation::LignePrestation() const {
  const TKOVABase* b = Base();
  return b ? static_cast<TRelationFacturePrestation*>(b->TableRelationFacturePrestation->LigneParId(IdLigne())) : nullptr;
}

TPrestation* TSupplementPrestation::Prestation() const {
  const TRelationFacturePrestation* l = LignePrestation();
  return l ? l->Prestation() : nullptr;
}

// The day isn't stored: it is worked out from the start slot and the base's first day, so the same
// FDebut means another day under another first day. Without a base, the count starts from day 0.
TJour TSupplementPrestation::Jour() const {
  const TKOVABase* b = Base();
  return JourDuCreneau(b ? b->PremierJour() : 0, FDebut);
}

// Only the slot's place within its day counts here. With 5-minute slots, slot 109 of the day is
// 109 x 5 = 545 minutes, that is 09h05.
std::string TSupplementPrestation::HeureDebutTexte() const {
  return MinutesVersHeures(CreneauDansJour(FDebut) * MinutesParCreneau);
}

// The end hour is that of the slot after the last one covered: start slot 109 with 6 slots gives
// 115 x 5 = 575 minutes, 09h35. The sum is made in 64 bits so that a late start plus a long
// duration can't overflow. The text gives no day, even when the booking runs past midnight.
std::string TSupplementPrestation::HeureFinTexte() const {
  return MinutesVersHeures(CreneauDansJour(int64_t(FDebut) + Duree) * MinutesParCreneau);
}

// Both ends are included: start 109 with duration 6 covers 109 to 114. With a duration of 0 the
// last slot falls before the start, so no slot is contained.
bool TSupplementPrestation::ContientCreneau(int32_t Creneau) const {
  return FDebut <= Creneau && Creneau <= FinCreneau();
}

bool TSupplementPrestation::AvecForfait() const {
  const TRelationFacturePrestation* l = LignePrestation();
  return l && l->AvecForfait();
}

int TSupplementPrestation::PositionPrestation() const {
  const TKOVABase* b = Base();
  return b ? b->TablePrestation->PositionNom(Prestation()) : -1;
}

std::string NomHoteSupplement(const TSupplementRelation* Enregistrement) {
  const TKOVABase* b = Enregistrement ? Enregistrement->Base() : nullptr;
  // The sale is found through the record's line; a record without line asks for sale 0.
  const TVente* v = b ? b->TableVente->VenteParId(Enregistrement->IdVente()) : nullptr;
  return v ? Couper(v->NomHote(4), 255) : std::string();
}

// --- TTableSupplementRelation -------------------------------------------------------------------

TTableSupplementRelation::TTableSupplementRelation(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // Added first so that it gets position 0, the value of IndexLigne. The derived tables add theirs
  // after this constructor has run and therefore count from 1.
  AjouterIndex(false, {ComparerLigne, ComparerId}, CleLigneIdSupplementRessource);
}

// Does nothing here; the day tables and the booking table override it with the real deletion.
void TTableSupplementRelation::SupprimerDeLigne(int32_t) {}

namespace {
// The records of a line, in Id order.
std::vector<TKOVAArticle*> DeLigne(const TTableSupplementRelation& T, int32_t IdLigne) {
  // The probe carries the wanted line and the lowest possible Id, so its place in the (line, Id)
  // order is in front of the line's first record. The run then goes on while the line stays the
  // same.
  TSupplementRelation sonde;
  // Goes through the setter because this free function, unlike the table classes, isn't a friend
  // of the record.
  sonde.SetIdLigne(IdLigne);
  sonde.Id = INT32_MIN;
  return SuiteIndex(T, TTableSupplementRelation::IndexLigne, sonde,
                    [IdLigne](const TSupplementRelation& R) { return R.IdLigne() == IdLigne; });
}
}  // namespace

bool TTableSupplementRelation::PourChaqueDeLigne(int32_t IdLigne, void* Param, TFonctionParcours Fonction,
                                                 void* Contexte) const {
  // The records are gathered before the first callback runs, so one that the callback adds to the
  // line isn't visited in this walk.
  return ParcourirListe(DeLigne(*this, IdLigne), Param, Fonction, Contexte);
}

// Answers with a single search, without gathering the line's records as DeLigne does.
bool TTableSupplementRelation::LigneAvecEnregistrement(int32_t IdLigne) const {
  TSupplementRelation sonde;
  sonde.FIdLigne = IdLigne;
  sonde.Id = INT32_MIN;
  const TKOVAArticle* a = Article(Tri(IndexLigne)->ChercherPositionForcee(&sonde), IndexLigne, false);
  // The position found is where the probe would stand: it may hold the first record of a later
  // line or lie past the end, so the line has to be checked.
  return a && SR(a).FIdLigne == IdLigne;
}

// --- TTableSupplementRessource ------------------------------------------------------------------

TTableSupplementRessource::TTableSupplementRessource(TComposant* AOwner, bool Possede)
    : TTableSupplementRelation(AOwner, Possede) {
  // The order of these two calls gives the positions named by IndexJour (1) and IndexLigneJour
  // (2); swapping them would send each search to the wrong index.
  AjouterIndex(false, {ComparerJour, ComparerLigne, ComparerId}, CleJourLigneIdSupplementRessource);
  AjouterIndex(false, {ComparerLigne, ComparerJour, ComparerId}, CleLigneJourIdSupplementRessource);
}

void TTableSupplementRessource::SupprimerDeLigne(int32_t IdLigne) {
  // DeLigne answers a separate list, so taking records out of the table doesn't disturb the loop.
  for (TKOVAArticle* a : DeLigne(*this, IdLigne)) Extraire(a);
}

// Index 2 ends with the Id, so it doesn't by itself refuse two records for one line and day.
// AjouterQuantite keeps to one by searching here first; were there several, the one with the
// lowest Id would be answered.
TSupplementRessource* TTableSupplementRessource::ChercherJour(int32_t IdLigne, TJour Jour) const {
  TSupplementRessource sonde;
  sonde.FIdLigne = IdLigne;
  sonde.FJour = Jour;
  sonde.Id = INT32_MIN;
  auto* r = static_cast<TSupplementRessource*>(
      Article(Tri(IndexLigneJour)->ChercherPositionForcee(&sonde), IndexLigneJour, false));
  // The search stops at the nearest place, which may hold a later day or another line; only an
  // exact match on both counts as found.
  return r && r->FIdLigne == IdLigne && r->FJour == Jour ? r : nullptr;
}

TSupplementRessource* TTableSupplementRessource::AjouterQuantite(int32_t IdLigne, TJour Jour, int32_t Quantite) {
  if (TSupplementRessource* r = ChercherJour(IdLigne, Jour)) {
    // Added in 64 bits and brought back to 32 by BornerMontant: an existing 3 plus 2 becomes 5,
    // and a sum beyond the range doesn't wrap round. SetQuantite is used so that the invoice's
    // stamp moves.
    r->SetQuantite(BornerMontant(int64_t(r->FQuantite) + Quantite));
    return r;
  }
  // The derived table chooses the record's class here. This class makes none, so adding a new day
  // ends with nullptr.
  std::unique_ptr<TSupplementRessource> n = NouvelEnregistrement();
  if (!n) return nullptr;
  // The line and day are written straight into the fields, before Ajouter, because the record is
  // in no index yet; it is then filed under its final key.
  n->FIdLigne = IdLigne;
  n->FJour = Jour;
  n->FQuantite = Quantite;
  return Ajouter(true, std::move(n));
}

TSupplementRessource* TTableSupplementRessource::FixerQuantite(int32_t IdLigne, TJour Jour, int32_t Quantite) {
  if (TSupplementRessource* r = ChercherJour(IdLigne, Jour)) {
    r->SetQuantite(Quantite);
    return r;
  }
  // No record exists at this point, so AjouterQuantite takes its creating branch and the quantity
  // is set, not added to another.
  return AjouterQuantite(IdLigne, Jour, Quantite);
}

bool TTableSupplementRessource::RetirerQuantite(int32_t IdLigne, TJour Jour, int32_t Quantite) {
  TSupplementRessource* r = ChercherJour(IdLigne, Jour);
  if (!r) return false;
  // With 5 on record, removing 2 leaves 3, while removing 5 or more deletes the record instead of
  // keeping one at 0. A negative Quantite on a positive record goes to Diminuer, which ignores it;
  // the answer is still true because the record exists.
  if (Quantite < r->FQuantite)
    r->Diminuer(Quantite);
  else
    SupprimerEnregistrement(r);
  return true;
}

bool TTableSupplementRessource::SupprimerJour(int32_t IdLigne, TJour Jour) {
  TSupplementRessource* r = ChercherJour(IdLigne, Jour);
  if (!r) return false;
  SupprimerEnregistrement(r);
  return true;
}

// The caller's pointer is taken by reference and cleared, since the record it named is gone after
// the extraction. A nullptr is accepted.
void TTableSupplementRessource::SupprimerEnregistrement(TSupplementRessource*& Enregistrement) {
  if (Enregistrement) Extraire(Enregistrement);
  Enregistrement = nullptr;
}

TSupplementRessource* TTableSupplementRessource::AjouterCopie(int32_t IdLigne,
                                                              const TSupplementRessource& Enregistrement) {
  // The copy goes through AjouterQuantite, so a target line that already has that day grows by the
  // copied quantity instead of getting a second record. The source's Id isn't carried over.
  return AjouterQuantite(IdLigne, Enregistrement.FJour, Enregistrement.FQuantite);
}

bool TTableSupplementRessource::PourChaqueDeLigneEntre(int32_t IdLigne, TJour De, TJour A, void* Param,
                                                       TFonctionParcours Fonction, void* Contexte) const {
  // Placed before the line's first record on De or later. The run ends at another line or at a day
  // after A, so a range with A before De visits nothing.
  TSupplementRessource sonde;
  sonde.FIdLigne = IdLigne;
  sonde.FJour = De;
  sonde.Id = INT32_MIN;
  return ParcourirListe(
      SuiteIndex(*this, IndexLigneJour, sonde,
                 [IdLigne, A](const TSupplementRessource& R) { return R.FIdLigne == IdLigne && R.FJour <= A; }),
      Param, Fonction, Contexte);
}

bool TTableSupplementRessource::PourChaqueEntre(TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                                                void* Contexte) const {
  TSupplementRessource sonde;
  sonde.FJour = De;
  // Line and Id are both at their lowest because index 1 sorts by day, then line, then Id;
  // anything higher could skip the first records of day De.
  sonde.FIdLigne = INT32_MIN;
  sonde.Id = INT32_MIN;
  return ParcourirListe(SuiteIndex(*this, IndexJour, sonde, [A](const TSupplementRessource& R) { return R.FJour <= A; }),
                        Param, Fonction, Contexte);
}

// Answers how many records come before the day, which is also the position of its first record, or
// of the next later one when the day has none.
int TTableSupplementRessource::PositionJour(TJour Jour) const {
  TSupplementRessource sonde;
  sonde.FJour = Jour;
  sonde.FIdLigne = INT32_MIN;
  sonde.Id = INT32_MIN;
  return Tri(IndexJour)->ChercherPositionForcee(&sonde);
}

int TTableSupplementRessource::NombreEntre(TJour Premier, TJour Fin) const {
  // The difference of two positions counts the records without visiting them. For days 10, 10, 12
  // and 15, the range from 10 up to but not including 15 gives 3 - 0 = 3. An empty or reversed
  // range is answered first, so the result can't be negative.
  return Fin <= Premier ? 0 : PositionJour(Fin) - PositionJour(Premier);
}

// --- the two day tables ---------------------------------------------------------------------------

int64_t TTableSupplementRepas::TailleFlux() { return flux_table::TailleTable<TSupplementRepas>(*this); }
bool TTableSupplementRepas::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TSupplementRepas>(*this, F, Nombre, {ErreurLectureJour});
}
bool TTableSupplementRepas::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TSupplementRepas>(*this, F, ErreurEcritureJour);
}
// The class made here decides more than the type: its Ligne() searches the meal line table, so a
// record of the other kind would look for its line among the supplement lines.
std::unique_ptr<TSupplementRessource> TTableSupplementRepas::NouvelEnregistrement() {
  return std::make_unique<TSupplementRepas>(this);
}

int64_t TTableSupplementFacture::TailleFlux() { return flux_table::TailleTable<TSupplementFacture>(*this); }
bool TTableSupplementFacture::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TSupplementFacture>(*this, F, Nombre, {ErreurLectureJour});
}
bool TTableSupplementFacture::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TSupplementFacture>(*this, F, ErreurEcritureJour);
}
std::unique_ptr<TSupplementRessource> TTableSupplementFacture::NouvelEnregistrement() {
  return std::make_unique<TSupplementFacture>(this);
}

// --- bookings -------------------------------------------------------------------------------------

TTableSupplementPrestation::TTableSupplementPrestation(TComposant* AOwner, bool Possede)
    : TTableSupplementRelation(AOwner, Possede) {
  // These follow index 0 of the parent class and must stay in this order to match IndexDebut (1)
  // and IndexLigneDebut (2).
  AjouterIndex(true, {ComparerDebut, ComparerLigne, ComparerId}, CleDebutLigneIdSupplementRessource);
  AjouterIndex(false, {ComparerLigne, ComparerDebut}, CleLigneDebutSupplementRessource);
}

int64_t TTableSupplementPrestation::TailleFlux() { return flux_table::TailleTable<TSupplementPrestation>(*this); }

bool TTableSupplementPrestation::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TSupplementPrestation>(*this, F, Nombre, {"TSupplementPrestation : Erreur de lecture"});
}

bool TTableSupplementPrestation::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TSupplementPrestation>(*this, F, "TSupplementPrestation : Erreur d'écriture");
}

void TTableSupplementPrestation::SupprimerDeLigne(int32_t IdLigne) {
  for (TKOVAArticle* a : DeLigne(*this, IdLigne)) Extraire(a);
}

TSupplementPrestation* TTableSupplementPrestation::AjouterReservation(int32_t IdLigne, int32_t Debut, int32_t Duree) {
  // The record is filled before Ajouter, so the uniqueness of line and start is judged on its real
  // key. Until the table accepts it, the unique_ptr owns it.
  auto r = std::make_unique<TSupplementPrestation>(this);
  r->FIdLigne = IdLigne;
  r->FDebut = Debut;
  r->Duree = Duree;
  return Ajouter(true, std::move(r));
}

TSupplementPrestation* TTableSupplementPrestation::CopierReservation(int32_t IdLigne,
                                                                     const TSupplementPrestation& Reservation) {
  TSupplementPrestation* r = AjouterReservation(IdLigne, Reservation.FDebut, Reservation.Duree);
  // The entry day and the mark are in no index and don't affect the price, so they can be written
  // after the booking is filed. A refused copy leaves nothing to fill.
  if (r) {
    r->JourSaisie = Reservation.JourSaisie;
    r->Coche = Reservation.Coche;
  }
  return r;
}

// Needs no lowest Id in the probe, unlike the other searches: index 2 has only line and start as
// its key, so there is at most one match.
TSupplementPrestation* TTableSupplementPrestation::ReservationDeLigne(int32_t IdLigne, int32_t Debut) const {
  TSupplementPrestation sonde;
  sonde.FIdLigne = IdLigne;
  sonde.FDebut = Debut;
  auto* r = static_cast<TSupplementPrestation*>(
      Article(Tri(IndexLigneDebut)->ChercherPositionForcee(&sonde), IndexLigneDebut, false));
  return r && r->FIdLigne == IdLigne && r->FDebut == Debut ? r : nullptr;
}

TSupplementPrestation* TTableSupplementPrestation::ReservationSelectionnee(int I) const {
  if (I < 0 || I >= NombreSelectionnes()) return nullptr;
  return static_cast<TSupplementPrestation*>(ArticleSelectionne(I));
}

TJour TTableSupplementPrestation::PremierJourBase() const {
  // Slots are counted from this day; without a base the conversions below count from day 0.
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->PremierJour() : 0;
}

// The leading :: is needed to reach the free function; inside the class the plain name would find
// this one-argument method instead.
int32_t TTableSupplementPrestation::CreneauDuJour(TJour Jour) const { return ::CreneauDuJour(PremierJourBase(), Jour); }

std::pair<TJour, int32_t> TTableSupplementPrestation::JourEtCreneau(int32_t Creneau) const {
  return {JourDuCreneau(PremierJourBase(), Creneau), CreneauDansJour(Creneau)};
}

// Goes through the start index one by one, because whether a booking is on the current invoice is
// known only through its line. It stops at the first that qualifies.
std::pair<TJour, int32_t> TTableSupplementPrestation::PremiereReservationCourante() const {
  for (const TKOVAArticle* a : Tri(IndexDebut)->Articles)
    if (SP(a).SurFactureCourante()) return JourEtCreneau(SP(a).FDebut);
  return {PremierJourBase(), 0};
}

std::pair<TJour, int32_t> TTableSupplementPrestation::DerniereReservationCourante() const {
  const auto& v = Tri(IndexDebut)->Articles;
  // Walks the same index backwards, so the first match is the latest start.
  for (auto it = v.rbegin(); it != v.rend(); ++it)
    if (SP(*it).SurFactureCourante()) return JourEtCreneau(SP(*it).FDebut);
  return {PremierJourBase(), 0};
}

namespace {
// The first slot of a day, counted exactly (negative before the base's
// first day).
int64_t DebutJour(TJour PremierJour, TJour Jour) { return (int64_t(Jour) - PremierJour) * CreneauxParJour; }
}  // namespace

TJour TTableSupplementPrestation::JourPrecedentReserve(TJour Jour) const {
  TSupplementPrestation sonde;
  // The probe stands at the day's first slot, so the entry just before its position is the last
  // booking that starts on an earlier day. With a first day of 100, day 102 begins at slot 2 x
  // CreneauxParJour.
  sonde.FDebut = BornerMontant(DebutJour(PremierJourBase(), Jour));
  sonde.FIdLigne = INT32_MIN;
  sonde.Id = INT32_MIN;
  const auto& v = Tri(IndexDebut)->Articles;
  for (int i = Tri(IndexDebut)->ChercherPositionForcee(&sonde) - 1; i >= 0; --i)
    if (SP(v[static_cast<size_t>(i)]).SurFactureCourante()) return SP(v[static_cast<size_t>(i)]).Jour();
  const TKOVABase* b = KOVABaseProprietaire(this);
  // This is the base's own last day, whether or not a booking lies on it.
  return b ? b->DernierJour() : 0;
}

TJour TTableSupplementPrestation::JourSuivantReserve(TJour Jour) const {
  TSupplementPrestation sonde;
  // One day's slots are added so that the search begins at the first slot of the following day;
  // bookings on the day itself are passed over.
  sonde.FDebut = BornerMontant(DebutJour(PremierJourBase(), Jour) + CreneauxParJour);
  sonde.FIdLigne = INT32_MIN;
  sonde.Id = INT32_MIN;
  const auto& v = Tri(IndexDebut)->Articles;
  for (auto i = static_cast<size_t>(Tri(IndexDebut)->ChercherPositionForcee(&sonde)); i < v.size(); ++i)
    if (SP(v[i]).SurFactureCourante()) return SP(v[i]).Jour();
  return PremierJourBase();
}

bool TTableSupplementPrestation::PourChaqueDebutEntre(int64_t De, int64_t A, void* Param, TFonctionParcours Fonction,
                                                      void* Contexte) const {
  // Start slots are 32-bit, so a range wholly outside them holds no booking. Without this test, a
  // De above the range would be brought back to the highest slot and could match a booking there.
  if (A < De || A < INT32_MIN || De > INT32_MAX) return false;
  TSupplementPrestation sonde;
  sonde.FDebut = BornerMontant(De);
  sonde.FIdLigne = INT32_MIN;
  sonde.Id = INT32_MIN;
  return ParcourirListe(
      SuiteIndex(*this, IndexDebut, sonde, [A](const TSupplementPrestation& R) { return R.FDebut <= A; }), Param,
      Fonction, Contexte);
}

bool TTableSupplementPrestation::PourChaqueDuJour(TJour Jour, void* Param, TFonctionParcours Fonction,
                                                  void* Contexte) const {
  return PourChaqueEntre(Jour, Jour, Param, Fonction, Contexte);
}

bool TTableSupplementPrestation::PourChaqueEntre(TJour PremierJour, TJour DernierJour, void* Param,
                                                 TFonctionParcours Fonction, void* Contexte) const {
  const TJour premier = PremierJourBase();
  // The last day counts up to its final slot, hence the - 1. With a first day of 100, days 102 to
  // 103 become slots 2 x CreneauxParJour to 4 x CreneauxParJour - 1.
  return PourChaqueDebutEntre(DebutJour(premier, PremierJour), DebutJour(premier, DernierJour) + CreneauxParJour - 1,
                              Param, Fonction, Contexte);
}

bool TTableSupplementPrestation::PourChaqueDeLigneEntre(int32_t IdLigne, TJour De, TJour A, void* Param,
                                                        TFonctionParcours Fonction, void* Contexte) const {
  const TJour premier = PremierJourBase();
  const int64_t debut = DebutJour(premier, De), fin = DebutJour(premier, A) + CreneauxParJour - 1;
  // The same range test as in PourChaqueDebutEntre, needed here too because this walk uses the
  // (line, start) index directly.
  if (fin < debut || fin < INT32_MIN || debut > INT32_MAX) return false;
  TSupplementPrestation sonde;
  sonde.FIdLigne = IdLigne;
  sonde.FDebut = BornerMontant(debut);
  return ParcourirListe(
      SuiteIndex(*this, IndexLigneDebut, sonde,
                 [IdLigne, fin](const TSupplementPrestation& R) { return R.FIdLigne == IdLigne && R.FDebut <= fin; }),
      Param, Fonction, Contexte);
}

bool TTableSupplementRepas::PourChaqueRepasJour(TJour De, TJour A,
                                                const std::function<bool(const TRepasJour&)>& Fonction) const {
  // A line has a record on each of its days: what the records share is read
  // once per line over the walk.
  struct TParcours {
    const std::function<bool(const TRepasJour&)>* Fonction;
    std::unordered_map<int32_t, TRepasJour> Lignes;
  } Parcours{&Fonction, {}};
  // The lambda captures nothing: its state travels as the untyped Param, handed over with
  // PourChaqueEntre below, and Parcours outlives the walk.
  auto Appel = [](void*, TKOVAArticle* Article, void* Param) {
    auto& P = *static_cast<TParcours*>(Param);
    const auto* s = static_cast<const TSupplementRepas*>(Article);
    // Creates an entry only the first time a line is met; later days of that line reuse it. What a
    // callback changes in the line or its invoice during the walk is therefore not seen on the
    // line's later days.
    auto [it, Nouvelle] = P.Lignes.try_emplace(s->IdLigne());
    TRepasJour& r = it->second;
    if (Nouvelle) {
      // A record whose line is gone (a damaged file) is read as an offered
      // meal of no sale, off every current invoice.
      const TRelationFactureRessource* l = s->Ligne();
      r.IdRepas = l ? l->IdArticle() : 0;
      r.IdVente = l ? l->IdVente() : 0;
      r.IdFacture = l ? l->IdFacture() : 0;
      r.DansFactureCourante = l && l->SurFactureCourante();
    }
    // Day and quantity belong to the record, so they are rewritten each time in the line's shared
    // entry. A callback that wants to keep the values must copy them, as the line's next record
    // overwrites them.
    r.Jour = s->Jour();
    r.Quantite = s->Quantite();
    return (*P.Fonction)(r);
  };
  return PourChaqueEntre(De, A, &Parcours, Appel);
}

int TTableSupplementRepas::NombreRepasJour(TJour De, TJour A) const {
  if (A < De) return 0;
  // Days lie inside the base's span, far from the end of the range.
  const TJour Fin = A < std::numeric_limits<TJour>::max() ? A + 1 : A;
  // NombreEntre leaves out its upper day, so the inclusive range is passed with the day after A:
  // 10 to 12 is asked as 10 to 13.
  return NombreEntre(De, Fin);
}
