/*
 * Keeps a table of links between invoices and supplements, each link being a pair of ids, so that
 * either side can have many of the other. The table has one index per direction, and Liens reads
 * the run of links for one id from the index asked for. Lookups, bulk deletions, walks and the
 * in-use test all start from that list. Two of the walks go one step further and resolve the other
 * id through the owning base, handing over the invoice or supplement instead of the link.
 */
#include "model/RelationFactureSuppEx.h"

#include <climits>

#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/PrixFacture.h"
#include "model/SuiteIndex.h"
#include "model/SupplementEx.h"

namespace {
const char* const ErreurLectureRelationFactureSuppEx = "WinRelationFactureSupplementEx : Erreur de lecture";
const char* const ErreurEcritureRelationFactureSuppEx = "WinRelationFactureSupplementEx : Erreur d'écriture";

// The cast is unchecked, so only articles of this table may be passed in.
const TRelationFactureSuppEx& L(const TKOVAArticle* A) { return *static_cast<const TRelationFactureSuppEx*>(A); }
int ComparerFacture(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(L(A).IdFacture(), L(B).IdFacture());
}
int ComparerSupplement(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(L(A).IdSupplementEx(), L(B).IdSupplementEx());
}

// Fonction(Contexte, the record the link names, Param), links whose record
// is gone skipped.
template <class FRecord>
bool ParcourirNommes(const std::vector<TKOVAArticle*>& Liens, FRecord&& Nomme, void* Param, TFonctionParcours Fonction,
                     void* Contexte) {
  // Fonction returning true ends the walk and makes the result true; an empty list gives false.
  // Each link is read when its turn comes, so Fonction must leave the links still to come alive.
  for (TKOVAArticle* l : Liens)
    if (TKOVAArticle* a = Nomme(L(l)); a && Fonction(Contexte, a, Param)) return true;
  return false;
}
}  // namespace

bool TRelationFactureSuppEx::SetIdFacture(int32_t Id) {
  // Both invoices: the one the link leaves and the one it joins.
  return ChangerClePrix(*this, &TRelationFactureSuppEx::FIdFacture, Id, true);
}

bool TRelationFactureSuppEx::SetIdSupplementEx(int32_t Id) { return ChangerClePrix(*this, &TRelationFactureSuppEx::FIdSupplementEx, Id); }

TTableRelationFactureSuppEx::TTableRelationFactureSuppEx(TComposant* AOwner, bool Possede)
    : TTableArticle(AOwner, Possede) {
  // Liens picks an index by number, so the order of these two calls has to agree with IndexFacture
  // and IndexSupplement. The second comparer sorts links that share the first key.
  AjouterIndex(false, {ComparerFacture, ComparerSupplement});
  AjouterIndex(false, {ComparerSupplement, ComparerFacture});
}

int64_t TTableRelationFactureSuppEx::TailleFlux() { return flux_table::TailleTable<TRelationFactureSuppEx>(*this); }

bool TTableRelationFactureSuppEx::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TRelationFactureSuppEx>(*this, F, Nombre, {ErreurLectureRelationFactureSuppEx});
}

bool TTableRelationFactureSuppEx::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TRelationFactureSuppEx>(*this, F, ErreurEcritureRelationFactureSuppEx);
}

std::vector<TKOVAArticle*> TTableRelationFactureSuppEx::Liens(int N, int32_t Cle) const {
  // The probe holds the wanted key and the smallest possible value for the other one, so no link
  // with that key sorts before it. With pairs (5,2), (7,3), (7,9), (8,1) and invoice 7, the probe
  // is (7, INT32_MIN) and the result is (7,3), (7,9).
  TRelationFactureSuppEx sonde;
  sonde.FIdFacture = N == IndexFacture ? Cle : INT32_MIN;
  sonde.FIdSupplementEx = N == IndexFacture ? INT32_MIN : Cle;
  return SuiteIndex(*this, N, sonde, [N, Cle](const TRelationFactureSuppEx& l) {
    return (N == IndexFacture ? l.FIdFacture : l.FIdSupplementEx) == Cle;
  });
}

TRelationFactureSuppEx* TTableRelationFactureSuppEx::AjouterLien(int32_t IdFacture, int32_t IdSupplementEx) {
  auto l = std::make_unique<TRelationFactureSuppEx>(this);
  // Both keys are set before Ajouter, because the index comparers read them to place the link.
  l->FIdFacture = IdFacture;
  l->FIdSupplementEx = IdSupplementEx;
  return Ajouter(true, std::move(l));
}

TRelationFactureSuppEx* TTableRelationFactureSuppEx::ChercherLien(int32_t IdFacture, int32_t IdSupplementEx) const {
  // Scans the invoice's links in supplement order and returns the first match, or null.
  for (TKOVAArticle* a : Liens(IndexFacture, IdFacture))
    if (L(a).FIdSupplementEx == IdSupplementEx) return static_cast<TRelationFactureSuppEx*>(a);
  return nullptr;
}

void TTableRelationFactureSuppEx::SupprimerLien(TRelationFactureSuppEx*& Lien) {
  // Ignoring null lets SupprimerLienFactureSupplement pass on a failed search unchecked.
  if (Lien) Supprimer(Lien);
}

void TTableRelationFactureSuppEx::SupprimerLienFactureSupplement(int32_t IdFacture, int32_t IdSupplementEx) {
  TRelationFactureSuppEx* l = ChercherLien(IdFacture, IdSupplementEx);
  SupprimerLien(l);
}

void TTableRelationFactureSuppEx::SupprimerLiensFacture(int32_t IdFacture) {
  // Liens returns a separate vector, so deleting links does not disturb the loop as the index
  // shrinks.
  for (TKOVAArticle* a : Liens(IndexFacture, IdFacture)) Supprimer(a);
}

void TTableRelationFactureSuppEx::SupprimerLiensSupplement(int32_t IdSupplementEx) {
  for (TKOVAArticle* a : Liens(IndexSupplement, IdSupplementEx)) Supprimer(a);
}

bool TTableRelationFactureSuppEx::PourChaqueLienFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction,
                                                        void* Contexte) const {
  // Fonction receives the links here, not the supplements they name.
  return ParcourirListe(Liens(IndexFacture, IdFacture), Param, Fonction, Contexte);
}

bool TTableRelationFactureSuppEx::PourChaqueLienSupplement(int32_t IdSupplementEx, void* Param,
                                                           TFonctionParcours Fonction, void* Contexte) const {
  return ParcourirListe(Liens(IndexSupplement, IdSupplementEx), Param, Fonction, Contexte);
}

bool TTableRelationFactureSuppEx::PourChaqueSupplementFacture(int32_t IdFacture, void* Param,
                                                              TFonctionParcours Fonction, void* Contexte) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  // Without an owning base the ids cannot be resolved, so the result is the same as for a walk
  // that nothing stopped.
  if (!b) return false;
  return ParcourirNommes(
      Liens(IndexFacture, IdFacture),
      [b](const TRelationFactureSuppEx& l) { return b->TableSupplementEx->SupplementParId(l.IdSupplementEx()); }, Param,
      Fonction, Contexte);
}

bool TTableRelationFactureSuppEx::PourChaqueFactureSupplement(int32_t IdSupplementEx, void* Param,
                                                              TFonctionParcours Fonction, void* Contexte) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return false;
  return ParcourirNommes(
      Liens(IndexSupplement, IdSupplementEx),
      [b](const TRelationFactureSuppEx& l) { return b->TableFacture->FactureParId(l.IdFacture()); }, Param, Fonction,
      Contexte);
}

bool TTableRelationFactureSuppEx::SupplementUtilise(int32_t IdSupplementEx) const {
  // One link is enough, even if its invoice no longer exists, since no record is looked up.
  return !Liens(IndexSupplement, IdSupplementEx).empty();
}
