#pragma once
// The nights of the validated stays, walked once and kept. The checks that
// ask whether a change of the tariffs' choice (the periods, the person
// levels, the pricing rule of a stay across tariffs) would price a validated
// invoice's night otherwise used to walk every validated stay before the
// change and again after it. They now read the walks kept here as the
// "before", and walk again after the change only the stays the change may
// reach (the stays with nights in the days whose season changed, with
// nights of at least so many persons), stopping at the first one priced
// otherwise.
//
// KEPT BEHIND
// - the base's stamp of what may price a night otherwise and the pricing
//   rule (TKOVABase::EstampilleNuits, TarifDebutSejour): when either has
//   moved, every walk is out of date (a meal's or a supplement's tariff
//   leaves them as they are); each is walked again when a question needs
//   it, into the storage it had, the stays a check reaches first
//   (Actualiser's Concernee). The counts of persons of the nights and the
//   stay's days, which go by the stay's own records, hold meanwhile;
// - the changes that nothing noted (TKOVABase::EstampilleNonNotee: a
//   record changed in place may be a stay's own): every stay is walked
//   again, its persons too;
// - each stay's invoice's own stamp (TFacture::ChangementsPrix), Id and
//   validation: a stay whose invoice moved is walked again, a stay newly on
//   a validated invoice is walked, a stay no longer on one is dropped.
// A check that leaves every walk as it was (a change refused and undone, or
// one that priced no kept night otherwise) says so (Confirmer), so that the
// walks stay kept across the stamps' move it made.
//
// The checking mode (VerificationPrix) compares every walk kept up to date
// with a fresh one when it is read (and the persons and days of those out
// of date), and each narrowed answer with the answer of every stay (walked
// afresh before the change), and stops the program on a difference.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <unordered_map>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "model/NuitsFacture.h"

class TKOVABase;
class TSejour;
class TTarifCompose;

class TNuitsValideesGardees {
public:
  explicit TNuitsValideesGardees(const TKOVABase& B) : Base(B) {}
  TNuitsValideesGardees(const TNuitsValideesGardees&) = delete;
  TNuitsValideesGardees& operator=(const TNuitsValideesGardees&) = delete;

  struct TSejourGarde {
    const TSejour* Sejour = nullptr;
    int32_t IdSejour = 0;
    int32_t IdFacture = 0;
    uint64_t ChangementsFacture = 0;
    TJour Premiere = 0, Derniere = 0;
    int32_t IdHebergement = 0;
    // The walk is out of date (its Personnes hold): walked again when a
    // question needs it.
    bool Perime = false;
    TNuitsSejour Nuits;
  };
  using TConcernee = std::function<bool(const TSejourGarde&)>;

  // The walks brought up to date (see above): the stays Concernee picks
  // (every stay when it is empty) are walked again when out of date, the
  // others may stay so.
  void Actualiser(const TConcernee& Concernee = {});
  // The same with no walk out of date made again: the kept stays in line
  // with the base's stamps (a stay whose invoice moved walked again, a new
  // one walked, one gone dropped; every walk out of date when what prices
  // a night moved).
  void Rassembler();
  // The stays Concernee picks (every stay when it is empty) walked again
  // where out of date, as the base stands now, whatever the stamps say: a
  // check that made its change, and put the base back as it was to learn
  // which stays it reaches, walks them so before making its change again.
  void Rattraper(const TConcernee& Concernee);
  // The same for the kept stays at those positions in Sejours() (in
  // order).
  void Rattraper(const std::vector<uint32_t>& Positions);
  const std::vector<TSejourGarde>& Sejours() const { return FSejours; }
  // The positions in Sejours(), in order, of the kept stays with a night
  // (from their first to their last) within one of the ranges of days,
  // given in day order and apart; read from the stays kept in order of
  // their first night (made on the first question that needs it, again
  // when a stay's days moved). The checking mode compares them with every
  // kept stay's days.
  std::vector<uint32_t> SejoursDesJours(const std::vector<std::pair<TJour, TJour>>& Jours) const;

  // Whether every kept stay at those positions (in order; walked up to
  // date by Actualiser or Rattraper before the change) is priced now as
  // kept, walked again (with the base as it is now); stops at the first one
  // priced otherwise. The checking mode compares the answer with that of
  // every kept stay.
  bool Inchangees(const std::vector<uint32_t>& Positions) const;
  // The same for a change the caller makes and undoes at will, cheaply
  // (Changer(false): the base as before it; Changer(true): as after it,
  // as the base is when asked): the stays are taken by batches, twice as
  // many each time (the first of 64 stays the check reaches); a batch's
  // stays out of date are walked as before first (the change undone once
  // for them), and kept so, then each is tried after it. A refusal costs
  // the batches up to the first stay priced otherwise, an answer for every
  // stay each walk at most twice and the change undone a few times; the
  // stays of the batches after that first one stay out of date.
  bool Inchangees(const TConcernee& Concernee, const std::function<void(bool)>& Changer);

  // The base changed and came back, or changed so that no kept walk moved
  // (Inchangees answered True for every stay the change may reach): the
  // walks are kept as they stand, at the stamps of now (the answer for the
  // other pricing rule is forgotten).
  void Confirmer();

  // Whether a validated night is priced by the tariff (an accommodation
  // tariff, active or not) or its extra beds by it (an extra-bed tariff),
  // read from the walks of its unit's stays (those out of date walked
  // again) when the stamps are up to date; nullopt otherwise (the caller
  // walks the nights).
  std::optional<bool> TarifPrice(const TTarifCompose& Tarif, bool LitSupp);
  // True when a validated stay of the unit lies within Du..Au and has a
  // night of that many persons (read from the walks, up to date as above;
  // less than 63 persons); nullopt when none such is kept (the caller walks
  // the nights).
  std::optional<bool> NuitDePersonnes(int32_t IdHebergement, int32_t Personnes, TJour Du, TJour Au) const;

  // Whether the walks are up to date with the base's stamps (some may be
  // out of date, to walk again when asked).
  bool AJour() const;
  // An accommodation tariff of the unit in that season (an extra-bed
  // tariff of the unit for IdSaison -1) went, or lost its components, and
  // nothing else moved since the walks were up to date: the unit's nights
  // may be priced otherwise; its stays' walks are out of date when the
  // walks are next brought in line, and until then TarifPrice does not
  // answer for the unit's tariffs of that season (any of its extra-bed
  // tariffs), whose choice that tariff may have changed. The others are
  // kept as they are.
  void TarifSupprime(int32_t IdHebergement, int32_t IdSaison);

  // The answer kept for the other pricing rule: True when every kept stay
  // is priced the same way under both rules; nullopt when not asked since
  // the walks last moved.
  std::optional<bool> RegleNeutre;

private:
  const TKOVABase& Base;
  std::vector<TSejourGarde> FSejours;
  std::vector<TSejourGarde> Tampon;  // the storage of the walks before (emptied)
  bool Construit = false;
  uint64_t EstampilleNuits = 0;
  uint64_t EstampilleNonNotee = 0;
  uint64_t EstampilleLivres = 0;
  bool Regle = false;
  // How many walks are out of date.
  size_t Perimes = 0;
  // The units and seasons whose tariffs went since (TarifSupprime).
  std::vector<std::pair<int32_t, int32_t>> Reprendre;
  // The positions in FSejours of each unit's stays (made on the first
  // question that needs them).
  mutable std::unordered_map<int32_t, std::vector<uint32_t>> ParUnite;
  mutable bool AvecParUnite = false;
  // The positions in FSejours in order of the stays' first nights, and the
  // most days from a stay's first night to its last (made on the first
  // question that needs them; again when a stay's days or position moved).
  mutable std::vector<uint32_t> ParPremiere;
  mutable int64_t EcartMax = 0;
  mutable bool AvecParPremiere = false;
  // The checking mode's: every kept stay walked afresh when the walks were
  // last brought up to date (the "before" of a check's change).
  std::vector<TNuitsSejour> Controle;
  // A walk made to be compared, whose storage is kept.
  mutable TNuitsSejour Essai;
  void Parcourir(TSejourGarde& G);
  // The stays of the validated invoices as they stand, when they are the
  // kept ones in the same order: each whose invoice moved (every one when
  // Tous) walked again in place, Change set. False when they are not (some
  // may have been walked already).
  bool EnPlace(bool Tous, bool& Change);
  // Whether the stay is priced now as Avant (walked into Essai).
  bool Inchange(const TSejourGarde& G, const TNuitsSejour& Avant) const;
  // Reponse, which the checking mode compares with the answer of every
  // stay (Controle) and stops on a difference.
  bool Verifier(bool Reponse) const;
  void FaireParUnite() const;
  void FaireParPremiere() const;
};

// Whether a write to the base's table of that name (a field of
// TKOVABase) may price a validated stay's nights otherwise: False for the
// tables of the items priced apart from the nights (meals, supplements,
// services, meters, packages) and their tariffs.
bool TableLueParLesNuits(const char* Table);
