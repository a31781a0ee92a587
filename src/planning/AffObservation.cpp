/*
 * Mirrors the base's remarks as rows that hold only the remark's Id and a tick; the text is looked
 * up in the base whenever it is needed. Remplir creates the rows unticked, so Cocher has to follow
 * it to show a sale's state. The index sorts on both tick and text.
 */
#include "planning/AffObservation.h"

#include <memory>
#include <vector>

#include "model/KOVABase.h"
#include "model/Observation.h"
#include "model/Vente.h"

namespace {

int ComparerCocheTexte(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TAffObservation*>(A);
  const auto* b = static_cast<const TAffObservation*>(B);
  if (a->Coche != b->Coche) return a->Coche ? -1 : 1;
  const auto* t = static_cast<const TTableAffObservation*>(a->TableProprietaire());
  // A row whose remark is gone compares as empty text, so it comes first among rows with the same
  // tick.
  const int c = t ? t->Libelle(a).compare(t->Libelle(b)) : 0;
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

TTableAffObservation::TTableAffObservation(TComposant* AOwner, bool PossedeArticles)
    : TTableArticle(AOwner, PossedeArticles) {
  AjouterIndex(true, {ComparerCocheTexte});
}

TObservation* TTableAffObservation::Observation(const TAffObservation* Ligne) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && Ligne ? b->TableObservation->ChercherParId(Ligne->IdObservation) : nullptr;
}

std::string TTableAffObservation::Libelle(const TAffObservation* Ligne) const {
  const TObservation* o = Observation(Ligne);
  return o ? o->Libelle : std::string();
}

void TTableAffObservation::Remplir() {
  Vider();
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  for (const TKOVAArticle* a : b->TableObservation->Articles) {
    auto l = std::make_unique<TAffObservation>(this);
    l->IdObservation = a->Id;
    TAffObservation* Ligne = Ajouter(true, std::move(l));
    if (Ligne && a->EstSelectionne()) Selectionner(Ligne->Id);
  }
}

void TTableAffObservation::Cocher(const TVente* Vente) {
  for (TKOVAArticle* a : Articles) {
    auto* l = static_cast<TAffObservation*>(a);
    l->Coche = Vente && Vente->AObservation(l->IdObservation) ? 1 : 0;
  }
  // Coche is the first sort key and was just written directly into the rows, so the index order is
  // stale until this call.
  TrierIndex();
}
