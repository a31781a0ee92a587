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
// - the base's pricing stamp and the pricing rule (TKOVABase::EstampillePrix,
//   TarifDebutSejour): when either has moved, every stay is walked again;
// - each stay's invoice's own stamp (TFacture::ChangementsPrix), Id and
//   validation: a stay whose invoice moved is walked again, a stay newly on
//   a validated invoice is walked, a stay no longer on one is dropped.
// A check that leaves every walk as it was (a change refused and undone, or
// one that priced no kept night otherwise) says so (Confirmer), so that the
// walks stay kept across the pricing stamp's move it made.
//
// The checking mode (VerificationPrix) compares every kept walk with a
// fresh one when it is read, and each narrowed answer with the answer of
// every stay, and stops the program on a difference.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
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
    TNuitsSejour Nuits;
  };

  // The walks brought up to date (see above).
  void Actualiser();
  const std::vector<TSejourGarde>& Sejours() const { return FSejours; }

  // Whether every kept stay that Concernee picks is priced now as kept,
  // walked again (with the base as it is now); stops at the first one priced
  // otherwise. The checking mode compares the answer with that of every
  // kept stay.
  bool Inchangees(const std::function<bool(const TSejourGarde&)>& Concernee) const;

  // The base changed and came back, or changed so that no kept walk moved
  // (Inchangees answered True for every stay the change may reach): the
  // walks are kept as they stand, at the stamps of now (the answer for the
  // other pricing rule is forgotten).
  void Confirmer();

  // Whether a validated night is priced by the tariff (an accommodation
  // tariff, active or not) or its extra beds by it (an extra-bed tariff),
  // read from the walks when they are up to date with nothing to walk
  // again; nullopt otherwise (the caller walks the nights).
  std::optional<bool> TarifPrice(const TTarifCompose& Tarif, bool LitSupp) const;
  // True when a validated stay of the unit lies within Du..Au and has a
  // night of that many persons (read from the walks, up to date as above;
  // less than 63 persons); nullopt when none such is kept (the caller walks
  // the nights).
  std::optional<bool> NuitDePersonnes(int32_t IdHebergement, int32_t Personnes, TJour Du, TJour Au) const;

  // Whether the walks are up to date with nothing to walk again.
  bool AJour() const;
  // An accommodation tariff of the unit in that season (an extra-bed
  // tariff of the unit for IdSaison -1) went, or lost its components, and
  // nothing else moved since the walks were up to date: the unit's nights
  // may be priced otherwise; its stays are walked again when the walks are
  // next brought up to date, and until then TarifPrice does not answer for
  // the unit's tariffs of that season (any of its extra-bed tariffs), whose
  // choice that tariff may have changed. The others are kept as they are.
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
  uint64_t EstampillePrix = 0;
  uint64_t EstampilleLivres = 0;
  bool Regle = false;
  // How many validated stays each tariff prices nights of, and extra beds
  // of; counted on the first question that needs them (Comptes), then kept
  // with the walks.
  mutable std::unordered_map<const TTarifCompose*, int32_t> Tarifs, LitsSupp;
  mutable bool Comptes = false;

  // The units and seasons whose tariffs went since (TarifSupprime).
  std::set<std::pair<int32_t, int32_t>> Reprendre;
  // The positions in FSejours of each unit's stays (made on the first
  // question that needs them).
  mutable std::unordered_map<int32_t, std::vector<uint32_t>> ParUnite;
  mutable bool AvecParUnite = false;
  void Compter(const TNuitsSejour& Nuits, int Sens) const;
  void Compter() const;
};
