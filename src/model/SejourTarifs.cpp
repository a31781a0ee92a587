// What the stays answer about the accommodation and extra-bed tariffs: a
// tariff is used by the nights of validated stays that it prices, so that a
// sealed invoice never sees its price change.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Facture.h"
#include "model/NuitsFacture.h"
#include "model/NuitsValideesGardees.h"
#include "model/PrixFacture.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"

namespace {

// Calls F(stay's unit, night, persons) for every night in [De, A] of the
// stays of the tariff's unit that are not booked in a stay package and
// whose invoice is validated, until it answers True.
template <class F>
bool PourChaqueNuitValidee(const TTarifCompose& Tarif, TJour De, TJour A, F&& Fonction) {
  TKOVABase* b = KOVABaseProprietaire(&Tarif);
  if (!b) return false;
  const THebergement* h = b->TableHebergement->ChercherParId(Tarif.IdElement());
  if (!h) return false;
  std::vector<TKOVAArticle*> sejours;
  b->TableSejour->PourChaqueSejourHebergementTous(h->Id, &sejours, AjouterArticleListe);
  std::vector<TOccupationSejour*> nuits;
  for (const TKOVAArticle* a : sejours) {
    const auto* s = static_cast<const TSejour*>(a);
    if (s->EstDansForfait() || !b->TableFacture->ValideeParId(s->IdFacture())) continue;
    b->TableOccupationSejour->OccupationsEntre(s->Id, std::max(De, s->PremiereNuit()), std::min(A, s->DerniereNuit()),
                                               nuits);
    for (const TOccupationSejour* o : nuits)
      if (Fonction(*h, o->Jour(), static_cast<int32_t>(int64_t(o->NbAdultes()) + o->NbEnfants()))) return true;
  }
  return false;
}

// A night priced by the accommodation tariff: the unit's tariff for its
// persons that night is this one, whether they are the level's persons or
// more (the extra beds' nights) or fewer (no smaller level).
bool NuitHebergement(const TTarifCompose& Tarif, const THebergement& H, TJour Jour, int32_t Personnes) {
  return H.TarifDuJour(Jour, Personnes) == &Tarif;
}

// A night with extra persons whose extra-bed tariff is this one.
bool NuitLitSupp(const TTarifCompose& Tarif, const THebergement& H, TJour Jour, int32_t Personnes) {
  return H.NbLitsSuppJour(Jour, Personnes) > 0 && H.TarifLitSuppDuJour(Jour) == &Tarif;
}

// An extra-bed tariff (else an accommodation one).
bool LitSupp(const TTarifCompose& T) {
  const auto* t = dynamic_cast<const TTableTarifCompose*>(T.Owner);
  return t && t->Genre == TGenreTarif::LitSupp;
}

// The nights the tariff prices.
bool Prix(const TTarifCompose& T, const THebergement& H, TJour Jour, int32_t Personnes) {
  return LitSupp(T) ? NuitLitSupp(T, H, Jour, Personnes) : NuitHebergement(T, H, Jour, Personnes);
}

// The nights a change of the tariff would reach: for accommodation, any
// validated night of the level's persons within the tariff's validity, and
// any that it prices; for extra beds, any validated night with extra
// persons.
bool Touche(const TTarifCompose& T, const THebergement& H, TJour Jour, int32_t Personnes) {
  if (LitSupp(T)) return H.NbLitsSuppJour(Jour, Personnes) > 0;
  return Personnes == T.PersonnesNiveau() || NuitHebergement(T, H, Jour, Personnes);
}

// True when the walk of a validated stay's nights (the tariff of each
// night's tariff day, which is the stay's first night under the rule of the
// first day's tariff) counts the tariff: its accommodation tariffs, active
// or not, or its extra beds' tariffs.
bool PriceNuitsValideesParcourues(const TTarifCompose& T) {
  TKOVABase* b = KOVABaseProprietaire(&T);
  if (!b) return false;
  const THebergement* h = b->TableHebergement->ChercherParId(T.IdElement());
  if (!h) return false;
  std::vector<TKOVAArticle*> sejours;
  b->TableSejour->PourChaqueSejourHebergementTous(h->Id, &sejours, AjouterArticleListe);
  const bool lit = LitSupp(T);
  for (const TKOVAArticle* a : sejours) {
    const auto* s = static_cast<const TSejour*>(a);
    if (s->EstDansForfait() || !b->TableFacture->ValideeParId(s->IdFacture())) continue;
    const TNuitsSejour n = ParcourirNuitsSejour(*s, *b, *h);
    const TNuitsSejour::TSuites& suites = lit ? n.LitsSupp : n.TousTarifs;
    if (std::any_of(suites.begin(), suites.end(), [&T](const auto& x) { return x.first == &T; })) return true;
  }
  return false;
}

// The same, read from the validated nights kept when nothing has moved
// since they were walked (NuitsValideesGardees.h); the checking mode walks
// them again and compares.
bool PriceNuitsValidees(const TTarifCompose& T) {
  TKOVABase* b = KOVABaseProprietaire(&T);
  if (!b || !b->TableHebergement->ChercherParId(T.IdElement())) return false;
  const std::optional<bool> garde = b->NuitsValideesGardees().TarifPrice(T, LitSupp(T));
  if (!garde) return PriceNuitsValideesParcourues(T);
  if (VerificationPrix() && *garde != PriceNuitsValideesParcourues(T)) {
    std::fprintf(stderr, "Nuits validées gardées périmées : tarif %d\n", T.Id);
    std::abort();
  }
  return *garde;
}

}  // namespace

bool DernierJourUtiliseTarifNuits(const TTarifCompose& T, TJour& Jour) {
  bool trouve = false;
  PourChaqueNuitValidee(T, T.Debut(), INT32_MAX, [&](const THebergement& H, TJour Nuit, int32_t Personnes) {
    if (Prix(T, H, Nuit, Personnes) && (!trouve || Nuit > Jour)) {
      Jour = Nuit;
      trouve = true;
    }
    return false;
  });
  return trouve;
}

bool TarifNuitsModifiable(const TTarifCompose& T) {
  // A validated stay of the level's persons within the tariff's days, read
  // from the nights kept.
  if (TKOVABase* b = KOVABaseProprietaire(&T); b && !LitSupp(T) && T.PersonnesNiveau() > 0)
    if (b->NuitsValideesGardees()
            .NuitDePersonnes(T.IdElement(), T.PersonnesNiveau(), T.Debut(), T.DernierJour())
            .value_or(false)) {
      if (VerificationPrix() && !PourChaqueNuitValidee(T, T.Debut(), T.DernierJour(), [&](const THebergement& H,
                                                                                          TJour Nuit, int32_t P) {
            return Touche(T, H, Nuit, P);
          })) {
        std::fprintf(stderr, "Nuits validées gardées périmées : personnes du tarif %d\n", T.Id);
        std::abort();
      }
      return false;
    }
  return !PourChaqueNuitValidee(T, T.Debut(), T.DernierJour(),
                                [&](const THebergement& H, TJour Nuit, int32_t P) { return Touche(T, H, Nuit, P); }) &&
         !PriceNuitsValidees(T);
}

bool TarifNuitsSurFactureValidee(const TTarifCompose& T) {
  return PriceNuitsValidees(T);
}
