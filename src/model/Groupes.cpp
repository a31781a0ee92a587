/*
 * Gathers amounts by VAT rate, tariff, account or tax, spreads discounts over the groups and works
 * out the VAT on what is left. The group tables hold their rows as articles; the plain splits
 * TRepartitionCompte and TRepartitionTVA hold them in borrowed vectors and pour them into group
 * tables through AjouterA. Both find the group of a key or make it, then add to it in 64 bits and
 * bound the result. A discount is either an amount or a rate, the amount being turned into an
 * exact fraction when several groups share it.
 */
#include "model/Groupes.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Arrondi.h"
#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Texte.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"

// --- exact amounts -----------------------------------------------------------------------------------

namespace {

// A rate of Part hundredths of a percent of Total: Part x 10000 / Total.
TFraction TauxDe(int64_t Part, int64_t Total) { return TFraction(Part * 10000, Total); }

// An Id of 0 or less means no rate; callers then count no VAT.
TTVA* TVAParId(const TComposant* C, int32_t Id) {
  TKOVABase* b = BaseDesGroupes(C);
  return b && Id > 0 ? b->TableTVA->ChercherParId(Id) : nullptr;
}

TCompte* CompteParId(const TComposant* C, int32_t Id) {
  TKOVABase* b = BaseDesGroupes(C);
  return b && Id > 0 ? b->TableCompte->ChercherParId(Id) : nullptr;
}

// Walks index 0 from its start and gives the first match, so when several rows match, the index's
// order decides.
template <class T, class FCle>
T* Premier(const TTableArticle& Table, FCle Correspond) {
  for (TKOVAArticle* a : Table.Tri(0)->Articles)
    if (Correspond(*static_cast<T*>(a))) return static_cast<T*>(a);
  return nullptr;
}

// A new group, given its keys by Initialiser, added to its table with a new
// Id (its key is sought before a group is made, so the add never fails).
template <class T, class FInit>
T* NouveauGroupe(TTableArticle& Table, FInit Initialiser) {
  // The group is made with its table as owner, through which it finds its base, and gets its keys
  // before it is added, because the indexes sort on them.
  auto g = std::make_unique<T>(&Table);
  Initialiser(*g);
  return Table.Ajouter(true, std::move(g));
}

}  // namespace

// Taux is in hundredths of a percent, as a fraction, and the only rounding is in the final
// division. A discount of 1000 on a total of 3000 is the rate 10000/3; on an amount of 1500 it
// gives 1500 x 10000 / 30000 = 500. The products are made in 128 bits because they can pass 64.
int32_t PartAuTaux(int64_t Montant, const TFraction& Taux) {
  return DiviserArrondi128(static_cast<__int128>(Montant) * Taux.Num, static_cast<__int128>(Taux.Den) * 10000);
}

// Bounded twice: the amount before the VAT is worked out, and the rounded VAT after.
int32_t TVAContenue(int64_t Montant, int32_t Taux) {
  return BornerMontant(MontantTVA(BornerMontant(Montant), Taux).Arrondi());
}

// The base that owns the component comes first. The current base serves groups made without an
// owner, and it can be nullptr too.
TKOVABase* BaseDesGroupes(const TComposant* Composant) {
  if (TKOVABase* b = KOVABaseProprietaire(Composant)) return b;
  return BaseCourante();
}

// --- TGroupeTVATarif / TTableGroupeTVATarif ---------------------------------------------------------------

namespace {

// An amount at a VAT rate, as a TGroupeTVATarif holds it.
struct TPartTVATarif {
  int32_t IdTVA;
  int32_t Montant;
};

// The parts' VAT once the discount is taken off: a rate off each part; else
// an amount, whole off a single part, spread over several by each one's
// share of their total. The rates are those of C's base.
int32_t TVADesParts(const std::vector<TPartTVATarif>& Parts, int32_t MontantRemise, const TFraction& TauxRemise,
                    const TComposant* C) {
  // Takes the discount off one part, then the VAT on the rest. A rate that is not found adds
  // nothing.
  auto tvaApres = [C](const TPartTVATarif& G, const TFraction& Taux) -> int64_t {
    const TTVA* t = TVAParId(C, G.IdTVA);
    if (!t) return 0;
    return TVAContenue(int64_t{G.Montant} - PartAuTaux(G.Montant, Taux), t->Taux());
  };
  int64_t s = 0;
  // The rate is tested first, so a caller that wants the amount applied must pass a rate of 0.
  if (TFraction(0) < TauxRemise) {
    for (const TPartTVATarif& g : Parts) s += tvaApres(g, TauxRemise);
    return BornerMontant(s);
  }
  if (MontantRemise <= 0) {
    for (const TPartTVATarif& g : Parts)
      if (const TTVA* t = TVAParId(C, g.IdTVA)) s += TVAContenue(g.Montant, t->Taux());
    return BornerMontant(s);
  }
  // A single part takes the amount as it is, with no detour through a rate and its rounding.
  if (Parts.size() == 1) {
    const TTVA* t = TVAParId(C, Parts.front().IdTVA);
    return t ? TVAContenue(int64_t{Parts.front().Montant} - MontantRemise, t->Taux()) : 0;
  }
  int64_t somme = 0;
  for (const TPartTVATarif& g : Parts) somme += g.Montant;
  const int64_t total = BornerMontant(somme);
  // No share can be worked out from a total of 0 or less, and the division below needs a total
  // other than 0.
  if (total <= 0) return 0;
  // Parts of 8000 and 2000 with a discount of 1000 give a rate of 1000, that is 10 %: 800 and 200
  // come off, and the VAT is taken on 7200 and 1800.
  const TFraction part = TauxDe(MontantRemise, total);
  for (const TPartTVATarif& g : Parts) s += tvaApres(g, part);
  return BornerMontant(s);
}

// The tariff's amount by VAT rate times the quantity, added to the part of
// the same rate (made when missing), each held to the amounts' bounds at
// every step.
void AjouterPartsTVA(const TTarifCompose* t, int32_t Quantite, std::vector<TPartTVATarif>& Cible) {
  if (!t) return;
  // Finds the part of a rate or appends an empty one. Appending can move the vector, so the
  // iterator must be used before the next call on the same vector.
  const auto partDe = [](std::vector<TPartTVATarif>& Parts, int32_t IdTVA) {
    auto p = std::find_if(Parts.begin(), Parts.end(), [&](const TPartTVATarif& P) { return P.IdTVA == IdTVA; });
    return p != Parts.end() ? p : Parts.insert(Parts.end(), TPartTVATarif{IdTVA, 0});
  };
  // The components are summed for one unit first and multiplied afterwards: 500 and 300 at one
  // rate with a quantity of 3 make 800, then 2400 for that rate.
  std::vector<TPartTVATarif> parts;
  for (TComposantTarif* c : t->Composants()) {
    const TTVA* tva = c->TVA();
    // A component without a VAT rate goes into no part, so it does not weigh in the sharing of a
    // discount either.
    if (!tva) continue;
    auto p = partDe(parts, tva->Id);
    p->Montant = BornerMontant(int64_t{p->Montant} + c->Montant());
  }
  for (const TPartTVATarif& p : parts) {
    auto g = partDe(Cible, p.IdTVA);
    g->Montant = BornerMontant(int64_t{g->Montant} + BornerMontant(int64_t{p.Montant} * Quantite));
  }
}

}  // namespace

int32_t MontantTVATarifs(const std::vector<std::pair<const TTarifCompose*, int32_t>>& Tarifs, int32_t MontantRemise,
                         const TFraction& TauxRemise, const TComposant* C) {
  std::vector<TPartTVATarif> parts;
  for (const auto& [t, q] : Tarifs) AjouterPartsTVA(t, q, parts);
  // The amount wins over the rate; the rate is passed as 0 because TVADesParts would otherwise
  // apply it first.
  if (MontantRemise > 0) return TVADesParts(parts, MontantRemise, TFraction(0), C);
  if (TFraction(0) < TauxRemise) return TVADesParts(parts, 0, TauxRemise, C);
  return TVADesParts(parts, 0, TFraction(0), C);
}

TTVA* TGroupeTVATarif::TVA() const { return TVAParId(this, IdTVA); }

int32_t TGroupeTVATarif::MontantTVA() const {
  const TTVA* t = TVA();
  return t ? TVAContenue(Montant, t->Taux()) : 0;
}

TTableGroupeTVATarif::TTableGroupeTVATarif(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 return flux_table::Comparer3(static_cast<const TGroupeTVATarif*>(A)->IdTVA,
                                              static_cast<const TGroupeTVATarif*>(B)->IdTVA);
               }});
}

TGroupeTVATarif* TTableGroupeTVATarif::ChercherParTVA(int32_t IdTVA) const {
  return Premier<TGroupeTVATarif>(*this, [IdTVA](const TGroupeTVATarif& G) { return G.IdTVA == IdTVA; });
}

TGroupeTVATarif* TTableGroupeTVATarif::GroupeDeTVA(int32_t IdTVA) {
  if (TGroupeTVATarif* g = ChercherParTVA(IdTVA)) return g;
  return NouveauGroupe<TGroupeTVATarif>(*this, [IdTVA](TGroupeTVATarif& G) { G.IdTVA = IdTVA; });
}

int32_t TTableGroupeTVATarif::MontantTotal() const {
  int64_t s = 0;
  for (TKOVAArticle* a : Articles) s += static_cast<TGroupeTVATarif*>(a)->Montant;
  return BornerMontant(s);
}

// The VAT is rounded for each group, then summed; the table's discount is left out.
int32_t TTableGroupeTVATarif::MontantTVASansRemise() const {
  int64_t s = 0;
  for (TKOVAArticle* a : Articles) s += static_cast<TGroupeTVATarif*>(a)->MontantTVA();
  return BornerMontant(s);
}

// The groups are copied into plain parts so that the discount is handled by the same code as in
// MontantTVATarifs. The groups themselves are not changed.
int32_t TTableGroupeTVATarif::MontantTVA() const {
  std::vector<TPartTVATarif> parts;
  parts.reserve(Articles.size());
  for (TKOVAArticle* a : Articles) {
    const auto* g = static_cast<const TGroupeTVATarif*>(a);
    parts.push_back({g->IdTVA, g->Montant});
  }
  return TVADesParts(parts, MontantRemise, TauxRemise, this);
}

// Amount and rate exclude each other, so setting one clears the other. Setting the value already
// held returns at once and clears nothing: a rate of 0 over a rate of 0 leaves an amount in force.
// The other discount setters on tariff groups and account tables follow the same rule.
void TTableGroupeTVATarif::FixerTauxRemise(const TFraction& Taux) {
  if (Taux == TauxRemise) return;
  MontantRemise = 0;
  TauxRemise = Taux;
}

void TTableGroupeTVATarif::FixerMontantRemise(int32_t Montant) {
  if (Montant == MontantRemise) return;
  TauxRemise = TFraction(0);
  MontantRemise = Montant;
}

// Adds the amounts only; the discount of this table is not handed on, and the target applies its
// own.
void TTableGroupeTVATarif::AjouterA(TTableGroupeTVATarif& Cible) const {
  for (TKOVAArticle* a : Articles) {
    const auto* g = static_cast<TGroupeTVATarif*>(a);
    if (TGroupeTVATarif* c = Cible.GroupeDeTVA(g->IdTVA)) c->Montant = BornerMontant(int64_t{c->Montant} + g->Montant);
  }
}

// --- TGroupeTarif / TTableGroupeTarif -------------------------------------------------------------------

TTarifCompose* TGroupeTarif::Tarif() const {
  // The tariff is looked up in the table that holds the group, so a group outside such a table, or
  // in one without TableTarif, has no tariff and counts for 0.
  const auto* t = dynamic_cast<const TTableGroupeTarif*>(Owner);
  return t && t->TableTarif ? t->TableTarif->ChercherParId(IdTarif) : nullptr;
}

int32_t TGroupeTarif::MontantBrut() const {
  const TTarifCompose* t = Tarif();
  return t ? BornerMontant(int64_t{t->Montant()} * Quantite) : 0;
}

// An amount is given back as it stands, even above the gross amount; a rate is applied to the
// gross amount at the time of the call.
int32_t TGroupeTarif::Remise() const {
  if (MontantRemise > 0) return MontantRemise;
  if (TFraction(0) < TauxRemise) return PartAuTaux(MontantBrut(), TauxRemise);
  return 0;
}

// The VAT is found through the accounts: the tariff is split by account, the discount is applied
// to that split, and each account's VAT rate is used. The table's own MontantTVA uses the rates of
// the tariff's components instead.
int32_t TGroupeTarif::MontantTVA() const {
  const TTarifCompose* t = Tarif();
  if (!t) return 0;
  // Owned by this group's table, so that its accounts are read in the same base.
  TTableGroupeCompte comptes(Owner);
  t->AjouterGroupesCompte(comptes, Quantite);
  // Set after the groups are in, since the setters work only on the groups present.
  if (MontantRemise > 0)
    comptes.SetMontantRemise(MontantRemise);
  else if (TFraction(0) < TauxRemise)
    comptes.SetTauxRemise(TauxRemise);
  return comptes.MontantTVATotal();
}

void TGroupeTarif::FixerTauxRemise(const TFraction& Taux) {
  if (Taux == TauxRemise) return;
  MontantRemise = 0;
  TauxRemise = Taux;
}

void TGroupeTarif::FixerMontantRemise(int32_t Montant) {
  if (Montant == MontantRemise) return;
  TauxRemise = TFraction(0);
  MontantRemise = Montant;
}

TTableGroupeTarif::TTableGroupeTarif(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 return flux_table::Comparer3(static_cast<const TGroupeTarif*>(A)->IdTarif,
                                              static_cast<const TGroupeTarif*>(B)->IdTarif);
               }});
}

// Adds to the quantity of the tariff's group, made if needed. A missing tariff or a quantity of 0
// or less is ignored, so this cannot take anything away.
void TTableGroupeTarif::Ajouter(const TTarifCompose* Tarif, int32_t Quantite) {
  if (!Tarif || Quantite <= 0) return;
  TGroupeTarif* g = ChercherParTarif(Tarif->Id);
  if (!g) g = NouveauGroupe<TGroupeTarif>(*this, [Tarif](TGroupeTarif& G) { G.IdTarif = Tarif->Id; });
  if (!g) return;
  g->Quantite = BornerMontant(int64_t{g->Quantite} + Quantite);
}

TGroupeTarif* TTableGroupeTarif::ChercherParTarif(int32_t IdTarif) const {
  return Premier<TGroupeTarif>(*this, [IdTarif](const TGroupeTarif& G) { return G.IdTarif == IdTarif; });
}

int32_t TTableGroupeTarif::MontantBrutTotal() const {
  int64_t s = 0;
  for (TKOVAArticle* a : Articles) s += static_cast<TGroupeTarif*>(a)->MontantBrut();
  return BornerMontant(s);
}

// The quantity is already counted in the parts, and the group's discount is not.
void TTableGroupeTarif::AjouterGroupeTVA(const TGroupeTarif& Groupe, TTableGroupeTVATarif& Cible) const {
  std::vector<TPartTVATarif> parts;
  AjouterPartsTVA(Groupe.Tarif(), Groupe.Quantite, parts);
  for (const TPartTVATarif& p : parts)
    if (TGroupeTVATarif* g = Cible.GroupeDeTVA(p.IdTVA)) g->Montant = BornerMontant(int64_t{g->Montant} + p.Montant);
}

void TTableGroupeTarif::AjouterGroupesTVA(TTableGroupeTVATarif& Cible) const {
  for (TKOVAArticle* a : Articles) AjouterGroupeTVA(*static_cast<TGroupeTarif*>(a), Cible);
}

int32_t TTableGroupeTarif::MontantTVA() const {
  // As a TTableGroupeTVATarif of this table's owner would give it, its
  // groups made by AjouterGroupesTVA and the discount fixed on it.
  std::vector<std::pair<const TTarifCompose*, int32_t>> tarifs;
  tarifs.reserve(Articles.size());
  for (TKOVAArticle* a : Articles) {
    const auto* g = static_cast<const TGroupeTarif*>(a);
    tarifs.emplace_back(g->Tarif(), g->Quantite);
  }
  return MontantTVATarifs(tarifs, MontantRemise, TauxRemise, this);
}

// Unlike the setter of the VAT table, which only stores the rate, this one also hands it to each
// group. A group added later has not received it.
void TTableGroupeTarif::FixerTauxRemise(const TFraction& Taux) {
  if (Taux == TauxRemise) return;
  MontantRemise = 0;
  TauxRemise = Taux;
  for (TKOVAArticle* a : Articles) static_cast<TGroupeTarif*>(a)->FixerTauxRemise(Taux);
}

// A single group takes the amount itself; several each take the rate that the amount is of the
// gross total, whose result Remise works out when asked.
void TTableGroupeTarif::FixerMontantRemise(int32_t Montant) {
  if (Montant == MontantRemise) return;
  TauxRemise = TFraction(0);
  MontantRemise = Montant;
  if (Nombre() == 1) {
    static_cast<TGroupeTarif*>(Articles.front())->FixerMontantRemise(Montant);
    return;
  }
  const int64_t total = MontantBrutTotal();
  for (TKOVAArticle* a : Articles) {
    auto* g = static_cast<TGroupeTarif*>(a);
    if (total == 0) {
      // Nothing to spread the amount over: no group gets a discount.
      g->MontantRemise = 0;
      // Both fields are written directly: FixerTauxRemise would return at once on a rate already
      // at 0 and leave an earlier amount in place.
      g->TauxRemise = TFraction(0);
    } else {
      // Gross amounts of 6000 and 4000 with a discount of 500 give a rate of 500, that is 5 %, so
      // the groups answer discounts of 300 and 200.
      g->FixerTauxRemise(TauxDe(Montant, total));
    }
  }
}

// --- TGroupeTVA / TTableGroupeTVA ----------------------------------------------------------------------

TTVA* TGroupeTVA::TVA() const { return TVAParId(this, IdTVA); }
void TGroupeTVA::SetTVA(const TTVA* Valeur) { IdTVA = Valeur ? Valeur->Id : 0; }

int32_t TGroupeTVA::MontantTVA() const {
  const TTVA* t = TVA();
  return t ? TVAContenue(MontantNet(), t->Taux()) : 0;
}

// Replaces what was deducted before; two calls do not add up.
int32_t TGroupeTVA::AppliquerTaux(const TFraction& Taux) {
  Deduit = PartAuTaux(Montant, Taux);
  return Deduit;
}

TTableGroupeTVA::TTableGroupeTVA(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // Makes a comparison from a pointer to one of the group's fields, which saves writing it out for
  // each key.
  auto champ = [](int32_t TGroupeTVA::*Champ) {
    return [Champ](const TKOVAArticle* A, const TKOVAArticle* B) {
      return flux_table::Comparer3(static_cast<const TGroupeTVA*>(A)->*Champ,
                                   static_cast<const TGroupeTVA*>(B)->*Champ);
    };
  };
  // The links come before the rate, so the groups are in rate order only as far as their links are
  // equal.
  AjouterIndex(false, {champ(&TGroupeTVA::IdDepense), champ(&TGroupeTVA::IdVente), champ(&TGroupeTVA::IdPaiement),
                       champ(&TGroupeTVA::IdRelationPartenaire), champ(&TGroupeTVA::IdTVA)});
}

// Looks at the rate alone, not at the links: whatever document an amount comes from, it joins the
// first group of its rate.
TGroupeTVA* TTableGroupeTVA::ChercherParTVA(int32_t IdTVA) const {
  return Premier<TGroupeTVA>(*this, [IdTVA](const TGroupeTVA& G) { return G.IdTVA == IdTVA; });
}

// IdElement is written only when the group is made; a group that already exists keeps the one it
// had.
TGroupeTVA* TTableGroupeTVA::GroupeDeTVA(int32_t IdTVA, int32_t IdElement) {
  if (TGroupeTVA* g = ChercherParTVA(IdTVA)) return g;
  return NouveauGroupe<TGroupeTVA>(*this, [IdTVA, IdElement](TGroupeTVA& G) {
    G.IdTVA = IdTVA;
    G.IdElement = IdElement;
  });
}

namespace {
// A group's amounts added to the target's group of its VAT rate, made when
// missing with the links of Liens (none without).
void FusionnerTVAGroupes(TTableGroupeTVA& Cible, int32_t IdTVA, const TGroupeTVA* Liens, int32_t Montant, int32_t Deduit) {
  TGroupeTVA* c = Cible.ChercherParTVA(IdTVA);
  if (!c)
    c = NouveauGroupe<TGroupeTVA>(Cible, [IdTVA, Liens](TGroupeTVA& N) {
      N.IdTVA = IdTVA;
      // The links are those of the first source to bring this rate; amounts merged later do not
      // change them.
      if (!Liens) return;
      N.IdVente = Liens->IdVente;
      N.IdDepense = Liens->IdDepense;
      N.IdPaiement = Liens->IdPaiement;
      N.IdRelationPartenaire = Liens->IdRelationPartenaire;
      N.IdRelationCoffret = Liens->IdRelationCoffret;
    });
  if (!c) return;
  c->Montant = BornerMontant(int64_t{c->Montant} + Montant);
  // The deductions are merged as amounts, so the target needs no knowledge of the rate they came
  // from.
  c->Deduit = BornerMontant(int64_t{c->Deduit} + Deduit);
}
}  // namespace

void TTableGroupeTVA::AjouterA(TTableGroupeTVA& Cible) const {
  for (TKOVAArticle* a : Tri(0)->Articles) {
    const auto* g = static_cast<TGroupeTVA*>(a);
    FusionnerTVAGroupes(Cible, g->IdTVA, g, g->Montant, g->Deduit);
  }
}

// --- TGroupeCompte / TTableGroupeCompte -------------------------------------------------------------

TCompte* TGroupeCompte::Compte() const { return CompteParId(this, IdCompte); }
void TGroupeCompte::SetCompte(const TCompte* Valeur) { IdCompte = Valeur ? Valeur->Id : 0; }

// The text is cut to the length an account number may have; a missing account gives an empty text.
std::string TGroupeCompte::NumeroCompte() const {
  const TCompte* c = Compte();
  return c ? Couper(c->Numero, TCompte::LongueurNumero) : std::string();
}

std::string TGroupeCompte::LibelleCompte() const {
  const TCompte* c = Compte();
  return c ? Couper(c->Libelle, TCompte::LongueurLibelle) : std::string();
}

// A group of accounts holds no rate of its own: the rate comes from its account, and changes with
// it.
TTVA* TGroupeCompte::TVA() const {
  const TCompte* c = Compte();
  return c ? TVAParId(this, c->IdTVA()) : nullptr;
}

int32_t TGroupeCompte::TauxTVA() const {
  const TTVA* t = TVA();
  return t ? t->Taux() : 0;
}

std::string TGroupeCompte::CodeTVA() const {
  const TTVA* t = TVA();
  return t ? Couper(t->Code, TTVA::LongueurCode) : std::string();
}

// The VAT is taken on the net amount, so the discount must be spread before this is called.
int32_t TGroupeCompte::MontantTVA() const {
  const TTVA* t = TVA();
  return t ? TVAContenue(MontantNet(), t->Taux()) : 0;
}

int32_t TGroupeCompte::AppliquerTaux(const TFraction& Taux) {
  Remise = PartAuTaux(Montant, Taux);
  return Remise;
}

TTableGroupeCompte::TTableGroupeCompte(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // Sorted by account, then by ValeurCle, which tells apart the groups of one account when ParCle
  // is set.
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                        return flux_table::Comparer3(static_cast<const TGroupeCompte*>(A)->IdCompte,
                                                     static_cast<const TGroupeCompte*>(B)->IdCompte);
                      },
                      [](const TKOVAArticle* A, const TKOVAArticle* B) {
                        return flux_table::Comparer3(static_cast<const TGroupeCompte*>(A)->ValeurCle,
                                                     static_cast<const TGroupeCompte*>(B)->ValeurCle);
                      }});
}

TGroupeCompte* TTableGroupeCompte::ChercherParCompte(int32_t IdCompte) const {
  return Premier<TGroupeCompte>(*this, [IdCompte](const TGroupeCompte& G) { return G.IdCompte == IdCompte; });
}

TGroupeCompte* TTableGroupeCompte::ChercherParCompteEtCle(int32_t IdCompte, int32_t Cle) const {
  return Premier<TGroupeCompte>(
      *this, [IdCompte, Cle](const TGroupeCompte& G) { return G.IdCompte == IdCompte && G.ValeurCle == Cle; });
}

TGroupeCompte* TTableGroupeCompte::GroupeDeCompte(int32_t IdCompte, int32_t Cle) {
  // ParCle decides whether the key counts. Without it, all the amounts of an account share one
  // group, which keeps the key of the first.
  TGroupeCompte* g = ParCle ? ChercherParCompteEtCle(IdCompte, Cle) : ChercherParCompte(IdCompte);
  if (g) return g;
  return NouveauGroupe<TGroupeCompte>(*this, [IdCompte, Cle](TGroupeCompte& G) {
    G.IdCompte = IdCompte;
    G.ValeurCle = Cle;
  });
}

int32_t TTableGroupeCompte::MontantTotal() const {
  int64_t s = 0;
  for (TKOVAArticle* a : Articles) s += static_cast<TGroupeCompte*>(a)->Montant;
  return BornerMontant(s);
}

// The VAT is rounded group by group and then summed, so the total matches the groups' own figures.
int32_t TTableGroupeCompte::MontantTVATotal() const {
  int64_t s = 0;
  for (TKOVAArticle* a : Articles) s += static_cast<TGroupeCompte*>(a)->MontantTVA();
  return BornerMontant(s);
}

// The discount of each group is worked out here and now; an amount added to a group afterwards is
// not discounted.
void TTableGroupeCompte::SetTauxRemise(const TFraction& Taux) {
  if (Taux == TauxRemise) return;
  MontantRemise = 0;
  TauxRemise = Taux;
  for (TKOVAArticle* a : Articles) static_cast<TGroupeCompte*>(a)->AppliquerTaux(Taux);
}

// One group takes the whole amount; several take their shares, each rounded on its own.
void TTableGroupeCompte::SetMontantRemise(int32_t Montant) {
  if (Montant == MontantRemise) return;
  TauxRemise = TFraction(0);
  MontantRemise = Montant;
  if (Nombre() == 1) {
    static_cast<TGroupeCompte*>(Articles.front())->Remise = Montant;
    return;
  }
  const int64_t total = MontantTotal();
  for (TKOVAArticle* a : Articles) {
    auto* g = static_cast<TGroupeCompte*>(a);
    // Nothing to spread the amount over when the total is 0.
    g->Remise = total == 0 ? 0 : g->AppliquerTaux(TauxDe(Montant, total));
  }
}

namespace {
// A group's figures (a TGroupeCompte or a TLigneCompte) added to the
// target's group of its account (and key), made when missing.
template <class G>
void FusionnerCompteGroupes(TTableGroupeCompte& Cible, const G& g, int32_t IdSource) {
  // The target's ParCle decides how groups are matched, not the source's: sources kept by key fold
  // together in a target that ignores keys.
  TGroupeCompte* c =
      Cible.ParCle ? Cible.ChercherParCompteEtCle(g.IdCompte, g.ValeurCle) : Cible.ChercherParCompte(g.IdCompte);
  if (!c)
    c = NouveauGroupe<TGroupeCompte>(Cible, [&g, IdSource](TGroupeCompte& N) {
      N.IdCompte = g.IdCompte;
      // Written only for a new group, so it names the first source to reach the account.
      N.IdSource = IdSource;
      N.ValeurCle = g.ValeurCle;
    });
  if (!c) return;
  c->Quantite = BornerMontant(int64_t{c->Quantite} + g.Quantite);
  // The discount is added as an amount already worked out, and the target's own discount settings
  // are left alone.
  c->Remise = BornerMontant(int64_t{c->Remise} + g.Remise);
  c->TVAComposants = BornerMontant(int64_t{c->TVAComposants} + g.TVAComposants);
  c->Montant = BornerMontant(int64_t{c->Montant} + g.Montant);
}
}  // namespace

void TTableGroupeCompte::AjouterA(TTableGroupeCompte& Cible) const {
  for (TKOVAArticle* a : Articles) {
    const auto* g = static_cast<TGroupeCompte*>(a);
    FusionnerCompteGroupes(Cible, *g, g->IdSource);
  }
}

// --- plain splits -------------------------------------------------------------------------------------

namespace {

// The rows' vectors of one kind, lent out and given back emptied (their
// capacity kept).
template <class T>
std::vector<std::vector<T>*>& ReserveLignesGroupes() {
  // The first vector owns all the rows' vectors, the second lists those not lent out. Each is held
  // through its own pointer, so a lent one does not move when the list grows. Both belong to the
  // thread, so no lock is needed, but a split must be destroyed on the thread that made it.
  thread_local std::vector<std::unique_ptr<std::vector<T>>> toutes;
  thread_local std::vector<std::vector<T>*> libres;
  // A new vector is made only when all are lent, as when several splits are alive at once; the
  // caller can thus count on at least one.
  if (libres.empty()) {
    toutes.push_back(std::make_unique<std::vector<T>>());
    libres.push_back(toutes.back().get());
  }
  return libres;
}

template <class T>
std::vector<T>* PrendreLignesGroupes() {
  auto& libres = ReserveLignesGroupes<T>();
  std::vector<T>* v = libres.back();
  libres.pop_back();
  return v;
}

template <class T>
void RendreLignesGroupes(std::vector<T>* Lignes) {
  // Emptied before it goes back, because the next borrower starts to add rows without clearing.
  Lignes->clear();
  ReserveLignesGroupes<T>().push_back(Lignes);
}

// The part of a total each row's amount takes: the whole amount on a single
// row, else its share at the amount's rate of the total (none when the
// total is 0), as TTableGroupeCompte::SetMontantRemise.
template <class T, class FDeduit>
void RepartirMontantGroupes(std::vector<T>& Lignes, int32_t Montant, FDeduit Deduit) {
  if (Lignes.size() == 1) {
    Deduit(Lignes.front()) = Montant;
    return;
  }
  int64_t s = 0;
  for (const T& l : Lignes) s += l.Montant;
  const int64_t total = BornerMontant(s);
  // TauxDe is reached only with a total other than 0, which its fraction needs as denominator.
  for (T& l : Lignes) Deduit(l) = total == 0 ? 0 : PartAuTaux(l.Montant, TauxDe(Montant, total));
}

}  // namespace

TRepartitionCompte::TRepartitionCompte(uint8_t ParCleGroupes)
    : ParCle(ParCleGroupes), FLignes(PrendreLignesGroupes<TLigneCompte>()) {}
TRepartitionCompte::~TRepartitionCompte() { RendreLignesGroupes(FLignes); }

// The pointer leads into the vector, and making another row can move it: use it before the next
// call.
TLigneCompte* TRepartitionCompte::GroupeDeCompte(int32_t IdCompte, int32_t Cle) {
  for (TLigneCompte& l : *FLignes)
    if (l.IdCompte == IdCompte && (!ParCle || l.ValeurCle == Cle)) return &l;
  TLigneCompte& l = FLignes->emplace_back();
  l.IdCompte = IdCompte;
  l.ValeurCle = Cle;
  return &l;
}

void TRepartitionCompte::SetMontantRemise(int32_t Montant) {
  // An amount of 0 leaves the discounts already on the rows as they are.
  if (Montant == 0) return;
  RepartirMontantGroupes(*FLignes, Montant, [](TLigneCompte& L) -> int32_t& { return L.Remise; });
}

void TRepartitionCompte::SetTauxRemise(const TFraction& Taux) {
  if (Taux == TFraction()) return;
  for (TLigneCompte& l : *FLignes) l.Remise = PartAuTaux(l.Montant, Taux);
}

// The rows keep no source, so the groups made here get an IdSource of 0.
void TRepartitionCompte::AjouterA(TTableGroupeCompte& Cible) const {
  for (const TLigneCompte& l : *FLignes) FusionnerCompteGroupes(Cible, l, 0);
}

TRepartitionTVA::TRepartitionTVA() : FLignes(PrendreLignesGroupes<TLigneTVA>()) {}
TRepartitionTVA::~TRepartitionTVA() { RendreLignesGroupes(FLignes); }

// One row for each rate, with the IdElement of the first call. As with the account split, the
// pointer holds only until another row is made.
TLigneTVA* TRepartitionTVA::GroupeDeTVA(int32_t IdTVA, int32_t IdElement) {
  for (TLigneTVA& l : *FLignes)
    if (l.IdTVA == IdTVA) return &l;
  TLigneTVA& l = FLignes->emplace_back();
  l.IdTVA = IdTVA;
  l.IdElement = IdElement;
  return &l;
}

void TRepartitionTVA::AppliquerTaux(const TFraction& Taux) {
  for (TLigneTVA& l : *FLignes) l.Deduit = PartAuTaux(l.Montant, Taux);
}

int32_t TRepartitionTVA::MontantTVA(const TKOVABase* B) const {
  // Without a base given, the rates are read in the current one; with neither, every row counts
  // for 0.
  const TKOVABase* b = B ? B : BaseCourante();
  int64_t s = 0;
  for (const TLigneTVA& l : *FLignes) {
    const TTVA* t = b && l.IdTVA > 0 ? b->TableTVA->ChercherParId(l.IdTVA) : nullptr;
    // The deduction comes off before the VAT is taken, and each row is rounded before the sum.
    if (t) s += TVAContenue(BornerMontant(int64_t{l.Montant} - l.Deduit), t->Taux());
  }
  return BornerMontant(s);
}

void TRepartitionTVA::AjouterA(TTableGroupeTVA& Cible) {
  // A group table walks its groups in rate order (their links are none).
  std::sort(FLignes->begin(), FLignes->end(),
            [](const TLigneTVA& A, const TLigneTVA& B) { return A.IdTVA < B.IdTVA; });
  // No links are passed, so a group made in the target has none; a group already there keeps its
  // own.
  for (const TLigneTVA& l : *FLignes) FusionnerTVAGroupes(Cible, l.IdTVA, nullptr, l.Montant, l.Deduit);
}

namespace {

// The parts of the tariffs at a rate that none of the rows holds, by rate.
struct TPartSansGroupe {
  int32_t IdTVA = 0, Taux = 0;
  int64_t Montant = 0;
};
// Sums quantity times amount for the components whose rate has no row. Components without a rate
// are left out, and the sums stay in 64 bits, unbounded.
std::vector<TPartSansGroupe> PartsSansGroupe(const std::vector<TLigneTVA>& Lignes,
                                             const std::vector<std::pair<const TTarifCompose*, int32_t>>& Tarifs) {
  std::vector<TPartSansGroupe> r;
  for (const auto& [t, n] : Tarifs) {
    if (!t) continue;
    for (const TComposantTarif* c : t->Composants()) {
      const TTVA* tva = c->TVA();
      if (!tva || tva->Id <= 0) continue;
      // A rate that has a row is skipped, since DeduireMontant already counts the row's own
      // amount.
      if (std::any_of(Lignes.begin(), Lignes.end(), [&](const TLigneTVA& l) { return l.IdTVA == tva->Id; })) continue;
      auto x = std::find_if(r.begin(), r.end(), [&](const TPartSansGroupe& p) { return p.IdTVA == tva->Id; });
      if (x == r.end()) x = r.insert(r.end(), TPartSansGroupe{tva->Id, tva->Taux(), 0});
      x->Montant += int64_t{n} * c->Montant();
    }
  }
  return r;
}

}  // namespace

// Tells whether some rate without a row has a sum other than 0; amounts that cancel out within a
// rate do not count.
bool TRepartitionTVA::AvecPartSansGroupe(const std::vector<std::pair<const TTarifCompose*, int32_t>>& Tarifs) const {
  for (const TPartSansGroupe& p : PartsSansGroupe(*FLignes, Tarifs))
    if (p.Montant != 0) return true;
  return false;
}

// Spreads the discount over the rows and over the parts without a row, in proportion to their
// amounts, so that the shares add up to the discount exactly. What falls to a part without a row
// is deducted nowhere.
void TRepartitionTVA::DeduireMontant(int32_t Remise, const std::vector<std::pair<const TTarifCompose*, int32_t>>& Tarifs,
                                     const TKOVABase* B) {
  std::vector<TLigneTVA>& l = *FLignes;
  if (Remise <= 0 || l.empty()) return;
  const std::vector<TPartSansGroupe> autres = PartsSansGroupe(l, Tarifs);
  // With nothing else to share with, the only row takes the whole discount.
  if (l.size() == 1 && autres.empty()) {
    l.front().Deduit = Remise;
    return;
  }
  struct TRang {
    int32_t Taux, IdTVA;
    int64_t Montant;
    TLigneTVA* Groupe;  // nullptr: a part no row holds
  };
  std::vector<TRang> ordre;
  int64_t total = 0;
  for (TLigneTVA& g : l) {
    // A rate not found, or no base given, counts as 0 for the order; the row still takes its
    // share.
    const TTVA* t = B && g.IdTVA > 0 ? B->TableTVA->ChercherParId(g.IdTVA) : nullptr;
    // The pointer stays good because no row is added to the split from here on.
    ordre.push_back({t ? t->Taux() : 0, g.IdTVA, g.Montant, &g});
    total += g.Montant;
  }
  for (const TPartSansGroupe& p : autres) {
    ordre.push_back({p.Taux, p.IdTVA, p.Montant, nullptr});
    total += p.Montant;
  }
  // Nothing can be shared over a total of 0, and the rows keep the deduction they had.
  if (total == 0) return;
  // The highest rate ends up last and takes the remainder; the Id settles equal rates, so the
  // result does not depend on the order in which the rows were made.
  std::sort(ordre.begin(), ordre.end(),
            [](const TRang& A, const TRang& B) { return std::pair{A.Taux, A.IdTVA} < std::pair{B.Taux, B.IdTVA}; });
  int64_t donne = 0;
  for (size_t i = 0; i + 1 < ordre.size(); ++i) {
    // Three amounts of 100 with a discount of 100 get 33 and 33 here, and the last one 100 - 66 =
    // 34.
    const int64_t part = DiviserArrondi(int64_t{Remise} * ordre[i].Montant, total);
    if (ordre[i].Groupe) ordre[i].Groupe->Deduit = BornerMontant(part);
    donne += part;
  }
  // The last place gets what is left rather than a rounded share. If it is a part without a row,
  // that remainder is dropped.
  if (ordre.back().Groupe) ordre.back().Groupe->Deduit = BornerMontant(Remise - donne);
}

// --- TGroupeTaxe / TTableGroupeTaxe ------------------------------------------------------------------

void TGroupeTaxe::SetCompteCollecte(const TCompte* Compte) { IdCompteCollecte = Compte ? Compte->Id : 0; }
// No account is stored as 0, the value that ChercherGroupe compares with.
void TGroupeTaxe::SetCompteAReverser(const TCompte* Compte) { IdCompteAReverser = Compte ? Compte->Id : 0; }
TCompte* TGroupeTaxe::CompteCollecte() const { return CompteParId(this, IdCompteCollecte); }
TCompte* TGroupeTaxe::CompteAReverser() const { return CompteParId(this, IdCompteAReverser); }

TTableGroupeTaxe::TTableGroupeTaxe(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  auto champ = [](int32_t TGroupeTaxe::*Champ) {
    return [Champ](const TKOVAArticle* A, const TKOVAArticle* B) {
      return flux_table::Comparer3(static_cast<const TGroupeTaxe*>(A)->*Champ,
                                   static_cast<const TGroupeTaxe*>(B)->*Champ);
    };
  };
  AjouterIndex(false, {champ(&TGroupeTaxe::IdTaxe), champ(&TGroupeTaxe::IdCompteAReverser),
                       champ(&TGroupeTaxe::IdCompteCollecte)});
}

// Matches on the tax and both accounts together. A missing one counts as 0, so it finds the group
// made without it instead of matching any group.
TGroupeTaxe* TTableGroupeTaxe::ChercherGroupe(const TKOVAArticle* Taxe, const TCompte* CompteAReverser,
                                              const TCompte* CompteCollecte) const {
  const int32_t taxe = Taxe ? Taxe->Id : 0;
  const int32_t reverser = CompteAReverser ? CompteAReverser->Id : 0;
  const int32_t collecte = CompteCollecte ? CompteCollecte->Id : 0;
  for (TKOVAArticle* a : Articles) {
    auto* g = static_cast<TGroupeTaxe*>(a);
    if (g->IdTaxe == taxe && g->IdCompteAReverser == reverser && g->IdCompteCollecte == collecte) return g;
  }
  return nullptr;
}

// --- TAffichageTVA / TTableAffichageTVA ---------------------------------------------------------------

int32_t TAffichageTVA::MontantNet() const {
  // The deduction rate is in hundredths of a percent: 2500 on an amount of 10000 takes off 2500
  // and leaves 7500.
  return BornerMontant(int64_t{Montant} - PartAuTaux(Montant, TFraction(TauxDeduction)));
}

// The rate goes through the formatter of amounts because it too is counted in hundredths.
std::string TAffichageTVA::TexteTaux() const { return Couper(FormaterMontant(Taux) + "%", 255); }
std::string TAffichageTVA::TexteTVA() const { return Couper(FormaterMontant(MontantTVA()), 255); }

TTableAffichageTVA::TTableAffichageTVA(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // Lines are ordered by rate for display, and the Id separates two VAT entries that have the same
  // rate.
  AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                         return flux_table::Comparer3(static_cast<const TAffichageTVA*>(A)->Taux,
                                                      static_cast<const TAffichageTVA*>(B)->Taux);
                       },
                       [](const TKOVAArticle* A, const TKOVAArticle* B) {
                         return flux_table::Comparer3(static_cast<const TAffichageTVA*>(A)->IdTVA,
                                                      static_cast<const TAffichageTVA*>(B)->IdTVA);
                       }});
}

TAffichageTVA* TTableAffichageTVA::ChercherTVA(int32_t IdTVA) const {
  return Premier<TAffichageTVA>(*this, [IdTVA](const TAffichageTVA& L) { return L.IdTVA == IdTVA; });
}

// The rate is used only for a new line; a line found by its Id keeps the rate it has.
TAffichageTVA* TTableAffichageTVA::LigneDeTVA(int32_t IdTVA, int32_t Taux) {
  if (TAffichageTVA* l = ChercherTVA(IdTVA)) return l;
  return NouveauGroupe<TAffichageTVA>(*this, [IdTVA, Taux](TAffichageTVA& L) {
    L.IdTVA = IdTVA;
    L.Taux = Taux;
  });
}

// Adds net amounts, so this table's deduction is already taken off when they reach the target,
// where only the target line's own deduction rate still applies.
void TTableAffichageTVA::CumulerDans(TTableAffichageTVA& Cible) const {
  for (TKOVAArticle* a : Articles) {
    const auto* l = static_cast<TAffichageTVA*>(a);
    if (TAffichageTVA* c = Cible.LigneDeTVA(l->IdTVA, l->Taux))
      c->Montant = BornerMontant(int64_t{c->Montant} + l->MontantNet());
  }
}
