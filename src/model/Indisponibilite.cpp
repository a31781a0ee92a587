// The unavailability ranges of an accommodation unit.

#include <algorithm>
#include <climits>

#include "model/FluxTable.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"

namespace {
const char* const ErreurLecture = "WinIndisponibilite : Erreur de lecture";
const char* const ErreurEcriture = "WinIndisponibilite : Erreur d'écriture";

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
  return flux_table::LireTable<TIndisponibilite>(*this, F, Nombre, {ErreurLecture, false, flux_table::TRefus::Ignorer});
}

bool TTableIndisponibilite::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TIndisponibilite>(*this, F, ErreurEcriture, false);
}

THebergement* TTableIndisponibilite::Hebergement() const { return dynamic_cast<THebergement*>(Owner); }

int TTableIndisponibilite::PositionApres(TJour Jour) const {
  if (Jour == INT32_MAX) return Nombre();
  TIndisponibilite sonde;
  sonde.PremierJour = Jour + 1;
  return Tri(0)->ChercherPositionForcee(&sonde);
}

TIndisponibilite* TTableIndisponibilite::IndisponibiliteDuJour(TJour Jour) const {
  // The last range that starts on or before the day.
  TIndisponibilite* r = IndisponibiliteSelonIndex(PositionApres(Jour) - 1);
  return r && r->DernierJour >= Jour ? r : nullptr;
}

bool TTableIndisponibilite::PourChaqueIndisponibilite(TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                                                      void* Contexte) const {
  // Every range starting on or before A is looked at, so that a range of a
  // damaged file that overlaps the next one is not missed.
  const auto& v = Tri(0)->Articles;
  for (size_t i = 0; i < v.size(); ++i) {
    auto* r = static_cast<TIndisponibilite*>(v[i]);
    if (r->PremierJour > A) break;
    if (r->DernierJour >= De && Fonction(Contexte, r, Param)) return true;
  }
  return false;
}

bool TTableIndisponibilite::Chevauche(TJour De, TJour A) const {
  return PourChaqueIndisponibilite(De, A, nullptr, ArreterAuPremier);
}

TIndisponibilite* TTableIndisponibilite::AjouterPlage(TJour Premier, TJour Dernier) {
  auto r = std::make_unique<TIndisponibilite>(this);
  r->PremierJour = Premier;
  r->DernierJour = Dernier;
  return Ajouter(true, std::move(r));
}

bool TTableIndisponibilite::Basculer(TJour De, TJour A) {
  if (IndisponibiliteDuJour(De)) {
    Liberer(De, A);
    return true;
  }
  return Bloquer(De, A);
}

bool TTableIndisponibilite::Bloquer(TJour De, TJour A) {
  const TJour bas = std::min(De, A), haut = std::max(De, A);
  // A night held by a stay of the unit cannot become unavailable.
  const THebergement* h = Hebergement();
  if (h && !h->SansSejour(bas, haut)) return false;
  // The run from d is covered by the range holding d, or by the range
  // holding d - 1 stretched over the free nights up to the next range (or
  // the end of the request), or by a new range over them; a range that then
  // touches the next one takes it in. The walk goes on after the range.
  int64_t d = bas;
  while (d <= haut) {
    const auto jour = static_cast<TJour>(d);
    TIndisponibilite* r = IndisponibiliteDuJour(jour);
    if (!r) {
      int64_t fin = haut;
      if (const TIndisponibilite* suivante = IndisponibiliteSelonIndex(PositionApres(jour)))
        fin = std::min<int64_t>(fin, int64_t(suivante->PremierJour) - 1);
      TIndisponibilite* veille = d > INT32_MIN ? IndisponibiliteDuJour(static_cast<TJour>(d - 1)) : nullptr;
      if (veille) {
        veille->DernierJour = static_cast<TJour>(fin);
        r = veille;
      } else {
        r = AjouterPlage(jour, static_cast<TJour>(fin));
        if (!r) return false;  // no Id left
      }
    }
    for (;;) {
      auto* suivante = static_cast<TIndisponibilite*>(r->Suivant(0));
      if (!suivante || suivante->PremierJour > int64_t(r->DernierJour) + 1) break;
      r->DernierJour = std::max(r->DernierJour, suivante->DernierJour);
      Supprimer(suivante);
    }
    d = int64_t(r->DernierJour) + 1;
  }
  return true;
}

void TTableIndisponibilite::Liberer(TJour De, TJour A) {
  const TJour bas = std::min(De, A), haut = std::max(De, A);
  std::vector<TKOVAArticle*> touchees;
  PourChaqueIndisponibilite(bas, haut, &touchees, AjouterArticleListe);
  for (TKOVAArticle* a : touchees) {
    auto* r = static_cast<TIndisponibilite*>(a);
    const TJour dernier = r->DernierJour;
    if (r->PremierJour < bas) {
      // Cut before the request; split when it went beyond it.
      r->DernierJour = bas - 1;
      if (dernier > haut) AjouterPlage(haut + 1, dernier);
    } else if (dernier > haut) {
      ChangerCle(r, &TIndisponibilite::PremierJour, haut + 1);
    } else {
      Supprimer(r);
    }
  }
}
