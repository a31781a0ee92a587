#pragma once
// A stay's nights walked once for its invoice. Pricing an invoice's kept
// parts (its figures, groups, items and VAT by rate: PrixFacture.h) asks the
// same things of each stay's nights many times over: the accommodation's
// amount, its nights' tariffs, the extra beds' amount, VAT and tariffs. Each
// used to walk the nights again, looking each night's persons and tariff up.
// While an invoice prices one of its kept parts (TPartageNuits), each of its
// stays walks its nights once, and every one of those questions reads the
// walk instead; so do its meal, supplement and service lines with their
// records, and the lists of its stays and lines that the tables' indexes
// give. The walks are kept with the invoice behind the same stamps as its
// kept parts (TFacture::NuitsGardees), so that the parts priced one after
// the other share them, and forgotten as soon as one of the stamps moves or
// another invoice is priced.
// Outside a pricing, or for a record that is not its invoice's own in the
// base, each question walks the records itself, as it always did: the
// checking mode's fresh pricing goes that way (TSansPartageNuits), and
// compares each walk read with a fresh one.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TFacture;
class THebergement;
class TKOVAArticle;
class TKOVABase;
class TRelationFactureRessource;
class TTableArticle;
class TSejour;
class TTarifCompose;

// What one walk of a stay's nights gathers.
struct TNuitsSejour {
  using TSuites = std::vector<std::pair<const TTarifCompose*, int32_t>>;
  // The nights' tariffs' amounts when the accommodation is billed
  // (TSejour::MontantHebergement), the extra beds' amounts and their VAT
  // (MontantLitSupp, TVALitSupp), each night's extra beds counted by its own
  // tariff.
  int64_t Hebergement = 0;
  int64_t LitSupp = 0;
  int64_t TVALitSupp = 0;
  // The nights' active tariffs in runs of consecutive nights, in night order
  // (TSejour::TarifsNuits).
  TSuites Tarifs;
  // Every night's tariff, active or not, in runs.
  TSuites TousTarifs;
  // The extra beds' tariffs, each night's its extra beds times, in runs.
  TSuites LitsSupp;
  // The VAT of the accommodation's nights (TSejour::TVAHebergement) from
  // the active tariffs' runs, worked out by its first reader.
  mutable std::optional<int32_t> TVAHebergement;
  // The nights' counts of persons: bit p for p persons, bit 63 for 63 or
  // more (not compared).
  uint64_t Personnes = 0;
  // The walks alike (the VAT worked out from them is not compared).
  bool operator==(const TNuitsSejour& A) const {
    return Hebergement == A.Hebergement && LitSupp == A.LitSupp && TVALitSupp == A.TVALitSupp &&
           Tarifs == A.Tarifs && TousTarifs == A.TousTarifs && LitsSupp == A.LitsSupp;
  }
};

// The walk itself: the unit H is the stay's.
TNuitsSejour ParcourirNuitsSejour(const TSejour& S, const TKOVABase& B, const THebergement& H);
// The same walk into R, whose lists keep their storage.
void ParcourirNuitsSejour(const TSejour& S, const TKOVABase& B, const THebergement& H, TNuitsSejour& R);

// A meal, supplement or service line's records walked once, the same way:
// each record's tariff with its quantity, in the records' order (those
// with a tariff), and the line's amounts (TRelationFactureRessource::
// Montants, in its order of fields), each read the first time it is asked.
struct TJoursLigne {
  std::vector<std::pair<const TTarifCompose*, int32_t>> Tarifs;
  bool AvecTarifs = false;
  std::array<int32_t, 7> Montants{};
  bool AvecMontants = false;
};

// The invoice's records of one table (its stays, its lines of a kind) as
// the table's index gives them, found once, shared alike.
struct TListePartagee {
  std::vector<TKOVAArticle*> Articles;
  bool Lue = false;  // filled (by its first reader)
};

// The walks kept with one invoice (TFacture::NuitsGardees).
struct TNuitsFacture {
  struct TEntree {
    const TSejour* Sejour = nullptr;
    TNuitsSejour Nuits;
  };
  struct TEntreeLigne {
    const TRelationFactureRessource* Ligne = nullptr;
    TJoursLigne Jours;
  };
  std::vector<std::unique_ptr<TEntree>> Sejours;
  std::vector<std::unique_ptr<TEntreeLigne>> Lignes;
  std::vector<std::pair<const TTableArticle*, std::unique_ptr<TListePartagee>>> Listes;
};

// The stay's walk shared while its invoice prices a kept part; nullptr
// outside (the caller walks the nights itself).
const TNuitsSejour* NuitsPartagees(const TSejour& S);
// The line's, alike (empty the first time: its reader fills what it reads).
TJoursLigne* JoursPartages(const TRelationFactureRessource& L);
// The records of invoice IdFacture in Table, alike: nullptr outside a
// pricing of that invoice or for a table of another base.
TListePartagee* ListePartagee(const TTableArticle& Table, int32_t IdFacture);

// While it lives, the invoice's stays share their walks (see above); one
// made inside another (a part that reads another part) stands for its own
// invoice until it ends.
class TPartageNuits {
public:
  explicit TPartageNuits(const TFacture& F);
  ~TPartageNuits();
  TPartageNuits(const TPartageNuits&) = delete;
  TPartageNuits& operator=(const TPartageNuits&) = delete;

private:
  friend const TNuitsSejour* NuitsPartagees(const TSejour& S);
  friend TJoursLigne* JoursPartages(const TRelationFactureRessource& L);
  friend TListePartagee* ListePartagee(const TTableArticle& Table, int32_t IdFacture);
  friend class TSansPartageNuits;
  const TFacture& Facture;
  std::shared_ptr<TNuitsFacture> Nuits;  // nullptr: the invoice is in no base
  const TPartageNuits* Precedent;
};

// While it lives, nothing is shared: a fresh pricing walks every night.
class TSansPartageNuits {
public:
  TSansPartageNuits();
  ~TSansPartageNuits();
  TSansPartageNuits(const TSansPartageNuits&) = delete;
  TSansPartageNuits& operator=(const TSansPartageNuits&) = delete;

private:
  const TPartageNuits* Precedent;
};

// The nights of the validated stays (of one unit, or of every unit for
// IdHebergement 0) as they are priced when it is made, stays booked in a
// stay package left out (their package prices them): what a change of the
// tariffs' choice (an active flag, the pricing rule of a stay across
// several tariffs) is measured with before it is kept. Inchangees answers
// whether each of them would be priced the same way now: the same tariffs
// night by night and the same amounts.
class TNuitsValidees {
public:
  TNuitsValidees(const TKOVABase& B, int32_t IdHebergement);
  bool Inchangees() const;

private:
  const TKOVABase& Base;
  std::vector<std::pair<const TSejour*, TNuitsSejour>> Sejours;
};

// The pricing rule of a stay across several tariffs (TKOVABase::
// TarifDebutSejour) set to Valeur, unless a validated invoice's nights would
// be priced otherwise: then False, the rule left as it was, said in one box
// (MessageRegleFacturee).
inline constexpr const char* MessageRegleFacturee =
    "Modification impossible.\r\nCette règle de calcul est utilisée sur une facture validée.";
bool ChangerTarifDebutSejour(TKOVABase& B, uint8_t Valeur);
