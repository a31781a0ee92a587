/*
 * Fills the display tables of payment natures, accounts, VAT rates, seasons, guest statuses,
 * fiscal years and currencies from the open base. Each constructor fixes the sort order; each fill
 * empties the table, leaves it empty when no base is open, and otherwise copies the stored
 * articles into rows. A row leads back to its article through the stored Id. Usage flags and sort
 * keys are worked out during the fill, so they show a change in the base only after the next one.
 */
#include "shell/AffReference.h"

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "model/Compte.h"
#include "model/Devise.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Ressource.h"
#include "model/Saison.h"
#include "model/TVA.h"
#include "model/Utilisation.h"

namespace {

// Needs only the type's < operator, and unlike a subtraction cannot overflow between two distant
// Ids.
template <class T>
int Comparer(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

// The comparison of two rows by a text field, exact (byte order).
template <class TLigne, std::string TLigne::*Champ>
int ComparerTexte(const TKOVAArticle* A, const TKOVAArticle* B) {
  // The field is a template argument, so that each use is a plain function that can be listed in
  // AjouterIndex.
  return Signe((static_cast<const TLigne*>(A)->*Champ).compare(static_cast<const TLigne*>(B)->*Champ));
}
// Then by the stored article, so that two keys that the stored table tells
// apart both show.
template <class TLigne>
int ComparerArticle(const TKOVAArticle* A, const TKOVAArticle* B) {
  return Comparer(static_cast<const TLigne*>(A)->IdArticle(), static_cast<const TLigne*>(B)->IdArticle());
}

}  // namespace

// --- payment natures ------------------------------------------------------------------------------

TTableAffNature::TTableAffNature(TComposant* AOwner) : TTableAffReference(AOwner) {
  // Equal keys are refused, so the Id is needed as second key: "Carte" and "CARTE" share one
  // CleTri and would otherwise collide.
  AjouterIndex(false, {ComparerTexte<TAffNature, &TAffNature::CleTri>, ComparerArticle<TAffNature>});
}

void TTableAffNature::Remplir() {
  Vider();
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TTableNaturePaiement& T = *B->TableNaturePaiement;
  for (TKOVAArticle* a : T.Articles) {
    const auto* n = static_cast<TNaturePaiement*>(a);
    auto L = std::make_unique<TAffNature>(this);
    L->Nom = n->Nom;
    L->Utilisee = T.EstUtilisee(n) ? 1 : 0;
    L->Caisse = n->Caisse;
    L->IdNature = n->Id;
    L->CleTri = MajusculesAZ(n->Nom);
    AjouterLigne(std::move(L), T.EstSelectionne(n->Id));
  }
}

TNaturePaiement* TTableAffNature::Nature(const TAffNature* Ligne) const {
  TKOVABase* B = BaseCourante();
  // A null row is accepted and gives null, as does a closed base, so the caller has one result to
  // test. The other lookups from a row pointer below follow the same rule.
  return B && Ligne ? B->TableNaturePaiement->NatureParId(Ligne->IdNature) : nullptr;
}

// --- accounts ---------------------------------------------------------------------------------------

TAffCompte::TAffCompte(TComposant* AOwner) : TKOVAArticle(AOwner), TexteTVA("-") {}

TTableAffCompte::TTableAffCompte(TComposant* AOwner) : TTableAffReference(AOwner) {
  // Numbers are compared as text, without padding, so that an account is followed by those that
  // extend it: "41", "411", then "42". Equal numbers are allowed.
  AjouterIndex(true, {ComparerTexte<TAffCompte, &TAffCompte::CleTri>});
}

// 0 asks for every class, a positive number for that class alone, and a negative one for no
// account.
void TTableAffCompte::Remplir() { Remplir(0); }

void TTableAffCompte::RemplirClasse() {
  TKOVABase* B = BaseCourante();
  // The class's Id serves as its number: the fill compares it with each account's NumeroClasse().
  const TClasseCompte* Classe = B ? B->TableClasseCompte->ClasseSelectionnee() : nullptr;
  // No class: no account is of it.
  Remplir(Classe ? Classe->Id : -1);
}

void TTableAffCompte::Remplir(int Classe) {
  Vider();
  TKOVABase* B = BaseCourante();
  // Tested after the table is emptied, so asking for no class also clears the rows of the previous
  // fill.
  if (!B || Classe < 0) return;
  TTableCompte& T = *B->TableCompte;
  TPatienceGuard Patience(CP("Traitement en cours"), T.Nombre());
  // Whether a record keeps each account in use, every table that names
  // accounts walked once for this fill (the deletion itself asks again).
  const TUtilises Utilises(*B, TReference::Compte);
  for (TKOVAArticle* a : T.Articles) {
    // Advanced before the class filter, because the guard was given the count of all the accounts;
    // advancing for the kept ones only would stop short of it.
    if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
    const auto* c = static_cast<TCompte*>(a);
    if (Classe > 0 && c->NumeroClasse() != Classe) continue;
    auto L = std::make_unique<TAffCompte>(this);
    L->IdCompte = c->Id;
    L->Numero = c->Numero;
    L->Libelle = c->Libelle;
    L->NumeroClasse = c->NumeroClasse();
    L->Regroupement = c->EstCompteRegroupement() ? 1 : 0;
    L->TroisChiffresOuDizaine = c->EstCompteTroisChiffresOuDizaine() ? 1 : 0;
    L->FinitParNeuf = c->FinitParNeuf() ? 1 : 0;
    // Every answer other than SuppressionLibre marks the row, whatever the reason. The usage
    // gathered before the loop is passed in, which saves a walk of the tables for each account.
    L->NonSupprimable = T.EtatSuppression(c, Utilises) != TTableCompte::SuppressionLibre ? 1 : 0;
    // An account whose VAT rate is not found keeps the "-" that the row's constructor put in
    // TexteTVA.
    if (const TTVA* t = B->TableTVA->ChercherParId(c->IdTVA())) {
      L->CodeTVA = t->Code;
      t->TexteTaux(L->TexteTVA);
      L->TexteTVA += "%";
    }
    L->CleTri = MajusculesAZ(c->Numero);
    AjouterLigne(std::move(L), T.EstSelectionne(c->Id));
  }
}

TCompte* TTableAffCompte::Compte(const TAffCompte* Ligne) const {
  TKOVABase* B = BaseCourante();
  return B && Ligne ? B->TableCompte->ChercherParId(Ligne->IdCompte) : nullptr;
}

// --- VAT rates ----------------------------------------------------------------------------------------

TTVA* TAffTVA::TVA() const {
  TKOVABase* B = BaseCourante();
  return B ? B->TableTVA->ChercherParId(IdTVA) : nullptr;
}

std::string TAffTVA::GetCode() const {
  const TTVA* t = TVA();
  // Goes from the rate to its account of the chart, read from the base at each call. The row's
  // fields Code and Libelle hold the rate's own texts instead, copied at the fill.
  const TCompte* c = t ? t->Compte() : nullptr;
  return c ? c->Numero : std::string();
}

std::string TAffTVA::GetLibelle() const {
  const TTVA* t = TVA();
  const TCompte* c = t ? t->Compte() : nullptr;
  return c ? c->Libelle : std::string();
}

TTableAffTVA::TTableAffTVA(TComposant* AOwner) : TTableAffReference(AOwner) {
  // As for the payment natures, the Id separates two rates whose codes are the same once
  // upper-cased.
  AjouterIndex(false, {ComparerTexte<TAffTVA, &TAffTVA::CleTri>, ComparerArticle<TAffTVA>});
}

void TTableAffTVA::Remplir() {
  Vider();
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TTableTVA& T = *B->TableTVA;
  for (TKOVAArticle* a : T.Articles) {
    const auto* t = static_cast<TTVA*>(a);
    auto L = std::make_unique<TAffTVA>(this);
    L->Taux = t->Taux();
    L->IdTVA = t->Id;
    L->Code = t->Code;
    L->Libelle = t->Libelle;
    L->Utilisee = T.EstUtilisee(t) ? 1 : 0;
    L->CleTri = MajusculesAZ(t->Code);
    AjouterLigne(std::move(L), T.EstSelectionne(t->Id));
  }
}

// --- seasons ----------------------------------------------------------------------------------------

TSaison* TAffSaison::Saison() const {
  TKOVABase* B = BaseCourante();
  return B ? B->TableSaison->SaisonParId(IdSaison) : nullptr;
}

int32_t TAffSaison::GetCouleur() const {
  const TSaison* s = Saison();
  // The colour is not copied into the row: it is read from the stored season each time, so a
  // change shows without a refill.
  return s ? s->Couleur : AucuneCouleur;
}

void TAffSaison::SetCouleur(int32_t Couleur) const {
  // Writes to the stored season and leaves the row untouched, which is why the method can be
  // const; nothing happens when the season has gone.
  if (TSaison* s = Saison()) s->Couleur = Couleur;
}

TTableAffSaison::TTableAffSaison(TComposant* AOwner) : TTableAffReference(AOwner) {
  // Equal keys are refused and no Id follows, so the list relies on season names that differ once
  // upper-cased.
  AjouterIndex(false, {ComparerTexte<TAffSaison, &TAffSaison::CleTri>});
}

void TTableAffSaison::Remplir() {
  Vider();
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TTableSaison& T = *B->TableSaison;
  for (TKOVAArticle* a : T.Articles) {
    const auto* s = static_cast<TSaison*>(a);
    auto L = std::make_unique<TAffSaison>(this);
    L->IdSaison = s->Id;
    L->Nom = s->Nom;
    L->AvecPeriodes = s->AvecPeriode() ? 1 : 0;
    L->CleTri = MajusculesAZ(s->Nom);
    AjouterLigne(std::move(L), T.EstSelectionne(s->Id));
  }
}

int TTableAffSaison::NombreSaisonsUtilisees() const {
  int n = 0;
  // Counts from the flags taken at the last fill, not from the stored seasons.
  for (const TKOVAArticle* a : Articles) n += static_cast<const TAffSaison*>(a)->AvecPeriodes ? 1 : 0;
  return n;
}

TEcritureTexte TTableAffSaison::Renommer(TSaison* Saison, const std::string& Nom) {
  TKOVABase* B = BaseCourante();
  if (!B) return {};
  const TEcritureTexte R = B->TableSaison->Renommer(Nom, Saison);
  // The name is also the sort key, so the rows are rebuilt rather than changed in place. A row
  // fetched before a successful call must be fetched again; a refused name leaves the rows as they
  // were.
  if (R) Remplir();
  return R;
}

// --- guest statuses ---------------------------------------------------------------------------------

TTableAffStatutHote::TTableAffStatutHote(TComposant* AOwner) : TTableAffReference(AOwner) {
  // The comparison itself ignores case, so these rows need no upper-cased key.
  AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 return Signe(ComparerSansCasse(static_cast<const TAffStatutHote*>(A)->Nom,
                                                static_cast<const TAffStatutHote*>(B)->Nom));
               }});
}

void TTableAffStatutHote::Remplir() {
  Vider();
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TTableStatutHote& T = *B->TableStatutHote;
  for (TKOVAArticle* a : T.Articles) {
    const auto* s = static_cast<TStatutHote*>(a);
    auto L = std::make_unique<TAffStatutHote>(this);
    L->Nom = s->Nom;
    L->IdStatut = s->Id;
    L->Utilise = T.PeutSupprimerStatut(s) ? 0 : 1;
    // Added unselected: the stored selection is not carried over for guest statuses.
    AjouterLigne(std::move(L), false);
  }
}

TStatutHote* TTableAffStatutHote::Statut(const TAffStatutHote* Ligne) const {
  TKOVABase* B = BaseCourante();
  return B && Ligne ? B->TableStatutHote->ChercherParId(Ligne->IdStatut) : nullptr;
}

// --- fiscal years --------------------------------------------------------------------------------------

TTableAffExercice::TTableAffExercice(TComposant* AOwner) : TTableAffReference(AOwner) {
  // Ordered by first day; equal days are refused, so two fiscal years must not start on the same
  // one.
  AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 return Comparer(static_cast<const TAffExercice*>(A)->Debut,
                                 static_cast<const TAffExercice*>(B)->Debut);
               }});
}

void TTableAffExercice::Remplir() {
  Vider();
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TTableExercice& T = *B->TableExercice;
  for (TKOVAArticle* a : T.Articles) {
    const auto* e = static_cast<TExercice*>(a);
    auto L = std::make_unique<TAffExercice>(this);
    L->Fin = e->Fin;
    L->Debut = e->Debut;
    L->IdExercice = e->Id;
    L->Libelle = e->Libelle;
    L->Drapeau = e->Drapeau;
    L->Utilise = e->EstUtilise() ? 1 : 0;
    AjouterLigne(std::move(L), T.EstSelectionne(e->Id));
  }
}

TExercice* TTableAffExercice::Exercice(const TAffExercice* Ligne) const {
  TKOVABase* B = BaseCourante();
  return B && Ligne ? B->TableExercice->ChercherParId(Ligne->IdExercice) : nullptr;
}

// --- currencies --------------------------------------------------------------------------------------

TTableAffDevise::TTableAffDevise(TComposant* AOwner) : TTableAffReference(AOwner) {
  // The exact name is the key, in byte order: capitals come before small letters, so "Yen" stands
  // before "euro".
  AjouterIndex(true, {ComparerTexte<TAffDevise, &TAffDevise::Nom>});
}

void TTableAffDevise::Remplir() {
  Vider();
  TKOVABase* B = BaseCourante();
  if (!B) return;
  for (TKOVAArticle* a : B->TableDevise->Articles) {
    const auto* d = static_cast<TDevise*>(a);
    auto L = std::make_unique<TAffDevise>(this);
    L->IdDevise = d->Id;
    L->DeviseBase = d->Id == B->IdDevise ? 1 : 0;
    L->Nom = d->Nom;
    L->Symbole = d->Symbole;
    // Read before the row is handed over: once moved from, L is null, and the order in which a
    // call's arguments are evaluated is not fixed. The base's own currency becomes the selected
    // row, whatever the stored table's selection.
    const bool Courante = L->DeviseBase != 0;
    AjouterLigne(std::move(L), Courante);
  }
}

TDevise* TTableAffDevise::Devise(const TAffDevise* Ligne) const {
  TKOVABase* B = BaseCourante();
  return B && Ligne ? B->TableDevise->ChercherParId(Ligne->IdDevise) : nullptr;
}
