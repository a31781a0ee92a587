/*
 * Keeps amounts or rates that apply to a key from a start day on, and finds the one in force on a
 * given day. A single index, sorted by key and then by start day, carries the lookups:
 * PremierePosition searches it by halving, and the other lookups and walks read on from the
 * position it answers. A start day must therefore be changed through the index, or later searches
 * would miss the value.
 */
#include "model/Commission.h"

#include <algorithm>
#include <vector>

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Texte.h"
#include "model/FluxTable.h"
#include "model/FraisGeneraux.h"
#include "model/KOVABase.h"
#include "model/PrixFacture.h"

namespace {
const char* const ErreurLectureCommission = "WinMontantFrais : erreur de lecture";
const char* const ErreurEcritureCommission = "WinMontantFrais : erreur d'écriture";

int ComparerCleDebut(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TCommission*>(A);
  const auto* b = static_cast<const TCommission*>(B);
  if (const int c = flux_table::Comparer3(a->Cle, b->Cle)) return c;
  return flux_table::Comparer3(a->Debut, b->Debut);
}
}  // namespace

// A means of payment's bank fee moves its payments' postings: noted.
void TCommission::SetMontant(int32_t Valeur) {
  if (Valeur <= 0) return;
  Montant = Valeur;
  // Setting one clears the other, so a value changed here never carries both; SetTaux mirrors
  // this.
  Taux = 0;
  NoterChangementPrix(this);
}

void TCommission::SetTaux(int32_t Valeur) {
  if (Valeur <= 0) return;
  Taux = Valeur;
  Montant = 0;
  NoterChangementPrix(this);
}

std::string TCommission::MontantTexte() const { return FormaterMontant(Montant); }
std::string TCommission::TauxTexte() const { return FormaterMontant(Taux); }

TTableCommission::TTableCommission(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerCleDebut});
}

int64_t TTableCommission::TailleFlux() { return flux_table::TailleTable<TCommission>(*this); }

bool TTableCommission::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TCommission>(*this, F, Nombre, {ErreurLectureCommission});
}

bool TTableCommission::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TCommission>(*this, F, ErreurEcritureCommission); }

// Answers the index size when no value stands at or after the pair, so callers compare with the
// size before reading.
size_t TTableCommission::PremierePosition(int32_t Cle, TJour Jour) const {
  const auto& v = Tri(0)->Articles;
  return static_cast<size_t>(std::lower_bound(v.begin(), v.end(), std::pair{Cle, Jour},
                                              [](const TKOVAArticle* a, const std::pair<int32_t, TJour>& k) {
                                                const auto* c = static_cast<const TCommission*>(a);
                                                return std::pair{c->Cle, c->Debut} < k;
                                              }) -
                             v.begin());
}

TCommission* TTableCommission::ValeurDuJour(int32_t Cle, TJour Jour) const {
  const auto& v = Tri(0)->Articles;
  const size_t p = PremierePosition(Cle, Jour);
  if (p >= v.size()) return nullptr;
  auto* c = static_cast<TCommission*>(v[p]);
  // The search stops at the first value not before the pair, which may start later or be of
  // another key.
  return (c->Cle == Cle && c->Debut == Jour) ? c : nullptr;
}

TCommission* TTableCommission::ValeurALaDate(int32_t Cle, TJour Jour) const {
  const auto& v = Tri(0)->Articles;
  // The first value starting after the day; the one before it, when it is
  // of the key, is the answer.
  const size_t apres = PremierePosition(Cle, Jour == INT32_MAX ? Jour : Jour + 1);
  // For a lone key with starts on days 10 and 20, day 15 searches 16, finds position 1 and answers
  // the value of day 10. Day 5 finds position 0 and falls to the second test, which answers the
  // value of day 10 as well.
  if (apres > 0) {
    auto* c = static_cast<TCommission*>(v[apres - 1]);
    if (c->Cle == Cle) return c;
  }
  if (apres < v.size()) {
    auto* c = static_cast<TCommission*>(v[apres]);
    if (c->Cle == Cle) return c;
  }
  return nullptr;
}

TCommission* TTableCommission::AjouterValeurDatee(int32_t Cle, TJour Jour, int32_t Montant, int32_t Taux) {
  auto c = std::make_unique<TCommission>(this);
  // The key and the day are set before Ajouter, because the index sorts the record by them.
  c->Cle = Cle;
  c->Debut = Jour;
  c->Montant = Montant;
  c->Taux = Taux;
  return Ajouter(true, std::move(c));
}

TCommission* TTableCommission::AjouterValeur(int32_t Cle) {
  const size_t p = PremierePosition(Cle, INT32_MIN);
  const auto& v = Tri(0)->Articles;
  const bool aDesValeurs = p < v.size() && static_cast<TCommission*>(v[p])->Cle == Cle;
  TJour debut = Aujourdhui();
  // A key's first value reaches back to the base's first day; outside a base it starts today.
  if (!aDesValeurs)
    if (TKOVABase* b = KOVABaseProprietaire(this)) debut = b->PremierJour();
  return AjouterValeurDatee(Cle, debut, 0, 0);
}

bool TTableCommission::FixerDebut(TCommission* Valeur, TJour Jour) {
  // The index refuses a second value of the key starting that day.
  if (!Valeur || Valeur->Debut == Jour) return false;
  return ChangerCle(Valeur, &TCommission::Debut, Jour);
}

bool TTableCommission::PourChaqueDeCle(int32_t Cle, void* Param, TFonctionParcours Fonction, void* Sender) const {
  const auto& v = Tri(0)->Articles;
  // INT32_MIN comes before any other start day, so the walk begins at the key's first value. It
  // reads the live index: Fonction must not add or delete values.
  for (size_t i = PremierePosition(Cle, INT32_MIN); i < v.size(); ++i) {
    if (static_cast<TCommission*>(v[i])->Cle != Cle) break;
    if (Fonction(Sender, v[i], Param)) return true;
  }
  return false;
}

int TTableCommission::SupprimerValeursDeCle(int32_t Cle) {
  // Gathered first, since deleting during the walk would shift the positions it steps through.
  std::vector<TKOVAArticle*> valeurs;
  PourChaqueDeCle(Cle, &valeurs, AjouterArticleListe, nullptr);
  int n = 0;
  for (TKOVAArticle* a : valeurs)
    if (Supprimer(a)) ++n;
  return n;
}

TTableCommissionFrais::TTableCommissionFrais(TComposant* AOwner, bool Possede) : TTableCommission(AOwner, Possede) {
  SurVerification = [this](TBase* Base) { VerifierCles(Base); };
}

void TTableCommissionFrais::VerifierCles(TBase* Base) {
  // The base given is preferred to the owner's; without either, no value can be judged and none is
  // dropped.
  auto* b = dynamic_cast<TKOVABase*>(Base);
  if (!b) b = KOVABaseProprietaire(this);
  if (!b) return;
  TInterfacePatience* p = FichePatience();
  // A copy, because Supprimer takes records out of Articles during the loop.
  const std::vector<TKOVAArticle*> valeurs = Articles;
  for (TKOVAArticle* a : valeurs) {
    if (p) p->AvancerJauge2(1);
    auto* c = static_cast<TCommission*>(a);
    if (!b->TableFraisGeneraux->ArticleParId(c->Cle)) Supprimer(c);
  }
}
