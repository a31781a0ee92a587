/*
 * Builds in memory the accounting lines of one sale or one expense. A generation empties the
 * table, has TPassationExercice send the document's postings to a receiver, then replays them
 * journal by journal through AjouterDebit and AjouterCredit. Each replayed posting finds or makes
 * its group and line, then feeds the line, the group's sub-total and the table's running totals,
 * which the closing total line copies. Lines hold ids, looked up in the table's base when read.
 * The base and the fiscal year must be set before SetVente, which generates at once.
 */
#include "model/livres/EcritureGeneree.h"

#include <algorithm>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Groupes.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/TVA.h"
#include "model/Vente.h"
#include "model/livres/Passation.h"

namespace {

const TEcritureGeneree& Ligne(const TKOVAArticle* A) { return *static_cast<const TEcritureGeneree*>(A); }

// Compares instead of subtracting: a 64-bit difference could overflow or lose its sign when
// narrowed to int.
int Comparer(int64_t A, int64_t B) { return A < B ? -1 : (A > B ? 1 : 0); }

}  // namespace

std::string TexteMontantEcriture(int64_t Montant) { return Montant < 1 ? "-" : FormaterMontant(Montant); }

// --- TEcritureGeneree -----------------------------------------------------------------------------------

TKOVABase* TEcritureGeneree::BaseLigne() const {
  // A line held by no table of this kind falls back on the open base.
  const auto* t = dynamic_cast<const TTableEcritureGeneree*>(TableProprietaire());
  return t ? t->BaseDesEcritures() : BaseCourante();
}

// Looked up at each call, so an account deleted since the line was made gives nullptr, just as id
// 0 does.
TCompte* TEcritureGeneree::Compte() const {
  TKOVABase* b = BaseLigne();
  return b && IdCompte ? b->TableCompte->ChercherParId(IdCompte) : nullptr;
}

void TEcritureGeneree::SetCompte(const TCompte* Compte) { IdCompte = Compte ? Compte->Id : 0; }

TJournal* TEcritureGeneree::Journal() const {
  TKOVABase* b = BaseLigne();
  return b && IdJournal ? b->TableJournaux->ChercherParId(IdJournal) : nullptr;
}

TTVA* TEcritureGeneree::TVA() const {
  TKOVABase* b = BaseLigne();
  return b && IdTVA ? b->TableTVA->ChercherParId(IdTVA) : nullptr;
}

void TEcritureGeneree::NumeroCompte(std::string& Texte) const {
  const TCompte* c = Compte();
  Texte = c ? c->Numero : std::string();
}

bool TEcritureGeneree::CompteManquant() const { return Genre == GenreCompte && !Compte(); }

void TEcritureGeneree::LibelleCompte(std::string& Texte) const {
  const TCompte* c = Compte();
  Texte = c ? c->Libelle : (Genre == GenreCompte ? std::string(TexteCompteManquant) : std::string());
}

void TEcritureGeneree::TexteDebit(std::string& Texte) const { Texte = TexteMontantEcriture(Debit); }
void TEcritureGeneree::TexteCredit(std::string& Texte) const { Texte = TexteMontantEcriture(Credit); }

// --- TTableEcritureGeneree ------------------------------------------------------------------------------

TTableEcritureGeneree::TTableEcritureGeneree() : TTableArticle(nullptr, true) {
  // Hands out the address of the account's own number, which spares a string copy at each
  // comparison of the sort.
  auto numero = [this](const TKOVAArticle* A) -> const std::string* {
    const TKOVABase* b = BaseDesEcritures();
    const TCompte* c = b && Ligne(A).IdCompte ? b->TableCompte->ChercherParId(Ligne(A).IdCompte) : nullptr;
    return c ? &c->Numero : nullptr;
  };
  // A line without rate counts as -1 and so sorts before a line at rate 0.
  auto taux = [this](const TKOVAArticle* A) -> int64_t {
    const TKOVABase* b = BaseDesEcritures();
    const TTVA* t = b && Ligne(A).IdTVA ? b->TableTVA->ChercherParId(Ligne(A).IdTVA) : nullptr;
    return t ? t->Taux() : -1;
  };
  // Group, kind and credit are sort keys: once a line is in the table, changing one of them must
  // go through ChangerCle or the order breaks. Debit is not a key and can be written directly.
  AjouterIndex(true,
               {[](const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer(Ligne(A).Groupe, Ligne(B).Groupe); },
                [](const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer(Ligne(A).Genre, Ligne(B).Genre); },
                [](const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer(Ligne(A).Credit, Ligne(B).Credit); },
                [numero](const TKOVAArticle* A, const TKOVAArticle* B) {
                  const std::string* a = numero(A);
                  const std::string* b = numero(B);
                  // With one number missing, that line comes first: Comparer(0, 1) gives -1. With
                  // both missing the result is 0 and the VAT rate decides.
                  if (!a || !b) return Comparer(a != nullptr, b != nullptr);
                  const int c = a->compare(*b);
                  return c < 0 ? -1 : (c > 0 ? 1 : 0);
                },
                [taux](const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer(taux(A), taux(B)); }});
}

TKOVABase* TTableEcritureGeneree::BaseDesEcritures() const { return BaseEcritures ? BaseEcritures : BaseCourante(); }

// The counters go with the lines; otherwise a second generation would number its groups after the
// old ones and add its amounts to the old totals.
void TTableEcritureGeneree::Vider() {
  TTableArticle::Vider();
  NombreGroupes = 0;
  TotalDebit = 0;
  TotalCredit = 0;
}

TEcritureGeneree* TTableEcritureGeneree::EcritureTriee(int I) const {
  return I >= 0 && I < Nombre() ? static_cast<TEcritureGeneree*>(Article(I, 0, false)) : nullptr;
}

// Group and kind are set before the insertion because the index sorts on them. Callers test the
// result for nullptr.
TEcritureGeneree* TTableEcritureGeneree::NouvelleLigne(int32_t Groupe, uint8_t Genre) {
  auto l = std::make_unique<TEcritureGeneree>(this);
  l->Groupe = Groupe;
  l->Genre = Genre;
  return TTableArticle::Ajouter(true, std::move(l));
}

// Sub-totals and the grand total keep IdJournal 0, so they are skipped: a search for no journal,
// also id 0, would otherwise land on another journal's sub-total.
int32_t TTableEcritureGeneree::GroupeDuJournal(const TJournal* Journal) const {
  const int32_t id = Journal ? Journal->Id : 0;
  for (const TKOVAArticle* a : Tri(0)->Articles)
    if (Ligne(a).Genre != TEcritureGeneree::GenreSousTotal && Ligne(a).Genre != TEcritureGeneree::GenreTotal &&
        Ligne(a).IdJournal == id)
      return Ligne(a).Groupe;
  return -1;
}

// Account and rate must both match, 0 included: a line carrying a rate is not found when TVA is
// nullptr.
TEcritureGeneree* TTableEcritureGeneree::ChercherLigne(int32_t Groupe, uint8_t Genre, const TCompte* Compte,
                                                       const TTVA* TVA) const {
  const int32_t id = Compte ? Compte->Id : 0;
  const int32_t idTVA = TVA ? TVA->Id : 0;
  for (TKOVAArticle* a : Tri(0)->Articles)
    if (Ligne(a).Groupe == Groupe && Ligne(a).Genre == Genre && Ligne(a).IdCompte == id && Ligne(a).IdTVA == idTVA)
      return static_cast<TEcritureGeneree*>(a);
  return nullptr;
}

TEcritureGeneree* TTableEcritureGeneree::SousTotalDuGroupe(int32_t Groupe) const {
  return ChercherLigne(Groupe, TEcritureGeneree::GenreSousTotal, nullptr);
}

void TTableEcritureGeneree::AjouterEnteteJournal(int32_t Groupe, const TJournal* Journal) {
  if (TEcritureGeneree* l = NouvelleLigne(Groupe, TEcritureGeneree::GenreEntete))
    l->IdJournal = Journal ? Journal->Id : 0;
}

void TTableEcritureGeneree::AjouterSousTotal(int32_t Groupe) {
  NouvelleLigne(Groupe, TEcritureGeneree::GenreSousTotal);
}

void TTableEcritureGeneree::AjouterAuSousTotal(int32_t Groupe, int64_t Debit, int64_t Credit) {
  TEcritureGeneree* s = SousTotalDuGroupe(Groupe);
  if (!s) return;
  s->Debit += Debit;
  ChangerCle(s, &TEcritureGeneree::Credit, s->Credit + Credit);
}

// Groups count from 0, so with three groups (0 to 2) this line takes 3 and sorts last. It copies
// the totals as they stand, hence the call after the last posting.
void TTableEcritureGeneree::AjouterTotal() {
  if (TEcritureGeneree* t = NouvelleLigne(NombreGroupes, TEcritureGeneree::GenreTotal)) {
    t->Debit = TotalDebit;
    t->Credit = TotalCredit;
  }
}

void TTableEcritureGeneree::AjouterDebit(const TCompte* Compte, int64_t Montant, const TJournal* Journal,
                                         const TTVA* TVA) {
  Comptabiliser(Compte, Montant, Journal, false, TVA);
}

void TTableEcritureGeneree::AjouterCredit(const TCompte* Compte, int64_t Montant, const TJournal* Journal,
                                          const TTVA* TVA) {
  Comptabiliser(Compte, Montant, Journal, true, TVA);
}

void TTableEcritureGeneree::Comptabiliser(const TCompte* Compte, int64_t Montant, const TJournal* Journal,
                                          bool AuCredit, const TTVA* TVA) {
  int32_t g = GroupeDuJournal(Journal);
  // First posting of this journal: it takes the next group number. The header stores the journal's
  // id, by which later postings find the group again.
  if (g < 0) {
    g = NombreGroupes++;
    AjouterEnteteJournal(g, Journal);
    AjouterSousTotal(g);
  }
  // A VAT posting keeps its rate only on an account: the line without
  // account gathers whatever has none.
  if (!Compte) TVA = nullptr;
  // Postings on the same account and rate share a line: credits of 1000 and 500 give 1500, while a
  // debit of 200 stays in Debit and is not netted.
  TEcritureGeneree* l = ChercherLigne(g, TEcritureGeneree::GenreCompte, Compte, TVA);
  if (!l) {
    // Filled in before the insertion, since the index reads the account number and the rate to
    // place the line.
    auto n = std::make_unique<TEcritureGeneree>(this);
    n->Groupe = g;
    n->Genre = TEcritureGeneree::GenreCompte;
    n->IdJournal = Journal ? Journal->Id : 0;
    n->IdTVA = TVA ? TVA->Id : 0;
    n->SetCompte(Compte);
    l = TTableArticle::Ajouter(true, std::move(n));
    // Leaves before any sum is touched, so the sub-total and the totals never count an amount that
    // no line carries.
    if (!l) return;
  }
  if (AuCredit) {
    ChangerCle(l, &TEcritureGeneree::Credit, l->Credit + Montant);
    AjouterAuSousTotal(g, 0, Montant);
    TotalCredit += Montant;
  } else {
    l->Debit += Montant;
    AjouterAuSousTotal(g, Montant, 0);
    TotalDebit += Montant;
  }
}

// --- TTableEcritureVente --------------------------------------------------------------------------------

void TTableEcritureVente::SetVente(TVente* AVente) {
  // The sale already held is not regenerated: after a change to it, or to Exercice, Generer must
  // be called directly.
  if (!AVente || AVente == Vente) return;
  Vente = AVente;
  Generer();
}

namespace {

// The postings of a document's pieces (the books' one rule, Passation.h),
// kept to be booked journal by journal: the settlements' journals first,
// then the sales and the purchases, then the miscellaneous operations.
class TRecepteurEcritures : public TRecepteurPassation {
public:
  void OuvrirVente(TVente&, TJour) override {}
  void OuvrirDepense(TDepense&) override {}
  void Passer(const TPassation& P) override { Passations.push_back(P); }
  void Fermer() override {}
  std::vector<TPassation> Passations;

  // The replay order decides the display order, because groups are numbered at their first
  // posting.
  void Comptabiliser(TTableEcritureGeneree& Table, const TKOVABase& B) const {
    const TJournal* apres[] = {B.TableJournaux->JournalVentes(), B.TableJournaux->JournalAchats(),
                               B.TableJournaux->JournalOperationsDiverses()};
    // Rank 0 is any other journal, or none. The test on J keeps a posting without journal from
    // matching a journal the base lacks.
    auto rang = [&](const TJournal* J) {
      for (int i = 0; i < 3; ++i)
        if (J && J == apres[i]) return i + 1;
      return 0;
    };
    // One pass per rank keeps the arrival order within a rank: postings to bank, sales, cash give
    // groups bank 0, cash 1, sales 2.
    for (int r = 0; r <= 3; ++r)
      for (const TPassation& p : Passations)
        if (rang(p.Journal) == r) {
          if (p.AuCredit)
            Table.AjouterCredit(p.Compte, p.Montant, p.Journal, p.TVA);
          else
            Table.AjouterDebit(p.Compte, p.Montant, p.Journal, p.TVA);
        }
  }
};

}  // namespace

void TTableEcritureVente::Generer() {
  Vider();
  if (!Vente) return;
  TKOVABase* b = BaseDesEcritures();
  if (!b) return;
  TRecepteurEcritures r;
  if (Exercice)
    TPassationExercice(*b, r).PasserVenteExercice(*Vente, *Exercice);
  else
    TPassationExercice(*b, r).PasserToutesPieces(*Vente);
  r.Comptabiliser(*this, *b);
  // What is not paid yet is an invoice to issue, shown with the sale's own
  // year.
  const int64_t solde = Exercice && Exercice->Id != Vente->IdExercice ? 0 : Vente->Solde();
  // A settled or overpaid sale adds nothing. A balance of 5000 is debited and credited in the same
  // journal, so its sub-total stays balanced, and it joins that journal's group if the postings
  // already opened one.
  if (solde > 0) {
    const TJournal* j = b->TableJournaux->JournalOperationsDiverses();
    AjouterDebit(b->TableCompte->CompteFacturesAEtablir(), solde, j);
    AjouterCredit(Vente->Compte(), solde, j);
  }
  AjouterTotal();
}

// --- TTableEcritureDepense ------------------------------------------------------------------------------

void TTableEcritureDepense::SetDepense(TDepense* ADepense) {
  if (!ADepense || ADepense == Depense) return;
  Depense = ADepense;
  Generer();
}

// Unlike a sale, an expense gets no line for an unpaid balance and no choice of year: its lines
// are exactly what PasserDepense posts, then the total.
void TTableEcritureDepense::Generer() {
  Vider();
  if (!Depense) return;
  TKOVABase* b = BaseDesEcritures();
  if (!b) return;
  TRecepteurEcritures r;
  TPassationExercice(*b, r).PasserDepense(*Depense);
  r.Comptabiliser(*this, *b);
  AjouterTotal();
}

std::vector<TLigneEcriture> TTableEcritureVente::LignesVente(const TVente& Vente, const TExercice* Exercice) {
  TTableEcritureVente ecritures;
  // Base and year come first, as SetVente generates immediately. The lines belong to this local
  // table and vanish with it, so their values are copied out.
  ecritures.BaseEcritures = Vente.BaseVente();
  ecritures.Exercice = Exercice;
  // Deriving the entries reads the sale without changing it.
  ecritures.SetVente(const_cast<TVente*>(&Vente));
  std::vector<TLigneEcriture> lignes;
  for (int i = 0; i < ecritures.Nombre(); ++i) lignes.push_back(ecritures.EcritureTriee(i)->Valeurs());
  return lignes;
}
