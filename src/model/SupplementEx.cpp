/*
 * Manages items that are billed through relations to invoices, with their price held apart in the
 * base's tariff table under the item's Id. Creer gives an item its opening tariff, Tarif finds it
 * again, and the amounts and group totals are read from it. Supprimer takes the relations, the
 * record and the tariffs away together. SupprimerDeFacture and RattacherFacture undo and make the
 * links of an invoice, and Verifier fills in missing names and tariffs. Outside a base an item has
 * no tariff and its amounts are 0.
 */
#include "model/SupplementEx.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureSuppEx.h"
#include "model/TarifCompose.h"

namespace {
const char* const ErreurLectureSupplementEx = "WinSupplementEx : Erreur de lecture";
const char* const ErreurEcritureSupplementEx = "WinSupplementEx : Erreur d'écriture";

// --- the invoice relations of the extra-supplement lines -------------------------------

// Deletes the relations of the item.
void SupprimerRelationsSupplement(TKOVABase& B, int32_t IdSupplement) {
  B.TableRelationFactureSuppEx->SupprimerLiensSupplement(IdSupplement);
}
// Deletes the relations of the invoice and answers the items they named.
std::vector<int32_t> SupprimerRelationsFacture(TKOVABase& B, int32_t IdFacture) {
  std::vector<TKOVAArticle*> liens;
  B.TableRelationFactureSuppEx->PourChaqueLienFacture(IdFacture, &liens, AjouterArticleListe);
  std::vector<int32_t> ids;
  // The item Ids are copied out before SupprimerLiensFacture deletes the relations that hold them.
  for (const TKOVAArticle* l : liens) ids.push_back(static_cast<const TRelationFactureSuppEx*>(l)->IdSupplementEx());
  B.TableRelationFactureSuppEx->SupprimerLiensFacture(IdFacture);
  return ids;
}
// True when a relation of any invoice names the item.
bool SupplementDeFacture(const TKOVABase& B, int32_t IdSupplement) {
  return B.TableRelationFactureSuppEx->SupplementUtilise(IdSupplement);
}
// Adds the relation (invoice, item).
void AjouterRelationFacture(TKOVABase& B, int32_t IdFacture, int32_t IdSupplement) {
  B.TableRelationFactureSuppEx->AjouterLien(IdFacture, IdSupplement);
}

const TSupplementEx& S(const TKOVAArticle* A) { return *static_cast<const TSupplementEx*>(A); }
}  // namespace

// --- TSupplementEx -------------------------------------------------------------------------------------

TTarifCompose* TSupplementEx::Tarif() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableTarifSupplementEx->TarifDeRang(Id, 0) : nullptr;
}

// The three amounts are for one unit: at a tariff of 500 and a quantity of 3 this answers 500. The
// quantity is applied only in the group and display methods below, which pass it to the tariff.
int32_t TSupplementEx::MontantTTC() const {
  const TTarifCompose* t = Tarif();
  return t ? t->Montant() : 0;
}
int32_t TSupplementEx::MontantTVA() const {
  const TTarifCompose* t = Tarif();
  return t ? t->MontantTVA() : 0;
}
int32_t TSupplementEx::MontantHT() const {
  const TTarifCompose* t = Tarif();
  return t ? t->MontantHT() : 0;
}
std::string TSupplementEx::MontantTTCTexte() const { return Couper(FormaterMontant(MontantTTC()), 255); }
std::string TSupplementEx::MontantTVATexte() const { return Couper(FormaterMontant(MontantTVA()), 255); }
std::string TSupplementEx::MontantHTTexte() const { return Couper(FormaterMontant(MontantHT()), 255); }

void TSupplementEx::AjouterGroupesCompte(TTableGroupeCompte& Table) const {
  if (const TTarifCompose* t = Tarif()) t->AjouterGroupesCompte(Table, FQuantite);
}
void TSupplementEx::AjouterGroupesTVA(TTableGroupeTVA& Table) const {
  if (const TTarifCompose* t = Tarif()) t->AjouterGroupesTVAApplicable(Table, Id, FQuantite);
}
void TSupplementEx::AjouterAffichageTVA(TTableAffichageTVA& Table) const {
  if (const TTarifCompose* t = Tarif()) t->AjouterAffichageTVA(Table, FQuantite);
}

// The quantity weighs on invoice totals, so it is written through EcrireChampPrix rather than
// directly.
void TSupplementEx::SetQuantite(int32_t N) { EcrireChampPrix(*this, FQuantite, N); }

// --- TTableSupplementEx --------------------------------------------------------------------------------

TTableSupplementEx::TTableSupplementEx(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // Equal keys are allowed in both indexes, since several items can share a sale or a day.
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 return flux_table::Comparer3(S(A).IdVente, S(B).IdVente);
               }});
  AjouterIndex(
      true, {[](const TKOVAArticle* A, const TKOVAArticle* B) { return flux_table::Comparer3(S(A).Jour, S(B).Jour); }});
  SurVerification = [this](TBase*) { Verifier(); };
}

int64_t TTableSupplementEx::TailleFlux() { return flux_table::TailleTable<TSupplementEx>(*this); }

bool TTableSupplementEx::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TSupplementEx>(*this, F, Nombre, {ErreurLectureSupplementEx});
}

bool TTableSupplementEx::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TSupplementEx>(*this, F, ErreurEcritureSupplementEx);
}

bool TTableSupplementEx::SetNom(TSupplementEx* Item, const std::string& Nom) {
  // A name that is too long is refused here, whereas Creer cuts it to the same length.
  if (!Item || !TexteAccepte(TSupplementEx::LongueurNom, Nom)) return false;
  // No index sorts on the name.
  Item->Nom = Nom;
  return true;
}

TSupplementEx* TTableSupplementEx::Creer(const std::string& Nom, TJour Jour) {
  auto n = std::make_unique<TSupplementEx>(this);
  n->Nom = Couper(Nom, TSupplementEx::LongueurNom);
  // The day is a sort key of index 1 and so is set before Ajouter. IdVente is left at its default.
  n->Jour = Jour;
  TSupplementEx* x = Ajouter(true, std::move(n));
  if (!x) return nullptr;
  // The tariff is filed under the item's Id, so it can be added only once the item is accepted.
  // Without it Tarif would answer nullptr.
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableTarifSupplementEx->AjouterTarifDebut(x->Id, 0, 0);
  return x;
}

TSupplementEx* TTableSupplementEx::Copier(const TSupplementEx* Item) {
  if (!Item) return nullptr;
  // The copy takes the name, the day and the tariff; the sale, the quantity and the invoice
  // relations are not carried over.
  TSupplementEx* x = Creer(Item->Nom, Item->Jour);
  if (TKOVABase* b = KOVABaseProprietaire(this); x && b)
    if (const TTarifCompose* t = Item->Tarif()) b->TableTarifSupplementEx->CopierTarif(x->Id, t);
  return x;
}

bool TTableSupplementEx::Supprimer(TSupplementEx*& Item) {
  // The item must be the very record this table holds under that Id; one from another table is
  // refused before any relation is touched.
  if (!Item || ArticleParId(Item->Id) != Item) return false;
  const int32_t id = Item->Id;
  TKOVABase* b = KOVABaseProprietaire(this);
  // The relations go first, so that none is left naming a deleted item.
  if (b) SupprimerRelationsSupplement(*b, id);
  // The qualified name is needed: this method hides the inherited one, and a plain call would call
  // itself.
  if (!TTableArticle::Supprimer(Item)) return false;
  // The item gone, its tariff is not kept.
  if (b) b->TableTarifSupplementEx->SupprimerTarifsElement(id, 0, 0);
  return true;
}

void TTableSupplementEx::SupprimerDeFacture(int32_t IdFacture) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  // This invoice's relations are deleted before the test, otherwise each item would still appear
  // in use. If invoice 5 names items 8 and 9 and invoice 6 names 9, removing invoice 5 deletes 8
  // and keeps 9.
  for (int32_t id : SupprimerRelationsFacture(*b, IdFacture))
    if (TSupplementEx* x = SupplementParId(id); x && !SupplementDeFacture(*b, id)) Supprimer(x);
}

void TTableSupplementEx::RattacherFacture(int32_t IdVente, int32_t IdFacture) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  // The relations go into another table, so adding them does not disturb this walk. The whole
  // index is read, and each item of the sale gets its link.
  for (TKOVAArticle* a : Tri(0)->Articles)
    if (S(a).IdVente == IdVente) AjouterRelationFacture(*b, IdFacture, a->Id);
}

void TTableSupplementEx::Verifier() {
  TKOVABase* b = KOVABaseProprietaire(this);
  TInterfacePatience* p = FichePatience();
  const std::vector<TKOVAArticle*> ordre = Articles;
  for (TKOVAArticle* a : ordre) {
    if (p) p->AvancerJauge2(1);
    auto* x = static_cast<TSupplementEx*>(a);
    // Names need not be unique here, so one placeholder serves all the unnamed items. Only an
    // empty name is replaced; one made of spaces stays.
    if (x->Nom.empty()) SetNom(x, "Sans nom");
    // An item without a tariff would count as 0 everywhere and leave Copier nothing to copy.
    if (b && !x->Tarif()) b->TableTarifSupplementEx->AjouterTarifDebut(x->Id, 0, 0);
  }
}
