/*
 * Gathers the bookings of one sale and decides which moves each of them allows.
 * TTablePrestationVente refills itself from the base's bookings; FlechesReservation tests the
 * slots a move would need through CreneauxLibresPrestation, and DeplacerReservation asks it again
 * before writing, so an arrow shown too long ago changes nothing. Slots are numbered in one run
 * across the days, CreneauxParJour to a day, so moving by a day is a plain addition.
 */
#include "planning/PrestationVente.h"

#include <algorithm>

#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/Vente.h"
#include "planning/LignePrestation.h"

TTablePrestationVente::TTablePrestationVente(TComposant* AOwner) : TTableSupplementPrestation(AOwner, false) {}

TVente* TTablePrestationVente::Vente() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && IdVente ? b->TableVente->VenteParId(IdVente) : nullptr;
}

void TTablePrestationVente::SetVente(TVente* V) {
  IdVente = V ? V->Id : 0;
  Actualiser();
}

void TTablePrestationVente::Actualiser() {
  // Emptied before the checks, so that a missing base or sale leaves no reference from the
  // previous fill.
  Vider();
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || !Vente()) return;
  for (TKOVAArticle* a : b->TableSupplementPrestation->Articles) {
    auto* s = static_cast<TSupplementPrestation*>(a);
    if (s->IdVente() == IdVente && s->SurFactureCourante()) AjouterReference(s);
  }
}

bool CreneauxLibresPrestation(const TKOVABase& Base, int32_t IdPrestation, int32_t De, int32_t A,
                              const TSupplementPrestation* Sauf) {
  if (A < De) return true;
  struct TQuestion {
    int32_t IdPrestation, De, A;
    const TSupplementPrestation* Sauf;
  } Q{IdPrestation, De, A, Sauf};
  // A booking lies within one day: one that covers De starts at most a day
  // before it.
  const bool Pris = Base.TableSupplementPrestation->PourChaqueDebutEntre(
      int64_t(De) - CreneauxParJour, A, nullptr,
      [](void* Contexte, TKOVAArticle* Article, void*) {
        const auto& q = *static_cast<TQuestion*>(Contexte);
        const auto& s = *static_cast<TSupplementPrestation*>(Article);
        // Both ranges include their last slot: a booking whose FinCreneau is 13 blocks De = 13 but
        // not De = 14. Sauf is left out so that a booking being moved does not block itself.
        return &s != q.Sauf && s.Duree > 0 && s.IdArticle() == q.IdPrestation && s.FinCreneau() >= q.De &&
               s.Debut() <= q.A && s.SurFactureCourante();
      },
      &Q);
  return !Pris;
}

namespace {

// Base and Prestation are required here because Libre and the callers use both without testing
// them again.
bool Modifiable(const TSupplementPrestation& R, bool Verrouillee) {
  return !Verrouillee && R.Base() && R.Prestation() && !R.FactureValidee();
}

// The bounds come in 64 bits and are checked before they are narrowed; a range that starts before
// slot 0 is not free.
bool Libre(const TSupplementPrestation& R, int64_t De, int64_t A) {
  if (De < 0 || A > INT32_MAX) return false;
  return CreneauxLibresPrestation(*R.Base(), R.IdArticle(), static_cast<int32_t>(De), static_cast<int32_t>(A), &R);
}

}  // namespace

TFlechesReservation FlechesReservation(const TSupplementPrestation& R, bool Verrouillee) {
  TFlechesReservation F;
  if (!Modifiable(R, Verrouillee)) return F;
  const int64_t Debut = R.Debut(), Duree = R.Duree;
  const int64_t Pas = CreneauxDuPas(R.Prestation()->Pas);
  F.JourBas = Libre(R, Debut + CreneauxParJour, Debut + CreneauxParJour + Duree - 1);
  F.JourHaut = Debut >= CreneauxParJour && Libre(R, Debut - CreneauxParJour, Debut - CreneauxParJour + Duree - 1);
  // Growing needs only the added slots, shrinking only a length above one step. With start 40,
  // length 6 and step 2, an earlier start needs 38 to 39 and a later end 46 to 47; with length 2
  // neither end can shrink.
  F.DebutHaut = Libre(R, Debut - Pas, Debut - 1);
  F.DebutBas = Pas < Duree;
  F.FinBas = Libre(R, Debut + Duree, Debut + Duree + Pas - 1);
  F.FinHaut = Pas < Duree;
  return F;
}

bool FlecheActive(const TFlechesReservation& F, TColonneFleche Colonne, bool Bas) {
  switch (Colonne) {
    case TColonneFleche::Jour: return Bas ? F.JourBas : F.JourHaut;
    case TColonneFleche::Debut: return Bas ? F.DebutBas : F.DebutHaut;
    case TColonneFleche::Fin: return Bas ? F.FinBas : F.FinHaut;
  }
  return false;
}

bool DeplacerReservation(TSupplementPrestation& R, TColonneFleche Colonne, bool Bas) {
  if (!FlecheActive(FlechesReservation(R, false), Colonne, Bas)) return false;
  const int32_t Pas = CreneauxDuPas(R.Prestation()->Pas);
  int32_t Debut = R.Debut(), Duree = R.Duree;
  switch (Colonne) {
    case TColonneFleche::Jour: Debut += Bas ? CreneauxParJour : -CreneauxParJour; break;
    case TColonneFleche::Debut:
      Debut += Bas ? Pas : -Pas;
      // The length makes up for the start, so the end stays put: 40 with length 6 becomes 42 with
      // length 4, and the last slot is still 45.
      Duree += Bas ? -Pas : Pas;
      break;
    case TColonneFleche::Fin: Duree += Bas ? Pas : -Pas; break;
  }
  auto* Table = static_cast<TTableArticle*>(R.TableProprietaire());
  if (!Table) return false;
  // The start is re-keyed (refused, nothing changed, when the line has a
  // booking there); the length is in no index.
  if (Table->ArticleParId(R.Id) != &R || !R.SetDebut(Debut)) return false;
  // Written only once the start is accepted, so a refusal leaves both values as they were.
  R.Duree = Duree;
  return true;
}

// A booking without a base or a service line is refused as well, since the deletion needs the
// line's invoice.
bool SupprimerReservationVente(TSupplementPrestation*& Reservation) {
  if (!Reservation || Reservation->FactureValidee()) return false;
  TKOVABase* b = Reservation->Base();
  TRelationFactureRessource* l = Reservation->Ligne();
  if (!b || !l) return false;
  b->TableRelationFacturePrestation->SupprimerReservation(l->IdFacture(), Reservation);
  return true;
}
