// What the invoice lines and the meter readings answer about the tariffs of
// meals, supplements, services, service packages and counters: a tariff is
// used by what validated invoices bill with it, so that a sealed invoice
// never sees its price change.

#include <algorithm>
#include <climits>

#include "model/Compteur.h"
#include "model/ForfaitPrestation.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementRessource.h"
#include "model/TarifCompose.h"

namespace {

// The line table that bills the items a tariff of that kind prices.
TTableRelationFactureRessource* LignesDe(const TTarifCompose& T) {
  TKOVABase* b = KOVABaseProprietaire(&T);
  const auto* tarifs = dynamic_cast<const TTableTarifCompose*>(T.Owner);
  if (!b || !tarifs) return nullptr;
  switch (tarifs->Genre) {
    case TGenreTarif::Repas: return b->TableRelationFactureRepas.get();
    case TGenreTarif::Supplement: return b->TableRelationFactureSupplement.get();
    case TGenreTarif::Prestation:
    case TGenreTarif::ForfaitPrestation: return b->TableRelationFacturePrestation.get();
    default: return nullptr;
  }
}

// Calls F(record) for each day record on a validated invoice that the
// tariff's item is billed with, from day De on, until it answers True. A
// service's records are the bookings of its lines sold through no package;
// a package's, the bookings of the lines sold through it.
template <class F>
bool PourChaqueJourValide(const TTarifCompose& T, TJour De, F&& Fonction) {
  TTableRelationFactureRessource* lignes = LignesDe(T);
  if (!lignes) return false;
  const auto* tarifs = static_cast<const TTableTarifCompose*>(T.Owner);
  std::vector<TKOVAArticle*> choisies;
  if (tarifs->Genre == TGenreTarif::ForfaitPrestation) {
    static_cast<TTableRelationFacturePrestation*>(lignes)->PourChaqueLigneForfait(T.IdElement(), &choisies,
                                                                                  AjouterArticleListe);
  } else {
    lignes->PourChaqueLigneArticle(T.IdElement(), &choisies, AjouterArticleListe);
    if (tarifs->Genre == TGenreTarif::Prestation)
      std::erase_if(choisies, [](const TKOVAArticle* l) {
        return static_cast<const TRelationFacturePrestation*>(l)->AvecForfait();
      });
  }
  const TKOVABase* b = KOVABaseProprietaire(&T);
  for (const TKOVAArticle* a : choisies) {
    const auto& l = *static_cast<const TRelationFactureRessource*>(a);
    if (!l.FactureValidee()) continue;
    if (l.PourChaqueJourEntre(De, b->DernierJour(), &Fonction, [](void*, TKOVAArticle* R, void* P) {
          return (*static_cast<F*>(P))(*static_cast<const TSupplementRelation*>(R));
        }))
      return true;
  }
  return false;
}

// The records that a tariff prices: for a package, the bookings of the
// lines whose price is that tariff's.
bool Tarife(const TTarifCompose& T, const TSupplementRelation& R) {
  const auto* tarifs = static_cast<const TTableTarifCompose*>(T.Owner);
  if (tarifs->Genre != TGenreTarif::ForfaitPrestation) return R.Tarif() == &T;
  const auto* l = static_cast<const TRelationFacturePrestation*>(R.Ligne());
  return l && l->TarifForfait() == &T;
}

// Services and packages count the records after the tariff's start day,
// meals and supplements those from it on.
bool ApresDebut(const TTarifCompose& T) {
  const auto* tarifs = static_cast<const TTableTarifCompose*>(T.Owner);
  return tarifs->Genre == TGenreTarif::Prestation || tarifs->Genre == TGenreTarif::ForfaitPrestation;
}

// Calls F(reading, stay) for each reading of the tariff's counter whose
// stay's invoice is validated, until it answers True.
template <class F>
bool PourChaqueReleveValide(const TTarifCompose& T, F&& Fonction) {
  TKOVABase* b = KOVABaseProprietaire(&T);
  if (!b) return false;
  std::vector<TKOVAArticle*> releves;
  b->TableSupplementCompteur->PourChaqueDuCompteur(T.IdElement(), &releves, AjouterArticleListe);
  for (const TKOVAArticle* a : releves) {
    const auto& r = *static_cast<const TSupplementCompteur*>(a);
    const TSejour* s = r.Sejour();
    if (s && s->FactureValidee() && Fonction(r, *s)) return true;
  }
  return false;
}

}  // namespace

bool DernierJourUtiliseTarifJours(const TTarifCompose& T, TJour& Jour) {
  if (!LignesDe(T)) return false;
  bool trouve = false;
  const TJour de = T.Debut() < INT32_MAX && ApresDebut(T) ? T.Debut() + 1 : T.Debut();
  PourChaqueJourValide(T, de, [&](const TSupplementRelation& R) {
    const TJour j = R.JourTarif();
    if (!trouve || j > Jour) Jour = j;
    trouve = true;
    return false;
  });
  return trouve;
}

// A change of the tariff reaches the records it prices, whatever their day:
// it may change while no validated invoice holds one.
bool TarifJoursModifiable(const TTarifCompose& T, TJour) { return !TarifJoursSurFactureValidee(T); }

bool TarifJoursSurFactureValidee(const TTarifCompose& T) {
  return PourChaqueJourValide(T, INT32_MIN, [&](const TSupplementRelation& R) { return Tarife(T, R); });
}

bool DernierJourUtiliseTarifCompteur(const TTarifCompose& T, TJour& Jour) {
  bool trouve = false;
  PourChaqueReleveValide(T, [&](const TSupplementCompteur&, const TSejour& S) {
    if (S.PremiereNuit() > T.Debut() && (!trouve || S.PremiereNuit() > Jour)) {
      Jour = S.PremiereNuit();
      trouve = true;
    }
    return false;
  });
  return trouve;
}

bool TarifCompteurModifiable(const TTarifCompose& T) { return !TarifCompteurSurFactureValidee(T); }

bool TarifCompteurSurFactureValidee(const TTarifCompose& T) {
  return PourChaqueReleveValide(T, [&](const TSupplementCompteur& R, const TSejour& S) {
    const TCompteur* c = R.Compteur();
    return R.Actif() && c && c->Tarif(S.PremiereNuit()) == &T;
  });
}
