// Tourist-tax lines: the records, their tables and the making of a stay's
// lines.

#include "model/SupplementTaxe.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/PrixFacture.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/TaxeSejour.h"

namespace {

// The cast is unchecked, so the article must be a line; the index comparisons and range searches
// below rest on this.
const TSupplementTaxe& L(const TKOVAArticle* A) { return *static_cast<const TSupplementTaxe*>(A); }

using TCle = std::tuple<int32_t, int32_t, int32_t>;

// The keys of the three indexes.
TCle CleSejourJour(const TKOVAArticle* A) { return {L(A).IdSejour(), L(A).Jour(), L(A).IdTaxe()}; }
// The order of the fields decides which lines lie side by side: with stay and tax fixed, the
// nights of one tax in one stay form a single run.
TCle CleSejourTaxe(const TKOVAArticle* A) { return {L(A).IdSejour(), L(A).IdTaxe(), L(A).Jour()}; }
// The tax leads and the night follows, so the last line of a tax's run is one of its latest night.
TCle CleTaxeJour(const TKOVAArticle* A) { return {L(A).IdTaxe(), L(A).Jour(), L(A).IdSejour()}; }

using TFonctionCle = TCle (*)(const TKOVAArticle*);
// The position in this array is the index number: it must agree with IndexSejourJour,
// IndexSejourTaxe and IndexTaxeJour and with the order of the AjouterIndex calls in the
// constructor.
constexpr TFonctionCle Cles[] = {CleSejourJour, CleSejourTaxe, CleTaxeJour};

// The key function is a template argument, so each index gets its own plain comparison function.
// Plage searches with the same key functions, so sorting and searching must keep the same order.
template <TFonctionCle Cle>
int Comparer(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(Cle(A), Cle(B));
}

}  // namespace

// --- the lines --------------------------------------------------------------------------------------

TKOVABase* TSupplementTaxe::Base() const { return KOVABaseProprietaire(this); }

// Gives nullptr when the line has no owner or its owner is not a table of tax lines.
TTableSupplementTaxe* TSupplementTaxe::Table() const { return dynamic_cast<TTableSupplementTaxe*>(Owner); }

bool TSupplementTaxe::SetIdSejour(int32_t Id) {
  // Both stays' invoices: the one the line leaves and the one it joins.
  return ChangerClePrix(*this, &TSupplementTaxe::FIdSejour, Id, true);
}

// The night is part of all three index keys, so it goes through ChangerClePrix, as stay and tax
// do, and the change can be refused.
bool TSupplementTaxe::SetJour(TJour Valeur) { return ChangerClePrix(*this, &TSupplementTaxe::FJour, Valeur); }

bool TSupplementTaxe::SetIdTaxe(int32_t Id) { return ChangerClePrix(*this, &TSupplementTaxe::FIdTaxe, Id); }

// The persons are in no index key, so the line keeps its place and there is no refusal to report.
void TSupplementTaxe::SetPersonnes(int32_t N) { EcrireChampPrix(*this, FPersonnes, N); }

void TSupplementTaxe::SetFacturee(uint8_t Valeur) { EcrireChampPrix(*this, FFacturee, Valeur); }

// The stay is found again from its id at each call; the line keeps no pointer to it that could
// outlive the stay.
TSejour* TSupplementTaxe::Sejour() const {
  const TKOVABase* b = Base();
  return b ? b->TableSejour->ChercherParId(FIdSejour) : nullptr;
}

TVente* TSupplementTaxe::Vente() const {
  const TSejour* s = Sejour();
  return s ? s->Vente() : nullptr;
}

std::string TSupplementTaxe::Libelle() const {
  const TTaxeSejour* t = Taxe();
  return t ? t->Libelle(FJour) : std::string();
}

TCompte* TSupplementTaxe::CompteAReverser() const {
  const TTaxeSejour* t = Taxe();
  return t ? t->CompteAReverserJour(FJour) : nullptr;
}

bool TSupplementTaxe::SurFactureValidee() const {
  const TKOVABase* b = Base();
  return b && b->TableSejour->FactureValideeSejour(FIdSejour);
}

void TSupplementTaxe::AjouterCompteCollecte(TTableGroupeCompte& Groupes) const {
  // Taxe() is virtual, so this one body serves both kinds of line, each finding its tax in its own
  // table.
  if (const TTaxeSejour* t = Taxe(); t && FFacturee) t->AjouterCompteCollecte(Groupes, Sejour(), FPersonnes, FJour);
}

void TSupplementTaxe::AjouterCompteAReverser(TTableGroupeCompte& Groupes) const {
  if (const TTaxeSejour* t = Taxe(); t && FFacturee) t->AjouterCompteAReverser(Groupes, Sejour(), FPersonnes, FJour);
}

// A line's amount goes to the group of its tax and of the accounts valid
// on its night; a line whose tax is gone counts nowhere.
void TSupplementTaxe::AjouterAuGroupeTaxe(TTableGroupeTaxe& Groupes) const {
  // The billed flag is not tested here, Montant() decides: an unbilled flat-rate line adds 0 but
  // still makes its group when missing, while a percentage line adds its amount whatever the flag.
  const TTaxeSejour* taxe = Taxe();
  if (!taxe) return;
  const TCompte* reverser = taxe->CompteAReverserJour(FJour);
  const TCompte* collecte = taxe->CompteCollecteJour(FJour);
  // The two accounts are part of the search, so one tax can have several groups: if its account
  // changes from night 10 on, nights 9 and 10 add to different groups.
  TGroupeTaxe* g = Groupes.ChercherGroupe(taxe, reverser, collecte);
  if (!g) {
    auto nouveau = std::make_unique<TGroupeTaxe>(&Groupes);
    // The tax and both accounts are set before the group is added, since they are what
    // ChercherGroupe looks for when the next line comes.
    nouveau->SetTaxe(taxe);
    nouveau->SetCompteAReverser(reverser);
    nouveau->SetCompteCollecte(collecte);
    g = Groupes.Ajouter(true, std::move(nouveau));
    if (!g) return;
  }
  // The sum is made in 64 bits: 2,000,000,000 + 500,000,000 exceeds the 32-bit maximum of
  // 2,147,483,647 and would overflow before BornerMontant received it.
  g->Montant = BornerMontant(int64_t{g->Montant} + Montant());
}

// A tax id has a meaning within one kind's table, so each kind of line must search its own.
TTaxeSejour* TSupplementTaxeForfaitaire::Taxe() const {
  const TKOVABase* b = Base();
  return b ? b->TableTaxeSejourForfaitaire->ChercherParId(IdTaxe()) : nullptr;
}

int32_t TSupplementTaxeForfaitaire::MontantUnitaire() const {
  const TTaxeSejour* t = Taxe();
  return t ? t->MontantJour(Sejour(), Jour()) : 0;
}

// With 3 persons at 150 each, a billed line gives 450 and an unbilled one 0. The product is made
// in 64 bits so that it reaches BornerMontant without overflow.
int32_t TSupplementTaxeForfaitaire::Montant() const {
  return Facturee() ? BornerMontant(int64_t{Personnes()} * MontantUnitaire()) : 0;
}

TTaxeSejour* TSupplementTaxePourcentage::Taxe() const {
  const TKOVABase* b = Base();
  return b ? b->TableTaxeSejourPourcentage->ChercherParId(IdTaxe()) : nullptr;
}

// The persons do not multiply the amount: the tax works it out from the stay and the night, so
// both tax and stay must exist.
int32_t TSupplementTaxePourcentage::Montant() const {
  const TTaxeSejour* t = Taxe();
  const TSejour* s = Sejour();
  return t && s ? t->MontantJour(s, Jour()) : 0;
}

// --- the table -------------------------------------------------------------------------------------------

TTableSupplementTaxe::TTableSupplementTaxe(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // The order of these three calls gives the indexes their numbers 0, 1 and 2. All three keys hold
  // the same three values, so a line that is a duplicate for one index is a duplicate for the
  // others too.
  AjouterIndex(false, {Comparer<CleSejourJour>});
  AjouterIndex(false, {Comparer<CleSejourTaxe>});
  AjouterIndex(false, {Comparer<CleTaxeJour>});
}

int64_t TTableSupplementTaxe::TailleFlux() { return flux_table::TailleTable<TSupplementTaxe>(*this); }

bool TTableSupplementTaxe::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TSupplementTaxe>(*this, F, TSupplementTaxe::ErreurEcriture);
}

namespace {
// The lines of an index whose keys lie in [De, A].
std::vector<TKOVAArticle*> Plage(const TTableArticle& Table, int Index, const TCle& De, const TCle& A) {
  // The result is a copy of the pointers, not a view of the index. Callers rely on this when they
  // delete or add lines while looping, which changes the index itself.
  const auto& v = Table.Tri(Index)->Articles;
  const TFonctionCle cle = Cles[Index];
  const auto d =
      std::lower_bound(v.begin(), v.end(), De, [&](const TKOVAArticle* a, const TCle& k) { return cle(a) < k; });
  // The search for the end starts at d and stops at the first key above A, so both bounds are
  // included. When De is above A, the two places coincide and the list is empty.
  const auto f = std::upper_bound(d, v.end(), A, [&](const TCle& k, const TKOVAArticle* a) { return k < cle(a); });
  return {d, f};
}
// Min and Max leave the trailing fields of a key open. From {5, 10, Min} to {5, 10, Max} in the
// first index, the keys (5, 10, 1) and (5, 10, 2) are taken and (5, 12, 1) is not.
constexpr int32_t Min = INT32_MIN;
constexpr int32_t Max = INT32_MAX;
}  // namespace

// Only the stay, night and tax of the two probes are read, so they need not belong to the table.
// Both ends are included.
std::vector<TSupplementTaxe*> TTableSupplementTaxe::Lignes(int NumeroIndex, const TSupplementTaxe& De,
                                                           const TSupplementTaxe& A) const {
  std::vector<TSupplementTaxe*> r;
  for (TKOVAArticle* a : Plage(*this, NumeroIndex, Cles[NumeroIndex](&De), Cles[NumeroIndex](&A)))
    r.push_back(static_cast<TSupplementTaxe*>(a));
  return r;
}

TSupplementTaxe* TTableSupplementTaxe::TrouverLigne(int32_t IdSejour, int32_t IdTaxe, TJour Jour) const {
  // The key wants the night before the tax, unlike the parameters. The range runs from one key to
  // itself, and as equal keys are refused it holds one line at most.
  const std::vector<TKOVAArticle*> l =
      Plage(*this, IndexSejourJour, {IdSejour, Jour, IdTaxe}, {IdSejour, Jour, IdTaxe});
  return l.empty() ? nullptr : static_cast<TSupplementTaxe*>(l.front());
}

bool TTableSupplementTaxe::SupprimerLigne(TSupplementTaxe*& Ligne) { return Ligne && Supprimer(Ligne); }

// The fields are written directly, not through the setters, because the line is not in the table
// yet. The key must be complete before Ajouter, which places the line in the indexes and refuses
// it if the key is taken.
template <class TFait>
TSupplementTaxe* TTableSupplementTaxe::NouvelleLigne(int32_t IdSejour, int32_t IdTaxe, int32_t Personnes, TJour Jour) {
  auto l = std::make_unique<TFait>(this);
  l->FIdSejour = IdSejour;
  l->FIdTaxe = IdTaxe;
  l->FPersonnes = Personnes;
  l->FJour = Jour;
  l->FFacturee = 1;
  return Ajouter(true, std::move(l));
}

// AjouterPersonnes and FixerPersonnes make their lines through this virtual method, which is how
// the shared code gets a line of the right kind.
TSupplementTaxe* TTableSupplementTaxeForfaitaire::AjouterLigne(int32_t IdSejour, int32_t IdTaxe, int32_t Personnes,
                                                               TJour Jour) {
  return NouvelleLigne<TSupplementTaxeForfaitaire>(IdSejour, IdTaxe, Personnes, Jour);
}

TSupplementTaxe* TTableSupplementTaxePourcentage::AjouterLigne(int32_t IdSejour, int32_t IdTaxe, int32_t Personnes,
                                                               TJour Jour) {
  return NouvelleLigne<TSupplementTaxePourcentage>(IdSejour, IdTaxe, Personnes, Jour);
}

// --- persons of a line ------------------------------------------------------------------------------------

TSupplementTaxe* TTableSupplementTaxe::AjouterPersonnes(int32_t IdSejour, int32_t IdTaxe, int32_t Personnes,
                                                        TJour Jour) {
  // A negative count does not lower the persons here; RetirerPersonnes does that.
  if (Personnes <= 0) return nullptr;
  if (TSupplementTaxe* l = TrouverLigne(IdSejour, IdTaxe, Jour)) {
    // The line keeps its billed flag while its persons grow: 2 persons plus 3 give 5, billed or
    // not as before.
    l->SetPersonnes(BornerMontant(int64_t{l->FPersonnes} + Personnes));
    return l;
  }
  return AjouterLigne(IdSejour, IdTaxe, Personnes, Jour);
}

int TTableSupplementTaxe::RetirerPersonnes(int32_t IdSejour, int32_t IdTaxe, int32_t Personnes, TJour Jour) {
  TSupplementTaxe* l = TrouverLigne(IdSejour, IdTaxe, Jour);
  if (!l) return 0;
  // Taking 2 from a line of 5 leaves 3, while taking 5 or more deletes the line, so a removal does
  // not leave a line with 0 persons behind.
  if (Personnes >= l->FPersonnes) return SupprimerLigne(l) ? 1 : 0;
  l->SetPersonnes(l->FPersonnes - Personnes);
  return 1;
}

void TTableSupplementTaxe::FixerPersonnes(int32_t IdSejour, int32_t IdTaxe, int32_t Personnes, TJour Jour) {
  // An existing line keeps its billed flag when its count is replaced, whereas a line made here
  // starts as billed. Without a line, a count below 1 does nothing.
  if (TSupplementTaxe* l = TrouverLigne(IdSejour, IdTaxe, Jour)) {
    if (Personnes < 1)
      SupprimerLigne(l);
    else
      l->SetPersonnes(Personnes);
  } else if (Personnes > 0) {
    AjouterLigne(IdSejour, IdTaxe, Personnes, Jour);
  }
}

int32_t TTableSupplementTaxe::PersonnesLigne(int32_t IdSejour, int32_t IdTaxe, TJour Jour) const {
  const TSupplementTaxe* l = TrouverLigne(IdSejour, IdTaxe, Jour);
  return l ? l->FPersonnes : 0;
}

// --- changes ----------------------------------------------------------------------------------------------

void TTableSupplementTaxe::BasculerLignes(int32_t IdSejour, int32_t IdTaxe) {
  for (TKOVAArticle* a : Plage(*this, IndexSejourTaxe, {IdSejour, IdTaxe, Min}, {IdSejour, IdTaxe, Max})) {
    auto* l = static_cast<TSupplementTaxe*>(a);
    // Each line is switched by its own flag, so a mixed set stays mixed: 1, 0, 1 becomes 0, 1, 0.
    // A second call restores it.
    l->SetFacturee(l->FFacturee ? 0 : 1);
  }
}

void TTableSupplementTaxe::SupprimerLignesSejourEntre(int32_t IdSejour, TJour De, TJour A) {
  // Validated invoices are not looked at here, so locked lines go too; a caller that must keep
  // them tests first, as RenouvelerLignesSejour does. Nothing is deleted when De is after A.
  for (TKOVAArticle* a : Plage(*this, IndexSejourJour, {IdSejour, De, Min}, {IdSejour, A, Max})) Supprimer(a);
}

void TTableSupplementTaxe::SupprimerLignesSejour(int32_t IdSejour) { SupprimerLignesSejourEntre(IdSejour, Min, Max); }

void TTableSupplementTaxe::SupprimerLignesSejourJour(int32_t IdSejour, TJour Jour) {
  SupprimerLignesSejourEntre(IdSejour, Jour, Jour);
}

void TTableSupplementTaxe::SupprimerLignesTaxeApres(int32_t IdTaxe, TJour Jour) {
  // No night can follow the largest day, and Jour + 1 below would overflow.
  if (Jour == Max) return;
  // The range starts the day after, so stopping a tax at day 100 keeps the line of night 100 and
  // looks at those from 101 on.
  for (TKOVAArticle* a : Plage(*this, IndexTaxeJour, {IdTaxe, Jour + 1, Min}, {IdTaxe, Max, Max}))
    if (!L(a).SurFactureValidee()) Supprimer(a);
}

void TTableSupplementTaxe::CopierLignesSejour(int32_t IdSejour, int32_t IdNouveauSejour) {
  // If the new stay already has a line for the tax and night, the persons are added up and the
  // copied line's flag replaces its own. Source lines without persons are skipped, since
  // AjouterPersonnes returns nullptr for them.
  for (const TKOVAArticle* a : Plage(*this, IndexSejourJour, {IdSejour, Min, Min}, {IdSejour, Max, Max}))
    if (TSupplementTaxe* l = AjouterPersonnes(IdNouveauSejour, L(a).FIdTaxe, L(a).FPersonnes, L(a).FJour))
      l->SetFacturee(L(a).FFacturee);
}

void TTableSupplementTaxe::ChangerTaxe(TSupplementTaxe* Ligne, int32_t IdTaxe) {
  // Comparing the pointer, not just the id, makes sure that the line is held by this table: the
  // other kind's table can have a line with the same id. If the new key is taken, the line keeps
  // its old tax.
  if (Ligne && ArticleParId(Ligne->Id) == Ligne) Ligne->SetIdTaxe(IdTaxe);
}

void TTableSupplementTaxe::RenouvelerLignesSejour(int32_t IdSejour) {
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TSejour* s = b ? b->TableSejour->ChercherParId(IdSejour) : nullptr;
  // The lines of a validated invoice are what was billed: they stay.
  if (!s || s->FactureValidee()) return;
  // The unbilled lines are noted by tax and night, as values, because the lines themselves are
  // about to be deleted. Billed ones need no note: new lines start as billed.
  std::vector<std::pair<int32_t, TJour>> nonFacturees;
  for (const TKOVAArticle* a : Plage(*this, IndexSejourJour, {IdSejour, Min, Min}, {IdSejour, Max, Max}))
    if (!L(a).FFacturee) nonFacturees.emplace_back(L(a).FIdTaxe, L(a).FJour);
  // The old lines must go first. AjouterLigne refuses a tax and night that already has a line, so
  // old person counts would otherwise survive the renewal.
  SupprimerLignesSejour(IdSejour);
  CreerLignesSejour(IdSejour);
  // A noted pair may have no line any more, for example when the stay no longer includes that
  // night; its flag is then dropped.
  for (const auto& [taxe, jour] : nonFacturees)
    if (TSupplementTaxe* l = TrouverLigne(IdSejour, taxe, jour)) l->SetFacturee(0);
}

namespace {
// The stay's lines for each tax of the unit of one kind of tax table.
template <class TTaxe, class F>
void CreerLignesKind(TTableSupplementTaxe& Lignes, TTableTaxeSejour& Taxes, int32_t IdSejour, F Creer) {
  const TKOVABase* b = KOVABaseProprietaire(&Lignes);
  const TSejour* s = b ? b->TableSejour->ChercherParId(IdSejour) : nullptr;
  const THebergement* h = s ? s->Hebergement() : nullptr;
  // A missing base, stay or unit all end here, so s is not null below.
  if (!h) return;
  std::vector<TKOVAArticle*> taxes;
  // The taxes are gathered into a list before any line is made, and the lines then follow the
  // order of that walk.
  Taxes.PourChaqueTaxeHebergement(h->Id, &taxes, AjouterArticleListe);
  // The cast is unchecked: the caller must pass the tax table whose articles are of type TTaxe,
  // together with the matching Creer function.
  for (const TKOVAArticle* t : taxes) Creer(Lignes, *static_cast<const TTaxe*>(t), *s);
}
}  // namespace

void TTableSupplementTaxeForfaitaire::CreerLignesSejour(int32_t IdSejour) {
  if (TKOVABase* b = KOVABaseProprietaire(this))
    CreerLignesKind<TTaxeSejourForfaitaire>(*this, *b->TableTaxeSejourForfaitaire, IdSejour,
                                            CreerLignesTaxeForfaitaire);
}

void TTableSupplementTaxePourcentage::CreerLignesSejour(int32_t IdSejour) {
  if (TKOVABase* b = KOVABaseProprietaire(this))
    CreerLignesKind<TTaxeSejourPourcentage>(*this, *b->TableTaxeSejourPourcentage, IdSejour,
                                            CreerLignesTaxePourcentage);
}

// --- uses -----------------------------------------------------------------------------------------------------

bool TTableSupplementTaxe::TaxeUtilisee(int32_t IdTaxe) const {
  const auto& v = Tri(IndexTaxeJour)->Articles;
  // Comparing the tax alone works because it leads this index. The search lands on the tax's first
  // line, if there is one, without building a list as Plage would.
  const auto d =
      std::lower_bound(v.begin(), v.end(), IdTaxe, [](const TKOVAArticle* a, int32_t t) { return L(a).FIdTaxe < t; });
  return d != v.end() && L(*d).FIdTaxe == IdTaxe;
}

bool TTableSupplementTaxe::TaxeUtiliseeEntre(int32_t IdTaxe, TJour Premier, TJour Dernier) const {
  // Days 10 and 11 have no night between them, while 10 and 12 have night 11. The difference is
  // taken in 64 bits, and passing this test also means that Premier + 1 and Dernier - 1 cannot
  // overflow.
  if (int64_t(Dernier) - Premier < 2) return false;
  const std::vector<TKOVAArticle*> l =
      Plage(*this, IndexTaxeJour, {IdTaxe, Premier + 1, Min}, {IdTaxe, Dernier - 1, Max});
  return std::any_of(l.begin(), l.end(), [](const TKOVAArticle* a) { return L(a).SurFactureValidee(); });
}

bool TTableSupplementTaxe::DernierJourFactureValidee(int32_t IdTaxe, TJour& Jour) const {
  const std::vector<TKOVAArticle*> l = Plage(*this, IndexTaxeJour, {IdTaxe, Min, Min}, {IdTaxe, Max, Max});
  // The list is in night order, so walking it backwards makes the first validated line found the
  // latest one. Jour is left untouched when there is none.
  for (auto it = l.rbegin(); it != l.rend(); ++it)
    if (L(*it).SurFactureValidee()) {
      Jour = L(*it).FJour;
      return true;
    }
  return false;
}

bool TTableSupplementTaxe::DernierJourTaxe(int32_t IdTaxe, TJour& Jour) const {
  const std::vector<TKOVAArticle*> l = Plage(*this, IndexTaxeJour, {IdTaxe, Min, Min}, {IdTaxe, Max, Max});
  if (l.empty()) return false;
  // The last line of the range has the latest night, whether its invoice is validated or not; Jour
  // is not written when the tax has no line.
  Jour = L(l.back()).FJour;
  return true;
}

// --- walks ----------------------------------------------------------------------------------------------------

bool TTableSupplementTaxe::PourChaqueLigneSejour(int32_t IdSejour, void* Param, TFonctionParcours Fonction,
                                                 void* Contexte) const {
  // The range is copied before the walk starts, so lines added by Fonction are not visited.
  return ParcourirListe(Plage(*this, IndexSejourJour, {IdSejour, Min, Min}, {IdSejour, Max, Max}), Param, Fonction,
                        Contexte);
}

bool TTableSupplementTaxe::PourChaqueLigneSejourTaxe(int32_t IdSejour, int32_t IdTaxe, void* Param,
                                                     TFonctionParcours Fonction, void* Contexte) const {
  // The index that puts the tax before the night is needed here: in the other stay index, the
  // lines of one tax are scattered among those of other taxes.
  return ParcourirListe(Plage(*this, IndexSejourTaxe, {IdSejour, IdTaxe, Min}, {IdSejour, IdTaxe, Max}), Param,
                        Fonction, Contexte);
}

bool TTableSupplementTaxe::PourChaqueLigneTaxe(int32_t IdTaxe, void* Param, TFonctionParcours Fonction,
                                               void* Contexte) const {
  return ParcourirListe(Plage(*this, IndexTaxeJour, {IdTaxe, Min, Min}, {IdTaxe, Max, Max}), Param, Fonction, Contexte);
}

// --- making a stay's lines -------------------------------------------------------------------------------------

void CreerLignesTaxeForfaitaire(TTableSupplementTaxe& Lignes, const TTaxeSejourForfaitaire& Taxe,
                                const TSejour& Sejour) {
  // The status belongs to the tax and not to a night, so it is read once, before the walk.
  const TStatutHote* statut = Taxe.Statut();
  if (!statut) return;
  Sejour.PourChaqueNuit(Sejour.PremiereNuit(), Sejour.DerniereNuit(), [&](TJour Nuit) {
    // This return ends the work for one night only; the walk goes on, so a tax that applies to
    // part of the stay gets lines for those nights alone.
    if (!Taxe.AppliqueeJour(Nuit)) return;
    // The count is taken night by night: a stay with 2 adults on two nights and 3 on the next gets
    // lines of 2, 2 and 3 persons.
    const int32_t personnes = statut->Id == TTableStatutHote::IdAdulte   ? Sejour.NbAdultesJour(Nuit)
                              : statut->Id == TTableStatutHote::IdEnfant ? Sejour.NbEnfantsJour(Nuit)
                                                                         : 0;
    // AjouterLigne, not AjouterPersonnes, is used so that a second run does not add the same
    // persons again.
    if (personnes > 0) Lignes.AjouterLigne(Sejour.Id, Taxe.Id, personnes, Nuit);
  });
}

void CreerLignesTaxePourcentage(TTableSupplementTaxe& Lignes, const TTaxeSejourPourcentage& Taxe,
                                const TSejour& Sejour) {
  Sejour.PourChaqueNuit(Sejour.PremiereNuit(), Sejour.DerniereNuit(), [&](TJour Nuit) {
    // The count is a fixed 1 because the line's amount already covers the whole stay for that
    // night, with no multiplication by persons.
    if (Taxe.AppliqueeJour(Nuit)) Lignes.AjouterLigne(Sejour.Id, Taxe.Id, 1, Nuit);
  });
}

// --- the settings the lines keep in use ------------------------------------------------------------------------

namespace {
// A setting of the table's kind, in that table, whose period holds a line
// of a validated invoice.
bool TarifUtiliseDans(const TTableTarifTaxeSejour& Tarifs, const TKOVAArticle& Tarif) {
  const auto* t = dynamic_cast<const TTarifTaxeSejour*>(&Tarif);
  // The two kinds of setting have separate tables whose ids can coincide, so the setting found by
  // id must be this very object before its use is asked for.
  return t && Tarifs.TarifParId(t->Id) == t && Tarifs.TarifUtilise(t->Id);
}
}  // namespace

// A setting of the percentage table answers False here, because the lookup in the flat-rate table
// does not give back the same object.
bool TarifUtiliseParLigneTaxeForfaitaire(TKOVABase& Base, const TKOVAArticle& Tarif) {
  return TarifUtiliseDans(*Base.TableTarifTaxeSejourForfaitaire, Tarif);
}

bool TarifUtiliseParLigneTaxePourcentage(TKOVABase& Base, const TKOVAArticle& Tarif) {
  return TarifUtiliseDans(*Base.TableTarifTaxeSejourPourcentage, Tarif);
}
