// The unavailability ranges of an accommodation unit.

#include <algorithm>

#include "model/FluxTable.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"

namespace {
const char* const ErreurLectureIndisponibilite = "WinIndisponibilite : Erreur de lecture";
const char* const ErreurEcritureIndisponibilite = "WinIndisponibilite : Erreur d'écriture";

// Only the first day is compared, so two ranges that start on the same day rank as equal whatever
// their last days.
int ComparerPremierJour(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TIndisponibilite*>(A)->PremierJour,
                               static_cast<const TIndisponibilite*>(B)->PremierJour);
}
}  // namespace

TTableIndisponibilite::TTableIndisponibilite(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerPremierJour});
}

int64_t TTableIndisponibilite::TailleFlux() { return flux_table::TailleTable<TIndisponibilite>(*this); }

bool TTableIndisponibilite::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TIndisponibilite>(*this, F, Nombre, {ErreurLectureIndisponibilite, false, flux_table::TRefus::Ignorer});
}

bool TTableIndisponibilite::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TIndisponibilite>(*this, F, ErreurEcritureIndisponibilite, false);
}

// Null when the table has no owner or its owner is not an accommodation unit; Bloquer then skips
// its check against stays.
THebergement* TTableIndisponibilite::Hebergement() const { return dynamic_cast<THebergement*>(Owner); }

TIndisponibilite* TTableIndisponibilite::IndisponibiliteDuJour(TJour Jour) const { return Plages().Contenant(Jour); }

bool TTableIndisponibilite::PourChaqueIndisponibilite(TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                                                      void* Contexte) const {
  return Plages().PourChaque(De, A, Param, Fonction, Contexte);
}

bool TTableIndisponibilite::Chevauche(TJour De, TJour A) const {
  return PourChaqueIndisponibilite(De, A, nullptr, ArreterAuPremier);
}

// The state of De alone decides for the whole span. With 10 to 12 blocked, Basculer(12, 15) asks
// to free 12 to 15, while Basculer(9, 12) asks to block 9 to 12, though part of it is blocked
// already. False comes only from Bloquer.
bool TTableIndisponibilite::Basculer(TJour De, TJour A) {
  if (IndisponibiliteDuJour(De)) {
    Liberer(De, A);
    return true;
  }
  return Bloquer(De, A);
}

bool TTableIndisponibilite::Bloquer(TJour De, TJour A) {
  // A night held by a stay of the unit cannot become unavailable.
  const THebergement* h = Hebergement();
  // The two days may come in either order: Bloquer(15, 12) has the stays checked from 12 to 15.
  if (h && !h->SansSejour(std::min(De, A), std::max(De, A))) return false;
  return Plages().Bloquer(De, A);
}

// No look at the stays is needed here, since only blocking can conflict with one.
void TTableIndisponibilite::Liberer(TJour De, TJour A) { Plages().Liberer(De, A); }
