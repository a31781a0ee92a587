// What an invoice comes to: the sums of the amounts of its stays, lines,
// extra supplements, meter and tourist-tax lines, its groupings by VAT rate,
// revenue account and tourist-tax group, and the spreading of its gift-box
// vouchers' value over its settled parts. Nothing here is stored.

#include <algorithm>
#include <vector>

#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/CoffretCadeau.h"
#include "model/Paiement.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementEx.h"
#include "model/SupplementTaxe.h"
#include "model/Vente.h"
#include "model/PrixFacture.h"

namespace {

// The walk hands over base-class pointers, so they are gathered first and cast to TSejour in a
// second pass. The result holds plain pointers to the invoice's stays and owns nothing.
std::vector<TSejour*> Sejours(const TFacture& F) {
  std::vector<TKOVAArticle*> liste;
  F.PourChaqueSejour(&liste, AjouterArticleListe);
  std::vector<TSejour*> r;
  r.reserve(liste.size());
  for (TKOVAArticle* a : liste) r.push_back(static_cast<TSejour*>(a));
  return r;
}

// Parcours selects which of the invoice's walks fills the list, so one helper serves the extra
// supplements, tourist-tax lines, vouchers, payments and credit notes. The elements keep their
// base type: the caller must cast them to the type that the chosen walk yields.
std::vector<TKOVAArticle*> Liste(const TFacture& F, bool (TFacture::*Parcours)(void*, TFonctionParcours, void*) const) {
  std::vector<TKOVAArticle*> liste;
  (F.*Parcours)(&liste, AjouterArticleListe, nullptr);
  return liste;
}

// The sum over the stays of one of their amounts (Montant(stay), in 64
// bits).
template <class C>
int32_t SommeSejours(const TFacture& F, C&& Montant) {
  // The sum stays in 64 bits until BornerMontant narrows it once at the end. Adding in int32_t
  // could overflow, which is undefined for signed integers.
  int64_t s = 0;
  for (const TSejour* sejour : Sejours(F)) s += Montant(*sejour);
  return BornerMontant(s);
}

// One of the line tables' invoice totals.
using TTotalLignes = int32_t (TTableRelationFactureRessource::*)(int32_t) const;

// Total is a member of the line table, called with the invoice's id. A kind without a table counts
// for 0, and the 64-bit result lets SommeLignes add the kinds before anything is narrowed.
int64_t SommeGenre64(const TFacture& F, TGenreLigne Genre, TTotalLignes Total) {
  const TTableRelationFactureRessource* t = F.TableLignes(Genre);
  return t ? (t->*Total)(F.Id) : 0;
}

// The sum over the three kinds of lines of one of their totals.
int64_t SommeLignes(const TFacture& F, TTotalLignes Total) {
  int64_t s = 0;
  for (TGenreLigne g : GenresLigne) s += SommeGenre64(F, g, Total);
  return s;
}

int32_t SommeGenre(const TFacture& F, TGenreLigne Genre, TTotalLignes Total) {
  return BornerMontant(SommeGenre64(F, Genre, Total));
}

using TT = TTableRelationFactureRessource;

// The tourist tax that counts in the gross totals and the total due.
int64_t TaxeComptee(const TFacture& F) {
  // With TaxeSejourSeparee set, the tax counts for 0 in MontantBrut, MontantBrutClient and
  // TotalDu, though TotalTaxeSejour still gives its amount. An invoice without a base counts the
  // tax.
  const TKOVABase* b = F.BaseFacture();
  return b && b->TaxeSejourSeparee ? 0 : F.TotalTaxeSejour();
}

// The extra supplements' sum of one amount, each item's amount of one unit
// times its quantity (the quantity multiplies the item in every total, as
// in its VAT and account groups).
template <class C>
int32_t SommeSupplementsEx(const TFacture& F, C&& Montant) {
  int64_t s = 0;
  for (TKOVAArticle* a : Liste(F, &TFacture::PourChaqueSupplementEx)) {
    const auto& x = *static_cast<TSupplementEx*>(a);
    // The unit amount is widened before the multiplication: 1500000000 times 2 gives 3000000000
    // here, which would not fit in 32 bits.
    s += int64_t{Montant(x)} * x.Quantite();
  }
  return BornerMontant(s);
}

// The charged tourist-tax lines of the stays.
std::vector<TKOVAArticle*> LignesTaxeFacturees(const TFacture& F) {
  // The tourist-tax groups, the collected tax and the tax to pay over all start from this list, so
  // the three cover the same lines.
  std::vector<TKOVAArticle*> r;
  for (TKOVAArticle* l : Liste(F, &TFacture::PourChaqueTaxeSejour))
    if (static_cast<const TSupplementTaxe*>(l)->Facturee() != 0) r.push_back(l);
  return r;
}

// The invoice's lines of one kind.
std::vector<const TRelationFactureRessource*> LignesDe(const TFacture& F, TGenreLigne Genre) {
  std::vector<const TRelationFactureRessource*> r;
  // The vector travels as the walk's second argument and comes back as the callback's last
  // parameter, P, because a lambda without captures has no other way to reach it.
  F.PourChaqueLigne(Genre, &r, [](void*, TKOVAArticle* A, void* P) {
    static_cast<std::vector<const TRelationFactureRessource*>*>(P)->push_back(
        static_cast<const TRelationFactureRessource*>(A));
    return false;
  });
  return r;
}

// The VAT groups of the invoice's lines of one kind, those billed to the
// guest or (Partenaire) to the partner.
void GroupesTVALignes(const TFacture& F, TGenreLigne Genre, TTableGroupeTVA& Table, bool Partenaire) {
  // AjouterGroupesTVAPartenaire and AjouterGroupesTVA add to the table they are given, so calls
  // for several kinds build up one set of groups.
  for (const TRelationFactureRessource* ligne : LignesDe(F, Genre))
    Partenaire ? ligne->AjouterGroupesTVAPartenaire(Table) : ligne->AjouterGroupesTVA(Table);
}

// Fonction(Contexte, payment or credit note, Param) summing the amounts.
int64_t SommeJusqua(const TFacture& F, bool (TFacture::*Parcours)(void*, TFonctionParcours, void*) const,
                    int32_t (*Montant)(const TKOVAArticle&)) {
  // Walks the invoices that the sale yields up to F, then applies Parcours to each of them, so a
  // payment held by an earlier invoice of the sale is counted too. An invoice without a sale gets
  // 0, whatever it holds itself.
  const TVente* v = F.Vente();
  if (!v) return 0;
  std::vector<TKOVAArticle*> factures;
  v->PourChaqueFactureJusqua(&F, &factures, AjouterArticleListe);
  int64_t s = 0;
  for (TKOVAArticle* f : factures)
    for (TKOVAArticle* a : Liste(*static_cast<TFacture*>(f), Parcours)) s += Montant(*a);
  return s;
}

}  // namespace

// --- the stays' parts ---------------------------------------------------------------------------

int32_t TFacture::MontantSejours() const {
  // Widening the first operand makes the whole addition 64-bit, so lodging plus extra bed cannot
  // overflow before SommeSejours adds it. The other two-part amounts below rely on the same thing.
  return SommeSejours(*this, [](const TSejour& S) { return int64_t{S.MontantHebergement()} + S.MontantLitSupp(); });
}
int32_t TFacture::MontantBrutClientSejours() const {
  return SommeSejours(*this, [](const TSejour& S) { return S.MontantClient(); });
}
int32_t TFacture::RemisesSejours() const {
  return SommeSejours(*this, [](const TSejour& S) { return int64_t{S.RemiseHebergement()} + S.RemiseLitSupp(); });
}
int32_t TFacture::PartPartenaireSejours() const {
  return SommeSejours(*this, [](const TSejour& S) {
    return int64_t{S.PartPartenaireHebergement()} + S.PartPartenaireLitSupp();
  });
}
int32_t TFacture::NetPartenaireSejours() const {
  return SommeSejours(*this, [](const TSejour& S) {
    return int64_t{S.NetPartenaireHebergement()} + S.NetPartenaireLitSupp();
  });
}
int32_t TFacture::DuSejours() const {
  return SommeSejours(*this, [](const TSejour& S) { return S.MontantDu(); });
}
int32_t TFacture::TVASejours() const {
  return SommeSejours(*this, [](const TSejour& S) { return S.TVADu(); });
}
// A stay in packages: its package relations' settled parts.
int32_t TFacture::RegleSejours() const {
  return SommeSejours(*this, [](const TSejour& S) { return int64_t{S.RegleHebergementForfaits()} + S.RegleLitSupp(); });
}

// Gives the tax whether or not the base keeps it separate; TaxeComptee is what decides if it
// enters the invoice's totals.
int32_t TFacture::TotalTaxeSejour() const {
  int64_t s = 0;
  for (const TSejour* sejour : Sejours(*this)) s += sejour->MontantTaxeSejour();
  return BornerMontant(s);
}

int32_t TFacture::TotalCompteurs() const {
  int64_t s = 0;
  for (const TSejour* sejour : Sejours(*this)) {
    // Meter lines count only when the stay has its lodging billed and has a meter. Any other stay
    // is passed over, even if it carries meter lines.
    if (!sejour->HebergementFacture() || !sejour->AvecCompteur()) continue;
    sejour->PourChaqueCompteur(&s, [](void*, TKOVAArticle* Ligne, void* Param) {
      *static_cast<int64_t*>(Param) += static_cast<const TSupplementCompteur*>(Ligne)->MontantTTC();
      return false;
    });
  }
  return BornerMontant(s);
}

// --- the lines' parts and the extra supplements ------------------------------------------------------

int32_t TFacture::MontantRepas() const { return SommeGenre(*this, TGenreLigne::Repas, &TT::TotalBrut); }
int32_t TFacture::MontantSupplements() const { return SommeGenre(*this, TGenreLigne::Supplement, &TT::TotalBrut); }
int32_t TFacture::MontantPrestations() const { return SommeGenre(*this, TGenreLigne::Prestation, &TT::TotalBrut); }

int32_t TFacture::MontantSupplementsEx() const {
  return SommeSupplementsEx(*this, [](const TSupplementEx& S) { return S.MontantTTC(); });
}
// The net is the gross amount: TotalRemises and TotalPartPartenaire take nothing from the extra
// supplements.
int32_t TFacture::NetSupplementsEx() const { return MontantSupplementsEx(); }
// The VAT of one unit is multiplied, not worked out again on the item's total: 17 for one unit and
// a quantity of 3 give 51.
int32_t TFacture::TVASupplementsEx() const {
  return SommeSupplementsEx(*this, [](const TSupplementEx& S) { return S.MontantTVA(); });
}

// --- the invoice's totals -----------------------------------------------------------------------

int32_t TFacture::MontantBrut() const {
  // Additions run from left to right, so the widened first term keeps the whole sum in 64 bits.
  // Each part has been bounded on its own before this last bounding.
  return BornerMontant(int64_t{MontantSejours()} + SommeLignes(*this, &TT::TotalBrut) + MontantSupplementsEx() +
                       TotalCompteurs() + TaxeComptee(*this));
}

// Only the stays and the lines change from MontantBrut, to leave out the partner's side. Extra
// supplements, meters and the counted tax enter both totals whole.
int32_t TFacture::MontantBrutClient() const {
  return BornerMontant(int64_t{MontantBrutClientSejours()} + SommeLignes(*this, &TT::TotalBrutHorsPartenaire) +
                       MontantSupplementsEx() + TotalCompteurs() + TaxeComptee(*this));
}

int32_t TFacture::TotalRemises() const {
  return BornerMontant(int64_t{RemisesSejours()} + SommeLignes(*this, &TT::TotalRemise));
}

int32_t TFacture::TotalPartPartenaire() const {
  return BornerMontant(int64_t{PartPartenaireSejours()} + SommeLignes(*this, &TT::TotalPartPartenaire));
}

int32_t TFacture::TotalNetPartenaire() const {
  return BornerMontant(int64_t{NetPartenaireSejours()} + SommeLignes(*this, &TT::TotalNetPartenaire));
}

// Payments, credit notes and vouchers are not deducted here; ResteDu does that. Stays at 20000,
// lines at 5000, extra supplements at 750, meters at 300 and tax at 440 give 26490, or 26050 when
// the base keeps the tax separate.
int32_t TFacture::TotalDu() const {
  return BornerMontant(int64_t{DuSejours()} + SommeLignes(*this, &TT::TotalNet) + NetSupplementsEx() +
                       TotalCompteurs() + TaxeComptee(*this));
}

int32_t TFacture::TotalTVAClient() const {
  return BornerMontant(int64_t{TVASejours()} + SommeLignes(*this, &TT::TotalTVA) + TVASupplementsEx());
}

// Obtained by subtraction rather than summed line by line, so that net and VAT add up to TotalDu:
// 26490 with a VAT of 2400 leaves 24090.
int32_t TFacture::TotalHTClient() const { return BornerMontant(int64_t{TotalDu()} - TotalTVAClient()); }

int32_t TFacture::TotalTVAPartenaire() const {
  if (!AvecPartenaire()) return 0;
  // The groups find their VAT rates in the base.
  TTableGroupeTVA groupes(BaseFacture());
  // The partner's VAT comes from a temporary table of groups, filled by the same method that
  // serves the VAT breakdown, so the total agrees with the groups' own amounts.
  AjouterGroupesTVAPartenaire(groupes);
  int64_t s = 0;
  for (TKOVAArticle* g : groupes.Articles) s += static_cast<TGroupeTVA*>(g)->MontantTVA();
  return BornerMontant(s);
}

int32_t TFacture::TotalHTPartenaire() const {
  return BornerMontant(int64_t{TotalNetPartenaire()} - TotalTVAPartenaire());
}

// Covers the stays and lines alone, which are also the only parts that RepartirMontant spreads
// voucher value over.
int32_t TFacture::TotalRegle() const {
  return BornerMontant(int64_t{RegleSejours()} + SommeLignes(*this, &TT::TotalRegle));
}

// This is the vouchers' full value, not what was used. It exceeds TotalRegle when the stays and
// lines cannot absorb it all.
int32_t TFacture::TotalCoffrets() const {
  int64_t s = 0;
  for (TKOVAArticle* c : Liste(*this, &TFacture::PourChaqueCoffret)) s += static_cast<const TRelationFactureCoffret*>(c)->ValeurBruteCoffret();
  return BornerMontant(s);
}

// Left in 64 bits and unbounded, since Recu still has to add the voucher part before narrowing.
int64_t TFacture::PaiementsEtAvoirs() const {
  const int64_t paiements = SommeJusqua(*this, &TFacture::PourChaquePaiement, [](const TKOVAArticle& P) {
    return static_cast<const TPaiement&>(P).Montant();
  });
  const int64_t avoirs = SommeJusqua(*this, &TFacture::PourChaqueAvoirImpute, [](const TKOVAArticle& A) {
    return static_cast<const TFactureAvoir&>(A).Montant();
  });
  return paiements + avoirs;
}

// The voucher part is this invoice's own, while payments and credit notes come from the sale's
// invoices up to this one.
int32_t TFacture::Recu() const { return BornerMontant(PaiementsEtAvoirs() + TotalRegle()); }

// Never negative: with 26490 due, 10000 received leaves 16490, and 30000 received leaves 0 rather
// than a credit.
int32_t TFacture::ResteDu() const { return BornerMontant(std::max<int64_t>(0, int64_t{TotalDu()} - Recu())); }

// --- groupings -------------------------------------------------------------------------------------

void TFacture::AjouterGroupesTVAClient(TTableGroupeTVA& Table) const {
  // The extra supplements go in between the meals and the services, an order that a loop over
  // GenresLigne could not give.
  for (const TSejour* s : Sejours(*this)) s->AjouterGroupesTVA(Table);
  GroupesTVALignes(*this, TGenreLigne::Supplement, Table, false);
  GroupesTVALignes(*this, TGenreLigne::Repas, Table, false);
  for (TKOVAArticle* a : Liste(*this, &TFacture::PourChaqueSupplementEx))
    static_cast<TSupplementEx*>(a)->AjouterGroupesTVA(Table);
  GroupesTVALignes(*this, TGenreLigne::Prestation, Table, false);
}

void TFacture::AjouterGroupesTVAPartenaire(TTableGroupeTVA& Table) const {
  // Without a partner the table is left as it was, so callers may call this for any invoice.
  if (!AvecPartenaire()) return;
  for (const TSejour* s : Sejours(*this)) s->AjouterGroupesTVAPartenaire(Table);
  for (TGenreLigne g : GenresLigne) GroupesTVALignes(*this, g, Table, true);
}

void TFacture::AjouterGroupesTaxe(TTableGroupeTaxe& Table) const {
  for (TKOVAArticle* l : LignesTaxeFacturees(*this)) static_cast<const TSupplementTaxe*>(l)->AjouterAuGroupeTaxe(Table);
}

// The tourist tax goes in through RepartirTaxeCollectee whatever TaxeSejourSeparee says, so these
// accounts can hold tax that TotalDu leaves out. Lines that are not active are skipped before they
// reach the table.
void TFacture::RepartirParCompte(TTableGroupeCompte& Table) const {
  for (const TSejour* s : Sejours(*this)) s->AjouterGroupesCompte(Table);
  for (TGenreLigne g : GenresLigne)
    for (const TRelationFactureRessource* ligne : LignesDe(*this, g))
      if (ligne->Actif()) ligne->RepartirParCompte(Table);
  RepartirTaxeCollectee(Table);
  for (TKOVAArticle* a : Liste(*this, &TFacture::PourChaqueSupplementEx))
    static_cast<TSupplementEx*>(a)->AjouterGroupesCompte(Table);
}

void TFacture::RepartirTaxeCollectee(TTableGroupeCompte& Table) const {
  for (TKOVAArticle* l : LignesTaxeFacturees(*this)) static_cast<const TSupplementTaxe*>(l)->AjouterCompteCollecte(Table);
}

// Takes the same charged lines as RepartirTaxeCollectee but on the side of the tax to pay over.
// RepartirParCompte does not call it, so a caller who wants these amounts must ask for them.
void TFacture::RepartirTaxeAReverser(TTableGroupeCompte& Table) const {
  for (TKOVAArticle* l : LignesTaxeFacturees(*this))
    static_cast<const TSupplementTaxe*>(l)->AjouterCompteAReverser(Table);
}

// --- gift-box vouchers ---------------------------------------------------------------------------

void TFacture::AjouterCoffret(TKOVAArticle* CoffretCadeau) {
  if (!CoffretCadeau) return;
  // Adding a voucher makes the invoice definitive, through the table that owns it. If the owner is
  // not an invoice table the cast gives null and the invoice goes on unmarked.
  if (!Definitive())
    if (auto* t = dynamic_cast<TTableFacture*>(TableProprietaire())) t->MarquerDefinitive(this);
  if (TKOVABase* b = BaseFacture()) b->TableRelationFactureCoffret->AjouterCoffret(Id, CoffretCadeau->Id);
  // Old parts must be cleared first: the spreading stops once the value is used up, and a line it
  // does not reach would keep its earlier part.
  AnnulerReglements();
  // Read after the voucher is linked, so the value spread is that of all the invoice's vouchers,
  // the new one included. What is left in reste after the spreading is dropped.
  int32_t reste = TotalCoffrets();
  RepartirMontant(reste);
}

// Resets the settled parts of the stays and of the three kinds of lines. The links to the vouchers
// stay, so the parts can be worked out again from TotalCoffrets.
void TFacture::AnnulerReglements() {
  NoterChangementPrix();
  for (TSejour* s : Sejours(*this)) s->EffacerRegles();
  for (TGenreLigne g : GenresLigne)
    PourChaqueLigne(g, nullptr, [](void*, TKOVAArticle* Ligne, void*) {
      static_cast<TRelationFactureRessource*>(Ligne)->SetRegle(0);
      return false;
    });
}

// Montant is used up in a fixed order and returns holding what nobody took. From 30000, if the
// stays take 20000 and the meals 8000, the supplements can take 2000 and the services get nothing.
// Extra supplements, meters and tourist tax have no step here.
void TFacture::RepartirMontant(int32_t& Montant) {
  NoterChangementPrix();
  RepartirSurSejours(Montant);
  RepartirSurRepas(Montant);
  RepartirSurSupplements(Montant);
  RepartirSurPrestations(Montant);
}

void TFacture::RepartirSurSejours(int32_t& Montant) {
  for (TSejour* s : Sejours(*this)) {
    // Tested before each stay, because the stays share one Montant by reference and an earlier one
    // may have used it up.
    if (Montant <= 0) return;
    s->RepartirRegle(Montant);
  }
}

namespace {
void RepartirSurLignes(TFacture& F, TGenreLigne Genre, int32_t& Montant) {
  // This test also protects the clamp below, whose upper bound must not be less than 0.
  if (Montant <= 0) return;
  F.PourChaqueLigne(Genre, &Montant, [](void*, TKOVAArticle* A, void* Param) {
    int32_t& reste = *static_cast<int32_t*>(Param);
    auto& ligne = *static_cast<TRelationFactureRessource*>(A);
    // A line takes its net amount or what is left, whichever is smaller, and a negative net takes
    // 0. With 3000 left, lines of 2000 and 1800 get 2000 and 1000.
    const int32_t pris = std::clamp(ligne.MontantNet(), 0, reste);
    ligne.SetRegle(pris);
    reste -= pris;
    // True ends the walk as soon as nothing is left; the lines after it are not touched.
    return reste <= 0;
  });
}
}  // namespace

void TFacture::RepartirSurRepas(int32_t& Montant) { RepartirSurLignes(*this, TGenreLigne::Repas, Montant); }
void TFacture::RepartirSurSupplements(int32_t& Montant) { RepartirSurLignes(*this, TGenreLigne::Supplement, Montant); }
void TFacture::RepartirSurPrestations(int32_t& Montant) { RepartirSurLignes(*this, TGenreLigne::Prestation, Montant); }
