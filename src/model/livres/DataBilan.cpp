/*
 * Builds the balance sheet's rows for a fiscal year and the year before it, each row pairing an
 * assets heading with a liabilities heading. Calculer drives it: it takes the sums at the years'
 * ends, Reporter copies them into Comptes and posts the equity, and MontantRubrique then turns
 * them into heading amounts that Rubriques caches. That order matters, since a cached amount is
 * not worked out again until Vider empties both tables. FPris, the set of accounts the links take
 * in, must likewise be filled before the accounts with no heading are listed.
 */
#include "model/livres/DataBilan.h"

#include <algorithm>
#include <climits>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/livres/SoldesExercice.h"

// --- per-account sums -----------------------------------------------------------------------------------

TTableBilanCompte::TTableBilanCompte() : TTableArticle(nullptr, true) {
  AjouterIndex(false, {ComparateurCles(&TBilanCompte::IdCompte, &TBilanCompte::IdExercice)});
}

TBilanCompte* TTableBilanCompte::Chercher(int32_t IdCompte, int32_t IdExercice) const {
  return ChercherParCles(*this, &TBilanCompte::IdCompte, &TBilanCompte::IdExercice, IdCompte, IdExercice);
}

TBilanCompte* TTableBilanCompte::AjouterCompte(int32_t IdCompte, int32_t IdExercice) {
  auto e = std::make_unique<TBilanCompte>(this);
  e->IdCompte = IdCompte;
  e->IdExercice = IdExercice;
  return TTableArticle::Ajouter(true, std::move(e));
}

// Finds or makes the entry, so the two adders can post to an account that has had nothing yet in
// the year; a null account gives nullptr, which they take as nothing to do.
TBilanCompte* TTableBilanCompte::Entree(const TCompte* Compte, int32_t IdExercice) {
  if (!Compte) return nullptr;
  TBilanCompte* e = Chercher(Compte->Id, IdExercice);
  return e ? e : AjouterCompte(Compte->Id, IdExercice);
}

void TTableBilanCompte::AjouterDebit(const TCompte* Compte, int32_t IdExercice, int64_t Montant) {
  if (TBilanCompte* e = Entree(Compte, IdExercice)) e->Debit += Montant;
}

void TTableBilanCompte::AjouterCredit(const TCompte* Compte, int32_t IdExercice, int64_t Montant) {
  if (TBilanCompte* e = Entree(Compte, IdExercice)) e->Credit += Montant;
}

// --- headings' cache -----------------------------------------------------------------------------------

TTableBilanRubrique::TTableBilanRubrique() : TTableArticle(nullptr, true) {
  AjouterIndex(true, {ComparateurCles(&TBilanRubrique::IdRubrique, &TBilanRubrique::IdExercice)});
}

TBilanRubrique* TTableBilanRubrique::Chercher(int32_t IdRubrique, int32_t IdExercice) const {
  return ChercherParCles(*this, &TBilanRubrique::IdRubrique, &TBilanRubrique::IdExercice, IdRubrique, IdExercice);
}

TBilanRubrique* TTableBilanRubrique::Memoriser(int32_t IdRubrique, int32_t IdExercice, int64_t Valeur,
                                               int64_t Amortissement) {
  auto e = std::make_unique<TBilanRubrique>(this);
  e->IdRubrique = IdRubrique;
  e->IdExercice = IdExercice;
  e->Valeur = Valeur;
  e->Amortissement = Amortissement;
  return TTableArticle::Ajouter(true, std::move(e));
}

// --- rows --------------------------------------------------------------------------------------------------

namespace {
TRubriqueBilan* RubriqueDeLigne(const TDataBilan& Ligne, int32_t Id) {
  if (Id == 0) return nullptr;
  const auto* t = dynamic_cast<const TTableDataEtat*>(Ligne.TableProprietaire());
  // The heading is looked up in the base of the statement that owns the row; a row outside such a
  // table falls back on the current base.
  const TKOVABase* b = t ? t->BaseDesDonnees() : BaseCourante();
  return b ? b->TableRubriqueBilan->ChercherParId(Id) : nullptr;
}

}  // namespace

TRubriqueBilan* TDataBilan::RubriqueActif() const { return RubriqueDeLigne(*this, IdRubriqueActif); }
TRubriqueBilan* TDataBilan::RubriquePassif() const { return RubriqueDeLigne(*this, IdRubriquePassif); }

// --- the statement -----------------------------------------------------------------------------------------

TTableDataBilan::TTableDataBilan(TKOVABase* Base)
    : TTableDataEtat(Base),
      Comptes(std::make_unique<TTableBilanCompte>()),
      Rubriques(std::make_unique<TTableBilanRubrique>()) {}

// The heading cache goes with the sums because its amounts were worked out from them. The list of
// unlinked accounts and the kept results are not touched here; Calculer resets those itself.
void TTableDataBilan::Vider() {
  TTableDataEtat::Vider();
  Comptes->Vider();
  Rubriques->Vider();
}

TDataBilan* TTableDataBilan::PremiereLigneSelectionnee() const {
  for (int i = 0; i < Nombre(); ++i)
    if (TDataBilan* l = LigneTriee(i); l->ActifSelectionne || l->PassifSelectionne) return l;
  return nullptr;
}

void TTableDataBilan::DeselectionnerLignes() {
  for (TKOVAArticle* a : Articles) {
    auto* l = static_cast<TDataBilan*>(a);
    l->ActifSelectionne = 0;
    l->PassifSelectionne = 0;
  }
}

int64_t TTableDataBilan::Resultat(int32_t Y) const {
  for (int i = 0; i < 2; ++i)
    if (Y != 0 && FIdResultat[i] == Y) return FResultat[i];
  return 0;
}

void TTableDataBilan::Reporter(const TSoldesExercice& N, const TSoldesExercice* P) {
  const TKOVABase* b = BaseDesDonnees();
  // Appended, then sorted once; an account the year before had not reached
  // yet has no entry of that year.
  Comptes->DebutChargement();
  for (const auto& [id, s] : N.Comptes)
    if (TBilanCompte* e = Comptes->AjouterCompte(id, N.IdExercice)) {
      e->Debit = s.Debit;
      e->Credit = s.Credit;
    }
  if (P)
    for (const auto& [id, s] : P->Comptes) {
      // An account with both sums at 0 needs no entry for the year before: CumulerLien adds
      // nothing for a missing entry, just as it would for a balance of 0.
      if (s.Debit == 0 && s.Credit == 0) continue;
      if (TBilanCompte* e = Comptes->AjouterCompte(id, P->IdExercice)) {
        e->Debit = s.Debit;
        e->Credit = s.Credit;
      }
    }
  Comptes->FinChargement();
  // The year's result stands on 120 (a profit) or 129 (a loss); the rest of
  // the equity the years have made, as if each year's result had been
  // carried forward at its end, on 110 or 119 ("report à nouveau").
  const TComptesCapitaux k = ComptesCapitaux(*b);
  ResultatSansCompte = false;
  // Posts a signed amount to one of a pair of accounts: 5000 goes to the credit of the first,
  // -3000 to the debit of the second as 3000. Both accounts must exist, whichever side is due, or
  // nothing is posted and the flag is raised; an amount of 0 returns before that test, so it
  // raises nothing. Entries are found through the index, so this runs after FinChargement.
  auto poser = [this](const TCompte* Credit, const TCompte* Debit, int32_t Y, int64_t Montant) {
    if (Montant == 0) return;
    if (!Credit || !Debit) {
      ResultatSansCompte = true;
      return;
    }
    if (Montant > 0)
      Comptes->AjouterCredit(Credit, Y, Montant);
    else
      Comptes->AjouterDebit(Debit, Y, -Montant);
  };
  const TSoldesExercice* annees[2] = {&N, P};
  for (int i = 0; i < 2; ++i) {
    const TSoldesExercice* s = annees[i];
    FIdResultat[i] = s ? s->IdExercice : 0;
    FResultat[i] = s ? s->Resultat : 0;
    if (!s) continue;
    poser(k.Benefice, k.Perte, s->IdExercice, s->Resultat);
    // With Capitaux at 12000 and a result of 5000, 7000 is credited to the carry-forward account;
    // with Capitaux at 2000, the -3000 left is debited to the other one. The two postings together
    // come to Capitaux.
    poser(k.ReportCrediteur, k.ReportDebiteur, s->IdExercice, s->Capitaux - s->Resultat);
  }
}

void TTableDataBilan::ChercherComptesPris() {
  FPris.clear();
  const TKOVABase* b = BaseDesDonnees();
  if (!b) return;
  for (const TKOVAArticle* a : b->TableRelationCompteBilan->Articles) {
    const auto* l = static_cast<const TRelationCompteBilan*>(a);
    // A link whose heading is gone does not count its accounts as taken in, so they can still be
    // reported as unlinked.
    if (!b->TableRubriqueBilan->ChercherParId(l->IdRubrique)) continue;
    for (const TCompte* c : CompteEtSousComptes(*b->TableCompte, l->Compte())) FPris.insert(c->Id);
  }
}

void TTableDataBilan::ChercherComptesNonLies() {
  ComptesNonLies.clear();
  const TKOVABase* b = BaseDesDonnees();
  if (!b) return;
  std::vector<const TCompte*> non;
  for (const TKOVAArticle* a : Comptes->Articles) {
    const auto* e = static_cast<const TBilanCompte*>(a);
    // The test is on each year's entry, so an account settled at the end of year n but still open
    // the year before is listed too.
    if (e->Debit == e->Credit || FPris.count(e->IdCompte)) continue;
    const TCompte* c = b->TableCompte->ChercherParId(e->IdCompte);
    // An account can have an entry for each of the two years but is listed once.
    if (c && std::find(non.begin(), non.end(), c) == non.end()) non.push_back(c);
  }
  std::sort(non.begin(), non.end(), [](const TCompte* x, const TCompte* y) { return x->Numero < y->Numero; });
  for (const TCompte* c : non) ComptesNonLies.push_back(c->Id);
}

std::string TTableDataBilan::MessageComptesNonLies() const {
  const TKOVABase* b = BaseDesDonnees();
  std::string message;
  if (b && !ComptesNonLies.empty()) {
    std::string liste;
    // With 15 accounts, 12 numbers and the dots are shown; singular or plural follows the full
    // list, not the part shown.
    constexpr size_t Montres = 12;
    for (size_t i = 0; i < ComptesNonLies.size() && i < Montres; ++i)
      if (const TCompte* c = b->TableCompte->ChercherParId(ComptesNonLies[i]))
        liste += (liste.empty() ? "" : ", ") + c->Numero;
    if (ComptesNonLies.size() > Montres) liste += "...";
    message = ComptesNonLies.size() > 1
                  ? CP("Attention : les comptes ") + liste + CP(" ont un solde mais ne sont liés à aucune rubrique du bilan.")
                  : CP("Attention : le compte ") + liste + CP(" a un solde mais n'est lié à aucune rubrique du bilan.");
  }
  if (ResultatSansCompte)
    message += (message.empty() ? std::string() : std::string(" ")) +
               CP("Le résultat de l'exercice n'a pas de compte 120, 129 ou 12 dans le plan comptable.");
  return message;
}

// --- headings ---

void TTableDataBilan::CumulerLien(const TRelationCompteBilan& Lien, int32_t Y, int64_t& Valeur,
                                  int64_t& Amortissement) const {
  const TKOVABase* b = BaseDesDonnees();
  if (!b) return;
  // The side decides the sign: an account with debit 1000 and credit 400 adds 600 to an assets
  // heading and -600 to a liabilities heading. The amounts are added to what the caller passes in,
  // so several links can share the same two sums.
  const bool passif = Lien.CoteRubrique() == 1;
  // A link whose account is gone brings no balance; its depreciation is
  // the link's own and still counts.
  for (const TCompte* c : CompteEtSousComptes(*b->TableCompte, Lien.Compte()))
    if (const TBilanCompte* e = Comptes->Chercher(c->Id, Y))
      Valeur += passif ? e->Credit - e->Debit : e->Debit - e->Credit;
  Amortissement += Lien.Amortissement(Y);
}

// Leaves the heading rules to MontantSelonRubriques and gives it three functions on this
// statement's data: read the cache, write it, and sum a linked heading. Amounts stay cached by
// heading and year, so Comptes must be complete before the first call.
TMontantRubrique TTableDataBilan::MontantRubrique(const TRubriqueBilan& Rubrique, int32_t Y) {
  TKOVABase* b = BaseDesDonnees();
  if (!b) return {};
  auto chercher = [this](int32_t IdRubrique, int32_t IdExercice, TMontantRubrique& M) {
    const TBilanRubrique* e = Rubriques->Chercher(IdRubrique, IdExercice);
    if (e) M = {e->Valeur, e->Amortissement};
    return e != nullptr;
  };
  auto memoriser = [this](int32_t IdRubrique, int32_t IdExercice, const TMontantRubrique& M) {
    Rubriques->Memoriser(IdRubrique, IdExercice, M.Valeur, M.Amortissement);
  };
  auto liee = [this, b](const TRubrique& R, int32_t IdExercice) {
    std::vector<TKOVAArticle*> liens;
    b->TableRelationCompteBilan->ParcourirRubrique(R.Id, &liens, AjouterArticleListe, nullptr);
    int64_t valeur = 0, amortissement = 0;
    for (TKOVAArticle* l : liens)
      CumulerLien(*static_cast<TRelationCompteBilan*>(l), IdExercice, valeur, amortissement);
    return TMontantRubrique{valeur, amortissement};
  };
  return MontantSelonRubriques(*b->TableRubriqueBilan, Rubrique, Y, chercher, memoriser, liee);
}

void TTableDataBilan::Calculer() {
  Vider();
  ComptesNonLies.clear();
  ResultatSansCompte = false;
  FIdResultat[0] = FIdResultat[1] = 0;
  FResultat[0] = FResultat[1] = 0;
  TKOVABase* b = BaseDesDonnees();
  const TExercice* n = Exercice();
  if (!b || !n) return;
  const TExercice* p = ExercicePrecedent();
  const TTableRubriqueBilan& rubriques = *b->TableRubriqueBilan;
  const int c0 = rubriques.NombreRubriques(0), c1 = rubriques.NombreRubriques(1);
  // The ends of n and n-1: the years whose end is not kept are walked once,
  // each carried into the next.
  TSoldesExercices& soldes = b->SoldesExercices();
  // (A walk to n passes through n-1; n kept, n-1 is asked for alone.)
  const int64_t etapes = soldes.DocumentsAParcourir(n) +
                         (p && soldes.EstGarde(n) ? soldes.DocumentsAParcourir(p) : 0) + int64_t{c0 + c1} * (p ? 2 : 1);
  // The count is capped before the cast because the guard is given an int, which a larger count
  // would not fit. The guard lives until the function returns.
  TPatienceGuard patience("Traitement en cours", static_cast<int>(std::min<int64_t>(etapes, INT32_MAX)));
  const TSoldesExercice* sn = soldes.Soldes(n);
  if (!sn) return;
  // Copied, because the next call to Soldes works on the same store and the pointer for year n
  // should not have to outlive it.
  const TSoldesExercice fin = *sn;
  const TSoldesExercice* sp = p ? soldes.Soldes(p) : nullptr;
  ChercherComptesPris();
  Reporter(fin, sp);
  ChercherComptesNonLies();
  // Row i pairs the headings at position i of each side. With 30 assets and 25 liabilities
  // headings there are 30 rows, and the last 5 keep the defaults on the liabilities side, Id 0
  // among them.
  for (int i = 0; i < std::max(c0, c1); ++i) {
    auto* actif = static_cast<TRubriqueBilan*>(rubriques.RubriqueDuCote(i, 0));
    auto* passif = static_cast<TRubriqueBilan*>(rubriques.RubriqueDuCote(i, 1));
    if (!actif && !passif) continue;
    auto l = std::make_unique<TDataBilan>(this);
    if (actif) {
      AvancerPatience();
      const TMontantRubrique a = MontantRubrique(*actif, n->Id);
      const TMontantRubrique ap = p ? MontantRubrique(*actif, p->Id) : TMontantRubrique{};
      l->LibelleActif = LibelleAvecMarge(*actif);
      l->IdRubriqueActif = actif->Id;
      // A heading that is neither linked nor a total is a plain label, and its amount texts stay
      // empty.
      l->AvecMontantActif = (actif->LieeAuxComptes || actif->TotalPartiel || actif->TotalGeneral) ? 1 : 0;
      if (l->AvecMontantActif) {
        // The net is rounded once, from the exact difference.
        l->BrutActif = TexteUnites(a.Valeur);
        l->AmortissementActif = TexteUnites(a.Amortissement);
        l->NetActif = TexteUnites(a.Valeur - a.Amortissement);
        l->NetActifPrecedent = TexteUnites(ap.Valeur - ap.Amortissement);
      }
      l->GrasActif = actif->Gras;
      l->MargeActif = actif->Marge;
      // The old rows are gone by now, so the selection comes from the headings' table.
      l->ActifSelectionne = rubriques.EstSelectionne(actif->Id) ? 1 : 0;
    }
    if (passif) {
      AvancerPatience();
      const TMontantRubrique a = MontantRubrique(*passif, n->Id);
      const TMontantRubrique ap = p ? MontantRubrique(*passif, p->Id) : TMontantRubrique{};
      l->LibellePassif = LibelleAvecMarge(*passif);
      l->IdRubriquePassif = passif->Id;
      l->AvecMontantPassif = (passif->LieeAuxComptes || passif->TotalPartiel || passif->TotalGeneral) ? 1 : 0;
      if (l->AvecMontantPassif) {
        // This side shows the value alone; depreciation cumulated from its links is not taken off.
        l->MontantPassif = TexteUnites(a.Valeur);
        l->MontantPassifPrecedent = TexteUnites(ap.Valeur);
      }
      l->GrasPassif = passif->Gras;
      l->MargePassif = passif->Marge;
      l->PassifSelectionne = rubriques.EstSelectionne(passif->Id) ? 1 : 0;
    }
    TTableArticle::Ajouter(true, std::move(l));
  }
}
