/*
 * Manages the statements of bank accounts: finds or creates the one covering a day, keeps a
 * current one through the table's selection, computes opening balances, spreads the reconciliation
 * tick and deletes statements nothing refers to. Index 0 sorts by account and then by start day,
 * so the statements of an account form one contiguous run; ranks, bounds and date searches all
 * rest on that. Some lookups create a missing month, such as ReleveDeLaDate, ReleveCourant and
 * DernierReleve, while ChercherParDate and ReleveCourantExistant only look. Postings refer to a
 * statement by its Id, which is why deletion first asks EstUtilise.
 */
#include "model/ReleveBancaire.h"

#include <algorithm>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/Comptabilise.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/FluxTable.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/livres/PostesExercice.h"

namespace {
const char* const ErreurLectureReleveBancaire = "WinReleveBancaire : Erreur de lecture";
const char* const ErreurEcritureReleveBancaire = "WinReleveBancaire : Erreur d'écriture";

const TReleveBancaire& R(const TKOVAArticle* A) { return *static_cast<const TReleveBancaire*>(A); }

// First key of index 0. It must stay ahead of the start day, or the statements of an account would
// no longer be neighbours and BornesCompte would fail.
int ComparerCompte(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(R(A).IdCompteBancaire, R(B).IdCompteBancaire);
}
int ComparerDebut(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(R(A).Debut, R(B).Debut);
}

// Answers True on the first record met, which ends the walk at once: the walk's result then says
// whether at least one record exists.
bool Reserve(void*, TKOVAArticle*, void*) { return true; }
}  // namespace

std::string LibelleMois(int Annee, int Mois) { return CP(NomMois(Mois)) + " " + std::to_string(Annee); }

// --- TReleveBancaire -------------------------------------------------------------------------------

bool TReleveBancaire::SetLibelle(const std::string& Texte) {
  // A refused text leaves the previous label in place.
  if (!TexteAccepte(LongueurLibelle, Texte)) return false;
  Libelle = Texte;
  return true;
}

// Null when the statement has no base or its account id is unknown. Compte and Journal pass that
// null on, so their callers need a single test.
TCompteBancaire* TReleveBancaire::CompteBancaire() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableCompteBancaire->ChercherParId(IdCompteBancaire) : nullptr;
}

TCompte* TReleveBancaire::Compte() const {
  const TCompteBancaire* c = CompteBancaire();
  return c ? c->Compte() : nullptr;
}

TJournal* TReleveBancaire::Journal() const {
  const TCompteBancaire* c = CompteBancaire();
  return c ? c->Journal() : nullptr;
}

// Five kinds of records can point to a statement. The walks are chained with ||, so the first
// record found spares the remaining tables. A statement outside a base counts as unused.
bool TReleveBancaire::EstUtilise() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return false;
  // The names follow the order in which TablesComptabilisees returns its tables.
  const auto [paiements, coffrets, relations] = TablesComptabilisees(*b);
  return paiements->PourChaqueDeReleveBancaire(Id, nullptr, Reserve) ||
         b->TableDepense->ParcourirReleveBancaire(Id, nullptr, Reserve, nullptr) ||
         coffrets->PourChaqueDeReleveBancaire(Id, nullptr, Reserve) ||
         b->TableMouvementCompte->ParcourirReleveBancaire(Id, nullptr, Reserve, nullptr) ||
         relations->PourChaqueDeReleveBancaire(Id, nullptr, Reserve);
}

// --- TTableReleveBancaire: stored form ----------------------------------------------------------------

TTableReleveBancaire::TTableReleveBancaire(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // Equal keys are refused: an account cannot have two statements that start on the same day.
  // Overlapping periods with different starts are not prevented by the index.
  AjouterIndex(false, {ComparerCompte, ComparerDebut});
}

int64_t TTableReleveBancaire::TailleFlux() { return flux_table::TailleTable<TReleveBancaire>(*this); }

bool TTableReleveBancaire::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TReleveBancaire>(*this, F, Nombre, {ErreurLectureReleveBancaire});
}

bool TTableReleveBancaire::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TReleveBancaire>(*this, F, ErreurEcritureReleveBancaire);
}

// --- found or created for a day ---------------------------------------------------------------------

std::pair<int, int> TTableReleveBancaire::BornesCompte(int32_t IdCompteBancaire) const {
  // Half-open bounds of the account's run. With accounts 3, 3, 5, 5, 5, 8 in index order, account
  // 5 gives {2, 5}; account 4 gives {2, 2}, an empty run.
  const auto& v = Tri(0)->Articles;
  auto compte = [](const TKOVAArticle* a) { return R(a).IdCompteBancaire; };
  const auto d =
      std::partition_point(v.begin(), v.end(), [&](const TKOVAArticle* a) { return compte(a) < IdCompteBancaire; });
  // Testing equality is enough because the search starts at d: from there on, ids are equal to the
  // account's first and greater afterwards.
  const auto f = std::partition_point(d, v.end(), [&](const TKOVAArticle* a) { return compte(a) == IdCompteBancaire; });
  return {static_cast<int>(d - v.begin()), static_cast<int>(f - v.begin())};
}

// Position of the first statement at or after (account, day). For an account whose statements all
// start earlier, that is the first one of the next account, or the end, so callers must check the
// account.
int TTableReleveBancaire::PositionCompte(int32_t IdCompteBancaire, TJour Jour) const {
  const auto& v = Tri(0)->Articles;
  const auto cle = std::make_pair(IdCompteBancaire, Jour);
  return static_cast<int>(std::lower_bound(v.begin(), v.end(), cle,
                                           [](const TKOVAArticle* a, const std::pair<int32_t, TJour>& c) {
                                             return std::make_pair(R(a).IdCompteBancaire, R(a).Debut) < c;
                                           }) -
                          v.begin());
}

TReleveBancaire* TTableReleveBancaire::ChercherParDate(TJour Jour, const TCompteBancaire* CompteBancaire) const {
  if (!CompteBancaire) return nullptr;
  const auto& v = Tri(0)->Articles;
  // The scan begins with statements starting on 31 December of the previous year: for 15 March
  // 2024, from 31 December 2023. One that starts before that is not considered, even if it runs up
  // to the day.
  const TJour depuis = DernierJourAnnee(AnneeDe(Jour) - 1);
  for (size_t i = static_cast<size_t>(PositionCompte(CompteBancaire->Id, depuis)); i < v.size(); ++i) {
    const TReleveBancaire& r = R(v[i]);
    // Starts ascend within the account, so once one lies after the day no later statement can
    // cover it.
    if (r.IdCompteBancaire != CompteBancaire->Id || r.Debut > Jour) break;
    // A statement that ended before the day is passed over. If periods overlap, the one with the
    // earliest start wins.
    if (Jour <= r.Fin) return static_cast<TReleveBancaire*>(v[i]);
  }
  return nullptr;
}

// Covers a whole calendar month. Ownership goes to the table through Ajouter, and the result has
// to be tested for null, since an account's start day can be taken already.
TReleveBancaire* TTableReleveBancaire::AjouterReleveMensuel(int32_t IdCompteBancaire, int Annee, int Mois) {
  auto r = std::make_unique<TReleveBancaire>(this);
  r->IdCompteBancaire = IdCompteBancaire;
  r->Debut = PremierJourMois(Annee, Mois);
  r->Fin = DernierJourMois(Annee, Mois);
  r->Libelle = LibelleMois(Annee, Mois);
  return Ajouter(true, std::move(r));
}

// Looks first, creates second: the new statement spans the full month around the day, not just the
// day.
TReleveBancaire* TTableReleveBancaire::ReleveDeLaDate(TJour Jour, const TCompteBancaire* CompteBancaire) {
  if (!CompteBancaire) return nullptr;
  if (TReleveBancaire* r = ChercherParDate(Jour, CompteBancaire)) return r;
  int a, m, j;
  DecoderDate(Jour, a, m, j);
  return AjouterReleveMensuel(CompteBancaire->Id, a, m);
}

TReleveBancaire* TTableReleveBancaire::ReleveParDefautDeLaDate(TJour Jour) {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? ReleveDeLaDate(Jour, b->TableCompteBancaire->CompteBancaireParDefaut()) : nullptr;
}

// May add a statement to the table and changes the selection, so it does not suit code that merely
// wants to look; ReleveCourantExistant is for that. An existing selection is returned as is,
// whatever its account. Null when there is neither a selection nor a current account.
TReleveBancaire* TTableReleveBancaire::ReleveCourant() {
  if (NombreSelectionnes() == 0)
    if (TKOVABase* b = KOVABaseProprietaire(this))
      if (TReleveBancaire* r = ReleveDeLaDate(Aujourdhui(), b->CompteBancaireCourant())) SelectionnerSeul(r->Id);
  return ReleveSelectionneN(0);
}

TReleveBancaire* TTableReleveBancaire::ReleveCourantExistant() const {
  if (NombreSelectionnes() > 0) return ReleveSelectionneN(0);
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? ChercherParDate(Aujourdhui(), b->CompteBancaireCourant()) : nullptr;
}

// Brings the selection in line with the current account without creating anything.
void TTableReleveBancaire::SelectionnerReleveDuJour() {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  const TCompteBancaire* courant = b->CompteBancaireCourant();
  if (!courant) return;
  // A selection already on the current account is kept, even if its period does not include today.
  if (const TReleveBancaire* s = ReleveSelectionneN(0); s && s->IdCompteBancaire == courant->Id) return;
  if (const TReleveBancaire* r = ChercherParDate(Aujourdhui(), courant))
    SelectionnerSeul(r->Id);
  else
    ViderSelection();
}

// Creates whole years, from January of the base's first year to December of this one, future
// months included. A first day of 15 May 2023 and a today in 2024 give 24 months. A month the
// table refuses yields null and is passed over. The month holding today is added to the selection.
void TTableReleveBancaire::CreerRelevesMensuels(int32_t IdCompteBancaire) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  const TJour aujourdhui = Aujourdhui();
  for (int a = AnneeDe(b->PremierJour()); a <= AnneeDe(aujourdhui); ++a)
    for (int m = 1; m <= 12; ++m)
      if (TReleveBancaire* r = AjouterReleveMensuel(IdCompteBancaire, a, m);
          r && r->Debut <= aujourdhui && aujourdhui <= r->Fin)
        Selectionner(r->Id);
}

// The day after the end of the account's last statement: one ending on 31 March gives 1 April.
// Without statements it is the first day of the base, and 0 without a base.
TJour TTableReleveBancaire::DebutProchainReleve(int32_t IdCompteBancaire) const {
  const auto [debut, fin] = BornesCompte(IdCompteBancaire);
  if (fin > debut) return JourSuivant(R(Tri(0)->Articles[static_cast<size_t>(fin - 1)]).Fin);
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->PremierJour() : 0;
}

TReleveBancaire* TTableReleveBancaire::DernierReleve(const TCompteBancaire* CompteBancaire) {
  if (!CompteBancaire) return nullptr;
  const auto [debut, fin] = BornesCompte(CompteBancaire->Id);
  // Last by start day, since the run is sorted that way. An account without statements gets one
  // below, for the month of the base's first day.
  if (fin > debut) return static_cast<TReleveBancaire*>(Tri(0)->Articles[static_cast<size_t>(fin - 1)]);
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? ReleveDeLaDate(b->PremierJour(), CompteBancaire) : nullptr;
}

// --- lookups -------------------------------------------------------------------------------------------

int TTableReleveBancaire::RangDansCompte(const TReleveBancaire* Releve) const {
  // Account id 0 stands for no account, so such a statement has no rank.
  if (!Releve || Releve->IdCompteBancaire == 0) return -1;
  const int p = IndiceTrie(Releve);
  if (p < 0) return -1;
  // Position in the whole index less the start of the run: position 4 in a run starting at 2 is
  // rank 2.
  return p - BornesCompte(Releve->IdCompteBancaire).first;
}

TReleveBancaire* TTableReleveBancaire::ReleveDuCompte(int N, const TCompteBancaire* CompteBancaire) const {
  if (!CompteBancaire || N < 0) return nullptr;
  auto* r = static_cast<TReleveBancaire*>(Article(BornesCompte(CompteBancaire->Id).first + N, 0, false));
  // Reverse of RangDansCompte. A rank past the end of the run can land on a statement of the next
  // account, so the account is compared before answering.
  return r && r->IdCompteBancaire == CompteBancaire->Id ? r : nullptr;
}

bool TTableReleveBancaire::ParcourirCompte(int32_t IdCompteBancaire, void* Param, TFonctionParcours Fonction,
                                           void* Sender) const {
  // A copy of the run: a call may delete the statement it is given.
  const auto& v = Tri(0)->Articles;
  const auto [debut, fin] = BornesCompte(IdCompteBancaire);
  // Only the pointers are copied; the statements remain the table's. A deletion changes the
  // index's own list but not this one.
  const std::vector<TKOVAArticle*> releves(v.begin() + debut, v.begin() + fin);
  return ParcourirListe(releves, Param, Fonction, Sender);
}

void TTableReleveBancaire::RemplirCombo(TListeCombo& Combo, const TCompteBancaire* CompteBancaire) {
  Combo.Vider();
  if (CompteBancaire)
    ParcourirCompte(
        CompteBancaire->Id, &Combo,
        [](void*, TKOVAArticle* a, void* p) {
          // Labels are added in index order, so a row number equals the statement's rank in the
          // account. Answering False keeps the walk going to the last one.
          static_cast<TListeCombo*>(p)->Ajouter(R(a).Libelle);
          return false;
        },
        nullptr);
  const TReleveBancaire* s = ReleveSelectionneN(0);
  if (!s || !CompteBancaire || s->IdCompteBancaire != CompteBancaire->Id) SelectionnerReleveDuJour();
  // Works because rows and ranks agree. With nothing selected the rank is -1.
  Combo.IndexElement = RangDansCompte(ReleveSelectionneN(0));
}

// --- balance and reconciliation ------------------------------------------------------------------------

int64_t TTableReleveBancaire::SoldeDebutReleve(const TReleveBancaire* Releve,
                                               const std::function<void(const TPosteExercice&)>& Chaque) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  // Without a base, a statement or a known bank account, the opening balance is 0.
  const TCompteBancaire* cb = b && Releve ? Releve->CompteBancaire() : nullptr;
  if (!cb) return 0;
  // What the postings of the statements before it left on the bank
  // account.
  const TCompte* compte = cb->Compte();
  const TJournal* journal = cb->Journal();
  int64_t solde = 0;
  const auto& v = Tri(0)->Articles;
  // Position of the statement itself, left out of the sum. If it is not in the table's index the
  // position is negative, the loop does not run and the balance is 0.
  const int fin = IndiceTrie(Releve);
  // With the run starting at 2 and the statement at 5, the postings of positions 2, 3 and 4 are
  // added up.
  for (int i = BornesCompte(Releve->IdCompteBancaire).first; i < fin; ++i)
    ParcourirPostesReleveBancaire(*b, *static_cast<const TReleveBancaire*>(v[static_cast<size_t>(i)]), journal, compte,
                                  [&](const TPosteExercice& P) {
                                    // The walk also hands over postings on other accounts;
                                    // counting them would let the two sides of an entry cancel
                                    // out.
                                    if (P.Compte != compte) return;
                                    // Debits raise the bank balance and credits lower it: a debit
                                    // of 50000 and a credit of 12000 leave 38000. Chaque sees
                                    // exactly the postings counted here.
                                    solde += P.Debit() - P.Credit();
                                    if (Chaque) Chaque(P);
                                  });
  return solde;
}

void TTableReleveBancaire::BasculerPointage(TReleveBancaire* Releve) {
  if (!Releve) return;
  // Any value other than 0 turns into 0. The statement's own flag changes even without a base; the
  // records that refer to it then cannot be reached.
  Releve->Pointe = Releve->Pointe ? 0 : 1;
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  // A tick moves no posting: noted as a write that reaches nothing, the
  // report that follows leaves the postings' and the pricing stamps as they
  // are (NotesLivres.h, Rien).
  b->NoterChangementPrixFacture();
  // A local copy whose address serves as Param for the three kinds of walk below, so that they all
  // write the statement's new state rather than flip their own.
  uint8_t pointe = Releve->Pointe;
  for (const TTableComptabilisee* t : TablesComptabilisees(*b))
    t->PourChaqueDeReleveBancaire(
        Releve->Id, &pointe,
        [](void* t, TKOVAArticle* a, void* p) {
          // The lambda captures nothing, so the table arrives as its first argument, passed as the
          // walk's context, and the flag as the last.
          static_cast<const TTableComptabilisee*>(t)->FixerPointe(*a, *static_cast<uint8_t*>(p));
          return false;
        },
        const_cast<TTableComptabilisee*>(t));
  // Expenses and account movements are not among the tables looped over above, so their flag is
  // written directly.
  b->TableDepense->ParcourirReleveBancaire(
      Releve->Id, &pointe,
      [](void*, TKOVAArticle* a, void* p) {
        static_cast<TDepense*>(a)->Pointe = *static_cast<uint8_t*>(p);
        return false;
      },
      nullptr);
  b->TableMouvementCompte->ParcourirReleveBancaire(
      Releve->Id, &pointe,
      [](void*, TKOVAArticle* a, void* p) {
        static_cast<TMouvementCompte*>(a)->Pointe = *static_cast<uint8_t*>(p);
        return false;
      },
      nullptr);
}

// --- deletion -------------------------------------------------------------------------------------------

bool TTableReleveBancaire::SupprimerReleve(TReleveBancaire*& Releve) {
  // The pointer must be the very record the table holds under that Id, not a copy, and must still
  // be valid as its Id is read. A statement referred to by any record is refused.
  if (!Releve || ArticleParId(Releve->Id) != Releve || Releve->EstUtilise()) return false;
  // The current statement looked at, none made for the comparison.
  if (Releve == ReleveCourantExistant())
    if (const int rang = RangDansCompte(Releve); rang > 0)
      if (TReleveBancaire* avant = ReleveDuCompte(rang - 1, Releve->CompteBancaire())) SelectionnerSeul(avant->Id);
  // The preceding statement of the account was selected beforehand, because the rank can only be
  // computed while this one is in the index. The first statement of an account has no predecessor,
  // and the selection is then not moved.
  return Supprimer(Releve);
}

bool TTableReleveBancaire::SupprimerParId(int32_t Id) {
  TReleveBancaire* r = ChercherParId(Id);
  return r && SupprimerReleve(r);
}

bool TTableReleveBancaire::SupprimerNonUtilises() {
  bool supprime = false;
  // A copy of the order, since each deletion shortens the index being walked.
  const std::vector<TKOVAArticle*> ordre = Tri(0)->Articles;
  for (TKOVAArticle* a : ordre) {
    auto* r = static_cast<TReleveBancaire*>(a);
    // Statements in use are refused by SupprimerReleve and stay; the result is True as soon as one
    // has gone.
    if (ArticleParId(r->Id) == r && SupprimerReleve(r)) supprime = true;
  }
  return supprime;
}

void TTableReleveBancaire::SupprimerRelevesDuCompte(int32_t IdCompteBancaire) {
  std::vector<TKOVAArticle*> releves;
  // The statements are gathered before the first deletion. Those still in use survive, so the
  // account may keep some afterwards.
  ParcourirCompte(IdCompteBancaire, &releves, AjouterArticleListe, nullptr);
  for (TKOVAArticle* a : releves) {
    auto* r = static_cast<TReleveBancaire*>(a);
    if (ArticleParId(r->Id) == r) SupprimerReleve(r);
  }
}
