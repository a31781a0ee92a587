// What the invoice lines and the meter readings answer about the tariffs of
// meals, supplements, services, service packages and counters: a tariff is
// used by what validated invoices bill with it, so that a sealed invoice
// never sees its price change.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "model/Compteur.h"
#include "model/Facture.h"
#include "model/ForfaitPrestation.h"
#include "model/KOVABase.h"
#include "model/PrixFacture.h"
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

// Meals and supplements: a record is priced by the tariff of its own day
// in the item's group, so that the use of their tariffs follows from the
// days validated invoices bill the item (kept by the line table).
bool ParJoursGardes(const TTarifCompose& T) {
  const auto* tarifs = static_cast<const TTableTarifCompose*>(T.Owner);
  return tarifs->Genre == TGenreTarif::Repas || tarifs->Genre == TGenreTarif::Supplement;
}

// The days the tariff holds in its group (TTableTarifCompose::TarifDuJour):
// from its start, or from any day for the group's first, to the day before
// the next one's start; nullopt for a tariff no record may take (of a level
// or season, out of its table, or of an item gone).
std::optional<std::pair<TJour, TJour>> JoursDuTarif(const TTarifCompose& T, const TTableRelationFactureRessource& L) {
  const auto& tarifs = *static_cast<const TTableTarifCompose*>(T.Owner);
  if (T.IdNiveau() != 0 || T.IdSaison() != 0 || tarifs.ArticleParId(T.Id) != &T || L.TableTarif() != &tarifs ||
      !L.Element(T.IdElement()))
    return std::nullopt;
  const TTarifCompose* avant = tarifs.Voisin(&T, -1);
  const TTarifCompose* apres = tarifs.Voisin(&T, 1);
  return std::pair{avant && avant->MemeGroupe(T) ? T.Debut() : INT32_MIN,
                   apres && apres->MemeGroupe(T) ? apres->Debut() - 1 : INT32_MAX};
}

[[noreturn]] void ArreterJoursPerimes(const char* Quoi, int32_t Id) {
  std::fprintf(stderr, "Jours facturés gardés périmés : %s du tarif %d\n", Quoi, Id);
  std::abort();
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

const std::vector<TJour>& TTableRelationFactureRessource::JoursFacturesValidees(int32_t IdArticle) const {
  static const std::vector<TJour> aucun;
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return aucun;
  TJoursValidesGardes& g = JoursValidesGardes;
  // A base-wide change of the prices (a setting, NoterChangementPrix)
  // moves no line, day or invoice: a write to them is noted with its table,
  // a change in place that nothing noted moves the stamp of those.
  const TJoursValidesGardes a{true,
                              b->EstampilleNonNotee(),
                              b->EcrituresTable(this),
                              b->EcrituresTable(TableJours()),
                              b->EcrituresTable(b->TableFacture.get()),
                              b->DernierJour(),
                              {}};
  if (!g.Construit || g.NonNotee != a.NonNotee || g.Lignes != a.Lignes || g.Jours != a.Jours ||
      g.Factures != a.Factures || g.Dernier != a.Dernier)
    g = a;
  auto [p, nouveau] = g.ParArticle.try_emplace(IdArticle);
  if (!nouveau) return p->second;
  std::vector<TKOVAArticle*> lignes;
  PourChaqueLigneArticle(IdArticle, &lignes, AjouterArticleListe);
  std::vector<TJour>& jours = p->second;
  for (const TKOVAArticle* l : lignes) {
    const auto& ligne = *static_cast<const TRelationFactureRessource*>(l);
    if (!ligne.FactureValidee()) continue;
    ligne.PourChaqueJourEntre(INT32_MIN, a.Dernier, &jours, [](void*, TKOVAArticle* R, void* P) {
      static_cast<std::vector<TJour>*>(P)->push_back(static_cast<const TSupplementRelation*>(R)->JourTarif());
      return false;
    });
  }
  std::sort(jours.begin(), jours.end());
  jours.erase(std::unique(jours.begin(), jours.end()), jours.end());
  return jours;
}

namespace {
std::optional<TJour> DernierJourParcouru(const TTarifCompose& T) {
  std::optional<TJour> dernier;
  const TJour de = T.Debut() < INT32_MAX && ApresDebut(T) ? T.Debut() + 1 : T.Debut();
  PourChaqueJourValide(T, de, [&](const TSupplementRelation& R) {
    const TJour j = R.JourTarif();
    if (!dernier || j > *dernier) dernier = j;
    return false;
  });
  return dernier;
}

bool SurFactureValideeParcouru(const TTarifCompose& T) {
  return PourChaqueJourValide(T, INT32_MIN, [&](const TSupplementRelation& R) { return Tarife(T, R); });
}
}  // namespace

bool DernierJourUtiliseTarifJours(const TTarifCompose& T, TJour& Jour) {
  const TTableRelationFactureRessource* lignes = LignesDe(T);
  if (!lignes) return false;
  std::optional<TJour> dernier;
  if (ParJoursGardes(T)) {
    // The item's last validated day, from the tariff's start on.
    const std::vector<TJour>& jours = lignes->JoursFacturesValidees(T.IdElement());
    if (!jours.empty() && jours.back() >= T.Debut()) dernier = jours.back();
    if (VerificationPrix() && DernierJourParcouru(T) != dernier) ArreterJoursPerimes("dernier jour", T.Id);
  } else {
    dernier = DernierJourParcouru(T);
  }
  if (dernier) Jour = *dernier;
  return dernier.has_value();
}

// A change of the tariff reaches the records it prices, whatever their day:
// it may change while no validated invoice holds one.
bool TarifJoursModifiable(const TTarifCompose& T, TJour) { return !TarifJoursSurFactureValidee(T); }

bool TarifJoursSurFactureValidee(const TTarifCompose& T) {
  const TTableRelationFactureRessource* lignes = LignesDe(T);
  if (!lignes || !ParJoursGardes(T)) return SurFactureValideeParcouru(T);
  // A validated day among those the tariff holds.
  bool tarife = false;
  if (const auto du = JoursDuTarif(T, *lignes)) {
    const std::vector<TJour>& jours = lignes->JoursFacturesValidees(T.IdElement());
    const auto p = std::lower_bound(jours.begin(), jours.end(), du->first);
    tarife = p != jours.end() && *p <= du->second;
  }
  if (VerificationPrix() && SurFactureValideeParcouru(T) != tarife) ArreterJoursPerimes("facture validée", T.Id);
  return tarife;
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
