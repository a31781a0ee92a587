// Payments.

#include "model/Paiement.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "LibKOVA/core/Horloge.h"
#include "model/AuditPaiement.h"
#include "model/Commission.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Groupes.h"
#include "model/Hote.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Reference.h"
#include "model/RelevesPartenaires.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Utilisation.h"
#include "model/Vente.h"
#include "model/PrixFacture.h"

namespace {

const char* const ErreurLecturePaiement = "WinPaiement : Erreur de lecture";
const char* const ErreurEcriturePaiement = "WinPaiement : Erreur d'écriture";

const TPaiement& P(const TKOVAArticle* A) { return *static_cast<const TPaiement*>(A); }

// The keys of each index, in index order. A sale's and an invoice's
// payments of one day follow the order they were taken in, their Ids (an
// Id is never given twice, each new one above the last): the one order
// every page, printout and book reads them in. The other indexes leave
// equal keys as they come (0 for the third).
using TCle = std::tuple<int32_t, int32_t, int32_t>;
TCle CleVente(const TKOVAArticle* A) { return {P(A).IdVente(), P(A).Date(), A->Id}; }
TCle CleFacture(const TKOVAArticle* A) { return {P(A).IdFacture(), P(A).Date(), A->Id}; }
TCle CleDate(const TKOVAArticle* A) { return {P(A).Date(), P(A).IdVente(), 0}; }
TCle CleReleveTVA(const TKOVAArticle* A) { return {P(A).IdReleveTVA, P(A).IdVente(), 0}; }
TCle CleReleveBancaire(const TKOVAArticle* A) { return {P(A).IdReleveBancaire, P(A).IdVente(), 0}; }
TCle CleHote(const TKOVAArticle* A) { return {P(A).IdHote, P(A).IdVente(), 0}; }

template <TCle (*Cle)(const TKOVAArticle*)>
int Comparer(const TKOVAArticle* X, const TKOVAArticle* Y) {
  return flux_table::Comparer3(Cle(X), Cle(Y));
}
template <TCle (*Cle)(const TKOVAArticle*)>
TCleIndex ExtraireClePaiement(const TKOVAArticle* A) {
  const TCle c = Cle(A);
  return {CodeCle(CodeCle(std::get<0>(c)), CodeCle(std::get<1>(c))), CodeCle(std::get<2>(c))};
}

// The account of the chart a payment reaches: the payment's statement's
// bank account, else the default bank account.
TCompte* CompteTresorerieDe(const TPaiement& Paiement, const TKOVABase& Base) {
  const TNaturePaiement* n = Paiement.NaturePaiement();
  if (!n) return nullptr;
  if (!n->EstBancaire()) return Base.TableCompte->CompteCaisse();
  const TCompteBancaire* c = Paiement.IdReleveBancaire != 0 ? Paiement.CompteBancaire() : nullptr;
  if (!c) c = Base.TableCompteBancaire->CompteBancaireParDefaut();
  return c ? c->Compte() : nullptr;
}

}  // namespace

// --- a payment -------------------------------------------------------------------------------------------

TNaturePaiement* TPaiement::NaturePaiement() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableNaturePaiement->NatureParId(FIdNaturePaiement) : nullptr;
}

TReleveTVA* TPaiement::ReleveTVA() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableReleveTVA->ChercherParId(IdReleveTVA) : nullptr;
}

TReleveBancaire* TPaiement::ReleveBancaire() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableReleveBancaire->ChercherParId(IdReleveBancaire) : nullptr;
}

THote* TPaiement::Hote() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableHote->ChercherParId(IdHote) : nullptr;
}

TVente* TPaiement::Vente() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableVente->VenteParId(FIdVente) : nullptr;
}

TFacture* TPaiement::Facture() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableFacture->FactureParId(FIdFacture) : nullptr;
}

void TPaiement::SetNaturePaiement(const TNaturePaiement* Nature) { SetIdNaturePaiement(Nature ? Nature->Id : 0); }

void TPaiement::SetIdVente(int32_t Id) {
  // The invoices of both sales: the one it leaves and the one it joins.
  ChangerClePrix(*this, &TPaiement::FIdVente, Id, true);
}

void TPaiement::SetIdFacture(int32_t Id) { ChangerClePrix(*this, &TPaiement::FIdFacture, Id); }

void TPaiement::SetDate(TJour Jour) { ChangerClePrix(*this, &TPaiement::FDate, Jour); }

void TPaiement::SetIdNaturePaiement(int32_t Id) {
  if (Id != FIdNaturePaiement) EcrireChampPrix(*this, FIdNaturePaiement, Id);
}

void TPaiement::SetMontant(int32_t Valeur) { EcrireChampPrix(*this, FMontant, Valeur); }

void TPaiement::SetHote(const THote* Valeur) { IdHote = Valeur ? Valeur->Id : 0; }

TCompteBancaire* TPaiement::CompteBancaire() const {
  const TReleveBancaire* r = ReleveBancaire();
  return r ? r->CompteBancaire() : nullptr;
}

TCompte* TPaiement::CompteClient() const {
  const TVente* v = Vente();
  return v ? v->Compte() : nullptr;
}

TCompte* TPaiement::CompteTresorerie() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? CompteTresorerieDe(*this, *b) : nullptr;
}

TJournal* TPaiement::Journal() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return nullptr;
  const TNaturePaiement* n = NaturePaiement();
  if (n && !n->EstBancaire()) return b->TableJournaux->JournalCaisse();
  const TCompteBancaire* c = CompteBancaire();
  return c ? c->Journal() : nullptr;
}

int32_t TPaiement::MontantEncaisse() const { return MontantEncaisse(NaturePaiement(), FDate, FMontant); }

int32_t TPaiement::MontantEncaisse(const TNaturePaiement* Nature, TJour Jour, int32_t Montant) {
  const TCommission* valeur = Nature ? Nature->Commission(Jour) : nullptr;
  if (!valeur) return Montant;
  // C++ division truncates toward zero: Trunc on the exact quotient.
  return BornerMontant(int64_t{valeur->Taux} * Montant / 100);
}

std::string TPaiement::NomHote() const {
  const THote* h = Hote();
  return h ? Couper(h->Nom, LongueurNomHote)
           : std::string(
                 "non pr\xE9"
                 "cis\xE9");
}

std::string TPaiement::DateTexte() const { return DateCourte(FDate); }

bool TPaiement::FactureValidee() const {
  const TFacture* f = Facture();
  return f && f->Validee();
}

// --- the table: stream ----------------------------------------------------------------------------------

TTablePaiement::TTablePaiement(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(true, {Comparer<CleVente>}, ExtraireClePaiement<CleVente>);
  AjouterIndex(true, {Comparer<CleFacture>}, ExtraireClePaiement<CleFacture>);
  AjouterIndex(true, {Comparer<CleDate>}, ExtraireClePaiement<CleDate>);
  AjouterIndex(true, {Comparer<CleReleveTVA>}, ExtraireClePaiement<CleReleveTVA>);
  AjouterIndex(true, {Comparer<CleReleveBancaire>}, ExtraireClePaiement<CleReleveBancaire>);
  AjouterIndex(true, {Comparer<CleHote>}, ExtraireClePaiement<CleHote>);
}

int64_t TTablePaiement::TailleFlux() { return flux_table::TailleTable<TPaiement>(*this); }

bool TTablePaiement::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TPaiement>(*this, F, Nombre, {ErreurLecturePaiement});
}

bool TTablePaiement::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TPaiement>(*this, F, ErreurEcriturePaiement); }

// --- making, adding, deleting ---------------------------------------------------------------------------

std::unique_ptr<TPaiement> TTablePaiement::NouveauPaiement(const TVente* Vente, bool CreerReleves) {
  auto p = std::make_unique<TPaiement>(this);
  const TJour aujourdhui = Aujourdhui();
  if (TKOVABase* b = KOVABaseProprietaire(this)) {
    TTableReleveBancaire& banque = *b->TableReleveBancaire;
    TTableReleveTVA& tva = *b->TableReleveTVA;
    const TCompteBancaire* compte = b->TableCompteBancaire->CompteBancaireParDefaut();
    p->IdReleveBancaire = IdDeReleveBancaire(CreerReleves ? banque.ReleveDeLaDate(aujourdhui, compte)
                                                          : banque.ChercherParDate(aujourdhui, compte));
    p->IdReleveTVA = IdDeReleveTVA(CreerReleves ? tva.ReleveDeLaDate(aujourdhui) : tva.ChercherParDate(aujourdhui));
    p->SetNaturePaiement(b->TableNaturePaiement->NatureDeType(0));
  }
  p->SetIdVente(Vente ? Vente->Id : 0);
  p->SetDate(aujourdhui);
  std::string jour;
  FormaterDateReference(aujourdhui, jour);
  p->Reference = Couper(jour + std::to_string(int64_t{DernierId} + 1), TPaiement::LongueurReference);
  return p;
}

TPaiement* TTablePaiement::AjouterPaiement(std::unique_ptr<TPaiement> Paiement, int32_t IdFacture) {
  if (!Paiement) return nullptr;
  Paiement->SetIdFacture(IdFacture);
  TPaiement* p = Ajouter(true, std::move(Paiement));
  ClasserDansReleve(p);
  return p;
}

void TTablePaiement::ClasserDansReleve(TPaiement* Paiement) {
  TKOVABase* b = KOVABaseProprietaire(this);
  const TNaturePaiement* n = Paiement && b ? Paiement->NaturePaiement() : nullptr;
  if (!n || !n->EstBancaire() || Paiement->IdReleveBancaire != 0) return;
  if (const TCompteBancaire* c = b->TableCompteBancaire->CompteBancaireParDefaut())
    if (const TReleveBancaire* r = b->TableReleveBancaire->ChercherParDate(Paiement->Date(), c))
      FixerReleveBancaire(Paiement, r);
}

bool TTablePaiement::SupprimerPaiement(TPaiement*& Paiement) {
  if (!EstDansTable(Paiement)) return false;
  TKOVABase* b = KOVABaseProprietaire(this);
  // The entry is made before anything changes, and kept only when the
  // payment really went.
  std::unique_ptr<TAuditPaiement> audit =
      b ? b->TableAuditPaiement->CreerAudit(*Paiement, TAuditPaiement::Suppression) : nullptr;
  if (!Supprimer(Paiement)) return false;
  if (audit) b->TableAuditPaiement->AjouterAudit(std::move(audit));
  return true;
}

void TTablePaiement::SupprimerPaiementsFacture(int32_t IdFacture) {
  for (TKOVAArticle* a : Plage(IndexFacture, IdFacture)) {
    auto* p = static_cast<TPaiement*>(a);
    SupprimerPaiement(p);
  }
}

bool TTablePaiement::PeutSupprimerPaiement(const TPaiement* Paiement) const {
  return Paiement && !Paiement->FactureValidee();
}

// --- setters --------------------------------------------------------------------------------------------

bool TTablePaiement::EstDansTable(const TPaiement* Paiement) const {
  return Paiement && Paiement->Id != 0 && PaiementParId(Paiement->Id) == Paiement;
}

void TTablePaiement::FixerDate(TPaiement* Paiement, TJour Jour) {
  if (!Paiement) return;
  Paiement->SetDate(Jour);
  if (EstDansTable(Paiement)) ClasserDansReleve(Paiement);
}

void TTablePaiement::FixerReleveBancaire(TPaiement* Paiement, const TReleveBancaire* Releve) {
  if (!Paiement) return;
  Paiement->IdReleveBancaire = IdDeReleveBancaire(Releve);
  if (EstDansTable(Paiement)) Replacer(Paiement);
}

void TTablePaiement::FixerReleveTVA(TPaiement* Paiement, const TReleveTVA* Releve) {
  if (!Paiement) return;
  Paiement->IdReleveTVA = IdDeReleveTVA(Releve);
  if (EstDansTable(Paiement)) Replacer(Paiement);
}

TTablePaiement::TResultatMontant TTablePaiement::FixerMontant(TPaiement* Paiement, int32_t Montant) {
  if (!Paiement) return MontantRefuse;
  TKOVABase* b = KOVABaseProprietaire(this);
  const TVente* v = Paiement->Vente();
  if (v && v->Verrouillee) return VenteVerrouillee;
  // Refused only when it lowers what the guest paid (the payments and the
  // vouchers' whole value, the two sources of an over-payment) below what
  // the sale's validated credit notes refunded: a payment of the table
  // counts at its old amount, one not added yet at none, so that a new
  // payment counts its whole amount. Raising what was paid is always taken,
  // and so is any amount of a sale that refunded nothing.
  if (b && v) {
    const int64_t ecart = int64_t{Montant} - (EstDansTable(Paiement) ? Paiement->Montant() : 0);
    const int64_t rembourse = ecart < 0 ? b->TableVente->TotalAvoirsValides(v) : 0;
    if (rembourse > 0 && int64_t{v->TotalPaiements()} + v->TotalCoffrets() + ecart < rembourse) return MontantRefuse;
  }
  Paiement->SetMontant(Montant);
  // A payment not added yet counts in no figure of the sale: the open
  // credit note follows it once it is added (TVente::AjouterNouveauPaiement).
  if (!b || !v || !EstDansTable(Paiement)) return MontantAccepte;
  // What the sale owes back with the new amount, less what its validated
  // credit notes refunded already: the open credit note holds the rest.
  const int64_t rembourser = v->MontantARembourser();
  const int64_t valides = b->TableVente->TotalAvoirsValides(v);
  if (TFactureAvoir* ouvert = b->TableFactureAvoir->AvoirOuvert(v->Id)) {
    if (rembourser - valides > 0) {
      b->TableFactureAvoir->FixerMontant(ouvert, BornerMontant(rembourser - valides));
      return AvoirRedimensionne;
    }
    b->TableFactureAvoir->SupprimerAvoir(ouvert);
    return AvoirSupprime;
  }
  return MontantAccepte;
}

// --- lookups and walks ----------------------------------------------------------------------------------

namespace {
// The records of an index whose first key is Cle, the key read in place.
// Their end is found by steps doubling from their first, then halving: a
// sale's or an invoice's payments are few, and halving the whole rest of
// the index reads a record far from the one before at each step.
template <TCle (*CleIndex)(const TKOVAArticle*)>
std::vector<TKOVAArticle*> PlageDe(const std::vector<TKOVAArticle*>& v, int32_t Cle) {
  const auto d = std::lower_bound(v.begin(), v.end(), Cle,
                                  [](const TKOVAArticle* a, int32_t x) { return std::get<0>(CleIndex(a)) < x; });
  const auto apres = [](int32_t x, const TKOVAArticle* a) { return x < std::get<0>(CleIndex(a)); };
  for (auto [bas, pas] = std::pair{d, std::ptrdiff_t{1}}; bas != v.end(); pas *= 2) {
    const auto haut = v.end() - bas > pas ? bas + pas : v.end();
    if (apres(Cle, *(haut - 1))) return {d, std::upper_bound(bas, haut, Cle, apres)};
    bas = haut;
  }
  return {d, v.end()};
}
}  // namespace

std::vector<TKOVAArticle*> TTablePaiement::Plage(int Index, int32_t Cle) const {
  const auto& v = Tri(Index)->Articles;
  switch (Index) {
    case IndexVente: return PlageDe<CleVente>(v, Cle);
    case IndexFacture: return PlageDe<CleFacture>(v, Cle);
    case IndexDate: return PlageDe<CleDate>(v, Cle);
    case IndexReleveTVA: return PlageDe<CleReleveTVA>(v, Cle);
    case IndexReleveBancaire: return PlageDe<CleReleveBancaire>(v, Cle);
    case IndexHote: return PlageDe<CleHote>(v, Cle);
  }
  return {};
}

TPaiement* TTablePaiement::PaiementDeVente(int32_t IdVente, int N) const {
  const std::vector<TKOVAArticle*> l = Plage(IndexVente, IdVente);
  return N >= 0 && N < static_cast<int>(l.size()) ? static_cast<TPaiement*>(l[static_cast<size_t>(N)]) : nullptr;
}

bool TTablePaiement::VenteAPaiement(int32_t IdVente) const { return !Plage(IndexVente, IdVente).empty(); }

int TTablePaiement::CompterDeReleveTVA(int32_t IdReleve) const {
  return static_cast<int>(Plage(IndexReleveTVA, IdReleve).size());
}

int TTablePaiement::CompterEntreDates(TJour Premier, TJour Dernier) const {
  if (Dernier < Premier) return 0;
  const auto& v = Tri(IndexDate)->Articles;
  const auto d =
      std::lower_bound(v.begin(), v.end(), Premier, [](const TKOVAArticle* a, TJour j) { return P(a).Date() < j; });
  const auto f = std::upper_bound(d, v.end(), Dernier, [](TJour j, const TKOVAArticle* a) { return j < P(a).Date(); });
  return static_cast<int>(f - d);
}

bool TTablePaiement::PourChaqueDeVente(int32_t IdVente, void* Param, TFonctionParcours Fonction, void* Contexte) const {
  return ParcourirListe(Plage(IndexVente, IdVente), Param, Fonction, Contexte);
}

bool TTablePaiement::PourChaqueDeFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction,
                                         void* Contexte) const {
  return ParcourirListe(Plage(IndexFacture, IdFacture), Param, Fonction, Contexte);
}

bool TTablePaiement::PourChaqueDeReleveTVA(int32_t IdReleve, void* Param, TFonctionParcours Fonction,
                                           void* Contexte) const {
  return ParcourirListe(Plage(IndexReleveTVA, IdReleve), Param, Fonction, Contexte);
}

bool TTablePaiement::PourChaqueDeReleveBancaire(int32_t IdReleve, void* Param, TFonctionParcours Fonction,
                                                void* Contexte) const {
  return ParcourirListe(Plage(IndexReleveBancaire, IdReleve), Param, Fonction, Contexte);
}

bool TTablePaiement::PourChaqueDeHote(int32_t IdHote, void* Param, TFonctionParcours Fonction, void* Contexte) const {
  return ParcourirListe(Plage(IndexHote, IdHote), Param, Fonction, Contexte);
}

// --- upgrades and changes of bank account ---------------------------------------------------------------

void TTablePaiement::AffecterFacture(int32_t IdVente, int32_t IdFacture) {
  for (TKOVAArticle* a : Plage(IndexVente, IdVente)) static_cast<TPaiement*>(a)->SetIdFacture(IdFacture);
}

void TTablePaiement::AttacherReleveParDefaut(TPaiement* Paiement) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!Paiement || !b) return;
  FixerReleveBancaire(Paiement, b->TableReleveBancaire->ReleveParDefautDeLaDate(Paiement->Date()));
}

void TTablePaiement::CompleterRelevesBancaires() {
  const std::vector<TKOVAArticle*> paiements = Articles;  // Id order
  for (TKOVAArticle* a : paiements) {
    auto* p = static_cast<TPaiement*>(a);
    const TNaturePaiement* n = p->NaturePaiement();
    if (n && n->EstBancaire() && p->IdReleveBancaire == 0) AttacherReleveParDefaut(p);
  }
}

void TTablePaiement::ReporterSurCompteBanque(const TCompte* Compte) {
  TKOVABase* b = KOVABaseProprietaire(this);
  const TCompteBancaire* cible = b && Compte ? b->TableCompteBancaire->ChercherParCompte(Compte) : nullptr;
  if (!cible) return;
  const std::vector<TKOVAArticle*> paiements = Articles;
  for (TKOVAArticle* a : paiements) {
    auto* p = static_cast<TPaiement*>(a);
    const TReleveBancaire* r = p->IdReleveBancaire != 0 ? p->ReleveBancaire() : nullptr;
    if (!r || r->Compte() == Compte) continue;
    TReleveBancaire* nouveau = b->TableReleveBancaire->ChercherParDate(r->Debut, cible);
    if (!nouveau) nouveau = b->TableReleveBancaire->ReleveDeLaDate(r->Debut, cible);
    if (nouveau) FixerReleveBancaire(p, nouveau);
  }
}

// --- uses ------------------------------------------------------------------------------------------------

bool CompteUtiliseParPaiement(TKOVABase& Base, const TKOVAArticle& Compte) {
  return std::any_of(Base.TablePaiement->Articles.begin(), Base.TablePaiement->Articles.end(),
                     [&](const TKOVAArticle* a) {
                       return P(a).CompteClient() == &Compte || CompteTresorerieDe(P(a), Base) == &Compte;
                     });
}

void ComptesUtilisesParPaiement(TKOVABase& Base, TUtilises& Utilises) {
  // Both accounts are found in the chart by their Id: the same record as
  // the one asked exactly when the same Id (an Id that names no account is
  // never asked). The customer account is the Id its sale names; the
  // account the money reaches follows from the means and the statement
  // alone, found once for each pair.
  const TTableVente& ventes = *Base.TableVente;
  std::unordered_set<uint64_t> tresoreries;
  for (const TKOVAArticle* a : Base.TablePaiement->Articles) {
    const TPaiement& p = P(a);
    if (const TVente* v = ventes.VenteParId(p.IdVente())) Utilises.Noter(v->IdCompte);
    const uint64_t cle =
        uint64_t{static_cast<uint32_t>(p.IdNaturePaiement())} << 32 | static_cast<uint32_t>(p.IdReleveBancaire);
    if (!tresoreries.insert(cle).second) continue;
    if (const TCompte* c = CompteTresorerieDe(p, Base)) Utilises.Noter(c->Id);
  }
}

bool NatureUtiliseeParPaiement(TKOVABase& Base, const TKOVAArticle& Nature) {
  return std::any_of(Base.TablePaiement->Articles.begin(), Base.TablePaiement->Articles.end(),
                     [&](const TKOVAArticle* a) { return P(a).IdNaturePaiement() == Nature.Id; });
}

// --- in the bank and VAT statements ------------------------------------------------------------------

void TTablePaiement::FixerPointe(TKOVAArticle& Enregistrement, uint8_t Pointe) const {
  static_cast<TPaiement&>(Enregistrement).Pointe = Pointe;
}

// The bank receives the amount credited.
int64_t TTablePaiement::MontantBanque(const TKOVAArticle& Enregistrement) const {
  return static_cast<const TPaiement&>(Enregistrement).MontantEncaisse();
}

int32_t TTablePaiement::VenteEnregistrement(const TKOVAArticle& Enregistrement) const {
  return static_cast<const TPaiement&>(Enregistrement).IdVente();
}
