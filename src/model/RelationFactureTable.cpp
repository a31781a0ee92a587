// The tables of invoice lines: lookups, totals of an invoice, quantities,
// settlement, copies, and the questions asked before an item changes.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "LibKOVA/core/Patience.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/NuitsFacture.h"
#include "model/Prestation.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/SuiteIndex.h"
#include "model/Supplement.h"
#include "model/SupplementRessource.h"
#include "model/TarifCompose.h"

namespace {
// Unchecked cast: it holds only because these tables store nothing but lines. The comparers and
// key functions below rest on it.
const TRelationFactureRessource& L(const TKOVAArticle* A) { return *static_cast<const TRelationFactureRessource*>(A); }
int ComparerFacture(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(L(A).IdFacture(), L(B).IdFacture());
}
int ComparerArticle(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(L(A).IdArticle(), L(B).IdArticle());
}
// Casts to TRelationFacturePrestation without a test, so this comparer and its key function fit
// only the table that holds that class, whose constructor is where they are registered.
int ComparerForfait(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TRelationFacturePrestation*>(A)->IdForfait(),
                               static_cast<const TRelationFacturePrestation*>(B)->IdForfait());
}

// The fields are coded in the same order as the comparers registered beside this function:
// invoice, then item. Whoever changes the order of one must change the other, as both describe the
// same index.
TCleIndex CleFactureArticleRelationFactureTable(const TKOVAArticle* A) { return {CodeCle(CodeCle(L(A).IdFacture()), CodeCle(L(A).IdArticle())), 0}; }
TCleIndex CleArticleFactureRelationFactureTable(const TKOVAArticle* A) { return {CodeCle(CodeCle(L(A).IdArticle()), CodeCle(L(A).IdFacture())), 0}; }
TCleIndex CleForfaitArticleRelationFactureTable(const TKOVAArticle* A) {
  return {CodeCle(CodeCle(static_cast<const TRelationFacturePrestation*>(A)->IdForfait()), CodeCle(L(A).IdArticle())), 0};
}

// Builds a new vector of non-owning pointers, detached from the list it was made from. A caller
// can therefore remove lines from the table while it loops over the result.
std::vector<TRelationFactureRessource*> EnLignes(const std::vector<TKOVAArticle*>& Articles) {
  std::vector<TRelationFactureRessource*> v;
  v.reserve(Articles.size());
  for (TKOVAArticle* a : Articles) v.push_back(static_cast<TRelationFactureRessource*>(a));
  return v;
}
}  // namespace

// --- the table ----------------------------------------------------------------------------------

TTableRelationFactureRessource::TTableRelationFactureRessource(TComposant* AOwner, bool Possede)
    : TTableArticle(AOwner, Possede) {
  // The lookups name these two by constant: IndexFacture must be the one sorted by invoice then
  // item, IndexArticle the one sorted by item then invoice. Their probes fill the fields to suit.
  AjouterIndex(false, {ComparerFacture, ComparerArticle}, CleFactureArticleRelationFactureTable);
  AjouterIndex(false, {ComparerArticle, ComparerFacture}, CleArticleFactureRelationFactureTable);
  // The closure keeps this table's address, so the check runs Verifier on this very object.
  SurVerification = [this](TBase*) { Verifier(); };
}

// A fixed 8 plus each line's own record size, so an empty table gives 8. It has to stay in step
// with what EcrireFlux writes.
int64_t TTableRelationFactureRessource::TailleFlux() {
  int64_t t = 8;
  for (const TKOVAArticle* a : Articles) t += L(a).TailleEnregistrement();
  return t;
}

// The base class writes its part first, and a failure there ends the call before any line is
// written. Lines then go out in the order of Articles, not in that of an index, with one gauge
// step for each when there is a gauge to move.
bool TTableRelationFactureRessource::EcrireFlux(TFlux& Flux) {
  if (!TTableArticle::EcrireFlux(Flux)) return false;
  TInterfacePatience* p = FichePatience();
  for (TKOVAArticle* a : Articles) {
    static_cast<TRelationFactureRessource*>(a)->EcrireFlux(Flux);
    if (p) p->AvancerJauge2(1);
  }
  return true;
}

// The record, tariff and item tables are looked up through the owning base at each call and never
// kept here. A table without such a base gets nullptr, which callers have to test before use.
TTableSupplementRelation* TTableRelationFactureRepas::TableJours() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableSupplementRepas.get() : nullptr;
}
TTableTarifCompose* TTableRelationFactureRepas::TableTarif() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableTarifRepas.get() : nullptr;
}
TKOVAArticle* TTableRelationFactureRepas::Element(int32_t IdArticle) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableRepas->RepasParId(IdArticle) : nullptr;
}
// Each derived table makes its own class of line here. NouvelleLigne relies on it, and so do the
// static casts in LigneRepas and LignePrestation.
std::unique_ptr<TRelationFactureRessource> TTableRelationFactureRepas::CreerLigne() {
  return std::make_unique<TRelationFactureRepas>(this);
}

// Two close names serve different ends: TableSupplementFacture holds the day records of the lines,
// while TableSupplement, read in Element, holds the items themselves.
TTableSupplementRelation* TTableRelationFactureSupplement::TableJours() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableSupplementFacture.get() : nullptr;
}
TTableTarifCompose* TTableRelationFactureSupplement::TableTarif() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableTarifSupplement.get() : nullptr;
}
TKOVAArticle* TTableRelationFactureSupplement::Element(int32_t IdArticle) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableSupplement->SupplementParId(IdArticle) : nullptr;
}
std::unique_ptr<TRelationFactureRessource> TTableRelationFactureSupplement::CreerLigne() {
  return std::make_unique<TRelationFactureSupplement>(this);
}

TTableRelationFacturePrestation::TTableRelationFacturePrestation(TComposant* AOwner, bool Possede)
    : TTableRelationFactureRessource(AOwner, Possede) {
  // Added after the base constructor has registered its two indexes. The key leaves out the
  // invoice, so lines of different invoices can have equal keys here; the first argument is true,
  // where the base's two pass false.
  AjouterIndex(true, {ComparerForfait, ComparerArticle}, CleForfaitArticleRelationFactureTable);
}
TTableSupplementRelation* TTableRelationFacturePrestation::TableJours() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableSupplementPrestation.get() : nullptr;
}
TTableTarifCompose* TTableRelationFacturePrestation::TableTarif() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableTarifPrestation.get() : nullptr;
}
TKOVAArticle* TTableRelationFacturePrestation::Element(int32_t IdArticle) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TablePrestation->PrestationParId(IdArticle) : nullptr;
}
std::unique_ptr<TRelationFactureRessource> TTableRelationFacturePrestation::CreerLigne() {
  return std::make_unique<TRelationFacturePrestation>(this);
}

// --- lookups --------------------------------------------------------------------------------------

TRelationFactureRessource* TTableRelationFactureRessource::TrouverLigne(int32_t IdFacture, int32_t IdArticle) const {
  // Looks the pair up with a throwaway line that holds only the two key fields. The search can
  // land on a neighbour when the pair is missing: with lines (12, 3) and (12, 8), asking for (12,
  // 5) finds one of them or nothing, and comparing both fields turns that into nullptr.
  TRelationFactureRessource sonde;
  sonde.FIdFacture = IdFacture;
  sonde.FIdArticle = IdArticle;
  auto* l = static_cast<TRelationFactureRessource*>(
      Article(Tri(IndexFacture)->ChercherPositionForcee(&sonde), IndexFacture, false));
  return l && l->FIdFacture == IdFacture && l->FIdArticle == IdArticle ? l : nullptr;
}

// Gives the invoice's lines in item order, as a list of the caller's own. Several methods below
// delete lines while looping over it, which would not work on the index itself.
std::vector<TRelationFactureRessource*> TTableRelationFactureRessource::LignesFacture(int32_t IdFacture) const {
  TRelationFactureRessource sonde;
  sonde.FIdFacture = IdFacture;
  // The lowest possible item sorts the probe ahead of all the invoice's lines, so the run starts
  // at the first of them, and it ends where the invoice changes.
  sonde.FIdArticle = INT32_MIN;
  // Found once while the invoice is priced (NuitsFacture.h).
  if (TListePartagee* l = ListePartagee(*this, IdFacture)) {
    // Kept as a closure because it serves twice: to fill the shared list, and to search again when
    // the check below compares the kept list with the index.
    const auto trouver = [&] {
      return SuiteIndex(*this, IndexFacture, sonde,
                        [IdFacture](const TRelationFactureRessource& R) { return R.FIdFacture == IdFacture; });
    };
    // The first call fills the shared list and later ones reuse it, so the invoice's set of lines
    // must not change while it is shared. With VerificationPrix on, each reuse searches again and
    // a difference aborts the program.
    if (!l->Lue) {
      l->Articles = trouver();
      l->Lue = true;
    } else if (VerificationPrix() && trouver() != l->Articles) {
      std::fprintf(stderr, "Montant gardé périmé : facture %d, lignes\n", IdFacture);
      std::abort();
    }
    return EnLignes(l->Articles);
  }
  return EnLignes(SuiteIndex(*this, IndexFacture, sonde,
                             [IdFacture](const TRelationFactureRessource& R) { return R.FIdFacture == IdFacture; }));
}

// An unknown line answers -1, not 0 as the Ligne... lookups by invoice and item do.
int32_t TTableRelationFactureRessource::IdArticleLigne(int32_t IdLigne) const {
  const TRelationFactureRessource* l = LigneParId(IdLigne);
  return l ? l->FIdArticle : -1;
}

// nullptr has two causes: no line with this id, or a line whose item can no longer be found.
TKOVAArticle* TTableRelationFactureRessource::Article(int32_t IdLigne) const {
  const TRelationFactureRessource* l = LigneParId(IdLigne);
  return l ? Element(l->FIdArticle) : nullptr;
}

TRelationFactureRepas* TTableRelationFactureRepas::LigneRepas(int32_t IdFacture, int32_t IdRepas) const {
  return static_cast<TRelationFactureRepas*>(TrouverLigne(IdFacture, IdRepas));
}

TRelationFacturePrestation* TTableRelationFacturePrestation::LignePrestation(int32_t IdFacture,
                                                                             int32_t IdPrestation) const {
  return static_cast<TRelationFacturePrestation*>(TrouverLigne(IdFacture, IdPrestation));
}

// --- one line by (invoice, item) --------------------------------------------------------------------

namespace {
// Shared by the lookups below: finds the line and applies Valeur, or gives a zero of Valeur's own
// return type when there is no line. A caller cannot tell a missing line from one whose value is
// 0, and must use TrouverLigne when that matters.
template <class F>
auto SelonLigne(const TTableRelationFactureRessource& T, int32_t IdFacture, int32_t IdArticle, F&& Valeur) {
  const TRelationFactureRessource* l = T.TrouverLigne(IdFacture, IdArticle);
  return l ? Valeur(*l) : decltype(Valeur(*l)){0};
}
}  // namespace

// The rate field as it stands: no rate is worked out here for a line that is discounted by an
// amount.
int32_t TTableRelationFactureRessource::LigneTauxRemise(int32_t F, int32_t A) const {
  return SelonLigne(*this, F, A, [](const TRelationFactureRessource& l) { return l.FTauxRemiseSaisi; });
}
int32_t TTableRelationFactureRessource::LigneMontantRemise(int32_t F, int32_t A) const {
  return SelonLigne(*this, F, A, [](const TRelationFactureRessource& l) { return l.FMontantRemise; });
}
int32_t TTableRelationFactureRessource::LigneRegle(int32_t F, int32_t A) const {
  return SelonLigne(*this, F, A, [](const TRelationFactureRessource& l) { return l.FRegle; });
}
// 0 stands both for an inactive line and for a line that does not exist.
uint8_t TTableRelationFactureRessource::LigneActive(int32_t F, int32_t A) const {
  return SelonLigne(*this, F, A, [](const TRelationFactureRessource& l) { return l.FActif; });
}
int32_t TTableRelationFactureRessource::LigneTauxPartenaire(int32_t F, int32_t A) const {
  return SelonLigne(*this, F, A, [](const TRelationFactureRessource& l) { return l.FTauxPartenaire; });
}
int32_t TTableRelationFactureRessource::LigneQuantite(int32_t F, int32_t A) const {
  return SelonLigne(*this, F, A, [](const TRelationFactureRessource& l) { return l.Quantite(); });
}
int32_t TTableRelationFactureRessource::LigneQuantiteJour(int32_t F, int32_t A, TJour Jour) const {
  return SelonLigne(*this, F, A, [Jour](const TRelationFactureRessource& l) { return l.QuantiteJour(Jour); });
}
int32_t TTableRelationFactureRessource::LigneMontantBrut(int32_t F, int32_t A) const {
  return SelonLigne(*this, F, A, [](const TRelationFactureRessource& l) { return l.MontantBrut(); });
}
int32_t TTableRelationFactureRessource::LigneRemise(int32_t F, int32_t A) const {
  return SelonLigne(*this, F, A, [](const TRelationFactureRessource& l) { return l.Remise(); });
}
int32_t TTableRelationFactureRessource::LigneMontantNet(int32_t F, int32_t A) const {
  return SelonLigne(*this, F, A, [](const TRelationFactureRessource& l) { return l.MontantNet(); });
}
int32_t TTableRelationFactureRessource::LignePartPartenaire(int32_t F, int32_t A) const {
  return SelonLigne(*this, F, A, [](const TRelationFactureRessource& l) { return l.PartPartenaire(); });
}
int32_t TTableRelationFactureRessource::LigneNetPartenaire(int32_t F, int32_t A) const {
  return SelonLigne(*this, F, A, [](const TRelationFactureRessource& l) { return l.NetPartenaire(); });
}

// --- totals of an invoice -----------------------------------------------------------------------------

template <class F>
int32_t TTableRelationFactureRessource::Somme(int32_t IdFacture, F&& Valeur) const {
  // Added up in 64 bits and bounded once at the end, so a passing excess does no harm:
  // 2,000,000,000 + 1,000,000,000 - 1,500,000,000 goes through 3,000,000,000, too large for
  // int32_t, and still ends at 1,500,000,000. An invoice without lines gives 0.
  int64_t s = 0;
  for (const TRelationFactureRessource* l : LignesFacture(IdFacture)) s += Valeur(*l);
  return BornerMontant(s);
}

int32_t TTableRelationFactureRessource::TotalBrut(int32_t F) const {
  return Somme(F, [](const TRelationFactureRessource& l) { return l.MontantBrut(); });
}
int32_t TTableRelationFactureRessource::TotalBrutHorsPartenaire(int32_t F) const {
  return Somme(F, [](const TRelationFactureRessource& l) { return l.MontantBrutHorsPartenaire(); });
}
int32_t TTableRelationFactureRessource::TotalRemise(int32_t F) const {
  return Somme(F, [](const TRelationFactureRessource& l) { return l.Remise(); });
}
int32_t TTableRelationFactureRessource::TotalNet(int32_t F) const {
  return Somme(F, [](const TRelationFactureRessource& l) { return l.MontantNet(); });
}
int32_t TTableRelationFactureRessource::TotalPartPartenaire(int32_t F) const {
  return Somme(F, [](const TRelationFactureRessource& l) { return l.PartPartenaire(); });
}
int32_t TTableRelationFactureRessource::TotalNetPartenaire(int32_t F) const {
  return Somme(F, [](const TRelationFactureRessource& l) { return l.NetPartenaire(); });
}
int32_t TTableRelationFactureRessource::TotalRegle(int32_t F) const {
  return Somme(F, [](const TRelationFactureRessource& l) { return l.FRegle; });
}
// The sum of each line's own VAT. A line with a partner's rate adds 0, since MontantTVA answers 0
// for it.
int32_t TTableRelationFactureRessource::TotalTVA(int32_t F) const {
  return Somme(F, [](const TRelationFactureRessource& l) { return l.MontantTVA(); });
}

// Gives all the totals in one walk, asking each line once for its amounts through Montants, where
// the separate totals above walk the lines again for each figure. The settled amount is not part
// of Montants and is read from the line. A new amount has to be added to the sums and to the
// bounding list below.
TTableRelationFactureRessource::TTotaux TTableRelationFactureRessource::TotauxFacture(int32_t F) const {
  TTotaux s;
  for (const TRelationFactureRessource* l : LignesFacture(F)) {
    const TRelationFactureRessource::TMontants m = l->Montants();
    s.Brut += m.Brut;
    s.BrutHorsPartenaire += m.BrutHorsPartenaire;
    s.Remise += m.Remise;
    s.Net += m.Net;
    s.PartPartenaire += m.PartPartenaire;
    s.NetPartenaire += m.NetPartenaire;
    s.Regle += l->FRegle;
    s.TVA += m.TVA;
  }
  // Each total bounded as the one-by-one totals are.
  for (int64_t* t : {&s.Brut, &s.BrutHorsPartenaire, &s.Remise, &s.Net, &s.PartPartenaire, &s.NetPartenaire, &s.Regle,
                     &s.TVA})
    *t = BornerMontant(*t);
  return s;
}

// --- lines and their records --------------------------------------------------------------------------

TRelationFactureRessource* TTableRelationFactureRessource::NouvelleLigne(int32_t IdFacture, int32_t IdArticle) {
  // The key fields are set while the line is still outside the table, because the indexes sort on
  // them from the moment Ajouter takes it. Ownership passes to the table; callers must be ready
  // for nullptr.
  std::unique_ptr<TRelationFactureRessource> l = CreerLigne();
  l->FIdFacture = IdFacture;
  l->FIdArticle = IdArticle;
  return Ajouter(true, std::move(l));
}

// Refuses nullptr and a line that this table does not hold under that id, for instance one of
// another table whose id happens to be the same.
bool TTableRelationFactureRessource::SupprimerLigne(TRelationFactureRessource*& Ligne) {
  if (!Ligne || LigneParId(Ligne->Id) != Ligne) return false;
  // The day records go first, while the line and its id still exist to find them by; the other
  // order would leave records without a line.
  if (TTableSupplementRelation* t = TableJours()) t->SupprimerDeLigne(Ligne->Id);
  return Supprimer(Ligne);
}

// To be called after records were taken from a line. If some remain, the settled amount is
// adjusted to what is left; if none do, or there is no record table, the line is deleted. The
// caller must not use its pointer afterwards.
void TTableRelationFactureRessource::GarderOuSupprimer(TRelationFactureRessource* Ligne) {
  const TTableSupplementRelation* t = TableJours();
  if (t && t->LigneAvecEnregistrement(Ligne->Id))
    Ligne->AjusterRegle();
  else
    Supprimer(Ligne);
}

// Does nothing unless both the table and the record are of the quantity kind. Services keep
// reservations instead and override this.
void TTableRelationFactureRessource::CopierJour(const TSupplementRelation& Enregistrement,
                                                TRelationFactureRessource& NouvelleLigne) {
  auto* t = dynamic_cast<TTableSupplementRessource*>(TableJours());
  const auto* r = dynamic_cast<const TSupplementRessource*>(&Enregistrement);
  if (t && r) t->AjouterCopie(NouvelleLigne.Id, *r);
}

void TTableRelationFacturePrestation::CopierJour(const TSupplementRelation& Enregistrement,
                                                 TRelationFactureRessource& NouvelleLigne) {
  // A static cast suffices because this class's own TableJours returns the service record table;
  // nullptr stays nullptr through the cast and is tested below.
  auto* t = static_cast<TTableSupplementPrestation*>(TableJours());
  const auto* r = dynamic_cast<const TSupplementPrestation*>(&Enregistrement);
  if (t && r) t->CopierReservation(NouvelleLigne.Id, *r);
}

// Works on a line that exists already and makes none; AjouterQuantiteLigne is the form that does.
// nullptr when the day records are not of the quantity kind.
TSupplementRessource* TTableRelationFactureRessource::AjouterQuantite(int32_t IdLigne, TJour Jour, int32_t Quantite) {
  auto* t = dynamic_cast<TTableSupplementRessource*>(TableJours());
  return t ? t->AjouterQuantite(IdLigne, Jour, Quantite) : nullptr;
}

TSupplementRessource* TTableRelationFactureRessource::FixerQuantite(int32_t IdLigne, TJour Jour, int32_t Quantite) {
  auto* t = dynamic_cast<TTableSupplementRessource*>(TableJours());
  return t ? t->FixerQuantite(IdLigne, Jour, Quantite) : nullptr;
}

bool TTableRelationFactureRessource::RetirerQuantite(int32_t IdLigne, TJour Jour, int32_t Quantite) {
  TRelationFactureRessource* l = LigneParId(IdLigne);
  auto* t = dynamic_cast<TTableSupplementRessource*>(TableJours());
  if (!l || !t) return false;
  // The answer is kept before the line is dealt with, since GarderOuSupprimer may delete it when
  // its last record is gone.
  const bool existait = t->RetirerQuantite(IdLigne, Jour, Quantite);
  GarderOuSupprimer(l);
  return existait;
}

namespace {
// The line of (invoice, item), made when missing; a line made here that
// received no record is taken out again.
template <class FAjout>
auto AvecLigne(TTableRelationFactureRessource& T, int32_t IdFacture, int32_t IdArticle, FAjout&& Ajout) {
  // Remembers whether the line was there before, because only a line made here may be taken out
  // again.
  TRelationFactureRessource* l = T.TrouverLigne(IdFacture, IdArticle);
  const bool nouvelle = !l;
  if (nouvelle) l = T.NouvelleLigne(IdFacture, IdArticle);
  // No line could be made: a null pointer of the type that Ajout returns, without calling it.
  if (!l) return decltype(Ajout(*l))(nullptr);
  auto r = Ajout(*l);
  // Undoes the creation when nothing was recorded, so that a refused addition leaves no empty line
  // on the invoice. A line that existed before stays, whatever the outcome.
  if (!r && nouvelle) T.SupprimerLigne(l);
  return r;
}
}  // namespace

TSupplementRessource* TTableRelationFactureRessource::AjouterQuantiteLigne(int32_t IdFacture, int32_t IdArticle,
                                                                           TJour Jour, int32_t Quantite) {
  // Both tests come before AvecLigne so that a call bound to fail does not create a line and
  // delete it again.
  if (Quantite < 1 || !dynamic_cast<TTableSupplementRessource*>(TableJours())) return nullptr;
  return AvecLigne(*this, IdFacture, IdArticle,
                   [&](TRelationFactureRessource& l) { return AjouterQuantite(l.Id, Jour, Quantite); });
}

// Unlike AjouterQuantiteLigne, it passes on a quantity below 1 as given. If the record table then
// answers nullptr, a line made for this call is removed.
TSupplementRessource* TTableRelationFactureRessource::FixerQuantiteLigne(int32_t IdFacture, int32_t IdArticle,
                                                                         TJour Jour, int32_t Quantite) {
  if (!dynamic_cast<TTableSupplementRessource*>(TableJours())) return nullptr;
  return AvecLigne(*this, IdFacture, IdArticle,
                   [&](TRelationFactureRessource& l) { return FixerQuantite(l.Id, Jour, Quantite); });
}

// False when there is no such line. When the last record goes, the line goes with it, so a pointer
// held from before the call may be stale.
bool TTableRelationFactureRessource::RetirerQuantiteLigne(int32_t IdFacture, int32_t IdArticle, TJour Jour,
                                                          int32_t Quantite) {
  const TRelationFactureRessource* l = TrouverLigne(IdFacture, IdArticle);
  return l && RetirerQuantite(l->Id, Jour, Quantite);
}

void TTableRelationFactureRessource::SupprimerJourLigne(int32_t IdFacture, int32_t IdArticle, TJour Jour) {
  if (TRelationFactureRessource* l = TrouverLigne(IdFacture, IdArticle)) {
    l->SupprimerJour(Jour);
    GarderOuSupprimer(l);
  }
}

// Lines left without a record are deleted during the loop, which runs on the list LignesFacture
// copied beforehand. Lines that keep other days have their settled amount adjusted.
void TTableRelationFactureRessource::SupprimerJourFacture(int32_t IdFacture, TJour Jour) {
  for (TRelationFactureRessource* l : LignesFacture(IdFacture)) {
    l->SupprimerJour(Jour);
    GarderOuSupprimer(l);
  }
}

// The answer for tables whose lines are not meals; TTableRelationFactureRepas overrides it with a
// real count.
int32_t TTableRelationFactureRessource::QuantiteRepasJour(int32_t, TJour, uint8_t) const { return 0; }

int32_t TTableRelationFactureRepas::QuantiteRepasJour(int32_t IdFacture, TJour Jour, uint8_t Type) const {
  // Only types 0 and 1 are counted; anything higher answers 0 without walking the lines.
  if (Type > 1) return 0;
  int64_t q = 0;
  for (const TRelationFactureRessource* l : LignesFacture(IdFacture))
    if (static_cast<const TRelationFactureRepas*>(l)->TypeRepas() == Type) q += l->QuantiteJour(Jour);
  return BornerMontant(q);
}

// --- services -------------------------------------------------------------------------------------------

TSupplementPrestation* TTableRelationFacturePrestation::AjouterReservation(int32_t IdFacture, int32_t IdPrestation,
                                                                           int32_t Debut, int32_t Duree) {
  // Tested before AvecLigne, so that without a record table no line is made.
  auto* t = static_cast<TTableSupplementPrestation*>(TableJours());
  if (!t) return nullptr;
  return AvecLigne(*this, IdFacture, IdPrestation,
                   [&](TRelationFactureRessource& l) { return t->AjouterReservation(l.Id, Debut, Duree); });
}

TSupplementPrestation* TTableRelationFacturePrestation::ReservationLigne(int32_t IdFacture, int32_t IdPrestation,
                                                                         int32_t Debut) const {
  const TRelationFacturePrestation* l = LignePrestation(IdFacture, IdPrestation);
  return l ? l->Reservation(Debut) : nullptr;
}

// Takes the caller's pointer by reference and leaves it null in every case, even when no line was
// found and nothing was deleted.
void TTableRelationFacturePrestation::SupprimerReservation(int32_t IdFacture, TSupplementPrestation*& Reservation) {
  if (!Reservation) return;
  // The line is found through the item the reservation itself names, so this must be read before
  // the reservation is deleted.
  TRelationFacturePrestation* l = LignePrestation(IdFacture, Reservation->IdArticle());
  if (l) {
    l->SupprimerReservation(Reservation);
    GarderOuSupprimer(l);
  }
  Reservation = nullptr;
}

bool TTableRelationFacturePrestation::PourChaqueLigneForfait(int32_t IdForfait, void* Param, TFonctionParcours Fonction,
                                                             void* Contexte) const {
  // The probe has to be a TRelationFacturePrestation, as the forfait comparer casts to that class
  // and reads its field. The lowest item value puts it ahead of the forfait's first line, and the
  // lines come in item order.
  TRelationFacturePrestation sonde;
  sonde.FIdForfait = IdForfait;
  sonde.FIdArticle = INT32_MIN;
  return ParcourirListe(
      SuiteIndex(*this, IndexForfait, sonde,
                 [IdForfait](const TRelationFacturePrestation& R) { return R.FIdForfait == IdForfait; }),
      Param, Fonction, Contexte);
}

// An id of 0 or below answers False without a search. Otherwise the walk stops at the first line
// found, so the cost does not grow with the number of lines.
bool TTableRelationFacturePrestation::ForfaitUtilise(int32_t IdForfait) const {
  return IdForfait > 0 && PourChaqueLigneForfait(IdForfait, nullptr, ArreterAuPremier);
}

// --- line state -----------------------------------------------------------------------------------------

void TTableRelationFactureRessource::FixerActif(int32_t IdFacture, int32_t IdArticle, bool Avec) {
  if (TRelationFactureRessource* l = TrouverLigne(IdFacture, IdArticle)) l->FixerActif(Avec);
}

// Switching a line off also detaches it from its forfait, before the state changes. Switching it
// on again here does not bring the forfait back.
void TTableRelationFacturePrestation::FixerActif(int32_t IdFacture, int32_t IdArticle, bool Avec) {
  TRelationFactureRessource* l = TrouverLigne(IdFacture, IdArticle);
  if (!l) return;
  if (!Avec) l->FixerForfait(nullptr);
  l->FixerActif(Avec);
}

void TTableRelationFactureRessource::AppliquerPartenaire(int32_t IdFacture, int32_t IdArticle, bool Avec) {
  TRelationFactureRessource* l = TrouverLigne(IdFacture, IdArticle);
  // An inactive line is left as it is, whether the partner is being applied or removed.
  if (l && l->FActif) l->AppliquerPartenaire(Avec);
}

void TTableRelationFactureRessource::InitialiserLigne(int32_t IdFacture, int32_t IdArticle, int32_t Taux) {
  if (TRelationFactureRessource* l = TrouverLigne(IdFacture, IdArticle)) l->Initialiser(Taux);
}

void TTableRelationFactureRessource::AppliquerProduitPartenaireFacture(int32_t IdFacture, const TKOVAArticle* Produit) {
  for (TRelationFactureRessource* l : LignesFacture(IdFacture)) l->AppliquerProduitPartenaire(Produit);
}

// --- settling -------------------------------------------------------------------------------------------

void TTableRelationFactureRessource::RepartirReglement(int32_t IdFacture, int32_t& Montant) {
  // Spreads a payment over the lines in item order, setting each settled amount rather than adding
  // to it. With nets of 50, 30 and 40 and a payment of 70, the lines get 50 and 20, the third
  // keeps what it had, and Montant ends at 0. With a payment of 150, all three are filled and
  // Montant returns the 30 left over, for the caller to place elsewhere.
  if (Montant <= 0) return;
  for (TRelationFactureRessource* l : LignesFacture(IdFacture)) {
    // A net below 0 (a discount above the gross) takes nothing.
    const int32_t net = std::max(0, l->MontantNet());
    if (net < Montant) {
      l->SetRegle(net);
      Montant -= net;
    } else {
      l->SetRegle(Montant);
      Montant = 0;
      return;
    }
  }
}

void TTableRelationFactureRessource::RetirerReglement(int32_t IdFacture, int32_t& Montant) {
  // Takes a payment back from the lines in the same order as RepartirReglement fills them. With 50
  // and 20 settled and 60 to withdraw, the first line drops to 0, the second to 10, and Montant
  // ends at 0. What the lines could not cover stays in Montant.
  if (Montant <= 0) return;
  for (TRelationFactureRessource* l : LignesFacture(IdFacture)) {
    const int32_t regle = l->FRegle;
    if (regle < Montant) {
      l->SetRegle(0);
      Montant -= regle;
    } else {
      l->SetRegle(regle - Montant);
      Montant = 0;
      return;
    }
  }
}

// --- deleting, copying -----------------------------------------------------------------------------------

void TTableRelationFactureRessource::SupprimerLignesFacture(int32_t IdFacture) {
  // SupprimerLigne takes its pointer by reference; here that is the loop's own variable, a copy
  // out of the list, so the walk goes on undisturbed. Each line's day records go with it.
  for (TRelationFactureRessource* l : LignesFacture(IdFacture)) SupprimerLigne(l);
}

TRelationFactureRessource* TTableRelationFactureRessource::CopierLigne(int32_t IdFacture,
                                                                       const TRelationFactureRessource* Ligne) {
  if (!Ligne) return nullptr;
  // The copy keeps the item and changes the invoice. When the table makes no line, nothing at all
  // is copied.
  TRelationFactureRessource* n = NouvelleLigne(IdFacture, Ligne->FIdArticle);
  if (!n) return nullptr;
  // The settled amount is copied along with the discounts, the partner's rate and the state. These
  // fields are in no index, so they can be written directly.
  n->FRegle = Ligne->FRegle;
  n->FMontantRemise = Ligne->FMontantRemise;
  n->FTauxRemiseSaisi = Ligne->FTauxRemiseSaisi;
  n->FTauxPartenaire = Ligne->FTauxPartenaire;
  n->FActif = Ligne->FActif;
  if (const auto* p = dynamic_cast<const TRelationFacturePrestation*>(Ligne))
    n->ChangerCle(&TRelationFacturePrestation::FIdForfait, p->FIdForfait);
  struct TContexte {
    TTableRelationFactureRessource* Table;
    TRelationFactureRessource* Nouvelle;
  } c{this, n};
  // The day records are copied last, once the new line has its id to attach them to. The callback
  // captures nothing, so the table and the new line reach it through the context. CopierJour is
  // virtual in effect: services copy reservations, the other kinds quantities.
  Ligne->PourChaqueJour(
      nullptr,
      [](void* Ctx, TKOVAArticle* R, void*) {
        auto& c = *static_cast<TContexte*>(Ctx);
        c.Table->CopierJour(*static_cast<TSupplementRelation*>(R), *c.Nouvelle);
        return false;
      },
      &c);
  return n;
}

// --- walks ------------------------------------------------------------------------------------------------

bool TTableRelationFactureRessource::PourChaqueLigneFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction,
                                                            void* Contexte) const {
  // The list is taken before the first callback, so a line the callback adds is not visited. True
  // means that the callback stopped the walk.
  for (TRelationFactureRessource* l : LignesFacture(IdFacture))
    if (Fonction(Contexte, l, Param)) return true;
  return false;
}

bool TTableRelationFactureRessource::PourChaqueJourFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction,
                                                           void* Contexte) const {
  for (const TRelationFactureRessource* l : LignesFacture(IdFacture))
    if (l->PourChaqueJour(Param, Fonction, Contexte)) return true;
  return false;
}

bool TTableRelationFactureRessource::PourChaqueLigneArticle(int32_t IdArticle, void* Param, TFonctionParcours Fonction,
                                                            void* Contexte) const {
  // Same probe as for an invoice, with the roles exchanged: the item is fixed and the invoice
  // starts at its lowest value, so the lines come in invoice order.
  TRelationFactureRessource sonde;
  sonde.FIdArticle = IdArticle;
  sonde.FIdFacture = INT32_MIN;
  return ParcourirListe(
      SuiteIndex(*this, IndexArticle, sonde,
                 [IdArticle](const TRelationFactureRessource& R) { return R.FIdArticle == IdArticle; }),
      Param, Fonction, Contexte);
}

bool TTableRelationFactureRessource::PourChaqueJourLigne(int32_t IdLigne, void* Param, TFonctionParcours Fonction,
                                                         void* Contexte) const {
  const TRelationFactureRessource* l = LigneParId(IdLigne);
  return l && l->PourChaqueJour(Param, Fonction, Contexte);
}

bool TTableRelationFactureRessource::PourChaqueArticleFacture(int32_t IdFacture, void* Param,
                                                              TFonctionParcours Fonction, void* Contexte) const {
  // A line whose item is gone passes nothing.
  for (const TRelationFactureRessource* l : LignesFacture(IdFacture))
    if (TKOVAArticle* a = Element(l->FIdArticle); a && Fonction(Contexte, a, Param)) return true;
  return false;
}

// Any line counts as use, including an inactive one, since the walk does not look at the line's
// state.
bool TTableRelationFactureRessource::ArticleUtilise(int32_t IdArticle) const {
  return PourChaqueLigneArticle(IdArticle, nullptr, ArreterAuPremier);
}

// Without an owning base there is no last day, and INT32_MAX leaves walks open-ended.
TJour TTableRelationFactureRessource::DernierJourBase() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->DernierJour() : INT32_MAX;
}

bool TTableRelationFactureRessource::PourChaqueJourArticle(int32_t IdArticle, TJour Jour, void* Param,
                                                           TFonctionParcours Fonction, void* Contexte) const {
  // The item's lines are gathered first and their days walked afterwards, from Jour to the base's
  // last day. Records come line by line, so dates can jump back between one line and the next: a
  // callback must not take the first as the earliest.
  std::vector<TKOVAArticle*> lignes;
  PourChaqueLigneArticle(IdArticle, &lignes, AjouterArticleListe);
  const TJour fin = DernierJourBase();
  for (const TKOVAArticle* l : lignes)
    if (L(l).PourChaqueJourEntre(Jour, fin, Param, Fonction, Contexte)) return true;
  return false;
}

bool TTableRelationFactureRessource::ArticleFactureValideDepuis(int32_t IdArticle, TJour Jour) const {
  // The callback answers True for a record of a validated invoice, which ends the walk at once and
  // becomes the result.
  return PourChaqueJourArticle(IdArticle, Jour, nullptr, [](void*, TKOVAArticle* R, void*) {
    return static_cast<TSupplementRelation*>(R)->FactureValidee();
  });
}

TJour TTableRelationFactureRessource::DernierJourFactureValide(int32_t IdArticle, TJour Jour) const {
  // Starts from Jour, so Jour itself comes back when no validated record is found. The callback
  // always answers False because all records must be seen: they are not in date order across
  // lines. From day 100, validated records on days 104 and 102 give 104.
  TJour dernier = Jour;
  PourChaqueJourArticle(IdArticle, Jour, &dernier, [](void*, TKOVAArticle* A, void* Param) {
    const auto* r = static_cast<TSupplementRelation*>(A);
    if (r->FactureValidee()) *static_cast<TJour*>(Param) = std::max(*static_cast<TJour*>(Param), r->JourTarif());
    return false;
  });
  return dernier;
}

// --- the check ---------------------------------------------------------------------------------------------

void TTableRelationFactureRessource::Verifier() {
  TInterfacePatience* p = FichePatience();
  const TTableSupplementRelation* t = TableJours();
  // Walks a copy of the index order, as Supprimer changes the index itself. A line without any day
  // record is removed directly, there being no records to delete first. Without a record table
  // nothing can be judged, and all lines stay.
  for (TRelationFactureRessource* l : EnLignes(Tri(IndexFacture)->Articles)) {
    if (p) p->AvancerJauge2(1);
    if (t && !t->LigneAvecEnregistrement(l->Id)) Supprimer(l);
  }
}
