/*
 * Keeps tariffs that start on a day and hold until the next one of the same item, level and
 * season, and prices them by summing components held in a companion table. Lookups are binary
 * searches in sorted indexes, so a key field of a tariff in the table must change by re-keying.
 * Before a start, a flag or a deletion is accepted, the validated invoices are asked whether they
 * depend on it; these answers are kept until the base's stamps move. Scoped counters lift the
 * checks while a history is built and mark writes already checked.
 */
#include "model/TarifCompose.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Compteur.h"
#include "model/Depense.h"
#include "model/FluxTable.h"
#include "model/ForfaitPrestation.h"
#include "model/Facture.h"
#include "model/ForfaitSejour.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/NuitsFacture.h"
#include "model/NuitsValideesGardees.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureSuppEx.h"
#include "model/Prestation.h"
#include "model/Repas.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/SupplementEx.h"
#include "model/TVA.h"
#include "model/TarifParPersonne.h"

namespace {
const char* const ErreurLectureTarifCompose = "WinTarifCompose : erreur de lecture";
const char* const ErreurEcritureTarifCompose = "WinTarifCompose : erreur d'écriture";
const char* const ErreurLectureCompte = "TTableTarifCompose.Lire : erreur de lecture";
const char* const ErreurEcritureCompte = "TTableTarifCompose.Ecrire : erreur d'écriture";

// A static cast: the article must come from a tariff table, since nothing checks its type.
const TTarifCompose& T(const TKOVAArticle* A) { return *static_cast<const TTarifCompose*>(A); }

int ComparerElement(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(T(A).IdElement(), T(B).IdElement());
}
int ComparerNiveau(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(T(A).IdNiveau(), T(B).IdNiveau());
}
int ComparerSaison(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(T(A).IdSaison(), T(B).IdSaison());
}
// The last key of the three indexes, so that tariffs with the same item, level and season lie next
// to each other in order of start.
int ComparerDebut(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(T(A).Debut(), T(B).Debut());
}

// The group key of the item index.
std::tuple<int32_t, int32_t, int32_t> Groupe(const TTarifCompose& Tarif) {
  // The order of the fields must match the first three comparers of the item index; the binary
  // searches on this key give wrong bounds otherwise.
  return {Tarif.IdElement(), Tarif.IdNiveau(), Tarif.IdSaison()};
}

std::string Texte255(int32_t Montant) { return Couper(FormaterMontant(Montant), 255); }

}  // namespace

namespace {

// An extra supplement is priced by its first tariff, whatever the day: the
// tariff is used by the validated invoices that bill the supplement.
bool TarifSupplementExSurFactureValidee(const TTarifCompose& T) {
  TKOVABase* b = KOVABaseProprietaire(&T);
  // A tariff of another table, or one that is not the supplement's rank 0, prices no extra
  // supplement and is answered without reading any invoice link.
  if (!b || T.Table() != b->TableTarifSupplementEx.get() || b->TableTarifSupplementEx->TarifDeRang(T.IdElement(), 0) != &T)
    return false;
  std::vector<TKOVAArticle*> liens;
  b->TableRelationFactureSuppEx->PourChaqueLienSupplement(T.IdElement(), &liens, AjouterArticleListe);
  return std::any_of(liens.begin(), liens.end(), [b](const TKOVAArticle* a) {
    return b->TableFacture->ValideeParId(static_cast<const TRelationFactureSuppEx*>(a)->IdFacture());
  });
}

// The answers of the tables that price with tariffs of the kind.
bool DernierJourUtilise(const TTarifCompose& T, TGenreTarif Genre, TJour& Jour) {
  // The kinds are listed without a default case, so the compiler can warn when a new kind has no
  // answer here. The return after the switch serves values outside the enumeration.
  switch (Genre) {
    case TGenreTarif::Hebergement:
    case TGenreTarif::LitSupp: return DernierJourUtiliseTarifNuits(T, Jour);
    case TGenreTarif::Repas:
    case TGenreTarif::Supplement:
    case TGenreTarif::Prestation:
    case TGenreTarif::ForfaitPrestation: return DernierJourUtiliseTarifJours(T, Jour);
    case TGenreTarif::Compteur: return DernierJourUtiliseTarifCompteur(T, Jour);
    case TGenreTarif::ForfaitSejour: return DernierJourUtiliseTarifForfait(T, Jour);
    // An extra supplement is priced by its first tariff whatever the day,
    // an expense by nothing.
    case TGenreTarif::SupplementEx:
    case TGenreTarif::Fin:
    case TGenreTarif::Depense: return false;
  }
  return false;
}

// The day goes only to the kinds priced by the day; for the others the answer depends on the
// tariff alone.
bool Modifiable(const TTarifCompose& T, TGenreTarif Genre, TJour Jour) {
  switch (Genre) {
    case TGenreTarif::Hebergement:
    case TGenreTarif::LitSupp: return TarifNuitsModifiable(T);
    case TGenreTarif::Repas:
    case TGenreTarif::Supplement:
    case TGenreTarif::Prestation:
    case TGenreTarif::ForfaitPrestation: return TarifJoursModifiable(T, Jour);
    case TGenreTarif::Compteur: return TarifCompteurModifiable(T);
    case TGenreTarif::ForfaitSejour: return TarifForfaitModifiable(T);
    case TGenreTarif::SupplementEx: return !TarifSupplementExSurFactureValidee(T);
    // An expense's tariff prices no invoice.
    case TGenreTarif::Fin:
    case TGenreTarif::Depense: return true;
  }
  return true;
}

// The answer worked out from scratch. SurFactureValideeGarde keeps it, and the checking mode calls
// it again to compare.
bool SurFactureValidee(const TTarifCompose& T, TGenreTarif Genre) {
  switch (Genre) {
    case TGenreTarif::SupplementEx: return TarifSupplementExSurFactureValidee(T);
    case TGenreTarif::Hebergement:
    case TGenreTarif::LitSupp: return TarifNuitsSurFactureValidee(T);
    case TGenreTarif::Repas:
    case TGenreTarif::Supplement:
    case TGenreTarif::Prestation:
    case TGenreTarif::ForfaitPrestation: return TarifJoursSurFactureValidee(T);
    case TGenreTarif::Compteur: return TarifCompteurSurFactureValidee(T);
    case TGenreTarif::ForfaitSejour: return TarifForfaitSurFactureValidee(T);
    case TGenreTarif::Fin:
    case TGenreTarif::Depense: return false;
  }
  return false;
}

}  // namespace

// --- the kept answers ------------------------------------------------------------------------------

namespace {
// Called when a fresh answer differs from a kept one: something changed a price or a use without
// moving a stamp. Stopping here shows the missed write near its cause.
[[noreturn]] void ArreterUsagePerime(const char* Quoi, int32_t Id) {
  std::fprintf(stderr, "Usage gardé périmé : %s du tarif %d\n", Quoi, Id);
  std::abort();
}
}  // namespace

// Must be called before any kept answer is read. False means there is no base, hence no stamps,
// and the caller must work the answer out itself; true means that what Usages holds is current.
bool TTableTarifCompose::UsagesAJour() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return false;
  // The setting is compared for itself, so switching it drops the kept answers even when neither
  // stamp has moved.
  const bool regle = b->TarifDebutSejour != 0;
  if (Usages.EstampillePrix != b->EstampillePrix() || Usages.EstampilleLivres != b->EstampilleLivres() ||
      Usages.Regle != regle) {
    // All answers go together. They are not tied to particular invoices, so nothing tells which of
    // them a change has left valid.
    Usages = TUsagesGardes{};
    Usages.EstampillePrix = b->EstampillePrix();
    Usages.EstampilleLivres = b->EstampilleLivres();
    Usages.Regle = regle;
  }
  return true;
}

// Jour is written only when a day is found; otherwise the caller's value stays and the result is
// false.
bool TTableTarifCompose::DernierJourUtiliseGarde(const TTarifCompose& Tarif, TJour& Jour) const {
  const auto parcourir = [&]() -> std::optional<TJour> {
    TJour j = 0;
    return DernierJourUtilise(Tarif, Genre, j) ? std::optional<TJour>(j) : std::nullopt;
  };
  std::optional<TJour> r;
  if (!UsagesAJour()) {
    r = parcourir();
  } else if (auto [p, nouveau] = Usages.DernierJour.try_emplace(Tarif.Id); nouveau) {
    // The entry has just been added empty and is filled here. An empty value kept afterwards means
    // that no day is used, so that answer is not searched for again either.
    r = p->second = parcourir();
  } else {
    r = p->second;
    if (VerificationPrix() && parcourir() != r) ArreterUsagePerime("dernier jour", Tarif.Id);
  }
  if (r) Jour = *r;
  return r.has_value();
}

bool TTableTarifCompose::SurFactureValideeGarde(const TTarifCompose& Tarif) const {
  if (!UsagesAJour()) return SurFactureValidee(Tarif, Genre);
  // p points into Usages while the answer is worked out, so nothing called from here may replace
  // Usages in the meantime.
  auto [p, nouveau] = Usages.SurFacture.try_emplace(Tarif.Id);
  if (nouveau)
    p->second = SurFactureValidee(Tarif, Genre);
  else if (VerificationPrix() && SurFactureValidee(Tarif, Genre) != p->second)
    ArreterUsagePerime("facture validée", Tarif.Id);
  return p->second;
}

// Every kind answers the same whatever the day: kept by tariff alone.
bool TTableTarifCompose::ModifiableGarde(const TTarifCompose& Tarif, TJour Jour) const {
  if (!UsagesAJour()) return Modifiable(Tarif, Genre, Jour);
  auto [p, nouveau] = Usages.Modifiable.try_emplace(Tarif.Id);
  if (nouveau)
    p->second = Modifiable(Tarif, Genre, Jour);
  else if (VerificationPrix() && Modifiable(Tarif, Genre, Jour) != p->second)
    ArreterUsagePerime("prix modifiable", Tarif.Id);
  return p->second;
}

// --- TTarifCompose --------------------------------------------------------------------------------

TTableTarifCompose* TTarifCompose::Table() const {
  // The cast is redone only when the owner has changed, as this is asked for each amount. An owner
  // that is no tariff table gives nullptr, and that answer is remembered too.
  if (Owner != OwnerLu) {
    TableLue = dynamic_cast<TTableTarifCompose*>(Owner);
    OwnerLu = Owner;
  }
  return TableLue;
}

// The result is a list of its own, so a caller may add or remove components while walking it.
// Without a table or a component table it is empty.
std::vector<TComposantTarif*> TTarifCompose::Composants() const {
  std::vector<TComposantTarif*> v;
  const TTableTarifCompose* t = Table();
  if (!t || !t->TableComposant) return v;
  int d = 0, f = 0;
  // d and f bound the tariff's components as a half-open range: equal bounds mean a tariff without
  // components.
  t->TableComposant->BornesTarif(Id, d, f);
  for (int i = d; i < f; ++i) v.push_back(t->TableComposant->ComposantSelonIndex(i));
  return v;
}

namespace {

// The sum of F over the tariff's components, read in place (the pricing
// asks it for every stay: no copy of the list).
template <class F>
int32_t SommeComposantsTarif(const TTarifCompose& T, F&& Valeur) {
  const TTableTarifCompose* t = T.Table();
  if (!t || !t->TableComposant) return 0;
  int d = 0, f = 0;
  t->TableComposant->BornesTarif(T.Id, d, f);
  // The sum runs in 64 bits and is bounded once at the end. Two components of 2000000000 reach
  // 4000000000 here, which an int32_t could not hold.
  int64_t s = 0;
  for (int i = d; i < f; ++i) s += Valeur(*t->TableComposant->ComposantSelonIndex(i));
  return BornerMontant(s);
}

}  // namespace

int32_t TTarifCompose::Montant() const {
  return SommeComposantsTarif(*this, [](const TComposantTarif& C) { return C.Montant(); });
}

int32_t TTarifCompose::MontantTVA() const {
  return SommeComposantsTarif(*this, [](const TComposantTarif& C) { return C.MontantTVA(); });
}

// Amounts include VAT, so the net price is what remains: 12000 with 2000 of VAT gives 10000. The
// subtraction is done in 64 bits before it is bounded.
int32_t TTarifCompose::MontantHT() const { return BornerMontant(int64_t{Montant()} - MontantTVA()); }
std::string TTarifCompose::MontantTexte() const { return Texte255(Montant()); }
std::string TTarifCompose::MontantTVATexte() const { return Texte255(MontantTVA()); }
std::string TTarifCompose::MontantHTTexte() const { return Texte255(MontantHT()); }

TTarifParPersonne* TTarifCompose::NiveauPersonnes() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableTarifParPersonne->NiveauParId(FIdNiveau) : nullptr;
}

// 0 stands for no level, or for a tariff outside a base.
int32_t TTarifCompose::PersonnesNiveau() const {
  const TTarifParPersonne* n = NiveauPersonnes();
  return n ? n->Personnes() : 0;
}

TSaison* TTarifCompose::Saison() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableSaison->SaisonParId(FIdSaison) : nullptr;
}

TJour TTarifCompose::DernierJour() const {
  if (const TTableTarifCompose* t = Table()) {
    // The neighbour may belong to another item, level or season, hence the group test. A tariff
    // starting on day 100 whose next one starts on day 130 ends on day 129.
    const TTarifCompose* suivant = t->Voisin(this, 1);
    if (suivant && suivant->MemeGroupe(*this)) return suivant->Debut() - 1;
  }
  const TKOVABase* b = KOVABaseProprietaire(this);
  // The last tariff of a group runs to the end of the base or, outside one, to the end of the 39th
  // year after the current one.
  return b ? b->DernierJour() : DernierJourAnnee(AnneeDe(Aujourdhui()) + 39);
}

bool TTarifCompose::SetDebut(TJour Jour) {
  if (Jour == FDebut) return true;
  // The check concerns only a tariff its table really holds under this Id. One still being filled
  // in, before it joins the table, is written freely.
  if (const TTableTarifCompose* t = Table(); t && t->ArticleParId(Id) == this && !t->AccepterDebut(this, Jour))
    return false;
  // Marks the write below as checked until the function returns; EcritureTarifVerifiee then
  // answers true to whatever the write calls.
  const TEcritureTarifVerifiee verifiee;
  // Refused, the start kept, when another tariff of the group starts that day.
  return ChangerClePrix(*this, &TTarifCompose::FDebut, Jour);
}

// The tariff leaves one item's invoices for another's: both are reached.
bool TTarifCompose::SetIdElement(int32_t Id) { return ChangerClePrix(*this, &TTarifCompose::FIdElement, Id, true); }

// The item stays the same, so this change does not need the extra argument that SetIdElement
// passes to reach a second item's invoices.
bool TTarifCompose::SetIdNiveau(int32_t Id) { return ChangerClePrix(*this, &TTarifCompose::FIdNiveau, Id); }

bool TTarifCompose::SetIdSaison(int32_t Id) { return ChangerClePrix(*this, &TTarifCompose::FIdSaison, Id); }

// Same order as SetDebut: equal value, check, mark, write. The flag is in no index, so it is
// written as a plain priced field without re-keying.
bool TTarifCompose::SetActif(uint8_t Valeur) {
  if (Valeur == FActif) return true;
  if (const TTableTarifCompose* t = Table(); t && t->ArticleParId(Id) == this && !t->AccepterActivation(this))
    return false;
  const TEcritureTarifVerifiee verifiee;
  EcrireChampPrix(*this, FActif, Valeur);
  return true;
}

bool TTarifCompose::PourChaqueComposant(void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TTableTarifCompose* t = Table();
  return t && t->TableComposant && t->TableComposant->PourChaqueComposantTarif(Id, Param, Fonction, Sender);
}

int TTarifCompose::NombreComposants() const {
  const TTableTarifCompose* t = Table();
  return t && t->TableComposant ? t->TableComposant->NombreComposantsTarif(Id) : 0;
}

// The component must belong to this tariff and must not be its last one: here a tariff is never
// left without a component. ViderComposants is the way to remove them all.
bool TTarifCompose::SupprimerComposant(TComposantTarif*& Composant) {
  TTableTarifCompose* t = Table();
  if (!Composant || !t || !t->TableComposant || Composant->IdTarif() != Id || NombreComposants() <= 1) return false;
  return t->TableComposant->SupprimerComposant(Composant);
}

void TTarifCompose::ViderComposants() {
  TTableTarifCompose* t = Table();
  // The component table is asked first and may refuse; then nothing is removed. A caller that
  // needs the tariff empty cannot take that for granted.
  if (t && t->TableComposant && t->TableComposant->TarifAccepteModification(Id)) {
    const TEcritureTarifVerifiee verifiee;
    t->TableComposant->SupprimerComposantsTarif(Id);
  }
}

// Components are matched by account: those found take the source's amount, missing ones are added,
// and accounts the source lacks stay. From {A 500, B 200} onto {A 300, C 100} the result is {A
// 500, B 200, C 100}. To replace them all, empty the tariff first, as CopierTarif does.
void TTarifCompose::CopierComposants(const TTarifCompose& Source) {
  TTableTarifCompose* t = Table();
  if (!t || !t->TableComposant || &Source == this) return;
  for (const TComposantTarif* s : Source.Composants()) {
    TComposantTarif* cible = nullptr;
    // The list is read again for each source component so that one added a moment ago is found:
    // two source components on the same account end as one, with the later amount.
    for (TComposantTarif* c : Composants())
      if (c->IdCompte() == s->IdCompte()) {
        cible = c;
        break;
      }
    if (cible)
      cible->SetMontant(s->Montant());
    else
      t->TableComposant->AjouterComposant(Id, s->IdCompte(), s->Montant());
  }
}

// Every rate the components are booked at, exempt rates (0 %) included:
// the invoice's VAT box lists them all.
void TTarifCompose::AjouterAffichageTVA(TTableAffichageTVA& Table, int32_t Quantite) const {
  for (const TComposantTarif* c : Composants()) {
    const TTVA* tva = c->TVA();
    if (!tva || tva->Id <= 0) continue;
    // A line is found by rate Id and rate value together. The whole component amount is added, VAT
    // included: 3 times 1500 adds 4500.
    if (TAffichageTVA* l = Table.LigneDeTVA(tva->Id, tva->Taux()))
      l->Montant = BornerMontant(l->Montant + int64_t{Quantite} * c->Montant());
  }
}

namespace {
// The components into VAT groups (a group table or an item's plain split).
template <class TCible>
void GroupesTVATarifCompose(const TTarifCompose& T, TCible& Table, int32_t IdProprietaire, int32_t Quantite, int Sens) {
  for (const TComposantTarif* c : T.Composants()) {
    const TTVA* tva = c->TVA();
    // A negative Sens takes both directions, 0 sales and 1 purchases. Rates at 0 % make no group
    // here, unlike in AjouterAffichageTVA.
    if (!tva || tva->Taux() <= 0 || (Sens >= 0 && tva->Sens() != Sens)) continue;
    if (auto* g = Table.GroupeDeTVA(tva->Id, IdProprietaire))
      g->Montant = BornerMontant(g->Montant + int64_t{Quantite} * c->Montant());
  }
}

// The components into account groups (a group table or an item's plain split).
template <class TCible>
void GroupesCompteTarifCompose(const TTarifCompose& T, TCible& Table, int32_t Quantite) {
  for (const TComposantTarif* c : T.Composants()) {
    // With ParCle the unit amount is part of the group's key, so components on one account at
    // different prices go to different groups; otherwise 0 is passed and they share one.
    auto* g = Table.GroupeDeCompte(c->IdCompte(), Table.ParCle ? c->Montant() : 0);
    if (!g) continue;
    g->Quantite = BornerMontant(int64_t{g->Quantite} + Quantite);
    // The product is formed in 64 bits and the running total bounded at each addition, so a large
    // quantity cannot wrap around.
    g->Montant = BornerMontant(g->Montant + int64_t{Quantite} * c->Montant());
    g->TVAComposants = BornerMontant(g->TVAComposants + int64_t{Quantite} * c->MontantTVA());
  }
}
}  // namespace

void TTarifCompose::AjouterGroupesTVASens(TTableGroupeTVA& Table, int32_t IdProprietaire, int32_t Quantite,
                                          int Sens) const {
  GroupesTVATarifCompose(*this, Table, IdProprietaire, Quantite, Sens);
}

// Passes -1: components of both directions are shared out.
void TTarifCompose::AjouterGroupesTVA(TRepartitionTVA& Lignes, int32_t IdProprietaire, int32_t Quantite) const {
  GroupesTVATarifCompose(*this, Lignes, IdProprietaire, Quantite, -1);
}
void TTarifCompose::AjouterGroupesTVAApplicable(TRepartitionTVA& Lignes, int32_t IdProprietaire,
                                                int32_t Quantite) const {
  GroupesTVATarifCompose(*this, Lignes, IdProprietaire, Quantite, 0);
}
void TTarifCompose::AjouterGroupesCompte(TRepartitionCompte& Lignes, int32_t Quantite) const {
  GroupesCompteTarifCompose(*this, Lignes, Quantite);
}

void TTarifCompose::AjouterGroupesTVA(TTableGroupeTVA& Table, int32_t IdProprietaire, int32_t Quantite) const {
  AjouterGroupesTVASens(Table, IdProprietaire, Quantite, -1);
}
void TTarifCompose::AjouterGroupesTVAApplicable(TTableGroupeTVA& Table, int32_t IdProprietaire,
                                                int32_t Quantite) const {
  AjouterGroupesTVASens(Table, IdProprietaire, Quantite, 0);
}
void TTarifCompose::AjouterGroupesTVAAchat(TTableGroupeTVA& Table, int32_t IdProprietaire, int32_t Quantite) const {
  AjouterGroupesTVASens(Table, IdProprietaire, Quantite, 1);
}

void TTarifCompose::AjouterGroupesCompte(TTableGroupeCompte& Table, int32_t Quantite) const {
  GroupesCompteTarifCompose(*this, Table, Quantite);
}

// --- TTableTarifCompose: stored form ----------------------------------------------------------------

TTableTarifCompose::TTableTarifCompose(TComposant* AOwner, bool Possede, TGenreTarif G)
    : TTableArticle(AOwner, Possede), Genre(G) {
  // The order of these calls gives the indexes their numbers and must agree with IndexElement,
  // IndexNiveau and IndexSaison. IdsSelon searches by the first key alone, so the index given to
  // it must begin with the field asked for.
  AjouterIndex(false, {ComparerElement, ComparerNiveau, ComparerSaison, ComparerDebut});
  AjouterIndex(true, {ComparerNiveau, ComparerSaison, ComparerElement, ComparerDebut});
  AjouterIndex(true, {ComparerSaison, ComparerElement, ComparerNiveau, ComparerDebut});
  // The base's check of this table runs Verifier. The function captures this, so it must not
  // outlive the table.
  SurVerification = [this](TBase*) { Verifier(); };
}

// Must stay in step with EcrireFlux. The header is measured with the same ChampsEntete that reads
// and writes it, so a field added there is counted without a change here.
int64_t TTableTarifCompose::TailleFlux() {
  TMesureChamps entete;
  ChampsEntete(entete);
  return 8 + entete.Taille + flux_table::TailleEnregistrements<TTarifCompose>(*this);
}

// Reads in the order EcrireFlux writes: the base class's part, the header, then the records. The
// header fields follow the version of the data being read, and a stream error in them is turned
// into this table's own message.
bool TTableTarifCompose::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  try {
    TLectureChamps entete(F, flux_table::VersionLue(this));
    ChampsEntete(entete);
  } catch (const EErreurFlux&) {
    LeverOperationInvalide(ErreurLectureCompte);
  }
  return flux_table::LireEnregistrements<TTarifCompose>(*this, F, Nombre, {ErreurLectureTarifCompose});
}

bool TTableTarifCompose::EcrireFlux(TFlux& F) {
  if (!TTableArticle::EcrireFlux(F)) return false;
  try {
    TEcritureChamps entete(F);
    ChampsEntete(entete);
  } catch (const EErreurFlux&) {
    LeverOperationInvalide(ErreurEcritureCompte);
  }
  flux_table::EcrireEnregistrements<TTarifCompose>(*this, F, ErreurEcritureTarifCompose);
  return true;
}

// --- TTableTarifCompose: the base and the group ------------------------------------------------------

TJour TTableTarifCompose::PremierJourBase() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->PremierJour() : PremierJourAnnee(AnneeDe(Aujourdhui()));
}

// Outside a base the span starts on the first day of the current year and ends 39 years later, 40
// calendar years in all.
TJour TTableTarifCompose::DernierJourBase() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->DernierJour() : DernierJourAnnee(AnneeDe(Aujourdhui()) + 39);
}

// nullptr when no account is set or the Id is no longer in the chart; new tariffs then start
// without a component.
TCompte* TTableTarifCompose::CompteDefaut() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b && IdCompteDefaut > 0 ? b->TableCompte->ChercherParId(IdCompteDefaut) : nullptr;
}

void TTableTarifCompose::SetCompteDefaut(const TCompte* Compte) { IdCompteDefaut = Compte ? Compte->Id : 0; }

void TTableTarifHebergement::SetCompteDefaut(const TCompte* Compte) {
  TTableTarifCompose::SetCompteDefaut(Compte);
  // Units and extra beds share one default account. The call names the base class's version on
  // purpose: the other table's own version calls back here, and the two would never stop.
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableTarifLitSupp->TTableTarifCompose::SetCompteDefaut(Compte);
}

void TTableTarifLitSupp::SetCompteDefaut(const TCompte* Compte) {
  TTableTarifCompose::SetCompteDefaut(Compte);
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableTarifHebergement->TTableTarifCompose::SetCompteDefaut(Compte);
}

// The table whose articles the tariffs' item Id refers to. Extra beds are priced per unit, so they
// share the units' table.
TTableArticle* TTableTarifCompose::TableElements() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return nullptr;
  switch (Genre) {
    case TGenreTarif::Hebergement:
    case TGenreTarif::LitSupp: return b->TableHebergement.get();
    case TGenreTarif::Repas: return b->TableRepas.get();
    case TGenreTarif::Supplement: return b->TableSupplement.get();
    case TGenreTarif::SupplementEx: return b->TableSupplementEx.get();
    case TGenreTarif::Prestation: return b->TablePrestation.get();
    case TGenreTarif::ForfaitPrestation: return b->TableForfaitPrestation.get();
    case TGenreTarif::ForfaitSejour: return b->TableForfaitSejour.get();
    case TGenreTarif::Depense: return b->TableDepense.get();
    case TGenreTarif::Compteur: return b->TableCompteur.get();
    case TGenreTarif::Fin: break;
  }
  return nullptr;
}

bool TTableTarifCompose::EstOrphelin(const TTarifCompose& Tarif) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return false;
  const TTableArticle* elements = TableElements();
  // The item must exist in any case, whereas a season or level of 0 means none and is not looked
  // up below.
  if (!elements || !elements->IdExiste(Tarif.IdElement())) return true;
  if (Tarif.IdSaison() != 0 && !b->TableSaison->IdExiste(Tarif.IdSaison())) return true;
  if (Tarif.IdNiveau() != 0 && !b->TableTarifParPersonne->IdExiste(Tarif.IdNiveau())) return true;
  return false;
}

// Gives the group as a half-open range of positions in the item index. An empty group gives equal
// bounds, so loops from Debut to Fin simply do nothing. The positions are valid only until the
// index changes.
void TTableTarifCompose::BornesGroupe(int32_t Element, int32_t Niveau, int32_t Saison, int& Debut, int& Fin) const {
  const auto& v = Tri(IndexElement)->Articles;
  const auto cle = std::make_tuple(Element, Niveau, Saison);
  auto d =
      std::lower_bound(v.begin(), v.end(), cle, [](const TKOVAArticle* a, const auto& c) { return Groupe(T(a)) < c; });
  auto f = std::upper_bound(d, v.end(), cle, [](const auto& c, const TKOVAArticle* a) { return c < Groupe(T(a)); });
  Debut = static_cast<int>(d - v.begin());
  Fin = static_cast<int>(f - v.begin());
}

// The neighbour in the item index, Pas places away. It can belong to another group, so callers
// test MemeGroupe; a tariff absent from the index gives nullptr.
TTarifCompose* TTableTarifCompose::Voisin(const TTarifCompose* Tarif, int Pas) const {
  const int p = Position(Tarif, IndexElement, false);
  if (p < 0) return nullptr;
  return TarifSelonIndex(p + Pas);
}

// --- lookups ---------------------------------------------------------------------------------------

TTarifCompose* TTableTarifCompose::TarifDuJour(TJour Jour, int32_t Element, int32_t Saison, int32_t Niveau,
                                               TJour* Jusqua) const {
  // The last tariff of the group starting on or before the day; the first
  // one for a day before them all. Either holds until the next one starts.
  // One search in the index's order (group, then start): the first tariff
  // past (group, day) is the group's next one, when it is of the group.
  const auto& v = Tri(IndexElement)->Articles;
  const auto groupe = std::make_tuple(Element, Niveau, Saison);
  // With starts 100 and 130, day 115 stops at 130 and returns the tariff of 100, and day 140
  // returns that of 130. Day 90 stops at 100 with nothing of the group before it, so the tariff of
  // 100 is returned.
  const auto p = std::upper_bound(v.begin(), v.end(), std::make_tuple(Element, Niveau, Saison, Jour),
                                  [](const auto& C, const TKOVAArticle* A) {
                                    return C < std::tuple_cat(Groupe(T(A)), std::make_tuple(T(A).Debut()));
                                  });
  const bool suivante = p != v.end() && Groupe(T(*p)) == groupe;
  // Jusqua is only ever lowered, so one variable can gather the limits of several lookups. The
  // caller must set it beforehand to the furthest day it cares about.
  if (Jusqua && suivante) *Jusqua = std::min(*Jusqua, T(*p).Debut() - 1);
  if (p != v.begin() && Groupe(T(*(p - 1))) == groupe) return static_cast<TTarifCompose*>(*(p - 1));
  return suivante ? static_cast<TTarifCompose*>(*p) : nullptr;
}

TTarifCompose* TTableTarifCompose::TarifParPersonnes(TJour Jour, int32_t Element, int32_t Personnes,
                                                     TJour* Jusqua) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return nullptr;
  // The answer holds as long as the season and every tariff looked at below.
  const TSaison* s = b->TableSaison->SaisonDuJour(Jour, Jusqua);
  // A day outside the seasons is looked up as season 0.
  return TarifParPersonnesSaison(Jour, Element, s ? s->Id : 0, Personnes, Jusqua);
}

TTarifCompose* TTableTarifCompose::TarifParPersonnesSaison(TJour Jour, int32_t Element, int32_t Saison,
                                                           int32_t Personnes, TJour* Jusqua) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return nullptr;
  const TTableTarifParPersonne& niveaux = *b->TableTarifParPersonne;
  const TTarifParPersonne* niveau = niveaux.NiveauSelonIndex(0);
  // Without any level there is nothing to climb, hence no tariff.
  if (!niveau) return nullptr;
  // With active levels for 2, 4 and 6 persons, a count of 5 moves from 2 to 4 and stops there
  // because 6 exceeds 5. A count of 3 stays at level 2.
  TTarifCompose* t = TarifDuJour(Jour, Element, Saison, niveau->Id, Jusqua);
  // Climb the levels from the smallest, skipping inactive tariffs, up to the
  // last active level whose persons do not exceed the count.
  while (t) {
    const TTarifParPersonne* suivant = niveaux.NiveauSuivant(niveau);
    TTarifCompose* t2 = suivant ? TarifDuJour(Jour, Element, Saison, suivant->Id, Jusqua) : nullptr;
    // An inactive tariff gives way to the next level whatever the count: for 1 person, an inactive
    // level 2 leads to level 4. If that level has no tariff, the answer is nullptr.
    if (!t->Actif()) {
      t = t2;
    } else if (niveau->Personnes() >= Personnes) {
      return t;
    } else if (t2 && t2->Actif() && suivant->Personnes() <= Personnes) {
      t = t2;
    } else {
      return t;
    }
    // suivant can be null here only when t2 was null too, and then t is null and the loop ends
    // before niveau is read again.
    niveau = suivant;
  }
  return nullptr;
}

int32_t TTableTarifCompose::MontantDuJour(int32_t Element, TJour Jour, int32_t Saison, int32_t Niveau) const {
  const TTarifCompose* t = TarifDuJour(Jour, Element, Saison, Niveau);
  return t ? t->Montant() : 0;
}

int32_t TTableTarifCompose::MontantTVADuJour(int32_t Element, TJour Jour, int32_t Saison, int32_t Niveau) const {
  const TTarifCompose* t = TarifDuJour(Jour, Element, Saison, Niveau);
  return t ? t->MontantTVA() : 0;
}

// The rank counts over all the item's tariffs, through its levels and seasons in index order, not
// within one group. Rank 0 is the tariff that prices an extra supplement.
TTarifCompose* TTableTarifCompose::TarifDeRang(int32_t Element, int N) const {
  if (N < 0) return nullptr;
  const auto& v = Tri(IndexElement)->Articles;
  // Searching by item alone is valid because the item is the first key of this index.
  auto d = std::lower_bound(v.begin(), v.end(), Element,
                            [](const TKOVAArticle* a, int32_t e) { return T(a).IdElement() < e; });
  const auto p = d - v.begin() + N;
  if (p >= static_cast<std::ptrdiff_t>(v.size())) return nullptr;
  auto* t = static_cast<TTarifCompose*>(v[static_cast<size_t>(p)]);
  // With fewer than N + 1 tariffs for the item, the position falls on the next item's tariff, and
  // the answer is nullptr.
  return t->IdElement() == Element ? t : nullptr;
}

TTarifCompose* TTableTarifCompose::DernierTarif(int32_t Element, int32_t Niveau, int32_t Saison) const {
  int d = 0, f = 0;
  BornesGroupe(Element, Niveau, Saison, d, f);
  return d < f ? TarifSelonIndex(f - 1) : nullptr;
}

// The day after the later of two days: the start of the group's last tariff and the last day a
// validated invoice prices with it. A start on 100 with use up to 120 gives 121; without any use,
// 101.
TJour TTableTarifCompose::PremierJourNouveauTarif(int32_t Element, int32_t Niveau, int32_t Saison) const {
  const TTarifCompose* d = DernierTarif(Element, Niveau, Saison);
  if (!d) return PremierJourBase();
  TPatienceGuard patience("Vérification en cours", 0);
  // For these two kinds no day of use is searched, so a new tariff may start today.
  if (Genre == TGenreTarif::SupplementEx || Genre == TGenreTarif::Depense) return Aujourdhui();
  TJour dernier = d->Debut();
  if (TJour j = 0; DernierJourUtiliseGarde(*d, j) && j > dernier) dernier = j;
  // At the largest day there is no following one, and adding 1 would overflow.
  return dernier < INT32_MAX ? dernier + 1 : dernier;
}

bool TTableTarifCompose::TarifModifiable(const TTarifCompose* Tarif, TJour Jour) const {
  if (!Tarif) return false;
  TPatienceGuard patience("Vérification en cours", 0);
  if (Genre == TGenreTarif::Depense) return true;
  return ModifiableGarde(*Tarif, Jour);
}

// The question goes to the tariff's own table, not to this one. It must be the table of the units'
// tariffs and really hold the tariff; a tariff of another kind gives false.
bool TTableTarifCompose::TarifModifiableHebergement(const TTarifCompose* Tarif) const {
  if (!Tarif) return false;
  const auto* t = dynamic_cast<const TTableTarifHebergement*>(Tarif->Owner);
  if (!t || t->ArticleParId(Tarif->Id) != Tarif) return false;
  return t->TarifModifiable(Tarif, Tarif->Debut());
}

// Two conditions: the tariff itself may change, and flipping its flag leaves the validated nights
// priced as they are.
bool TTableTarifCompose::TarifActivable(const TTarifCompose* Tarif) const {
  if (Genre != TGenreTarif::Hebergement) return false;
  return TarifModifiableHebergement(Tarif) && ActifBasculable(Tarif);
}

// Flipping the flag of a tariff can move nights priced by another one, since the climb through the
// levels depends on the flags. So the validated nights of the whole unit are compared, not merely
// the uses of this tariff.
bool TTableTarifCompose::ActifBasculable(const TTarifCompose* Tarif) const {
  if (!Tarif || ArticleParId(Tarif->Id) != Tarif) return false;
  if (Genre != TGenreTarif::Hebergement) return true;
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return true;
  TPatienceGuard patience("Vérification en cours", 0);
  // Must be taken before the flag is flipped: it is the state the flipped one is compared with.
  const TNuitsValidees avant(*b, Tarif->IdElement());
  // The flag is tried in place and put back: nothing is noted, the figures
  // kept stay those of the flag as it is.
  auto* t = const_cast<TTarifCompose*>(Tarif);
  // SetActif cannot be used here: it asks AccepterActivation, which leads back to this method.
  t->FActif = t->FActif ? 0 : 1;
  // Must be read between the two flips; after the second one the nights are as before and there
  // would be nothing to compare.
  const bool inchangees = avant.Inchangees();
  t->FActif = t->FActif ? 0 : 1;
  return inchangees;
}

bool TTableTarifCompose::DebutModifiable(const TTarifCompose* Tarif, TJour Jour) const {
  if (!TarifModifiable(Tarif, Jour)) return false;
  if (Jour == Tarif->Debut() || Genre == TGenreTarif::SupplementEx || Genre == TGenreTarif::Depense) return true;
  // The other tariffs of the group: the one valid on Jour hands the tariff
  // its days from Jour on; when none starts by then, the tariff becomes the
  // group's first and takes the days before the first one's start as well.
  int d = 0, f = 0;
  BornesGroupe(Tarif->IdElement(), Tarif->IdNiveau(), Tarif->IdSaison(), d, f);
  const TTarifCompose* avant = nullptr;
  const TTarifCompose* premier = nullptr;
  bool tarifPremier = false;
  for (int i = d; i < f; ++i) {
    const TTarifCompose* t = TarifSelonIndex(i);
    // When the tariff is already the group's first, it has the days before its start too. Moving
    // it while no other starts by Jour takes no day from another tariff.
    if (i == d) tarifPremier = t == Tarif;
    if (t == Tarif) continue;
    if (!premier) premier = t;
    // The group is walked in order of start, so avant ends as the latest of the others that start
    // on or before Jour.
    if (t->Debut() <= Jour) avant = t;
  }
  TPatienceGuard patience("Vérification en cours", 0);
  if (avant) {
    TJour dernier = 0;
    // The days from Jour on must be free of validated use in avant. If it was last used on day
    // 120, a start on 121 is accepted and one on 120 refused.
    return !DernierJourUtiliseGarde(*avant, dernier) || dernier < Jour;
  }
  // Here no other tariff starts by Jour. The days gained so far fell to premier, which covers the
  // days before its own start, so it must be on no validated invoice.
  return !premier || tarifPremier || !SurFactureValideeGarde(*premier);
}

// --- the refusals -------------------------------------------------------------------------------------

namespace {
// Counters rather than flags, so that nested scopes work: the effect ends with the outermost one.
// They are shared by all the tariff tables of the program.
int HistoiresTarifs = 0;
uint32_t EpoqueHistoires = 0;
int EcrituresTarifsVerifiees = 0;
}  // namespace

// The epoch moves at both ends of the scope, so an answer kept along with its value can be
// recognised as coming from before, during or after the history.
THistoireTarifs::THistoireTarifs() {
  ++HistoiresTarifs;
  ++EpoqueHistoires;
}
THistoireTarifs::~THistoireTarifs() {
  --HistoiresTarifs;
  ++EpoqueHistoires;
}
bool HistoireTarifs() { return HistoiresTarifs > 0; }
uint32_t EpoqueHistoireTarifs() { return EpoqueHistoires; }

// Counted for as long as the object lives, so the mark goes away on every way out of a function,
// exceptions included.
TEcritureTarifVerifiee::TEcritureTarifVerifiee() { ++EcrituresTarifsVerifiees; }
TEcritureTarifVerifiee::~TEcritureTarifVerifiee() { --EcrituresTarifsVerifiees; }
bool EcritureTarifVerifiee() { return EcrituresTarifsVerifiees > 0; }

// The earliest day to propose to the user: never before today, even when the group is free
// earlier. A free day of 121 with today at 150 gives 150.
TJour TTableTarifCompose::PremierJourEvolution(const TTarifCompose& Tarif) const {
  return std::max(PremierJourNouveauTarif(Tarif.IdElement(), Tarif.IdNiveau(), Tarif.IdSaison()), Aujourdhui());
}

std::string TTableTarifCompose::MessageTarifUtilise(const TTarifCompose& Tarif) const {
  std::string m = "Modification impossible.\r\nCe tarif est utilisé sur une facture validée.";
  switch (Genre) {
    // Priced by the tariff of the day: a new evolution changes the price
    // from its first day on.
    case TGenreTarif::Hebergement:
    case TGenreTarif::LitSupp:
    case TGenreTarif::Repas:
    case TGenreTarif::Supplement:
    case TGenreTarif::Prestation:
    case TGenreTarif::ForfaitPrestation:
    case TGenreTarif::ForfaitSejour:
    case TGenreTarif::Compteur:
      m += "\r\nPour changer le prix à partir d'un jour, ajoutez une évolution du tarif (« Ajouter... » sous "
           "« Evolutions du tarif »), à partir du " +
           DateCourte(PremierJourEvolution(Tarif)) + " au plus tôt.";
      break;
    // An extra supplement is priced by its first tariff whatever the day;
    // an expense's tariff is never refused.
    case TGenreTarif::SupplementEx:
    case TGenreTarif::Fin:
    case TGenreTarif::Depense: break;
  }
  return m;
}

// The question asked before a tariff's price changes. A refusal shows the warning here, so the
// caller has nothing more to tell the user.
bool TTableTarifCompose::AccepterModification(const TTarifCompose* Tarif) const {
  if (!Tarif) return false;
  // Outside a base, no invoice to keep; a history being built takes all.
  if (!KOVABaseProprietaire(this) || HistoiresTarifs > 0) return true;
  if (TarifModifiable(Tarif, Aujourdhui())) return true;
  AfficherAvertissement(MessageTarifUtilise(*Tarif));
  return false;
}

// For units the flag decides which level prices a stay, hence the stricter TarifActivable; for
// extra beds the tariff's own use is enough.
bool TTableTarifCompose::AccepterActivation(const TTarifCompose* Tarif) const {
  if (!Tarif) return false;
  // Outside a base, no invoice to keep; a history being built takes all.
  if (!KOVABaseProprietaire(this) || HistoiresTarifs > 0) return true;
  bool accepte = true;
  switch (Genre) {
    case TGenreTarif::Hebergement: accepte = TarifActivable(Tarif); break;
    case TGenreTarif::LitSupp: accepte = TarifModifiable(Tarif, Aujourdhui()); break;
    // The flag of the other kinds chooses nothing that is priced.
    case TGenreTarif::Repas:
    case TGenreTarif::Supplement:
    case TGenreTarif::SupplementEx:
    case TGenreTarif::Prestation:
    case TGenreTarif::ForfaitPrestation:
    case TGenreTarif::ForfaitSejour:
    case TGenreTarif::Fin:
    case TGenreTarif::Depense:
    case TGenreTarif::Compteur: break;
  }
  if (!accepte) AfficherAvertissement(MessageTarifUtilise(*Tarif));
  return accepte;
}

bool TTableTarifCompose::AccepterDebut(const TTarifCompose* Tarif, TJour Jour) const {
  if (!Tarif) return false;
  // Outside a base, no invoice to keep; a history being built takes all.
  if (!KOVABaseProprietaire(this) || HistoiresTarifs > 0) return true;
  if (DebutModifiable(Tarif, Jour)) return true;
  // Two reasons lead here. If the tariff itself is fixed by an invoice, no start day will do and
  // the general message is shown; otherwise only the day asked for is at fault and another is
  // searched for.
  if (!TarifModifiable(Tarif, Aujourdhui())) {
    AfficherAvertissement(MessageTarifUtilise(*Tarif));
    return false;
  }
  // The first day from Jour on that the tariff may take: past the last day
  // a validated invoice prices with the tariff whose days it would take.
  TJour premier = Jour;
  int32_t tours = 0;
  // Each turn moves premier forward, past used days where it can. The limit of 64 keeps the search
  // short when it advances one day at a time.
  while (premier < DernierJourBase() && !DebutModifiable(Tarif, premier) && ++tours < 64) {
    int d = 0, f = 0;
    BornesGroupe(Tarif->IdElement(), Tarif->IdNiveau(), Tarif->IdSaison(), d, f);
    const TTarifCompose* avant = nullptr;
    const TTarifCompose* apres = nullptr;
    for (int i = d; i < f; ++i) {
      const TTarifCompose* t = TarifSelonIndex(i);
      if (t == Tarif) continue;
      // The neighbours are found relative to premier, not to Jour: as the day advances, another
      // tariff can become the one whose days would be taken.
      if (t->Debut() <= premier)
        avant = t;
      else if (!apres)
        apres = t;
    }
    TJour dernier = 0;
    // If avant is used up to 140 and premier is 120, the next try is 141. With no tariff before,
    // the next candidate is the start of the one that follows; failing both, the next day.
    if (avant && DernierJourUtiliseGarde(*avant, dernier) && dernier >= premier)
      premier = dernier + 1;
    else if (!avant && apres)
      premier = apres->Debut();
    else
      ++premier;
  }
  std::string m = "Modification impossible.\r\nLe tarif ne peut commencer le " + DateCourte(Jour) +
                  " : une facture validée est tarifée ces jours-là par un autre tarif.";
  // The day is tested again because the loop may also have stopped at the end of the base or at
  // its limit. Without a confirmed day the message proposes none.
  if (premier > Jour && premier <= DernierJourBase() && DebutModifiable(Tarif, premier))
    m += "\r\nLe premier jour possible est le " + DateCourte(premier) + ".";
  AfficherAvertissement(m);
  return false;
}

bool TTableTarifCompose::AccepterDebutEvolution(TJour Jour, TJour Premier) const {
  // Nothing to refuse from Premier on, outside a base or while a history is built. The text below
  // depends on whether the refused day lies in the past.
  if (Jour >= Premier || !KOVABaseProprietaire(this) || HistoiresTarifs > 0) return true;
  // From today on, a day is refused for the validated invoices it would
  // price again; before today, a price never changes in the past.
  std::string m = "Modification impossible.\r\nLe tarif ne peut commencer le " + DateCourte(Jour);
  if (Jour >= Aujourdhui()) m += " : une facture validée est tarifée ces jours-là par un autre tarif";
  AfficherAvertissement(m + ".\r\nLe premier jour possible est le " + DateCourte(Premier) + ".");
  return false;
}

// --- use and deletion -------------------------------------------------------------------------------

namespace {
// The use of the tariff SupprimerTarif deletes, known from its first
// question: while only the tariff's components go (they price, they choose
// nothing), the answer holds.
struct TUsageConnu {
  const TTableTarifCompose* Table = nullptr;
  int32_t IdTarif = 0;
  bool Utilise = false;
};
// Points to a local of RetirerTarif and must be put back before that function returns.
const TUsageConnu* UsageConnu = nullptr;
}  // namespace

// True when a validated invoice is priced with the tariff. An Id the table does not hold counts as
// unused; during a deletion the answer noted by RetirerTarif is given instead of a new search.
bool TTableTarifCompose::EstUtilise(int32_t IdTarif) {
  const TTarifCompose* t = ChercherParId(IdTarif);
  if (!t) return false;
  if (const TUsageConnu* u = UsageConnu; u && u->Table == this && u->IdTarif == IdTarif) {
    if (VerificationPrix() && SurFactureValidee(*t, Genre) != u->Utilise) ArreterUsagePerime("usage connu", IdTarif);
    return u->Utilise;
  }
  return SurFactureValideeGarde(*t);
}

// Unlike the other tables, an unknown Id counts as used here.
bool TTableTarifSupplement::EstUtilise(int32_t IdTarif) {
  if (!ChercherParId(IdTarif)) return true;
  return TTableTarifCompose::EstUtilise(IdTarif);
}

// Does more than answer: when the group's first tariff goes, the next one takes over its start.
// With starts 100 and 130, removing the first makes the second start on 100, so no day of the
// group loses its price.
bool TTableTarifCompose::PeutSupprimer(TKOVAArticle* Article) {
  auto* t = static_cast<TTarifCompose*>(Article);
  if (EstUtilise(t->Id)) return false;
  const TTarifCompose* precedent = Voisin(t, -1);
  if (precedent && precedent->MemeGroupe(*t)) return true;
  TTarifCompose* suivant = Voisin(t, 1);
  if (suivant && suivant->MemeGroupe(*t)) {
    // The group keeps starting on the same day.
    if (TableComposant) TableComposant->SupprimerComposantsTarif(t->Id);
    // Written directly, then sorted again by Replacer: SetDebut refuses a day another tariff of
    // the group holds, and t still holds it until it is removed.
    suivant->FDebut = t->FDebut;
    Replacer(suivant);
    return true;
  }
  // The only tariff of its group stays while what it prices exists; once
  // the item (or its season or level) is gone, nothing keeps it.
  return EstOrphelin(*t);
}

// Gives the reason for a refusal, or nullptr when the tariff may go. It changes nothing, unlike
// PeutSupprimer, so it can be asked ahead; a change to the rules of one must be made in the other.
const char* TTableTarifCompose::RefusSuppression(TTarifCompose& Tarif) {
  // A used tariff keeps its components: they price a validated invoice.
  if (EstUtilise(Tarif.Id)) return MessageSuppressionTarifUtilise;
  // As PeutSupprimer decides, before anything of the tariff goes.
  const TTarifCompose* precedent = Voisin(&Tarif, -1);
  const TTarifCompose* suivant = Voisin(&Tarif, 1);
  if ((precedent && precedent->MemeGroupe(Tarif)) || (suivant && suivant->MemeGroupe(Tarif)) || EstOrphelin(Tarif))
    return nullptr;
  return MessageSuppressionTarifSeul;
}

bool TTableTarifCompose::AccepterSuppression(TTarifCompose* Tarif) {
  if (!Tarif || ArticleParId(Tarif->Id) != Tarif) return false;
  if (const char* refus = RefusSuppression(*Tarif)) {
    AfficherAvertissement(refus);
    return false;
  }
  return true;
}

// The form for the user: a refusal shows its reason. RetirerTarif applies the same rules silently,
// for deletions in series.
bool TTableTarifCompose::SupprimerTarif(TTarifCompose*& Tarif) {
  return AccepterSuppression(Tarif) && RetirerTarif(Tarif);
}

bool TTableTarifCompose::RetirerTarif(TTarifCompose*& Tarif) {
  if (!Tarif || ArticleParId(Tarif->Id) != Tarif) return false;
  // Refused, the tariff keeps its components.
  if (RefusSuppression(*Tarif)) return false;
  const TEcritureTarifVerifiee verifiee;
  // The validated nights kept, when up to date, stay so but for the nights
  // of the tariff's unit and season (any season for an extra bed's), which
  // the tariff's going may price otherwise.
  TKOVABase* b = KOVABaseProprietaire(this);
  // Asked before anything is removed, because the deletion itself changes prices and the kept
  // nights would no longer count as up to date.
  const bool nuits = b && (Genre == TGenreTarif::Hebergement || Genre == TGenreTarif::LitSupp) &&
                     b->NuitsValideesGardees().AJour();
  // Unit and season are copied now since the tariff no longer exists when TarifSupprime needs
  // them.
  const int32_t unite = Tarif->IdElement();
  const int32_t saison = Genre == TGenreTarif::LitSupp ? -1 : Tarif->IdSaison();
  // Unused is known for certain: RefusSuppression has just returned without finding a use.
  const TUsageConnu connu{this, Tarif->Id, false};
  const TUsageConnu* precedent = UsageConnu;
  // Emptying the components changes prices and so drops the kept answers. With this note, the
  // question PeutSupprimer asks again does not search the invoices a second time.
  UsageConnu = &connu;
  Tarif->ViderComposants();
  const bool fait = Supprimer(Tarif);
  // The former value is put back rather than nullptr, so a deletion inside another leaves the
  // outer note in force.
  UsageConnu = precedent;
  if (nuits) b->NuitsValideesGardees().TarifSupprime(unite, saison);
  return fait;
}

void TTableTarifCompose::SupprimerTarifsElement(int32_t Element, int32_t Niveau, int32_t Saison) {
  int d = 0, f = 0;
  BornesGroupe(Element, Niveau, Saison, d, f);
  // Ids are gathered first because a deletion shifts the positions in the index and may move the
  // start of the next tariff. Each tariff is then looked up again by Id.
  std::vector<int32_t> ids;
  for (int i = d; i < f; ++i) ids.push_back(TarifSelonIndex(i)->Id);
  for (int32_t id : ids)
    if (TTarifCompose* t = ChercherParId(id)) RetirerTarif(t);
}

namespace {
// The Ids of the tariffs whose field equals the value, through the index
// that begins with that field.
std::vector<int32_t> IdsSelon(const TTableTarifCompose& Table, int Index, int32_t (TTarifCompose::*Champ)() const,
                              int32_t Valeur) {
  // The index must begin with the field that Champ reads; otherwise the values are not in order
  // and the search is meaningless.
  const auto& v = Table.Tri(Index)->Articles;
  auto d = std::lower_bound(v.begin(), v.end(), Valeur,
                            [Champ](const TKOVAArticle* a, int32_t x) { return (T(a).*Champ)() < x; });
  std::vector<int32_t> ids;
  for (auto p = d; p != v.end() && (T(*p).*Champ)() == Valeur; ++p) ids.push_back((*p)->Id);
  return ids;
}
}  // namespace

// While the season exists, the last tariff of each group is refused and stays. Once it is gone the
// tariffs are orphans, and those on no validated invoice are all removed.
void TTableTarifCompose::SupprimerTarifsSaison(int32_t Saison) {
  for (int32_t id : IdsSelon(*this, IndexSaison, &TTarifCompose::IdSaison, Saison))
    if (TTarifCompose* t = ChercherParId(id)) RetirerTarif(t);
}

void TTableTarifCompose::SupprimerTarifsDeElement(int32_t Element) {
  for (int32_t id : IdsSelon(*this, IndexElement, &TTarifCompose::IdElement, Element))
    if (TTarifCompose* t = ChercherParId(id)) RetirerTarif(t);
}

namespace {
// Whether a validated stay's night, or its extra beds, is priced with one
// of the tariffs of that table (Ids sorted).
bool NuitValideeTarifee(const TKOVABase& B, const TTableTarifCompose& Table, const std::vector<int32_t>& Ids) {
  const auto tarifee = [&](const TNuitsSejour::TSuites& Suites) {
    return std::any_of(Suites.begin(), Suites.end(), [&](const auto& x) {
      // The table is compared as well as the Id: the nights and the extra beds are priced from
      // different tables, whose tariffs can have equal Ids.
      return x.first && x.first->Table() == &Table && std::binary_search(Ids.begin(), Ids.end(), x.first->Id);
    });
  };
  for (const TKOVAArticle* a : B.TableSejour->Articles) {
    const auto* s = static_cast<const TSejour*>(a);
    const THebergement* h = s->Hebergement();
    // Passed over: stays without a unit, those within a package, and those whose invoice is not
    // validated.
    if (!h || s->EstDansForfait() || !B.TableFacture->ValideeParId(s->IdFacture())) continue;
    const TNuitsSejour n = ParcourirNuitsSejour(*s, B, *h);
    if (tarifee(n.TousTarifs) || tarifee(n.LitsSupp)) return true;
  }
  return false;
}
}  // namespace

void TTableTarifCompose::SupprimerTarifsIdNiveau(int32_t IdNiveau) {
  TKOVABase* b = KOVABaseProprietaire(this);
  // Works only for a level that has already left the base, so the level must be deleted first.
  // Called while it still exists, it does nothing.
  if (IdNiveau <= 0 || (b && b->TableTarifParPersonne->IdExiste(IdNiveau))) return;
  std::vector<int32_t> ids = IdsSelon(*this, IndexNiveau, &TTarifCompose::IdNiveau, IdNiveau);
  if (ids.empty()) return;
  // Sorted by Id for the binary searches below; IdsSelon returns them in index order.
  std::sort(ids.begin(), ids.end());
  if (b && VerificationPrix() && NuitValideeTarifee(*b, *this, ids)) ArreterUsagePerime("niveau supprimé", IdNiveau);
  const auto pris = [&ids](int32_t Id) { return std::binary_search(ids.begin(), ids.end(), Id); };
  // The tariffs are taken out together, without the question RetirerTarif asks for each one. Their
  // components go first, so none is left attached to a tariff that no longer exists.
  if (TableComposant)
    TableComposant->ExtraireSi(
        [&](const TKOVAArticle* a) { return pris(static_cast<const TComposantTarif*>(a)->IdTarif()); });
  ExtraireSi([&](const TKOVAArticle* a) { return pris(a->Id); });
}

// Gives the new level one tariff per unit and season from the base's first day, priced at 0 on the
// default account when there is one. A group that already has a tariff on that day keeps it.
void TTableTarifCompose::AjouterTarifsNiveau(int32_t IdNiveau) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  const TJour premier = b->PremierJour();
  const std::vector<TKOVAArticle*> unites = b->TableHebergement->Articles;
  const std::vector<TKOVAArticle*> saisons = b->TableSaison->Articles;
  for (const TKOVAArticle* u : unites)
    for (const TKOVAArticle* s : saisons) AjouterTarif(premier, u->Id, s->Id, IdNiveau);
}

// Works out what the given number of persons pays now, for each unit and season and over time,
// without writing anything. The result is meant for the other AjouterTarifsNiveau, and must be
// taken before the new level has tariffs that would alter the climb.
std::vector<TTableTarifCompose::TCopieNiveau> TTableTarifCompose::CopiesNiveau(int32_t Personnes) const {
  std::vector<TCopieNiveau> r;
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return r;
  const TJour premier = b->PremierJour();
  std::vector<TJour> jours;
  for (const TKOVAArticle* u : b->TableHebergement->Articles)
    for (const TKOVAArticle* s : b->TableSaison->Articles) {
      // The days the climb may give another tariff on: the base's first,
      // and every start day of the unit's tariffs in the season.
      jours.assign(1, premier);
      for (const TKOVAArticle* n : b->TableTarifParPersonne->Articles) {
        int d = 0, f = 0;
        BornesGroupe(u->Id, n->Id, s->Id, d, f);
        for (int i = d; i < f; ++i)
          if (const TJour j = TarifSelonIndex(i)->Debut(); j > premier) jours.push_back(j);
      }
      std::sort(jours.begin(), jours.end());
      jours.erase(std::unique(jours.begin(), jours.end()), jours.end());
      // Marks where this unit and season begin in r, so that the comparison with the last copy
      // never reaches into another pair's.
      const size_t debut = r.size();
      for (const TJour j : jours) {
        // Starts on days 1 and 50 with the same accounts and amounts give one copy; different
        // amounts give two. A day without any tariff is recorded too, with AvecTarif false.
        TCopieNiveau c{u->Id, s->Id, j, {}, false};
        if (const TTarifCompose* t = TarifParPersonnesSaison(j, u->Id, s->Id, Personnes)) {
          c.AvecTarif = true;
          for (const TComposantTarif* x : t->Composants()) c.Composants.emplace_back(x->IdCompte(), x->Montant());
        }
        // An evolution only where the price copied changes.
        if (r.size() > debut && r.back().AvecTarif == c.AvecTarif && r.back().Composants == c.Composants) continue;
        r.push_back(std::move(c));
      }
    }
  return r;
}

void TTableTarifCompose::AjouterTarifsNiveau(int32_t IdNiveau, const std::vector<TCopieNiveau>& Copies, bool Actifs) {
  for (const TCopieNiveau& c : Copies) {
    auto n = std::make_unique<TTarifCompose>(this);
    // The key fields are written directly because the tariff is in no index yet; Ajouter sorts it
    // by them.
    n->FDebut = c.Debut;
    n->FIdElement = c.Element;
    n->FIdSaison = c.Saison;
    n->FIdNiveau = IdNiveau;
    n->FActif = Actifs ? 1 : 0;
    TTarifCompose* t = Ajouter(true, std::move(n));
    // A refused tariff is skipped and the remaining copies are still added.
    if (!t || !TableComposant) continue;
    if (c.AvecTarif) {
      for (const auto& [compte, montant] : c.Composants) TableComposant->AjouterComposantNeuf(t->Id, compte, montant);
    } else if (const TCompte* compte = CompteDefaut()) {
      TableComposant->AjouterComposantNeuf(t->Id, compte->Id, 0);
    }
  }
}

// --- adding ----------------------------------------------------------------------------------------

TTarifCompose* TTableTarifCompose::AjouterTarif(TJour Debut, int32_t Element, int32_t Saison, int32_t Niveau,
                                               const TTarifCompose* Modele) {
  // The fields must be set before Ajouter, which sorts by them. When the group already has a
  // tariff starting that day, the result is nullptr and no component is created.
  auto n = std::make_unique<TTarifCompose>(this);
  n->FDebut = Debut;
  n->FIdElement = Element;
  n->FIdSaison = Saison;
  n->FIdNiveau = Niveau;
  TTarifCompose* t = Ajouter(true, std::move(n));
  if (!t) return nullptr;
  if (!TableComposant) return t;
  if (Modele) {
    // The model's components are copied one by one, amounts included; without a model the tariff
    // gets the default account at 0, to be filled in later.
    for (const TComposantTarif* c : Modele->Composants()) TableComposant->AjouterComposantNeuf(t->Id, c->IdCompte(), c->Montant());
  } else if (const TCompte* c = CompteDefaut()) {
    TableComposant->AjouterComposantNeuf(t->Id, c->Id, 0);
  }
  return t;
}

TTarifCompose* TTableTarifCompose::AjouterEvolution(TJour Debut, int32_t Element, int32_t Saison, int32_t Niveau) {
  // The tariff in force the day before serves as model. The test on INT32_MIN keeps Debut - 1 from
  // overflowing.
  const TTarifCompose* precedent = Debut > INT32_MIN ? TarifDuJour(Debut - 1, Element, Saison, Niveau) : nullptr;
  // For a day before the whole group TarifDuJour returns the first tariff, which starts later.
  // With a group starting on 100, an evolution on 50 has no model and begins at 0.
  if (precedent && precedent->Debut() >= Debut) precedent = nullptr;
  // From the first day a new tariff of the group may start on, it takes
  // days no validated invoice prices: a write checked.
  std::optional<TEcritureTarifVerifiee> verifiee;
  if (DernierTarif(Element, Niveau, Saison) && Debut >= PremierJourNouveauTarif(Element, Niveau, Saison))
    verifiee.emplace();
  TTarifCompose* t = AjouterTarif(Debut, Element, Saison, Niveau, precedent);
  // Its flag too: an evolution of a tariff the climb of the levels skips
  // is skipped as well until it is made active (AccepterActivation).
  if (t && precedent && !precedent->Actif()) t->FActif = 0;
  return t;
}

TTarifCompose* TTableTarifCompose::AjouterTarifDebut(int32_t Element, int32_t Niveau, int32_t Saison) {
  return AjouterTarif(PremierJourBase(), Element, Saison, Niveau);
}

// The tariff that covers the source's start day is reused even if it began earlier or later; a new
// one is added only when the group is empty, as TarifDuJour finds nothing in that case alone.
TTarifCompose* TTableTarifCompose::CopierTarif(int32_t Element, const TTarifCompose* Source) {
  if (!Source) return nullptr;
  TTarifCompose* t = TarifDuJour(Source->Debut(), Element, Source->IdSaison(), Source->IdNiveau());
  if (!t) t = AjouterTarif(Source->Debut(), Element, Source->IdSaison(), Source->IdNiveau());
  // Copying onto the same item can find the source itself. Returning here keeps ViderComposants
  // from emptying it.
  if (!t || t == Source) return t;
  t->ViderComposants();
  t->CopierComposants(*Source);
  return t;
}

// --- walks -----------------------------------------------------------------------------------------

bool TTableTarifCompose::PourChaqueTarifElement(int32_t Element, int32_t Niveau, void* Param,
                                                TFonctionParcours Fonction, void* Sender, int32_t Saison) const {
  int d = 0, f = 0;
  BornesGroupe(Element, Niveau, Saison, d, f);
  // The group is copied so that a callback that re-sorts or adds tariffs does not disturb the
  // walk.
  const std::vector<TKOVAArticle*> groupe(Tri(IndexElement)->Articles.begin() + d,
                                          Tri(IndexElement)->Articles.begin() + f);
  bool r = false;
  for (TKOVAArticle* a : groupe) {
    r = Fonction(Sender, a, Param);
    // True stops the walk and becomes the result; an empty group gives false.
    if (r) break;
  }
  return r;
}

bool TTableTarifCompose::PourChaqueTarifDuJour(TJour Jour, int32_t Element, void* Param, TFonctionParcours Fonction,
                                               void* Sender) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  // The convention is the reverse of PourChaqueTarifElement: a callback answering false stops the
  // walk, and true is returned when it runs to the end or there is nothing to walk.
  if (!b) return true;
  const std::vector<TKOVAArticle*> niveaux = b->TableTarifParPersonne->Tri(0)->Articles;
  const std::vector<TKOVAArticle*> saisons = b->TableSaison->Tri(0)->Articles;
  bool r = true;
  for (const TKOVAArticle* n : niveaux)
    for (const TKOVAArticle* s : saisons)
      if (TTarifCompose* t = TarifDuJour(Jour, Element, s->Id, n->Id)) {
        r = Fonction(Sender, t, Param);
        if (!r) return r;
      }
  return r;
}

// --- the check ---------------------------------------------------------------------------------------

void TTableTarifCompose::Verifier() {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  const TTableArticle* elements = TableElements();
  TInterfacePatience* p = FichePatience();
  // A copy of the order, since the removals below change the index.
  const std::vector<TKOVAArticle*> ordre = Tri(IndexElement)->Articles;
  for (TKOVAArticle* a : ordre) {
    if (p) p->AvancerJauge2(1);
    auto* t = static_cast<TTarifCompose*>(a);
    if (ArticleParId(t->Id) != t) continue;
    const bool sansElement = !elements || !elements->IdExiste(t->IdElement());
    bool supprimer = sansElement;
    switch (Genre) {
      case TGenreTarif::Hebergement:
        // A unit's tariff is looked up by season and level, so it can serve no lookup once one of
        // them has gone.
        supprimer =
            supprimer || !b->TableSaison->IdExiste(t->IdSaison()) || !b->TableTarifParPersonne->IdExiste(t->IdNiveau());
        break;
      case TGenreTarif::Repas:
      // For these two kinds a tariff without components is dropped as well, even though its item
      // exists.
      case TGenreTarif::Supplement: supprimer = supprimer || t->NombreComposants() == 0; break;
      case TGenreTarif::LitSupp:
      case TGenreTarif::SupplementEx:
      case TGenreTarif::Prestation:
      case TGenreTarif::ForfaitPrestation:
      case TGenreTarif::ForfaitSejour:
      case TGenreTarif::Fin:
      case TGenreTarif::Depense:
      case TGenreTarif::Compteur: break;
    }
    // RetirerTarif still decides: a tariff on a validated invoice stays, and so does the only one
    // of a group whose item, season and level exist.
    if (supprimer) RetirerTarif(t);
  }
}
