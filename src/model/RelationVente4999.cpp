/*
 * Loads the sale-based records of older files and turns them into lines, bookings and vouchers of
 * an invoice. Each table sorts its records by parent id and then by a second key, so PourChaque
 * can walk what belongs to one sale or relation as a single run of index 0.
 * ConvertirLignesVente4999 drives the conversion: the relations of a sale are listed, an invoice
 * line is found or made for the item, the day quantities or bookings are copied to it, and the
 * settings come last. That order matters because a line's net is 0 until it has its day records.
 * The conversion itself leaves the legacy records unchanged.
 */
#include "model/RelationVente4999.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "model/CoffretCadeau.h"
#include "model/Facture.h"
#include "model/ForfaitPrestation.h"
#include "model/KOVABase.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/SuiteIndex.h"
#include "model/Supplement.h"
#include "model/SupplementEx.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"

namespace {

// Lowest possible second key: a probe carrying it sorts ahead of, or level with, any record that
// has the same first key, negative second keys included.
constexpr int32_t Min = std::numeric_limits<int32_t>::min();

// The cast is unchecked, so the comparators built on it fit only a table whose records are all of
// class T.
template <class T>
const T& R(const TKOVAArticle* A) {
  return *static_cast<const T*>(A);
}

// An index over two int32 keys of the record class T.
template <class T, int32_t T::*Cle1, int32_t T::*Cle2>
std::vector<TComparateurArticles> Cles() {
  // The first comparator ranks before the second: keys (5, 2) come before (5, 9), and both before
  // (6, 1). The members are template arguments, so the lambdas capture nothing.
  return {
      [](const TKOVAArticle* A, const TKOVAArticle* B) { return flux_table::Comparer3(R<T>(A).*Cle1, R<T>(B).*Cle1); },
      [](const TKOVAArticle* A, const TKOVAArticle* B) { return flux_table::Comparer3(R<T>(A).*Cle2, R<T>(B).*Cle2); }};
}

// The records of index 0 whose first key is Valeur, in the order of the
// second key, until the callback answers True.
template <class T, int32_t T::*Cle1, int32_t T::*Cle2>
bool PourChaque(const TTableArticle& Table, int32_t Valeur, void* Param, TFonctionParcours Fonction, void* Contexte) {
  // The probe is a plain local record that carries just the two keys and is never added to the
  // table.
  T sonde;
  sonde.*Cle1 = Valeur;
  // With Valeur 7 the probe is (7, Min), which sorts ahead of (7, -1) as well as (7, 0). Starting
  // from 0 instead would miss negative second keys, and -1 is the default item of a meal relation.
  sonde.*Cle2 = Min;
  // The predicate bounds the run to the records whose first key is still Valeur. A parent without
  // records gives an empty run, and the callback is then not called.
  return TTableArticle::ParcourirListe(SuiteIndex(Table, 0, sonde, [Valeur](const T& r) { return r.*Cle1 == Valeur; }),
                                       Param, Fonction, Contexte);
}

// Filter for the meal day records: 0 and negative quantities are refused. The cast holds because
// the table that passes it reads TSupplementRepas4999 records, which derive from
// TSupplementRessource4999.
bool QuantitePositive(const TKOVAArticle& A) { return static_cast<const TSupplementRessource4999&>(A).Quantite > 0; }

}  // namespace

// --- meal and supplement relations ---------------------------------------------------------------

TTableRelationVenteRessource4999::TTableRelationVenteRessource4999(TComposant* AOwner, bool Possede)
    : TTableArticle(AOwner, Possede) {
  // False refuses equal keys, so a sale has at most one relation per item in this table. The meal
  // and supplement tables share the index because their relations differ only in what IdArticle
  // refers to.
  AjouterIndex(false, Cles<TRelationVenteRessource4999, &TRelationVenteRessource4999::IdVente,
                           &TRelationVenteRessource4999::IdArticle>());
}

bool TTableRelationVenteRessource4999::PourChaqueDeVente(int32_t IdVente, void* Param, TFonctionParcours Fonction,
                                                         void* Contexte) const {
  return PourChaque<TRelationVenteRessource4999, &TRelationVenteRessource4999::IdVente,
                    &TRelationVenteRessource4999::IdArticle>(*this, IdVente, Param, Fonction, Contexte);
}

// The record class is named here rather than in the shared base table, so that the records created
// are meal relations and PourChaqueJour looks in the meal day table.
bool TTableRelationVenteRepas4999::LireFlux(TFlux& Flux, int32_t& Nombre) {
  return flux_table::LireTable<TRelationVenteRepas4999>(*this, Flux, Nombre,
                                                        {"TRelationVenteRepas4999.Lire : Erreur de lecture"});
}

bool TTableRelationVenteSupplement4999::LireFlux(TFlux& Flux, int32_t& Nombre) {
  return flux_table::LireTable<TRelationVenteSupplement4999>(*this, Flux, Nombre,
                                                             {"TRelationVenteSupplement4999.Lire : Erreur de lecture"});
}

// False has two meanings here: no callback stopped the walk, or there was nothing to walk because
// the relation has no base or the day table is absent.
bool TRelationVenteRepas4999::PourChaqueJour(void* Param, TFonctionParcours Fonction, void* Contexte) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && b->TableSupplementRepas4999 &&
         b->TableSupplementRepas4999->PourChaqueDeRelation(Id, Param, Fonction, Contexte);
}

// Same walk as for meals, but over TableSupplementFacture4999. Relation ids are looked up per
// kind, so the two day tables must not be exchanged.
bool TRelationVenteSupplement4999::PourChaqueJour(void* Param, TFonctionParcours Fonction, void* Contexte) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && b->TableSupplementFacture4999 &&
         b->TableSupplementFacture4999->PourChaqueDeRelation(Id, Param, Fonction, Contexte);
}

// --- day quantities ------------------------------------------------------------------------------

TTableSupplementRessource4999::TTableSupplementRessource4999(TComposant* AOwner, bool Possede)
    : TTableArticle(AOwner, Possede) {
  // Relation then day, equal keys refused: a relation holds one quantity per day, and the walk
  // meets the days in ascending order.
  AjouterIndex(
      false, Cles<TSupplementRessource4999, &TSupplementRessource4999::IdRelation, &TSupplementRessource4999::Jour>());
}

bool TTableSupplementRessource4999::PourChaqueDeRelation(int32_t IdRelation, void* Param, TFonctionParcours Fonction,
                                                         void* Contexte) const {
  return PourChaque<TSupplementRessource4999, &TSupplementRessource4999::IdRelation, &TSupplementRessource4999::Jour>(
      *this, IdRelation, Param, Fonction, Contexte);
}

bool TTableSupplementRepas4999::LireFlux(TFlux& Flux, int32_t& Nombre) {
  // The filter and Ignorer work together: a meal record with quantity 0 is left out and the
  // reading goes on with the next one.
  return flux_table::LireTable<TSupplementRepas4999>(
      *this, Flux, Nombre,
      {"TSupplementRepas4999.Lire : Erreur de lecture", true, flux_table::TRefus::Ignorer, QuantitePositive});
}

bool TTableSupplementFacture4999::LireFlux(TFlux& Flux, int32_t& Nombre) {
  // No quantity filter is passed here, unlike for the meal day records.
  return flux_table::LireTable<TSupplementFacture4999>(*this, Flux, Nombre,
                                                       {"TSupplementFacture4999.Lire : Erreur de lecture"});
}

// --- services ------------------------------------------------------------------------------------

TTableRelationVentePrestation4999::TTableRelationVentePrestation4999(TComposant* AOwner, bool Possede)
    : TTableArticle(AOwner, Possede) {
  // Equal keys are refused, so a service appears at most once per sale, whatever package the
  // relation names: IdForfait is not part of the key.
  AjouterIndex(false, Cles<TRelationVentePrestation4999, &TRelationVentePrestation4999::IdVente,
                           &TRelationVentePrestation4999::IdPrestation>());
}

bool TTableRelationVentePrestation4999::LireFlux(TFlux& Flux, int32_t& Nombre) {
  return flux_table::LireTable<TRelationVentePrestation4999>(*this, Flux, Nombre,
                                                             {"TRelationVentePrestation4999.Lire : Erreur de lecture"});
}

bool TTableRelationVentePrestation4999::PourChaqueDeVente(int32_t IdVente, void* Param, TFonctionParcours Fonction,
                                                          void* Contexte) const {
  return PourChaque<TRelationVentePrestation4999, &TRelationVentePrestation4999::IdVente,
                    &TRelationVentePrestation4999::IdPrestation>(*this, IdVente, Param, Fonction, Contexte);
}

TTableSupplementPrestation4999::TTableSupplementPrestation4999(TComposant* AOwner, bool Possede)
    : TTableArticle(AOwner, Possede) {
  // Start slot as second key with equal keys refused: two bookings of one relation cannot begin on
  // the same slot, though the key does not prevent them from overlapping.
  AjouterIndex(
      false,
      Cles<TSupplementPrestation4999, &TSupplementPrestation4999::IdRelation, &TSupplementPrestation4999::Debut>());
}

bool TTableSupplementPrestation4999::LireFlux(TFlux& Flux, int32_t& Nombre) {
  return flux_table::LireTable<TSupplementPrestation4999>(*this, Flux, Nombre,
                                                          {"TSupplementPrestation4999 : Erreur de lecture", false});
}

bool TTableSupplementPrestation4999::PourChaqueDeRelation(int32_t IdRelation, void* Param, TFonctionParcours Fonction,
                                                          void* Contexte) const {
  return PourChaque<TSupplementPrestation4999, &TSupplementPrestation4999::IdRelation,
                    &TSupplementPrestation4999::Debut>(*this, IdRelation, Param, Fonction, Contexte);
}

// --- gift-box vouchers ---------------------------------------------------------------------------

TTableRelationVenteCoffret4999::TTableRelationVenteCoffret4999(TComposant* AOwner, bool Possede)
    : TTableArticle(AOwner, Possede) {
  // True allows equal keys, unlike the other tables here: a sale may carry several vouchers of the
  // same gift box, told apart by their reference or code.
  AjouterIndex(
      true,
      Cles<TRelationVenteCoffret4999, &TRelationVenteCoffret4999::IdVente, &TRelationVenteCoffret4999::IdCoffret>());
}

bool TTableRelationVenteCoffret4999::LireFlux(TFlux& Flux, int32_t& Nombre) {
  return flux_table::LireTable<TRelationVenteCoffret4999>(*this, Flux, Nombre,
                                                          {"WinRelationVenteCoffret4998 : Erreur de lecture"});
}

bool TTableRelationVenteCoffret4999::PourChaqueDeVente(int32_t IdVente, void* Param, TFonctionParcours Fonction,
                                                       void* Contexte) const {
  return PourChaque<TRelationVenteCoffret4999, &TRelationVenteCoffret4999::IdVente,
                    &TRelationVenteCoffret4999::IdCoffret>(*this, IdVente, Param, Fonction, Contexte);
}

// --- the conversion ------------------------------------------------------------------------------

namespace {

// The records a walk hands over, in walk order.
template <class T, class FParcours>
std::vector<const T*> Liste(FParcours&& Parcours) {
  // The walk only gathers pointers, and the caller loops over the result once it has ended, so the
  // conversion work is not done from inside a callback. The records stay the property of their
  // table and must outlive the list.
  std::vector<TKOVAArticle*> v;
  Parcours(&v, AjouterArticleListe);
  std::vector<const T*> r;
  r.reserve(v.size());
  for (TKOVAArticle* a : v) r.push_back(static_cast<const T*>(a));
  return r;
}

// What the user had settled by hand on a legacy relation, set on its new
// line once the line has its day records (without them its net is 0 and no
// settled amount would hold): the discount amount, the discount rate, the
// partner rate, the settled amount (as much of it as the line's net takes),
// the active flag.
struct TReglages4999 {
  // The field order is relied on by Reglages, which fills the structure by position.
  uint8_t Actif;
  int32_t Regle, MontantRemise, TauxRemise, TauxPartenaire;
};
// Discounts and partner rate go first so that the net read by the fallback is taken after them. A
// settled amount below 0 counts as 0. When the amount is refused, the net takes its place: if
// 12000 is refused on a line with a net of 9000, 9000 is settled. The active flag is cleared last.
void AppliquerReglages(TRelationFactureRessource& Ligne, const TReglages4999& R) {
  if (R.MontantRemise > 0) Ligne.FixerMontantRemise(R.MontantRemise);
  if (R.TauxRemise > 0) Ligne.FixerTauxRemise(R.TauxRemise);
  if (R.TauxPartenaire > 0) Ligne.Initialiser(R.TauxPartenaire);
  if (!Ligne.FixerMontantRegle(std::max(R.Regle, 0))) Ligne.FixerMontantRegle(std::max(Ligne.MontantNet(), 0));
  if (!R.Actif) Ligne.FixerActif(false);
}
// A template because meal or supplement relations and service relations have the same field names
// but no common class that declares them.
template <class T>
TReglages4999 Reglages(const T& Relation) {
  // Four of the five values are int32, so two of them exchanged by mistake would still compile.
  // Keep the order of TReglages4999.
  return {Relation.Actif, Relation.Regle, Relation.MontantRemise, Relation.TauxRemise, Relation.TauxPartenaire};
}

// The line of the invoice for the item: a new one, or the one an earlier
// relation of the sale made (two relations whose meals are gone both go to
// the meal 0 line).
TRelationFactureRessource* LigneDe(TTableRelationFactureRessource& Lignes, int32_t IdFacture, int32_t IdArticle,
                                   bool& Nouvelle) {
  // NouvelleLigne answering null leads to a search for the line already there. The result can
  // still be null, which callers must test. Nouvelle tells them whether the line is fresh and may
  // take the relation's settings.
  TRelationFactureRessource* l = Lignes.NouvelleLigne(IdFacture, IdArticle);
  Nouvelle = l != nullptr;
  return l ? l : Lignes.TrouverLigne(IdFacture, IdArticle);
}

// Relations on meals 41 and 57 that no longer exist both end on the line for meal 0, and the
// second adds its days to those of the first.
void ConvertirRepas(TKOVABase& B, const TVente& V, const TFacture& F) {
  TTableRelationFactureRessource& lignes = *B.TableRelationFactureRepas;
  for (const auto* r : Liste<TRelationVenteRepas4999>([&](void*P, TFonctionParcours Fn) {
         return B.TableRelationVenteRepas4999->PourChaqueDeVente(V.Id, P, Fn);
       })) {
    // A relation whose meal is gone keeps its quantities on a meal 0 line,
    // without its settings.
    const bool repas = B.TableRepas->RepasParId(r->IdArticle) != nullptr;
    bool nouvelle = false;
    TRelationFactureRessource* l = LigneDe(lignes, F.Id, repas ? r->IdArticle : 0, nouvelle);
    if (!l) continue;
    for (const auto* j :
         Liste<TSupplementRessource4999>([&](void*P, TFonctionParcours Fn) { return r->PourChaqueJour(P, Fn); }))
      lignes.AjouterQuantite(l->Id, j->Jour, j->Quantite);
    // Settings come after the day quantities, and only on a line made by this relation, so a line
    // that already existed keeps its own discount and settled amount.
    if (repas && nouvelle) AppliquerReglages(*l, Reglages(*r));
  }
}

void ConvertirSupplements(TKOVABase& B, const TVente& V, const TFacture& F) {
  TTableRelationFactureRessource& lignes = *B.TableRelationFactureSupplement;
  for (const auto* r : Liste<TRelationVenteSupplement4999>([&](void*P, TFonctionParcours Fn) {
         return B.TableRelationVenteSupplement4999->PourChaqueDeVente(V.Id, P, Fn);
       })) {
    if (!B.TableSupplement->SupplementParId(r->IdArticle)) continue;
    bool nouvelle = false;
    TRelationFactureRessource* l = LigneDe(lignes, F.Id, r->IdArticle, nouvelle);
    if (!l) continue;
    for (const auto* j :
         Liste<TSupplementRessource4999>([&](void*P, TFonctionParcours Fn) { return r->PourChaqueJour(P, Fn); }))
      lignes.AjouterQuantite(l->Id, j->Jour, j->Quantite);
    // An existing line receives the quantities above but not the settings.
    if (nouvelle) AppliquerReglages(*l, Reglages(*r));
  }
}

void ConvertirPrestations(TKOVABase& B, const TVente& V, const TFacture& F) {
  TTableRelationFactureRessource& lignes = *B.TableRelationFacturePrestation;
  for (const auto* r : Liste<TRelationVentePrestation4999>([&](void*P, TFonctionParcours Fn) {
         return B.TableRelationVentePrestation4999->PourChaqueDeVente(V.Id, P, Fn);
       })) {
    if (!B.TablePrestation->PrestationParId(r->IdPrestation)) continue;
    bool nouvelle = false;
    TRelationFactureRessource* l = LigneDe(lignes, F.Id, r->IdPrestation, nouvelle);
    // A line that already exists is left as it is: bookings are not merged into it, whereas meals
    // and supplements do add their quantities.
    if (!l || !nouvelle) continue;
    // Package id 0 means none, so the lookup is skipped and the line keeps the package state it
    // was made with.
    if (r->IdForfait > 0) l->FixerForfait(B.TableForfaitPrestation->ForfaitParId(r->IdForfait));
    for (const auto* j : Liste<TSupplementPrestation4999>([&](void*P, TFonctionParcours Fn) {
           return B.TableSupplementPrestation4999->PourChaqueDeRelation(r->Id, P, Fn);
         })) {
      // A local booking carries the values across. The legacy Id and IdRelation are not copied;
      // the booking is tied to its new parent by the l->Id passed below.
      TSupplementPrestation reservation;
      reservation.SetDebut(j->Debut);
      reservation.Duree = j->Duree;
      // The legacy Valeur becomes the new booking's JourSaisie.
      reservation.JourSaisie = j->Valeur;
      reservation.Coche = j->Coche;
      B.TableSupplementPrestation->CopierReservation(l->Id, reservation);
    }
    // No test of Nouvelle is needed, as the loop has already skipped existing lines. The bookings
    // must be in place first for the settled amount to hold.
    AppliquerReglages(*l, Reglages(*r));
  }
}

void ConvertirCoffrets(TKOVABase& B, const TVente& V, const TFacture& F) {
  for (const auto* c : Liste<TRelationVenteCoffret4999>([&](void*P, TFonctionParcours Fn) {
         return B.TableRelationVenteCoffret4999->PourChaqueDeVente(V.Id, P, Fn);
       })) {
    // Fields are matched by name because the two records need not share an order. IdVente has no
    // counterpart here: the link to the invoice is the F.Id given with the carrier. No check is
    // made that the gift box still exists, and each voucher is converted separately.
    TRelationFactureCoffret ancien;
    ancien.IdCoffret = c->IdCoffret;
    ancien.IdHote = c->IdHote;
    ancien.DateRemboursement = c->DateRemboursement;
    ancien.DateUtilisation = c->DateUtilisation;
    ancien.IdReleveBancaire = c->IdReleveBancaire;
    ancien.IdReleveTVA = c->IdReleveTVA;
    ancien.Reference = c->Reference;
    ancien.CodeCoffret = c->CodeCoffret;
    ancien.Pointe = c->Pointe;
    ancien.Rembourse = c->Rembourse;
    ancien.Memo = c->Memo;
    B.TableRelationFactureCoffret->ConvertirCoffret4999(ancien, F.Id);
  }
}

}  // namespace

// A kind is converted only if its relation table and its day table are both there. The tables of
// the current format are used without a test, so they must exist before the call, as must the
// invoice, whose Id the new lines take.
void ConvertirLignesVente4999(TKOVABase& Base, TVente& Vente, TFacture& Facture) {
  // The legacy tables are there only while a file older than 5.0.0.0 is
  // upgraded.
  if (Base.TableRelationVenteRepas4999 && Base.TableSupplementRepas4999) ConvertirRepas(Base, Vente, Facture);
  if (Base.TableRelationVenteSupplement4999 && Base.TableSupplementFacture4999)
    ConvertirSupplements(Base, Vente, Facture);
  if (Base.TableRelationVentePrestation4999 && Base.TableSupplementPrestation4999)
    ConvertirPrestations(Base, Vente, Facture);
  // Runs whether or not legacy tables are present, since extended supplements are kept in a table
  // of the current format and only need their link to the invoice.
  Base.TableSupplementEx->RattacherFacture(Vente.Id, Facture.Id);
  // Vouchers have no day records, so a single table decides.
  if (Base.TableRelationVenteCoffret4999) ConvertirCoffrets(Base, Vente, Facture);
}
