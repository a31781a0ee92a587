/*
 * Builds a balance sheet for a fiscal year n and the year before it. Calculer posts the entries of
 * each year up to n into sums per account and year, which Reporter turns into balances carried
 * forward, placing the result and the retained equity on their own accounts. The headings then
 * take these balances through their links to accounts, with a cache per heading and year, and each
 * row pairs an asset heading with a liability heading. The order matters: the accounts taken by
 * headings must be known before Reporter chooses where results go, and the balances must be
 * complete before the first heading is computed.
 */
#include "model/DataBilan.h"

#include <algorithm>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/EcritureGeneree.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Paiement.h"
#include "model/Passation.h"
#include "model/Partenaire.h"
#include "model/TVA.h"
#include "model/Vente.h"

// --- per-account sums -----------------------------------------------------------------------------------

TTableBilanCompte::TTableBilanCompte() : TTableArticle(nullptr, true) {
  // Account then year, the same pair of keys as in Chercher; the two must change together.
  AjouterIndex(false, {ComparateurCles(&TBilanCompte::IdCompte, &TBilanCompte::IdExercice)});
}

TBilanCompte* TTableBilanCompte::Chercher(int32_t IdCompte, int32_t IdExercice) const {
  return ChercherParCles(*this, &TBilanCompte::IdCompte, &TBilanCompte::IdExercice, IdCompte, IdExercice);
}

// Adds without looking for an existing entry. Call it only when the pair is known to be new;
// otherwise go through Entree, or the account's sums would be split over two entries.
TBilanCompte* TTableBilanCompte::AjouterCompte(int32_t IdCompte, int32_t IdExercice) {
  auto e = std::make_unique<TBilanCompte>(this);
  e->IdCompte = IdCompte;
  e->IdExercice = IdExercice;
  return TTableArticle::Ajouter(true, std::move(e));
}

// Finds the entry or creates it. Without an account there is no entry, and the two callers below
// then drop the amount.
TBilanCompte* TTableBilanCompte::Entree(const TCompte* Compte, int32_t IdExercice) {
  if (!Compte) return nullptr;
  TBilanCompte* e = Chercher(Compte->Id, IdExercice);
  return e ? e : AjouterCompte(Compte->Id, IdExercice);
}

void TTableBilanCompte::AjouterDebit(const TCompte* Compte, int32_t IdExercice, int32_t Montant) {
  // The sum is made in 64 bits before it is bounded: 2,000,000,000 + 500,000,000 is beyond a
  // 32-bit integer and would overflow if added as such.
  if (TBilanCompte* e = Entree(Compte, IdExercice)) e->Debit = BornerMontant(int64_t{e->Debit} + Montant);
}

void TTableBilanCompte::AjouterCredit(const TCompte* Compte, int32_t IdExercice, int32_t Montant) {
  if (TBilanCompte* e = Entree(Compte, IdExercice)) e->Credit = BornerMontant(int64_t{e->Credit} + Montant);
}

// --- headings' cache -----------------------------------------------------------------------------------

TTableBilanRubrique::TTableBilanRubrique() : TTableArticle(nullptr, true) {
  AjouterIndex(true, {ComparateurCles(&TBilanRubrique::IdRubrique, &TBilanRubrique::IdExercice)});
}

TBilanRubrique* TTableBilanRubrique::Chercher(int32_t IdRubrique, int32_t IdExercice) const {
  return ChercherParCles(*this, &TBilanRubrique::IdRubrique, &TBilanRubrique::IdExercice, IdRubrique, IdExercice);
}

// Stores a computed heading for a year and does not look for an earlier value. MontantRubrique is
// expected to search first, through the functions it hands over.
TBilanRubrique* TTableBilanRubrique::Memoriser(int32_t IdRubrique, int32_t IdExercice, int32_t Valeur,
                                               int32_t Amortissement) {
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
  // Id 0 marks a row whose side is blank, which happens when one side has fewer headings than the
  // other.
  if (Id == 0) return nullptr;
  const auto* t = dynamic_cast<const TTableDataEtat*>(Ligne.TableProprietaire());
  // A row outside a statement has no table to lead it to its base, so it falls back on the current
  // one.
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

// The heading cache is derived from the account sums, and the rows from both. They are emptied
// together so that no cached amount outlives the balances it came from.
void TTableDataBilan::Vider() {
  TTableDataEtat::Vider();
  Comptes->Vider();
  Rubriques->Vider();
}

TDataBilan* TTableDataBilan::PremiereLigneSelectionnee() const {
  // Follows the sorted order of the rows, so the answer is the topmost row with a selection on
  // either side.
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

// --- the entries ---

void TTableDataBilan::Poster(int32_t IdCompte, int32_t Y, int64_t Debit, int64_t Credit, bool Cloture) {
  // The key holds the account Id in the high 32 bits and the year Id in the low 32: account 5 in
  // year 3 is 5 x 4294967296 + 3 = 21474836483. The casts through uint32_t keep the sign of a
  // negative year from spreading into the account half. Account 0 collects what is booked without
  // an account.
  TSommes& e = (Cloture ? FSommesCloture : FSommes)[(uint64_t(uint32_t(IdCompte)) << 32) | uint32_t(Y)];
  e.Debit += Debit;
  e.Credit += Credit;
}

// The postings of the books' one rule (Passation.h), each into the fiscal
// year Y.
class TTableDataBilan::TRecepteur : public TRecepteurPassation {
public:
  explicit TRecepteur(TTableDataBilan& Table) : T(Table) {}
  // The receiver is not told the year by the posting itself, so the caller must set Y before each
  // run.
  int32_t Y = 0;
  // Where a piece opens or closes makes no difference to sums per account, so these events are
  // ignored.
  void OuvrirVente(TVente&, TJour) override {}
  void OuvrirDepense(TDepense&) override {}
  void Passer(const TPassation& P) override {
    T.Poster(P.Compte ? P.Compte->Id : 0, Y, P.AuCredit ? 0 : P.Montant, P.AuCredit ? P.Montant : 0);
  }
  void Fermer() override {}
  void Avancer() override { AvancerPatience(); }

private:
  TTableDataBilan& T;
};

void TTableDataBilan::AjouterDepense(const TDepense& Depense, int32_t Y) {
  TKOVABase* b = BaseDesDonnees();
  if (!b) return;
  TRecepteur r(*this);
  // Whatever this run posts goes into the one year Y; Calculer instead goes year by year through
  // PasserExercice.
  r.Y = Y;
  // Posting reads the expense without changing it.
  TPassationExercice(*b, r).PasserDepense(const_cast<TDepense&>(Depense));
}

void TTableDataBilan::AjouterVente(const TVente& Vente, int32_t Y) {
  TKOVABase* b = BaseDesDonnees();
  if (!b) return;
  TRecepteur r(*this);
  r.Y = Y;
  TPassationExercice(*b, r).PasserToutesPieces(const_cast<TVente&>(Vente));
}

void TTableDataBilan::AjouterMouvement(const TMouvementCompte& Mouvement, int32_t Y) {
  // A side whose account is gone is booked without account, as the
  // entries book it.
  const TCompte* credit = Mouvement.CompteCredit();
  const TCompte* debit = Mouvement.CompteDebit();
  const TJournal* j = Mouvement.Journal();
  // Closing movements go to sums of their own, so that Reporter can count them in the balances and
  // still leave them out of the year's result. A movement without a journal counts as an ordinary
  // one.
  const bool cloture = j && j->Genre == TJournal::GenreCloture;
  Poster(credit ? credit->Id : 0, Y, 0, Mouvement.Montant, cloture);
  Poster(debit ? debit->Id : 0, Y, Mouvement.Montant, 0, cloture);
}

// Slot 0 holds year n and slot 1 the year before it. A profit is positive and a loss negative.
// Year 0 is refused because an unused slot has Id 0, and a year that the statement does not cover
// gives 0.
int32_t TTableDataBilan::Resultat(int32_t Y) const {
  for (int i = 0; i < 2; ++i)
    if (Y != 0 && FIdResultat[i] == Y) return FResultat[i];
  return 0;
}

namespace {
bool CompteResultat(const TCompte& Compte) { return Compte.Numero.compare(0, 2, "12") == 0; }

// The first of the numbers the chart has.
const TCompte* PremierCompte(const TTableCompte& Comptes, std::initializer_list<const char*> Numeros) {
  for (const char* n : Numeros)
    if (const TCompte* c = Comptes.ChercherParNumero(n)) return c;
  return nullptr;
}
}  // namespace

void TTableDataBilan::Reporter(int32_t IdN, int RangN, int32_t IdP, int RangP,
                               const std::unordered_map<int32_t, int>& Rangs) {
  // There is no test for a missing base here: Calculer has returned before this call when there is
  // none.
  const TKOVABase* b = BaseDesDonnees();
  const TTableCompte& comptes = *b->TableCompte;
  const int32_t ids[2] = {IdN, IdP};
  const int rangs[2] = {RangN, RangP};
  // Per account of classes 1 to 5: its sums up to the end of n and of n-1.
  // What the other accounts and the result accounts (12...) hold up to the
  // same ends is the equity the years have made; the year's own result is
  // what its charges and products hold outside the closing journal.
  std::unordered_map<int32_t, std::pair<TSommes, TSommes>> soldes;
  int64_t cumul[2] = {0, 0}, annee[2] = {0, 0};
  std::unordered_map<int32_t, const TCompte*> vus;
  // An account comes back once per year and per table, so its lookup is remembered. An Id that was
  // not found is remembered too, as nullptr.
  auto compte = [&](int32_t Id) -> const TCompte* {
    if (Id == 0) return nullptr;
    auto [it, nouveau] = vus.try_emplace(Id, nullptr);
    if (nouveau) it->second = comptes.ChercherParId(Id);
    return it->second;
  };
  for (const auto* table : {&FSommes, &FSommesCloture})
    for (const auto& [cle, sommes] : *table) {
      const auto y = Rangs.find(int32_t(uint32_t(cle)));
      // The low half of the key is the year. Years that no longer exist and years after n are left
      // out of both columns.
      if (y == Rangs.end() || y->second > RangN) continue;
      const int32_t id = int32_t(uint32_t(cle >> 32));
      const TCompte* c = compte(id);
      // The 12... accounts are kept out of the balances because the result is worked out again
      // below. Take a sale of 1000 whose year is closed by debiting the product and crediting 120.
      // The net is 1000 - 1000 + 1000 = 1000, so the profit counts once, whether or not the year
      // has been closed.
      if (c && c->EstCompteBilan() && !CompteResultat(*c)) {
        auto& s = soldes[id];
        s.first.Debit += sommes.Debit;
        s.first.Credit += sommes.Credit;
        // A posting of the earlier year counts in both columns, since balances are cumulative; one
        // of year n counts in the first column only.
        if (IdP != 0 && y->second <= RangP) {
          s.second.Debit += sommes.Debit;
          s.second.Credit += sommes.Credit;
        }
        continue;
      }
      // Credit minus debit, so products add to the result and charges reduce it.
      const int64_t net = sommes.Credit - sommes.Debit;
      // Amounts booked without an account, or on one that no longer exists, are treated as charges
      // or products. Left out, they would make the two sides of the balance sheet differ.
      const bool exploitation = !c || c->EstCompteCharge() || c->EstCompteProduit();
      for (int i = 0; i < 2; ++i) {
        if (ids[i] == 0 || y->second > rangs[i]) continue;
        cumul[i] += net;
        // The year's own result takes the ordinary sums of exactly that year, while cumul takes
        // all years up to it and the closing sums as well.
        if (y->second == rangs[i] && exploitation && table == &FSommes) annee[i] += net;
      }
    }
  // Appended, then sorted once.
  Comptes->DebutChargement();
  for (const auto& [id, s] : soldes) {
    if (TBilanCompte* e = Comptes->AjouterCompte(id, IdN)) {
      e->Debit = BornerMontant(s.first.Debit);
      e->Credit = BornerMontant(s.first.Credit);
    }
    // An account with no amounts up to the end of the earlier year gets no entry for it, which
    // reads as zero later on.
    if (IdP == 0 || (s.second.Debit == 0 && s.second.Credit == 0)) continue;
    if (TBilanCompte* e = Comptes->AjouterCompte(id, IdP)) {
      e->Debit = BornerMontant(s.second.Debit);
      e->Credit = BornerMontant(s.second.Credit);
    }
  }
  Comptes->FinChargement();
  // The year's result stands on 120 (a profit) or 129 (a loss); the rest of
  // the equity the years have made, as if each year's result had been
  // carried forward at its end, on 110 or 119 ("report à nouveau").
  // (An account no heading takes gives way to one a heading takes: an
  // older base links 119 only.)
  auto choisir = [&](std::initializer_list<const char*> Numeros) {
    for (const char* n : Numeros)
      if (const TCompte* c = comptes.ChercherParNumero(n); c && FPris.count(c->Id)) return c;
    return PremierCompte(comptes, Numeros);
  };
  const TCompte* benefice = choisir({"120", "129", "12"});
  const TCompte* perte = choisir({"129", "120", "12"});
  const TCompte* reportCrediteur = choisir({"110", "119", "11"});
  const TCompte* reportDebiteur = choisir({"119", "110", "11"});
  // A chart without any 11... account puts the retained equity on the result accounts, so that the
  // total stays right even if the split is lost.
  if (!reportCrediteur) reportCrediteur = benefice;
  if (!reportDebiteur) reportDebiteur = perte;
  ResultatSansCompte = false;
  // The sign chooses the side: 400 is credited to the first account, and -300 is debited as 300 to
  // the second. If either account is missing, a nonzero amount is not placed and the flag makes
  // MessageComptesNonLies say so.
  auto poser = [this](const TCompte* Credit, const TCompte* Debit, int32_t Y, int64_t Montant) {
    if (Montant == 0) return;
    if (!Credit || !Debit) {
      ResultatSansCompte = true;
      return;
    }
    if (Montant > 0)
      Comptes->AjouterCredit(Credit, Y, BornerMontant(Montant));
    else
      Comptes->AjouterDebit(Debit, Y, BornerMontant(-Montant));
  };
  // With cumul at 1500 and annee at 400, 400 goes to the result account and the remaining 1100 to
  // the retained equity. The amounts are added to the entry and do not replace it, because 110 or
  // 119 may already have postings of its own in that year.
  for (int i = 0; i < 2; ++i) {
    FIdResultat[i] = ids[i];
    FResultat[i] = ids[i] ? BornerMontant(annee[i]) : 0;
    if (!ids[i]) continue;
    poser(benefice, perte, ids[i], annee[i]);
    poser(reportCrediteur, reportDebiteur, ids[i], cumul[i] - annee[i]);
  }
}

void TTableDataBilan::ChercherComptesPris() {
  FPris.clear();
  const TKOVABase* b = BaseDesDonnees();
  if (!b) return;
  for (const TKOVAArticle* a : b->TableRelationCompteBilan->Articles) {
    const auto* l = static_cast<const TRelationCompteBilan*>(a);
    // A link left behind by a deleted heading does not count as taking its account.
    if (!b->TableRubriqueBilan->ChercherParId(l->IdRubrique)) continue;
    // A heading linked to an account also takes its sub-accounts, as CumulerLien does. The two
    // must agree, or an account could be reported as missing while it is counted.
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
    // An account whose debit equals its credit changes no total, so it is not reported even when
    // no heading takes it.
    if (e->Debit == e->Credit || FPris.count(e->IdCompte)) continue;
    const TCompte* c = b->TableCompte->ChercherParId(e->IdCompte);
    // An account can have an entry for each of the two years but is listed once. A balance in the
    // earlier year alone is enough to list it.
    if (c && std::find(non.begin(), non.end(), c) == non.end()) non.push_back(c);
  }
  // Numbers are compared as text, so "4011" comes before "42".
  std::sort(non.begin(), non.end(), [](const TCompte* x, const TCompte* y) { return x->Numero < y->Numero; });
  for (const TCompte* c : non) ComptesNonLies.push_back(c->Id);
}

std::string TTableDataBilan::MessageComptesNonLies() const {
  const TKOVABase* b = BaseDesDonnees();
  std::string message;
  if (b && !ComptesNonLies.empty()) {
    std::string liste;
    // At most twelve numbers are written out; from the thirteenth account on, the list ends with
    // "...".
    constexpr size_t Montres = 12;
    for (size_t i = 0; i < ComptesNonLies.size() && i < Montres; ++i)
      if (const TCompte* c = b->TableCompte->ChercherParId(ComptesNonLies[i]))
        liste += (liste.empty() ? "" : ", ") + c->Numero;
    if (ComptesNonLies.size() > Montres) liste += "...";
    message = ComptesNonLies.size() > 1
                  ? CP("Attention : les comptes ") + liste + CP(" ont un solde mais ne sont liés à aucune rubrique du bilan.")
                  : CP("Attention : le compte ") + liste + CP(" a un solde mais n'est lié à aucune rubrique du bilan.");
  }
  // Independent of the list above: both sentences can appear, separated by a space, and with
  // nothing to report the message is empty.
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
  // Side 1 is the liabilities, where a balance is credit minus debit; on the assets it is debit
  // minus credit. An account with 500 in debit and 200 in credit adds 300 to an asset heading and
  // -300 to a liability heading.
  const bool passif = Lien.CoteRubrique() == 1;
  // A link whose account is gone brings no balance; its depreciation is
  // the link's own and still counts.
  for (const TCompte* c : CompteEtSousComptes(*b->TableCompte, Lien.Compte()))
    if (const TBilanCompte* e = Comptes->Chercher(c->Id, Y))
      Valeur += passif ? int64_t{e->Credit} - e->Debit : int64_t{e->Debit} - e->Credit;
  // Outside the loop, so it counts once per link and not once per sub-account.
  Amortissement += Lien.Amortissement(Y);
}

// MontantSelonRubriques does the work and receives three functions: one to look in the cache, one
// to store in it, and one to compute a heading from its account links. Cached amounts stay until
// Vider, so the balances must not change after the first call.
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
    // The links are added up in 64 bits and bounded once at the end, so a large amount that a
    // later link offsets is not cut short on the way.
    int64_t valeur = 0, amortissement = 0;
    for (TKOVAArticle* l : liens)
      CumulerLien(*static_cast<TRelationCompteBilan*>(l), IdExercice, valeur, amortissement);
    return TMontantRubrique{BornerMontant(valeur), BornerMontant(amortissement)};
  };
  return MontantSelonRubriques(*b->TableRubriqueBilan, Rubrique, Y, chercher, memoriser, liee);
}

void TTableDataBilan::Calculer() {
  // Everything is reset before the test for a base and a year, so a statement that cannot be
  // computed ends up empty and does not show its former figures.
  Vider();
  FSommes.clear();
  FSommesCloture.clear();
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
  // The fiscal years in order of first day: every one up to n is walked
  // once, its balances carried forward.
  std::unordered_map<int32_t, int> rangs;
  const TTableExercice& exercices = *b->TableExercice;
  // A year's rank is its place in the sorted list, and ranks are what is compared, because Ids say
  // nothing about the order of the years.
  for (int i = 0; i < exercices.Nombre(); ++i) rangs[exercices.ExerciceTrie(i)->Id] = i;
  const int rangN = rangs[n->Id];
  const int rangP = p ? rangs[p->Id] : -1;
  // A movement whose year has been deleted has no rank and is left out, like one of a later year.
  auto avant = [&](int32_t Y) {
    const auto r = rangs.find(Y);
    return r != rangs.end() && r->second <= rangN;
  };
  // The expected number of progress steps. Headings count twice when there is an earlier year to
  // compute as well. The sum is made in 64 bits and cut to what an int can hold.
  const int64_t pieces = int64_t{b->TableDepense->Nombre()} + b->TableVente->Nombre() +
                         b->TableMouvementCompte->Nombre() + int64_t{c0 + c1} * (p ? 2 : 1);
  TPatienceGuard patience("Traitement en cours", static_cast<int>(std::min<int64_t>(pieces, INT32_MAX)));
  // Each year's postings as its books post them: a payment in the year of
  // its own day, whatever the year of its sale.
  TRecepteur recepteur(*this);
  TPassationExercice passation(*b, recepteur);
  for (int i = 0; i <= rangN; ++i) {
    const TExercice* e = exercices.ExerciceTrie(i);
    // Must be set before PasserExercice, as each posting of that run is booked under this Id.
    recepteur.Y = e->Id;
    passation.PasserExercice(e);
  }
  // Movements are not taken from the loop above: each is posted here under the year it carries.
  for (const TKOVAArticle* a : b->TableMouvementCompte->Articles) {
    AvancerPatience();
    const auto* m = static_cast<const TMouvementCompte*>(a);
    if (avant(m->IdExercice)) AjouterMouvement(*m, m->IdExercice);
  }
  // Must come before Reporter, which prefers result accounts that a heading takes, and before the
  // search for unlinked accounts, which uses the same set.
  ChercherComptesPris();
  Reporter(n->Id, rangN, p ? p->Id : 0, rangP, rangs);
  // Reporter has carried these sums into Comptes, and the headings read only from there, so the
  // working tables can go.
  FSommes.clear();
  FSommesCloture.clear();
  ChercherComptesNonLies();
  // Row i pairs the i-th heading of each side. With 12 asset headings and 9 liability headings
  // there are 12 rows, the last three blank on the right.
  for (int i = 0; i < std::max(c0, c1); ++i) {
    auto* actif = static_cast<TRubriqueBilan*>(rubriques.RubriqueDuCote(i, 0));
    auto* passif = static_cast<TRubriqueBilan*>(rubriques.RubriqueDuCote(i, 1));
    if (!actif && !passif) continue;
    auto l = std::make_unique<TDataBilan>(this);
    if (actif) {
      AvancerPatience();
      const TMontantRubrique a = MontantRubrique(*actif, n->Id);
      // Without an earlier year the amounts are zero and the column shows that zero for headings
      // with amounts.
      const TMontantRubrique ap = p ? MontantRubrique(*actif, p->Id) : TMontantRubrique{};
      l->LibelleActif = LibelleAvecMarge(*actif);
      l->IdRubriqueActif = actif->Id;
      // A heading that is neither linked to accounts nor a total is a plain title: its amount
      // texts stay empty instead of showing a zero.
      l->AvecMontantActif = (actif->LieeAuxComptes || actif->TotalPartiel || actif->TotalGeneral) ? 1 : 0;
      if (l->AvecMontantActif) {
        // The net is rounded once, from the exact difference.
        l->BrutActif = TexteUnites(a.Valeur);
        l->AmortissementActif = TexteUnites(a.Amortissement);
        l->NetActif = TexteUnites(int64_t{a.Valeur} - a.Amortissement);
        l->NetActifPrecedent = TexteUnites(int64_t{ap.Valeur} - ap.Amortissement);
      }
      l->GrasActif = actif->Gras;
      l->MargeActif = actif->Marge;
      // The selection is read back from the table of headings, so it carries over when the rows
      // are rebuilt.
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
        // The liabilities side has one amount per year; the depreciation part of the result is not
        // used here.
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
