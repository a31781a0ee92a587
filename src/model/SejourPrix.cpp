// The amounts of a stay: the accommodation night by night through the
// unit's tariffs, the extra beds, the discounts, the partner shares, what
// the guest and the partner owe, the VAT and account breakdowns, the parts
// settled by gift-box vouchers and the base of the percentage tourist tax.
//
// "Round" is to the nearest hundredth with ties to even, "Trunc" drops the
// fraction; both work on exact integers.

#include <algorithm>
#include <utility>
#include <vector>

#include "LibKOVA/core/Arrondi.h"
#include "model/Compteur.h"
#include "model/ForfaitSejour.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/NuitsFacture.h"
#include "model/SupplementCompteur.h"
#include "model/Partenaire.h"
#include "model/RelationSejourForfait.h"
#include "model/Sejour.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/TarifRetenu.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "model/PrixFacture.h"

namespace {

// The stay's booked packages, in the table's order for the stay.
std::vector<TRelationSejourForfait*> Forfaits(const TSejour& S) {
  std::vector<TRelationSejourForfait*> r;
  const TKOVABase* b = S.Base();
  if (!b) return r;
  b->TableRelationSejourForfait->PourChaqueDeSejour(S.Id, &r, [](void*, TKOVAArticle* A, void* P) {
    static_cast<std::vector<TRelationSejourForfait*>*>(P)->push_back(static_cast<TRelationSejourForfait*>(A));
    return false;
  });
  return r;
}

// The sum of an amount of the booked packages.
template <class F>
int32_t SommeForfaits(const std::vector<TRelationSejourForfait*>& Relations, F&& Montant) {
  int64_t s = 0;
  for (const TRelationSejourForfait* r : Relations) s += Montant(*r);
  return BornerMontant(s);
}

// Round(Montant x Taux / 10000) for a rate in hundredths of a percent.
int32_t Part(int64_t Montant, int32_t Taux) { return PartAuTaux(Montant, TFraction(Taux)); }
// Trunc(Montant x Taux / 10000).
int32_t PartTronquee(int64_t Montant, int32_t Taux) { return BornerMontant(DiviserTronque(Montant * Taux, 10000)); }
// Round(10000 x Montant / Base): an amount as a rate of the base.
int32_t TauxEquivalent(int32_t Montant, int32_t Base) {
  return Base > 0 ? BornerMontant(DiviserArrondi(int64_t{10000} * Montant, Base)) : 0;
}
int32_t Moins(int64_t A, int64_t B) { return BornerMontant(A - B); }

// The partner collects the accommodation, or the extra beds, from the
// guest: it has a share of them and the sale is prepaid to it. Then the
// guest owes nothing on them, and neither their amount nor their VAT is the
// guest's: the partner is billed what the establishment keeps, with its VAT.
// Otherwise the guest owes them, VAT included, and the establishment sells
// them whole (the partner's commission is not taken off the sale).
bool PartenaireEncaisseHebergement(const TSejour& S) {
  return S.AvecPartPartenaireHebergement() && S.VentePrepayee();
}
bool PartenaireEncaisseLitSupp(const TSejour& S) { return S.AvecPartPartenaireLitSupp() && S.VentePrepayee(); }

// The sale's partner product's share on a kind of item, -1 without one.
int32_t TauxProduitVente(const TSejour& S, int Genre) {
  const TVente* v = S.Vente();
  const auto* p = v ? static_cast<const TProduitPartenaire*>(v->ProduitPartenaire()) : nullptr;
  return p ? p->TauxParGenre(Genre) : -1;
}

// Runs of nights: a tariff and the quantity its consecutive nights add up
// to, in night order. Filled for one reader at a time (each reads them
// before anything else walks nights), their storage kept by thread.
using TSuitesTarifs = std::vector<std::pair<const TTarifCompose*, int32_t>>;

void AjouterSuite(TSuitesTarifs& Suites, const TTarifCompose* Tarif, int32_t Quantite) {
  if (!Suites.empty() && Suites.back().first == Tarif)
    Suites.back().second = BornerMontant(int64_t{Suites.back().second} + Quantite);
  else
    Suites.emplace_back(Tarif, Quantite);
}

// The accommodation's active tariffs, each night's (TSejour::TarifsNuits).
const TSuitesTarifs& SuitesTarifsNuits(const TSejour& S) {
  if (const TNuitsSejour* n = NuitsPartagees(S)) return n->Tarifs;
  thread_local TSuitesTarifs suites;
  suites.clear();
  S.TarifsNuits(&suites, [](void*, TKOVAArticle* Tarif, void* P) {
    AjouterSuite(*static_cast<TSuitesTarifs*>(P), static_cast<const TTarifCompose*>(Tarif), 1);
    return false;
  });
  return suites;
}

// The extra beds' tariffs, each night's, its extra persons times.
const TSuitesTarifs& SuitesTarifsLitsSupp(const TSejour& S, const THebergement& H) {
  if (const TNuitsSejour* n = &H == S.Hebergement() ? NuitsPartagees(S) : nullptr) return n->LitsSupp;
  thread_local TSuitesTarifs suites;
  suites.clear();
  const TKOVABase* b = H.Base();
  TTarifRetenu nuit, lit;
  S.PourChaqueNuit(S.PremiereNuit(), S.DerniereNuit(), [&](TJour n) {
    // THebergement::NbLitsSuppJour: the persons over the level of the
    // night's own tariff.
    const int32_t p = S.PersonnesNuit(n);
    const int32_t nb = LitsSupp(
        SeuilLitsSupp(nuit(n, p, [&](TJour J, int32_t P, TJour* Jusqua) { return H.TarifDuJour(J, P, Jusqua); })), p);
    if (nb <= 0 || !b) return;
    if (const TTarifCompose* t = lit(S.JourTarif(n), 0, [&](TJour J, int32_t, TJour* Jusqua) {
          return b->TableTarifLitSupp->TarifDuJour(J, H.Id, 0, 0, Jusqua);
        }))
      AjouterSuite(suites, t, nb);
  });
  return suites;
}

}  // namespace

// --- conditions and nights -----------------------------------------------------------------------------

bool TSejour::AvecPartPartenaireHebergement() const {
  if (EstDansForfait()) {
    const std::vector<TRelationSejourForfait*> f = Forfaits(*this);
    return std::any_of(f.begin(), f.end(), [](const TRelationSejourForfait* r) { return r->AvecTauxPartenaire(); });
  }
  return TauxPartenaireHebergement() >= 0;
}

bool TSejour::AvecPartPartenaireLitSupp() const { return !EstDansForfait() && TauxPartenaireLitSupp() >= 0; }

bool TSejour::VentePrepayee() const {
  const TVente* v = Vente();
  return v && v->PrepayeePartenaire();
}

TJour TSejour::JourTarif(TJour Nuit) const {
  const TKOVABase* b = Base();
  return b && b->TarifDebutSejour ? PremiereNuit() : Nuit;
}

int32_t TSejour::PersonnesNuit(TJour Nuit) const {
  // NbAdultesJour + NbEnfantsJour, the night's record found once.
  const TKOVABase* b = Base();
  const TOccupationSejour* o = b ? b->TableOccupationSejour->ChercherOccupation(Id, Nuit) : nullptr;
  return o ? BornerMontant(int64_t{o->NombreGenre(GenreAdulte)} + o->NombreGenre(GenreEnfant)) : 0;
}

// --- accommodation ----------------------------------------------------------------------------------------

int32_t TSejour::PrixNuit(TJour Nuit) const {
  const THebergement* h = HebergementFacture() ? Hebergement() : nullptr;
  return h ? h->PrixNuit(JourTarif(Nuit), PersonnesNuit(Nuit)) : 0;
}

int32_t TSejour::MontantHebergement() const {
  if (EstDansForfait())
    return SommeForfaits(Forfaits(*this), [](const TRelationSejourForfait& r) { return r.MontantBrut(); });
  if (!HebergementFacture()) return 0;
  const THebergement* h = Hebergement();
  if (!h) return 0;
  if (const TNuitsSejour* n = NuitsPartagees(*this)) return BornerMontant(n->Hebergement);
  // PrixNuit of each night, the tariff looked up again only where it may
  // change.
  int64_t s = 0;
  TTarifRetenu tarif;
  PourChaqueNuit(PremiereNuit(), DerniereNuit(), [&](TJour n) {
    const TTarifCompose* t =
        tarif(JourTarif(n), PersonnesNuit(n), [h](TJour J, int32_t P, TJour* Jusqua) { return h->TarifDuJour(J, P, Jusqua); });
    s += t ? t->Montant() : 0;
  });
  return BornerMontant(s);
}

int32_t TSejour::MontantHebergementClient() const {
  return AvecPartPartenaireHebergement() && VentePrepayee() ? 0 : MontantHebergement();
}

int32_t TSejour::RemiseHebergement() const {
  if (EstDansForfait())
    return SommeForfaits(Forfaits(*this), [](const TRelationSejourForfait& r) { return r.Remise(); });
  if (MontantRemiseHebergement() > 0) return std::min(MontantHebergement(), MontantRemiseHebergement());
  if (TauxRemiseHebergement() > 0) return Part(MontantHebergement(), TauxRemiseHebergement());
  return 0;
}

int32_t TSejour::TauxRemiseEffectifHebergement() const {
  if (TauxRemiseHebergement() > 0) return TauxRemiseHebergement();
  if (MontantRemiseHebergement() > 0) return TauxEquivalent(MontantRemiseHebergement(), MontantHebergement());
  return 0;
}

int32_t TSejour::PartPartenaireHebergement() const {
  if (EstDansForfait())
    return SommeForfaits(Forfaits(*this), [](const TRelationSejourForfait& r) { return r.PartPartenaire(); });
  return AvecPartPartenaireHebergement() ? Part(MontantHebergement(), TauxPartenaireHebergement()) : 0;
}

int32_t TSejour::DeductionsHebergement() const {
  return BornerMontant(int64_t{PartPartenaireHebergement()} + RemiseHebergement());
}

int32_t TSejour::NetHebergement() const { return Moins(MontantHebergement(), DeductionsHebergement()); }

int32_t TSejour::NetPartenaireHebergement() const {
  if (!AvecPartPartenaireHebergement() || !VentePrepayee()) return 0;
  return Moins(MontantHebergement(), PartPartenaireHebergement());
}

int32_t TSejour::DuHebergement() const {
  if (!HebergementFacture() || (AvecPartPartenaireHebergement() && VentePrepayee())) return 0;
  return Moins(MontantHebergement(), RemiseHebergement());
}

int32_t TSejour::TVAHebergement() const {
  if (EstDansForfait())
    return SommeForfaits(Forfaits(*this), [](const TRelationSejourForfait& r) { return r.TVABrute(); });
  if (!HebergementFacture()) return 0;
  const THebergement* h = Hebergement();
  // Worked out once from the invoice's shared walk while it is priced.
  const TNuitsSejour* partage = NuitsPartagees(*this);
  if (partage && partage->TVAHebergement) return *partage->TVAHebergement;
  TRepartitionTVA groupes;
  for (const auto& [t, n] : SuitesTarifsNuits(*this)) t->AjouterGroupesTVAApplicable(groupes, h ? h->Id : 0, n);
  const int32_t tva = groupes.MontantTVA(Base());
  if (partage) partage->TVAHebergement = tva;
  return tva;
}

int32_t TSejour::TVADuHebergement() const {
  if (!HebergementFacture() || PartenaireEncaisseHebergement(*this)) return 0;
  if (EstDansForfait())
    return SommeForfaits(Forfaits(*this), [](const TRelationSejourForfait& r) { return r.TVADue(); });
  const int32_t tva = TVAHebergement();
  return Moins(tva, Part(tva, TauxRemiseEffectifHebergement()));
}

int32_t TSejour::TVANetPartenaireHebergement() const {
  if (!HebergementFacture() || !AvecPartPartenaireHebergement() || !VentePrepayee()) return 0;
  if (EstDansForfait())
    // The partner rate is each booked package's own.
    return SommeForfaits(Forfaits(*this), [](const TRelationSejourForfait& r) {
      return r.AvecTauxPartenaire() ? Moins(r.TVABrute(), PartTronquee(r.TVABrute(), r.TauxPartenaire())) : 0;
    });
  const int32_t tva = TVAHebergement();
  return Moins(tva, PartTronquee(tva, TauxPartenaireHebergement()));
}

int32_t TSejour::HTHebergement() const { return Moins(MontantHebergement(), TVAHebergement()); }

int32_t TSejour::HTDuHebergement() const {
  if (!HebergementFacture() || PartenaireEncaisseHebergement(*this)) return 0;
  return Moins(DuHebergement(), TVADuHebergement());
}

// --- extra beds -------------------------------------------------------------------------------------------

int32_t TSejour::NbLitsSuppJour(TJour Nuit) const {
  const THebergement* h = Hebergement();
  return h ? h->NbLitsSuppJour(Nuit, PersonnesNuit(Nuit)) : 0;
}

int32_t TSejour::NbLitsSupp() const {
  int64_t n = 0;
  PourChaqueNuit(PremiereNuit(), DerniereNuit(), [&](TJour j) { n += NbLitsSuppJour(j); });
  return BornerMontant(n);
}

bool TSejour::AvecLitsSupp() const {
  bool avec = false;
  PourChaqueNuit(PremiereNuit(), DerniereNuit(), [&](TJour j) { avec = avec || NbLitsSuppJour(j) > 0; });
  return avec;
}

int32_t TSejour::MontantLitSuppJour(TJour Nuit) const {
  const THebergement* h = Hebergement();
  const int32_t n = h ? NbLitsSuppJour(Nuit) : 0;
  if (n <= 0) return 0;
  return BornerMontant(int64_t{n} * Base()->TableTarifLitSupp->MontantDuJour(h->Id, JourTarif(Nuit), 0, 0));
}

int32_t TSejour::MontantLitSupp() const {
  if (!LitSuppFacture() || EstDansForfait()) return 0;
  const THebergement* h = Hebergement();
  const TKOVABase* b = Base();
  if (!h || !b) return 0;
  if (const TNuitsSejour* n = NuitsPartagees(*this)) return BornerMontant(n->LitSupp);
  // MontantLitSuppJour of each night, the tariffs looked up again only where
  // they may change.
  int64_t s = 0;
  TTarifRetenu nuit, lit;
  PourChaqueNuit(PremiereNuit(), DerniereNuit(), [&](TJour n) {
    const int32_t p = PersonnesNuit(n);
    const int32_t nb = LitsSupp(
        SeuilLitsSupp(nuit(n, p, [h](TJour J, int32_t P, TJour* Jusqua) { return h->TarifDuJour(J, P, Jusqua); })), p);
    if (nb <= 0) return;
    const TTarifCompose* t = lit(JourTarif(n), 0, [&](TJour J, int32_t, TJour* Jusqua) {
      return b->TableTarifLitSupp->TarifDuJour(J, h->Id, 0, 0, Jusqua);
    });
    s += BornerMontant(int64_t{nb} * (t ? t->Montant() : 0));
  });
  return BornerMontant(s);
}

int32_t TSejour::MontantLitSuppClient() const {
  if (!LitSuppFacture() || PartenaireEncaisseLitSupp(*this) || EstDansForfait()) return 0;
  return MontantLitSupp();
}

int32_t TSejour::RemiseLitSupp() const {
  if (MontantRemiseLitSupp() > 0) return std::min(MontantLitSupp(), MontantRemiseLitSupp());
  if (TauxRemiseLitSupp() > 0) return Part(MontantLitSupp(), TauxRemiseLitSupp());
  return 0;
}

int32_t TSejour::TauxRemiseEffectifLitSupp() const {
  if (TauxRemiseLitSupp() > 0) return TauxRemiseLitSupp();
  if (MontantRemiseLitSupp() > 0) return TauxEquivalent(MontantRemiseLitSupp(), MontantLitSupp());
  return 0;
}

int32_t TSejour::DeductionLitSupp() const {
  // What the establishment does not sell of them: the partner's share when
  // the partner collects them, else the discount.
  return PartenaireEncaisseLitSupp(*this) ? PartPartenaireLitSupp() : RemiseLitSupp();
}

int32_t TSejour::NetLitSupp() const { return Moins(MontantLitSupp(), DeductionLitSupp()); }

// The partner's share of the extra beds, as of the nights: kept by the
// partner on a prepaid sale, owed to it by the house (its commission)
// otherwise.
int32_t TSejour::PartPartenaireLitSupp() const {
  if (!AvecPartPartenaireLitSupp()) return 0;
  return Part(MontantLitSupp(), TauxPartenaireLitSupp());
}

int32_t TSejour::NetPartenaireLitSupp() const {
  if (!HebergementFacture() || !PartenaireEncaisseLitSupp(*this)) return 0;
  return Moins(MontantLitSupp(), PartPartenaireLitSupp());
}

int32_t TSejour::DuLitSupp() const {
  if (!HebergementFacture() || (AvecPartPartenaireLitSupp() && VentePrepayee())) return 0;
  return Moins(MontantLitSupp(), RemiseLitSupp());
}

int32_t TSejour::TVALitSupp() const {
  const THebergement* h = Hebergement();
  if (!h || !LitSuppFacture() || EstDansForfait()) return 0;
  if (const TNuitsSejour* n = NuitsPartagees(*this)) return BornerMontant(n->TVALitSupp);
  int64_t s = 0;
  PourChaqueNuit(PremiereNuit(), DerniereNuit(), [&](TJour n) {
    if (const int32_t nb = NbLitsSuppJour(n); nb > 0)
      s += int64_t{nb} * Base()->TableTarifLitSupp->MontantTVADuJour(h->Id, JourTarif(n), 0, 0);
  });
  return BornerMontant(s);
}

int32_t TSejour::TVADuLitSupp() const {
  if (EstDansForfait() || !LitSuppFacture() || PartenaireEncaisseLitSupp(*this)) return 0;
  const int32_t tva = TVALitSupp();
  return Moins(tva, Part(tva, TauxRemiseEffectifLitSupp()));
}

int32_t TSejour::TVANetPartenaireLitSupp() const {
  if (EstDansForfait() || !LitSuppFacture() || !AvecPartPartenaireLitSupp() || !VentePrepayee()) return 0;
  const int32_t tva = TVALitSupp();
  return Moins(tva, PartTronquee(tva, TauxPartenaireLitSupp()));
}

int32_t TSejour::HTLitSupp() const { return Moins(MontantLitSupp(), TVALitSupp()); }

int32_t TSejour::HTDuLitSupp() const {
  if (!HebergementFacture() || PartenaireEncaisseLitSupp(*this)) return 0;
  return Moins(DuLitSupp(), TVADuLitSupp());
}

// --- totals ----------------------------------------------------------------------------------------------

int32_t TSejour::MontantForfait() const { return BornerMontant(int64_t{MontantHebergement()} + MontantLitSupp()); }

int32_t TSejour::MontantClient() const {
  return BornerMontant(int64_t{MontantHebergementClient()} + MontantLitSuppClient());
}

int32_t TSejour::NetTotal() const { return BornerMontant(int64_t{NetHebergement()} + NetLitSupp()); }

int32_t TSejour::MontantDu() const { return BornerMontant(int64_t{DuHebergement()} + DuLitSupp()); }

int32_t TSejour::TVADu() const { return BornerMontant(int64_t{TVADuHebergement()} + TVADuLitSupp()); }

int32_t TSejour::MontantCompteurs() const {
  const THebergement* h = Hebergement();
  if (!HebergementFacture() || !h || !h->AvecCompteur()) return 0;
  int64_t s = 0;
  PourChaqueCompteur(&s, [](void*, TKOVAArticle* Releve, void* P) {
    *static_cast<int64_t*>(P) += static_cast<const TSupplementCompteur*>(Releve)->MontantTTC();
    return false;
  });
  return BornerMontant(s);
}

// --- discounts and partner rates --------------------------------------------------------------------------

namespace {
// A settled amount brought back within [0, Plafond].
void Limiter(int32_t& Regle, int32_t Plafond) { Regle = std::clamp(Regle, 0, std::max(Plafond, 0)); }
}  // namespace

void TSejour::FixerMontantRemiseHebergement(int32_t Montant) {
  NoterChangementPrix(this);
  FMontantRemiseHebergement = Montant;
  FTauxRemiseHebergement = 0;
  FTauxPartenaireHebergement = -1;
  if (FRegleHebergement > NetHebergement()) Limiter(FRegleHebergement, NetHebergement());
}

void TSejour::FixerTauxRemiseHebergement(int32_t Taux) {
  NoterChangementPrix(this);
  FTauxRemiseHebergement = Taux;
  FMontantRemiseHebergement = 0;
  FTauxPartenaireHebergement = -1;
  if (FRegleHebergement > NetHebergement()) Limiter(FRegleHebergement, NetHebergement());
}

void TSejour::FixerMontantRemiseLitSupp(int32_t Montant) {
  NoterChangementPrix(this);
  FMontantRemiseLitSupp = Montant;
  FTauxRemiseLitSupp = 0;
  if (FRegleLitSupp > NetLitSupp()) Limiter(FRegleLitSupp, NetLitSupp());
}

void TSejour::FixerTauxRemiseLitSupp(int32_t Taux) {
  NoterChangementPrix(this);
  FTauxRemiseLitSupp = Taux;
  FMontantRemiseLitSupp = 0;
  if (FRegleLitSupp > NetLitSupp()) Limiter(FRegleLitSupp, NetLitSupp());
}

void TSejour::EffacerRemises() {
  NoterChangementPrix(this);
  FMontantRemiseHebergement = FTauxRemiseHebergement = 0;
  FMontantRemiseLitSupp = FTauxRemiseLitSupp = 0;
}

void TSejour::SetTauxPartenaireHebergement(int32_t Taux) {
  NoterChangementPrix(this);
  if (Taux == TauxPartenaireHebergement()) return;
  FTauxPartenaireHebergement = Taux;
  FMontantRemiseHebergement = FTauxRemiseHebergement = 0;
  if (FRegleHebergement > DuHebergement()) Limiter(FRegleHebergement, DuHebergement());
}

void TSejour::SetTauxPartenaireLitSupp(int32_t Taux) {
  NoterChangementPrix(this);
  if (Taux == TauxPartenaireLitSupp()) return;
  FTauxPartenaireLitSupp = Taux;
  FMontantRemiseLitSupp = FTauxRemiseLitSupp = 0;
  if (FRegleLitSupp > DuLitSupp()) Limiter(FRegleLitSupp, DuLitSupp());
}

void TSejour::ActiverPartenaireHebergement(bool Actif) {
  NoterChangementPrix(this);
  if (EstDansForfait()) {
    for (TRelationSejourForfait* r : Forfaits(*this)) r->AppliquerPartenaireVente(Actif);
    return;
  }
  FTauxPartenaireHebergement = Actif ? TauxProduitVente(*this, gpNuits) : -1;
  FMontantRemiseHebergement = FTauxRemiseHebergement = 0;
  if (FRegleHebergement > DuHebergement()) Limiter(FRegleHebergement, DuHebergement());
}

void TSejour::ActiverPartenaireLitSupp(bool Actif) {
  NoterChangementPrix(this);
  FTauxPartenaireLitSupp = Actif ? TauxProduitVente(*this, gpLitsSupp) : -1;
  FMontantRemiseLitSupp = FTauxRemiseLitSupp = 0;
  if (FRegleLitSupp > DuLitSupp()) Limiter(FRegleLitSupp, DuLitSupp());
}

bool TSejour::AppliquerPartenaireHebergement(bool Actif) {
  if (FactureValidee()) return false;
  ActiverPartenaireHebergement(Actif);
  return true;
}

bool TSejour::AppliquerPartenaireLitSupp(bool Actif) {
  if (FactureValidee()) return false;
  ActiverPartenaireLitSupp(Actif);
  return true;
}

bool TSejour::FixerTauxPartenaireHebergement(int32_t Taux) {
  if (FactureValidee() || !TauxPartenaireAccepte(Taux)) return false;
  SetTauxPartenaireHebergement(Taux);
  return true;
}

bool TSejour::FixerTauxPartenaireLitSupp(int32_t Taux) {
  if (FactureValidee() || !TauxPartenaireAccepte(Taux)) return false;
  SetTauxPartenaireLitSupp(Taux);
  return true;
}

void TSejour::AppliquerProduitPartenaire(const TProduitPartenaire* Produit) {
  NoterChangementPrix(this);
  if (EstDansForfait()) {
    if (TKOVABase* b = Base()) b->TableRelationSejourForfait->AppliquerProduitPartenaireSejour(Id, Produit);
    return;
  }
  if (!Produit) {
    FTauxPartenaireHebergement = FTauxPartenaireLitSupp = -1;
    return;
  }
  if (const int32_t t = Produit->TauxParGenre(gpNuits); t < 0) {
    FTauxPartenaireHebergement = -1;
  } else {
    FRegleHebergement = FMontantRemiseHebergement = FTauxRemiseHebergement = 0;
    FTauxPartenaireHebergement = t;
  }
  if (const int32_t t = Produit->TauxParGenre(gpLitsSupp); t >= 0) {
    FRegleLitSupp = FTauxRemiseLitSupp = FMontantRemiseLitSupp = 0;
    FTauxPartenaireLitSupp = t;
  } else {
    FTauxPartenaireLitSupp = -1;
  }
}

bool TSejour::VerifierLitSupp() {
  NoterChangementPrix(this);
  // The extra-bed settings go with the extra beds: reset when the stay has
  // no unit, or when one is set while no night has an extra person.
  const bool reglage = MontantRemiseLitSupp() > 0 || TauxRemiseLitSupp() > 0 || TauxPartenaireLitSupp() >= 0;
  if (Hebergement() && !(reglage && NbLitsSupp() == 0)) return false;
  FMontantRemiseLitSupp = 0;
  FTauxRemiseLitSupp = 0;
  FTauxPartenaireLitSupp = -1;
  return true;
}

// --- settled amounts ------------------------------------------------------------------------------------

bool TSejour::FixerRegleHebergement(int32_t Montant) {
  NoterChangementPrix(this);
  if (Montant > DuHebergement()) return false;
  FRegleHebergement = Montant;
  return true;
}

bool TSejour::FixerRegleLitSupp(int32_t Montant) {
  NoterChangementPrix(this);
  if (Montant > DuLitSupp()) return false;
  FRegleLitSupp = Montant;
  return true;
}

void TSejour::RepartirRegle(int32_t& Reste) {
  NoterChangementPrix(this);
  if (!HebergementFacture()) return;
  if (EstDansForfait()) {
    for (TRelationSejourForfait* r : Forfaits(*this)) {
      if (Reste <= 0) break;
      r->Regler(Reste);
    }
    return;
  }
  auto prendre = [&](int32_t& Regle, int32_t Du) {
    if (Du < Reste) {
      Regle = Du;
      Reste -= Du;
    } else {
      Regle = Reste;
      Reste = 0;
    }
  };
  prendre(FRegleHebergement, DuHebergement());
  if (Reste > 0) prendre(FRegleLitSupp, DuLitSupp());
}

int32_t TSejour::RegleHebergementForfaits() const {
  if (!EstDansForfait()) return RegleHebergement();
  return SommeForfaits(Forfaits(*this), [](const TRelationSejourForfait& r) { return r.Regle(); });
}

void TSejour::EffacerRegles() {
  NoterChangementPrix(this);
  FRegleHebergement = FRegleLitSupp = 0;
  for (TRelationSejourForfait* r : Forfaits(*this)) r->SetRegle(0);
}

// --- breakdowns -------------------------------------------------------------------------------------------

bool TSejour::TarifsNuits(void* Param, TFonctionParcours Fonction, void* Contexte) const {
  const THebergement* h = Hebergement();
  if (!h) return false;
  bool arret = false;
  TTarifRetenu tarif;
  PourChaqueNuit(PremiereNuit(), DerniereNuit(), [&](TJour n) {
    if (arret) return;
    TTarifCompose* t =
        tarif(JourTarif(n), PersonnesNuit(n), [h](TJour J, int32_t P, TJour* Jusqua) { return h->TarifDuJour(J, P, Jusqua); });
    if (t && t->Actif()) arret = Fonction(Contexte, t, Param);
  });
  return arret;
}

namespace {

// The accommodation's VAT groups: each night's tariff once.
void GroupesNuits(const TSejour& S, TRepartitionTVA& Groupes) {
  for (const auto& [t, n] : SuitesTarifsNuits(S)) t->AjouterGroupesTVAApplicable(Groupes, S.IdHebergement(), n);
}

// The extra beds' VAT groups: each night's extra-bed tariff, its extra
// persons times.
void GroupesLitsSupp(const TSejour& S, const THebergement& H, TRepartitionTVA& Groupes) {
  for (const auto& [t, n] : SuitesTarifsLitsSupp(S, H)) t->AjouterGroupesTVAApplicable(Groupes, H.Id, n);
}

// The meter lines: each reading's counter tariff at the stay's first night,
// by the consumption it bills; into VAT groups or account groups.
template <class F>
void PourChaqueReleve(const TSejour& S, F&& Fonction) {
  const TKOVABase* b = S.Base();
  if (!b) return;
  std::vector<TKOVAArticle*> releves;
  S.PourChaqueCompteur(&releves, AjouterArticleListe);
  for (const TKOVAArticle* r : releves) {
    // An inactive reading bills nothing.
    const auto* releve = static_cast<const TSupplementCompteur*>(r);
    const int32_t consommation = releve->Actif() ? releve->Consommation() : 0;
    const TCompteur* c = b->TableCompteur->CompteurParId(releve->IdCompteur());
    const TTarifCompose* t = c ? c->Tarif(S.PremiereNuit()) : nullptr;
    if (t && consommation > 0) Fonction(*t, c->Id, consommation);
  }
}

}  // namespace

void TSejour::AjouterGroupesTVA(TTableGroupeTVA& Groupes) const {
  if (EstDansForfait()) {
    for (const TRelationSejourForfait* r : Forfaits(*this)) r->AjouterGroupesTVAClient(Groupes);
  } else {
    // The guest's VAT is that of what the guest owes: nothing of what the
    // partner collects.
    if (HebergementFacture() && !PartenaireEncaisseHebergement(*this)) {
      TRepartitionTVA nuits;
      GroupesNuits(*this, nuits);
      // The discount is taken once, to the cent.
      nuits.DeduireMontant(RemiseHebergement(), SuitesTarifsNuits(*this), Base());
      nuits.AjouterA(Groupes);
    }
    const THebergement* h = Hebergement();
    if (HebergementFacture() && LitSuppFacture() && h && !PartenaireEncaisseLitSupp(*this)) {
      TRepartitionTVA lits;
      GroupesLitsSupp(*this, *h, lits);
      // The discount (a rate's or an amount) taken once, to the cent: the
      // groups add up to what the guest owes for the extra beds.
      lits.DeduireMontant(RemiseLitSupp(), SuitesTarifsLitsSupp(*this, *h), Base());
      lits.AjouterA(Groupes);
    }
  }
  if (HebergementFacture())
    PourChaqueReleve(*this, [&](const TTarifCompose& T, int32_t IdCompteur, int32_t Consommation) {
      T.AjouterGroupesTVAApplicable(Groupes, IdCompteur, Consommation);
    });
}

void TSejour::AjouterGroupesTVAPartenaire(TTableGroupeTVA& Groupes) const {
  if (EstDansForfait()) {
    // The partner is billed its packages only when it collects them: on a
    // sale it does not prepay the guest owes them whole.
    if (VentePrepayee())
      for (const TRelationSejourForfait* r : Forfaits(*this)) r->AjouterGroupesTVAPartenaire(Groupes);
    return;
  }
  if (HebergementFacture() && PartenaireEncaisseHebergement(*this)) {
    TRepartitionTVA nuits;
    GroupesNuits(*this, nuits);
    nuits.AppliquerTaux(TauxPartenaireHebergement());
    nuits.AjouterA(Groupes);
  }
  const THebergement* h = Hebergement();
  if (HebergementFacture() && LitSuppFacture() && PartenaireEncaisseLitSupp(*this) && h) {
    TRepartitionTVA lits;
    GroupesLitsSupp(*this, *h, lits);
    lits.AppliquerTaux(TauxPartenaireLitSupp());
    lits.AjouterA(Groupes);
  }
  // The meters are billed to the guest: their VAT is the guest's only.
}

void TSejour::RepartirHebergementParCompte(TTableGroupeCompte& Groupes) const {
  TRepartitionCompte nuits(Groupes.ParCle);
  RepartirHebergementParCompte(nuits);
  nuits.AjouterA(Groupes);
}

void TSejour::RepartirHebergementParCompte(TRepartitionCompte& Lignes) const {
  if (EstDansForfait() || !HebergementFacture()) return;
  for (const auto& [t, n] : SuitesTarifsNuits(*this)) t->AjouterGroupesCompte(Lignes, n);
  // What the establishment does not sell: the discount, and the partner's
  // share when the partner collects (it is billed the rest).
  const int32_t deductions = PartenaireEncaisseHebergement(*this) ? DeductionsHebergement() : RemiseHebergement();
  if (deductions > 0) Lignes.SetMontantRemise(deductions);
}

void TSejour::RepartirLitSuppParCompte(TTableGroupeCompte& Groupes) const {
  TRepartitionCompte lits(Groupes.ParCle);
  RepartirLitSuppParCompte(lits);
  lits.AjouterA(Groupes);
}

void TSejour::RepartirLitSuppParCompte(TRepartitionCompte& Lignes) const {
  const THebergement* h = Hebergement();
  if (EstDansForfait() || !HebergementFacture() || !LitSuppFacture() || !h) return;
  for (const auto& [t, n] : SuitesTarifsLitsSupp(*this, *h)) t->AjouterGroupesCompte(Lignes, n);
  // The partner's rate when the partner collects (it is billed the rest),
  // else the discount rate; none when it is not set.
  const int32_t taux = PartenaireEncaisseLitSupp(*this) ? TauxPartenaireLitSupp() : TauxRemiseEffectifLitSupp();
  if (taux > 0) Lignes.SetTauxRemise(taux);
}

void TSejour::AjouterGroupesCompte(TTableGroupeCompte& Groupes) const {
  if (EstDansForfait()) {
    for (const TRelationSejourForfait* r : Forfaits(*this)) r->RepartirParCompte(Groupes);
  } else {
    RepartirHebergementParCompte(Groupes);
    RepartirLitSuppParCompte(Groupes);
  }
  if (HebergementFacture())
    PourChaqueReleve(*this, [&](const TTarifCompose& T, int32_t, int32_t Consommation) {
      T.AjouterGroupesCompte(Groupes, Consommation);
    });
}

// --- the table ----------------------------------------------------------------------------------------------

void TTableSejour::AppliquerProduitPartenaireFacture(int32_t IdFacture, const TProduitPartenaire* Produit) {
  std::vector<TKOVAArticle*> sejours;
  PourChaqueSejourFacture(IdFacture, &sejours, AjouterArticleListe);
  for (TKOVAArticle* a : sejours) static_cast<TSejour*>(a)->AppliquerProduitPartenaire(Produit);
}

void TTableSejour::BasculerFacturation(TSejour* Sejour) {
  if (!Sejour) return;
  NoterChangementPrix(*this, Sejour);
  if (!Sejour->HebergementFacture()) {
    Sejour->FHebergementFacture = 1;
    return;
  }
  Sejour->EffacerRemises();
  Sejour->FLitSuppFacture = 0;
  Sejour->ActiverPartenaireHebergement(false);
  Sejour->ActiverPartenaireLitSupp(false);
  Sejour->FRegleHebergement = Sejour->FRegleLitSupp = 0;
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableRelationSejourForfait->SupprimerRelationsSejour(Sejour->Id);
  Sejour->FHebergementFacture = 0;
}

void TTableSejour::BasculerFacturationLitSupp(TSejour* Sejour) {
  if (!Sejour) return;
  NoterChangementPrix(*this, Sejour);
  if (!Sejour->LitSuppFacture()) {
    Sejour->FLitSuppFacture = 1;
    return;
  }
  Sejour->FMontantRemiseLitSupp = Sejour->FTauxRemiseLitSupp = 0;
  Sejour->FRegleLitSupp = 0;
  Sejour->ActiverPartenaireLitSupp(false);
  Sejour->FLitSuppFacture = 0;
}

void TTableSejour::ReduireRegles(int32_t IdFacture, int32_t& Reste) {
  NoterChangementPrixFacture(*this, IdFacture);
  auto reprendre = [&](int32_t& Regle) {
    if (Reste <= 0 || Regle <= 0) return;
    const int32_t pris = std::min(Regle, Reste);
    Regle -= pris;
    Reste -= pris;
  };
  std::vector<TKOVAArticle*> sejours;
  PourChaqueSejourFacture(IdFacture, &sejours, AjouterArticleListe);
  for (TKOVAArticle* a : sejours) {
    if (Reste <= 0) return;
    auto* s = static_cast<TSejour*>(a);
    reprendre(s->FRegleHebergement);
    reprendre(s->FRegleLitSupp);
    // A stay in a package holds what it settled in its booked packages.
    for (TRelationSejourForfait* r : Forfaits(*s)) {
      int32_t regle = r->Regle();
      reprendre(regle);
      if (regle != r->Regle()) r->SetRegle(regle);
    }
  }
}

int32_t TTableSejour::TaxePourcentageNuit(int32_t IdSejour, int32_t IdTaxe, TJour Nuit) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TSejour* s = ChercherParId(IdSejour);
  const auto* t =
      b ? dynamic_cast<const TTaxeSejourPourcentage*>(b->TableTaxeSejourPourcentage->ChercherParId(IdTaxe)) : nullptr;
  if (!s || !t) return 0;
  const int64_t taux = t->TauxJour(Nuit);
  int64_t taxe = 0;
  if (s->EstDansForfait()) {
    // The package's amount shared over the nights, as an exact fraction.
    const int64_t nuits = std::max<int64_t>(1, s->NbNuits());
    taxe = DiviserTronque(int64_t{s->MontantForfait()} * taux, nuits * 10000);
  } else {
    taxe = DiviserTronque((int64_t{s->PrixNuit(Nuit)} + s->MontantLitSuppJour(Nuit)) * taux, 10000);
  }
  return BornerMontant(std::min<int64_t>(t->PlafondJour(Nuit), taxe));
}

namespace {
TJour DernierJourUsage(const TTarifCompose* Tarif) {
  if (!Tarif) return 0;
  TJour jour = Tarif->Debut(), j = 0;
  if (DernierJourUtiliseTarifNuits(*Tarif, j) && j > jour) jour = j;
  return jour;
}
}  // namespace

TJour TTableSejour::DernierJourTarifHebergement(const TTarifCompose* Tarif) const {
  return DernierJourUsage(Tarif);
}

TJour TTableSejour::DernierJourTarifLitSupp(const TTarifCompose* Tarif) const {
  return DernierJourUsage(Tarif);
}

TJour TTableSejour::DernierJourTarifForfait(const TTarifCompose* Tarif) const {
  if (!Tarif) return 0;
  const TKOVABase* b = KOVABaseProprietaire(this);
  TJour reponse = Tarif->Debut();
  if (!b) return reponse;
  const TJour fin = Tarif->DernierJour();
  // The stays in last-night order from the first whose last night is not
  // before the tariff's start.
  const auto& v = Tri(IndexDerniereNuit)->Articles;
  auto it = std::lower_bound(v.begin(), v.end(), Tarif->Debut(), [](const TKOVAArticle* a, TJour j) {
    return static_cast<const TSejour*>(a)->DerniereNuit() < j;
  });
  for (; it != v.end(); ++it) {
    const auto* s = static_cast<const TSejour*>(*it);
    if (s->PremiereNuit() > fin) break;
    if (s->PremiereNuit() <= reponse || !s->FactureValidee()) continue;
    const TRelationSejourForfait* r = b->TableRelationSejourForfait->ChercherRelation(s->Id, Tarif->IdElement());
    if (r && r->Tarif() == Tarif) reponse = s->PremiereNuit();
  }
  return reponse;
}
