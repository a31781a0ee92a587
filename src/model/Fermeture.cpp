/*
 * Keeps closures, each a range of days from PremierJour to DernierJour, in a table that is read
 * from and written to a stream. The work on ranges goes through Plages(), which finds, closes,
 * opens and counts days. Closing goes through AjouterFermeture, which refuses a range where
 * Occupee finds a stay or a supplement; opening has no such check. Toggling a range or moving one
 * end of a closure comes down to these same two operations.
 */
#include "model/Fermeture.h"

#include <algorithm>

#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"

namespace {
const char* const ErreurLectureFermeture = "WinFermeture : Erreur de lecture";
const char* const ErreurEcritureFermeture = "WinFermeture : Erreur d'écriture";

const TFermeture& F(const TKOVAArticle* A) { return *static_cast<const TFermeture*>(A); }
}  // namespace

TTableFermeture::TTableFermeture(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // Two orders are kept, by first day and by last day; ComparerId settles ties, so closures that
  // share a day still have a fixed order.
  AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                         return flux_table::Comparer3(F(A).PremierJour, F(B).PremierJour);
                       },
                       ComparerId});
  AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                         return flux_table::Comparer3(F(A).DernierJour, F(B).DernierJour);
                       },
                       ComparerId});
}

int64_t TTableFermeture::TailleFlux() { return flux_table::TailleTable<TFermeture>(*this); }

bool TTableFermeture::LireFlux(TFlux& Flux, int32_t& Nombre) {
  return flux_table::LireTable<TFermeture>(*this, Flux, Nombre, {ErreurLectureFermeture});
}

bool TTableFermeture::EcrireFlux(TFlux& Flux) {
  return flux_table::EcrireTable<TFermeture>(*this, Flux, ErreurEcritureFermeture);
}

TFermeture* TTableFermeture::FermetureDuJour(TJour Jour) const { return Plages().Contenant(Jour); }

bool TTableFermeture::Occupee(TJour De, TJour A) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  // Without a base there is nothing to search, and the range counts as free.
  if (!b) return false;
  // ArreterAuPremier ends each walk at its first find, and the supplements are searched only if no
  // stay was found.
  return b->TableSejour->PourChaqueSejourEntre(De, A, nullptr, ArreterAuPremier) ||
         b->TableSupplementPrestation->PourChaqueEntre(De, A, nullptr, ArreterAuPremier);
}

bool TTableFermeture::AjouterFermeture(TJour Jour1, TJour Jour2) {
  // The two days may come in either order: 12 and 8 close days 8 to 12.
  const TJour de = std::min(Jour1, Jour2), a = std::max(Jour1, Jour2);
  if (Occupee(de, a)) return false;
  return Plages().Bloquer(de, a);
}

void TTableFermeture::RetirerFermeture(TJour Jour1, TJour Jour2) { Plages().Liberer(Jour1, Jour2); }

bool TTableFermeture::BasculerFermeture(TJour Jour1, TJour Jour2) {
  // Jour1 alone decides. If it is closed the whole range is opened, even where other days were
  // open already; otherwise the whole range is closed, which can fail.
  if (FermetureDuJour(Jour1)) {
    RetirerFermeture(Jour1, Jour2);
    return true;
  }
  return AjouterFermeture(Jour1, Jour2);
}

void TTableFermeture::SupprimerSelection() {
  // The selection is copied before anything is deleted, since deleting could shift the positions
  // being counted through.
  std::vector<TKOVAArticle*> choisies;
  for (int i = 0; i < NombreSelectionnes(); ++i)
    if (TKOVAArticle* a = ArticleSelectionne(i)) choisies.push_back(a);
  for (TKOVAArticle* a : choisies) Supprimer(a);
}

bool TTableFermeture::PourChaqueFermeture(TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                                          void* Sender) const {
  return Plages().PourChaque(De, A, Param, Fonction, Sender);
}

bool TTableFermeture::PourChaqueFermeture(TJour De, TJour A,
                                          const std::function<bool(TJour Premier, TJour Dernier)>& Fonction) const {
  auto Appel = [](void*, TKOVAArticle* Article, void* Param) {
    const auto* f = static_cast<const TFermeture*>(Article);
    return (*static_cast<const std::function<bool(TJour, TJour)>*>(Param))(f->PremierJour, f->DernierJour);
  };
  // The function travels through the untyped Param, hence the const_cast; Appel restores the const
  // before calling it.
  return PourChaqueFermeture(De, A, const_cast<std::function<bool(TJour, TJour)>*>(&Fonction), Appel);
}

int32_t TTableFermeture::NombreJoursFermes(TJour De, TJour A) const {
  return static_cast<int32_t>(std::min<int64_t>(Plages().NombreDans(De, A), INT32_MAX));
}

bool TTableFermeture::FermeturePendant(TJour De, TJour A) const {
  return PourChaqueFermeture(De, A, nullptr, ArreterAuPremier);
}

bool TTableFermeture::SetPremierJour(TFermeture* Fermeture, TJour Jour) {
  if (!Fermeture || ArticleParId(Fermeture->Id) != Fermeture || Jour == Fermeture->PremierJour) return false;
  // Only the days gained are checked and closed (they join the closure);
  // only the closure's own days are opened.
  if (Jour < Fermeture->PremierJour) return AjouterFermeture(Jour, Fermeture->PremierJour - 1);
  // For a closure of days 10 to 20, a new first day of 13 opens 10 to 12. A new first day of 25
  // opens 10 to 20, the whole closure, and the minimum keeps days 21 to 24 out of it.
  RetirerFermeture(Fermeture->PremierJour, std::min(Jour - 1, Fermeture->DernierJour));
  return true;
}

bool TTableFermeture::SetDernierJour(TFermeture* Fermeture, TJour Jour) {
  if (!Fermeture || ArticleParId(Fermeture->Id) != Fermeture || Jour == Fermeture->DernierJour) return false;
  if (Jour > Fermeture->DernierJour) return AjouterFermeture(Fermeture->DernierJour + 1, Jour);
  // The mirror case: for days 10 to 20, a new last day of 15 opens 16 to 20, and one of 5 opens 10
  // to 20 without touching days 6 to 9.
  RetirerFermeture(std::max(Jour + 1, Fermeture->PremierJour), Fermeture->DernierJour);
  return true;
}
