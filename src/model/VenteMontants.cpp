// A sale's money picture: the totals of its current invoice, what has been
// received and what is still owed by the guest and the partner, what must
// be refunded, the deposit; and the sale's credit notes. Nothing is stored:
// the amounts are the current invoice's kept figures (TFacture::Prix).

#include <algorithm>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Texte.h"
#include "model/Facture.h"
#include "model/CoffretCadeau.h"
#include "model/FactureAvoir.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/SupplementEx.h"
#include "model/Vente.h"

namespace {

// A total of the current invoice; 0 without invoice.
// One of the current invoice's figures, as kept (TFacture::Prix).
int32_t DeFacture(const TVente& V, int32_t TPrixFacture::*Total) {
  const TFacture* f = V.Facture();
  return f ? f->Prix().*Total : 0;
}

int32_t MontantAvoir(const TKOVAArticle& A) {
  const auto* a = dynamic_cast<const TFactureAvoir*>(&A);
  return a ? a->Montant() : 0;
}

// The sum of Montant over the records a walk gives (added as they come,
// nothing listed).
struct TSommeVenteMontants {
  int32_t (*Montant)(const TKOVAArticle&);
  int64_t Total = 0;
};

bool AjouterMontantVenteMontants(void*, TKOVAArticle* A, void* Param) {
  auto& s = *static_cast<TSommeVenteMontants*>(Param);
  s.Total += s.Montant(*A);
  return false;
}

template <class P>
int64_t Somme(P&& Parcours, int32_t (*Montant)(const TKOVAArticle&)) {
  TSommeVenteMontants s{Montant};
  Parcours(&s);
  return s.Total;
}

int32_t PaiementMontant(const TKOVAArticle& P) { return static_cast<const TPaiement&>(P).Montant(); }

// True when the sale's partner-sale relation has been paid by the partner.
bool RelationReglee(const TKOVAArticle* R) { return static_cast<const TRelationVentePartenaire*>(R)->EstRegle(); }

}  // namespace

// --- the current invoice's totals ---------------------------------------------------------------

int32_t TVente::MontantBrutClient() const { return DeFacture(*this, &TPrixFacture::MontantBrutClient); }
int32_t TVente::TotalPartPartenaire() const { return DeFacture(*this, &TPrixFacture::TotalPartPartenaire); }
int32_t TVente::TotalNetPartenaire() const { return DeFacture(*this, &TPrixFacture::TotalNetPartenaire); }
int32_t TVente::TotalRemises() const { return DeFacture(*this, &TPrixFacture::TotalRemises); }
int32_t TVente::TotalDu() const { return DeFacture(*this, &TPrixFacture::TotalDu); }
int32_t TVente::TotalTVAClient() const { return DeFacture(*this, &TPrixFacture::TotalTVAClient); }
int32_t TVente::TotalTVAPartenaire() const { return DeFacture(*this, &TPrixFacture::TotalTVAPartenaire); }
int32_t TVente::TotalHTClient() const { return DeFacture(*this, &TPrixFacture::TotalHTClient); }
int32_t TVente::TotalHTPartenaire() const { return DeFacture(*this, &TPrixFacture::TotalHTPartenaire); }
int32_t TVente::TotalTaxeSejour() const { return DeFacture(*this, &TPrixFacture::TotalTaxeSejour); }
int32_t TVente::TotalCoffrets() const { return DeFacture(*this, &TPrixFacture::TotalCoffrets); }
int32_t TVente::TotalRegle() const { return DeFacture(*this, &TPrixFacture::TotalRegle); }

int32_t TVente::TotalTVA() const { return BornerMontant(int64_t{TotalTVAClient()} + TotalTVAPartenaire()); }
int32_t TVente::TotalHT() const { return BornerMontant(int64_t{TotalHTClient()} + TotalHTPartenaire()); }
// What the sale bills, once: the total due, the partner's net, and the
// partner's share of what the partner collects. The partner collects the
// stays only on a sale prepaid to it (on any other, the guest pays them
// whole and their shares are already in the total due, as the commission
// the house owes); a line with a partner rate is always the partner's to
// collect (its net is the partner's, never the guest's).
int32_t TVente::TotalGeneral() const {
  const TFacture* f = Facture();
  if (!f) return 0;
  const TPrixFacture& p = f->Prix();
  const int64_t nonEncaissee = PrepayeePartenaire() ? 0 : p.PartPartenaireSejours;
  return BornerMontant(int64_t{p.TotalDu} + p.TotalNetPartenaire + p.TotalPartPartenaire - nonEncaissee);
}

// --- received and owed --------------------------------------------------------------------------

// Kept with the current invoice's figures; walked for a sale without one.
int64_t TVente::TotalPaiements() const {
  if (const TFacture* f = Facture()) return f->Prix().PaiementsVente;
  return Somme([this](void* S) { PourChaquePaiement(S, AjouterMontantVenteMontants); }, PaiementMontant);
}

int64_t TVente::TotalAvoirsImputes() const {
  if (const TFacture* f = Facture()) return f->Prix().AvoirsVente;
  return Somme([this](void* S) { PourChaqueAvoirImpute(S, AjouterMontantVenteMontants); }, MontantAvoir);
}

int64_t TVente::TotalRecu() const { return TotalPaiements() + TotalRegle() + TotalAvoirsImputes(); }

// --- the parts: the guest's, the partner's, the vouchers' ----------------------------------------

int64_t TPartsVente::CoffretsNonRepartis() const { return Coffrets - CoffretsRepartis; }
int64_t TPartsVente::Recu() const { return RecuClient + PayePartenaire; }
int64_t TPartsVente::NonSolde() const { return ResteClient + RestePartenaire; }
int32_t TPartCoffret::NonRepartie() const { return BornerMontant(int64_t{Valeur} - Repartie); }

// From the current invoice's kept figures, found once.
TPartsVente TVente::Parts() const {
  TPartsVente P;
  const TFacture* f = Facture();
  if (f) {
    const TPrixFacture& p = f->Prix();
    P.DuClient = p.TotalDu;
    P.Paiements = p.PaiementsVente;
    P.Avoirs = p.AvoirsVente;
    P.Coffrets = p.TotalCoffrets;
    P.CoffretsRepartis = p.TotalRegle;
    P.NetPartenaire = p.TotalNetPartenaire;
  } else {
    P.Paiements = TotalPaiements();
    P.Avoirs = TotalAvoirsImputes();
  }
  P.RecuClient = P.Paiements + P.CoffretsRepartis + P.Avoirs;
  P.ResteClient = std::max<int64_t>(0, P.DuClient - P.RecuClient);
  const int64_t PayeEnTrop = std::max<int64_t>(0, P.Paiements + P.CoffretsRepartis - P.DuClient);
  P.TropPercu = P.CoffretsNonRepartis() + PayeEnTrop;
  const TKOVAArticle* r = RelationPartenaire();
  P.PayePartenaire = r && RelationReglee(r) ? P.NetPartenaire : 0;
  P.RestePartenaire = std::max<int64_t>(0, P.NetPartenaire - P.PayePartenaire);
  return P;
}

std::vector<TPartCoffret> TVente::PartsCoffrets() const {
  std::vector<TPartCoffret> V;
  const TFacture* f = Facture();
  if (!f) return V;
  std::vector<TKOVAArticle*> coffrets;
  f->PourChaqueCoffret(&coffrets, AjouterArticleListe);
  int64_t reste = f->Prix().TotalRegle;
  for (size_t i = 0; i < coffrets.size(); ++i) {
    const auto& c = *static_cast<const TRelationFactureCoffret*>(coffrets[i]);
    TPartCoffret P{c.Id, c.CodeCoffret, c.ValeurBruteCoffret(), 0};
    const int64_t part = i + 1 == coffrets.size() ? reste : std::clamp<int64_t>(reste, 0, std::max(0, P.Valeur));
    P.Repartie = BornerMontant(part);
    reste -= P.Repartie;
    V.push_back(std::move(P));
  }
  return V;
}

int64_t TVente::Solde() const { return Parts().ResteClient; }

int32_t TVente::SoldeProposeAuPaiement() const { return BornerMontant(Solde()); }

int64_t TVente::MontantPayeParPartenaire() const { return Parts().PayePartenaire; }

int64_t TVente::SoldePartenaire() const { return Parts().RestePartenaire; }

int64_t TVente::SoldeTotal() const { return Parts().NonSolde(); }

int64_t TVente::TotalRecuAvecPartenaire() const { return Parts().Recu(); }

bool TVente::EstSoldeeAvecPartenaire() const {
  if (!EstSoldee()) return false;
  const TKOVAArticle* r = RelationPartenaire();
  return !r || RelationReglee(r);
}

int64_t TVente::CoffretsNonRepartis() const { return Parts().CoffretsNonRepartis(); }

int64_t TVente::TropPercu() const { return std::max<int64_t>(0, TotalPaiements() + TotalRegle() - TotalDu()); }

int64_t TVente::MontantARembourser() const { return Parts().TropPercu; }

// --- the deposit -----------------------------------------------------------------------------------

int32_t TVente::Acompte() const {
  if (TauxAcompte <= 0) return AcompteFixe;
  // The rate of the gross, truncated toward zero, computed exactly (a
  // binary rate such as 0,3 would make 1000 x 0,3 fall a cent short).
  int64_t d = int64_t{MontantBrutClient()} * TauxAcompte / 10000;
  const TKOVABase* b = BaseVente();
  if (!b || b->ArrondirAcompte) d = d / 1000 * 1000;
  return BornerMontant(d);
}

std::string TVente::AcompteTexte() const { return FormaterMontant(Acompte()); }
std::string TVente::TotalDuTexte() const { return FormaterMontant(TotalDu()); }
std::string TVente::TotalRecuTexte() const { return FormaterMontant(TotalRecu()); }
std::string TVente::TotalRecuAvecPartenaireTexte() const { return FormaterMontant(TotalRecuAvecPartenaire()); }
std::string TVente::TotalGeneralTexte() const { return FormaterMontant(TotalGeneral()); }

// --- received for one invoice ----------------------------------------------------------------------

int32_t TVente::PaiementsJusqua(const TFacture* F) const {
  std::vector<TKOVAArticle*> factures;
  PourChaqueFactureJusqua(F, &factures, AjouterArticleListe);
  int64_t s = 0;
  for (TKOVAArticle* f : factures)
    s +=
        Somme([f](void* S) { static_cast<TFacture*>(f)->PourChaquePaiement(S, AjouterMontantVenteMontants); }, PaiementMontant);
  return BornerMontant(s);
}

int32_t TVente::AvoirsJusqua(const TFacture* F) const {
  std::vector<TKOVAArticle*> factures;
  PourChaqueFactureJusqua(F, &factures, AjouterArticleListe);
  int64_t s = 0;
  for (TKOVAArticle* f : factures)
    s +=
        Somme([f](void* S) { static_cast<TFacture*>(f)->PourChaqueAvoirImpute(S, AjouterMontantVenteMontants); }, MontantAvoir);
  return BornerMontant(s);
}

// --- the last billed day -----------------------------------------------

TJour TVente::DerniereDateFacturee() const {
  const TFacture* f = Facture();
  TJour jour = 0;
  if (f) {
    jour = f->DerniereNuit(0);
    jour = std::max(jour, f->DernierJourLignes());
    std::vector<TKOVAArticle*> supplements;
    f->PourChaqueSupplementEx(&supplements, AjouterArticleListe);
    for (const TKOVAArticle* s : supplements) jour = std::max(jour, static_cast<const TSupplementEx*>(s)->Jour);
  }
  return jour > 0 ? jour : Aujourdhui();
}

// --- groupings and vouchers of the current invoice ------------------------------------------------

void TVente::AjouterGroupesTVA(TTableGroupeTVA& Table) const {
  AjouterGroupesTVAClient(Table);
  AjouterGroupesTVAPartenaire(Table);
}
void TVente::AjouterGroupesTVAClient(TTableGroupeTVA& Table) const {
  if (const TFacture* f = Facture()) f->AjouterGroupesTVAClient(Table);
}
void TVente::AjouterGroupesTVAPartenaire(TTableGroupeTVA& Table) const {
  if (const TFacture* f = Facture()) f->AjouterGroupesTVAPartenaire(Table);
}
void TVente::AjouterGroupesTaxe(TTableGroupeTaxe& Table) const {
  if (const TFacture* f = Facture()) f->AjouterGroupesTaxe(Table);
}
void TVente::RepartirParCompte(TTableGroupeCompte& Table) const {
  if (const TFacture* f = Facture()) f->RepartirParCompte(Table);
}
void TVente::RepartirTaxeCollectee(TTableGroupeCompte& Table) const {
  if (const TFacture* f = Facture()) f->RepartirTaxeCollectee(Table);
}
void TVente::RepartirTaxeAReverser(TTableGroupeCompte& Table) const {
  if (const TFacture* f = Facture()) f->RepartirTaxeAReverser(Table);
}

void TVente::AjouterCoffret(TKOVAArticle* CoffretCadeau) {
  if (TFacture* f = CoffretCadeau ? FactureEdition() : nullptr) f->AjouterCoffret(CoffretCadeau);
}

TPaiement* TVente::AjouterPaiement(std::unique_ptr<TPaiement> Paiement) {
  TKOVABase* b = BaseVente();
  TFacture* f = Paiement && b ? FactureEdition() : nullptr;
  if (!f) return nullptr;
  // The payer is part of the table's keys: set before the payment goes in.
  Paiement->SetHote(Hote());
  TPaiement* p = b->TablePaiement->AjouterPaiement(std::move(Paiement), f->Id);
  if (!p) return nullptr;
  ConfirmerSejours(1);
  b->TableFacture->MarquerDefinitive(f);
  return p;
}

// --- credit notes ------------------------------------------------------------------------------------

bool TVente::ImputerAvoir(TKOVAArticle* Avoir) {
  TFacture* f = Avoir ? FactureEdition() : nullptr;
  return f && f->ImputerAvoir(Avoir);
}

bool TVente::AvecFactureNonValidee() const {
  for (int i = 0;; ++i) {
    const TFacture* f = FactureNumero(i);
    if (!f) return false;
    if (!f->Definitive() || !f->Validee()) return true;
  }
}

TFactureAvoir* TTableVente::AvoirOuvert(const TVente* Vente) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && Vente ? b->TableFactureAvoir->AvoirOuvert(Vente->Id) : nullptr;
}

int32_t TTableVente::MontantAvoirOuvert(const TVente* Vente) const {
  const TFactureAvoir* a = AvoirOuvert(Vente);
  return a ? a->Montant() : 0;
}

namespace {
int64_t AvoirsValidesDe(const TKOVABase& B, int32_t IdVente) {
  int64_t s = 0;
  for (int i = 0;; ++i) {
    const TFactureAvoir* a = B.TableFactureAvoir->AvoirDeVente(IdVente, i);
    if (!a) return s;
    if (a->Validee) s += a->Montant();
  }
}
}  // namespace

int32_t TTableVente::TotalAvoirsValides(const TVente* Vente) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && Vente ? BornerMontant(AvoirsValidesDe(*b, Vente->Id)) : 0;
}

int64_t TTableVente::TotalAvoirsAutresVentes(const TVente* Vente) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  const THote* h = Vente ? Vente->Hote() : nullptr;
  if (!b || !h) return 0;
  std::vector<TKOVAArticle*> ventes;
  PourChaqueDeHote(h, &ventes, AjouterArticleListe);
  int64_t s = 0;
  for (const TKOVAArticle* v : ventes)
    if (v != Vente) s += AvoirsValidesDe(*b, v->Id);
  return s;
}
