// Booked stay packages: their amounts, their groups and their table.

#include "model/RelationSejourForfait.h"

#include <algorithm>
#include <climits>
#include <tuple>
#include <vector>

#include "LibKOVA/core/Arrondi.h"
#include "model/ForfaitSejour.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/Partenaire.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/PrixFacture.h"

namespace {

// Prices a stay package booked with a stay, splits its amounts into VAT and account groups, and
// stores such bookings in a table sorted two ways. No amount is kept: each is worked out on call
// from the stay's first night, the package's tariff, the quantity and the discount or partner
// rate, so a change to the stay or tariff shows at once. The setters note the price change, write
// the fields, then bring the settled part within the new due. The table finds relations by binary
// search, and the closing functions use it to tell whether a tariff prices a stay on a validated
// invoice.
const char* const ErreurLectureRelationSejourForfait = "WinRelationSejourForfait : Erreur de lecture";
const char* const ErreurEcritureRelationSejourForfait = "WinRelationSejourForfait : Erreur d'écriture";

// The cast is unchecked: pass only articles that come from a table of these relations.
const TRelationSejourForfait& R(const TKOVAArticle* A) { return *static_cast<const TRelationSejourForfait*>(A); }

// Tuples compare first field first, so all packages of one stay lie side by side in this order;
// CleForfait swaps the fields to do the same for the stays of one package.
std::tuple<int32_t, int32_t> CleSejour(const TKOVAArticle* A) { return {R(A).IdSejour(), R(A).IdForfait()}; }
std::tuple<int32_t, int32_t> CleForfait(const TKOVAArticle* A) { return {R(A).IdForfait(), R(A).IdSejour()}; }

// The key function is a template argument, so each index gets its own plain comparator with
// nothing to capture.
template <std::tuple<int32_t, int32_t> (*Cle)(const TKOVAArticle*)>
int Comparer(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(Cle(A), Cle(B));
}

// The relations of an index whose first key is the value.
std::vector<TKOVAArticle*> Plage(const TTableArticle& Table, int Index, int32_t Valeur) {
  // The index is sorted by its first key, so the matches form one run found by two binary
  // searches. With keys (3,1), (3,4), (5,2) and value 3, the run is the first two.
  const auto& v = Table.Tri(Index)->Articles;
  // The key must be the one the chosen index is sorted by, or the searches below would run over
  // unsorted values.
  auto cle = Index == TTableRelationSejourForfait::IndexSejour ? CleSejour : CleForfait;
  const auto d = std::lower_bound(v.begin(), v.end(), Valeur,
                                  [&](const TKOVAArticle* a, int32_t x) { return std::get<0>(cle(a)) < x; });
  const auto f =
      std::upper_bound(d, v.end(), Valeur, [&](int32_t x, const TKOVAArticle* a) { return x < std::get<0>(cle(a)); });
  // Returns a copy of the pointers, not a view of the index, so a caller may delete or re-key
  // relations while walking it.
  return {d, f};
}

// The operands are 64 bits wide so that the subtraction itself cannot overflow before the result
// is brought back to 32 bits.
int32_t Moins(int64_t A, int64_t B) { return BornerMontant(A - B); }

void AppliquerTaux(TTableGroupeTVA& Groupes, const TFraction& Taux) {
  for (TKOVAArticle* a : Groupes.Articles) static_cast<TGroupeTVA*>(a)->AppliquerTaux(Taux);
}

}  // namespace

// --- links -----------------------------------------------------------------------------------------------

TSejour* TRelationSejourForfait::Sejour() const {
  // A relation outside a base has no tables to search: its links are null, and the amounts that
  // rest on them come out as 0.
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableSejour->ChercherParId(FIdSejour) : nullptr;
}

TForfaitSejour* TRelationSejourForfait::Forfait() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableForfaitSejour->ForfaitParId(FIdForfait) : nullptr;
}

TTarifCompose* TRelationSejourForfait::Tarif() const {
  const TSejour* s = Sejour();
  const TForfaitSejour* f = Forfait();
  return s && f ? f->Tarif(s->PremiereNuit()) : nullptr;
}

// --- amounts ---------------------------------------------------------------------------------------------

int32_t TRelationSejourForfait::MontantBrut() const {
  const TSejour* s = Sejour();
  const TForfaitSejour* f = Forfait();
  // Widened to 64 bits before the product: a price of 12500 with quantity 3 gives 37500, and a
  // large one is bounded instead of overflowing.
  return s && f ? BornerMontant(int64_t{f->PrixTTC(s->PremiereNuit())} * FQuantite) : 0;
}

int32_t TRelationSejourForfait::TVABrute() const {
  const TSejour* s = Sejour();
  const TForfaitSejour* f = Forfait();
  // The unit's VAT is already in whole hundredths when multiplied, so any rounding in it is
  // multiplied by the quantity too.
  return s && f ? BornerMontant(int64_t{f->MontantTVA(s->PremiereNuit())} * FQuantite) : 0;
}

int32_t TRelationSejourForfait::Remise() const {
  // A rate wins over an amount. The amount is returned as stored, even above the gross, which is
  // why Du can be negative.
  return FTauxRemise > 0 ? PartAuTaux(MontantBrut(), FTauxRemise) : FMontantRemise;
}

int32_t TRelationSejourForfait::TauxRemiseEquivalent() const {
  if (FTauxRemise > 0) return FTauxRemise;
  const int32_t brut = MontantBrut();
  // An amount of 2500 on a gross of 30000 gives 833 (8.33 %). The gross must be above 0 to divide
  // by it, and the product is 64-bit because 10000 times an amount above 214748 no longer fits in
  // 32.
  if (FMontantRemise > 0 && brut > 0) return BornerMontant(DiviserArrondi(int64_t{10000} * FMontantRemise, brut));
  return 0;
}

int32_t TRelationSejourForfait::PartPartenaire() const {
  return AvecTauxPartenaire() ? PartAuTaux(MontantBrut(), FTauxPartenaire) : 0;
}

int32_t TRelationSejourForfait::NetPartenaire() const {
  // Subtracts the already rounded share instead of rounding a second time, so share and net add up
  // to the gross: 40000 at 1500 gives 6000 and 34000.
  return AvecTauxPartenaire() ? Moins(MontantBrut(), PartPartenaire()) : 0;
}

// A partner rate of 0 still counts as a partner rate and makes the due 0; only a negative one
// means none.
int32_t TRelationSejourForfait::Du() const { return AvecTauxPartenaire() ? 0 : Moins(MontantBrut(), Remise()); }

namespace {
int32_t SommeTVA(const TTableGroupeTVA& Groupes) {
  int64_t s = 0;
  for (const TKOVAArticle* a : Groupes.Articles) s += static_cast<const TGroupeTVA*>(a)->MontantTVA();
  return BornerMontant(s);
}
}  // namespace

// Builds the same groups as the invoice side asks for and sums them, so this total cannot drift
// from AjouterGroupesTVAClient.
int32_t TRelationSejourForfait::TVAClient() const {
  TTableGroupeTVA g(KOVABaseProprietaire(this));
  AjouterGroupesTVAClient(g);
  return SommeTVA(g);
}

int32_t TRelationSejourForfait::TVAPartenaire() const {
  TTableGroupeTVA g(KOVABaseProprietaire(this));
  AjouterGroupesTVAPartenaire(g);
  return SommeTVA(g);
}

// --- setters -----------------------------------------------------------------------------------------------

bool TRelationSejourForfait::SetIdSejour(int32_t Id) {
  // Both stays' invoices: the one the relation leaves and the one it joins.
  return ChangerClePrix(*this, &TRelationSejourForfait::FIdSejour, Id, true);
}

bool TRelationSejourForfait::SetIdForfait(int32_t Id) { return ChangerClePrix(*this, &TRelationSejourForfait::FIdForfait, Id); }

// Does not touch the settled part: whoever lowers the quantity must call LimiterRegle afterwards,
// as RetirerUnite does.
void TRelationSejourForfait::SetQuantite(int32_t N) { EcrireChampPrix(*this, FQuantite, N); }

void TRelationSejourForfait::SetRegle(int32_t Montant) { EcrireChampPrix(*this, FRegle, Montant); }

void TRelationSejourForfait::LimiterRegle() {
  // The inner max keeps the upper bound at 0 or more, which std::clamp requires, since a discount
  // above the gross makes Du negative. Settled 5000 with a due of 3000 becomes 3000; with a due of
  // -200 it becomes 0.
  const int32_t regle = std::clamp(FRegle, 0, std::max(Du(), 0));
  // Written only when it differs, so a call that changes nothing does not count as a price change.
  if (regle != FRegle) SetRegle(regle);
}

void TRelationSejourForfait::SetMontantRemise(int32_t Montant) {
  NoterChangementPrix(this);
  FMontantRemise = Montant;
  FTauxRemise = 0;
  // Cleared with -1 and not 0, because 0 would still be a partner rate and bring the due to 0.
  FTauxPartenaire = -1;
  // Must come last: Du reads the three fields just written.
  LimiterRegle();
}

void TRelationSejourForfait::SetTauxRemise(int32_t Taux) {
  NoterChangementPrix(this);
  FTauxRemise = Taux;
  FMontantRemise = 0;
  FTauxPartenaire = -1;
  LimiterRegle();
}

void TRelationSejourForfait::SetTauxPartenaire(int32_t Taux) {
  NoterChangementPrix(this);
  FTauxPartenaire = Taux;
  FMontantRemise = FTauxRemise = 0;
  // With a rate of 0 or more the due is now 0, so this also takes the settled part down to 0.
  LimiterRegle();
}

namespace {

bool SurFactureValideeRelationSejourForfait(const TRelationSejourForfait& R) {
  const TSejour* s = R.Sejour();
  // A relation whose stay cannot be found is not held back as validated.
  return s && s->FactureValidee();
}

}  // namespace

bool TRelationSejourForfait::AppliquerPartenaire(bool Actif) {
  if (SurFactureValideeRelationSejourForfait(*this)) return false;
  AppliquerPartenaireVente(Actif);
  return true;
}

bool TRelationSejourForfait::FixerTauxPartenaire(int32_t Taux) {
  if (SurFactureValideeRelationSejourForfait(*this) || !TauxPartenaireAccepte(Taux)) return false;
  SetTauxPartenaire(Taux);
  return true;
}

// Does not test for a validated invoice itself; AppliquerPartenaire does that before calling it.
void TRelationSejourForfait::AppliquerPartenaireVente(bool Actif) {
  NoterChangementPrix(this);
  // Stays -1 if any link from stay to sale to partner product is absent; the discounts are cleared
  // below even then, unlike in AppliquerProduitPartenaire.
  int32_t taux = -1;
  if (Actif) {
    const TSejour* s = Sejour();
    const TVente* v = s ? s->Vente() : nullptr;
    if (const auto* p = v ? static_cast<const TProduitPartenaire*>(v->ProduitPartenaire()) : nullptr)
      taux = p->TauxParGenre(gpNuits);
  }
  FTauxPartenaire = taux;
  FMontantRemise = FTauxRemise = 0;
  LimiterRegle();
}

void TRelationSejourForfait::AppliquerProduitPartenaire(const TProduitPartenaire* Produit) {
  NoterChangementPrix(this);
  if (!Produit) return;
  const int32_t taux = Produit->TauxParGenre(gpNuits);
  if (taux < 0) {
    FTauxPartenaire = -1;
  } else {
    // The due becomes 0 under a partner rate, so nothing may remain settled.
    FRegle = FMontantRemise = FTauxRemise = 0;
    FTauxPartenaire = taux;
  }
  LimiterRegle();
}

bool TRelationSejourForfait::FixerRegle(int32_t Montant) {
  NoterChangementPrix(this);
  // Under a partner rate Du is 0, so any positive amount is refused.
  if (Montant > Du()) return false;
  FRegle = Montant;
  return true;
}

// Replaces the settled part instead of adding to it. With Reste 5000 and a due of 3000, it settles
// 3000, leaves 2000 and answers True; with Reste 3000 and a due of 5000, it settles 3000, leaves 0
// and answers False. When both are equal the package is settled in full, yet the answer is False:
// True means that something is left for other items.
bool TRelationSejourForfait::Regler(int32_t& Reste) {
  NoterChangementPrix(this);
  const int32_t du = Du();
  if (du < Reste) {
    FRegle = du;
    Reste -= du;
    return true;
  }
  FRegle = Reste;
  Reste = 0;
  return false;
}

// --- groups -------------------------------------------------------------------------------------------------

void TRelationSejourForfait::AjouterAffichageTVA(TTableAffichageTVA& Table) const {
  const TTarifCompose* t = Tarif();
  if (!t) return;
  // Rows are built in a table of their own, so the deduction rate is set on this package's rows
  // alone and not on those already in Table.
  TTableAffichageTVA lignes(KOVABaseProprietaire(this));
  t->AjouterAffichageTVA(lignes, FQuantite);
  if (const int32_t taux = TauxRemiseEquivalent(); taux > 0)
    for (TKOVAArticle* a : lignes.Articles) static_cast<TAffichageTVA*>(a)->TauxDeduction = taux;
  lignes.CumulerDans(Table);
}

void TRelationSejourForfait::AjouterGroupesTVAClient(TTableGroupeTVA& Groupes) const {
  const TTarifCompose* t = Tarif();
  if (!t) return;
  if (AvecTauxPartenaire()) {
    // At the partner's rate on a sale it does not prepay, the guest owes
    // the package whole (its discounts are cleared); else the partner.
    const TSejour* s = Sejour();
    // On a prepaid sale the guest owes nothing for it, so no group is added.
    if (!s || s->VentePrepayee()) return;
    TTableGroupeTVA groupes(KOVABaseProprietaire(this));
    t->AjouterGroupesTVA(groupes, FIdForfait, FQuantite);
    groupes.AjouterA(Groupes);
    return;
  }
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (FTauxRemise <= 0 && FMontantRemise > 0) {
    // An amount: one rate takes it whole; with an exempt part it is shared
    // to the cent over the rates and that part, as the invoice spreads the
    // package over its rates.
    TRepartitionTVA lignes;
    t->AjouterGroupesTVA(lignes, FIdForfait, FQuantite);
    const std::vector<std::pair<const TTarifCompose*, int32_t>> tarifs = {{t, FQuantite}};
    // Here the amount can be taken off exactly. Otherwise lignes is dropped and the groups are
    // built again below for the rate.
    if (lignes.Nombre() == 1 || lignes.AvecPartSansGroupe(tarifs)) {
      lignes.DeduireMontant(FMontantRemise, tarifs, b);
      lignes.AjouterA(Groupes);
      return;
    }
  }
  // A rate, or an amount over several rates: the equivalent rate on each.
  TTableGroupeTVA groupes(KOVABaseProprietaire(this));
  t->AjouterGroupesTVA(groupes, FIdForfait, FQuantite);
  // The equivalent rate is rounded, so the total may miss the amount slightly: 2500 on 30000
  // becomes 833, and 8.33 % of 30000 is 2499.
  if (FTauxRemise > 0 || FMontantRemise > 0) AppliquerTaux(groupes, TauxRemiseEquivalent());
  groupes.AjouterA(Groupes);
}

void TRelationSejourForfait::AjouterGroupesTVAPartenaire(TTableGroupeTVA& Groupes) const {
  const TTarifCompose* t = Tarif();
  // The rate test must precede AppliquerTaux, as -1 is a marker and not a rate to take off.
  if (!t || !AvecTauxPartenaire()) return;
  TTableGroupeTVA groupes(KOVABaseProprietaire(this));
  t->AjouterGroupesTVA(groupes, FIdForfait, FQuantite);
  AppliquerTaux(groupes, FTauxPartenaire);
  groupes.AjouterA(Groupes);
}

void TRelationSejourForfait::RepartirParCompte(TTableGroupeCompte& Groupes) const {
  const TTarifCompose* t = Tarif();
  if (!t) return;
  TTableGroupeCompte groupes(KOVABaseProprietaire(this));
  // Taken from the caller's table before any group is added, so that both tables group under the
  // same setting.
  groupes.ParCle = Groupes.ParCle;
  t->AjouterGroupesCompte(groupes, FQuantite);
  // The package is what produced the groups.
  for (TKOVAArticle* a : groupes.Articles) static_cast<TGroupeCompte*>(a)->IdSource = FIdForfait;
  // Partner rate first, even at 0, then discount rate, then amount: the same precedence as Du and
  // Remise. It acts on the local table, so groups of other sales already in Groupes are not
  // reduced.
  if (AvecTauxPartenaire())
    groupes.SetTauxRemise(FTauxPartenaire);
  else if (FTauxRemise > 0)
    groupes.SetTauxRemise(FTauxRemise);
  else if (FMontantRemise > 0)
    groupes.SetMontantRemise(FMontantRemise);
  groupes.AjouterA(Groupes);
}

// --- the table -----------------------------------------------------------------------------------------------

TTableRelationSejourForfait::TTableRelationSejourForfait(TComposant* AOwner, bool Possede)
    : TTableArticle(AOwner, Possede) {
  // The order of these two calls gives the indexes their numbers and must match IndexSejour and
  // IndexForfait.
  AjouterIndex(false, {Comparer<CleSejour>});
  AjouterIndex(false, {Comparer<CleForfait>});
}

int64_t TTableRelationSejourForfait::TailleFlux() { return flux_table::TailleTable<TRelationSejourForfait>(*this); }

bool TTableRelationSejourForfait::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TRelationSejourForfait>(*this, F, Nombre, {ErreurLectureRelationSejourForfait});
}

bool TTableRelationSejourForfait::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TRelationSejourForfait>(*this, F, ErreurEcritureRelationSejourForfait);
}

TRelationSejourForfait* TTableRelationSejourForfait::AjouterRelation(const TSejour* Sejour,
                                                                     const TForfaitSejour* Forfait) {
  if (!Sejour || !Forfait) return nullptr;
  auto r = std::make_unique<TRelationSejourForfait>(this);
  // The fields are written directly because the relation is not in the table yet; both keys must
  // be set before Ajouter, which files it under them.
  r->FIdSejour = Sejour->Id;
  r->FIdForfait = Forfait->Id;
  // A package counted per night on a stay of 5 nights starts at 5. The quantity is fixed here and
  // does not follow a later change in the stay's length.
  r->FQuantite = Forfait->Tarification() == TForfaitSejour::ParNuit ? Sejour->NbNuits() : 1;
  return Ajouter(true, std::move(r));
}

TRelationSejourForfait* TTableRelationSejourForfait::CopierRelation(const TSejour* Sejour,
                                                                    const TRelationSejourForfait* Source) {
  if (!Sejour || !Source) return nullptr;
  // The target should be another stay: with a source in this table, its own stay would give a pair
  // the indexes already hold.
  auto r = std::make_unique<TRelationSejourForfait>(this);
  r->FIdSejour = Sejour->Id;
  r->FIdForfait = Source->FIdForfait;
  r->FQuantite = Source->FQuantite;
  r->FRegle = Source->FRegle;
  r->FMontantRemise = Source->FMontantRemise;
  r->FTauxRemise = Source->FTauxRemise;
  r->FTauxPartenaire = Source->FTauxPartenaire;
  return Ajouter(true, std::move(r));
}

void TTableRelationSejourForfait::AjouterUnite(TRelationSejourForfait* Relation) {
  // Stops at the largest 32-bit value, where adding 1 would overflow.
  if (Relation && Relation->FQuantite < INT32_MAX) Relation->SetQuantite(Relation->FQuantite + 1);
}

void TTableRelationSejourForfait::RetirerUnite(TRelationSejourForfait*& Relation) {
  if (!Relation) return;
  if (Relation->FQuantite < 2) {
    SupprimerRelation(Relation);
    return;
  }
  // The order matters: the new quantity sets the gross, the gross caps the discount, and both set
  // the due that limits the settled part. From 2 units at 10000 with a discount of 15000 and 4000
  // settled, one unit leaves a gross of 10000, a discount of 10000 and a settled part of 0.
  Relation->SetQuantite(Relation->FQuantite - 1);
  Relation->FMontantRemise = std::min(Relation->FMontantRemise, Relation->MontantBrut());
  Relation->LimiterRegle();
}

TRelationSejourForfait* TTableRelationSejourForfait::ChercherRelation(int32_t IdSejour, int32_t IdForfait) const {
  const auto& v = Tri(IndexSejour)->Articles;
  const std::tuple<int32_t, int32_t> cle{IdSejour, IdForfait};
  // Searches on the full pair; lower_bound gives the first key not below it, so equality still has
  // to be checked.
  const auto d =
      std::lower_bound(v.begin(), v.end(), cle, [](const TKOVAArticle* a, const auto& k) { return CleSejour(a) < k; });
  return d != v.end() && CleSejour(*d) == cle ? static_cast<TRelationSejourForfait*>(*d) : nullptr;
}

bool TTableRelationSejourForfait::PourChaqueDeSejour(int32_t IdSejour, void* Param, TFonctionParcours Fonction,
                                                     void* Contexte) const {
  return ParcourirListe(Plage(*this, IndexSejour, IdSejour), Param, Fonction, Contexte);
}

bool TTableRelationSejourForfait::PourChaqueDeForfait(int32_t IdForfait, void* Param, TFonctionParcours Fonction,
                                                      void* Contexte) const {
  return ParcourirListe(Plage(*this, IndexForfait, IdForfait), Param, Fonction, Contexte);
}

void TTableRelationSejourForfait::AppliquerProduitPartenaireSejour(int32_t IdSejour,
                                                                   const TProduitPartenaire* Produit) {
  for (TKOVAArticle* a : Plage(*this, IndexSejour, IdSejour))
    static_cast<TRelationSejourForfait*>(a)->AppliquerProduitPartenaire(Produit);
}

void TTableRelationSejourForfait::SupprimerRelationsSejour(int32_t IdSejour) {
  // Deleting changes the index, so the loop relies on Plage having copied the pointers.
  for (TKOVAArticle* a : Plage(*this, IndexSejour, IdSejour)) Supprimer(a);
}

bool TTableRelationSejourForfait::SupprimerRelation(TRelationSejourForfait*& Relation) {
  return Relation && Supprimer(Relation);
}

bool TTableRelationSejourForfait::ForfaitUtilise(int32_t IdForfait) const {
  // An Id of 0 or less belongs to no package here and answers False without a search.
  return IdForfait > 0 && !Plage(*this, IndexForfait, IdForfait).empty();
}

bool TTableRelationSejourForfait::ForfaitUtilise(const TForfaitSejour* Forfait) const {
  return Forfait && ForfaitUtilise(Forfait->Id);
}

// --- what the booked packages answer about the package tariffs -----------------------------------------------

namespace {

// Calls F(stay) for each stay of a validated invoice booked in the tariff's
// package, until it answers True.
template <class F>
bool PourChaqueSejourValide(const TTarifCompose& Tarif, F&& Fonction) {
  const TKOVABase* b = KOVABaseProprietaire(&Tarif);
  if (!b) return false;
  std::vector<TKOVAArticle*> relations;
  // The tariff's IdElement serves as the package Id. Relations are gathered for all the package's
  // tariffs, so the callback has to check which tariff applies.
  b->TableRelationSejourForfait->PourChaqueDeForfait(Tarif.IdElement(), &relations, AjouterArticleListe);
  for (const TKOVAArticle* a : relations) {
    const TSejour* s = R(a).Sejour();
    if (s && s->FactureValidee() && Fonction(*s, R(a))) return true;
  }
  return false;
}

}  // namespace

// The latest first night, after the tariff's start and not after its last
// day, of a validated stay that the tariff prices.
bool DernierJourUtiliseTarifForfait(const TTarifCompose& T, TJour& Jour) {
  const TKOVABase* b = KOVABaseProprietaire(&T);
  if (!b) return false;
  const TJour j = b->TableSejour->DernierJourTarifForfait(&T);
  // A stay whose first night is the tariff's start day itself answers False, and Jour is then left
  // as it was.
  if (j <= T.Debut()) return false;
  Jour = j;
  return true;
}

// No validated stay is priced by the tariff: a booked package is priced by
// the tariff of its stay's first night alone, so that a new evolution's
// price may be set while validated stays keep the one they were priced by.
bool TarifForfaitModifiable(const TTarifCompose& T) { return !TarifForfaitSurFactureValidee(T); }

// A validated stay priced by the tariff: deleting it would change a sealed
// invoice.
bool TarifForfaitSurFactureValidee(const TTarifCompose& T) {
  // Compares addresses, so T must be the tariff object held by the package and not a copy. With
  // tariffs starting on 1 January and 1 July, a stay from 30 June counts for the first alone, even
  // if it runs into July.
  return PourChaqueSejourValide(T, [&](const TSejour&, const TRelationSejourForfait& R) { return R.Tarif() == &T; });
}
