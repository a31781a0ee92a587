#pragma once
// What the income statement and the balance sheet share. Both are computed,
// never stored: per-account sums of a fiscal year and the year before,
// gathered from the year's postings, then the stored headings of the
// statement walked side by side, each heading taking its amounts by one set
// of rules (TMontantRubrique, MontantSelonRubriques):
//   - linked to accounts: what the statement sums over its links' accounts
//     (each link's account followed by its sub-accounts);
//   - partial total without accounts: the headings of its block, from the
//     heading after the previous partial total of its side (or from the
//     side's first heading) up to itself; a partial total that follows
//     another at once totals nothing;
//   - grand total: every heading of its side above it;
//   - a title or a blank line: nothing.
// Totals add only the headings that carry their own accounts: a heading
// both linked and a partial total (a block of its own, "Charges
// exceptionnelles (II)") shows its accounts, counts in the grand totals and
// closes the block before it; a total never adds another total.
// Each (heading, fiscal year) is computed once and then read from the
// statement's cache, which keeps the totals linear.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "model/Groupes.h"
#include "model/Rubrique.h"

class TCompte;
class TDepense;
class TExercice;
class TKOVABase;
class TMouvementCompte;
class TTableCompte;
class TVente;

// The two amounts of a heading in one fiscal year, in hundredths (sums, any
// size): its value
// and its depreciation (0 but on the balance sheet's linked headings).
struct TMontantRubrique {
  int64_t Valeur = 0;
  int64_t Amortissement = 0;
  bool operator==(const TMontantRubrique&) const = default;
};

// The amounts of a heading by the rules above. Chercher(IdRubrique,
// IdExercice, TMontantRubrique&) answers True with the cached amounts;
// Memoriser(IdRubrique, IdExercice, const TMontantRubrique&) caches them;
// Liee(const TRubrique&, IdExercice) computes a linked heading.
template <class FChercher, class FMemoriser, class FLiee>
TMontantRubrique MontantSelonRubriques(const TTableRubrique& Table, const TRubrique& Rubrique, int32_t IdExercice,
                                       FChercher& Chercher, FMemoriser& Memoriser, FLiee& Liee) {
  TMontantRubrique m;
  if (Chercher(Rubrique.Id, IdExercice, m)) return m;
  if (Rubrique.LieeAuxComptes) {
    m = Liee(Rubrique, IdExercice);
  } else if (Rubrique.TotalPartiel || Rubrique.TotalGeneral) {
    const int fin = Table.Position(&Rubrique, 0, false);
    const TRubrique* premiere = Table.PremiereRubrique(Rubrique.Cote);
    int debut = premiere ? Table.Position(premiere, 0, false) : fin;
    if (Rubrique.TotalPartiel)
      if (const TRubrique* precedent = Table.RubriquePartielPrecedente(&Rubrique))
        debut = Table.Position(precedent, 0, false) + 1;
    int64_t valeur = 0, amortissement = 0;
    for (int i = debut; i >= 0 && i < fin; ++i) {
      const TRubrique* r = Table.RubriqueTriee(i);
      if (!r->LieeAuxComptes) continue;
      const TMontantRubrique a = MontantSelonRubriques(Table, *r, IdExercice, Chercher, Memoriser, Liee);
      valeur += a.Valeur;
      amortissement += a.Amortissement;
    }
    m = {valeur, amortissement};
  }
  Memoriser(Rubrique.Id, IdExercice, m);
  return m;
}

// The account followed by its sub-accounts in number order (none for an
// account of fewer than two leading digits); nothing for nullptr.
std::vector<const TCompte*> CompteEtSousComptes(const TTableCompte& Comptes, const TCompte* Compte);

// An amount in hundredths as whole currency units, rounded to the nearest
// unit with ties to even on the exact value: "-1235" for -123456, "0" for 50,
// "2" for 150.
std::string TexteUnites(int64_t Montant);
// The heading's label behind its indent: two spaces at margin 1, four at 2.
std::string LibelleAvecMarge(const TRubrique& Rubrique);

// The sorted lookup of the transient tables keyed by two Ids (an account or
// a heading, then a fiscal year): the first record of the index holding
// both, found by halving; nullptr when none.
template <class T>
T* ChercherParCles(const TTableArticle& Table, int32_t T::*Cle1, int32_t T::*Cle2, int32_t A, int32_t B) {
  const auto& v = Table.Tri(0)->Articles;
  const auto it = std::partition_point(v.begin(), v.end(), [&](const TKOVAArticle* x) {
    const T* t = static_cast<const T*>(x);
    return t->*Cle1 < A || (t->*Cle1 == A && t->*Cle2 < B);
  });
  if (it == v.end()) return nullptr;
  T* t = static_cast<T*>(*it);
  return (t->*Cle1 == A && t->*Cle2 == B) ? t : nullptr;
}

// The comparator of those tables' one index.
template <class T>
TComparateurArticles ComparateurCles(int32_t T::*Cle1, int32_t T::*Cle2) {
  return [Cle1, Cle2](const TKOVAArticle* A, const TKOVAArticle* B) {
    const T* a = static_cast<const T*>(A);
    const T* b = static_cast<const T*>(B);
    if (a->*Cle1 != b->*Cle1) return a->*Cle1 < b->*Cle1 ? -1 : 1;
    if (a->*Cle2 != b->*Cle2) return a->*Cle2 < b->*Cle2 ? -1 : 1;
    return 0;
  };
}

// The rows of a statement: one per position of its longer side, in creation
// order (one index by Id), for a fiscal year n and the year before it.
class TTableDataEtat : public TTableArticle {
public:
  // The base the statement reads: the open base when nullptr.
  explicit TTableDataEtat(TKOVABase* Base = nullptr);

  TKOVABase* BaseEtat = nullptr;
  TKOVABase* BaseDesDonnees() const;

  int32_t IdExercice = 0;  // the fiscal year n, 0 for none

  // With a fiscal year: its Id, then Calculer; with nullptr: the Id 0 and
  // nothing else (the rows stay).
  void SetExercice(const TExercice* Exercice);
  virtual void Calculer() = 0;
  // The fiscal year n; nullptr when the Id finds none.
  TExercice* Exercice() const;
  // The fiscal year just before n in order of first day; nullptr when none.
  TExercice* ExercicePrecedent() const;
  // The label of year n, empty without it; of year n-1, "Exercice n-1"
  // without it.
  std::string LibelleExercice() const;
  std::string LibelleExercicePrecedent() const;

  // What one record of the fiscal year brings to a statement that reads
  // the records themselves; nothing here.
  virtual void AjouterDepense(const TDepense&, int32_t) {}
  virtual void AjouterVente(const TVente&, int32_t) {}
  virtual void AjouterMouvement(const TMouvementCompte&, int32_t) {}

protected:
  // The progress window of a computation of n (and p when not nullptr):
  // its maximum counts the expenses, sales and movements of the years and
  // the headings once per year.
  static int MaximumPatience(TKOVABase& Base, const TExercice& N, const TExercice* P, int Rubriques);
  static void AvancerPatience();
};
