/*
 * Prices tariffs from components, each an amount on one account, and answers whether an account or
 * a VAT rate is used by them. A component reaches its account and VAT rate through the base that
 * owns it. The setters, AjouterComposant and SupprimerComposant first ask the tariff table linked
 * in TableTarif, then write with a TEcritureTarifVerifiee alive. One index, by tariff, account and
 * Id, keeps a tariff's components side by side, so counting, walking and deleting them work on the
 * range BornesTarif finds.
 */
#include "model/ComposantTarif.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "LibKOVA/core/Calcul.h"
#include "model/Compte.h"
#include "model/FluxTable.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/PrixFacture.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/Utilisation.h"

namespace {
const char* const ErreurLectureComposantTarif = "WinComposantTarif : Erreur de lecture";
const char* const ErreurEcritureComposantTarif = "WinComposantTarif : Erreur d'écriture";

int ComparerTarif(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TComposantTarif*>(A)->IdTarif(),
                               static_cast<const TComposantTarif*>(B)->IdTarif());
}
int ComparerCompte(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TComposantTarif*>(A)->IdCompte(),
                               static_cast<const TComposantTarif*>(B)->IdCompte());
}
}  // namespace

// --- TComposantTarif ------------------------------------------------------------------------------

TCompte* TComposantTarif::Compte() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b && FIdCompte > 0 ? b->TableCompte->ChercherParId(FIdCompte) : nullptr;
}

void TComposantTarif::LibelleCompte(std::string& Texte) const {
  const TCompte* c = Compte();
  Texte = c ? Couper(c->Libelle, 50) : std::string();
}

TTVA* TComposantTarif::TVA() const {
  // Compte() and TCompte::IdTVA(), the base found once.
  TKOVABase* b = KOVABaseProprietaire(this);
  const TCompte* c = b && FIdCompte > 0 ? b->TableCompte->ChercherParId(FIdCompte) : nullptr;
  if (!c) return nullptr;
  return b->TableTVA->ChercherParId(b->TableRelationCompteTVA->IdTVADuCompte(c));
}

int32_t TComposantTarif::TauxTVA() const {
  const TTVA* t = TVA();
  return t ? t->Taux() : 0;
}

// The :: picks the free function, which the member of the same name hides. For 120.00 at 20 % the
// result is 100.00, and MontantTVA gives 20.00; without a rate, 0 is used.
int32_t TComposantTarif::MontantHT() const { return BornerMontant(::MontantHT(FMontant, TauxTVA()).Arrondi()); }
int32_t TComposantTarif::MontantTVA() const { return BornerMontant(::MontantTVA(FMontant, TauxTVA()).Arrondi()); }

int32_t TComposantTarif::SetMontantHT(int32_t MontantSansTVA) {
  SetMontant(BornerMontant(::MontantTTC(MontantSansTVA, TauxTVA()).Arrondi()));
  // Answers the stored amount: when SetMontant refuses the change this is the former one, which is
  // how a caller can notice.
  return FMontant;
}

namespace {
// Whether the component's tariff (and the other one given) may change price.
bool PrixModifiable(const TComposantTarif& C, int32_t AutreTarif = 0) {
  // A component outside such a table has nobody to ask and may change. AutreTarif at 0 means that
  // no second tariff is concerned.
  const auto* t = dynamic_cast<const TTableComposantTarif*>(C.Owner);
  if (!t) return true;
  return t->TarifAccepteModification(C.IdTarif()) && (AutreTarif == 0 || t->TarifAccepteModification(AutreTarif));
}
}  // namespace

bool TComposantTarif::SetIdTarif(int32_t Id) {
  if (Id == FIdTarif) return true;
  // Moving a component of 8.00 from tariff 3 to tariff 5 changes the price of both, so both must
  // accept before anything is written.
  if (!PrixModifiable(*this, Id)) return false;
  const TEcritureTarifVerifiee verifiee;
  // It may leave one item's tariff for another's: both are reached.
  return ChangerClePrix(*this, &TComposantTarif::FIdTarif, Id, true);
}

bool TComposantTarif::SetIdCompte(int32_t Id) {
  if (Id == FIdCompte) return true;
  if (!PrixModifiable(*this)) return false;
  const TEcritureTarifVerifiee verifiee;
  return ChangerClePrix(*this, &TComposantTarif::FIdCompte, Id);
}

bool TComposantTarif::SetMontant(int32_t Montant) {
  if (Montant == FMontant) return true;
  if (!PrixModifiable(*this)) return false;
  const TEcritureTarifVerifiee verifiee;
  // The amount is part of no index key, so it is written in place, without the re-keying that the
  // tariff and the account need.
  EcrireChampPrix(*this, FMontant, Montant);
  return true;
}

// --- TTableComposantTarif -------------------------------------------------------------------------

TTableComposantTarif::TTableComposantTarif(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // Id comes last so that two components of a tariff on the same account still have distinct keys
  // and can both stand in the index.
  AjouterIndex(false, {ComparerTarif, ComparerCompte, ComparerId});
  SurVerification = [this](TBase*) { Verifier(); };
}

int64_t TTableComposantTarif::TailleFlux() { return flux_table::TailleTable<TComposantTarif>(*this); }

bool TTableComposantTarif::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TComposantTarif>(*this, F, Nombre, {ErreurLectureComposantTarif});
}

bool TTableComposantTarif::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TComposantTarif>(*this, F, ErreurEcritureComposantTarif);
}

bool TTableComposantTarif::TarifAccepteModification(int32_t IdTarif) const {
  if (!TableTarif) return true;
  const TTarifCompose* tarif = TableTarif->ChercherParId(IdTarif);
  return !tarif || TableTarif->AccepterModification(tarif);
}

TComposantTarif* TTableComposantTarif::AjouterComposant(int32_t IdTarif, int32_t IdCompte, int32_t Montant) {
  if (!TarifAccepteModification(IdTarif)) return nullptr;
  const TEcritureTarifVerifiee verifiee;
  return AjouterComposantNeuf(IdTarif, IdCompte, Montant);
}

TComposantTarif* TTableComposantTarif::AjouterComposantNeuf(int32_t IdTarif, int32_t IdCompte, int32_t Montant) {
  auto c = std::make_unique<TComposantTarif>(this);
  // Written straight into the fields: the record is not in the index yet, and the setters would
  // ask the tariff table.
  c->FIdTarif = IdTarif;
  c->FIdCompte = IdCompte;
  c->FMontant = Montant;
  return Ajouter(true, std::move(c));
}

bool TTableComposantTarif::SupprimerComposant(TComposantTarif*& Composant) {
  if (!Composant || !TarifAccepteModification(Composant->IdTarif())) return false;
  const TEcritureTarifVerifiee verifiee;
  return Supprimer(Composant);
}

bool TTableComposantTarif::SetCompte(TComposantTarif* Composant, const TCompte* Compte) {
  // The same account answers False here, while SetIdCompte answers True for it: this result tells
  // whether something changed.
  if (!Composant || !Compte || Composant->IdCompte() == Compte->Id) return false;
  return Composant->SetIdCompte(Compte->Id);
}

void TTableComposantTarif::BornesTarif(int32_t IdTarif, int& Debut, int& Fin) const {
  const auto& v = Tri(0)->Articles;
  auto d = std::lower_bound(v.begin(), v.end(), IdTarif, [](const TKOVAArticle* a, int32_t id) {
    return static_cast<const TComposantTarif*>(a)->IdTarif() < id;
  });
  // A tariff's components are few: their end found by steps doubling from
  // the first, then halving, instead of halving the rest of the index
  // (each record read far from the one before).
  const auto apres = [](int32_t id, const TKOVAArticle* a) {
    return id < static_cast<const TComposantTarif*>(a)->IdTarif();
  };
  auto f = v.end();
  // Entries before bas are never beyond the tariff. With five components at positions 10 to 14 of
  // a longer index, the entries read are 10, 12 and 16; 16 is beyond, so the halving searches 13
  // to 16 and finds the end at 15.
  for (auto [bas, pas] = std::pair{d, std::ptrdiff_t{1}}; bas != v.end(); pas *= 2) {
    // The distance is compared before stepping, because an iterator must not be moved past the
    // end.
    const auto haut = v.end() - bas > pas ? bas + pas : v.end();
    if (apres(IdTarif, *(haut - 1))) {
      f = std::upper_bound(bas, haut, IdTarif, apres);
      break;
    }
    bas = haut;
  }
  // An unknown tariff gives Debut equal to Fin, an empty range. The positions hold until the index
  // next changes.
  Debut = static_cast<int>(d - v.begin());
  Fin = static_cast<int>(f - v.begin());
}

int TTableComposantTarif::NombreComposantsTarif(int32_t IdTarif) const {
  int d = 0, f = 0;
  BornesTarif(IdTarif, d, f);
  return f - d;
}

void TTableComposantTarif::SupprimerComposantsTarif(int32_t IdTarif) {
  int d = 0, f = 0;
  BornesTarif(IdTarif, d, f);
  // Copied out, because each deletion shifts the positions in the index. Unlike
  // SupprimerComposant, this puts no question to the tariff table, which is left to the caller.
  const std::vector<TKOVAArticle*> composants(Tri(0)->Articles.begin() + d, Tri(0)->Articles.begin() + f);
  for (TKOVAArticle* a : composants) Supprimer(a);
}

bool TTableComposantTarif::PourChaqueComposantTarif(int32_t IdTarif, void* Param, TFonctionParcours Fonction,
                                                    void* Sender) const {
  int d = 0, f = 0;
  BornesTarif(IdTarif, d, f);
  // Thanks to the copy, Fonction may change the index while the walk runs; but a component it
  // deletes ahead of the walk would still be handed to it.
  const std::vector<TKOVAArticle*> composants(Tri(0)->Articles.begin() + d, Tri(0)->Articles.begin() + f);
  bool r = false;
  for (TKOVAArticle* a : composants) {
    r = Fonction(Sender, a, Param);
    if (r) break;
  }
  return r;
}

void TTableComposantTarif::Verifier() {
  TInterfacePatience* p = FichePatience();
  const std::vector<TKOVAArticle*> ordre = Tri(0)->Articles;
  for (TKOVAArticle* a : ordre) {
    if (p) p->AvancerJauge2(1);
    auto* c = static_cast<TComposantTarif*>(a);
    const bool orphelin = TableTarif && !TableTarif->ChercherParId(c->IdTarif());
    // The count is taken afresh for each component, so a tariff that exists keeps its last one: of
    // two at 0, the first goes (count 2) and the second stays (count 1).
    if (orphelin || (c->Montant() == 0 && NombreComposantsTarif(c->IdTarif()) > 1)) Supprimer(a);
  }
}

// --- is this account or VAT rate used? ----------------------------------------------------

template <auto Table>
bool CompteUtiliseParComposant(TKOVABase& Base, const TKOVAArticle& Compte) {
  for (const TKOVAArticle* a : (Base.*Table)->Articles)
    if (static_cast<const TComposantTarif*>(a)->IdCompte() == Compte.Id) return true;
  return false;
}

template <auto Table>
void ComptesUtilisesParComposant(TKOVABase& Base, TUtilises& Utilises) {
  for (const TKOVAArticle* a : (Base.*Table)->Articles)
    Utilises.Noter(static_cast<const TComposantTarif*>(a)->IdCompte());
}

template <auto Table>
bool TVAUtiliseeParComposant(TKOVABase& Base, const TKOVAArticle& TVA) {
  for (const TKOVAArticle* a : (Base.*Table)->Articles) {
    // The rate is reached through the account, so a component whose account is gone uses none.
    const TCompte* c = static_cast<const TComposantTarif*>(a)->Compte();
    if (c && c->IdTVA() == TVA.Id) return true;
  }
  return false;
}

// One answer of each kind per component table.
#define KOVA_REPONSES_COMPOSANTS(Champ)                                                        \
  template bool CompteUtiliseParComposant<&TKOVABase::Champ>(TKOVABase&, const TKOVAArticle&); \
  template void ComptesUtilisesParComposant<&TKOVABase::Champ>(TKOVABase&, TUtilises&);        \
  template bool TVAUtiliseeParComposant<&TKOVABase::Champ>(TKOVABase&, const TKOVAArticle&);
// The templates' bodies are in a source file, not in a header, so other files can link only to the
// instances listed here; a new component table needs its own line.
KOVA_REPONSES_COMPOSANTS(TableComposantTarifDepense)
KOVA_REPONSES_COMPOSANTS(TableComposantTarifSupplement)
KOVA_REPONSES_COMPOSANTS(TableComposantTarifRepas)
KOVA_REPONSES_COMPOSANTS(TableComposantTarifForfaitSejour)
KOVA_REPONSES_COMPOSANTS(TableComposantTarifForfaitPrestation)
KOVA_REPONSES_COMPOSANTS(TableComposantTarifHebergement)
KOVA_REPONSES_COMPOSANTS(TableComposantTarifLitSupp)
KOVA_REPONSES_COMPOSANTS(TableComposantTarifCompteur)
KOVA_REPONSES_COMPOSANTS(TableComposantTarifPrestation)
KOVA_REPONSES_COMPOSANTS(TableComposantTarifSupplementEx)
#undef KOVA_REPONSES_COMPOSANTS
